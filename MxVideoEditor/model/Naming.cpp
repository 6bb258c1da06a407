/*
 * Builds the names that sources and outputs go by, without touching the disk. Output names are
 * cleaned first and fall back to the source's name, then to underscores. The other functions add a
 * number or prefix, or read a name out of a source's address.
 */
#include "MxVideoEditor/model/Naming.h"

#include "FfmpegWrapper/SourceAddress.h"
#include "MxVideoEditor/model/MxMediaInputItem.h"

#include <QFileInfo>

#include <algorithm>

namespace {

bool isUnusableInFileName(QChar character)
{
    return QStringView(uR"(?\/:"|*<>)").contains(character);
}

bool isOnlyDots(const QString& name)
{
    // Also true for an empty name.
    return std::all_of(name.begin(), name.end(), [](QChar character) { return character == '.'; });
}

} // namespace

QString cleanFileName(QString name)
{
    return name.removeIf(isUnusableInFileName);
}

QString cleanOutputName(const QString& name)
{
    QString cleaned = cleanFileName(name);
    return isOnlyDots(cleaned) ? QString() : cleaned;
}

QString outputBaseName(const QString& name, const QString& sourceName)
{
    if (QString cleaned = cleanOutputName(name); !cleaned.isEmpty())
        return cleaned;
    const QString source = sourceBaseName(sourceName);
    if (QString cleaned = cleanOutputName(source); !cleaned.isEmpty())
        return cleaned;
    QString replaced = source.isEmpty() ? name : source;
    std::replace_if(replaced.begin(), replaced.end(), isUnusableInFileName, QChar('_'));
    return isOnlyDots(replaced) ? replaced.fill('_') : replaced;
}

QString numberedName(const QString& base, int number)
{
    // Both values go in with one call, so a "%2" inside the base is not taken for a placeholder.
    return number == 0 ? base : QString("%1(%2)").arg(base, QString::number(number));
}

QString prefixedName(const QString& prefix, const QString& name)
{
    return prefix.isEmpty() ? name : prefix + '_' + name;
}

QString sourceBaseName(const QString& address)
{
    // "movie.part1.mkv" gives "movie.part1".
    return QFileInfo(address).completeBaseName();
}

QString sourceDisplayName(const QString& address, bool stereo)
{
    const QString last = address.section('/', -1);

    switch (SourceAddress::parse(address).kind) {
    case SourceAddress::Dvd:
        // A last part of "2:5" becomes "Chapter_2_5", and a plain "2" becomes "Title_2".
        if (last.contains(':')) {
            return (stereo ? MxMediaInputItem::tr("Chapter_%1_%2_3D") : MxMediaInputItem::tr("Chapter_%1_%2"))
                .arg(last.section(':', 0, 0), last.section(':', 1, 1));
        }
        return (stereo ? MxMediaInputItem::tr("Title_%1_3D") : MxMediaInputItem::tr("Title_%1")).arg(last);
    case SourceAddress::BDPlaylist:
    case SourceAddress::BDPlaylist3D:
        return (stereo ? MxMediaInputItem::tr("Playlist_%1_3D") : MxMediaInputItem::tr("Playlist_%1")).arg(last);
    case SourceAddress::BDFile:
        return MxMediaInputItem::tr("m2ts_%1").arg(last);
    case SourceAddress::BDFile3D:
        // Padded to five digits, so 12 gives "00012.ssif". A part that is not a number counts as
        // 0.
        return QString("%1.ssif").arg(last.toInt(), 5, 10, QChar('0'));
    default:
        return last;
    }
}
