#pragma once

#include <QStringList>

class MxVideoModelItem;

// The entries of a row's track lists, one per stream. What a disc's tables say of a stream goes before the probe.
// The word for an unknown language is the caller's, who translates it.
QStringList audioTrackTexts(MxVideoModelItem& item, const QString& unknown);
QStringList subtitleTrackTexts(MxVideoModelItem& item, const QString& unknown);
