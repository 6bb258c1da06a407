#include "host/Skin.h"

#include "Framework/KvResourceMgr.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QTemporaryDir>

// The linker keeps the resources of a static library only when they are named, which works in no namespace.
static void loadResources()
{
    Q_INIT_RESOURCE(skin);
}

namespace {

// The style sheets name these with a leading "@".
const QHash<QString, QColor>& colours()
{
    static const QHash<QString, QColor> table = {
        {"window", 0x171a21}, {"panel", 0x1f232c},       {"card", 0x272c37},  {"hover", 0x303745},
        {"border", 0x3a4252}, {"disabled", 0x5d6678},    {"muted", 0x98a2b3}, {"text", 0xe7eaf0},
        {"accent", 0x4c8dff}, {"accentHover", 0x6ba1ff}, {"good", 0x3ecf8e},  {"bad", 0xff6b6b},
    };
    return table;
}

QPalette palette()
{
    const auto& colour = colours();
    QPalette palette(colour["card"], colour["window"]);
    palette.setColor(QPalette::Base, colour["panel"]);
    palette.setColor(QPalette::AlternateBase, colour["card"]);
    palette.setColor(QPalette::Mid, colour["border"]);
    palette.setColor(QPalette::Highlight, colour["accent"]);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, colour["accentHover"]);
    palette.setColor(QPalette::PlaceholderText, colour["muted"]);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, colour["text"]);
        palette.setColor(QPalette::Disabled, role, colour["disabled"]);
    }
    return palette;
}

QString picturePath(const QString& name)
{
    return ":/skin/pictures/" + name + ".svg";
}

// The library draws a picture that it is given by path at the picture's own size, so it needs a file of the zoomed
// size.
QString zoomedPicture(const QString& name)
{
    static const QTemporaryDir folder;
    static QHash<QString, QString> files;

    QString& file = files[QString("%1 %2").arg(name).arg(KvResourceMgr::getZoomDPI())];
    if (file.isEmpty()) {
        QImageReader drawing(picturePath(name));
        drawing.setScaledSize(KvResourceMgr::zoomed(drawing.size()));
        file = folder.filePath(QString("%1.png").arg(files.size()));
        if (!folder.isValid() || !drawing.read().save(file))
            file = picturePath(name);
    }
    return file;
}

// Fills in the colours, and scales every size in "px" by the zoom factor. For properties, which take no unit,
// zoomed(12) is a bare number and zoomed(name) the path of a picture.
QString expanded(const QString& sheet)
{
    static const QRegularExpression token(
        R"(@(?<colour>\w+)|\b(?<pixels>\d+)px|zoomed\((?:(?<number>\d+)|(?<picture>[\w/-]+))\))");
    const auto zoomed = [](const QString& size) { return QString::number(KvResourceMgr::zoomed(size.toInt())); };

    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : token.globalMatch(sheet)) {
        result += sheet.mid(copied, match.capturedStart() - copied);
        if (match.hasCaptured(u"colour"))
            result += colours().value(match.captured("colour")).name();
        else if (match.hasCaptured(u"pixels"))
            result += zoomed(match.captured("pixels")) + "px";
        else if (match.hasCaptured(u"number"))
            result += zoomed(match.captured("number"));
        else
            result += zoomedPicture(match.captured("picture"));
        copied = match.capturedEnd();
    }
    return result + sheet.mid(copied);
}

// Of two rules that weigh the same the later wins, so the base comes first.
QString styleSheet()
{
    const QDir folder(":/skin");
    QStringList names = folder.entryList({"*.qss"});
    names.move(names.indexOf("base.qss"), 0);

    QString sheet;
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            sheet += QString::fromUtf8(file.readAll());
    }
    return expanded(sheet);
}

// What a style sheet cannot say.
class SkinStyle : public QProxyStyle
{
public:
    SkinStyle()
        : QProxyStyle("Fusion")
    {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        static const QHash<StandardPixmap, QString> names = {
            {SP_MessageBoxInformation, "message-information"},
            {SP_MessageBoxQuestion, "message-question"},
            {SP_MessageBoxCritical, "message-critical"},
            {SP_ArrowBack, "left"},
            {SP_ArrowForward, "right"},
            {SP_FileDialogToParent, "up"},
            {SP_FileDialogNewFolder, "plus"},
            {SP_FileDialogListView, "grid"},
            {SP_FileDialogDetailedView, "lines"},
            // Where the tool bar is too narrow for its buttons, the rest are behind this one.
            {SP_ToolBarHorizontalExtensionButton, "right"},
        };
        return names.contains(icon) ? Skin::icon(names[icon]) : QProxyStyle::standardIcon(icon, option, widget);
    }

    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption*) const override
    {
        if (mode != QIcon::Disabled)
            return pixmap;
        QPixmap faded = pixmap;
        QPainter painter(&faded);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(faded.rect(), QColor(0, 0, 0, 80));
        painter.end();
        return faded;
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons || hint == SH_UnderlineShortcut || hint == SH_EtchDisabledText)
            return false;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

void Skin::apply()
{
    loadResources();

    QFont font("Inter");
    font.setPixelSize(KvResourceMgr::zoomed(13));

    QApplication::setStyle(new SkinStyle);
    QApplication::setFont(font);
    QApplication::setPalette(palette());
    QApplication::setWindowIcon(icon("application"));
    KvResourceMgr::setSkin("dark", styleSheet());
}

QIcon Skin::icon(const QString& name)
{
    return QIcon(picturePath(name));
}
