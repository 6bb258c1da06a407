// Where the player's pictures go: its viewers, snapshots and the full screen.
#include "MxVideoEditor/MxVideoPlayer.h"

#include "CommonCtrls/KvVideoFullScreenViewer.h"
#include "FfmpegWrapper/QFFPreviewWrapper.h"
#include "Framework/KvSettings.h"
#include "MxVideoEditor/MxVideoModelItem.h"
#include "MxVideoEditor/view/MxVideoControlBar.h"
#include "MxVideoEditor/view/PreviewFrame.h"
#include "ui_MxVideoPlayer.h"

#include <QDesktopServices>
#include <QScreen>
#include <QUrl>

#include <array>
#include <utility>

// Runs when the preview has an original frame, which goes to the form's viewer and, while the
// source is mirrored, to the full screen. The flag stands in for a null check there:
// mirrorOnFullScreen() creates the viewer before it sets a flag, and destroyFullScreenViewer()
// clears both flags before it deletes the viewer.
void MxVideoPlayer::onGotOutputOriginal()
{
    QImage frame;
    if (!m_preview || !m_preview->retrieveOutputOriginal(frame))
        return;
    m_ui->wdgSource->onUpdateVideo(frame);
    if (m_mirrorSourceFullScreen)
        m_fullScreenViewer->onUpdateVideo(frame);
}

void MxVideoPlayer::onGotOutputRender()
{
    QImage frame;
    if (!m_preview || !m_preview->retrieveOutputRender(frame))
        return;
    m_ui->wdgRender->onUpdateVideo(frame);
    if (m_mirrorRenderFullScreen)
        m_fullScreenViewer->onUpdateVideo(frame);
}

void MxVideoPlayer::showStaticPicture(const QString& path)
{
    // The last entry is null until createFullScreenViewer() has run, hence the test of the pointer
    // in the loop.
    const std::array<KvVideoViewer*, 3> viewers = {m_ui->wdgSource, m_ui->wdgRender, m_fullScreenViewer.get()};
    for (KvVideoViewer* viewer : viewers) {
        if (viewer && path.isEmpty())
            viewer->clearStaticPicture();
        else if (viewer)
            viewer->setStaticPicture(path);
    }
}

void MxVideoPlayer::onBtnSnapClicked()
{
    if (m_preview)
        m_preview->Snap();
}

void MxVideoPlayer::onBtnThumbnailClicked()
{
    // The picture is fetched later, in onGotOutputPicture(), so the wish for a thumbnail waits in
    // this flag.
    m_snapshotAsThumbnail = true;
    onBtnSnapClicked();
}

void MxVideoPlayer::onGotOutputPicture()
{
    QImage picture;
    // The flag is read and cleared in one step, so one press of the thumbnail button marks one
    // picture and the next plain snapshot is saved as such.
    if (m_currentItem && m_preview && m_preview->retrieveOutputPicture(picture))
        m_currentItem->saveSnapshotPicture(picture, std::exchange(m_snapshotAsThumbnail, false));
}

void MxVideoPlayer::onBtnOpenSnapshotFolder()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(KvSettings::instance()->snapshotDir()));
}

// For example, Type3D::TopBottomHalf sets all three to true, and a type that viewFlagsOf() does
// not list sets all three to false.
void MxVideoPlayer::getOutput3DScreenInfo(int type, bool& split, bool& topBottom, bool& half)
{
    const ViewFlags3D flags = viewFlagsOf(type);
    split = flags.split;
    topBottom = flags.topBottom;
    half = flags.half;
}

void MxVideoPlayer::getInput3DScreenInfo(int type, bool& split, bool& topBottom, bool& half)
{
    getOutput3DScreenInfo(type, split, topBottom, half);
}

void MxVideoPlayer::createFullScreenViewer()
{
    if (m_fullScreenViewer)
        return;
    m_fullScreenViewer = std::make_unique<KvVideoFullScreenViewer>();
    m_fullScreenViewer->setControlBar(m_controlBar.get());
    m_fullScreenViewer->setGeometry(screen()->geometry());
}

void MxVideoPlayer::destroyFullScreenViewer()
{
    // Has to come first: it clears the mirror flags, and a frame arriving with a flag set would be
    // sent to the deleted viewer.
    hideFullScreenViewer();
    if (m_fullScreenViewer)
        m_fullScreenViewer->setControlBar(nullptr);
    m_fullScreenViewer.reset();
}

void MxVideoPlayer::showSourceVideoFullScreen()
{
    mirrorOnFullScreen(*m_ui->wdgSource, m_sourceVideoHint, m_mirrorSourceFullScreen);
}

void MxVideoPlayer::showRenderVideoFullScreen()
{
    mirrorOnFullScreen(*m_ui->wdgRender, m_renderVideoHint, m_mirrorRenderFullScreen);
}

// The caller passes its own mirror flag by reference; setting it makes the matching onGotOutput
// slot send later frames here too.
void MxVideoPlayer::mirrorOnFullScreen(const KvVideoViewer& viewer, const QSize& hint, bool& mirror)
{
    createFullScreenViewer();
    if (!m_preview)
        return;
    m_fullScreenViewer->setInputVideo(hint, false, false, false);
    // No frame follows while the preview is paused, and none ever for a source without video.
    m_fullScreenViewer->onUpdateVideo(viewer.shownPicture());
    mirror = true;
    m_fullScreenViewer->showFullScreen();
}

void MxVideoPlayer::hideFullScreenViewer()
{
    // Both are cleared, whichever picture was on show, so that later frames go to the form's
    // viewers alone.
    m_mirrorSourceFullScreen = false;
    m_mirrorRenderFullScreen = false;
    if (m_fullScreenViewer)
        m_fullScreenViewer->hide();
}
