#include "MxVideoEditor/editors/common/WorkingCopy.h"

#include "MxVideoEditor/MxVideoModelItem.h"
#include "MxVideoEditor/editors/common/WatermarkPicture.h"

#include <algorithm>

WorkingCopy::~WorkingCopy()
{
    dropTextPicture();
}

void WorkingCopy::load(MxVideoModelItem& source, const COOutput& output)
{
    m_workingInput.CopyInput(source.input());
    m_cropSettings = *source.mxCropHelper();
    m_outputRecord = output;

    m_workingInput.watermark.setRect(watermarkPlaceOf(source));
    m_watermarkSettings.copySettingsFrom(*source.mxWatermarkHelper());
    m_watermarkSettings.copyPlaceFrom(*source.mxWatermarkHelper());
    // Someone may have emptied the temporary folder.
    if (m_watermarkSettings.m_textImageFile.isEmpty())
        renderText();
    updateWatermarkFile();
}

bool WorkingCopy::cropDiffersFrom(MxVideoModelItem& source) const
{
    const MxCropHelper& stored = *source.mxCropHelper();
    return m_workingInput.crop != source.input()->crop || m_cropSettings.m_keepAspectRatio != stored.m_keepAspectRatio
           || (stored.m_keepAspectRatio && m_cropSettings.m_aspectRatioMode != stored.m_aspectRatioMode);
}

bool WorkingCopy::watermarkPlaceDiffersFrom(MxVideoModelItem& source) const
{
    return m_workingInput.watermark.rect() != watermarkPlaceOf(source)
           || m_workingInput.watermark.transparency != source.input()->watermark.transparency;
}

bool WorkingCopy::watermarkTextDiffersFrom(const MxWatermarkHelper& settings) const
{
    return m_watermarkSettings.m_text != settings.m_text || m_watermarkSettings.m_font != settings.m_font
           || m_watermarkSettings.m_color != settings.m_color;
}

PreviewFrame WorkingCopy::watermarkFrame() const
{
    const PreviewFrame frame = outputFrameOf(m_workingInput, m_outputRecord);
    return frame.size.isEmpty() ? PreviewFrame() : frame;
}

void WorkingCopy::resetWatermark()
{
    dropTextPicture();
    m_watermarkSettings = {};
    m_workingInput.watermark = {};
}

QSize WorkingCopy::renderText()
{
    const MxWatermarkHelper& settings = m_watermarkSettings;
    const QImage picture = WatermarkPicture::renderText(settings.m_text, settings.m_font, settings.m_color);

    // Never the old file again: the preview may be reading it at this moment.
    dropTextPicture();
    if (!picture.isNull()) {
        m_watermarkSettings.createTempImageFile(true);
        if (!settings.m_textImageFile.isEmpty() && picture.save(settings.m_textImageFile, "PNG"))
            return picture.size();
        dropTextPicture();
    }
    return {0, 0};
}

void WorkingCopy::storeRelativeWatermarkRect()
{
    const QSizeF frame = watermarkFrame().size;
    const AVWaterMark& mark = m_workingInput.watermark;
    m_watermarkSettings.m_x = mark.x / frame.width();
    m_watermarkSettings.m_y = mark.y / frame.height();
    m_watermarkSettings.m_width = mark.width / frame.width();
    m_watermarkSettings.m_height = mark.height / frame.height();
}

// The source's place in this copy's frame.
QRect WorkingCopy::watermarkPlaceOf(MxVideoModelItem& source) const
{
    const QSize frame = watermarkFrame().size;
    AVWaterMark mark = source.input()->watermark;
    source.mxWatermarkHelper()->fitPlace(mark, frame);

    // A watermark that is off does not follow a change of profile, and must not come back on outside a smaller frame.
    const QSize size = mark.rect().size().boundedTo(frame);
    const QSize room = frame - size;
    return {QPoint(std::min(mark.x, room.width()), std::min(mark.y, room.height())), size};
}

void WorkingCopy::dropTextPicture()
{
    m_watermarkSettings.removeTempImageFile();
    m_watermarkSettings.m_textImageFile.clear();
}
