#include "MxVideoEditor/editors/classic/TrimPage.h"

#include "FfmpegWrapper/CIInput.h"
#include "MxVideoEditor/model/TimeText.h"
#include "ui_MxVideoEditor.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

constexpr int ShortestLength = 1;

// A time editor cannot show a day or more.
QTime editorTime(int seconds)
{
    return clockTime(std::min(seconds, clockSeconds(QTime(23, 59, 59))));
}

// Leaves an editor alone that shows the time already, since the user may be typing in it.
void showTime(QTimeEdit* editor, int seconds)
{
    if (editor->time() != editorTime(seconds))
        editor->setTime(editorTime(seconds));
}

} // namespace

TrimPage::TrimPage(const Ui::MxVideoEditor& form, CIInput& input)
    : m_form(form)
    , m_workingInput(input)
{}

void TrimPage::load()
{
    const QScopedValueRollback guard(m_isUpdating, true);
    m_form.trimSeekingBar->setRange(0, duration());
    for (QTimeEdit* editor : {m_form.tmTrimStart, m_form.tmTrimEnd, m_form.tmTrimLength})
        editor->setTimeRange(editorTime(0), editorTime(duration()));
    show();
}

// No trim at all rather than one of the whole seconds, which would cut off the fraction at the end.
void TrimPage::reset()
{
    m_workingInput.trimStart = 0;
    m_workingInput.trimLength = 0;
    show();
}

void TrimPage::UpdateTrimRange()
{
    m_form.labelTrimStart->setText(clockText(start()));
    m_form.labelTrimEnd->setText(clockText(end()));
}

int TrimPage::start() const
{
    return int(m_workingInput.trimStart);
}

int TrimPage::length() const
{
    return int(m_workingInput.effectiveLength());
}

int TrimPage::duration() const
{
    return int(m_workingInput.sourceDuration());
}

void TrimPage::setStart(int seconds)
{
    if (m_isUpdating)
        return;
    const int newStart = std::max(0, std::min(seconds, end() - ShortestLength));
    if (newStart != start()) {
        m_workingInput.trimLength = end() - newStart;
        m_workingInput.trimStart = newStart;
    }
    show();
}

void TrimPage::setLength(int seconds)
{
    if (m_isUpdating)
        return;
    const int newLength = std::max(ShortestLength, std::min(seconds, duration() - start()));
    if (newLength != length())
        m_workingInput.trimLength = newLength;
    show();
}

void TrimPage::show()
{
    const QScopedValueRollback guard(m_isUpdating, true);
    showTime(m_form.tmTrimStart, start());
    showTime(m_form.tmTrimEnd, end());
    showTime(m_form.tmTrimLength, length());
    m_form.trimSeekingBar->setTrimStartEnd(start(), end(), ShortestLength);
    UpdateTrimRange();
}
