#pragma once

#include <QFile>

// Collects a preview's log lines in a file of the test output folder. Without that folder it writes nothing.
class PreviewLog
{
public:
    explicit PreviewLog(const QString& fileName);

    // Adds nothing to the text, not even a line break.
    void append(const QString& text);

private:
    QFile m_file;
};
