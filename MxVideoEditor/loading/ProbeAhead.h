#pragma once

#include <QList>
#include <QSemaphore>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <memory>

// Examines the next few files of a run on a small pool of threads, while their results are taken in the order in
// which the files were given. Probing a file keeps one core busy, so a few at once make the run that much shorter;
// more would only hold thumbnails that the list cannot take yet.
//
// The work is given by one thread and must only read what stays fixed while it runs. Its result is the list of steps
// that hand the file over.
class ProbeAhead
{
public:
    using Steps = QList<std::function<void()>>;

    ProbeAhead();
    // Waits for the work that has begun.
    ~ProbeAhead();

    // How many files may be examined while the oldest one waits to be taken.
    int depth() const { return m_depth; }
    bool isFull() const { return int(m_pending.size()) >= m_depth; }
    bool isEmpty() const { return m_pending.empty(); }

    // Work that throws is answered by its refusal instead, so that a file that a library chokes on costs that file
    // alone, and the run goes on.
    void start(std::function<Steps()> work, std::function<Steps()> refusal);
    // Waits for the result of the oldest work.
    Steps takeOldest();
    // Drops the work that has not begun, and waits for the rest.
    void abandon();

private:
    struct Pending
    {
        QSemaphore done;
        Steps steps;
    };

    int m_depth;
    QThreadPool m_pool;
    std::deque<std::shared_ptr<Pending>> m_pending;
};
