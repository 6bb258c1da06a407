#pragma once

#include "MxVideoEditor/MxExport.h"

#include <QFrame>
#include <QPointer>

#include <memory>
#include <vector>

class CIInput;
class KvVideoFullScreenViewer;
class KvVideoViewer;
class MxVideoControlBar;
class MxVideoModel;
class MxVideoModelItem;
class PlayerPanel;
class QFFPreviewWrapper;
class QModelIndex;
struct CIEffectS;

namespace Ui {
class MxVideoPlayer;
}

// Plays one row of the media list as it will be converted.
//
// A host calls setCurrentItem() when the selection changes and after the row was edited, and connects the view's play
// and pause requests to startPreview() and pausePreview(). Previous and Next only select a row in the model's view.
// The player lets go of a row that leaves the list.
class MX_EXPORT MxVideoPlayer : public QFrame
{
    Q_OBJECT

public:
    enum PlayerState { NoPreview = 0, Playing = 1, Paused = 2 };

    explicit MxVideoPlayer(QWidget* parent = nullptr);
    ~MxVideoPlayer() override;

    // Stops what is playing. Takes any index of the list model, also the invalid one, and always answers true.
    bool setCurrentItem(const QModelIndex& index);
    PlayerState playerState() const;

    // The value is in percent; answers whether sound is on.
    bool previewVolume(int& value);
    void setPreviewVolume(bool soundOn, int value);
    // Changes the subtitles of the running preview; false when there is none.
    bool SetEffectS(CIEffectS* effect);

signals:
    void previewStarted();
    void previewPaused();
    void previewStopped(bool failed);

public slots:
    void startPreview();
    void pausePreview();
    void stopPreview();

protected slots:
    void onBtnPlayClicked();
    void onBtnPauseClicked();
    void onBtnStepFrameClicked();
    void onBtnStopClicked();
    void onBtnSpeakerOnClicked();
    void onBtnSpeakerOffClicked();
    void onPreviewVolumeChanged();
    void onBtnOpenSnapshotFolder();
    void onBtnSnapClicked();
    void onBtnThumbnailClicked();
    void onBtnPreClicked();
    void onBtnNextClicked();
    void onPlaySeekingBarPlayPosPreChanged(int action);
    void onPlaySeekingBarPlayPosChanged(int position);
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool failed);
    void onProgressChanged(int position);
    void onGotOutputPicture();
    void onGotOutputOriginal();
    void onGotOutputRender();
    void hideFullScreenViewer();
    void onSkinchanged(const QString& name);

protected:
    void changeEvent(QEvent* event) override;

    // For derived classes: the player itself has no control that opens the full screen.
    void showSourceVideoFullScreen();
    void showRenderVideoFullScreen();
    void createFullScreenViewer();
    void destroyFullScreenViewer();

    static void getOutput3DScreenInfo(int type, bool& split, bool& topBottom, bool& half);
    static void getInput3DScreenInfo(int type, bool& split, bool& topBottom, bool& half);

    void updatePlayRangeState();
    void updatePlayPosition(int position, int total);

    void initFFPreview();
    void uninitMxPreview();
    bool startFFPreview();

private:
    template <typename Form>
    void addPanel(Form& form);

    // Asked of the row each time, because an edit or a finished download may replace it.
    const CIInput* input() const;
    int duration() const;
    bool hasStarted() const;

    void watchModel(MxVideoModel* model);
    void onRowsChanged();
    void updateNeighbours();
    void setSoundOn(bool on);
    // An empty path makes way for the frames.
    void showStaticPicture(const QString& path);
    void mirrorOnFullScreen(const KvVideoViewer& viewer, const QSize& hint, bool& mirror);

    std::unique_ptr<Ui::MxVideoPlayer> m_ui;
    QFFPreviewWrapper* m_preview = nullptr;
    QPointer<MxVideoModel> m_model;
    std::vector<QMetaObject::Connection> m_modelConnections;
    QPointer<MxVideoModelItem> m_currentItem;
    QPointer<MxVideoModelItem> m_previousItem;
    QPointer<MxVideoModelItem> m_nextItem;
    bool m_snapshotAsThumbnail = false;

    std::unique_ptr<KvVideoFullScreenViewer> m_fullScreenViewer;
    std::unique_ptr<MxVideoControlBar> m_controlBar;
    std::vector<PlayerPanel> m_panels; // The player's own controls, then the bar's.
    QSize m_sourceVideoHint;
    QSize m_renderVideoHint;
    bool m_mirrorSourceFullScreen = false;
    bool m_mirrorRenderFullScreen = false;
};
