#include "FfmpegWrapper/reader/ReportWriter.h"

#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <unistd.h>

ReportWriter::ReportWriter(int descriptor)
    : m_descriptor(descriptor)
{
    const QList<QByteArray> fault = qgetenv(DiscReader::FaultVariable).split(':');
    m_fault = fault.value(0);
    for (const QByteArray& step : fault.value(1).split(','))
        m_faultSteps.append(step.toInt());
    if (m_fault == "exit")
        std::_Exit(m_faultSteps.value(0));
    // Before the first report.
    if (m_faultSteps.contains(-1))
        playFault();
}

void ReportWriter::finish()
{
    send(DiscReader::Finished);
    // As libraries may take their time to close down.
    if (m_fault == "linger")
        ::usleep(useconds_t(m_faultSteps.value(0)) * 1000);
}

void ReportWriter::playFault() const
{
    if (m_fault == "crash")
        std::raise(SIGSEGV);
    while (m_fault == "hang")
        ::pause();
}

void ReportWriter::begin(qint32 step)
{
    if (m_fault == "slow")
        ::usleep(useconds_t(m_faultSteps.value(0)) * 1000);
    m_step = step;
    send(DiscReader::Begun, step);
    if (m_faultSteps.contains(step))
        playFault();
}

void ReportWriter::sendReport(DiscReader::Report kind, QByteArray bytes)
{
    // Whole as a report, but what it says of the step stops short.
    if (kind == DiscReader::Read && m_fault == "short" && m_faultSteps.contains(m_step))
        bytes.chop(1);
    sendBytes(bytes);
}

qint32 ReportWriter::lengthOf(qsizetype size) const
{
    return m_fault == "lie" ? 0x7fffffff : qint32(size);
}

// The engine has stopped listening when a write fails: there is nothing left to do.
void ReportWriter::sendBytes(const QByteArray& bytes)
{
    QByteArray frame(sizeof(quint32), Qt::Uninitialized);
    qToBigEndian(quint32(bytes.size()), frame.data());
    frame += bytes;
    const char* data = frame.constData();
    qsizetype left = frame.size();
    while (left > 0) {
        const ssize_t written = ::write(m_descriptor, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            std::_Exit(1);
        data += written;
        left -= written;
    }
}
