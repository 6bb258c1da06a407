#pragma once

#include <QElapsedTimer>
#include <QList>

#include <map>

namespace Engine {

// Tells a job whose children work, however slowly, from one that is stuck. The job works while any of its children
// shows a sign of it: a report of more frames, a larger size or a longer written length, which the caller notes, or a
// share of a processor's time. A slow encoder may write nothing for minutes while it fills its look-ahead, a seek
// far into a source decodes without a report, and a child that waits on a pipe whose reader works uses no time at
// all; none of them is stuck. A child that only polls for an input that never comes uses almost none, and is.
//
// The caller asks at each tick of its own. Time that the host itself did not run, as when it was stopped with its
// process group, shows as a tick that came late; it counts for nothing, and the patience starts again from there. The
// clock of the ticks does not count the time that the machine slept.
class Patience
{
public:
    explicit Patience(int milliseconds);

    // How often to ask.
    int tickMs() const { return m_tickMs; }

    // A whole patience from now, as at a start and after a pause.
    void restart(const QList<qint64>& children);
    void noteWork() { m_workSeen = true; }
    // False once none of the children has worked for the whole patience.
    bool holds(const QList<qint64>& children);

    // The processor time that the process has used, user and system together, or -1 when it cannot be read.
    static qint64 processorMs(qint64 process);

private:
    int m_ms;
    int m_tickMs;
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_quiet;
    bool m_workSeen = false;
    // Of each child, at the last tick.
    std::map<qint64, qint64> m_processorMs;
};

} // namespace Engine
