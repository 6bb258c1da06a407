/*
 * Holds an editor's private version of an entry's input, crop and watermark, and tells how it
 * differs from the entry. load() fills it and places the watermark in the frame that follows from
 * the given output record. The comparisons read the source afresh instead of a snapshot, so their
 * answers follow the entry if it changes meanwhile. The picture of a text watermark is a temporary
 * file, replaced at each drawing and removed with the copy. After a change to the watermark's
 * settings or file, updateWatermarkFile() brings the input up to date.
 */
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
    const CIInput written = writtenInputOf(source);
    m_workingInput.CopyInput(&written);
    m_cropSettings = *source.mxCropHelper();
    m_outputRecord = output;

    const MxWatermarkHelper& watermark = *writtenWatermarkOf(source);
    // Needs the input and the output record set above, because the frame in which the place is
    // measured is worked out from both.
    m_workingInput.watermark.setRect(watermarkPlaceOf(source));
    m_watermarkSettings.copySettingsFrom(watermark);
    m_watermarkSettings.copyPlaceFrom(watermark);
    // Someone may have emptied the temporary folder.
    if (m_watermarkSettings.m_textImageFile.isEmpty())
        renderText();
    // Comes last, since renderText() may just have changed the path that is handed over.
    updateWatermarkFile();
}

bool WorkingCopy::cropDiffersFrom(MxVideoModelItem& source) const
{
    const MxCropHelper& stored = *source.mxCropHelper();
    // The mode of the aspect ratio counts only while the ratio is kept. A leftover mode on a free
    // crop is no difference.
    return m_workingInput.crop != writtenInputOf(source).crop
           || m_cropSettings.m_keepAspectRatio != stored.m_keepAspectRatio
           || (stored.m_keepAspectRatio && m_cropSettings.m_aspectRatioMode != stored.m_aspectRatioMode);
}

bool WorkingCopy::watermarkDiffersFrom(MxVideoModelItem& source) const
{
    const MxWatermarkHelper& edited = m_watermarkSettings;
    const MxWatermarkHelper& stored = *writtenWatermarkOf(source);
    if (edited.m_enabled != stored.m_enabled || watermarkPlaceDiffersFrom(source))
        return true;
    // Off on both sides: text, font, colour and picture do not count then, though the place
    // already has.
    if (!stored.m_enabled)
        return false;
    if (edited.m_textMode != stored.m_textMode)
        return true;
    // Both sides are on and in the same mode here, so only that mode's content is compared. A
    // picture path left over in text mode is no difference.
    return stored.m_textMode ? watermarkTextDiffersFrom(stored) : edited.m_imageFile != stored.m_imageFile;
}

bool WorkingCopy::watermarkPlaceDiffersFrom(MxVideoModelItem& source) const
{
    // Compared with the source's place as fitted into the present frame, the way load() fitted it,
    // so the fitting alone does not count as an edit.
    return m_workingInput.watermark.rect() != watermarkPlaceOf(source)
           || m_workingInput.watermark.transparency != writtenInputOf(source).watermark.transparency;
}

MxTrimMediaItem::Settings WorkingCopy::changedSegmentSettings(MxVideoModelItem& source) const
{
    using Segment = MxTrimMediaItem;
    const auto* segment = qobject_cast<const Segment*>(&source);
    if (!segment)
        return {};
    const CIInput written = segment->writtenInput();
    const CIInput& edited = m_workingInput;
    Segment::Settings changed;
    changed.setFlag(Segment::VideoEffects, edited.effectV != written.effectV);
    changed.setFlag(Segment::Sound, edited.effectA != written.effectA);
    changed.setFlag(Segment::Crop, edited.crop != written.crop);
    changed.setFlag(Segment::RotateFlip, edited.rotateFlip != written.rotateFlip);
    changed.setFlag(Segment::Enhance, edited.enhance != written.enhance);
    // Unlike the others, the watermark has settings outside the input, such as its text and font,
    // so comparing the two inputs would not be enough.
    changed.setFlag(Segment::Watermark, watermarkDiffersFrom(source));
    return changed;
}

void WorkingCopy::holdOwnSettings(MxVideoModelItem& source, MxTrimMediaItem::Settings changed)
{
    if (auto* segment = qobject_cast<MxTrimMediaItem*>(&source))
        segment->holdOwnSettings(changed);
}

bool WorkingCopy::watermarkTextDiffersFrom(const MxWatermarkHelper& settings) const
{
    return m_watermarkSettings.m_text != settings.m_text || m_watermarkSettings.m_font != settings.m_font
           || m_watermarkSettings.m_color != settings.m_color;
}

PreviewFrame WorkingCopy::watermarkFrame() const
{
    const PreviewFrame frame = outputFrameOf(m_workingInput, m_outputRecord);
    // The default frame stands in for an empty one, since the relative rectangle is found by
    // dividing by the frame's width and height.
    return frame.size.isEmpty() ? PreviewFrame() : frame;
}

void WorkingCopy::resetWatermark()
{
    // Has to come first: the fresh settings would overwrite the path of the temporary file before
    // it was removed.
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
        // "settings" refers to the same object, so the next line sees the path that this call has
        // set.
        m_watermarkSettings.createTempImageFile(true);
        if (!settings.m_textImageFile.isEmpty() && picture.save(settings.m_textImageFile, "PNG"))
            return picture.size();
        // Reached when the file could not be made or saved. The path is cleared, and the caller
        // gets the same 0 x 0 as for an empty text.
        dropTextPicture();
    }
    return {0, 0};
}

void WorkingCopy::storeRelativeWatermarkRect()
{
    // Floating point, so that the divisions keep their fractions: x = 480 in a frame 1920 wide
    // gives 0.25, where integers would give 0.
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
    AVWaterMark mark = writtenInputOf(source).watermark;
    writtenWatermarkOf(source)->fitPlace(mark, frame);

    // A watermark that is off does not follow a change of profile, and must not come back on outside a smaller frame.
    const QSize size = mark.rect().size().boundedTo(frame);
    // The size is bounded first, so the room cannot be negative. In a 1280 x 720 frame, a mark 400
    // wide at x = 1500 moves to x = 880.
    const QSize room = frame - size;
    return {QPoint(std::min(mark.x, room.width()), std::min(mark.y, room.height())), size};
}

void WorkingCopy::dropTextPicture()
{
    m_watermarkSettings.removeTempImageFile();
    // load() takes an empty path as the sign that the text has still to be drawn.
    m_watermarkSettings.m_textImageFile.clear();
}
