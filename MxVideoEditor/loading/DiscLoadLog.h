#pragma once

#include <QElapsedTimer>
#include <QIODevice>
#include <QMultiMap>
#include <QStringList>

// "Log.txt" in the test output folder: the titles that a DVD load saw, what a load of either kind of disc could not
// read, and the time that a DVD load took. Nothing is written unless that folder exists.
class DiscLoadLog
{
public:
    DiscLoadLog();
    // Appends the time since start().
    ~DiscLoadLog();
    Q_DISABLE_COPY_MOVE(DiscLoadLog)

    void start() { m_timer.start(); }
    void addTitle(int id, double seconds) { m_titles.insert(id, int(seconds)); }
    // Of what could not be read, each line whole.
    void addUnread(const QStringList& lines) { m_unread += lines; }
    // The titles, then what could not be read. Replaces what the file held.
    void writeTitles() const;
    // Only what could not be read, where there is any. Replaces what the file held.
    void writeUnread() const;

private:
    void write(const QStringList& lines, QIODevice::OpenMode mode) const;

    QString m_path;
    QElapsedTimer m_timer;
    QMultiMap<int, int> m_titles; // Whole seconds by id.
    QStringList m_unread;
};
