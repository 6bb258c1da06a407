/*
 * Copies a text subtitle stream into a temporary file on a thread of its own, and answers with the
 * name of that file. The thread reads the whole script, writes it, and sets m_isComplete last;
 * until then, and after any failure, the paths stay empty. For a script that names places,
 * pathFor() writes a second file with the places moved, and keeps it for as long as the same
 * placing is asked for.
 */
#include "FfmpegWrapper/preview/TextSubtitleCopy.h"

namespace Preview {

TextSubtitleCopy::TextSubtitleCopy(const Engine::MediaSource& source, const AVSubtitleInfo& stream,
                                   std::function<void()> ready)
{
    if (!m_file.open())
        return;
    m_path = m_file.fileName();
    m_thread = std::jthread([this, source, stream, ready = std::move(ready)](const std::stop_token& stop) {
        const auto demuxer = Engine::Demuxer::open(source, [stop] { return stop.stop_requested(); });
        std::optional<Engine::SubtitleScript> script =
            demuxer ? Engine::SubtitleScript::read(*demuxer, stream) : std::nullopt;
        const QByteArray file = script ? script->file() : QByteArray();
        if (file.isEmpty() || m_file.write(file) != file.size() || !m_file.flush())
            return;
        // The script has to be stored before the flag is set, as other threads use m_script once
        // they see the flag.
        m_script = std::make_unique<Engine::SubtitleScript>(std::move(*script));
        m_isComplete = true;
        ready();
    });
}

QString TextSubtitleCopy::pathFor(const Pipeline::ScriptPlacing& placing)
{
    if (!m_isComplete || !m_script->namesPlaces() || placing.keepsPlaces())
        return path();
    if (m_placedFile && placing == m_placing)
        return m_placedFile->fileName();

    // Replaces the former file only when it is written in full; on failure the plain copy serves.
    auto placed = std::make_unique<QTemporaryFile>();
    const QByteArray file = m_script->file(&placing);
    if (file.isEmpty() || !placed->open() || placed->write(file) != file.size() || !placed->flush())
        return path();
    m_placedFile = std::move(placed);
    m_placing = placing;
    return m_placedFile->fileName();
}

} // namespace Preview
