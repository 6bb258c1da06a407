#pragma once

class CIInput;
class QButtonGroup;

namespace Ui {
class MxVideoEditorEx;
}

// The 3D page of the six-page editor. The spin box holds the depth; the slider only moves it.
class Page3D
{
public:
    explicit Page3D(const Ui::MxVideoEditorEx& form);

    void load3DControls(int type, int depth, bool swap);
    void setDepthEditable(bool editable);
    void update3DControls();
    void updateToolTips();

    // Writes the page's choice into the input; false, and nothing written, while the page fills its own controls.
    bool store(CIInput& input);

private:
    int chosenType() const;

    const Ui::MxVideoEditorEx& m_form;
    QButtonGroup* m_splitLayouts; // Each button's id is its 3D type.
    bool m_isDepthEditable = true;
    bool m_is3DUpdating = false;
};
