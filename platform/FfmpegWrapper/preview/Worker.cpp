/*
 * Runs one preview on a thread that alternates between carrying out orders and doing what the
 * clock makes due. Each round takes the orders from the mailbox, sleeping no longer than
 * timeToWait() allows, then carryOut() changes position and state, and keepUp() shows or drops at
 * most one frame while playing. Results go back as changes to the mailbox's report. The clock is
 * started by the sound if there is any, else by resume(), and halt() has to come before the
 * position is changed by a seek or a step.
 */
#include "FfmpegWrapper/preview/Worker.h"

#include <algorithm>

namespace Preview {
namespace {

// In seconds: the longest sleep while playing, the lateness at which a frame is not worth rendering, and the one at
// which the sound goes back to the picture because decoding cannot keep up.
constexpr double Tick = 0.05;
constexpr double DropLateness = 0.15;
constexpr double HopelessLateness = 1;
constexpr int MostDropsInARow = 4;
// Seconds; keeps rounding from letting in the first frame after the range.
constexpr double EndMargin = 0.001;

} // namespace

Worker::Worker(const CIInput& input, std::function<void()> reportWaiting)
    : m_range(input)
    , m_mailbox(std::move(reportWaiting))
{}

Worker::~Worker()
{
    // The loop in run() looks at no stop token, so closing the mailbox is what ends it. The same
    // closing makes the interrupt given to the players answer true, so that a long read does not
    // hold up the joining of the thread.
    m_mailbox.close();
}

bool Worker::start(const CIInput& input, const PictureSizes& sizes)
{
    // Asked by the players while they read, also during the opening below, before the thread
    // exists.
    const Engine::Interrupt interrupt = [this] { return m_mailbox.isClosed(); };
    if (input.GetFirstEnabledVideoInfo()) {
        const auto redraw = [this] { m_mailbox.order([](Orders& orders) { orders.redraw = true; }); };
        m_pictures = PicturePlayer::open(input, sizes, {interrupt, [this](const QString& line) { log(line); }, redraw});
        if (!m_pictures)
            return false;
    }
    m_sound = SoundPlayer::open(input, m_range.end, m_clock, interrupt);
    if (!m_pictures && !m_sound)
        return false;
    if (!m_sound && input.GetFirstEnabledAudioInfo())
        log("Cannot read the sound; playing without it");

    // Started last, since run() uses the players without a lock.
    m_thread = std::jthread([this] { run(); });
    return true;
}

void Worker::setVolume(int volume)
{
    if (m_sound)
        m_sound->setVolume(volume);
}

void Worker::run()
{
    while (const std::optional<Orders> orders = m_mailbox.takeOrders(timeToWait())) {
        carryOut(*orders);
        const Report::Ending ending = m_isPlaying ? keepUp() : Report::Ending::None;
        // An ending leaves the loop for good: later orders are not carried out by this worker.
        if (ending != Report::Ending::None) {
            m_mailbox.report([ending](Report& report) { report.ending = ending; });
            break;
        }
    }
    halt();
}

void Worker::carryOut(const Orders& orders)
{
    // Orders that do not mention playing leave it as it was.
    m_isPlaying = orders.play.value_or(m_isPlaying);
    // A seek or a step while playing stops sound and clock here, and the last lines of this method
    // start them again from the new position.
    if (!m_isPlaying || orders.seek || orders.steps > 0)
        halt();

    // Edits come before the seek, so that the frame found is rendered with them. A seek shows its
    // own frame, which is why a redraw is needed only without one.
    if (orders.edits && m_pictures)
        m_pictures->setEdits(*orders.edits);
    if (orders.seek)
        seek(*orders.seek);
    else if (orders.edits || orders.redraw)
        showFrame();
    for (int i = 0; i < orders.steps; ++i)
        step();

    if (orders.snapshot && m_pictures && m_pictures->hasFrame()) {
        const Pictures snapshot = {m_position, {}, m_pictures->snapshot()};
        m_mailbox.report([&snapshot](Report& report) { report.snapshot = snapshot; });
    }
    if (orders.confirmPause)
        m_mailbox.report([](Report& report) { report.pauseConfirmed = true; });
    if (m_isPlaying && !m_isClockRunning)
        resume();
}

void Worker::seek(const Orders::Seek& seek)
{
    if (m_pictures)
        m_pictures->seek(seek.position);
    moveTo(seek.position);
    // A seek with a cookie is answered by its own report, which carries the picture. Pictures
    // still waiting in the report are cleared along with it, as they may come from before the
    // seek.
    if (!seek.cookie) {
        showFrame();
        return;
    }

    const Report::SeekDone done = {*seek.cookie, makePictures()};
    m_mailbox.report([&done](Report& report) {
        report.seekDone = done;
        report.pictures = {};
    });
}

void Worker::step()
{
    // A finite position also means that there is video, so m_pictures needs no test of its own.
    if (!qIsFinite(nextFramePosition()))
        return;
    m_pictures->advance();
    moveTo(m_pictures->position());
    showFrame();
}

void Worker::resume()
{
    // The clock is set before the sound starts, because the sound starts the clock by itself once
    // it is ready, perhaps a while later. Without sound nothing else would start it.
    m_clock.reset(m_position);
    if (m_sound)
        m_sound->start(m_position);
    else
        m_clock.start();
    m_isClockRunning = true;
}

void Worker::halt()
{
    if (m_sound)
        m_sound->stop();
    m_isClockRunning = false;
}

// Endless while paused, since only an order can change anything then. While playing at 10 s, a
// frame due at 10.03 s gives 0.03 s, one due at 11 s gives the longest sleep of 0.05 s, and one
// already late gives 0.
double Worker::timeToWait()
{
    if (!m_isPlaying)
        return qInf();
    const double due = std::min(nextFramePosition(), m_range.end);
    return std::clamp(due - m_clock.now(), 0.0, Tick);
}

// Does what is due by the clock; one frame at most, so that orders are never kept waiting.
Report::Ending Worker::keepUp()
{
    // Infinite without video or after the last frame, so showDueFrame() is reached only with a
    // frame to advance to.
    const double due = nextFramePosition();
    const double now = m_clock.now();
    if (due <= now)
        return showDueFrame() ? Report::Ending::None : Report::Ending::Failed;

    // The position does not go back when the clock lags behind it. The inner maximum keeps the
    // upper bound from falling below the lower one, which std::clamp() does not allow.
    moveTo(std::clamp(now, m_position, std::max(m_position, m_range.end)));
    return endingAt(now);
}

// False when the frame cannot be rendered.
bool Worker::showDueFrame()
{
    m_pictures->advance();
    moveTo(std::max(m_position, m_pictures->position()));

    // A frame at 12 s met at 12.2 s is 0.2 s late and is dropped, but after four drops in a row
    // the next is rendered, so that the picture still moves. The last frame of the range is not
    // dropped, as it stays on view. Beyond 1 s, sound and clock restart from the frame's position
    // instead.
    const double lateness = m_clock.now() - m_position;
    if (lateness > HopelessLateness) {
        halt();
        resume();
    } else if (lateness > DropLateness && m_framesDropped < MostDropsInARow && qIsFinite(nextFramePosition())) {
        ++m_framesDropped;
        return true;
    }
    m_framesDropped = 0;
    return showFrame();
}

Report::Ending Worker::endingAt(double position)
{
    // The longer stream counts: playing goes on in silence, or on the last picture, until both
    // have ended or the range has.
    const double streamsEnd = std::max(m_pictures ? m_pictures->knownEnd() : 0, m_sound ? m_sound->knownEnd() : 0);
    if (position < std::min(streamsEnd, m_range.end))
        return Report::Ending::None;
    if (!m_range.isCutShortAt(streamsEnd))
        return Report::Ending::Finished;
    log(QString("The source breaks off at %1 s").arg(streamsEnd));
    return Report::Ending::Failed;
}

// Infinite when the range holds no further frame.
double Worker::nextFramePosition()
{
    // With an end at 10 s, a frame at 9.9995 s already counts as outside.
    const double position = m_pictures ? m_pictures->nextPosition() : qInf();
    return position < m_range.end - EndMargin ? position : qInf();
}

Pictures Worker::makePictures()
{
    // Having no frame is not logged; a frame that cannot be rendered is. showFrame() answers false
    // in both cases.
    if (!m_pictures || !m_pictures->hasFrame())
        return {};
    Pictures pictures = {m_position, m_pictures->sourcePicture(), m_pictures->renderedPicture()};
    if (pictures.rendered.isNull())
        log(QString("Cannot render the frame at %1 s").arg(m_position));
    return pictures;
}

// Answers whether there was a picture to show.
bool Worker::showFrame()
{
    const Pictures pictures = makePictures();
    m_mailbox.report([&pictures](Report& report) { report.pictures = pictures; });
    return !pictures.rendered.isNull();
}

void Worker::moveTo(double position)
{
    m_position = position;
    m_mailbox.report([position](Report& report) { report.position = position; });
}

void Worker::log(const QString& line)
{
    m_mailbox.report([&line](Report& report) { report.log.append(line); });
}

} // namespace Preview
