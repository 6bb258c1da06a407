/*
 * Shows the entries of a model in a list and edits one of them at a time in an embedded editor.
 * init() ties the dialog to the model and loads the first row to edit. When the user selects
 * another row, unsaved changes are settled by a question, and the new row is loaded or the
 * selection goes back. When the host removes the edited row, another is chosen without a question.
 * The list holds the selection and the editor holds the item, so code that changes one has to
 * bring the other along, and the order decides whether a question appears.
 */
#include "MxVideoEditor/MxVideoEditDialog.h"

#include "Framework/Framework.h"
#include "Framework/KvMessageBox.h"
#include "Framework/KvProductInfo.h"
#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/MxVideoModelItem.h"
#include "MxVideoEditor/editors/PreviewLog.h"
#include "MxVideoEditor/editors/common/FormHelpers.h"
#include "MxVideoEditor/editors/editdialog/MxVideoEditItemDelegate.h"
#include "MxVideoEditor/view/LiteralToolTip.h"
#include "ui_MxVideoEditDialog.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTimer>
#include <QToolTip>

#include <chrono>

namespace {

using Button = QDialogButtonBox::StandardButton;

// Starting a running timer begins the wait again, so stepping quickly through several rows
// previews only the last of them.
constexpr std::chrono::milliseconds AutoPreviewDelay(1000);

} // namespace

MxVideoEditDialog::MxVideoEditDialog(QWidget* parent)
    : KvDialogBase(parent)
    , m_form(buildForm<Ui::MxVideoEditDialog>(this))
    , m_autoPreviewTimer(new QTimer(this))
    , m_editLogFile(std::make_unique<PreviewLog>("edit_log.txt"))
{
    resize(KvResourceMgr::zoomed(size()));
    Framework::customStyleNoEtchWin8(m_form->kvDialogExClient);
    m_form->btnApply->setEnabled(false);

    using Dialog = MxVideoEditDialog;
    connect(m_form->btnRestoreAll, &QPushButton::clicked, this, &Dialog::onBtnRestoreAllClicked);
    connect(m_form->btnApply, &QPushButton::clicked, this, &Dialog::onBtnApplyClicked);
    connect(m_form->btnClose, &QPushButton::clicked, this, &Dialog::onBtnCloseClicked);
    connect(m_form->frmEditor, &MxVideoEditorEx::gotOutputLog, this, &Dialog::onGotOutputLog);
    connect(m_form->frmEditor, &MxVideoEditorEx::editSettingChanged, this, &Dialog::onEditSettingChanged);
    connect(m_form->frmEditor, &MxVideoEditorEx::previewchilditemchanged, this, &Dialog::onPreviewChildItemChanged);
    connect(m_form->frmEditor, &MxVideoEditorEx::currentSelectChange, this, &Dialog::onCurrentSelectChange);
    connect(m_autoPreviewTimer, &QTimer::timeout, this, &Dialog::onItemChangeAotuPlay);

    postCreateDerivedDialog(true, false, nullptr);
}

MxVideoEditDialog::~MxVideoEditDialog()
{
    // Child widgets live until the base class's destructor, when this class's own members are
    // already gone. A late signal from one of them must not reach a slot here.
    disconnectChildren(this);
}

bool MxVideoEditDialog::init(MxVideoModel* model, const QModelIndex& index, int page)
{
    // A null model is refused before any member is changed.
    if (!initVideoItemView(model))
        return false;

    m_model = model;
    m_openedIndex = index;
    m_openedPage = page;
    // The editor gets the row before the list selects it. On a repeated init() the selection slot
    // is already connected, and it then finds the row being edited and asks nothing.
    editItemAt(index);
    onCurrentSelectChange(index);
    // Made after setModel(), which gives the view its selection model. The unique connection keeps
    // a second init() with the same model from running the slot twice for each change.
    connect(m_form->videoItemView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MxVideoEditDialog::onViewSelectionChanged, Qt::UniqueConnection);
    // After the list's own connection, so that the list has caught up when this runs.
    connect(model, &MxVideoModel::rowsRemoved, this, &MxVideoEditDialog::followRemovedRows, Qt::UniqueConnection);

    if (m_form->frmEditor->isPageEnabled(page))
        m_form->frmEditor->openPage(page);
    // Runs from the event loop, so not before init() has returned.
    QTimer::singleShot(1, this, &MxVideoEditDialog::postInit);
    return true;
}

bool MxVideoEditDialog::previewVolume(int& value)
{
    return m_form->frmEditor->previewVolume(value);
}

void MxVideoEditDialog::setPreviewVolume(bool on, int value)
{
    m_form->frmEditor->setPreviewVolume(on, value);
}

int MxVideoEditDialog::showPage() const
{
    return m_form->frmEditor->currentPageType();
}

QModelIndex MxVideoEditDialog::lastEditItem() const
{
    const QItemSelectionModel* selection = m_form->videoItemView->selectionModel();
    const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
    // The row given to init() is the fallback when nothing is selected or the list has no model
    // yet.
    return rows.isEmpty() ? QModelIndex(m_openedIndex) : rows.first();
}

void MxVideoEditDialog::reject()
{
    // Without changes the answer is No and the dialog closes at once. Cancel matches neither
    // branch and leaves it open with the changes intact.
    const Button answer = querySavingModification();
    if (answer == Button::Yes) {
        m_form->frmEditor->applyToItem();
        accept();
    } else if (answer == Button::No) {
        KvDialogBase::reject();
    }
}

void MxVideoEditDialog::onItemChangeAotuPlay()
{
    // The timer repeats, so without this the preview would start over at each further interval.
    m_autoPreviewTimer->stop();
    m_form->frmEditor->startPreview();
}

void MxVideoEditDialog::onCurrentSelectChange(const QModelIndex& index)
{
    // The editor's signal is connected in the constructor, so this can run before init() has set a
    // model.
    if (!m_model)
        return;
    QTreeView* view = m_form->videoItemView;
    view->scrollTo(index.siblingAtColumn(0));
    // In the shown column: when the current row leaves, the list passes over rows whose current column is hidden.
    view->selectionModel()->setCurrentIndex(index.siblingAtColumn(view->treePosition()),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MxVideoEditDialog::onViewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Inside a change the list moves its selection only off a row that is leaving. A question would run an event loop
    // inside the change, and what the editor holds for that row has nowhere to go: followRemovedRows() settles the
    // row to edit once the list has caught up.
    if (m_model->isChangingRows())
        return;

    // Rows may leave the list while the question is open.
    const QPersistentModelIndex newRow = selected.indexes().value(0);
    // Persistent like the new row, so that it turns invalid, instead of pointing at another row,
    // if its entry leaves during the question.
    const QPersistentModelIndex oldRow = deselected.indexes().value(0);
    // Also the way out when a cancelled change puts the selection back: that raises this signal
    // again, now for the row still being edited, and must not ask a second time.
    if (newRow.isValid() && m_model->itemByModelIndex(newRow) == m_form->frmEditor->editItem())
        return;

    // A Ctrl+click on the selected row leaves none selected.
    const Button answer = newRow.isValid() ? querySavingModification() : Button::Cancel;
    // The editor still holds the old row, so the list goes back to it. If that row has left
    // meanwhile, there is nothing to select here.
    if (answer != Button::Yes && answer != Button::No) {
        if (oldRow.isValid())
            onCurrentSelectChange(oldRow);
        return;
    }

    // Has to come before the editor is given the new row, because it writes to the item that the
    // editor holds at that moment.
    if (answer == Button::Yes)
        m_form->frmEditor->applyToItem();
    editItemAt(newRow);
    scheduleAutoPreview();
}

void MxVideoEditDialog::onBtnRestoreAllClicked()
{
    m_form->frmEditor->onAllSettingReset();
}

void MxVideoEditDialog::onBtnApplyClicked()
{
    if (m_form->frmEditor->isModified())
        m_form->frmEditor->applyToItem();
    // The button follows what the editor reports after the write, and is not simply turned off.
    onEditSettingChanged();
}

void MxVideoEditDialog::onBtnCloseClicked()
{
    reject();
}

void MxVideoEditDialog::postInit()
{
    // Only the preview on opening is left out for this page. Choosing another row later schedules
    // one whatever the page.
    if (m_openedPage != EditPage::Enhance)
        scheduleAutoPreview();
}

void MxVideoEditDialog::onGotOutputLog(const QString& text)
{
    m_editLogFile->append(text);
}

void MxVideoEditDialog::onEditSettingChanged()
{
    m_form->btnApply->setEnabled(m_form->frmEditor->isModified());
}

void MxVideoEditDialog::onPreviewChildItemChanged()
{
    scheduleAutoPreview();
}

void MxVideoEditDialog::onItemEntered(const QModelIndex& index)
{
    const MxVideoModelItem* item = m_model ? m_model->itemByModelIndex(index) : nullptr;
    if (!item)
        return;
    // Qt does not move a tip that is shown again with the same text, as for two neighbouring
    // entries of one name. Hiding it first lets it follow the pointer.
    QToolTip::hideText();
    QToolTip::showText(QCursor::pos(), literalToolTip(item->name()), m_form->videoItemView);
}

bool MxVideoEditDialog::initVideoItemView(MxVideoModel* model)
{
    if (!model)
        return false;

    QTreeView* view = m_form->videoItemView;
    view->header()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setUniformRowHeights(true);
    // The calls on columns below depend on this, since a view has no columns until it has a model.
    view->setModel(model);

    const int nameColumn = model->keyColumn(MxVideoModelItem::mxvideo_column_name);
    view->setItemDelegateForColumn(nameColumn, new MxVideoEditItemDelegate(view, this));
    // Column 0 carries the branches and expand arrows by default. They would vanish with it when
    // the name stands in another column, as all others are hidden.
    view->setTreePosition(nameColumn);
    for (int column = 0; column < model->columnCount(); ++column)
        view->setColumnHidden(column, column != nameColumn);

    // Without mouse tracking the view reports an entered row only while a button is held down.
    view->setMouseTracking(true);
    connect(view, &QTreeView::entered, this, &MxVideoEditDialog::onItemEntered, Qt::UniqueConnection);
    view->expandToDepth(0);
    return true;
}

QDialogButtonBox::StandardButton MxVideoEditDialog::querySavingModification()
{
    // No stands here for "nothing to save", so callers go on without a special case.
    if (!m_form->frmEditor->isModified())
        return Button::No;
    return KvMessageBox::question(this, tr("Edit"), tr("You have changed some settings, do you want to save?"),
                                  Button::Yes | Button::No | Button::Cancel, Button::Yes, Button::Cancel);
}

void MxVideoEditDialog::closeEvent(QCloseEvent* event)
{
    const Button answer = querySavingModification();
    // Only No lets the window close through the event. After Yes, accept() closes the dialog
    // itself, and after Cancel it stays open. The base class is not called, because QDialog's
    // handler would go through reject() and ask again.
    event->setAccepted(answer == Button::No);
    if (answer == Button::Yes) {
        m_form->frmEditor->applyToItem();
        accept();
    }
}

void MxVideoEditDialog::changeEvent(QEvent* event)
{
    KvDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslateUi(this);
}

// A host may keep the closed dialog to read its results, and it must not go on playing meanwhile.
void MxVideoEditDialog::hideEvent(QHideEvent* event)
{
    // A spontaneous event comes from the window system, for instance on minimizing, and leaves the
    // preview alone. Otherwise the timer is stopped as well, or a pending start would set the
    // preview going again after its release.
    if (!event->spontaneous()) {
        m_autoPreviewTimer->stop();
        m_form->frmEditor->stopPreviewAndRelease();
    }
    KvDialogBase::hideEvent(event);
}

void MxVideoEditDialog::editItemAt(const QModelIndex& index)
{
    MxVideoModelItem* item = m_model->itemByModelIndex(index);
    // Callers settle unsaved changes beforehand, as the editor turns to another item here.
    m_form->frmEditor->setEditItem(item);
    m_form->btnRestoreAll->setEnabled(m_model->is3DEditCanPerformed(item) || m_model->isVideoEditCanPerformed(item)
                                      || m_model->isAudioEditCanPerformed(item));
    m_form->btnApply->setEnabled(false);
}

// A host removes rows when it likes, also while the dialog is open. An edited row that stays keeps its changes.
void MxVideoEditDialog::followRemovedRows(const QModelIndex& parent, int first)
{
    const MxVideoModelItem* edited = m_form->frmEditor->editItem();
    if (!edited || edited->isListed())
        return;

    // The row that the list has chosen, else the one that took the place of the removed rows, the one above them, or
    // their parent. A host's slot of the same end may have removed that parent as well.
    const QModelIndex above = m_model->isIndexValid(parent) ? parent : QModelIndex();
    const QModelIndexList chosen = m_form->videoItemView->selectionModel()->selectedRows();
    QModelIndex row = chosen.value(0);
    // If the removal began at row 2, the row now at 2 is tried first and then row 1. If it began
    // at 0 and no sibling is left, the parent is taken, which is an invalid index at the top
    // level.
    if (!row.isValid())
        row = m_model->index(first, 0, above);
    if (!row.isValid() && first > 0)
        row = m_model->index(first - 1, 0, above);
    if (!row.isValid())
        row = above;

    // The editor comes first, so that the change of selection on the next line finds its row
    // already being edited and raises no question.
    editItemAt(row);
    onCurrentSelectChange(row);
    scheduleAutoPreview();
}

void MxVideoEditDialog::scheduleAutoPreview()
{
    if (KvProductInfo::isSwitchOn("isEditDialogAutoPreview"))
        m_autoPreviewTimer->start(AutoPreviewDelay);
}
