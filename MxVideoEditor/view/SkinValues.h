#pragma once

#include <QIcon>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QStringList>

#include <array>
#include <limits>

// The kinds of value that a style sheet gives the skin as text. Each keeps its text, and parses it once.

class SkinValue
{
public:
    QString text() const { return m_text; }

protected:
    // A file that cannot be loaded leaves the picture as it was.
    template <typename Picture>
    static void load(Picture& picture, const QString& path)
    {
        if (Picture loaded; loaded.load(path))
            picture = loaded;
    }

    QString m_text;
};

template <typename Picture>
class SkinPicture : public SkinValue
{
public:
    const Picture& value() const { return m_picture; }

    void assign(const QString& text)
    {
        m_text = text;
        load(m_picture, text);
    }

    // The file is loaded, and kept, when the skin gave no picture.
    const Picture& valueOr(const QString& fallbackPath)
    {
        if (m_picture.isNull())
            load(m_picture, fallbackPath);
        return m_picture;
    }

private:
    Picture m_picture;
};

// Paths separated by "*". A list with fewer entries than Fewest or more than Most changes no picture.
template <typename Picture, qsizetype Slots, qsizetype Fewest, qsizetype Most = std::numeric_limits<qsizetype>::max()>
class SkinPictureList : public SkinValue
{
public:
    using Pictures = std::array<Picture, Slots>;

    const Pictures& value() const { return m_pictures; }

    void assign(const QString& text)
    {
        m_text = text;
        const QStringList paths = text.split('*');
        if (paths.size() < Fewest || paths.size() > Most)
            return;
        for (qsizetype i = 0; i < qMin(Slots, paths.size()); ++i)
            load(m_pictures[i], paths[i]);
    }

private:
    Pictures m_pictures;
};

using SkinImage = SkinPicture<QImage>;
using SkinPixmap = SkinPicture<QPixmap>;
using SkinBranch = SkinPictureList<QPixmap, 3, 3, 3>;  // Normal, hover, selected.
using SkinBackground = SkinPictureList<QPixmap, 4, 3>; // Normal, hover, selected, and a spare.
using SkinButton = SkinPictureList<QPixmap, 2, 2>;     // Normal, hover.
using SkinBadge = SkinPictureList<QImage, 4, 4>;       // Tree levels 1 to 4.

// Each assignment adds a file to the same icon.
class SkinIcon : public SkinValue
{
public:
    const QIcon& value() const { return m_icon; }
    void assign(const QString& text);

private:
    QIcon m_icon;
};

// "top,right,bottom,left". A malformed text leaves the border as it was.
class SkinBorder : public SkinValue
{
public:
    // No border: the whole picture is stretched.
    static constexpr QMargins None{0, 0, -1, -1};

    const QMargins& value() const { return m_border; }
    void assign(const QString& text);

private:
    QMargins m_border = None;
};

// "top,right,bottom,left", where -1 asks for the default of that side. A malformed text reads as SkinBorder::None.
class SkinMargins : public SkinValue
{
public:
    const QMargins& value() const { return m_margins; }
    void assign(const QString& text);

private:
    QMargins m_margins;
};
