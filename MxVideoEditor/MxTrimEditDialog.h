#pragma once

#include "Framework/KvDialogBase.h"
#include "MxVideoEditor/MxExport.h"

#include <QDialogButtonBox>
#include <QModelIndex>

#include <memory>

class MxTrimPieceWidget;
class MxVideoModelItem;
class QMovie;
class SeekGesture;
class TrimEntry;
class TrimPictures;
class TrimPreview;
class VolumeControls;

namespace Ui {
class MxTrimEditDialog;
}

// Cuts one entry of the list into segments over a live preview, or edits the segments of a trim row again.
//
// A host calls init() and exec(). When the dialog was accepted it takes the result with createNewTrimItem(), and gives
// that to the model's editTrimItem() or appendTrimItem(): the dialog never changes the list itself.
class MX_EXPORT MxTrimEditDialog : public KvDialogBase
{
    Q_OBJECT

public:
    explicit MxTrimEditDialog(QWidget* parent = nullptr);
    ~MxTrimEditDialog() override;

    // A trim row or one of its segments is edited; any other row with an input is cut anew. A dialog loads one entry,
    // and is not to be shown when this answers false.
    bool init(const QModelIndex& index);

    // *item must be null, and receives a trim row that the caller owns. isEdit tells that it is to replace
    // editTrimItem(). Outputs that are not carried over get the profile.
    bool createNewTrimItem(MxVideoModelItem** item, bool& isEdit, const QModelIndex& profileIndex);

    // Without strict, a new trim counts as a change even when its one segment is the entry as it was.
    bool isModified(bool strict);

    // One of the two is null.
    MxVideoModelItem* editTrimItem() const;
    MxVideoModelItem* editSrcItem() const;
    // The place of the current segment, or -1.
    int currentSelItemIndex() const;

    // The value is in percent; the answer tells whether sound is on.
    bool previewVolume(int& value) const;
    void setPreviewVolume(bool soundOn, int value);

    // Starts the animation of the wait page.
    void initwaitemovie();

public slots:
    // While the preview is still being opened, the dialog stays until that is over.
    void accept() override;
    // Offers to save changes first.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void postDialogInit();
    void onThreadFinished();
    void onstackedWidgetCurrentidxchanged(int page);

    void onBtnPlayClicked();
    void onBtnPauseClicked();
    void onBtnStepFrameClicked();
    void onBtnPlayTrimClicked();
    void postBtnPlayTrimClicked();
    void onBtnStopClicked();
    void onBtnSpeakerOnClicked();
    void onBtnSpeakerOffClicked();
    void onPreviewVolumeChanged();
    void onTrimSeekingBarPlayPosPreChanged(int action);
    void onTrimSeekingBarPlayPosChanged(int position);

    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewAutoPaused();
    void onPreviewStopped(bool failed);
    void postPreviewStopped();
    void onProgressChanged(int position);
    void onGotOutputOriginal(double seconds);
    void onSeekDone(void* cookie);

    void onCurrentItemChanged(MxTrimPieceWidget* piece);
    void onItemRemoved();
    void onBtnTrimStartClicked();
    void onBtnTrimEndClicked();
    void onTrimSeekingBarTrimStartChanged(int start);
    void onTrimSeekingBarTrimEndChanged(int end);
    void onCurSelPieceWdgTrimStartChanged(int start);
    void onCurSelPieceWdgTrimEndChanged(int end);
    void onBtnPieceNewClicked();
    void onBtnPieceSplitClicked();

private:
    // MxTrimEditDialog.cpp: loading, the result and closing.
    bool tryClose();
    QDialogButtonBox::StandardButton querySavingModification();

    // MxTrimEditDialogPlayback.cpp
    void connectPlayback();
    void initMxPreview();
    void initPlayer();
    void setPlaybackEnabled(bool enabled);
    void setPlayingSection(bool playing);
    void updatePlayPosition(int position, int total);

    // MxTrimEditDialogSegments.cpp
    void connectSegments();
    void createNewPieceImpl(int position);
    void findPicture(MxTrimPieceWidget* piece);
    void requestPicture(MxTrimPieceWidget* piece);
    void showCurrentRange(int position);
    void updateBtnTrimStartEndState(int position);
    void updatePieceCtrlButtonState();
    void updateTrimRangeLabel();
    void updatePiecesInfo();

    std::unique_ptr<Ui::MxTrimEditDialog> m_ui;
    std::unique_ptr<TrimEntry> m_entry;
    std::unique_ptr<TrimPreview> m_preview;
    std::unique_ptr<TrimPictures> m_pictures;
    std::unique_ptr<VolumeControls> m_volume;
    std::unique_ptr<SeekGesture> m_seekGesture;
    QMovie* m_waitMovie = nullptr;

    MxTrimPieceWidget* m_currentPiece = nullptr;
    bool m_isPlayingSection = false;
    bool m_isClosePending = false;
    QDialogButtonBox::StandardButton m_closeAnswer = QDialogButtonBox::NoButton;
};
