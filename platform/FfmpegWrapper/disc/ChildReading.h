#pragma once

#include <QByteArray>

class QDataStream;

#include <functional>

namespace Engine {

// Runs a reading in a child process of this one, so that a library which a damaged file crashes, or keeps busy for
// ever, costs nothing but that answer. The reading sends its reports, and each one reaches the receiver here, which
// answers false to stop it. False when the child did not end normally, or was stopped.
//
// The child is a copy of this process that runs nothing but the reading: it must use no lock that another thread may
// hold, so everything that is not in the library is prepared beforehand.
using Send = std::function<void(const QByteArray& report)>;
bool readInChild(const std::function<void(const Send& send)>& reading,
                 const std::function<bool(const QByteArray& report)>& receive);

// Reads the length of a list in a report. The child is a process of this program, but one that was reading a damaged
// disc: a length outside 0 to most marks the stream corrupt, and reads as 0, as does any length after that.
qint32 readCount(QDataStream& stream, qint32 most);

} // namespace Engine
