#pragma once

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/COOutput.h"
#include "MxVideoEditor/model/MxCropHelper.h"
#include "MxVideoEditor/model/MxTrimMediaItem.h"
#include "MxVideoEditor/model/MxWatermarkHelper.h"
#include "MxVideoEditor/view/PreviewFrame.h"

class MxVideoModelItem;

// What an editor edits in place of an entry. It shares nothing with the entry, not even the picture of a text
// watermark, so an edit that is abandoned leaves no trace. It holds what the entry is written with, which for a trim's
// segment includes what its trim passes on, and it is compared with that.
class WorkingCopy
{
public:
    WorkingCopy() = default;
    ~WorkingCopy();
    Q_DISABLE_COPY_MOVE(WorkingCopy)

    // The source must have an input.
    void load(MxVideoModelItem& source, const COOutput& output);

    const AVVideoInfo* video() const { return m_workingInput.GetFirstEnabledVideoInfo(); }
    bool cropDiffersFrom(MxVideoModelItem& source) const;
    bool watermarkDiffersFrom(MxVideoModelItem& source) const;
    bool watermarkPlaceDiffersFrom(MxVideoModelItem& source) const;
    bool watermarkTextDiffersFrom(const MxWatermarkHelper& settings) const;
    // The settings that the copy changes on a trim's segment; none for any other row. Asked before the copy is written
    // back, and handed to holdOwnSettings() once it has been, so that the segment keeps them whatever its trim takes
    // later, also where they equal the values that both had at the cut.
    MxTrimMediaItem::Settings changedSegmentSettings(MxVideoModelItem& source) const;
    static void holdOwnSettings(MxVideoModelItem& source, MxTrimMediaItem::Settings changed);

    // The frame in which the watermark's rectangle is measured. Never empty.
    PreviewFrame watermarkFrame() const;
    void resetWatermark();
    // Draws the text into a new picture file, and answers its size; 0 x 0, and no file, when there is nothing to draw.
    QSize renderText();
    void updateWatermarkFile() { m_watermarkSettings.handFileTo(m_workingInput.watermark); }
    void storeRelativeWatermarkRect();

    CIInput m_workingInput;
    MxCropHelper m_cropSettings;
    MxWatermarkHelper m_watermarkSettings;
    COOutput m_outputRecord;

private:
    QRect watermarkPlaceOf(MxVideoModelItem& source) const;
    void dropTextPicture();
};
