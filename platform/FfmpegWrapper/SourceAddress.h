#pragma once

#include "FfmpegWrapper/EngineExport.h"

#include <QString>

// The text by which the engine is told what to open. Prefixes are recognised in either letter case.
//
//     ufile:PATH, or a plain path      a file
//     udvd:ROOT/TITLE[:CHAPTER]        a DVD title, or one of its chapters
//     ubd:ROOT/N, ubd3d:ROOT/N         a Blu-ray playlist, flat or stereoscopic
//     ubf:ROOT/N, ubf3d:ROOT/N         a Blu-ray stream file, flat or stereoscopic
//     apple:ANYTHING                   a reference into a media library
struct MX_ENGINE_EXPORT SourceAddress
{
    enum Kind { File, Dvd, BDPlaylist, BDPlaylist3D, BDFile, BDFile3D, Library };
    static constexpr int NoNumber = -1;

    // Any text is an address: one without a known prefix names a file.
    static SourceAddress parse(const QString& text);
    // Always with the prefix.
    QString toString() const;

    bool isDvd() const { return kind == Dvd; }
    bool isBluray() const { return kind == BDPlaylist || kind == BDPlaylist3D || kind == BDFile || kind == BDFile3D; }

    Kind kind = File;
    QString path = {};      // The file, the root of the disc, or the reference.
    int number = NoNumber;  // The title, playlist or stream file.
    int chapter = NoNumber; // From 1.
};
