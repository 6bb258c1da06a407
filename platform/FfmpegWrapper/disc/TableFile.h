#pragma once

#include <QByteArray>

class QString;

namespace Engine {

// One of a disc's table files, which consist of big-endian numbers and offsets that nothing vouches for. A read outside
// the file answers zeros and marks this copy as damaged, so a parser reads on and asks once at its end.
class TableFile
{
public:
    // Damaged from the start when it cannot be read, or does not begin with the signature.
    TableFile(const QString& path, QByteArrayView signature);

    bool isDamaged() const { return m_damaged; }

    QByteArray bytes(qint64 offset, int count);
    int u8(qint64 offset) { return int(number(offset, 1)); }
    int u16(qint64 offset) { return int(number(offset, 2)); }
    qint64 u32(qint64 offset) { return number(offset, 4); }
    // A code of that many letters; empty when the field holds none.
    QString language(qint64 offset, int letters);

private:
    qint64 number(qint64 offset, int count);

    QByteArray m_bytes;
    bool m_damaged = true;
};

} // namespace Engine
