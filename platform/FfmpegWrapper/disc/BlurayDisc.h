#pragma once

#include "FfmpegWrapper/disc/DiscReading.h"
#include "FfmpegWrapper/disc/DiscStamp.h"
#include "FfmpegWrapper/disc/Programme.h"

#include <QMap>

#include <functional>
#include <memory>

namespace Engine {

// The playlists of a Blu-ray disc as its tables give them, read once for all who ask while the tables stay the same.
// A root is the folder that holds BDMV.
class BlurayDisc
{
public:
    struct Playlist
    {
        Programme programme; // Of the first angle.
        bool stereo = false; // It has a second view, for the other eye.
    };

    // Null when the reading was cancelled, or could not be made; where the reading program failed, the problem says
    // how. Callable from any thread. A disc that the library refuses is remembered as such, as long as its tables stay
    // the same.
    static std::shared_ptr<const BlurayDisc> read(const QString& root, const std::function<bool()>& canceled = {},
                                                  QString* problem = nullptr);
    // Forgets the discs read so far.
    static void forgetAll();

    // A part of the tables that could not be read, and why. Its playlist, or stream file, is left out.
    struct LostTable
    {
        bool playlist = false; // Otherwise the table of a stream file.
        int number = 0;
        DiscReading::Loss loss = DiscReading::Loss::Silent;
    };
    QList<LostTable> lostTables() const { return m_lost; }
    // The disc's table files are still those that it was read from.
    bool isCurrent() const;

    // The library takes it for a disc; otherwise it has no playlists, but its stream files may have their tables.
    bool isReadable() const { return m_readable; }
    // Its tables say that its streams are encrypted.
    bool isEncryptionDeclared() const { return m_encryptionDeclared; }
    // Those that can be played, in the order of their numbers. A playlist whose table, or the table of one of its
    // clips, cannot be read is left out.
    QList<int> playlistNumbers() const { return m_playlists.keys(); }
    const Playlist* playlist(int number) const;
    // All that the stream file of that number holds. Nothing when it, or its table, cannot be read.
    std::optional<Programme> streamFile(int number) const { return m_streamFiles.value(number); }

private:
    static DiscStamp stampsOf(const QString& root);
    static std::shared_ptr<const BlurayDisc> readNow(const QString& root, const DiscStamp& stamps,
                                                     const std::function<bool()>& canceled, QString* problem);

    QString m_root;
    DiscStamp m_stamps;
    QList<LostTable> m_lost;
    QMap<int, Playlist> m_playlists;
    QMap<int, std::optional<Programme>> m_streamFiles;
    bool m_readable = false;
    bool m_encryptionDeclared = false;
};

// A recorder's disc, with BDAV in the place of BDMV. Its tables are of another kind, so its stream files have to speak
// for themselves.
bool isBlurayRecording(const QString& root);

} // namespace Engine
