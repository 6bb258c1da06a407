#pragma once

#include "FfmpegWrapper/AVFileMediaInfo.h"
#include "FfmpegWrapper/CIEffects.h"
#include "FfmpegWrapper/EngineExport.h"

#include <deque>

namespace InputFileType {
enum : int { Main = 0, CompanionAudio = 1 };
}

// One source file of an input.
struct CIInputFile
{
    int type = InputFileType::Main;
    FixedText<512> name; // A source address or a plain path.
    AVFileMediaInfo mediaInfo;

    // An excerpt, such as a CUE track, is the mediaInfo.duration seconds of the file that begin at startOffset.
    bool excerpt = false;
    double startOffset = 0;
};

MX_ENGINE_EXPORT CIInputFile* createInputFile(int type);
MX_ENGINE_EXPORT void destroyInputFile(CIInputFile* file);

// An audio or subtitle stream of an input, and whether it is the chosen one.
struct CIStream
{
    int file = 0;     // Position in CIInput::files().
    int position = 0; // Position in that file's list of audio or subtitle streams.
    bool enabled = false;
};

// Everything about the source side of a conversion: its files, the chosen streams and the edits. A plain value.
class MX_ENGINE_EXPORT CIInput
{
public:
    // A trim shorter than this means the whole source.
    static constexpr double MinimumTrimLength = 0.5;

    void CopyInput(const CIInput* other) { *this = *other; }

    // Takes over a file made by createInputFile(). The main file starts the input afresh, with its first video and
    // audio stream enabled and its whole frame as the crop; any other file only adds its audio streams.
    void AddFile(CIInputFile* file, bool main);
    CIInputFile* GetMainInput() { return m_files.empty() ? nullptr : &m_files.front(); }
    const CIInputFile* GetMainInput() const { return m_files.empty() ? nullptr : &m_files.front(); }
    const std::deque<CIInputFile>& files() const { return m_files; }

    int GetVideoStreamCount() const;
    const AVVideoInfo* GetFirstEnabledVideoInfo() const;

    // The getters answer null for a stream that does not exist. Enabling a stream disables the others; -1 enables none.
    int GetAudioStreamCount() const { return int(m_audioStreams.size()); }
    const CIStream* GetAudioStream(int stream) const;
    const AVAudioInfo* GetAudioInfo(int stream) const;
    const AVAudioInfo* GetFirstEnabledAudioInfo() const { return GetAudioInfo(enabledAudioStream()); }
    void EnableAudioStream(int stream, bool enable);
    int enabledAudioStream() const;

    int GetSubStreamCount() const { return int(m_subtitleStreams.size()); }
    const CIStream* GetSubStream(int stream) const;
    const AVSubtitleInfo* GetSubtitleInfo(int stream) const;
    void EnableSubtitleStream(int stream, bool enable);
    int enabledSubtitleStream() const;

    int GetInputControl() const { return m_control; }
    void SetInputControl(int control) { m_control = control; }
    void setControlFlag(int flag, bool on) { m_control = on ? m_control | flag : m_control & ~flag; }

    // Seconds of the main file; 0 without one.
    double sourceDuration() const { return m_files.empty() ? 0 : m_files.front().mediaInfo.duration; }
    bool isTrimmed() const { return trimLength >= MinimumTrimLength; }
    double effectiveLength() const { return isTrimmed() ? trimLength : sourceDuration(); }
    bool isStereoSource() const { return video3D.inputType == Type3D::StereoSource; }
    // The 3D output type in force.
    int output3DType() const { return m_control & InputControl::Output3D ? video3D.outputType : Type3D::Off; }

    double trimStart = 0; // Seconds, counted from the main file's start offset.
    double trimLength = 0;
    CIEffectV effectV;
    CIEffectA effectA;
    CICropAndZoom crop;
    AVWaterMark watermark;
    AVVideo3D video3D;
    CIRotateAndFlip rotateFlip;
    CIEnhance enhance;
    bool forcedSubtitlesOnly = false;

private:
    std::deque<CIInputFile> m_files; // The main file first.
    QList<CIStream> m_audioStreams;
    QList<CIStream> m_subtitleStreams;
    int m_control = 0;
};
