#pragma once

#include "support/TestMedia.h"

#include <QMap>

// Tiny, unencrypted discs. Of a Clip only the seconds, the colours and the tones count: a disc dictates the rest.
namespace TestSupport {

// A disc's subtitle is a box of this colour, at this place of the frame (in fractions of the width and the height).
inline const QColor SubtitleColour = QColor(255, 128, 0);
constexpr double SubtitleX = 0.5;
constexpr double SubtitleY = 0.85;

struct DiscSubtitle
{
    double start = 0; // Seconds of the clip.
    double end = 0;
    bool forced = false;
};

struct DiscClip
{
    Clip clip = {};
    QList<DiscSubtitle> subtitles = {}; // All in one stream, which is in English.
};

// 352 x 288 at 25 frames a second, shown at 4:3. Sound is AC-3, with ids from 0x80; the subtitle's id is 0x20.
struct DvdTitle
{
    QList<DiscClip> clips = {{}}; // Timestamps restart with each of them, and each begins a chapter.
    QList<int> chapters = {};     // Further chapters, in seconds of the first clip.
    // As on many discs, a group of pictures leans on the one before. Chapters then begin only near their seconds.
    bool openGroups = false;
    // As on most discs, the pictures are stored well before the sound and the subtitles of their time (here 0.6 s).
    bool picturesAhead = false;
};

// Its titles all have the same number of tones.
struct DvdTitleSet
{
    QList<DvdTitle> titles = {{}};
    QStringList languages = {"en"}; // One for each tone.
};

// Writes VIDEO_TS into the root, and answers the root. Titles are numbered from 1 through all the sets.
QString makeDvd(const QString& root, const QList<DvdTitleSet>& titleSets = {{}});

// 320 x 180 at 24 frames a second. Sound is AC-3, with ids from 0x1100; the subtitle's id is 0x1200.
struct Bluray
{
    QMap<int, DiscClip> clips;              // By the number of the stream file.
    QMap<int, QList<int>> playlists;        // By number: the clips that it plays.
    QStringList languages = {"eng", "fra"}; // For the first tone, the second and so on.
    // For a playlist that plays only a stretch of its clips: from which second to which.
    QMap<int, std::pair<int, int>> excerpts = {};
    // Clips with a second view, for the other eye. It shows what the first one does.
    QList<int> stereoClips = {};
    // As sold: its streams are scrambled, and the folder of keys is there.
    bool encrypted = false;
};

// Writes BDMV into the root, and answers the root.
QString makeBluray(const QString& root, const Bluray& disc);

// Makes the disc reading program misbehave in one of the ways that its protocol names, and the engine give up on a
// silent one after that many milliseconds, while it lives.
class ReaderFault
{
public:
    explicit ReaderFault(const QByteArray& fault, int patienceMs = 0)
    {
        qputenv("MX_DISC_READER_FAULT", fault);
        if (patienceMs > 0)
            qputenv("MX_DISC_READER_PATIENCE_MS", QByteArray::number(patienceMs));
    }
    ~ReaderFault()
    {
        qunsetenv("MX_DISC_READER_FAULT");
        qunsetenv("MX_DISC_READER_PATIENCE_MS");
    }
    ReaderFault(const ReaderFault&) = delete;
    ReaderFault& operator=(const ReaderFault&) = delete;
};

} // namespace TestSupport
