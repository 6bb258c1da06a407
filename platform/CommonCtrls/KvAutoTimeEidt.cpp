/*
 * Steps the time as one number of milliseconds, so that a step carries into the next section. The
 * selected section sets the size of the step, and the arrows depend on the whole time.
 */
#include "CommonCtrls/KvAutoTimeEidt.h"

#include <algorithm>
#include <chrono>

namespace {

std::chrono::milliseconds stepOf(QDateTimeEdit::Section section)
{
    using namespace std::chrono_literals;
    switch (section) {
    case QDateTimeEdit::HourSection:
        return 1h;
    case QDateTimeEdit::MinuteSection:
        return 1min;
    default:
        return 1s;
    }
}

} // namespace

KvAutoTimeEidt::KvAutoTimeEidt(QWidget* parent)
    : QTimeEdit(parent)
{}

void KvAutoTimeEidt::stepBy(int steps)
{
    const Section section = currentSection();
    // Three steps on the minutes of 00:59:30 give 01:02:30. The clamp below stops at the limits
    // instead of wrapping round midnight.
    const qint64 wanted = time().msecsSinceStartOfDay() + steps * stepOf(section).count();
    setTime(QTime::fromMSecsSinceStartOfDay(
        int(std::clamp<qint64>(wanted, minimumTime().msecsSinceStartOfDay(), maximumTime().msecsSinceStartOfDay()))));
    // Setting the time may lose the selection, which the next step needs.
    setSelectedSection(section);
}

QAbstractSpinBox::StepEnabled KvAutoTimeEidt::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    enabled.setFlag(StepUpEnabled, !isReadOnly() && time() < maximumTime());
    enabled.setFlag(StepDownEnabled, !isReadOnly() && time() > minimumTime());
    return enabled;
}
