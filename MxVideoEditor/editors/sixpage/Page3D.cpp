/*
 * Keeps the controls of the 3D page and the 3D settings of a CIInput in step. Loading fills the
 * controls with m_is3DUpdating set, and store refuses to write as long as it is. The type comes
 * from the list for an anaglyph and from the id of the checked layout button for a split screen.
 */
#include "MxVideoEditor/editors/sixpage/Page3D.h"

#include "FfmpegWrapper/CIInput.h"
#include "MxVideoEditor/editors/common/FormHelpers.h"
#include "ui_MxVideoEditorEx.h"

#include <QButtonGroup>
#include <QScopedValueRollback>

#include <numeric>

namespace {

constexpr int DefaultDepth = 5;
constexpr int GreatestDepth = 15;

} // namespace

Page3D::Page3D(const Ui::MxVideoEditorEx& form)
    : m_form(form)
    , m_splitLayouts(new QButtonGroup(form.page3D))
{
    // A group of their own, because Qt treats ungrouped radio buttons with the same parent as one
    // exclusive set, and choosing a layout would then clear the kind.
    auto* kinds = new QButtonGroup(form.page3D);
    kinds->addButton(form.radio3DAnaglyph);
    kinds->addButton(form.radio3DSplitScreen);
    m_splitLayouts->addButton(form.radio3DSideHalf, Type3D::SideBySideHalf);
    m_splitLayouts->addButton(form.radio3DSide, Type3D::SideBySide);
    m_splitLayouts->addButton(form.radioTopBottomHalf, Type3D::TopBottomHalf);
    m_splitLayouts->addButton(form.radioTopBottom, Type3D::TopBottom);

    // Both ends belong to the range, hence the added one: types 3 to 7 would make five entries.
    QList<int> anaglyphs(Type3D::LastAnaglyph - Type3D::FirstAnaglyph + 1);
    std::iota(anaglyphs.begin(), anaglyphs.end(), int(Type3D::FirstAnaglyph));
    setChoiceValues(form.cmb3DAnaglyph, anaglyphs);
    updateToolTips();

    form.slider3DDepth->setMaximum(GreatestDepth);
    form.spin3DDepth->setMaximum(GreatestDepth);
    load3DControls(Type3D::Off, 0, false);
}

void Page3D::load3DControls(int type, int depth, bool swap)
{
    // Lasts until the method returns, so no signal set off below can write into an input.
    const QScopedValueRollback guard(m_is3DUpdating, true);
    const bool on = type > Type3D::Off;
    m_form.chk3DEnable->setChecked(on);

    // An anaglyph type also presets a split layout, and a split type presets an anaglyph, so the
    // other kind has a choice ready. Off shows the half side-by-side layout, and a type that fits
    // neither group leaves the choices alone.
    if (type >= Type3D::FirstAnaglyph && type <= Type3D::LastAnaglyph) {
        m_form.radio3DAnaglyph->setChecked(true);
        m_form.radio3DSideHalf->setChecked(true);
        selectChoice(m_form.cmb3DAnaglyph, type);
    } else if (QAbstractButton* layout = m_splitLayouts->button(on ? type : Type3D::SideBySideHalf)) {
        m_form.radio3DSplitScreen->setChecked(true);
        layout->setChecked(true);
        selectChoice(m_form.cmb3DAnaglyph, Type3D::RedCyanFullColor);
    }

    m_form.spin3DDepth->setValue(on ? depth : DefaultDepth);
    // Taken from the spin box, which has already limited the value: a depth of 20 becomes 15 in
    // both.
    m_form.slider3DDepth->setValue(m_form.spin3DDepth->value());
    m_form.chk3DSwitchLR->setChecked(on && swap);
    update3DControls();
}

void Page3D::setDepthEditable(bool editable)
{
    m_isDepthEditable = editable;
    update3DControls();
}

void Page3D::update3DControls()
{
    const bool on = m_form.chk3DEnable->isChecked();
    enableAll({m_form.radio3DAnaglyph, m_form.radio3DSplitScreen, m_form.chk3DSwitchLR}, on);
    enableAll({m_form.slider3DDepth, m_form.spin3DDepth}, on && m_isDepthEditable);
    m_form.cmb3DAnaglyph->setEnabled(on && m_form.radio3DAnaglyph->isChecked());
    for (QAbstractButton* layout : m_splitLayouts->buttons())
        layout->setEnabled(on && m_form.radio3DSplitScreen->isChecked());
}

// The names are longer than the list is wide.
void Page3D::updateToolTips()
{
    QComboBox* list = m_form.cmb3DAnaglyph;
    for (int entry = 0; entry < list->count(); ++entry)
        list->setItemData(entry, list->itemText(entry), Qt::ToolTipRole);
}

bool Page3D::store(CIInput& input)
{
    if (m_is3DUpdating)
        return false;

    const bool on = m_form.chk3DEnable->isChecked();
    input.video3D.outputType = on ? chosenType() : Type3D::Off;
    // Off is stored as depth 0, although the page goes on showing a depth.
    input.video3D.depth = on ? m_form.spin3DDepth->value() : 0;
    input.video3D.swapLeftRight = on && m_form.chk3DSwitchLR->isChecked();
    input.setControlFlag(InputControl::Output3D, on);
    m_form.slider3DDepth->setValue(m_form.spin3DDepth->value());
    return true;
}

int Page3D::chosenType() const
{
    return m_form.radio3DAnaglyph->isChecked() ? m_form.cmb3DAnaglyph->currentData().toInt()
                                               : m_splitLayouts->checkedId();
}
