#pragma once

#include <QList>

#include <memory>

class QComboBox;
class QEvent;
class QSpinBox;
class QWidget;

// Builds a form in a member initialiser, so that the members after it can be given its widgets.
template <typename Form, typename Widget>
std::unique_ptr<Form> buildForm(Widget* widget)
{
    auto form = std::make_unique<Form>();
    form->setupUi(widget);
    return form;
}

// For a destructor. A widget's children outlive its members, and a field that is being edited signals as it goes.
void disconnectChildren(const QWidget* widget);

// The entries of the editors' lists stand in the forms, so a language change renames them without touching the choice.
// This gives each entry, in order, the value that it stands for.
void setChoiceValues(QComboBox* list, const QList<int>& values);
void selectChoice(QComboBox* list, int value);
int choiceAt(const QComboBox* list, int entry);

// Leaves a box alone that shows the value already, since the user may be typing in it.
void showValue(QSpinBox* spin, int value);

void enableAll(std::initializer_list<QWidget*> widgets, bool enable);

// For the events of a viewer: the arrow keys move its zone by a pixel through the two boxes. True for every key press.
bool nudgeByKey(const QEvent* event, QSpinBox* left, QSpinBox* top);
