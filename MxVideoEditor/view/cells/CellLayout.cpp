/*
 * Builds lines and columns of widgets without margins, in which a null entry becomes an expanding
 * spacer.
 */
#include "MxVideoEditor/view/cells/CellLayout.h"

#include <QLabel>

QSpacerItem* CellLayout::spacer(Qt::Orientation orientation)
{
    // Expands along the line only, and asks for no room across it.
    if (orientation == Qt::Horizontal)
        return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    return new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

QBoxLayout* CellLayout::layOut(QWidget* parent, Qt::Orientation orientation, Widgets widgets, int spacing)
{
    auto* layout =
        new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, parent);
    layout->setContentsMargins({});
    layout->setSpacing(spacing);
    for (QWidget* widget : widgets) {
        if (widget)
            layout->addWidget(widget);
        else
            layout->addSpacerItem(spacer(orientation));
    }
    return layout;
}

QFrame* CellLayout::frame(Qt::Orientation orientation, Widgets widgets, int spacing)
{
    // Has no parent yet, so the caller has to place it. The layout makes the widgets its children,
    // and they are deleted with it.
    auto* frame = new QFrame;
    layOut(frame, orientation, widgets, spacing);
    return frame;
}

QLabel* CellLayout::plainLabel()
{
    auto* label = new QLabel;
    // The default format of QLabel guesses, and could render tags in the text.
    label->setTextFormat(Qt::PlainText);
    return label;
}
