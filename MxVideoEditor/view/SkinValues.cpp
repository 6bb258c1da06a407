/*
 * Turns the texts of a style sheet into icons, borders and margins.
 */
#include "MxVideoEditor/view/SkinValues.h"

namespace {

QMargins parseSides(const QString& text, const QMargins& fallback)
{
    enum { Top, Right, Bottom, Left, SideCount };
    const QStringList sides = text.split(',');
    if (sides.size() != SideCount)
        return fallback;
    // The text starts at the top but QMargins at the left: "1,2,3,4" gives left 4, top 1, right 2,
    // bottom 3. A side that is no number reads as 0.
    return {sides[Left].toInt(), sides[Top].toInt(), sides[Right].toInt(), sides[Bottom].toInt()};
}

} // namespace

void SkinIcon::assign(const QString& text)
{
    m_text = text;
    m_icon.addFile(text);
}

void SkinBorder::assign(const QString& text)
{
    m_text = text;
    m_border = parseSides(text, m_border);
}

void SkinMargins::assign(const QString& text)
{
    m_text = text;
    m_margins = parseSides(text, SkinBorder::None);
}
