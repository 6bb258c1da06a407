/*
 * Saves lines of text to a file that the user picks in a dialog.
 */
#include "MxVideoEditor/model/TextExport.h"

#include <QFile>
#include <QFileDialog>
#include <QTextStream>

void exportTextLines(QWidget* parent, const QString& title, const QString& proposedName, const QStringList& lines)
{
    const QString path = QFileDialog::getSaveFileName(parent, title, proposedName);
    QFile file(path);
    // Opening for writing empties a file that is already there.
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;

    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::System);
    for (const QString& line : lines)
        stream << line << '\n';
}
