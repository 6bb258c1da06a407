#pragma once

#include <QTextDocument>

// A tool tip has no plain-text mode: it renders whatever looks like markup.
inline QString literalToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}
