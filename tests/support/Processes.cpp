/*
 * Finds child processes through /proc, and runs the current test function again in a process group
 * that can be stopped and continued as a whole. An environment variable tells the second run that
 * it is the host. The destructor continues the group before it waits, because a stopped host could
 * never end.
 */
#include "support/Processes.h"

#include "support/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>

#include <unistd.h>

namespace TestSupport {

namespace {

constexpr char OwnHostVariable[] = "MX_OWN_HOST";
constexpr qsizetype OutputShown = 2000;

} // namespace

QList<qint64> childrenNamed(qint64 parent, const QByteArray& name)
{
    QList<qint64> ids;
    for (const QString& entry : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        QFile file("/proc/" + entry + "/stat");
        // The id, the name in parentheses, the state and the parent's id.
        const QByteArrayList fields = file.open(QIODevice::ReadOnly) ? file.readAll().split(' ') : QByteArrayList();
        // In "42 (ffmpeg) S 7" field 1 is the name and field 3 the parent. A process that has
        // ended meanwhile leaves no fields, and value() then gives an empty one that does not
        // match.
        if (fields.value(1) == '(' + name + ')' && fields.value(3).toLongLong() == parent)
            ids << entry.toLongLong();
    }
    return ids;
}

OwnHost::OwnHost(const QProcessEnvironment& further)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(further);
    environment.insert(OwnHostVariable, "1");
    m_process.setProcessEnvironment(environment);
    // Runs in the child before the program starts, and makes the child's id the group's id too.
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QCoreApplication::applicationFilePath(), {QTest::currentTestFunction()});
    m_process.waitForStarted();
    m_id = m_process.processId();
}

OwnHost::~OwnHost()
{
    continueAll();
    if (!m_process.waitForFinished(Patience))
        m_process.kill();
}

bool OwnHost::isOwnHost()
{
    return qEnvironmentVariableIsSet(OwnHostVariable);
}

bool OwnHost::stopAll() const
{
    // A negative id addresses the group. An id of 0, left by a failed start, would signal the
    // test's own group.
    return m_id > 0 && ::kill(-pid_t(m_id), SIGSTOP) == 0;
}

bool OwnHost::continueHost() const
{
    return m_id > 0 && ::kill(pid_t(m_id), SIGCONT) == 0;
}

bool OwnHost::continueAll() const
{
    return m_id > 0 && ::kill(-pid_t(m_id), SIGCONT) == 0;
}

QByteArray OwnHost::failure()
{
    if (!m_process.waitForFinished(Patience))
        return "The host did not end. " + lastOutput();
    if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
        return lastOutput();
    return {};
}

QByteArray OwnHost::lastOutput()
{
    // Reading consumes the output, so a second call gives only what has arrived since.
    return m_process.readAll().right(OutputShown);
}

} // namespace TestSupport
