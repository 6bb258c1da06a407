#pragma once

#include <QString>

#include <functional>

// Visits the files of a folder tree: in each folder first the files, then the sub-folders, both in case-sensitive name
// order. Hidden entries are left out, and so is a link to a folder that the walk is already inside.
//
// goOn is asked after each entry; the answer is false when it ended the walk.
bool walkFolder(const QString& folder, const std::function<void(const QString& path)>& visit,
                const std::function<bool()>& goOn);
