#include "FfmpegWrapper/disc/DvdVideoFiles.h"

#include "FfmpegWrapper/DiscPaths.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace Engine {

namespace {

constexpr int LastFileNumber = 9;
constexpr int VideoId = 0x1e0;
constexpr double TicksPerSecond = 90000;

// Byte offsets in a sector, which is one MPEG pack.
constexpr int PacketStart = 0x0e;
constexpr int PacketFlags = 0x14;
// In a navigation sector.
constexpr int PresentationPacketStart = 0x26;
constexpr int FirstTimestamp = 0x39;
constexpr int InterleavedUnitEnd = 0x429;
constexpr int NextInterleavedUnit = 0x42d;

bool hasPacket(const QByteArray& sector, int offset, char streamId)
{
    return sector.size() == DvdSectorSize && sector.mid(offset, 4) == QByteArray("\0\0\1", 3) + streamId;
}

bool isScrambled(const QByteArray& sector)
{
    constexpr char Video = '\xe0';
    constexpr int ScramblingControl = 0x30;
    return hasPacket(sector, PacketStart, Video) && sector[PacketFlags] & ScramblingControl;
}

// In the form in which FFmpeg's decoder takes it from a file's header.
QByteArray subtitleHeaderOf(const DvdTitle& title)
{
    QByteArrayList colours;
    for (const quint32 colour : title.palette)
        colours << QByteArray::number(colour, 16).rightJustified(6, '0');
    return QString::asprintf("size: %dx%d\n", title.frameSize.width(), title.frameSize.height()).toLatin1()
           + "palette: " + colours.join(", ") + '\n';
}

} // namespace

// What the first sector of each group of pictures says. Sectors are counted from that one.
struct DvdVideoFiles::Navigation
{
    double firstTimestamp = 0;
    qint64 interleavedUnitEnd = 0;
    qint64 nextInterleavedUnit = 0;
};

DvdVideoFiles::DvdVideoFiles(const QString& root, int titleSet)
{
    for (int number = 1; number <= LastFileNumber; ++number) {
        const QFileInfo file(DiscPaths::find(root, QString::asprintf("VIDEO_TS/VTS_%02d_%d.VOB", titleSet, number)));
        if (!file.isFile())
            break;
        m_files.append({file.filePath(), file.size() / DvdSectorSize});
    }
}

std::optional<Programme> DvdVideoFiles::programme(const DvdTitle& title) const
{
    QList<DvdCell> cells;
    for (const DvdTitle::Part& part : title.parts)
        cells += part;
    return programmeOf(title, cells);
}

std::optional<Programme> DvdVideoFiles::programme(const DvdTitle& title, int part) const
{
    std::optional<Programme> programme = programmeOf(title, title.parts.value(part));
    if (!programme)
        return std::nullopt;

    // The first pictures of a part may be decoded from the last ones of the part before.
    if (part > 0 && !title.parts[part - 1].isEmpty() && title.parts[part].first().continuesPrevious) {
        const DvdCell& previous = title.parts[part - 1].last();
        QList<Programme::Extent> lead;
        if (!previous.interleaved && previous.lastGroupSector >= previous.firstSector
            && appendSectors(lead, previous.lastGroupSector, previous.lastSector)) {
            programme->runs.first().extents = lead + programme->runs.first().extents;
        }
    }

    // Sound is stored later than its pictures, so a part's last moments of it lie at the beginning of the next part.
    constexpr qint64 SectorsOfASecond = 630; // At the highest bit rate.
    DvdCell next = title.parts.value(part + 1).value(0);
    if (next.continuesPrevious && !next.interleaved) {
        next.lastSector = next.firstSector + std::min(next.lastSector - next.firstSector, SectorsOfASecond);
        appendCell(programme->runs.last().extents, next);
    }
    return programme;
}

std::optional<Programme> DvdVideoFiles::programmeOf(const DvdTitle& title, const QList<DvdCell>& cells) const
{
    Programme programme;
    for (const DvdCell& cell : cells) {
        if (programme.runs.isEmpty() || !cell.continuesPrevious) {
            const std::optional<Navigation> navigation = navigationAt(cell.firstSector);
            if (!navigation)
                return std::nullopt;
            programme.runs.append({{}, navigation->firstTimestamp});
        }
        programme.runs.last().duration += cell.duration;
        if (!appendCell(programme.runs.last().extents, cell))
            return std::nullopt;
    }
    if (programme.runs.isEmpty())
        return std::nullopt;

    programme.format = "mpeg";
    programme.videoStreams = {{VideoId}};
    for (const DVDAudioInfo& audio : title.audioStreams)
        programme.audioStreams.append({audio.id, audio.language});
    for (const CI_Subtitle& subtitle : title.subtitleStreams)
        programme.subtitleStreams.append({subtitle.id, subtitle.language});
    programme.subtitleCodec = "dvd_subtitle";
    programme.subtitleHeader = subtitleHeaderOf(title);
    return programme;
}

bool DvdVideoFiles::appendCell(QList<Programme::Extent>& extents, const DvdCell& cell) const
{
    if (!cell.interleaved)
        return appendSectors(extents, cell.firstSector, cell.lastSector);

    // Each unit tells where the next one of the same cell lies; the last points far beyond it.
    for (qint64 sector = cell.firstSector; sector <= cell.lastSector;) {
        const std::optional<Navigation> unit = navigationAt(sector);
        if (!unit || !appendSectors(extents, sector, sector + unit->interleavedUnitEnd))
            return false;
        if (unit->nextInterleavedUnit <= unit->interleavedUnitEnd)
            break;
        sector += unit->nextInterleavedUnit;
    }
    return true;
}

bool DvdVideoFiles::appendSectors(QList<Programme::Extent>& extents, qint64 first, qint64 last) const
{
    for (const File& file : m_files) {
        const qint64 begin = std::max<qint64>(first, 0) * DvdSectorSize;
        const qint64 end = std::min(last + 1, file.sectors) * DvdSectorSize;
        if (begin < end) {
            if (!extents.isEmpty() && extents.last().file == file.path && extents.last().end == begin)
                extents.last().end = end;
            else
                extents.append({file.path, begin, end});
        }
        first -= file.sectors;
        last -= file.sectors;
    }
    return last < 0;
}

std::optional<DvdVideoFiles::Navigation> DvdVideoFiles::navigationAt(qint64 sector) const
{
    QList<Programme::Extent> place;
    if (!appendSectors(place, sector, sector))
        return std::nullopt;
    QFile file(place.first().file);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !file.seek(place.first().begin))
        return std::nullopt;

    constexpr char PrivateStream2 = '\xbf';
    const QByteArray bytes = file.read(DvdSectorSize);
    if (!hasPacket(bytes, PresentationPacketStart, PrivateStream2))
        return std::nullopt;
    const auto numberAt = [&](int offset) { return qFromBigEndian<quint32>(bytes.constData() + offset); };
    return Navigation{numberAt(FirstTimestamp) / TicksPerSecond, numberAt(InterleavedUnitEnd),
                      numberAt(NextInterleavedUnit)};
}

bool DvdVideoFiles::isEncrypted(const DvdTitle& title) const
{
    // Not every sector of an encrypted title is scrambled, but about every other one.
    constexpr qint64 SectorsExamined = 256;
    const DvdCell cell = title.parts.value(0).value(0);
    QList<Programme::Extent> extents;
    appendSectors(extents, cell.firstSector, std::min(cell.lastSector, cell.firstSector + SectorsExamined));

    for (const Programme::Extent& extent : std::as_const(extents)) {
        QFile file(extent.file);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !file.seek(extent.begin))
            return false;
        while (file.pos() < extent.end) {
            // A drive refuses to hand out a scrambled sector to a program that has exchanged no key with it.
            const QByteArray sector = file.read(DvdSectorSize);
            if (sector.isEmpty() || isScrambled(sector))
                return true;
        }
    }
    return false;
}

} // namespace Engine
