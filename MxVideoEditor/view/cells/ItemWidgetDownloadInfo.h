#pragma once

#include "MxVideoEditor/view/cells/ItemWidgetCell.h"

#include <QFrame>

class CAutoScaleTextLabel;
class MxDownloadItem;
class QLabel;
class QToolButton;

// What the host has reported of a running download, and the button to try a failed one again.
class ItemWidgetDownloadInfo : public QFrame, public ItemWidgetCell
{
    Q_OBJECT

public:
    ItemWidgetDownloadInfo();

    QString key() const override { return CellKey::Download; }
    void setVideoItem(MxVideoModelItem* item) override;
    QWidget* widget() override { return this; }

private slots:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);
    void updateLanguage(const QString& code);
    void onDownloadRetry();

private:
    MxDownloadItem* download() const;
    void refresh();
    void showStatus();

    CAutoScaleTextLabel* m_title;
    QLabel* m_resolution;
    QLabel* m_duration;
    QLabel* m_status;
    QToolButton* m_retryButton;
};
