#pragma once

#include <array>

class QCheckBox;
class QSlider;
class QSpinBox;
class WorkingCopy;
struct CIEffectA;
struct CIEffectV;

// The picture effects and the output volume of either editor. The sliders hold the values: a spin box only moves its
// slider, whose signal then leads the editor to store them.
class EffectPage
{
public:
    enum Setting { Brightness, Contrast, Saturation, Hue, Volume, SettingCount };

    struct Knob
    {
        QSlider* slider;
        QSpinBox* spin;
    };
    using Knobs = std::array<Knob, SettingCount>;

    EffectPage(const Knobs& knobs, QCheckBox* deinterlace, WorkingCopy& copy);

    // Also enables the controls for which the input has a stream.
    void load();
    void enableVideoEffect(bool enable);

    // These change the controls only.
    void moveSlider(Setting setting, int value);
    void showNeutralVideoEffect();
    void showFullVolume();

    // From the controls into the working copy; false, and nothing stored, while the page fills its own controls.
    bool storeVideoEffect();
    bool storeVolume();

private:
    void showVideoEffect(const CIEffectV& effect);
    void showVolume(const CIEffectA& effect);

    Knobs m_knobs;
    QCheckBox* m_deinterlace;
    WorkingCopy& m_copy;
    bool m_isEffectUpdating = false;
};
