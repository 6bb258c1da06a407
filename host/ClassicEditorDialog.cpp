#include "host/ClassicEditorDialog.h"

#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxVideoEditor.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/MxVideoModelItem.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

ClassicEditorDialog::ClassicEditorDialog(MxVideoModel* model, QWidget* parent)
    : KvDialogBase(parent)
    , m_model(model)
    , m_editor(new MxVideoEditor)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->addButton(tr("Reset Tab"), QDialogButtonBox::ResetRole), &QPushButton::clicked, m_editor,
            &MxVideoEditor::resetCurrentPage);
    connect(buttons->addButton(tr("Reset All"), QDialogButtonBox::ResetRole), &QPushButton::clicked, m_editor,
            &MxVideoEditor::resetAll);

    auto* buttonBar = new QFrame;
    buttonBar->setObjectName("frmButtonBoxBackGround");
    auto* barLayout = new QVBoxLayout(buttonBar);
    barLayout->setContentsMargins({});
    barLayout->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_editor, 1);
    layout->addWidget(buttonBar);

    // Otherwise the source viewer starts with the focus, and it keeps every key to itself, Escape too.
    buttons->button(QDialogButtonBox::Ok)->setFocus();

    resize(KvResourceMgr::zoomed(QSize(960, 640)));
    postCreateDerivedDialog(true, false, nullptr);
}

bool ClassicEditorDialog::load(const QModelIndex& row)
{
    if (!m_editor->Init(row, MxVideoEditor::EffectTab))
        return false;

    m_row = row;
    const MxVideoModelItem* item = m_model->itemByModelIndex(row);
    setWindowTitle(tr("Classic Editor - %1").arg(item->name()));
    if (!m_model->isVideoEditCanPerformed(item))
        m_editor->setAudioMode();
    return true;
}

void ClassicEditorDialog::accept()
{
    // Also when nothing changed: the user may want the effects that this row has already for all the others.
    bool applyToAll = false;
    if (m_editor->GetEditParams(m_row, applyToAll)) {
        MxVideoModelItem* item = m_model->itemByModelIndex(m_row);
        if (applyToAll)
            m_model->applyEffect2All(item->input(), true);
        // This key has a row show its whole output anew. A segment's length is part of its trim's.
        for (MxVideoModelItem* row : {item, item->parentItem()})
            m_model->itemDataChanged(row, MxVideoModelItem::mxvideo_column_resolution);
        m_model->itemChanged(item);
    }
    KvDialogBase::accept();
}
