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
    m_faultStep = fault.value(1).toInt();
}

void ReportWriter::begin(qint32 step)
{
    if (m_fault == "slow")
        ::usleep(useconds_t(m_faultStep) * 1000);
    send(DiscReader::Begun, step);
    if (step != m_faultStep)
        return;
    if (m_fault == "crash")
        std::raise(SIGSEGV);
    while (m_fault == "hang")
        ::pause();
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
