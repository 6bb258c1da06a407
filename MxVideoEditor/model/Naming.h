#pragma once

#include <QString>

// Without the characters that a file name cannot hold, so that it stays inside its folder.
QString cleanFileName(QString name);

// The cleaned name of an output file. Where nothing is left, which would leave a hidden file of only the extension, it
// is the source's name: cleaned, or with its unusable characters made underscores when it too has nothing else.
QString outputBaseName(const QString& name, const QString& sourceName);

// "clip(2)"; for the number 0, the base itself.
QString numberedName(const QString& base, int number);

// "MOVIE_Title_1"; without a prefix, the name itself.
QString prefixedName(const QString& prefix, const QString& name);

// The name of a source's file up to its last dot.
QString sourceBaseName(const QString& address);

// What a source is called until someone names it: the name of its file, or its place on its disc.
QString sourceDisplayName(const QString& address, bool stereo);
