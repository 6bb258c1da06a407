/*
 * Collects lines about a disc load in memory and writes them to one text file. An empty m_path,
 * left so when the output folder is missing, turns each write into nothing. Writing the titles
 * truncates the file and the destructor appends, so the time lands below them.
 */
#include "MxVideoEditor/loading/DiscLoadLog.h"

#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/model/TimeText.h"

#include <QDir>

namespace {

QString timeText(const QTime& time)
{
    return time.toString("hh:mm:ss.zzz");
}

} // namespace

DiscLoadLog::DiscLoadLog()
{
    if (const QDir folder(KvResourceMgr::testOutputDir()); folder.exists())
        m_path = folder.filePath("Log.txt");
}

DiscLoadLog::~DiscLoadLog()
{
    // The timer is valid only after start(), so a log that never started adds no time.
    if (m_timer.isValid())
        write({QString("Time used: %1").arg(timeText(clockTime(0).addMSecs(int(m_timer.elapsed()))))},
              QIODevice::Append);
}

void DiscLoadLog::writeTitles() const
{
    QStringList lines;
    // Prepending turns the map's ascending order round: ids 1, 2, 3 are written as 3, 2, 1, below
    // the count.
    for (auto title = m_titles.begin(); title != m_titles.end(); ++title)
        lines.prepend(QString("Title %1 , %2.").arg(title.key()).arg(timeText(clockTime(title.value()))));
    lines.prepend(QString("Find %1 titles.").arg(m_titles.size()));
    write(lines + m_unread, QIODevice::WriteOnly);
}

void DiscLoadLog::writeUnread() const
{
    if (!m_unread.isEmpty())
        write(m_unread, QIODevice::WriteOnly);
}

void DiscLoadLog::write(const QStringList& lines, QIODevice::OpenMode mode) const
{
    QFile file(m_path);
    if (!m_path.isEmpty() && file.open(mode | QIODevice::Text))
        file.write((lines.join('\n') + '\n').toLocal8Bit());
}
