/*
 * Walks a folder tree depth first by recursion, keeping the real paths of the folders it is
 * currently inside so that links cannot lead it round in circles. A false answer from goOn unwinds
 * all levels at once.
 */
#include "MxVideoEditor/loading/FolderWalk.h"

#include <QDir>

#include <algorithm>

namespace {

// With one final separator, so that a folder's path begins with the paths of just those that hold it.
QString realPathOf(const QString& folder)
{
    const QString path = QFileInfo(folder).canonicalFilePath();
    return path.endsWith('/') ? path : path + '/';
}

struct Walk
{
    const std::function<void(const QString&)>& visit;
    const std::function<bool()>& goOn;
    QStringList entered = {};

    bool isInside(const QString& realPath) const
    {
        // Each open folder is compared, not just the last: after a link from /a/ to /x/, a link
        // back to /a/ matches only the first entry.
        return std::any_of(entered.begin(), entered.end(),
                           [&](const QString& folder) { return folder.startsWith(realPath); });
    }

    bool enter(const QString& folder)
    {
        const QString realPath = realPathOf(folder);
        // Skips this folder alone; false would end the whole walk.
        if (isInside(realPath))
            return true;

        entered.append(realPath);
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsLast);
        for (const QFileInfo& entry : entries) {
            if (!entry.isDir())
                visit(entry.filePath());
            else if (!enter(entry.filePath()))
                return false;
            if (!goOn())
                return false;
        }
        // Only open folders stay listed, so one reached through two sibling links is visited
        // twice.
        entered.removeLast();
        return true;
    }
};

} // namespace

bool walkFolder(const QString& folder, const std::function<void(const QString& path)>& visit,
                const std::function<bool()>& goOn)
{
    return Walk{visit, goOn}.enter(folder);
}
