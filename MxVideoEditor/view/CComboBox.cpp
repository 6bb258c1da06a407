/*
 * Sizes and draws a combo box of fixed width hint. The content length set at polishing decides the
 * width, showPopup() measures the entries only when the list is opened, and paintEvent() draws the
 * frame first and then a label with its own choice of icon and elided text.
 */
#include "MxVideoEditor/view/CComboBox.h"

#include <QAbstractItemView>
#include <QStylePainter>
#include <QWheelEvent>

namespace {
constexpr int ShownCharacters = 23;
constexpr int PopupPadding = 25;
constexpr int IconSpacing = 6; // As a style sheet leaves it.
} // namespace

CComboBox::CComboBox(QWidget* parent)
    : QComboBox(parent)
{}

void CComboBox::showPopup()
{
    const QFontMetrics metrics = view()->fontMetrics();
    int popupWidth = width();
    // A box 150 wide with an entry 200 wide opens a popup of 225.
    for (int entry = 0; entry < count(); ++entry)
        popupWidth = qMax(popupWidth, metrics.horizontalAdvance(itemText(entry)) + PopupPadding);
    view()->setMinimumWidth(popupWidth);
    QComboBox::showPopup();
}

// A size policy or a change of style makes a combo box build its popup, and most rows of a long list are never seen.
bool CComboBox::event(QEvent* event)
{
    // Swallowed only until the box is polished; Polish, which comes before the box is first shown,
    // then sets the size policy.
    if (event->type() == QEvent::StyleChange && !testAttribute(Qt::WA_WState_Polished))
        return true;
    if (event->type() == QEvent::Polish) {
        setMinimumContentsLength(ShownCharacters);
        setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    }
    return QComboBox::event(event);
}

void CComboBox::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

void CComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));

    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (m_overrideIcon)
        option.currentIcon = *m_overrideIcon;

    const int fieldWidth =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    // An icon 16 wide takes 22, so a field of 120 leaves 98 for the text.
    const int iconWidth = option.currentIcon.isNull() ? 0 : option.iconSize.width() + IconSpacing;
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, fieldWidth - iconWidth);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
