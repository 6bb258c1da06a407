/*
 * Cuts a label's text to the width it has when painted. setText() keeps the full text and shows it
 * as it is; the next paint fits it through showElided(), so a resize needs no handling of its own,
 * and the minimum width of 0 lets a layout shrink the label below its text.
 */
#include "MxVideoEditor/view/CAutoScaleTextLabel.h"

#include "MxVideoEditor/view/LiteralToolTip.h"

#include <QMouseEvent>
#include <QtMath>

void showElided(QLabel& label, const QString& text)
{
    const QString shown = label.fontMetrics().elidedText(text, Qt::ElideMiddle, label.contentsRect().width());
    label.setText(shown);
    label.setToolTip(shown == text ? QString() : literalToolTip(text));
}

CAutoScaleTextLabel::CAutoScaleTextLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void CAutoScaleTextLabel::setText(const QString& text)
{
    m_fullText = text;
    QLabel::setText(text);
    setToolTip({});
}

// The label asks for room for the full text, whatever it shows now; otherwise it could only ever shrink.
QSize CAutoScaleTextLabel::sizeHint() const
{
    QSize hint = QLabel::sizeHint();
    if (!m_fullText.isEmpty()) {
        const int textWidth = qCeil(QFontMetricsF(font()).horizontalAdvance(m_fullText));
        // Rounding up and the extra pixel keep a label of just this width from eliding: 80.2 asks
        // for 82 plus margins.
        hint.setWidth(textWidth + 1 + contentsMargins().left() + contentsMargins().right());
    }
    return hint;
}

QSize CAutoScaleTextLabel::minimumSizeHint() const
{
    const QSize hint = QLabel::minimumSizeHint();
    return m_fullText.isEmpty() ? hint : QSize(0, hint.height());
}

void CAutoScaleTextLabel::paintEvent(QPaintEvent* event)
{
    // A changed text asks for another paint; that one arrives at the same text, which QLabel
    // ignores, so painting settles.
    if (!m_fullText.isEmpty())
        showElided(*this, m_fullText);
    QLabel::paintEvent(event);
}

void CAutoScaleTextLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_doubleClickEnabled) {
        QLabel::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    emit doubleCliked();
}
