/*
 * Creates the actions for the media list and carries them out on its model and view. Requests from
 * a row's own buttons arrive as signals of the view: moving goes through the same actions as the
 * menu commands, deleting has its own slot. After each change of the list or its selection,
 * updateEnabled() decides again which actions are possible.
 */
#include "host/ListActions.h"

#include "MxVideoEditor/MxVideoView.h"
#include "host/Actions.h"
#include "host/MediaList.h"

#include <QFileDialog>

ListActions::ListActions(MediaList* list)
    : QObject(list)
    , addFiles(makeAction(this, "addFiles", tr("Add Files..."), "plus", QKeySequence::Open))
    , addFolder(makeAction(this, "addFolder", tr("Add Folder..."), "folder", Qt::CTRL | Qt::SHIFT | Qt::Key_O))
    , remove(makeAction(this, "remove", tr("Remove"), "trash", QKeySequence::Delete))
    , clear(makeAction(this, "clear", tr("Clear List"), "clear"))
    , moveUp(makeAction(this, "moveUp", tr("Move Up"), "up", Qt::ALT | Qt::Key_Up))
    , moveDown(makeAction(this, "moveDown", tr("Move Down"), "down", Qt::ALT | Qt::Key_Down))
    , m_list(list)
{
    connect(addFiles, &QAction::triggered, this, &ListActions::chooseFiles);
    connect(addFolder, &QAction::triggered, this, &ListActions::chooseFolder);
    connect(remove, &QAction::triggered, this, &ListActions::removeSelectedRows);
    connect(clear, &QAction::triggered, list->model(), &MxVideoModel::removeAll);
    connect(moveUp, &QAction::triggered, this, [this] { moveCurrentRow(-1); });
    connect(moveDown, &QAction::triggered, this, [this] { moveCurrentRow(1); });

    connect(list->view(), &MxVideoView::triggerCurItemDelete, this, &ListActions::removeRequestedRow);
    // Going through the action means that a disabled move is ignored here too.
    connect(list->view(), &MxVideoView::triggerCurItemMoveUp, moveUp, &QAction::trigger);
    connect(list->view(), &MxVideoView::triggerCurItemMoveDown, moveDown, &QAction::trigger);

    // The signal covers selection as well as inserted, removed and moved rows. The direct call
    // sets the first state, before any signal has come.
    connect(list, &MediaList::changed, this, &ListActions::updateEnabled);
    updateEnabled();
}

void ListActions::chooseFiles()
{
    // join() puts its separator only between the extensions, so the first needs its own "*.": mp4
    // and cue become "*.mp4 *.cue". A cancelled dialog returns an empty list, which add() ignores.
    const QString patterns = "*." + m_list->inputFilter().extensions().join(" *.");
    m_list->add(QFileDialog::getOpenFileNames(m_list, tr("Add Files"), {},
                                              tr("Videos, music and CUE sheets (%1);;All files (*)").arg(patterns),
                                              nullptr, QFileDialog::HideNameFilterDetails));
}

void ListActions::chooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(m_list, tr("Add Folder"));
    // A cancelled dialog returns an empty string. Wrapped in a list it would get past the check
    // for an empty list in add().
    if (!folder.isEmpty())
        m_list->add({folder});
}

void ListActions::removeSelectedRows()
{
    MxVideoModel* model = m_list->model();
    MxVideoModelItem* next = nullptr;
    // The removal names the item to select next. It is used only if the removal succeeded and the
    // model still knows the item; otherwise the selection is left alone.
    if (model->removeIndexes(m_list->view()->selectedItems(), next) && model->isItemValid(next))
        m_list->view()->setCurrentIndex(model->itemIndex(next, 0));
}

// Selects no other row afterwards: a double click on a row's button asks twice, and would remove that one too.
void ListActions::removeRequestedRow()
{
    MxVideoModelItem* next = nullptr;
    m_list->model()->removeIndex(m_list->currentRow(), next);
}

void ListActions::moveCurrentRow(int step)
{
    // Only the sign of step counts; the row moves by one call either way.
    if (step < 0)
        m_list->model()->moveUp(m_list->currentRow());
    else
        m_list->model()->moveDown(m_list->currentRow());
    // The row is asked for again, because a QModelIndex from before the move would not follow the
    // item.
    m_list->view()->scrollTo(m_list->currentRow());
}

void ListActions::updateEnabled()
{
    MxVideoModel* model = m_list->model();
    const QModelIndex row = m_list->currentRow();
    // currentRow() is invalid unless exactly one row is selected, so moving is judged for a single
    // row, while removing looks at the whole selection. A first child can still move down and a
    // last child up; an only child can do neither.
    const bool movable = model->isMoveCanPerformed(row);
    remove->setEnabled(model->isRemoveCanPerformed(m_list->view()->selectedItems()));
    clear->setEnabled(model->hasChildren());
    moveUp->setEnabled(movable && !model->isItemFirstChild(row));
    moveDown->setEnabled(movable && !model->isItemLastChild(row));
}
