/*
 * Passes orders one way and reports the other between threads, holding at most one of each.
 * Changes made before the other side collects them are merged into the one that waits.
 */
#include "FfmpegWrapper/preview/Mailbox.h"

#include <chrono>
#include <utility>

namespace Preview {

Mailbox::Mailbox(std::function<void()> reportWaiting)
    : m_reportWaiting(std::move(reportWaiting))
{}

void Mailbox::order(const std::function<void(Orders&)>& change)
{
    const std::scoped_lock lock(m_mutex);
    change(m_orders ? *m_orders : m_orders.emplace());
    dropOutdatedPosition();
    m_ordered.notify_one();
}

std::optional<Orders> Mailbox::takeOrders(double patience)
{
    std::unique_lock lock(m_mutex);
    const auto isWanted = [this] { return m_orders || m_isClosed; };
    // An infinite wait cannot be expressed as a duration, so it has a branch of its own.
    if (qIsFinite(patience))
        m_ordered.wait_for(lock, std::chrono::duration<double>(patience), isWanted);
    else
        m_ordered.wait(lock, isWanted);

    // Closing wins over orders still waiting. Nothing means closed, whereas empty orders mean that
    // the patience ran out.
    if (m_isClosed)
        return std::nullopt;
    return std::exchange(m_orders, std::nullopt).value_or(Orders());
}

void Mailbox::report(const std::function<void(Report&)>& change)
{
    const std::scoped_lock lock(m_mutex);
    if (!m_report) {
        m_report.emplace();
        // Called once per report that waits, with the mutex held and before the report is filled,
        // so the receiver must take it later, not within this call.
        m_reportWaiting();
    }
    change(*m_report);
    dropOutdatedPosition();
}

Report Mailbox::takeReport()
{
    const std::scoped_lock lock(m_mutex);
    return std::exchange(m_report, std::nullopt).value_or(Report());
}

void Mailbox::close()
{
    const std::scoped_lock lock(m_mutex);
    m_isClosed = true;
    m_ordered.notify_one();
}

// A position from before a seek would pull the seek bar back under the user's hand.
void Mailbox::dropOutdatedPosition()
{
    if (m_report && m_orders && m_orders->seek)
        m_report->position.reset();
}

} // namespace Preview
