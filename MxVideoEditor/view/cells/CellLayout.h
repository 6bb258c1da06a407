#pragma once

#include <QBoxLayout>
#include <QFrame>

#include <initializer_list>

class QLabel;

// Rows are nests of plain frames, each with one line or column of widgets.
namespace CellLayout {

using Widgets = std::initializer_list<QWidget*>;

// Stands for an expanding spacer in a list of widgets.
constexpr QWidget* Spacer = nullptr;
constexpr int StyleSpacing = -1;

QSpacerItem* spacer(Qt::Orientation orientation);
// Neither leaves margins.
QBoxLayout* layOut(QWidget* parent, Qt::Orientation orientation, Widgets widgets, int spacing = 0);
QFrame* frame(Qt::Orientation orientation, Widgets widgets, int spacing = 0);

// For texts that come from files or from the host, and so must not be read as markup.
QLabel* plainLabel();

} // namespace CellLayout
