#pragma once

#include <QStringList>

class QWidget;

// Asks where to save, and writes the lines there in the system's encoding. Nothing is written when the user cancels or
// the file cannot be opened.
void exportTextLines(QWidget* parent, const QString& title, const QString& proposedName, const QStringList& lines);
