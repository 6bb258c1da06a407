#include "MxVideoEditor/loading/LoaderThread.h"

#include <QPointer>

void LoaderThread::abandon()
{
    if (isRunning()) {
        cancel();
        m_abandoned = true;
        m_room.release(MaxPendingSteps);
    }
    wait();
}

void LoaderThread::handOver(std::function<void()> step)
{
    if (m_abandoned)
        return;
    m_room.acquire();
    const auto runStep = [this, step = std::move(step)] {
        if (m_abandoned)
            return;
        // A receiver of the step's signal may delete the loader.
        const QPointer<LoaderThread> alive(this);
        step();
        if (alive)
            m_room.release();
    };
    QMetaObject::invokeMethod(this, runStep, Qt::QueuedConnection);
}

void LoaderThread::waitForSteps()
{
    if (m_abandoned)
        return;
    m_room.acquire(MaxPendingSteps);
    m_room.release(MaxPendingSteps);
}
