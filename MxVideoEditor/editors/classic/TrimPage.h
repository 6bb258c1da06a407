#pragma once

class CIInput;

namespace Ui {
class MxVideoEditor;
}

// The classic editor's trim range in whole seconds: three time editors, the handles of the seek bar and two labels.
class TrimPage
{
public:
    TrimPage(const Ui::MxVideoEditor& form, CIInput& input);

    void load();
    void reset();
    void UpdateTrimRange();

    int start() const;
    int end() const { return start() + length(); }
    int length() const;
    int duration() const;

    // What the user asks for, brought inside the source and to at least a second. A new start leaves the end, the other
    // two leave the start. These do nothing while the page fills its own controls.
    void setStart(int seconds);
    void setEnd(int seconds) { setLength(seconds - start()); }
    void setLength(int seconds);

private:
    void show();

    const Ui::MxVideoEditor& m_form;
    CIInput& m_workingInput;
    bool m_isUpdating = false;
};
