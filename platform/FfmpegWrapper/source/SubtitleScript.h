#pragma once

#include "FfmpegWrapper/pipeline/ScriptPlacing.h"
#include "FfmpegWrapper/source/Demuxer.h"

#include <QSize>

#include <optional>
#include <vector>

namespace Engine {

// A text subtitle stream as the script that its decoder makes of it, with the fonts of its file. Its times are
// seconds from the beginning of the source.
class SubtitleScript
{
public:
    // Reads the whole stream. Nothing when it cannot be read.
    static std::optional<SubtitleScript> read(Demuxer& demuxer, const AVSubtitleInfo& stream);

    // The size in which it gives its places and fonts.
    QSize size() const { return m_size; }
    // Whether a line names a place on the picture, which a crop or a turn moves.
    bool namesPlaces() const { return m_namesPlaces; }

    // The script in a small Matroska file, which the filter that draws subtitles reads; empty when it cannot be
    // written. Its places are those on the kept picture when a placing is given.
    QByteArray file(const Pipeline::ScriptPlacing* placing = nullptr) const;

private:
    struct Attachment
    {
        AVCodecID codec = AV_CODEC_ID_NONE;
        QByteArray data;
        QByteArray fileName;
        QByteArray mimeType;
    };

    // The lines, each placed one with its extent on the placing's picture.
    std::vector<Pipeline::ScriptLine> measuredLines(const Pipeline::ScriptPlacing& placing) const;

    QByteArray m_header;
    QSize m_size;
    std::vector<Pipeline::ScriptLine> m_lines;
    std::vector<Attachment> m_attachments;
    bool m_namesPlaces = false;
};

} // namespace Engine
