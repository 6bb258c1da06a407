/*
 * Builds the stream lists of an input and looks streams up in them. AddFile() numbers the audio
 * streams of all files in one list, where each entry holds a file number and a position within
 * that file. The info getters follow such an entry back to the file's mediaInfo, so callers deal
 * only with positions in the joint list.
 */
#include "FfmpegWrapper/CIInput.h"

#include <memory>

namespace {

const CIStream* streamAt(const QList<CIStream>& streams, int position)
{
    // The check also takes the -1 of firstEnabled(), so asking for the enabled stream when there
    // is none gives null.
    return position >= 0 && position < streams.size() ? &streams[position] : nullptr;
}

int firstEnabled(const QList<CIStream>& streams)
{
    const auto found = std::find_if(streams.begin(), streams.end(), [](const CIStream& s) { return s.enabled; });
    return found == streams.end() ? -1 : int(found - streams.begin());
}

void enableStream(QList<CIStream>& streams, int position, bool enable)
{
    for (int i = 0; i < streams.size(); ++i) {
        // Enabling visits every stream, so position -1 switches all of them off; disabling touches
        // just the one at the position.
        if (enable || i == position)
            streams[i].enabled = enable && i == position;
    }
}

} // namespace

CIInputFile* createInputFile(int type)
{
    auto* file = new CIInputFile;
    file->type = type;
    return file;
}

void destroyInputFile(CIInputFile* file)
{
    delete file;
}

void CIInput::AddFile(CIInputFile* file, bool main)
{
    // The contents are moved out and the emptied object is deleted on return, so the caller must
    // not use or destroy the file afterwards. It must not be null.
    const std::unique_ptr<CIInputFile> owned(file);
    if (main)
        *this = CIInput();

    const int fileNumber = int(m_files.size());
    const AVFileMediaInfo& info = m_files.emplace_back(std::move(*owned)).mediaInfo;

    const bool hadAudio = !m_audioStreams.isEmpty();
    // A further file's first audio stream is enabled only if the input had no audio before;
    // otherwise the current choice stands.
    for (int i = 0; i < info.audioStreams.size(); ++i)
        m_audioStreams.append({fileNumber, i, !hadAudio && i == 0});
    if (!main)
        return;

    for (int i = 0; i < info.subtitleStreams.size(); ++i)
        m_subtitleStreams.append({fileNumber, i, false});
    if (const AVVideoInfo* video = GetFirstEnabledVideoInfo()) {
        crop.setRect({QPoint(), video->size()});
        effectV.deinterlace = video->interlaced;
    }
    if (info.flags & AVFileMediaInfo::Stereo3D)
        video3D.inputType = Type3D::StereoSource;
}

int CIInput::GetVideoStreamCount() const
{
    return m_files.empty() ? 0 : int(m_files.front().mediaInfo.videoStreams.size());
}

const AVVideoInfo* CIInput::GetFirstEnabledVideoInfo() const
{
    return GetVideoStreamCount() > 0 ? &m_files.front().mediaInfo.videoStreams.first() : nullptr;
}

const CIStream* CIInput::GetAudioStream(int stream) const
{
    return streamAt(m_audioStreams, stream);
}

const AVAudioInfo* CIInput::GetAudioInfo(int stream) const
{
    const CIStream* found = GetAudioStream(stream);
    // The result points into m_files. Adding a further file leaves it valid, because a deque does
    // not move its elements when it grows at the end; a new main file does not.
    return found ? &m_files[found->file].mediaInfo.audioStreams[found->position] : nullptr;
}

void CIInput::EnableAudioStream(int stream, bool enable)
{
    enableStream(m_audioStreams, stream, enable);
}

int CIInput::enabledAudioStream() const
{
    return firstEnabled(m_audioStreams);
}

const CIStream* CIInput::GetSubStream(int stream) const
{
    return streamAt(m_subtitleStreams, stream);
}

const AVSubtitleInfo* CIInput::GetSubtitleInfo(int stream) const
{
    const CIStream* found = GetSubStream(stream);
    return found ? &m_files[found->file].mediaInfo.subtitleStreams[found->position] : nullptr;
}

void CIInput::EnableSubtitleStream(int stream, bool enable)
{
    enableStream(m_subtitleStreams, stream, enable);
}

int CIInput::enabledSubtitleStream() const
{
    return firstEnabled(m_subtitleStreams);
}
