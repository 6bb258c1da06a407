/*
 * Helpers that tie list entries to values, set widgets and turn arrow keys into spin box steps.
 * setChoiceValues() has to run before selectChoice() and choiceAt(), which rely on the item data
 * it stores.
 */
#include "MxVideoEditor/editors/common/FormHelpers.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QSpinBox>

void disconnectChildren(const QWidget* widget)
{
    // Reaches children at every depth, but cuts only their connections to this widget.
    for (const QWidget* child : widget->findChildren<QWidget*>())
        child->disconnect(widget);
}

void setChoiceValues(QComboBox* list, const QList<int>& values)
{
    Q_ASSERT(list->count() == values.size());
    for (int entry = 0; entry < values.size(); ++entry)
        list->setItemData(entry, values[entry]);
}

void selectChoice(QComboBox* list, int value)
{
    // A value that no entry carries gives -1, which clears the selection.
    list->setCurrentIndex(list->findData(value));
}

int choiceAt(const QComboBox* list, int entry)
{
    return list->itemData(entry).toInt();
}

void showValue(QSpinBox* spin, int value)
{
    if (spin->value() != value)
        spin->setValue(value);
}

void enableAll(std::initializer_list<QWidget*> widgets, bool enable)
{
    for (QWidget* widget : widgets)
        widget->setEnabled(enable);
}

bool nudgeByKey(const QEvent* event, QSpinBox* left, QSpinBox* top)
{
    if (event->type() != QEvent::KeyPress)
        return false;

    const auto nudge = [](QSpinBox* spin, int step) {
        // setValue() would work on a disabled box too, so the keys have to check.
        if (spin->isEnabled())
            spin->setValue(spin->value() + step);
    };
    // The type check above is what makes this cast valid.
    const int key = static_cast<const QKeyEvent*>(event)->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right)
        nudge(left, key == Qt::Key_Left ? -1 : 1);
    else if (key == Qt::Key_Up || key == Qt::Key_Down)
        nudge(top, key == Qt::Key_Up ? -1 : 1);
    return true;
}
