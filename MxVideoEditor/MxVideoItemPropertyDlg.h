#pragma once

#include "Framework/KvDialogBase.h"
#include "MxVideoEditor/MxExport.h"

#include <QModelIndex>

#include <memory>

class QGroupBox;
struct ItemProperties;

namespace Ui {
class MxVideoItemPropertyDlg;
}

// Shows the video stream and the audio streams of one row of the list, and exports them with the row's edits as a text
// file. A host calls init() and then exec(). The dialog keeps texts only, so the row may go while it is open.
class MX_EXPORT MxVideoItemPropertyDlg : public KvDialogBase
{
    Q_OBJECT

public:
    explicit MxVideoItemPropertyDlg(QWidget* parent = nullptr);
    ~MxVideoItemPropertyDlg() override;

    // False for a row that has no input of its own, such as a disc or a merged row.
    bool init(const QModelIndex& index);

public slots:
    void saveProperty();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showProperties();
    void addAudioGroup(int number, const QStringList& values);

    std::unique_ptr<Ui::MxVideoItemPropertyDlg> m_ui;
    std::unique_ptr<ItemProperties> m_properties;
    QList<QGroupBox*> m_extraAudioGroups;
};
