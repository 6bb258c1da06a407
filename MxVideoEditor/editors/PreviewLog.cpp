/*
 * Appends to the log, so text from earlier runs stays, and flushes after each write, so that it
 * reaches the file even if the program crashes later. Without the folder the file stays closed and
 * append returns at once.
 */
#include "MxVideoEditor/editors/PreviewLog.h"

#include "Framework/KvResourceMgr.h"

#include <QFileInfo>

PreviewLog::PreviewLog(const QString& fileName)
{
    const QString folder = KvResourceMgr::testOutputDir();
    if (!QFileInfo(folder).isDir())
        return;
    m_file.setFileName(folder + '/' + fileName);
    m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void PreviewLog::append(const QString& text)
{
    if (!m_file.isWritable())
        return;
    m_file.write(text.toLocal8Bit());
    m_file.flush();
}
