/*
 * Manages the picture file behind a watermark and turns its relative place into pixels. Text is
 * drawn into a temporary image, and copying the settings gives the copy an image of its own. For
 * the engine, handFileTo() has to come before fitPlace(), which leaves a record without a file
 * alone.
 */
#include "MxVideoEditor/model/MxWatermarkHelper.h"

#include "FfmpegWrapper/CIEffects.h"
#include "Framework/KvSettings.h"

#include <QFile>
#include <QTemporaryFile>

void MxWatermarkHelper::createTempImageFile(bool renew)
{
    if (!m_textImageFile.isEmpty() && !renew)
        return;

    QTemporaryFile file(KvSettings::instance()->outputTempDir() + "/XXXXXX.png");
    // The file has to outlive this local object, which would otherwise delete it on return.
    file.setAutoRemove(false);
    if (!file.open())
        return;
    // The old image goes only once the new file exists, so a failure above leaves the record as it
    // was.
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
    // QFile::copy() does not overwrite, and createTempImageFile() may just have made an empty file
    // under this name.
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
    if (QFile::exists(other.m_textImageFile)) {
        copyImageFrom(&other);
    } else {
        // The picture of an earlier text must not stand in for this one.
        removeTempImageFile();
        m_textImageFile.clear();
    }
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

bool MxWatermarkHelper::handFileTo(AVWaterMark& watermark)
{
    const QString file = fileInUse();
    // m_pathUtf8 keeps the last real path when the watermark is turned off.
    if (!file.isEmpty())
        m_pathUtf8 = file.toUtf8();
    return watermark.file.assign(file);
}

QRect MxWatermarkHelper::rectIn(const QSize& frame) const
{
    // A whole number of pixels, divided and multiplied again, can come out a hair short.
    const auto pixels = [](double fraction, int whole) { return int(fraction * whole + 1e-6); };
    // 0.29 of 100 pixels comes to 28.999999999999996, which would be cut to 28; the small addition
    // makes it 29. Real fractions are still cut, 540.5 to 540.
    return {pixels(m_x, frame.width()), pixels(m_y, frame.height()), pixels(m_width, frame.width()),
            pixels(m_height, frame.height())};
}

void MxWatermarkHelper::fitPlace(AVWaterMark& watermark, const QSize& frame) const
{
    if (m_enabled && !watermark.file.isEmpty())
        watermark.setRect(rectIn(frame));
}
