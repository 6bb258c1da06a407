#include "FfmpegWrapper/convert/Patience.h"

#include <QFile>

#include <algorithm>
#include <utility>

#include <unistd.h>

namespace Engine {

namespace {

// Ticks in a patience: a stuck job is ended within a tenth more than the patience.
constexpr int TicksInPatience = 10;
constexpr int ShortestTickMs = 50;
constexpr int LongestTickMs = 1000;
// A child works when it uses at least this part of a processor. Waiting for an input that never comes, the program
// polls for it a hundred times a second, which takes well under a hundredth.
constexpr int ShareOfWork = 20;
// Less than this may be the rounding of the system's clock.
constexpr qint64 LeastWorkMs = 50;

} // namespace

Patience::Patience(int milliseconds)
    : m_ms(milliseconds)
    , m_tickMs(std::clamp(milliseconds / TicksInPatience, ShortestTickMs, LongestTickMs))
{}

void Patience::restart(const QList<qint64>& children)
{
    m_sinceTick.start();
    m_quiet.start();
    m_workSeen = false;
    m_processorMs.clear();
    for (const qint64 child : children)
        m_processorMs[child] = processorMs(child);
}

bool Patience::holds(const QList<qint64>& children)
{
    // Half a patience late: the host was not running, and its children had no chance to be seen at work.
    if (m_sinceTick.restart() > m_tickMs + m_ms / 2) {
        restart(children);
        return true;
    }
    std::map<qint64, qint64> now;
    for (const qint64 child : children)
        now[child] = processorMs(child);
    // The share over the whole quiet time, so that a child that only polls never gathers enough.
    const qint64 quietMs = m_quiet.elapsed();
    const auto worked = [&](const std::pair<const qint64, qint64>& child) {
        const auto last = m_processorMs.find(child.first);
        if (last == m_processorMs.end() || last->second < 0) {
            m_processorMs[child.first] = child.second;
            return false;
        }
        const qint64 used = child.second - last->second;
        return used >= LeastWorkMs && used * ShareOfWork >= quietMs;
    };
    if (std::exchange(m_workSeen, false) || std::any_of(now.begin(), now.end(), worked)) {
        m_quiet.restart();
        m_processorMs = std::move(now);
    }
    return m_quiet.elapsed() < m_ms;
}

qint64 Patience::processorMs(qint64 process)
{
    QFile file(QString("/proc/%1/stat").arg(process));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    // The name, in parentheses, may hold spaces and parentheses of its own; the state follows the last one.
    const QByteArray stat = file.read(1024);
    const QByteArrayList fields = stat.sliced(std::max<qsizetype>(stat.lastIndexOf(')'), 0)).split(' ');
    // The parenthesis ends the second field; the user time is the fourteenth, the system time the fifteenth.
    bool userRead = false;
    bool systemRead = false;
    const qint64 ticks = fields.value(12).toLongLong(&userRead) + fields.value(13).toLongLong(&systemRead);
    static const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    return userRead && systemRead && ticksPerSecond > 0 ? ticks * 1000 / ticksPerSecond : -1;
}

} // namespace Engine
