#include "MxVideoEditor/model/MxWatermarkHelper.h"

#include "Framework/KvSettings.h"

#include <QFile>
#include <QTemporaryFile>

void MxWatermarkHelper::createTempImageFile(bool renew)
{
    if (!m_textImageFile.isEmpty() && !renew)
        return;

    QTemporaryFile file(KvSettings::instance()->outputTempDir() + "/XXXXXX.png");
    file.setAutoRemove(false);
    if (!file.open())
        return;
    removeTempImageFile();
    m_textImageFile = file.fileName();
}

void MxWatermarkHelper::copyImageFrom(const MxWatermarkHelper* other)
{
    // A plain copy of this record names the very file that would be replaced.
    if (!other || other->m_textImageFile == m_textImageFile || !QFile::exists(other->m_textImageFile))
        return;

    createTempImageFile(false);
    if (m_textImageFile.isEmpty())
        return;
    removeTempImageFile();
    QFile::copy(other->m_textImageFile, m_textImageFile);
}

void MxWatermarkHelper::removeTempImageFile() const
{
    if (!m_textImageFile.isEmpty())
        QFile::remove(m_textImageFile);
}

void MxWatermarkHelper::copySettingsFrom(const MxWatermarkHelper& other)
{
    m_enabled = other.m_enabled;
    m_textMode = other.m_textMode;
    m_text = other.m_text;
    m_font = other.m_font;
    m_color = other.m_color;
    m_imageFile = other.m_imageFile;
    copyImageFrom(&other);
}

void MxWatermarkHelper::copyPlaceFrom(const MxWatermarkHelper& other)
{
    m_x = other.m_x;
    m_y = other.m_y;
    m_width = other.m_width;
    m_height = other.m_height;
}

QString MxWatermarkHelper::fileInUse() const
{
    if (!m_enabled || (m_textMode && m_text.isEmpty()))
        return {};
    return m_textMode ? m_textImageFile : m_imageFile;
}

QRect MxWatermarkHelper::rectIn(const QSize& frame) const
{
    return {int(m_x * frame.width()), int(m_y * frame.height()), int(m_width * frame.width()),
            int(m_height * frame.height())};
}
