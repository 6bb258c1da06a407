#pragma once

#include "MxVideoEditor/MxVideoModelItem.h"
#include "MxVideoEditor/loading/LoaderThread.h"

#include <QModelIndex>
#include <QPointer>

// What the loaders of DVDs and of Blu-ray discs share. The results may be asked for once the run has ended.
class DiscLoaderThread : public LoaderThread
{
    Q_OBJECT

public:
    using LoaderThread::LoaderThread;

    bool isSucceeded() const { return m_failure.isEmpty(); }
    bool isEncrypted() const { return m_encrypted; }
    virtual QString resultText() const = 0;

    // The disc has left the drive: no further row is made, and the run ends by reporting the loss.
    void disableItemDelivery() { m_discPresent = false; }

public slots:
    void userCanceled() { cancel(); }

protected:
    static constexpr double ShortestPlayable = 1.0; // Seconds, for every kind of row.

    bool isDiscPresent() const { return m_discPresent; }
    // For a probe: a reading of the disc that it makes stops at a cancel of the run.
    std::function<bool()> cancelOfRun() const
    {
        return [this] { return isCanceled(); };
    }
    // A failure, and on its next line what kept the disc from being read, where that is known.
    static QString withProblem(const QString& failure, const QString& problem)
    {
        return problem.isEmpty() ? failure : failure + '\n' + problem;
    }

    // Called by the worker. The step makes rows and emits them, unless the disc is gone by then.
    void deliver(std::function<void()> step)
    {
        m_delivered = true;
        handOver([this, step = std::move(step)] {
            if (m_discPresent)
                step();
        });
    }

    // For the steps. The row of the disc is made on first use, and again if it was removed from the list meanwhile.
    template <typename Row>
    Row* discRow()
    {
        if (!m_discRow) {
            m_discRow = new Row(m_model, this);
            m_discRow->setName(m_discName);
        }
        return static_cast<Row*>(m_discRow.data());
    }
    bool isFirstDelivery() const { return !m_discRow || m_discRow->parent() == this; }

    QModelIndex m_profileIndex;
    QString m_discName;

    // Written by the worker.
    QString m_failure;
    bool m_encrypted = false;
    bool m_delivered = false;

private:
    std::atomic_bool m_discPresent = true;
    QPointer<MxVideoModelItem> m_discRow;
};
