#pragma once

class CIInput;

namespace Ui {
class MxVideoEditorEx;
}

// What the play buttons, the seek bar and the position of the six-page editor show.
class PlayerBar
{
public:
    explicit PlayerBar(const Ui::MxVideoEditorEx& form);

    // Null leaves nothing to play.
    void load(const CIInput* input);

    void showStarted();
    void showPaused();
    void showStopped();
    void updatePlayPosition(int seconds);

private:
    const Ui::MxVideoEditorEx& m_form;
    int m_trimStart = 0;
    int m_duration = 0;
    bool m_hasVideo = false;
};
