#pragma once

class CIInput;
struct COOutput;

namespace Ui {
class MxVideoEditorEx;
}

// The six-page editor's summary of the source and of the result. What is null or does not apply shows as a dash.
namespace InfoPanel {

void fillSourceInfo(const Ui::MxVideoEditorEx& form, const CIInput* input);
void fillOutputInfo(const Ui::MxVideoEditorEx& form, const CIInput& input, const COOutput* output);

} // namespace InfoPanel
