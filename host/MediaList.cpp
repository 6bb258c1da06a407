#include "host/MediaList.h"

#include "FfmpegWrapper/CIInput.h"
#include "MxVideoEditor/MxVideoModelItem.h"
#include "MxVideoEditor/MxVideoView.h"

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QVBoxLayout>

namespace {

QWidget* makeEmptyHint()
{
    auto* hint = new QWidget;
    auto* layout = new QVBoxLayout(hint);
    const auto addLabel = [layout](const QString& name, const QString& text) {
        auto* label = new QLabel(text);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    };
    layout->addStretch();
    addLabel("emptyListPicture", {});
    addLabel("emptyListTitle", MediaList::tr("Drop videos, music or folders here"));
    addLabel("emptyListText", MediaList::tr("or add them with the buttons above. Your originals are never changed."));
    layout->addStretch();
    return hint;
}

} // namespace

MediaList::MediaList(QWidget* parent)
    : QStackedWidget(parent)
    , m_model(nullptr)
    , m_view(new MxVideoView)
    , m_emptyHint(makeEmptyHint())
    , m_newRowProfile(m_profiles.defaultIndex())
{
    m_model.setProfileModel(&m_profiles);
    m_model.setFileInputFilter(&m_inputFilter);
    m_model.setMxVideoView(m_view);
    m_view->setModel(&m_model);
    m_view->setAcceptDrops(true);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAcceptDrops(true);

    addWidget(m_emptyHint);
    addWidget(m_view);

    connect(m_view, &MxVideoView::fileDropped, this, &MediaList::add);
    connect(m_view, &MxVideoView::selectedItemsChanged, this, &MediaList::changed);
    connect(&m_model, &MxVideoModel::rowsInserted, this, &MediaList::changed);
    connect(&m_model, &MxVideoModel::rowsRemoved, this, &MediaList::changed);
    connect(&m_model, &MxVideoModel::rowsMoved, this, &MediaList::changed);
    connect(&m_model, &MxVideoModel::editDataChangedDetail, this, &MediaList::applySubtitleReport);
    connect(this, &MediaList::changed, this, &MediaList::showViewOrHint);

    // A disc, a CUE sheet or a trim arrives open, since its rows are what there is to choose from.
    connect(&m_model, &MxVideoModel::rowsInserted, this, [this](const QModelIndex& parent, int first) {
        // A slot that ran first may have removed the rows again.
        const QModelIndex row = parent.isValid() ? QModelIndex() : m_model.index(first, 0);
        if (row.isValid() && m_model.hasChildren(row))
            m_view->expand(row);
    });
}

// The rows on screen use the model and the profiles, which are gone by the time that child widgets are deleted.
MediaList::~MediaList()
{
    delete m_view;
}

QModelIndex MediaList::currentRow() const
{
    return m_view->currentItem();
}

MxVideoModelItem* MediaList::currentItem() const
{
    return m_model.itemByModelIndex(currentRow());
}

void MediaList::add(const QStringList& paths)
{
    if (!paths.isEmpty())
        m_model.appendFiles(paths, false, m_newRowProfile, window());
}

// The view takes drops itself; these two are for the hint.
void MediaList::dragEnterEvent(QDragEnterEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->setAccepted(event->mimeData()->hasUrls());
}

void MediaList::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        paths << url.toLocalFile();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    add(paths);
}

void MediaList::showViewOrHint()
{
    setCurrentWidget(m_model.hasChildren() ? m_view : m_emptyHint);
}

// A row's cells only report a choice of subtitle; carrying it out is left to the host.
void MediaList::applySubtitleReport(const QModelIndex& row, int code, const QVariant& value)
{
    MxVideoModelItem* item = m_model.itemByModelIndex(row);
    CIInput* input = item ? item->input() : nullptr;
    if (!input)
        return;

    if (code == ItemRole::Subtitle) {
        item->setSubtitleTrack(value.toInt());
        // Only the picture subtitles of discs mark single lines as forced.
        const AVSubtitleInfo* subtitle = input->GetSubtitleInfo(value.toInt());
        item->setForceSubtitle(subtitle && subtitle->bitmap, false);
    }
    item->isForceSubtitle(nullptr, &input->forcedSubtitlesOnly);
    emit subtitleChoiceChanged(item);
}
