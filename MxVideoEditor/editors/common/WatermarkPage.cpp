/*
 * Carries the user's edits of the watermark controls into the working copy and keeps the spin
 * boxes and the viewer's zone in line with it. A handler changes the settings, has the rectangle
 * worked out again where the content calls for it, and ends in commit(), which announces the
 * change. setRect() writes the rectangle to the copy, the spin boxes and the viewer together.
 * m_isWatermarkUpdating is raised while controls are being filled, so that the handlers that test
 * it ignore the signals this causes.
 */
#include "MxVideoEditor/editors/common/WatermarkPage.h"

#include "CommonCtrls/KvVideoOperationViewer.h"
#include "MxVideoEditor/editors/common/FormHelpers.h"
#include "MxVideoEditor/editors/common/WatermarkPicture.h"
#include "MxVideoEditor/editors/common/WorkingCopy.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSpinBox>

void WatermarkPage::load()
{
    const QScopedValueRollback guard(m_isWatermarkUpdating, true);
    const MxWatermarkHelper& settings = m_copy.m_watermarkSettings;
    m_enable->setChecked(settings.m_enabled);
    (settings.m_textMode ? m_textMode : m_pictureMode)->setChecked(true);
    // editText() does not test the flag. It returns because the text it gets already equals the
    // setting.
    m_text->setText(settings.m_text);
    m_picture->setText(settings.m_imageFile);

    const QSize frame = m_copy.watermarkFrame().size;
    // The ranges come before the values, because a spin box clamps a value to the range it has at
    // that moment.
    m_spins.setRanges(frame, {m_rules.smallestSide, m_rules.smallestSide}, frame);
    setRect(m_copy.m_workingInput.watermark.rect());
    m_transparency->setValue(m_copy.m_workingInput.watermark.transparency);
    updateWatermarkControls();
}

void WatermarkPage::reset()
{
    // The remembered rectangles go as well, or the next change of mode would bring back a place
    // from before the reset. load() announces nothing itself, so commit() has to follow.
    m_copy.resetWatermark();
    forgetModeRects();
    load();
    commit();
}

void WatermarkPage::forgetModeRects()
{
    m_textModeRect.reset();
    m_pictureModeRect.reset();
}

void WatermarkPage::enable(bool enabled)
{
    if (m_isWatermarkUpdating)
        return;
    m_copy.m_watermarkSettings.m_enabled = enabled;
    updateWatermarkControls();
    commit();
}

void WatermarkPage::switchMode(bool textMode)
{
    // A call for the mode that is already on must stop here. Otherwise the present rectangle would
    // be remembered below as that of the other mode.
    if (m_isWatermarkUpdating || textMode == m_copy.m_watermarkSettings.m_textMode)
        return;
    // The rectangle belongs to the mode being left: on the way to the text it is kept as the
    // picture's.
    if (m_rules.keepsRectOfEachMode)
        (textMode ? m_pictureModeRect : m_textModeRect) = m_copy.m_workingInput.watermark.rect();

    m_copy.m_watermarkSettings.m_textMode = textMode;
    updateWatermarkControls();
    // Needed even when an earlier rectangle is put back below, since this also draws the text's
    // file anew or checks that the picture can still be read. Without an earlier rectangle, the
    // size found here stays.
    if (textMode)
        renderTextWatermark();
    else
        fitWatermarkPicture();

    if (const std::optional<QRect>& earlier = textMode ? m_textModeRect : m_pictureModeRect)
        setRect(*earlier);
    commit();
}

void WatermarkPage::editText(const QString& text)
{
    if (text == m_copy.m_watermarkSettings.m_text)
        return;
    m_copy.m_watermarkSettings.m_text = text;
    renderTextWatermark();
    commit();
}

void WatermarkPage::chooseFont()
{
    QFont& font = m_copy.m_watermarkSettings.m_font;
    const std::optional<QFont> chosen = m_choosers.chooseFont(font);
    if (!chosen || (*chosen == font && !m_rules.refitsOnSameChoice))
        return;
    font = *chosen;
    renderTextWatermark();
    commit();
}

void WatermarkPage::chooseColor()
{
    QColor& color = m_copy.m_watermarkSettings.m_color;
    const std::optional<QColor> chosen = m_choosers.chooseColor(color);
    if (!chosen || *chosen == color)
        return;
    color = *chosen;
    // A colour does not alter the text's extent, so only the file is drawn again and a size that
    // the user has set is kept.
    m_copy.renderText();
    commit();
}

void WatermarkPage::choosePicture()
{
    QString& file = m_copy.m_watermarkSettings.m_imageFile;
    const std::optional<QString> chosen = m_choosers.choosePicture(file);
    if (!chosen || (*chosen == file && !m_rules.refitsOnSameChoice))
        return;
    file = *chosen;
    fitWatermarkPicture();
    commit();
}

void WatermarkPage::editRect(RectSpins::Field field, int value)
{
    const QRect before = m_copy.m_workingInput.watermark.rect();
    if (m_isWatermarkUpdating || value == RectSpins::valueOf(before, field))
        return;
    // The limit is worked out from the rest of the rectangle and the frame. A value beyond it is
    // undone: the spin box gets its old number back, and nothing is committed.
    if (value > RectSpins::limitOf(before, field, m_copy.watermarkFrame().size)) {
        setRect(before);
        return;
    }
    takeZone(RectSpins::withValue(before, field, value));
}

void WatermarkPage::editTransparency(int percent)
{
    if (m_isWatermarkUpdating)
        return;
    m_copy.m_workingInput.watermark.transparency = percent;
    commit();
}

void WatermarkPage::takeZone(const QRect& zone)
{
    if (m_isWatermarkUpdating)
        return;
    setRect(zone);
    commit();
}

bool WatermarkPage::takesEvent(const QObject* watched, const QEvent* event)
{
    // Return would press the dialog's default button in the middle of typing.
    if (watched == m_text && event->type() == QEvent::KeyPress)
        return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Return;
    return watched == m_viewer && nudgeByKey(event, m_spins.left, m_spins.top);
}

void WatermarkPage::updateWatermarkControls()
{
    const MxWatermarkHelper& settings = m_copy.m_watermarkSettings;
    // The check box that turns the watermark on is in none of these groups, so it stays usable
    // while the others are disabled.
    enableAll({m_textMode, m_pictureMode, m_spins.left, m_spins.top, m_spins.width, m_spins.height, m_transparency},
              settings.m_enabled);
    enableAll({m_text, m_fontButton, m_colorButton}, settings.m_enabled && settings.m_textMode);
    enableAll({m_picture, m_pictureButton}, settings.m_enabled && !settings.m_textMode);
    m_viewer->setShowFocusZone(settings.m_enabled);
}

void WatermarkPage::renderTextWatermark()
{
    // The top left corner stays where it is, and the size is cut to the room right of it and below
    // it. An empty text gives 0 x 0.
    const QPoint position = m_copy.m_workingInput.watermark.rect().topLeft();
    setRect({position, WatermarkPicture::fittedText(m_copy.renderText(), position, m_copy.watermarkFrame())});
}

void WatermarkPage::fitWatermarkPicture()
{
    // A reference into the settings, so clearing it below also removes the path from what is
    // edited. The rectangle then becomes empty but keeps its position.
    QString& file = m_copy.m_watermarkSettings.m_imageFile;
    const QSize size = WatermarkPicture::sizeOfFile(file);
    // It may have gone or changed since it was chosen.
    if (size.isEmpty())
        file.clear();
    m_picture->setText(file);

    const QPoint position = m_copy.m_workingInput.watermark.rect().topLeft();
    setRect({position, WatermarkPicture::fittedPicture(size, position, m_copy.watermarkFrame().size)});
}

void WatermarkPage::setRect(const QRect& rect)
{
    // On leaving, the guard restores the earlier value rather than false, so a call from within
    // load() does not lift load()'s own guard.
    const QScopedValueRollback guard(m_isWatermarkUpdating, true);
    m_copy.m_workingInput.watermark.setRect(rect);
    m_spins.show(rect);
    m_viewer->setFocusRect(rect);
}

void WatermarkPage::commit()
{
    // The file goes into the input before the signal, so that a listener finds settings and input
    // in agreement.
    m_copy.updateWatermarkFile();
    emit changed();
}
