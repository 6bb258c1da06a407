/*
 * Converts between seconds and clock texts.
 */
#include "MxVideoEditor/model/TimeText.h"

QString durationText(double seconds)
{
    const int whole = int(seconds);
    // 90061.7 gives "25:01:01".
    return QString::asprintf("%02d:%02d:%02d", whole / 3600, whole % 3600 / 60, whole % 60);
}

QTime clockTime(int seconds)
{
    // addSecs() wraps at midnight, so 90061 gives 01:01:01.
    return QTime(0, 0).addSecs(seconds);
}

int clockSeconds(const QTime& time)
{
    return QTime(0, 0).secsTo(time);
}

QString clockText(int seconds)
{
    return clockTime(seconds).toString("hh:mm:ss");
}
