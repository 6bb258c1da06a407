#pragma once

#include <QString>

// Without the characters that a file name cannot hold, so that it stays inside its folder.
QString cleanFileName(QString name);

// The cleaned name of an output file, or nothing when nothing but dots is left: that would be a hidden file of only
// dots and the extension.
QString cleanOutputName(const QString& name);

// The cleaned name of an output file. Where it cleans to nothing, it is the source's name: cleaned, or with its
// unusable characters made underscores when that too cleans to nothing, and its dots as well when only dots are left.
QString outputBaseName(const QString& name, const QString& sourceName);

// "clip(2)"; for the number 0, the base itself.
QString numberedName(const QString& base, int number);

// "MOVIE_Title_1"; without a prefix, the name itself.
QString prefixedName(const QString& prefix, const QString& name);

// The name of a source's file up to its last dot.
QString sourceBaseName(const QString& address);

// What a source is called until someone names it: the name of its file, or its place on its disc.
QString sourceDisplayName(const QString& address, bool stereo);
