/*
 * Builds the text of a filter graph: a chain is its bracketed input pads, its filters joined by
 * commas and its bracketed output pads. A name from newPad() links one chain's output to another's
 * input.
 */
#include "FfmpegWrapper/pipeline/FilterGraph.h"

namespace Pipeline {
namespace {

QString escaped(const QString& text, QStringView special)
{
    QString result;
    for (const QChar character : text) {
        if (character == '\\' || character == '\'' || character.isSpace() || special.contains(character))
            result += '\\';
        result += character;
    }
    return result;
}

QString bracketed(const QStringList& pads)
{
    return pads.isEmpty() ? QString() : '[' + pads.join("][") + ']';
}

} // namespace

// For example, a:b becomes a\:b in the inner pass and a\\:b in the outer one, which escapes the
// backslash again.
QString escapedForGraph(const QString& value)
{
    // The text is unescaped twice: when the graph is split into filters, and when a filter's options are split.
    return escaped(escaped(value, u":="), u"[],;");
}

QString decimal(double value)
{
    return QString::number(value, 'f', 6);
}

FilterGraph::FilterGraph(const QString& padPrefix)
    : m_padPrefix(padPrefix)
{}

QString FilterGraph::addChain(const QStringList& inputPads, const QStringList& filters)
{
    QString pad = newPad();
    addChain(inputPads, filters, {pad});
    return pad;
}

void FilterGraph::addChain(const QStringList& inputPads, const QStringList& filters, const QStringList& outputPads)
{
    QStringList chain = filters;
    // An empty filter would leave a stray comma in the chain.
    chain.removeAll(QString());
    m_chains.append(bracketed(inputPads) + chain.join(',') + bracketed(outputPads));
}

QString FilterGraph::newPad()
{
    // The counter only rises, so no name repeats within a graph: picture_0, then picture_1.
    return m_padPrefix + '_' + QString::number(m_padCount++);
}

} // namespace Pipeline
