/*
 * Holds a start and an end in whole seconds and keeps labels, editors and the range bar in line
 * with them; the duration is worked out from the two and not stored. A time typed in an editor is
 * limited, stored and shown again, and a signal goes out only if the stored value changed.
 * onTrimStartChanged and onTrimEndChanged take the same way to the display without limit or
 * signal. The row does not select, move or remove itself: it emits itemClicked or btnClicked and
 * leaves the work to its listener.
 */
#include "MxVideoEditor/editors/MxTrimPieceWidget.h"
#include "ui_MxTrimPieceWidget.h"

#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxVideoModelItem.h"
#include "MxVideoEditor/editors/MxTrimPieceListView.h"
#include "MxVideoEditor/model/TimeText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr QSize ThumbnailSize(80, 60);

void showTime(QLabel* label, QTimeEdit* editor, int seconds)
{
    label->setText(clockText(seconds));
    // Setting the time that an editor has already would disturb the user's typing.
    if (editor->time() != clockTime(seconds)) {
        // Without the blocker, timeChanged would come back into the slots below as if the user had
        // typed. Refreshing the duration after a new start, for example, would run editEnd.
        const QSignalBlocker blocker(editor);
        editor->setTime(clockTime(seconds));
    }
}

bool isEnterPress(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

MxTrimPieceWidget::MxTrimPieceWidget(QWidget* parent)
    : QFrame(parent)
    , m_ui(std::make_unique<Ui::MxTrimPieceWidget>())
{
    m_ui->setupUi(this);
    m_ui->labelThumbnail->setFixedSize(KvResourceMgr::zoomed(ThumbnailSize));
    m_ui->labelThumbnail->installEventFilter(this);
    // Such a bar leaves mouse presses to the row.
    m_ui->sliderTrimRange->setTrimRangeShowOnly(true);
    for (QTimeEdit* editor : {m_ui->tmTrimStart, m_ui->tmTrimEnd, m_ui->tmTrimDuration}) {
        editor->setCurrentSection(QDateTimeEdit::SecondSection);
        editor->installEventFilter(this);
    }
    setEditMode(false);

    connect(m_ui->tmTrimStart, &QTimeEdit::timeChanged, this, &MxTrimPieceWidget::onTimeTrimStartChanged);
    connect(m_ui->tmTrimEnd, &QTimeEdit::timeChanged, this, &MxTrimPieceWidget::onTimeTrimEndChanged);
    connect(m_ui->tmTrimDuration, &QTimeEdit::timeChanged, this, &MxTrimPieceWidget::onTimeTrimDurationChanged);
    connect(m_ui->btnPRemove, &QToolButton::clicked, this, &MxTrimPieceWidget::onBtnRemoveClicked);
    connect(m_ui->btnPUp, &QToolButton::clicked, this, &MxTrimPieceWidget::onBtnUpClicked);
    connect(m_ui->btnPDown, &QToolButton::clicked, this, &MxTrimPieceWidget::onBtnDownClicked);
}

// Defined here because destroying m_ui needs the full Ui class, which the header only declares.
MxTrimPieceWidget::~MxTrimPieceWidget() = default;

void MxTrimPieceWidget::initPiece(const QString& title, int total, int start, int end, int minLength,
                                  MxVideoModelItem* sourceSegment)
{
    // Both ends must be stored before the first display update, since updating either one also
    // shows the duration, which needs both.
    m_totalLength = total;
    m_trimStart = start;
    m_trimEnd = end;
    m_minLength = minLength;
    m_sourceSegment = sourceSegment;

    setTitle(title);
    for (QTimeEdit* editor : {m_ui->tmTrimStart, m_ui->tmTrimEnd, m_ui->tmTrimDuration}) {
        // A narrower range can change the editor's time, and the slot for that would overwrite the
        // start or end stored above.
        const QSignalBlocker blocker(editor);
        editor->setTimeRange(clockTime(0), clockTime(total));
    }
    m_ui->sliderTrimRange->setRange(0, total);
    updateTrimStartDisplay();
    updateTrimEndDisplay();
}

// The pointer turns null by itself when the segment is deleted, so a row may outlive its segment.
MxVideoModelItem* MxTrimPieceWidget::sourceSegment() const
{
    return m_sourceSegment;
}

// The label gets no pixmap of its own; the repaint asked for here goes through eventFilter, which
// draws the stored image.
void MxTrimPieceWidget::setThumbnail(const QImage& picture, bool realFrame)
{
    m_thumbnailImage = picture;
    m_isRealFrame = realFrame;
    m_ui->labelThumbnail->update();
}

void MxTrimPieceWidget::setTitle(const QString& title)
{
    m_ui->labelName->setText(title);
}

void MxTrimPieceWidget::setEditMode(bool editing)
{
    for (QLabel* label : {m_ui->labelPieceTrimStart, m_ui->labelPieceTrimEnd, m_ui->labelPieceTrimDuration})
        label->setVisible(!editing);
    for (QTimeEdit* editor : {m_ui->tmTrimStart, m_ui->tmTrimEnd, m_ui->tmTrimDuration})
        editor->setVisible(editing);
}

// The only row has all three buttons off. Of three rows, the first can be removed or go down, and
// the last can be removed or go up.
void MxTrimPieceWidget::updateButtonState(bool locked, const MxTrimPieceListView* list)
{
    const int index = list->indexOf(this);
    m_ui->btnPRemove->setEnabled(!locked && list->count() > 1);
    m_ui->btnPUp->setEnabled(!locked && index > 0);
    m_ui->btnPDown->setEnabled(!locked && index < list->count() - 1);
}

void MxTrimPieceWidget::onTrimStartChanged(int start)
{
    m_trimStart = start;
    updateTrimStartDisplay();
}

void MxTrimPieceWidget::onTrimEndChanged(int end)
{
    m_trimEnd = end;
    updateTrimEndDisplay();
}

bool MxTrimPieceWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->labelThumbnail) {
        if (event->type() != QEvent::Paint || m_thumbnailImage.isNull())
            return false;
        QPainter painter(m_ui->labelThumbnail);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The image is stretched to fill the label, whatever its proportions. Returning true keeps
        // the label from painting over it.
        painter.drawImage(m_ui->labelThumbnail->rect(), m_thumbnailImage);
        return true;
    }
    // Enter in an editor would press the dialog's OK button.
    return isEnterPress(event);
}

void MxTrimPieceWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit itemClicked(this);
    else
        QFrame::mousePressEvent(event);
}

void MxTrimPieceWidget::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}

// The end stays put and the start gives way: with an end of 20 and a minimum length of 1, typing
// 25 gives 19. If the end is below the minimum length, 0 wins. The display is refreshed even if
// the stored start stays the same, which puts a rejected time in the editor back.
void MxTrimPieceWidget::onTimeTrimStartChanged(const QTime& time)
{
    const int before = m_trimStart;
    onTrimStartChanged(std::max(0, std::min(clockSeconds(time), m_trimEnd - m_minLength)));
    if (m_trimStart != before)
        emit trimStartChanged(m_trimStart);
}

void MxTrimPieceWidget::onTimeTrimEndChanged(const QTime& time)
{
    editEnd(clockSeconds(time));
}

void MxTrimPieceWidget::onTimeTrimDurationChanged(const QTime& time)
{
    editEnd(m_trimStart + clockSeconds(time));
}

void MxTrimPieceWidget::onBtnRemoveClicked()
{
    emit btnClicked(this, RemoveButton);
}

void MxTrimPieceWidget::onBtnUpClicked()
{
    emit btnClicked(this, UpButton);
}

void MxTrimPieceWidget::onBtnDownClicked()
{
    emit btnClicked(this, DownButton);
}

// Serves both the end and the duration editor; the start stays put. With a start of 10, a minimum
// length of 1 and a total of 30, a wanted end of 5 becomes 11. A duration of 25 asks for 35,
// becomes 30, and the duration editor then shows 20. The total is applied last, so it wins over
// the minimum length.
void MxTrimPieceWidget::editEnd(int wanted)
{
    const int before = m_trimEnd;
    onTrimEndChanged(std::min(m_totalLength, std::max(wanted, m_trimStart + m_minLength)));
    if (m_trimEnd != before)
        emit trimEndChanged(m_trimEnd);
}

void MxTrimPieceWidget::updateTrimStartDisplay()
{
    showTime(m_ui->labelPieceTrimStart, m_ui->tmTrimStart, m_trimStart);
    m_ui->sliderTrimRange->setMinUsablePos(m_trimStart);
    updateDurationDisplay();
}

void MxTrimPieceWidget::updateTrimEndDisplay()
{
    showTime(m_ui->labelPieceTrimEnd, m_ui->tmTrimEnd, m_trimEnd);
    m_ui->sliderTrimRange->setMaxUsablePos(m_trimEnd);
    updateDurationDisplay();
}

void MxTrimPieceWidget::updateDurationDisplay()
{
    showTime(m_ui->labelPieceTrimDuration, m_ui->tmTrimDuration, m_trimEnd - m_trimStart);
}
