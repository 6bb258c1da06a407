/*
 * Shows a download in the list and, once its file has been probed, turns in place into a file row.
 * Until then the setters feed the name column, and the overrides at the end report no input and an
 * unchecked row. initVideoItemAfterDownload() starts a loader thread, whose result passes through
 * onGotSingleFileInfo(), becomeFileRow(), addProfileOutputs() and replaceRowWidget(). m_ready
 * divides the two stages: nothing here sets it back, and after it those overrides hand over to
 * MxVideoItem. List signals on the way may delete the row, hence the QPointer guards.
 */
#include "MxVideoEditor/MxDownloadItem.h"

#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/MxVideoView.h"
#include "MxVideoEditor/loading/MxLoadFilesThread.h"
#include "MxVideoEditor/model/MxMediaInputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItemContainer.h"
#include "MxVideoEditor/model/TimeText.h"
#include "MxVideoEditor/view/SpecialSkinWidget.h"

#include <QPointer>

MxDownloadItem::MxDownloadItem(MxVideoModel* model, QObject* parent)
    : MxVideoItem(model, parent)
{}

MxDownloadItem::~MxDownloadItem() = default;

void MxDownloadItem::setDownloadState(ItemDownloadState state)
{
    // A late "waiting" must not undo a running download, though a paused or failed one may go back
    // to waiting. Success is not stored either: m_ready stands for it.
    const bool backToWaiting = state == Download_Waiting && m_state == Download_Downloading;
    if (m_ready || state == Download_Success || backToWaiting || state == m_state)
        return;
    m_state = state;
    reportChange(mxvideo_column_name);
}

QString MxDownloadItem::stateToString() const
{
    switch (m_state) {
    case Download_Analyzing:
        return tr("Analyzing");
    case Download_Downloading:
        return tr("Downloading");
    case Download_Paused:
        return tr("Paused");
    case Download_Failed:
        return tr("Download Failed");
    case Download_Success:
        return tr("Success");
    default:
        return tr("Waiting");
    }
}

void MxDownloadItem::setDownloadProgress(int progress)
{
    // Progress does not go backwards: after 40, a report of 35 is dropped.
    if (m_ready || progress < m_progress)
        return;
    m_progress = progress;
    reportChange(mxvideo_column_name, ItemRole::DownloadProgress);
}

void MxDownloadItem::setDownloadSpeed(const QString& speed, const QString& size)
{
    if (speed == m_speed && size == m_sizeText)
        return;
    m_speed = speed;
    m_sizeText = size;
    reportChange(mxvideo_column_name);
}

void MxDownloadItem::downloadSpeed(QString& speed, QString& size) const
{
    speed = m_speed;
    size = m_sizeText;
}

void MxDownloadItem::setUrlThumbImage(const QImage& image)
{
    // The stock picture is shown but not remembered, so becomeFileRow() can still prefer the
    // thumbnail of the file itself.
    if (!image.isNull())
        m_urlThumbImage = image;
    setThumbnail(image.isNull() ? SpecialSkinWidget::instance()->thumbDownloadImageValue() : image);
}

void MxDownloadItem::setTitle(const QString& title)
{
    // Once the row is a file row, late news from the download must not touch it.
    if (m_ready || title.isEmpty())
        return;
    m_title = title;
    reportChange(mxvideo_column_name);
}

void MxDownloadItem::setDuration(int seconds)
{
    if (m_ready)
        return;
    m_duration = seconds;
    reportChange(mxvideo_column_name);
}

QString MxDownloadItem::durationTimeFormat() const
{
    return clockText(m_duration);
}

void MxDownloadItem::setResolution(const QString& resolution)
{
    m_resolution = resolution;
    reportChange(mxvideo_column_name);
}

void MxDownloadItem::initVideoItemAfterDownload(const QString& path, const QList<QModelIndex>& profileIndexes)
{
    if (m_ready)
        return;
    m_initFinished = false;
    m_profileIndexes = profileIndexes;

    // One probed row is enough, whatever the number of profiles.
    m_loaderThread = std::make_unique<MxLoadFilesThread>();
    MxLoadFilesThread* loader = m_loaderThread.get();
    loader->setLoadParams({path}, false, MxMediaInputItem::ThumbnailSize, model()->fileInputFilter(), model(),
                          profileIndexes.mid(0, 1), false);
    connect(loader, &MxLoadFilesThread::loadFileResult, this, &MxDownloadItem::onGotSingleFileInfo);
    // Through the loader's own queue, so that the end of a replaced one is never heard of.
    connect(loader, &QThread::finished, loader, [this] { onLoadFileThreadFinished(); });
    loader->start();
}

void MxDownloadItem::onGotSingleFileInfo(const QString& path, bool ok, const QString&, MxVideoItem* item)
{
    // The row takes ownership of the probed item at once, so that the early return below frees it
    // too.
    std::unique_ptr<MxVideoItem> probed(item);
    m_initFinished = true;
    if (!ok || m_ready)
        return;

    // The slots of the list may remove the row meanwhile.
    const QPointer<MxDownloadItem> alive(this);
    becomeFileRow(path, *probed);
    probed.reset();
    if (alive)
        replaceRowWidget();
}

void MxDownloadItem::onLoadFileThreadFinished()
{
    // The loader says nothing about a file that does not exist.
    m_initFinished = true;
    m_loaderThread.reset();
}

void MxDownloadItem::becomeFileRow(const QString& path, const MxVideoItem& probed)
{
    const QImage picture = m_urlThumbImage.isNull() ? probed.thumbnail() : m_urlThumbImage;
    // Set before the load, so that the overrides which test it already answer as a file row while
    // the load runs.
    m_ready = true;
    setOutputNameWithProfileName(false);
    // The probed item was loaded with the first profile alone, so its index is the one for the
    // first output.
    loadFromMediaInfo(path, probed.profileIndex(), probed.input()->GetMainInput()->mediaInfo, picture,
                      !picture.isNull());

    // The row counted as unchecked until now.
    if (parentItem())
        parentItem()->onItemCheckStateChanged(this, checkState());
    // With profiles A, B and C, A came with the load above; B and C are added here.
    addProfileOutputs(path, m_profileIndexes.mid(1));
}

// An output for each further profile. The slots of each end may remove the row, or add an output of their own. While
// another change of the list is announced the list refuses outputs: the rest are added once it has ended.
void MxDownloadItem::addProfileOutputs(const QString& path, QList<QModelIndex> profileIndexes)
{
    const QPointer<MxDownloadItem> alive(this);
    while (alive && !profileIndexes.isEmpty()) {
        // addOutput() does not hand back the new output, so it is found by comparing the children
        // before and after.
        const QList<MxVideoModelItem*> before = outputContainer()->childItems();
        if (!addOutput()) {
            // The current profile is still in the list, since it is taken out only after its
            // output was added. The retry therefore starts with it.
            model()->whenRowsSettle(this, [this, path, profileIndexes] { addProfileOutputs(path, profileIndexes); });
            return;
        }
        const QModelIndex profileIndex = profileIndexes.takeFirst();
        // When the row is gone the loop runs over an empty list, and the outer loop then ends
        // without touching a member.
        for (MxVideoModelItem* output : alive ? outputContainer()->childItems() : QList<MxVideoModelItem*>()) {
            if (!before.contains(output)) {
                static_cast<MxMediaOutputItem*>(output)->setOutputName(profileIndex,
                                                                       defaultOutputBaseName(path, profileIndex));
                break;
            }
        }
    }
}

void MxDownloadItem::replaceRowWidget()
{
    // The download's widget has to go before generateWidget() makes the one for a file row.
    releaseWidget();
    if (MxVideoView* view = model()->view()) {
        const QModelIndex index = model()->itemIndex(this);
        view->setIndexWidget(index, generateWidget());
        // Last, since the host may answer by removing the row.
        view->triggerItemTypeChanged(index);
    }
}

MxVideoModelItem::ItemType MxDownloadItem::itemType() const
{
    // The object stays the same while its type changes, so callers must not keep the type from
    // before the download ended.
    return m_ready ? Type_VideoItem : Type_Download;
}

Qt::CheckState MxDownloadItem::checkState() const
{
    return m_ready ? MxVideoItem::checkState() : Qt::Unchecked;
}

void MxDownloadItem::setCheckState(Qt::CheckState state)
{
    if (m_ready)
        MxVideoItem::setCheckState(state);
}

CIInput* MxDownloadItem::input()
{
    // Null until the file has been probed; callers have to expect that.
    return m_ready ? MxVideoItem::input() : nullptr;
}

QVariant MxDownloadItem::data(const QString& key, int role) const
{
    if (m_ready)
        return MxVideoItem::data(key, role);
    if (role == ItemRole::DownloadState)
        return int(m_state);
    if (role == ItemRole::DownloadProgress)
        return m_progress;
    if (role == Qt::CheckStateRole && key == mxvideo_column_name)
        return int(Qt::Unchecked);
    return {};
}

bool MxDownloadItem::setData(const QString& key, const QVariant& value, int role)
{
    if (m_ready)
        return MxVideoItem::setData(key, value, role);
    // Nothing is stored here: state and progress have setters of their own. The result only tells
    // which roles the name column accepts.
    return key == mxvideo_column_name
           && (role == Qt::DisplayRole || role == Qt::CheckStateRole || role == ItemRole::DownloadState
               || role == ItemRole::DownloadProgress);
}

Qt::ItemFlags MxDownloadItem::flags(const QString& key) const
{
    if (m_ready)
        return MxVideoItem::flags(key);
    // The profile cannot be touched before there is an output; the other columns keep their flags
    // but lose the check box.
    return key == mxvideo_column_profile ? Qt::NoItemFlags : MxVideoItem::flags(key) & ~Qt::ItemIsUserCheckable;
}
