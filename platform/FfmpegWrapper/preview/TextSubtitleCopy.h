#pragma once

#include "FfmpegWrapper/source/Demuxer.h"

#include <QSize>
#include <QTemporaryFile>

#include <atomic>
#include <thread>

namespace Preview {

// A text subtitle stream and its fonts, copied into a small temporary file. The filter that draws subtitles reads its
// whole file at every seek and every edit, and cannot be interrupted; this way the source is read once, in the
// background. The copy's timestamps are seconds from the beginning of the source.
class TextSubtitleCopy
{
public:
    // Calls ready, on another thread, once path() has an answer.
    TextSubtitleCopy(const Engine::MediaSource& source, const AVSubtitleInfo& stream, std::function<void()> ready);

    // Empty until the copy is complete, and for good when it cannot be made.
    QString path() const { return m_isComplete ? m_path : QString(); }
    // The size in which the copy gives its places and fonts, once path() has an answer.
    QSize scriptSize() const { return m_scriptSize; }

private:
    QTemporaryFile m_file;
    QString m_path;
    QSize m_scriptSize; // Written before m_isComplete.
    std::atomic<bool> m_isComplete = false;
    std::jthread m_thread;
};

} // namespace Preview
