#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

struct AVWaterMark;

// A watermark as the user set it up. The engine's record only knows the resulting picture file and its place.
//
// A plain copy names the same text image as its source, so the record never deletes that file by itself: whoever made
// it calls removeTempImageFile().
struct MxWatermarkHelper
{
    // Makes the file that the editors render the text into, unless there is one already and renew is false.
    void createTempImageFile(bool renew);
    // Copies the other's text image into a file of this record's own.
    void copyImageFrom(const MxWatermarkHelper* other);
    void removeTempImageFile() const;

    // Takes everything but the place and m_pathUtf8, with a text image of its own.
    void copySettingsFrom(const MxWatermarkHelper& other);
    void copyPlaceFrom(const MxWatermarkHelper& other);

    // The picture that the engine has to draw; empty when the watermark is off or has none.
    QString fileInUse() const;
    // Names that picture in the engine's record. False, and no name there, when its path does not fit.
    bool handFileTo(AVWaterMark& watermark);
    // The place in pixels.
    QRect rectIn(const QSize& frame) const;
    // Gives a watermark that is in use its place in that frame. The engine's record holds pixels of a single frame,
    // while a row can have outputs of several sizes, and a segment another size than the row that it was cut from.
    void fitPlace(AVWaterMark& watermark, const QSize& frame) const;

    bool m_enabled = false;
    bool m_textMode = true;
    QString m_text;
    QFont m_font{QStringLiteral("Arial"), 48, QFont::Bold};
    QColor m_color = Qt::white;
    QString m_textImageFile;
    QString m_imageFile;
    QByteArray m_pathUtf8; // The file last handed to the engine.

    // Fractions of the output frame.
    double m_x = 0;
    double m_y = 0;
    double m_width = 1;
    double m_height = 1;
};
