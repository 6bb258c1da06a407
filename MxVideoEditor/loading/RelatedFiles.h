#pragma once

#include <QStringList>

// Cameras that record MXF keep a clip's picture in a folder named like "VIDEO", and its sound in files of a like name
// in the folder "AUDIO" beside that. Answers those files.
QStringList companionAudioFiles(const QString& videoFile);

// The file that a CUE sheet means by a name. Sheets often outlive the renaming or the re-encoding of their audio, so a
// file named like the sheet stands in for a missing one. Empty when there is none.
QString cueTrackFile(const QString& sheet, const QString& name);
