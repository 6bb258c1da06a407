#pragma once

#include "FfmpegWrapper/disc/ReaderProtocol.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>

// Sends the reports of the reading program, and plays the faults that a test asks for.
class ReportWriter
{
public:
    // The descriptor is that of the reports, never 0 to 2.
    explicit ReportWriter(int descriptor);

    template <typename... Values>
    void send(DiscReader::Report kind, const Values&... values)
    {
        write(kind, [&](QDataStream& stream) { ((stream << values), ...); });
    }

    template <typename Writing>
    void write(DiscReader::Report kind, const Writing& writing)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        DiscReader::prepare(stream);
        stream << char(kind);
        writing(stream);
        sendReport(kind, bytes);
    }

    // Says that the step begins; nothing of it has been read yet.
    void begin(qint32 step);
    // Says that all steps are done.
    void finish();

    // The length of a list in the first report, which may be false in a test.
    qint32 lengthOf(qsizetype size) const;

private:
    void sendReport(DiscReader::Report kind, QByteArray bytes);
    void sendBytes(const QByteArray& bytes);
    void playFault() const;

    int m_descriptor;
    QByteArray m_fault;
    QList<qint32> m_faultSteps;
    qint32 m_step = -1; // Begun last.
};
