/*
 * Runs the trim and properties dialogs for the current row and puts a finished trim into the list.
 * A new trim either replaces the one that was edited or is appended, and it belongs to this code
 * until the model has accepted it.
 */
#include "host/TrimActions.h"

#include "Framework/KvMessageBox.h"
#include "MxVideoEditor/MxTrimEditDialog.h"
#include "MxVideoEditor/MxVideoItemPropertyDlg.h"
#include "MxVideoEditor/MxVideoView.h"
#include "host/Actions.h"
#include "host/MediaList.h"

#include <QPointer>

TrimActions::TrimActions(MediaList* list)
    : QObject(list)
    , trim(makeAction(this, "trim", tr("Clip..."), "scissors", Qt::CTRL | Qt::Key_T))
    , properties(makeAction(this, "properties", tr("Properties"), "info", Qt::ALT | Qt::Key_Return))
    , m_list(list)
{
    connect(trim, &QAction::triggered, this, &TrimActions::trimCurrentRow);
    connect(properties, &QAction::triggered, this, &TrimActions::showProperties);
    connect(list, &MediaList::changed, this, &TrimActions::updateEnabled);
    updateEnabled();
}

void TrimActions::trimCurrentRow()
{
    MxTrimEditDialog dialog(m_list);
    // The order matters: the dialog opens only if init() accepts the row, and confirming it
    // without a change makes no new trim.
    if (!dialog.init(m_list->currentRow()) || dialog.exec() != QDialog::Accepted || !dialog.isModified(false))
        return;

    MxVideoModelItem* oldTrim = dialog.editTrimItem();
    MxVideoModelItem* newTrim = nullptr;
    bool isEdit = false;
    // With no old trim, the profile comes from the source item instead.
    if (!dialog.createNewTrimItem(&newTrim, isEdit, profileOf(oldTrim ? oldTrim : dialog.editSrcItem())))
        return;

    MxVideoModel* model = m_list->model();
    // The list's slots may remove the new trim as soon as it is listed.
    const QPointer<MxVideoModelItem> placed = newTrim;
    // If the model refuses, the new trim is still owned here and must be deleted, while the old
    // one stays in place.
    if (!(isEdit ? model->editTrimItem(oldTrim, newTrim) : model->appendTrimItem(newTrim))) {
        delete newTrim;
        // The list refuses a change while another is under way.
        KvMessageBox::information(m_list, tr("Clip"),
                                  tr("The list was being changed, so the clip was not listed. "
                                     "Please make it again."));
        return;
    }
    // Reached only after the model has accepted the change. When there was no old trim the pointer
    // is null and this does nothing.
    delete oldTrim;
    // The QPointer turns null if the new trim was deleted meanwhile, so no dead item is selected.
    if (placed)
        m_list->view()->setCurrentIndex(model->itemIndex(placed));
}

void TrimActions::showProperties()
{
    MxVideoItemPropertyDlg dialog(m_list);
    if (dialog.init(m_list->currentRow()))
        dialog.exec();
}

// Cutting a row does not change its format. A trim of separate files has its profiles in its segments.
QModelIndex TrimActions::profileOf(const MxVideoModelItem* entry) const
{
    // Goes down through first children until one has a valid profile. A trim without its own
    // profile thus takes that of its first segment; if the search runs out, the profile for new
    // rows is used.
    while (entry && !entry->profileIndex().isValid())
        entry = entry->item(0);
    return entry ? entry->profileIndex() : m_list->newRowProfile();
}

void TrimActions::updateEnabled()
{
    const MxVideoModelItem* item = m_list->currentItem();
    trim->setEnabled(m_list->model()->isTrimCanPerformed(m_list->currentRow()));
    // With no row or several rows selected the item is null, which disables the action.
    properties->setEnabled(item && item->input());
}
