#pragma once

#include "Framework/KvDialogBase.h"

#include <QPersistentModelIndex>

class MxVideoEditor;
class MxVideoModel;

// A window for the library's classic editor. OK writes the edits back.
class ClassicEditorDialog : public KvDialogBase
{
    Q_OBJECT

public:
    ClassicEditorDialog(MxVideoModel* model, QWidget* parent);

    // False for a row that the editor cannot edit.
    bool load(const QModelIndex& row);
    MxVideoEditor* editor() const { return m_editor; }

    void accept() override;

private:
    MxVideoModel* m_model;
    MxVideoEditor* m_editor;
    QPersistentModelIndex m_row;
};
