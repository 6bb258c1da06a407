#include "MxVideoEditor/loading/LoaderThread.h"

#include "MxProfile/MxProfileModel.h"
#include "MxVideoEditor/MxVideoModel.h"

#include <QPointer>

LoaderThread::LoaderThread(QObject* parent, int maxPendingSteps)
    : QThread(parent)
    , m_maxPendingSteps(maxPendingSteps)
{}

void LoaderThread::abandon()
{
    if (isRunning()) {
        cancel();
        m_abandoned = true;
        m_room.release(m_maxPendingSteps);
    }
    wait();
}

void LoaderThread::handOver(std::function<void()> step)
{
    if (m_abandoned)
        return;
    m_room.acquire();
    const auto arrive = [this, step = std::move(step)] {
        m_arrivedSteps.append(step);
        runArrivedSteps();
    };
    QMetaObject::invokeMethod(this, arrive, Qt::QueuedConnection);
}

// A receiver of a step's signal may run an event loop while a row is half placed, or delete the loader. While the list
// announces a change, whoever made it, the list would refuse the rows: the steps wait until it has ended.
void LoaderThread::runArrivedSteps()
{
    const QPointer<LoaderThread> alive(this);
    while (!m_inStep && !m_abandoned && !m_arrivedSteps.isEmpty()) {
        if (m_model && m_model->isChangingRows()) {
            if (!std::exchange(m_waitingForRows, true))
                m_model->whenRowsSettle(this, [this] {
                    m_waitingForRows = false;
                    runArrivedSteps();
                });
            return;
        }
        m_inStep = true;
        m_arrivedSteps.takeFirst()();
        if (!alive)
            return;
        m_inStep = false;
        m_room.release();
    }
}

void LoaderThread::waitForSteps()
{
    if (m_abandoned)
        return;
    m_room.acquire(m_maxPendingSteps);
    m_room.release(m_maxPendingSteps);
}

QModelIndex LoaderThread::existingProfile(const QModelIndex& profileIndex) const
{
    const MxProfileModel* profiles = m_model->profileModel();
    const bool deleted = profileIndex.isValid() && profiles && !profiles->profileByModelIndex(profileIndex);
    return deleted ? profiles->defaultIndex() : profileIndex;
}
