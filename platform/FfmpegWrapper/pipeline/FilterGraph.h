#pragma once

#include <QStringList>

namespace Pipeline {

// Makes any text, such as a file name, safe as the value of a filter's option inside a graph.
QString escapedForGraph(const QString& value);
// A number as filters and the ffmpeg program read it: never with an exponent, and exact to the microsecond.
QString decimal(double value);

// Collects chains of filters into the text of a graph.
class FilterGraph
{
public:
    // Inner pads are named after the prefix.
    explicit FilterGraph(const QString& padPrefix);

    // Both leave out empty filters; a chain must keep at least one. The first answers the new pad that ends the chain.
    QString addChain(const QStringList& inputPads, const QStringList& filters);
    void addChain(const QStringList& inputPads, const QStringList& filters, const QStringList& outputPads);
    void addGraph(const QString& text) { m_chains.append(text); }

    QString newPad();
    QString text() const { return m_chains.join(';'); }

private:
    QString m_padPrefix;
    int m_padCount = 0;
    QStringList m_chains;
};

} // namespace Pipeline
