#pragma once

#include <QList>
#include <QModelIndex>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <functional>

class MxVideoModel;

// The base of the threads that load sources. An object serves one run.
//
// The worker only reads and probes. Making a row takes the list, the profiles and the skin, which belong to the thread
// that this object lives in, so the worker hands such steps over to it and meanwhile goes on to the next source. The
// signals that carry rows thus come from the object's own thread, and must not get a blocking connection.
//
// A row in a signal is a child of the loader, and is freed with it unless a receiver gives it another parent.
class LoaderThread : public QThread
{
    Q_OBJECT

public:
    using QThread::QThread;
    // A worker that may hand over more steps before it waits lets the thread of this object take several at a time.
    LoaderThread(QObject* parent, int maxPendingSteps);

    // Asks the run to end after the source that it is at.
    virtual void cancel() { m_canceled = true; }
    bool isCanceled() const { return m_canceled; }

    // Cancels the run, drops what it has not delivered yet and waits for the worker. The destructor of the final class
    // must call it, as the worker uses that class's members.
    void abandon();

protected:
    // Called by the worker. Steps run in order, never inside one another and never while the list announces a change
    // of its rows; the worker waits only when it is too far ahead.
    void handOver(std::function<void()> step);
    // Called by the worker: returns once every step has run. Ends each run, so that finished() comes last.
    void waitForSteps();

    // For the steps. The default profile stands in for one that was deleted since the load was asked for.
    QModelIndex existingProfile(const QModelIndex& profileIndex) const;

    MxVideoModel* m_model = nullptr; // Never touched by the worker.

private:
    void runArrivedSteps();

    int m_maxPendingSteps = 4;
    QSemaphore m_room{m_maxPendingSteps};
    QList<std::function<void()>> m_arrivedSteps;
    bool m_inStep = false;
    bool m_waitingForRows = false;
    std::atomic_bool m_canceled = false;
    std::atomic_bool m_abandoned = false;
};
