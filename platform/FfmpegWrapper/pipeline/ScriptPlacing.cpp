/*
 * Moves the places that a text subtitle's override tags name, either onto a picture that is
 * cropped, turned or flipped, or along with a line that is put at a given point. Reading and
 * writing share one walk, rewritten(), which copies the line and hands each place tag to a
 * callback; functions that only look answer the tag unchanged and drop the result.
 * ScriptPlacing::map() holds the geometry for placedLine(), while lineAt() merely shifts points.
 * Both rely on the line's fieldsBeforeText to find where the text begins.
 */
#include "FfmpegWrapper/pipeline/ScriptPlacing.h"

#include "FfmpegWrapper/pipeline/PictureLayout.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Pipeline {
namespace {

// The tags that name places. Another tag's parentheses may hold one, as in \t(0,500,\clip(0,0,10,10)).
const QRegularExpression PlaceTag(QStringLiteral(R"(\\(pos|move|org|i?clip)\s*\(([^)]*)\))"));

// Where the text begins; -1 for a line without one.
qsizetype textStart(const QString& line, int fields)
{
    qsizetype at = 0;
    // Counts commas from the front only, since the text itself may hold more of them. With 8
    // fields the text begins right after the eighth comma, and with none at 0.
    for (int i = 0; i < fields; ++i) {
        at = line.indexOf(',', at);
        if (at < 0)
            return -1;
        ++at;
    }
    return at;
}

QString number(double value)
{
    QString text = QString::number(value, 'f', 2);
    // There are always two decimals here, so the point stops this loop before it eats the zeros of
    // a whole number: 100.00 becomes "100." and then "100", and 12.50 becomes "12.5".
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    // A tiny negative value such as -0.001 is rounded to "-0.00" and would leave a minus sign.
    return text == "-0" ? "0" : text;
}

QString pointText(const QPointF& point)
{
    return number(point.x()) + ',' + number(point.y());
}

QStringList argumentsOf(const QString& text)
{
    QStringList arguments = text.split(',');
    for (QString& argument : arguments)
        argument = argument.trimmed();
    return arguments;
}

std::optional<QPointF> pointOf(const QStringList& arguments, int first)
{
    bool xRead = false;
    bool yRead = false;
    // value() answers an empty string past the end of the list, which fails to convert, so too few
    // arguments give no point.
    const QPointF point(arguments.value(first).toDouble(&xRead), arguments.value(first + 1).toDouble(&yRead));
    return xRead && yRead ? std::optional(point) : std::nullopt;
}

// Answers the text that takes the place of a tag, from its name and what its parentheses hold.
using TagRewrite = std::function<QString(const QString& name, const QString& arguments, const QString& tag)>;

// Only the override blocks between braces hold tags.
QString rewritten(const ScriptLine& scriptLine, const TagRewrite& rewrite)
{
    const QString line = QString::fromUtf8(scriptLine.text);
    const qsizetype start = textStart(line, scriptLine.fieldsBeforeText);
    if (start < 0)
        return line;
    QString result = line.left(start);
    qsizetype at = start;
    for (qsizetype open = line.indexOf('{', at); open >= 0; open = line.indexOf('{', at)) {
        const qsizetype close = line.indexOf('}', open);
        // A brace that is never closed opens no block; the rest of the line, brace included, is
        // copied unchanged after the loop.
        if (close < 0)
            break;
        result += QStringView(line).mid(at, open - at);
        const QString block = line.mid(open, close - open + 1);
        qsizetype last = 0;
        for (const QRegularExpressionMatch& match : PlaceTag.globalMatch(block)) {
            result += QStringView(block).mid(last, match.capturedStart() - last);
            result += rewrite(match.captured(1), match.captured(2), match.captured(0));
            last = match.capturedEnd();
        }
        result += QStringView(block).mid(last);
        at = close + 1;
    }
    result += QStringView(line).mid(at);
    return result;
}

// A clip is a rectangle, or a drawing whose coordinates are multiplied by 2 to the power of its scale less one.
QString mappedClip(const QString& name, const QString& arguments, const std::function<QPointF(QPointF)>& map)
{
    const QStringList values = argumentsOf(arguments);
    if (values.size() == 4) {
        const auto first = pointOf(values, 0);
        const auto second = pointOf(values, 2);
        if (first && second) {
            // A turn or a flip can make the first corner the right or lower one, so the corners
            // are put in order again.
            const QRectF rect = QRectF(map(*first), map(*second)).normalized();
            return QString("\\%1(%2,%3)").arg(name, pointText(rect.topLeft()), pointText(rect.bottomRight()));
        }
    }
    const bool scaled = values.size() == 2;
    // Scale 1 gives a factor of 1, scale 2 gives 2 and scale 3 gives 4. A scale that is not a
    // number reads as 0 and is raised to 1.
    const double factor = scaled ? std::exp2(std::max(1, values.first().toInt()) - 1) : 1;
    QStringList drawing;
    std::optional<double> x;
    for (const QString& token : values.last().split(' ', Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const double value = token.toDouble(&isNumber);
        if (!isNumber) {
            drawing << token;
        } else if (!x) {
            x = value;
        } else {
            // Divides to get script units, maps, and multiplies back, because the scale is written
            // out as it came. At scale 3, a coordinate of 400 is mapped as 100 and the result is
            // stored four times as large.
            const QPointF point = map(QPointF(*x, value) / factor) * factor;
            drawing << QString::number(qRound(point.x())) << QString::number(qRound(point.y()));
            x.reset();
        }
    }
    return QString("\\%1(%2%3)").arg(name, scaled ? values.first() + ',' : QString(), drawing.join(' '));
}

} // namespace

bool ScriptPlacing::keepsPlaces() const
{
    // With all of these true, map() undoes its own steps: the offset of the area cancels that of
    // the kept part, and both sizes scale alike.
    return playSize == scriptSize && QRectF(kept) == area && quarterTurns(orientation) == 0
           && orientation.flip == Flip::None;
}

// Goes from script units to source pixels, then to the kept part, through turn and flip, and on to
// playSize. For a script of 384x288 over 1920x1080, of which 960x1080 at x = 480 is kept and drawn
// in 192x288, the point (192,144) is (960,540) on the source, (480,540) in the kept part and
// (96,144) in the result. The script size and the kept size are divisors and must not be zero.
QPointF ScriptPlacing::map(const QPointF& point) const
{
    const QPointF onSource(area.x() + point.x() * area.width() / scriptSize.width(),
                           area.y() + point.y() * area.height() / scriptSize.height());
    QPointF at = onSource - QPointF(kept.topLeft());
    QSizeF size = kept.size();

    // As the picture's filters turn and flip it.
    const auto turn = [&] {
        switch (quarterTurns(orientation)) {
        case 1:
            // The top left corner goes to the top right: on 1920x1080, (0,0) becomes (1080,0). The
            // point needs the old height, so the size is transposed only afterwards, for a later
            // flip and the final scaling.
            at = {size.height() - at.y(), at.x()};
            size.transpose();
            break;
        case 2:
            at = {size.width() - at.x(), size.height() - at.y()};
            break;
        case 3:
            at = {at.y(), size.width() - at.x()};
            size.transpose();
            break;
        default:
            break;
        }
    };
    const auto flip = [&] {
        if (orientation.flip == Flip::Horizontal)
            at.setX(size.width() - at.x());
        else if (orientation.flip == Flip::Vertical)
            at.setY(size.height() - at.y());
    };
    // The order changes the result. On 100x50 with one quarter turn and a horizontal flip, (0,0)
    // ends at (0,0) when turned first, but at (50,100) when flipped first.
    if (orientation.order) {
        turn();
        flip();
    } else {
        flip();
        turn();
    }
    return {at.x() * playSize.width() / size.width(), at.y() * playSize.height() / size.height()};
}

int fieldsBeforeText(const QByteArray& header)
{
    constexpr int Standard = 8;
    // The styles have a Format line of their own further up, so the search starts at the events.
    const qsizetype events = header.indexOf("[Events]");
    if (events < 0)
        return Standard;
    for (const QByteArray& line : header.mid(events).split('\n')) {
        if (line.startsWith("Format:")) {
            // Less the start and the end, and with the read order in front.
            const qsizetype fields = line.count(',') + 1;
            // The usual ten fields, Text among them, give 8: start and end go, the read order
            // comes in, and the text is not counted. A format of a single field would fall below
            // zero without the limit.
            return int(std::max<qsizetype>(0, fields - 2));
        }
    }
    return Standard;
}

// Counts a tag by its name alone, so one whose arguments cannot be read is still reported here,
// though anchorOf() passes over it.
bool namesPlaces(const ScriptLine& line)
{
    bool names = false;
    rewritten(line, [&names](const QString&, const QString&, const QString& tag) {
        names = true;
        return tag;
    });
    return names;
}

std::optional<QPointF> anchorOf(const ScriptLine& line)
{
    std::optional<QPointF> anchor;
    rewritten(line, [&anchor](const QString& name, const QString& arguments, const QString& tag) {
        // The first readable point wins; an unreadable one leaves the anchor empty, so the next
        // tag is tried.
        if (!anchor && (name == "pos" || name == "move"))
            anchor = pointOf(argumentsOf(arguments), 0);
        return tag;
    });
    return anchor;
}

QByteArray placedLine(const ScriptLine& line, const ScriptPlacing& placing)
{
    const QRectF picture(QPointF(), QSizeF(placing.playSize));
    const auto placeAt = [&](const QPointF& point) {
        const QPointF mapped = placing.map(point);
        // If the point maps to x = 10 and the extent reaches from -50 to 50, the line would cover
        // -40 to 60. Bringing that inside moves it by 40, so the point is written as 50.
        const QRectF covered = line.extent.translated(mapped);
        return mapped + within(covered, picture).topLeft() - covered.topLeft();
    };
    const std::optional<QPointF> anchor = anchorOf(line);
    // The extra move that keeps the anchor's extent inside also goes to origin and clip, or they
    // would come apart from the text. Without an anchor they are only mapped.
    const QPointF shift = anchor ? placeAt(*anchor) - placing.map(*anchor) : QPointF();
    const auto follow = [&](QPointF point) { return placing.map(point) + shift; };

    return rewritten(line,
                     [&](const QString& name, const QString& arguments, const QString& tag) {
                         const QStringList values = argumentsOf(arguments);
                         if (name.endsWith("clip"))
                             return mappedClip(name, arguments, follow);
                         const auto first = pointOf(values, 0);
                         if (!first)
                             return tag;
                         if (name == "org")
                             return "\\org(" + pointText(follow(*first)) + ')';
                         if (name == "pos")
                             return "\\pos(" + pointText(placeAt(*first)) + ')';
                         const auto second = pointOf(values, 2);
                         if (!second)
                             return tag;
                         // Each end of the movement is brought inside by itself, so the two may be
                         // shifted by different amounts.
                         QStringList moved = {pointText(placeAt(*first)), pointText(placeAt(*second))};
                         // Whatever follows the four coordinates, such as the times of the
                         // movement, is kept as it is.
                         moved << values.mid(4);
                         return "\\move(" + moved.join(',') + ')';
                     })
        .toUtf8();
}

QByteArray lineAt(const ScriptLine& line, const QPointF& point)
{
    const std::optional<QPointF> anchor = anchorOf(line);
    // Nothing here can be shifted, so the line comes back whole, with any clip it has.
    if (!anchor)
        return line.text;
    const QPointF shift = point - *anchor;
    return rewritten(line,
                     [&](const QString& name, const QString& arguments, const QString& tag) {
                         if (name.endsWith("clip"))
                             return QString();
                         const auto first = pointOf(argumentsOf(arguments), 0);
                         if (!first)
                             return tag;
                         // A movement becomes a fixed position at its shifted start, which for the
                         // first anchor is exactly the point asked for; its end and times are
                         // dropped.
                         return QString(name == "org" ? "\\org(" : "\\pos(") + pointText(*first + shift) + ')';
                     })
        .toUtf8();
}

} // namespace Pipeline
