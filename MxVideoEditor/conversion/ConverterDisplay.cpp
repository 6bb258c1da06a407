/*
 * Builds the widgets of a converter into a frame that is passed in, and shows one picture or
 * animation for each status. drawStatus() first takes down whatever the previous status left, then
 * puts up its own movie, picture or overlay text, and at last turns to the status page. The Ui
 * object only holds pointers: the widgets belong to the frame, while the running movie belongs to
 * this object.
 */
#include "MxVideoEditor/conversion/ConverterDisplay.h"

#include "Framework/KvResourceMgr.h"
#include "ui_MxVideoConverter.h"

#include <QMovie>
#include <QPixmapCache>

namespace {

// Shared, because a job may have thousands of pages.
QPixmap blackPicture(const QSize& size)
{
    // The size is part of the key, so previews of another zoom get a picture of their own. The
    // cache may drop an entry at any time, in which case it is simply painted again.
    const QString key = QString("MxVideoConverter/black/%1x%2").arg(size.width()).arg(size.height());
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(size);
        picture.fill(Qt::black);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

} // namespace

ConverterDisplay::ConverterDisplay(QFrame* frame)
    : m_ui(std::make_unique<Ui::MxVideoConverter>())
{
    m_ui->setupUi(frame);
    const QSize size = KvResourceMgr::zoomed(m_ui->wdgPreview->minimumSize());
    m_ui->wdgPreview->setFixedSize(size);
    m_ui->wdgPreviewBlack->setFixedSize(size);
    m_ui->wdgPreviewBlack->setPixmap(blackPicture(size));
}

// Stays here, where Ui::MxVideoConverter and QMovie are complete types, as the unique_ptr members
// need that to delete them.
ConverterDisplay::~ConverterDisplay() = default;

KvVideoViewer* ConverterDisplay::viewer() const
{
    return m_ui->wdgPreview;
}

void ConverterDisplay::showPage(Page page)
{
    m_ui->stackedWidget->setCurrentIndex(page);
}

void ConverterDisplay::drawStatus(MxVideoConverter::Status status)
{
    // Leaves a running animation in place instead of starting it over. This also skips the change
    // to the status page at the end, so a caller that needs that page must ask for it.
    if (status == MxVideoConverter::Status_Preprocessing && m_statusMovie)
        return;

    stopAnimation();
    if (m_overlayLabel)
        m_overlayLabel->hide();
    switch (status) {
    case MxVideoConverter::Status_Preprocessing:
        showAnimation("/converterWaiting.gif");
        showOverlay(MxVideoConverter::tr("<span style=\" color:#ffffff;\">Preprocessing. Please waiting...</span>"));
        break;
    case MxVideoConverter::Status_Converting:
        showAnimation("/convert.gif");
        break;
    case MxVideoConverter::Status_Finished:
        showPicture("/complete.png");
        break;
    case MxVideoConverter::Status_Failed:
        showPicture("/failed.png");
        break;
    case MxVideoConverter::Status_Stopping:
        showAnimation("/converterWaiting.gif");
        showOverlay(MxVideoConverter::tr("<span style=\" color:#ffffff;\">Stopping. Please waiting...</span>"));
        break;
    }
    showPage(StatusPage);
}

void ConverterDisplay::stopAnimation()
{
    // The label lets go of the movie before the movie is destroyed. This also removes a still
    // picture.
    m_ui->wdgPreviewMovie->clear();
    m_statusMovie.reset();
}

void ConverterDisplay::showAnimation(const QString& name)
{
    m_statusMovie = std::make_unique<QMovie>(KvResourceMgr::productResourceRoot() + name);
    m_ui->wdgPreviewMovie->setMovie(m_statusMovie.get());
    m_statusMovie->start();
}

void ConverterDisplay::showPicture(const QString& name)
{
    m_ui->wdgPreviewMovie->setPixmap(QPixmap(KvResourceMgr::productResourceRoot() + name));
}

void ConverterDisplay::showOverlay(const QString& text)
{
    // Made at the first use and kept. Its parent page deletes it, so the plain pointer owns
    // nothing.
    if (!m_overlayLabel) {
        m_overlayLabel = new QLabel(m_ui->page_3);
        m_overlayLabel->setObjectName("lblWaiting");
        m_overlayLabel->setAlignment(Qt::AlignCenter);
    }
    // The text takes the lowest third of the preview: with a height of 240 it starts at 160 and is
    // 80 high.
    const int third = viewer()->height() / 3;
    m_overlayLabel->setText(text);
    m_overlayLabel->setGeometry(0, 2 * third, viewer()->width(), third);
    m_overlayLabel->raise();
    m_overlayLabel->show();
}
