#include "FfmpegWrapper/SourceAddress.h"

#include <QRegularExpression>

#include <array>

namespace {

// In the order of SourceAddress::Kind.
constexpr std::array Prefixes{"ufile:", "udvd:", "ubd:", "ubd3d:", "ubf:", "ubf3d:", "apple:"};

// A disc address with a malformed end keeps its kind but gets no number, so that nothing can be opened with it.
SourceAddress splitDiscAddress(SourceAddress address)
{
    static const QRegularExpression numbers(R"(/([0-9]{1,9})(?::([0-9]{1,9}))?\z)");
    const QRegularExpressionMatch match = numbers.match(address.path);
    if (!match.hasMatch())
        return address;

    address.number = match.captured(1).toInt();
    if (match.hasCaptured(2))
        address.chapter = match.captured(2).toInt();
    address.path.truncate(match.capturedStart());
    return address;
}

} // namespace

SourceAddress SourceAddress::parse(const QString& text)
{
    for (size_t kind = 0; kind < Prefixes.size(); ++kind) {
        const QLatin1String prefix(Prefixes[kind]);
        if (text.startsWith(prefix, Qt::CaseInsensitive)) {
            const SourceAddress address{Kind(kind), text.mid(prefix.size())};
            return address.isDvd() || address.isBluray() ? splitDiscAddress(address) : address;
        }
    }
    return {File, text};
}

QString SourceAddress::toString() const
{
    QString text = Prefixes[kind] + path;
    if (number != NoNumber)
        text += '/' + QString::number(number);
    if (chapter != NoNumber)
        text += ':' + QString::number(chapter);
    return text;
}
