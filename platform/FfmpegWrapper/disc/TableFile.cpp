/*
 * Reads a table file into memory once and answers every later read from that copy, through the one
 * bounds check in bytes().
 */
#include "FfmpegWrapper/disc/TableFile.h"

#include <QFileInfo>

#include <algorithm>

namespace Engine {

TableFile::TableFile(const QString& path, QByteArrayView signature)
{
    constexpr qint64 LargestTable = 16 * 1024 * 1024;
    // Opening a pipe would never end.
    QFile file(path);
    // Returning here leaves the damage flag at its initial true, so reads then answer zeros.
    if (!QFileInfo(path).isFile() || file.size() > LargestTable || !file.open(QIODevice::ReadOnly))
        return;
    m_bytes = file.readAll();
    m_damaged = !m_bytes.startsWith(signature);
}

QByteArray TableFile::bytes(qint64 offset, int count)
{
    // The flag sticks: after one read out of bounds, reads within the file answer zeros too.
    m_damaged = m_damaged || offset < 0 || offset + count > m_bytes.size();
    return m_damaged ? QByteArray(count, '\0') : m_bytes.sliced(offset, count);
}

qint64 TableFile::number(qint64 offset, int count)
{
    qint64 value = 0;
    // The cast keeps bytes from 0x80 up from being sign-extended: 01 80 gives 384.
    for (const char byte : bytes(offset, count))
        value = value << 8 | quint8(byte);
    return value;
}

QString TableFile::language(qint64 offset, int letters)
{
    const QByteArray code = bytes(offset, letters).toLower();
    const bool isCode = std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return isCode && code != "und" ? QString::fromLatin1(code) : QString();
}

} // namespace Engine
