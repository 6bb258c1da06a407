#pragma once

#include "FfmpegWrapper/pipeline/ScriptPlacing.h"
#include "FfmpegWrapper/source/SubtitleScript.h"

#include <QSize>
#include <QTemporaryFile>

#include <atomic>
#include <memory>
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
    // The copy with its places on the picture that is kept, as path() for a script that names none. Not to be called
    // on several threads at once.
    QString pathFor(const Pipeline::ScriptPlacing& placing);
    // The size in which the copy gives its places and fonts, once path() has an answer.
    QSize scriptSize() const { return m_isComplete ? m_script->size() : QSize(); }

private:
    QTemporaryFile m_file;
    QString m_path;
    std::unique_ptr<Engine::SubtitleScript> m_script; // Written before m_isComplete.
    std::atomic<bool> m_isComplete = false;
    // Written anew for each placing, under a new name, so that a graph that names it is built anew.
    std::unique_ptr<QTemporaryFile> m_placedFile;
    Pipeline::ScriptPlacing m_placing;
    std::jthread m_thread;
};

} // namespace Preview
