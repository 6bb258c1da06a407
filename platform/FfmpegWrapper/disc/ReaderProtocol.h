#pragma once

#include <QDataStream>

// What the disc reading program and the engine say to each other.
//
//     mxdiscreader dvd|bluray ROOT FIRST PARENT
//
// reads the tables of the disc at ROOT from the step numbered FIRST on, and exits when the process PARENT is gone. On
// its standard output it sends reports, each a big-endian 32-bit length and that many bytes of a data stream that
// begins with the kind of report:
//
//     Opened     what the disc holds, and the number of steps that reading it takes
//     Begun      the number of the step that it turns to now; nothing is read between steps
//     Read       the number of the step, and what it found
//     Finished   all steps are done
//
// A DVD's steps are its title sets. A Blu-ray disc's are its playlists, then the tables of its stream files.
namespace DiscReader {

inline constexpr char ProgramName[] = "mxdiscreader";

enum Report : char { Opened = 'o', Begun = 'b', Read = 'r', Finished = 'f' };

// Lists of steps, titles, clips and streams are never longer than this.
constexpr qint32 MostInList = 100000;
// Bytes of one report.
constexpr quint32 LargestReport = 16 * 1024 * 1024;

// For a test: makes the program misbehave, as a damaged disc or a failing drive would make it. One of "crash:STEPS",
// "hang:STEPS" (before the work of each of those steps, given as "1" or "0,1"; step -1 is before the first report),
// "slow:MILLISECONDS" (before each step), "lie" (a list length that is not true in the first report),
// "short:STEPS" (what the report of each of those steps says is cut off before its end), "linger:MILLISECONDS" (after
// the last report, as a library that takes its time to close down) and "exit:STATUS" (at once, as when the program
// cannot start).
inline constexpr char FaultVariable[] = "MX_DISC_READER_FAULT";
// For a test: how long the engine waits for the next report before it gives up on the program, 30 s unless set.
inline constexpr char PatienceVariable[] = "MX_DISC_READER_PATIENCE_MS";

inline void prepare(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_6_4);
}

// A length outside 0 to most marks the stream corrupt, and reads as 0, as does any length after that. Nothing is
// reserved before the items have arrived.
inline qint32 readCount(QDataStream& stream, qint32 most = MostInList)
{
    qint32 value = 0;
    stream >> value;
    if (value < 0 || value > most)
        stream.setStatus(QDataStream::ReadCorruptData);
    return stream.status() == QDataStream::Ok ? value : 0;
}

template <typename Container>
void writeList(QDataStream& stream, const Container& items)
{
    stream << qint32(items.size());
    for (const auto& item : items)
        stream << item;
}

template <typename Item>
QList<Item> readList(QDataStream& stream, qint32 most = MostInList)
{
    QList<Item> items;
    for (qint32 n = readCount(stream, most); n > 0 && stream.status() == QDataStream::Ok; --n) {
        Item item;
        stream >> item;
        items.append(item);
    }
    return items;
}

} // namespace DiscReader
