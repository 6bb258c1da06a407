#pragma once

#include <QSize>
#include <QVariant>

class MxVideoModelItem;

// The answers to data(), setData() and flags() that several kinds of row give.
namespace ColumnData {

constexpr int Alignment = int(Qt::AlignLeft) | int(Qt::AlignVCenter);

// Whether the column shows something of an output, on the line of its source while there is only one.
bool isOfOutput(const QString& key);

// A left-aligned text that is also its own tool tip.
QVariant text(const QString& text, int role);
QVariant resolution(const QSize& size, int role);
QVariant length(double seconds, int role);
// A length that also answers ItemRole::Seconds.
QVariant convertedLength(double seconds, int role);

// The "File Name" column: the name, the small picture and the check state.
QVariant nameAndCheckBox(const MxVideoModelItem& row, int role);
// Answers whether the key and the role mean the check box.
bool setCheckBox(MxVideoModelItem& row, const QString& key, const QVariant& value, int role);
// Of a row whose check box sums up those below it.
Qt::ItemFlags groupFlags(const QString& key);

} // namespace ColumnData
