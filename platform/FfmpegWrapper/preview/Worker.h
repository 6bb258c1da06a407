#pragma once

#include "FfmpegWrapper/preview/Mailbox.h"
#include "FfmpegWrapper/preview/PicturePlayer.h"
#include "FfmpegWrapper/preview/PlayRange.h"
#include "FfmpegWrapper/preview/PlaybackClock.h"
#include "FfmpegWrapper/preview/SoundPlayer.h"

#include <thread>

namespace Preview {

// One run of a preview, from Init() to its stop: a thread that carries out the orders in its mailbox, and shows each
// frame when the clock reaches it. The first order has to be a seek.
class Worker
{
public:
    // The input must have a main file. For reportWaiting, see Mailbox.
    Worker(const CIInput& input, std::function<void()> reportWaiting);
    ~Worker();

    // Opens the streams on the calling thread, and starts the worker's. False when there is nothing to play.
    bool start(const CIInput& input, const PictureSizes& sizes);

    Mailbox& mailbox() { return m_mailbox; }
    const PlayRange& range() const { return m_range; }
    void setVolume(int volume);

private:
    void run();
    void carryOut(const Orders& orders);
    void seek(const Orders::Seek& seek);
    void step();
    void resume();
    void halt();

    double timeToWait();
    Report::Ending keepUp();
    bool showDueFrame();
    Report::Ending endingAt(double position);

    double nextFramePosition();
    Pictures makePictures();
    bool showFrame();
    void moveTo(double position);
    void log(const QString& line);

    const PlayRange m_range;
    Mailbox m_mailbox;
    PlaybackClock m_clock;
    std::unique_ptr<PicturePlayer> m_pictures; // Null without video.
    std::unique_ptr<SoundPlayer> m_sound;      // Null without sound.

    double m_position = 0;
    bool m_isPlaying = false;
    bool m_isClockRunning = false;
    int m_framesDropped = 0; // In a row.
    std::jthread m_thread;
};

} // namespace Preview
