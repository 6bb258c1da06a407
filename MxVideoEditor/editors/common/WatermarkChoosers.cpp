/*
 * Runs the modal dialogs for a watermark's font, colour and picture, and turns each answer into an
 * optional that is empty after a cancel. The starting value comes from the caller, which also
 * stores the answer, so nothing here changes a watermark. The custom colours are the exception:
 * they are written back through the reference given to the constructor.
 */
#include "MxVideoEditor/editors/common/WatermarkChoosers.h"

#include "FfmpegWrapper/CIEffects.h"
#include "Framework/Framework.h"
#include "Framework/KvFontDialog.h"
#include "Framework/KvMessageBox.h"
#include "MxVideoEditor/editors/common/WatermarkPicture.h"

#include <QColorDialog>
#include <QFileDialog>

WatermarkChoosers::WatermarkChoosers(QWidget* editor, const char* context, CustomColors& customColors)
    : m_editor(editor)
    , m_context(context)
    , m_customColors(customColors)
{}

std::optional<QFont> WatermarkChoosers::chooseFont(const QFont& current) const
{
    KvFontDialog* dialog = Framework::getFontDialog();
    dialog->setCurrentFont(current);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->currentFont();
}

std::optional<QColor> WatermarkChoosers::chooseColor(const QColor& current) const
{
    // Qt has one set of custom colours for the whole process, and the desktop's own dialog would not show it.
    const int count = int(m_customColors.size());
    for (int i = 0; i < count; ++i)
        QColorDialog::setCustomColor(i, QColor(m_customColors[i]));
    const QColor chosen = QColorDialog::getColor(current, m_editor, {}, QColorDialog::DontUseNativeDialog);
    // Read back ahead of the check for a cancel, so custom colours defined in a cancelled dialog
    // are kept too.
    for (int i = 0; i < count; ++i)
        m_customColors[i] = QColorDialog::customColor(i).rgb();

    if (!chosen.isValid())
        return std::nullopt;
    // Going through rgb() makes the colour opaque and puts it in the RGB model. QColor compares
    // the model as well, so a colour picked as HSV could otherwise count as different from the
    // same colour in RGB.
    return QColor(chosen.rgb());
}

std::optional<QString> WatermarkChoosers::choosePicture(const QString& current) const
{
    const QString title = translated(QT_TR_NOOP("Select Picture"));
    const QString path = QFileDialog::getOpenFileName(m_editor, title, current, pictureFilters());
    if (path.isEmpty())
        return std::nullopt;

    // The length is checked first, so an overlong path is refused without decoding the file.
    // Either refusal ends at the empty answer below, and the caller keeps its earlier picture.
    if (!decltype(AVWaterMark::file)::fits(path))
        KvMessageBox::critical(m_editor, title, tr("The path of \"%1\" is too long.").arg(QFileInfo(path).fileName()));
    else if (WatermarkPicture::sizeOfFile(path).isEmpty())
        KvMessageBox::critical(m_editor, title,
                               tr("\"%1\" can't be read as a picture.").arg(QFileInfo(path).fileName()));
    else
        return path;
    return std::nullopt;
}

// A translation in the editor's context goes before the one that both editors share.
QString WatermarkChoosers::translated(const char* text) const
{
    // translate() gives back the source text when the context has no entry, so equality stands for
    // "not found".
    const QString own = QCoreApplication::translate(m_context, text);
    return own == text ? tr(text) : own;
}

QString WatermarkChoosers::pictureFilters() const
{
    const auto filter = [this](const char* name, const QString& patterns) {
        return translated(name) + " (" + patterns + ')';
    };
    // The dialog expects one string, such as "PNG Images (*.png);;BMP Images (*.bmp)", and starts
    // with the first filter.
    return QStringList{
        filter(QT_TR_NOOP("All Supported Images"), "*.jpg *.jpeg *.jp2 *.j2k *.png *.bmp *.gif *.tif *.tga"),
        filter(QT_TR_NOOP("JPEG Images"), "*.jpg *.jpeg *.jp2 *.j2k"),
        filter(QT_TR_NOOP("PNG Images"), "*.png"),
        filter(QT_TR_NOOP("BMP Images"), "*.bmp"),
        filter(QT_TR_NOOP("GIF Images"), "*.gif"),
        filter(QT_TR_NOOP("TIF Images"), "*.tif"),
        filter(QT_TR_NOOP("TGA Images"), "*.tga"),
    }
        .join(";;");
}
