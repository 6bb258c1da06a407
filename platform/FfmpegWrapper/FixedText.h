#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>

// A text field of a record: Size bytes, padded with zeros. A full field has no terminator.
template <qsizetype Size>
class FixedText
{
public:
    static bool fits(const QString& text) { return text.toUtf8().size() <= Size; }

    // For paths, where a cut text would name another file: one that does not fit leaves the field empty.
    [[nodiscard]] bool assign(const QString& text)
    {
        const bool whole = fits(text);
        assignCut(whole ? text : QString());
        return whole;
    }

    // For names and options: keeps as many whole characters as fit.
    void assignCut(const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        qsizetype length = std::min(utf8.size(), Size);
        while (length < utf8.size() && isContinuationByte(utf8[length]))
            --length;
        clear();
        std::copy_n(utf8.constData(), length, m_bytes.begin());
    }

    void clear() { m_bytes.fill('\0'); }
    bool isEmpty() const { return m_bytes.front() == '\0'; }
    QString toString() const { return QString::fromUtf8(m_bytes.data(), qsizetype(qstrnlen(m_bytes.data(), Size))); }

    bool operator==(const FixedText&) const = default;

private:
    static bool isContinuationByte(char byte) { return (byte & 0xC0) == 0x80; }

    std::array<char, Size> m_bytes{};
};
