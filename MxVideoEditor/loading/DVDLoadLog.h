#pragma once

#include <QElapsedTimer>
#include <QIODevice>
#include <QMultiMap>
#include <QStringList>

// "Log.txt" in the test output folder: the titles that a DVD load saw, and the time that it took. Nothing is written
// unless that folder exists.
class DVDLoadLog
{
public:
    DVDLoadLog();
    // Appends the time since start().
    ~DVDLoadLog();
    Q_DISABLE_COPY_MOVE(DVDLoadLog)

    void start() { m_timer.start(); }
    void addTitle(int id, double seconds) { m_titles.insert(id, int(seconds)); }
    // Replaces what the file held.
    void writeTitles() const;

private:
    void write(const QStringList& lines, QIODevice::OpenMode mode) const;

    QString m_path;
    QElapsedTimer m_timer;
    QMultiMap<int, int> m_titles; // Whole seconds by id.
};
