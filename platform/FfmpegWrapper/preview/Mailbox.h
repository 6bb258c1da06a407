#pragma once

#include "FfmpegWrapper/CIInput.h"

#include <QImage>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace Preview {

// What the worker has been asked since it last looked. A later wish replaces an earlier one of its kind.
struct Orders
{
    struct Seek
    {
        double position = 0;
        std::optional<void*> cookie;
    };

    std::optional<CIInput> edits;
    std::optional<Seek> seek;
    int steps = 0; // Taken after the seek.
    bool redraw = false;
    bool snapshot = false;
    bool confirmPause = false;
    std::optional<bool> play;
};

struct Pictures
{
    double position = 0;
    QImage source;
    QImage rendered;
};

// What the worker has done since the receiver last looked. Later pictures replace earlier ones, so a slow receiver
// drops frames and never queues them up.
struct Report
{
    struct SeekDone
    {
        void* cookie = nullptr;
        Pictures pictures;
    };
    enum class Ending { None, Finished, Failed };

    QStringList log;
    std::optional<double> position;
    std::optional<SeekDone> seekDone;
    Pictures pictures;
    Pictures snapshot;
    bool pauseConfirmed = false;
    Ending ending = Ending::None;
};

// All that passes between a preview object and its worker thread.
class Mailbox
{
public:
    // Calls reportWaiting, on the reporting thread, once for each report that there is to take.
    explicit Mailbox(std::function<void()> reportWaiting);

    void order(const std::function<void(Orders&)>& change);
    // Waits for orders, at most that many seconds, which may be infinite. Nothing once the mailbox is closed.
    std::optional<Orders> takeOrders(double patience);

    void report(const std::function<void(Report&)>& change);
    Report takeReport();

    void close();
    bool isClosed() const { return m_isClosed; }

private:
    void dropOutdatedPosition();

    const std::function<void()> m_reportWaiting;
    std::mutex m_mutex;
    std::condition_variable m_ordered;
    std::optional<Orders> m_orders;
    std::optional<Report> m_report;
    std::atomic<bool> m_isClosed = false;
};

} // namespace Preview
