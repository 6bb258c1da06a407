#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>

namespace TestSupport {

// The ids of the running programs of that name that the given process has started.
QList<qint64> childrenNamed(qint64 parent, const QByteArray& name);

// The test function that is running, run once more in a program of its own, as a host in a process group of its own:
// a shell's Ctrl-Z and fg stop and continue it with its children. There the function sees isOwnHost() and does the
// host's part, in an environment with these further variables. Whatever fails, the group does not stay stopped.
class OwnHost
{
public:
    explicit OwnHost(const QProcessEnvironment& further = {});
    ~OwnHost();
    OwnHost(const OwnHost&) = delete;
    OwnHost& operator=(const OwnHost&) = delete;

    static bool isOwnHost();

    qint64 id() const { return m_id; }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // The host and its children; the host alone, which then runs before them; or the host and its children.
    bool stopAll() const;
    bool continueHost() const;
    bool continueAll() const;
    // Waits for the host's end: empty when its part of the test passed, and otherwise the last of what it printed.
    QByteArray failure();
    QByteArray lastOutput();

private:
    QProcess m_process;
    qint64 m_id = 0;
};

} // namespace TestSupport
