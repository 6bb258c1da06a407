#pragma once

#include "MxProfile/MxFileInputFilter.h"
#include "MxProfile/MxProfileModel.h"
#include "MxVideoEditor/MxVideoModel.h"

#include <QStackedWidget>

class MxVideoModelItem;
class MxVideoView;

// The library's model and view, set up as a pair, with a hint in the view's place while the list is empty.
// Every feature of the host works on this.
class MediaList : public QStackedWidget
{
    Q_OBJECT

public:
    explicit MediaList(QWidget* parent = nullptr);
    ~MediaList() override;

    MxVideoModel* model() { return &m_model; }
    MxVideoView* view() const { return m_view; }
    MxProfileModel* profiles() { return &m_profiles; }
    const MxFileInputFilter& inputFilter() const { return m_inputFilter; }

    // Invalid and null unless exactly one row is selected.
    QModelIndex currentRow() const;
    MxVideoModelItem* currentItem() const;

    QModelIndex newRowProfile() const { return m_newRowProfile; }
    void setNewRowProfile(const QModelIndex& profile) { m_newRowProfile = profile; }

    // Files, folders and CUE sheets.
    void add(const QStringList& paths);

signals:
    // The selection changed, or rows came, went or moved: time to see which actions are possible.
    void changed();
    void subtitleChoiceChanged(MxVideoModelItem* item);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showViewOrHint();
    void applySubtitleReport(const QModelIndex& row, int code, const QVariant& value);

    MxProfileModel m_profiles;
    MxFileInputFilter m_inputFilter;
    MxVideoModel m_model;
    MxVideoView* m_view;
    QWidget* m_emptyHint;
    QModelIndex m_newRowProfile;
};
