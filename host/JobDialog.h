#pragma once

#include "Framework/KvDialogBase.h"

#include <QModelIndex>
#include <QTimer>

class JobTable;
class MxConvertTableView;
class MxVideoConverterManger;
class MxVideoModel;
class MxVideoModelItem;
class QLabel;
class QPushButton;

// One conversion job, from its start until the user has seen how it ended. It is modal, so that the list stays as it
// was prepared.
class JobDialog : public KvDialogBase
{
    Q_OBJECT

public:
    JobDialog(MxVideoModel* model, int parallelLimit, QWidget* parent);

    // One of the two, once, with rows or an item that have been prepared.
    void start(const QList<QModelIndex>& entries);
    void startMerge(MxVideoModelItem* merged);

    // Asks first while the job is running.
    void reject() override;

private:
    void setUpTable();
    void placeWidgets();
    QPushButton* makeButton(const QString& name, const QString& text);
    void run(const QList<QModelIndex>& entries);
    void setPaused(bool paused);
    void cancel();
    void refresh();
    void followRunningEntry();
    QString summary() const;

    MxVideoConverterManger* m_manager;
    JobTable* m_entries;
    MxConvertTableView* m_table;
    QLabel* m_summary;
    QPushButton* m_pause;
    QPushButton* m_continue;
    QPushButton* m_cancel;
    QPushButton* m_close;
    QTimer m_refreshTimer;
    bool m_paused = false;
    bool m_following = true; // Until the user picks an entry.
};
