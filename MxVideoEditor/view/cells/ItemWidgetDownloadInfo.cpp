/*
 * Shows the title, resolution, duration and state of a download, with a retry button for a failed
 * one. Setting the item fills the labels, and each later change under the name key reads them all
 * again from the item. A change of language only rebuilds the status line. A retry goes to the
 * view as a request, and its outcome comes back as a change of the item.
 */
#include "MxVideoEditor/view/cells/ItemWidgetDownloadInfo.h"

#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxDownloadItem.h"
#include "MxVideoEditor/MxVideoView.h"
#include "MxVideoEditor/view/CAutoScaleTextLabel.h"
#include "MxVideoEditor/view/cells/CellLayout.h"

#include <QToolButton>

using namespace CellLayout;

ItemWidgetDownloadInfo::ItemWidgetDownloadInfo()
    : m_title(new CAutoScaleTextLabel)
    , m_resolution(plainLabel())
    , m_duration(plainLabel())
    , m_status(plainLabel())
    , m_retryButton(new QToolButton)
{
    setObjectName("listIOInfoFrm");
    QFrame* source = frame(Qt::Vertical, {m_title, m_resolution, m_duration});
    source->setObjectName("listSrcInfoFrm");
    m_retryButton->setObjectName("btnRetryDownload");
    layOut(this, Qt::Horizontal, {source, m_status, m_retryButton}, StyleSpacing)->setStretchFactor(source, 1);
    m_retryButton->hide();

    connect(m_retryButton, &QToolButton::clicked, this, &ItemWidgetDownloadInfo::onDownloadRetry);
    connect(KvResourceMgr::instance(), &KvResourceMgr::languageChanged, this, &ItemWidgetDownloadInfo::updateLanguage);
}

MxDownloadItem* ItemWidgetDownloadInfo::download() const
{
    // Null for a row of any other kind, and once the item is gone. refresh and showStatus rely on
    // their callers to have ruled that out.
    return qobject_cast<MxDownloadItem*>(item());
}

void ItemWidgetDownloadInfo::setVideoItem(MxVideoModelItem* item)
{
    ItemWidgetCell::setVideoItem(item);
    if (!download())
        return;
    refresh();
    connect(item, &MxVideoModelItem::videoItemDataChanged, this, &ItemWidgetDownloadInfo::onVideoItemDataChanged);
}

void ItemWidgetDownloadInfo::onVideoItemDataChanged(const char* key, int, const QVariant&)
{
    if (key == MxVideoModelItem::mxvideo_column_name)
        refresh();
}

void ItemWidgetDownloadInfo::updateLanguage(const QString&)
{
    if (download())
        showStatus();
}

void ItemWidgetDownloadInfo::onDownloadRetry()
{
    // Hidden at once, so that a quick second click cannot send the request twice. showStatus
    // brings it back when it finds the state failed.
    m_retryButton->hide();
    askView(&MxVideoView::triggerItemDownloadRetry);
}

void ItemWidgetDownloadInfo::refresh()
{
    m_title->setText(download()->title());
    m_resolution->setText(download()->resolution());
    m_duration->setText(download()->durationTimeFormat());
    showStatus();
}

void ItemWidgetDownloadInfo::showStatus()
{
    const auto state = download()->downloadState();
    QString text = download()->stateToString();
    if (state == MxDownloadItem::Download_Failed) {
        // The label reads this as markup, so the text is escaped first: "a<b" becomes "a&lt;b" and
        // is shown as "a<b".
        text = QString("<span style=\"color: red;\">%1</span>").arg(text.toHtmlEscaped());
        m_retryButton->show();
    } else if (state == MxDownloadItem::Download_Downloading) {
        QString speed;
        QString size;
        download()->downloadSpeed(speed, size);
        // With "Loading", "2 MB/s" and "10 MB" this gives "Loading (2 MB/s, 10 MB Completed)".
        // Passing all three at once keeps a "%2" inside one of them from being replaced.
        text = tr("%1 (%2, %3 Completed)").arg(text, speed, size);
    }
    m_status->setTextFormat(state == MxDownloadItem::Download_Failed ? Qt::RichText : Qt::PlainText);
    m_status->setText(text);
}
