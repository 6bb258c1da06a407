/*
 * Opens the edit dialog or the classic editor for the current row and carries the user's view
 * settings from one opening to the next. Each dialog lives only as long as its method, so the
 * settings are handed in before exec() and read back after it. Both editors share the sound switch
 * and the volume; the page belongs to the edit dialog alone.
 */
#include "host/EditActions.h"

#include "MxVideoEditor/MxVideoEditor.h"
#include "MxVideoEditor/MxVideoModelItem.h"
#include "MxVideoEditor/MxVideoView.h"
#include "host/Actions.h"
#include "host/ClassicEditorDialog.h"
#include "host/MediaList.h"

EditActions::EditActions(MediaList* list)
    : QObject(list)
    , edit(makeAction(this, "edit", tr("Edit..."), "sliders", Qt::CTRL | Qt::Key_E))
    , editClassic(makeAction(this, "editClassic", tr("Classic Editor..."), {}, Qt::CTRL | Qt::SHIFT | Qt::Key_E))
    , m_list(list)
{
    connect(edit, &QAction::triggered, this, &EditActions::openEditDialog);
    connect(editClassic, &QAction::triggered, this, &EditActions::openClassicEditor);
    connect(list, &MediaList::changed, this, &EditActions::updateEnabled);
    updateEnabled();
}

void EditActions::openEditDialog()
{
    MxVideoEditDialog dialog(m_list);
    dialog.init(m_list->model(), m_list->currentRow(), m_page);
    dialog.setPreviewVolume(m_soundOn, m_volume);
    dialog.exec();

    m_page = dialog.showPage();
    // The switch is the return value, and the volume is written through the argument.
    m_soundOn = dialog.previewVolume(m_volume);
    // Must come before itemChanged, which reports the current item and so has to find the row
    // edited last.
    m_list->view()->setCurrentIndex(dialog.lastEditItem());
    // The player holds a copy of the row.
    m_list->model()->itemChanged(m_list->currentItem());
}

void EditActions::openClassicEditor()
{
    ClassicEditorDialog dialog(m_list->model(), m_list);
    if (!dialog.load(m_list->currentRow()))
        return;
    dialog.editor()->setPreviewVolume(m_soundOn, m_volume);
    dialog.exec();
    m_soundOn = dialog.editor()->previewVolume(m_volume);
}

void EditActions::updateEnabled()
{
    const MxVideoModel* model = m_list->model();
    const MxVideoModelItem* item = m_list->currentItem();
    const bool hasSource = model->isVideoEditCanPerformed(item) || model->isAudioEditCanPerformed(item);
    // A row that allows only 3D edits enables the edit dialog but not the classic editor.
    edit->setEnabled(hasSource || model->is3DEditCanPerformed(item));
    editClassic->setEnabled(hasSource);
}
