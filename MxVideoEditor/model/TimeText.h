#pragma once

#include <QString>
#include <QTime>

// A length as "01:02:05", cut to whole seconds. The hours go on past 24.
QString durationText(double seconds);

// Players and editors show positions as times of day, which wrap after 24 hours.
QTime clockTime(int seconds);
int clockSeconds(const QTime& time);
QString clockText(int seconds);
