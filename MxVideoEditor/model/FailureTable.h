#pragma once

#include <QStringList>

class QTableWidget;
class QWidget;

// The dialogs that list files beside the reasons why they failed. Row i pairs names[i] with reasons[i].

// Fills the two columns and stretches the second. Headers and widths are the caller's.
void fillFailureTable(QTableWidget* table, const QStringList& names, const QStringList& reasons);

// Asks where to save, and writes a line for each file: its name, a tab and the reason.
void exportFailures(QWidget* parent, const QString& title, const QString& proposedName, const QStringList& names,
                    const QStringList& reasons);
