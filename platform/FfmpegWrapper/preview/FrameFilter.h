#pragma once

#include "FfmpegWrapper/source/AvTypes.h"

#include <QImage>
#include <QString>

namespace Preview {

class FrameCursor;

// Runs frames through a filter graph and answers one picture for each. The graph is built again whenever its text or
// the format of the frames changes, or time does not go forward.
class FrameFilter
{
public:
    // The open pads of a graph. The subtitle pad exists exactly when a canvas is given.
    static constexpr auto VideoPad = "video";
    static constexpr auto SubtitlePad = "subtitle";
    static constexpr auto OutputPad = "picture";

    // The picture of the current frame, which reaches the graph as displayed. Null when the graph fails.
    QImage apply(const QString& graph, FrameCursor& frames, const AVFrame* subtitleCanvas = nullptr);
    // Forgets the frames seen so far, and the files that the graph has read.
    void reset() { m_graph.reset(); }

private:
    bool build(const QString& text);
    // A null frame ends the input.
    void feed(const char* source, const AVFrame* frame, qint64 time);
    Engine::FramePtr takeFrameAt(qint64 time);
    Engine::FramePtr takeHeldBackFrame(FrameCursor& frames);

    QString m_text;
    Engine::AvPtr<AVFilterGraph> m_graph;
    // In microseconds.
    qint64 m_lastFed = 0;
    qint64 m_lastTaken = 0;
};

} // namespace Preview
