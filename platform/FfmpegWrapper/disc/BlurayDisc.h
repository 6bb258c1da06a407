#pragma once

#include "FfmpegWrapper/disc/Programme.h"

#include <QMap>

class QDataStream;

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

    // Null when the disc cannot be read. Callable from any thread.
    static std::shared_ptr<const BlurayDisc> read(const QString& root);
    // Forgets the discs read so far.
    static void forgetAll();

    // Its tables say that its streams are encrypted.
    bool isEncryptionDeclared() const { return m_encryptionDeclared; }
    // Those that can be played, in the order of their numbers. A playlist whose table, or the table of one of its
    // clips, cannot be read is left out.
    QList<int> playlistNumbers() const { return m_playlists.keys(); }
    const Playlist* playlist(int number) const;
    // All that the stream file of that number holds. Nothing when it, or its table, cannot be read.
    std::optional<Programme> streamFile(int number) const { return m_streamFiles.value(number); }

private:
    static std::shared_ptr<const BlurayDisc> readNow(const QString& root);
    static std::shared_ptr<const BlurayDisc> readTables(const QString& root);

    friend QDataStream& operator<<(QDataStream& stream, const BlurayDisc& disc);
    friend QDataStream& operator>>(QDataStream& stream, BlurayDisc& disc);

    QMap<int, Playlist> m_playlists;
    QMap<int, std::optional<Programme>> m_streamFiles;
    bool m_encryptionDeclared = false;
};

// A recorder's disc, with BDAV in the place of BDMV. Its tables are of another kind, so its stream files have to speak
// for themselves.
bool isBlurayRecording(const QString& root);

// That of the disc's tables where the library can read them; a clip's own table otherwise.
std::optional<Programme> readBlurayStreamFile(const QString& root, int number);

} // namespace Engine
