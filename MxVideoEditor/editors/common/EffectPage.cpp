/*
 * Carries the picture effects and the volume between the controls and the working copy. Showing
 * values raises m_isEffectUpdating, which makes the store methods refuse the signals this causes;
 * storing reads the sliders and brings the spin boxes in line. After showNeutralVideoEffect() or
 * showFullVolume() a separate store call is therefore needed to change the working copy.
 */
#include "MxVideoEditor/editors/common/EffectPage.h"

#include "MxVideoEditor/editors/common/FormHelpers.h"
#include "MxVideoEditor/editors/common/WorkingCopy.h"

#include <QCheckBox>
#include <QScopedValueRollback>
#include <QSlider>
#include <QSpinBox>

namespace {

// One rounds down and the other up, so that every percentage comes back as it was entered.
int percentOf(const CIEffectA& effect)
{
    return effect.volume * 100 / CIEffectA::FullVolume;
}

CIEffectA volumeOf(int percent)
{
    // Adding 99 rounds up. Were FullVolume 256, 33 percent would give 8547 / 100 = 85, and
    // percentOf() would return 8500 / 256 = 33; with 84 it would return 32. This works for a
    // FullVolume of at least 100.
    return {(percent * CIEffectA::FullVolume + 99) / 100};
}

void show(const EffectPage::Knob& knob, int value)
{
    knob.slider->setValue(value);
    showValue(knob.spin, value);
}

int take(const EffectPage::Knob& knob)
{
    // If the box signals and moves its slider in turn, the slider already has that value and stays
    // quiet, which ends the loop.
    showValue(knob.spin, knob.slider->value());
    return knob.slider->value();
}

void enableKnob(const EffectPage::Knob& knob, bool enable)
{
    enableAll({knob.slider, knob.spin}, enable);
}

} // namespace

EffectPage::EffectPage(const Knobs& knobs, QCheckBox* deinterlace, WorkingCopy& copy)
    : m_knobs(knobs)
    , m_deinterlace(deinterlace)
    , m_copy(copy)
{}

void EffectPage::load()
{
    showVideoEffect(m_copy.m_workingInput.effectV);
    showVolume(m_copy.m_workingInput.effectA);
    enableVideoEffect(m_copy.video() != nullptr);
    enableKnob(m_knobs[Volume], m_copy.m_workingInput.GetFirstEnabledAudioInfo() != nullptr);
}

void EffectPage::enableVideoEffect(bool enable)
{
    // Volume is left out, because it depends on an audio stream and not on the video; load()
    // handles it.
    for (const Setting setting : {Brightness, Contrast, Saturation, Hue})
        enableKnob(m_knobs[setting], enable);
    m_deinterlace->setEnabled(enable);
}

void EffectPage::moveSlider(Setting setting, int value)
{
    m_knobs[setting].slider->setValue(value);
}

void EffectPage::showNeutralVideoEffect()
{
    const AVVideoInfo* video = m_copy.video();
    // Fields not named keep their defaults. Deinterlacing stays on for interlaced video and is off
    // when there is none.
    showVideoEffect({.deinterlace = video && video->interlaced});
}

void EffectPage::showFullVolume()
{
    showVolume({});
}

bool EffectPage::storeVideoEffect()
{
    if (m_isEffectUpdating)
        return false;
    CIEffectV& effect = m_copy.m_workingInput.effectV;
    effect.brightness = take(m_knobs[Brightness]);
    effect.contrast = take(m_knobs[Contrast]);
    effect.saturation = take(m_knobs[Saturation]);
    effect.hue = take(m_knobs[Hue]);
    effect.deinterlace = m_deinterlace->isChecked();
    return true;
}

bool EffectPage::storeVolume()
{
    if (m_isEffectUpdating)
        return false;
    m_copy.m_workingInput.effectA = volumeOf(take(m_knobs[Volume]));
    return true;
}

void EffectPage::showVideoEffect(const CIEffectV& effect)
{
    // In load() the effect is a reference into the working copy. Without the guard, the first
    // slider's signal could store the old values of the other controls over it before they are
    // read.
    const QScopedValueRollback guard(m_isEffectUpdating, true);
    show(m_knobs[Brightness], int(effect.brightness));
    show(m_knobs[Contrast], int(effect.contrast));
    show(m_knobs[Saturation], int(effect.saturation));
    show(m_knobs[Hue], int(effect.hue));
    m_deinterlace->setChecked(effect.deinterlace != 0);
}

void EffectPage::showVolume(const CIEffectA& effect)
{
    const QScopedValueRollback guard(m_isEffectUpdating, true);
    show(m_knobs[Volume], percentOf(effect));
}
