#pragma once

#include "Framework/KvDialogBase.h"
#include "MxVideoEditor/MxExport.h"

#include <QDialogButtonBox>
#include <QItemSelection>
#include <QPointer>

#include <memory>

class MxVideoModel;
class PreviewLog;
class QTimer;

namespace Ui {
class MxVideoEditDialog;
}

namespace EditPage {
enum : int { None = 0, Stereo3D = 1, Crop = 2, Effect = 3, Watermark = 4, Rotate = 5, Enhance = 6 };
}

// Lets the user rotate, crop, colour, enhance and watermark the entries of the list, and turn them into 3D.
//
// A host calls init() once and then exec(). The dialog writes to the entries itself, whenever the user applies, so the
// result of exec() does not tell whether any changed. Afterwards showPage(), lastEditItem() and previewVolume() tell
// where the user left off.
class MX_EXPORT MxVideoEditDialog : public KvDialogBase
{
    Q_OBJECT

public:
    explicit MxVideoEditDialog(QWidget* parent = nullptr);
    ~MxVideoEditDialog() override;

    // The page is an EditPage code. False only for a null model.
    bool init(MxVideoModel* model, const QModelIndex& index, int page);

    // Answers whether the sound is on. The value is in percent.
    bool previewVolume(int& value);
    void setPreviewVolume(bool on, int value);
    int showPage() const;
    QModelIndex lastEditItem() const;

public slots:
    void reject() override;
    void onItemChangeAotuPlay();
    void onCurrentSelectChange(const QModelIndex& index);

protected slots:
    void onViewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onBtnRestoreAllClicked();
    void onBtnApplyClicked();
    void onBtnCloseClicked();
    void postInit();
    void onGotOutputLog(const QString& text);
    void onEditSettingChanged();
    void onPreviewChildItemChanged();
    void onItemEntered(const QModelIndex& index);

protected:
    bool initVideoItemView(MxVideoModel* model);
    // No, without asking, when nothing was changed.
    QDialogButtonBox::StandardButton querySavingModification();

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void editItemAt(const QModelIndex& index);
    void followRemovedRows(const QModelIndex& parent, int first);
    void scheduleAutoPreview();

    std::unique_ptr<Ui::MxVideoEditDialog> m_form;
    QPointer<MxVideoModel> m_model;
    QPersistentModelIndex m_openedIndex;
    int m_openedPage = EditPage::Stereo3D;
    QTimer* m_autoPreviewTimer;
    std::unique_ptr<PreviewLog> m_editLogFile;
};
