/*
 * Implements what rows of different kinds share: the links to the model and the parent row, check
 * state, pictures, forced subtitle flags and item widget. A row finds its position by asking its
 * parent, and isListed climbs those links to decide whether the model can be told about it.
 * Changes go out either as the videoItemDataChanged signal or through reportChange, which calls
 * the model directly and only on the model's thread. Questions about outputs are passed to
 * activeOutputs, which may be null. Structural changes are bracketed: the RowChange from a
 * modelBegin call must be handed to the matching modelEnd call.
 */
#include "MxVideoEditor/MxVideoModelItem.h"

#include "Framework/KvResourceMgr.h"
#include "MxProfile/MxProfileModel.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/model/MxMediaOutputItem.h"
#include "MxVideoEditor/model/MxMediaOutputItemContainer.h"
#include "MxVideoEditor/view/ItemWidgetFactory.h"
#include "MxVideoEditor/view/RowFrame.h"

#include <QThread>
#include <QWidget>

#include <utility>

namespace {

// Base size only; scaledToDecoration passes it through KvResourceMgr::zoomed before it scales a
// picture.
constexpr QSize DecorationSize{48, 36};

// Null both for a row without active outputs and for a container that names no single output, so
// callers need just one test.
MxMediaOutputItem* singleOutputOf(const MxVideoModelItem& row)
{
    const MxMediaOutputItemContainer* outputs = row.activeOutputs();
    return outputs ? outputs->singleOutput() : nullptr;
}

} // namespace

MxVideoModelItem::MxVideoModelItem(MxVideoModel* model, QObject* parent)
    : QObject(parent)
    , m_model(model)
{}

MxVideoModelItem::~MxVideoModelItem() = default;

MxVideoModel* MxVideoModelItem::model() const
{
    return m_model;
}

// Changes this row's pointer alone; rows below it keep the model they had.
void MxVideoModelItem::setModel(MxVideoModel* model)
{
    m_model = model;
}

int MxVideoModelItem::index() const
{
    return m_parentItem ? m_parentItem->itemIndex(this) : -1;
}

void MxVideoModelItem::setIndex(int row)
{
    // The model is not told of the new position. A row without a parent has no position to set,
    // and index() answers -1 for it.
    if (m_parentItem)
        m_parentItem->setItemIndex(this, row);
}

// Holds when each parent on the way up to the root really has the row at the position it reports.
// The root itself counts as listed, because the loop then does not run.
bool MxVideoModelItem::isListed() const
{
    // Must come first: it also rules out a null model, which the loop dereferences.
    if (!isOnModelThread())
        return false;
    for (const MxVideoModelItem* row = this; row != m_model->rootItem(); row = row->m_parentItem) {
        // An output container has a position even while it is hidden, and another row may then be there.
        const int position = row->index();
        // A row without a parent reports -1, so the first test returns before the parent is
        // dereferenced. A detached subtree fails here at its top row.
        if (position < 0 || position >= row->m_parentItem->itemCount() || row->m_parentItem->item(position) != row)
            return false;
    }
    return true;
}

bool MxVideoModelItem::isOnModelThread() const
{
    // Answers false without a model, so code guarded by a true answer may dereference m_model.
    return m_model && QThread::currentThread() == m_model->thread();
}

Qt::CheckState MxVideoModelItem::checkState() const
{
    return m_checkState;
}

// Hands the state down first, then stores it, reports it and tells the parent. If active outputs
// report back during the push, a nested call does the storing and reporting, and the outer call
// stops at the second test, so the change is announced once. PartiallyChecked is not handed down,
// as it sums up rows that differ.
void MxVideoModelItem::setCheckState(Qt::CheckState state)
{
    if (state != m_checkState && state != Qt::PartiallyChecked)
        pushCheckState(state);
    // Also true when the rows below have just reported the new state back.
    if (state == m_checkState)
        return;

    // Stored before anyone is told, because a parent container reads checkState() again in
    // updateCheckState.
    m_checkState = state;
    reportChange(mxvideo_column_name);
    if (m_parentItem)
        m_parentItem->onItemCheckStateChanged(this, state);
}

void MxVideoModelItem::pushCheckState(Qt::CheckState state)
{
    if (MxMediaOutputItemContainer* outputs = activeOutputs())
        outputs->setCheckState(state);
}

void MxVideoModelItem::onItemCheckStateChanged(MxVideoModelItem* child, Qt::CheckState state)
{
    // Without the null test, a null child would match a row that has no active outputs.
    if (child && child == activeOutputs())
        setCheckState(state);
}

QString MxVideoModelItem::name() const
{
    return m_name;
}

void MxVideoModelItem::setName(const QString& name)
{
    m_name = name;
}

bool MxVideoModelItem::isDecorationThumbnailValid() const
{
    return !m_decorationThumbnail.isNull();
}

// Falls back to a scaled copy of the full thumbnail, made anew on each call and not kept. A
// picture can therefore come back while isDecorationThumbnailValid answers false.
QImage MxVideoModelItem::decorationThumbnail() const
{
    return m_decorationThumbnail.isNull() ? scaledToDecoration(m_thumbnail) : m_decorationThumbnail;
}

void MxVideoModelItem::setDecorationThumbnail(const QImage& image)
{
    m_decorationThumbnail = scaledToDecoration(image);
}

void MxVideoModelItem::setDecorationThumbnailByFile(const QString& path)
{
    // A file that cannot be read gives a null image, which clears the decoration and brings the
    // fallback to the full thumbnail into force.
    setDecorationThumbnail(QImage(path));
}

QImage MxVideoModelItem::scaledToDecoration(const QImage& image)
{
    // No aspect mode is given, so QImage::scaled stretches the picture to exactly the zoomed size.
    // A null image is passed through unscaled.
    return image.isNull() ? image : image.scaled(KvResourceMgr::zoomed(DecorationSize));
}

QImage MxVideoModelItem::thumbnail() const
{
    return m_thumbnail;
}

void MxVideoModelItem::setThumbnail(const QImage& image)
{
    // A decoration set earlier stays in force, and no change is reported.
    m_thumbnail = image;
}

void MxVideoModelItem::setThumbnailByFile(const QString& path)
{
    setThumbnail(QImage(path));
}

void MxVideoModelItem::isForceSubtitle(bool* enabled, bool* checked) const
{
    if (enabled)
        *enabled = m_forcedAvailable;
    if (checked)
        *checked = m_forcedOnly;
}

// The tick counts only while the option is available: (false, true) is stored as false and false.
// Both flags are stored before either signal goes out, so a slot sees the final pair, and a flag
// that keeps its value sends nothing.
void MxVideoModelItem::setForceSubtitle(bool enabled, bool checked)
{
    const bool ticked = enabled && checked;
    const bool wasAvailable = std::exchange(m_forcedAvailable, enabled);
    const bool wasTicked = std::exchange(m_forcedOnly, ticked);
    if (enabled != wasAvailable)
        emit videoItemDataChanged(mxvideo_column_name, ItemRole::ForcedAvailable, enabled);
    if (ticked != wasTicked)
        emit videoItemDataChanged(mxvideo_column_name, ItemRole::ForcedOnly, ticked);
}

void MxVideoModelItem::copyForceSubtitleFrom(const MxVideoModelItem& other)
{
    setForceSubtitle(other.m_forcedAvailable, other.m_forcedOnly);
}

void MxVideoModelItem::setNoSubtitleSel()
{
    // Stores nothing in the row; the -1 travels only in the signal.
    emit videoItemDataChanged(mxvideo_column_name, ItemRole::Subtitle, -1);
}

QModelIndex MxVideoModelItem::profileIndex() const
{
    const MxMediaOutputItem* single = singleOutputOf(*this);
    return single ? single->profileIndex() : QModelIndex();
}

int MxVideoModelItem::outputCount(bool checkedOnly) const
{
    const MxMediaOutputItemContainer* outputs = activeOutputs();
    return outputs ? int(outputs->outputs(checkedOnly).size()) : 0;
}

COOutput* MxVideoModelItem::output(int n, bool checkedOnly)
{
    const MxMediaOutputItemContainer* outputs = activeOutputs();
    // An n outside the list gives null, so the caller need not check it against outputCount first.
    // Both calls must use the same checkedOnly for n to mean the same output.
    MxMediaOutputItem* found = outputs ? outputs->outputs(checkedOnly).value(n) : nullptr;
    return found ? found->output(0, false) : nullptr;
}

bool MxVideoModelItem::checkOutputFileNameUsablity(MxVideoModelItem* asker, const QString& fileName) const
{
    const MxMediaOutputItemContainer* outputs = activeOutputs();
    // The order of the tests matters: a row without active outputs objects to no name, and a row
    // asking about itself while its outputs are hidden is let through before the container is
    // asked.
    return !outputs || (asker == this && !outputs->isShown()) || outputs->checkOutputFileNameUsablity(asker, fileName);
}

// Several outputs are rows of their own, and are prepared as such.
bool MxVideoModelItem::prepareConvert(const QString& outDir, QWidget* parent)
{
    // Having no single output counts as success, so true does not prove that anything was
    // prepared.
    MxMediaOutputItem* single = singleOutputOf(*this);
    return !single || single->prepareConvert(outDir, parent);
}

MxVideoModelItem::PlayState MxVideoModelItem::playState() const
{
    return m_playState;
}

void MxVideoModelItem::setPlayState(PlayState state)
{
    // The new state is already stored when the model is told, and setting the same state again
    // reports nothing.
    if (std::exchange(m_playState, state) != state)
        reportChange(mxvideo_column_name);
}

QWidget* MxVideoModelItem::generateWidget()
{
    // Built on first request and then reused until releaseWidget.
    if (!m_itemWidget)
        m_itemWidget = ItemWidgetFactory::instance()->generateWidget(this);
    return m_itemWidget;
}

QWidget* MxVideoModelItem::getItemWidget() const
{
    return m_itemWidget;
}

void MxVideoModelItem::releaseWidget()
{
    // Deletion waits for the event loop, so a handler of the widget itself can lead here. The
    // pointer is cleared at once, and the next generateWidget builds a new widget.
    if (m_itemWidget)
        m_itemWidget->deleteLater();
    m_itemWidget.clear();
}

void MxVideoModelItem::edit(const char* key)
{
    // The cell that opens the edit takes the focus, which its frame would lose by coming into the viewport later.
    RowFrame::comeBack(m_itemWidget);
    emit videoItemDataChanged(key, ItemRole::EditRequest, {});
}

void MxVideoModelItem::shouldEmitDataChanged(const char* key, int role, const QVariant& value)
{
    emit videoItemDataChanged(key, role, value);
}

void MxVideoModelItem::getCheckBoxTop(int& top)
{
    // The answer comes back through the reference, so top keeps the caller's value if no slot
    // writes to it.
    emit needCheckBoxChildWidgetTop(top);
}

void MxVideoModelItem::onVideoItemDataChanged(const char* key, int role, const QVariant& value)
{
    setData(key, value, role);
}

void MxVideoModelItem::reportChange(const char* key, int role)
{
    // Off the model's thread the report is dropped, not queued.
    if (isOnModelThread())
        m_model->itemDataChanged(this, key, role);
}

void MxVideoModelItem::reportProfileChange()
{
    for (const char* key : {mxvideo_column_profile, mxvideo_column_output, mxvideo_column_3dflags})
        reportChange(key);
}

// A profile passed in wins over the index. The result is null when none was passed and there is no
// model or profile model to look it up in.
const MxProfileItem* MxVideoModelItem::resolveProfile(const QModelIndex& profileIndex,
                                                      const MxProfileItem* profile) const
{
    if (profile || !m_model || !m_model->profileModel())
        return profile;
    return m_model->profileModel()->profileByModelIndex(profileIndex);
}

// Plain means the model does not show the parent, so the list may change unannounced. Refused
// means another announced change is still open, and the caller must leave the list alone.
// Announced means the flag is now held and has to be given back through endRowChange.
MxVideoModelItem::RowChange MxVideoModelItem::beginRowChange(const MxVideoModelItem* parent) const
{
    if (!parent->isListed())
        return RowChange::Plain;
    if (std::exchange(m_model->m_changingRows, true))
        return RowChange::Refused;
    return RowChange::Announced;
}

void MxVideoModelItem::endRowChange(RowChange change) const
{
    // Only the change that took the flag may give it back; a refused one would otherwise end the
    // change it ran into.
    if (change == RowChange::Announced)
        m_model->endChangingRows();
}

MxVideoModelItem::RowChange MxVideoModelItem::modelBeginInsertRows(MxVideoModelItem* parent, int first, int last)
{
    // The flag is taken before beginInsertRows emits its signal, so a slot that tries to insert or
    // remove rows at that moment is refused.
    const RowChange change = beginRowChange(parent);
    if (change == RowChange::Announced)
        m_model->beginInsertRows(m_model->itemIndex(parent), first, last);
    return change;
}

void MxVideoModelItem::modelEndInsertRows(RowChange change)
{
    // Comes before endInsertRows, so that slots of its signal can start row changes of their own.
    // Nothing of this row is touched afterwards.
    endRowChange(change);
    if (change == RowChange::Announced)
        m_model->endInsertRows();
}

MxVideoModelItem::RowChange MxVideoModelItem::modelBeginRemoveRows(MxVideoModelItem* parent, int first, int last)
{
    const RowChange change = beginRowChange(parent);
    // Must run while the rows are still in the list; first and last are both included.
    if (change == RowChange::Announced)
        m_model->beginRemoveRows(m_model->itemIndex(parent), first, last);
    return change;
}

void MxVideoModelItem::modelEndRemoveRows(RowChange change)
{
    endRowChange(change);
    if (change == RowChange::Announced)
        m_model->endRemoveRows();
}

MxVideoModelItem::RowChange MxVideoModelItem::modelBeginMoveRows(MxVideoModelItem* sourceParent, int first, int last,
                                                                 MxVideoModelItem* destinationParent,
                                                                 int destinationRow)
{
    const RowChange change = beginRowChange(sourceParent);
    if (change == RowChange::Announced
        && !m_model->beginMoveRows(m_model->itemIndex(sourceParent), first, last, m_model->itemIndex(destinationParent),
                                   destinationRow)) {
        // beginMoveRows answers false for a move it considers invalid, such as one onto the row's
        // own place. No end call will follow then, so the flag is given back here.
        endRowChange(change);
        return RowChange::Refused;
    }
    return change;
}

void MxVideoModelItem::modelEndMoveRows(RowChange change)
{
    endRowChange(change);
    if (change == RowChange::Announced)
        m_model->endMoveRows();
}
