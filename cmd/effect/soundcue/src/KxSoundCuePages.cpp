/*
 * Shows a cue's properties on two pages and turns what the user enters into undoable changes. A
 * control's notification arrives in onCommand or onScroll, which calls a setter or On handler;
 * that one builds commands through the effect and passes them to runChain. In the other direction,
 * showEffect copies the stored properties into the edits and check boxes, and the timing page does
 * so again after most changes and after a refusal. Both pages hold a plain pointer to the current
 * cue, and their setters do nothing while it is null.
 */
#include <soundcue/KxSoundCueEffect.h>

#include <framework/KxMetaMgr.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxErrorMgr.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcControlCore.h>
#include <uikit/QbMfcDDX.h>

#include <cmath>

namespace plui = plat::ui;

namespace {
// The slider has 100 steps for each factor of ten, and the pitch range 0.1 to 10 spans two of
// them. The two conversion functions below rely on this.
constexpr int kPitchSliderMax = 200;
constexpr int kVolumeSliderMax = 100;
// Code of a scroll bar's end-of-drag notification.
bool endOfDrag(plui::Scroll how) { return how == plui::Scroll::EndScroll; }
}  // namespace

KxSoundCuePropPage::KxSoundCuePropPage(const QbString& module)
    : KxCPropertyPage(module, templateId, 0) {
    volumeEdit.setRange(0, 100);
    volumeEdit.setFormat("%.4g");
    pitchEdit.setRange(KxSoundCueEffect::kMinPitch, KxSoundCueEffect::kMaxPitch);
    pitchEdit.setFormat("%.4g");
    pitchEdit.setSpinIncrement(0.1f);
    pitchEdit.setSpinAccel(0.1f);
}

// The extra 0.5 makes the cast round to the nearest step. Pitch 0.1 gives 0, 1 gives 100, 2 gives
// 130 (from 130.6) and 10 gives 200.
int KxSoundCuePropPage::pitchSliderPosition(float pitch) {
    // Keeps zero, negative and NaN values away from the logarithm.
    if (!(pitch > 0)) pitch = KxSoundCueEffect::kMinPitch;
    return static_cast<int>(100.5 + 100.0 * std::log10(pitch));
}

// Inverse of pitchSliderPosition: 0 gives 0.1, 100 gives 1, 150 about 3.162 and 200 gives 10.
// Steps are coarse: pitch 2 sits at 130, which reads back as about 1.995, so the edit is filled
// from the stored pitch and not from the slider.
float KxSoundCuePropPage::pitchOfSliderPosition(int position) {
    return static_cast<float>(std::pow(10.0, position * 0.01 - 1.0));
}

void KxSoundCuePropPage::setEffect(KxEffect* newEffect) {
    // An effect of another type gives null; the controls then keep their old contents.
    effect = dynamic_cast<KxSoundCueEffect*>(newEffect);
    showEffect();
}

bool KxSoundCuePropPage::onInitDialog() {
    const bool result = KxCPropertyPage::onInitDialog();
    // The ranges come before showEffect, which places the thumbs within them.
    control<plui::Slider>(kVolumeSlider).setRange(0, kVolumeSliderMax);
    control<plui::Slider>(kPitchSlider).setRange(0, kPitchSliderMax);
    showEffect();
    return result;
}

void KxSoundCuePropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    DDX_QbMfcEdit(dx, kVolumeEdit, volumeEdit);
    DDX_QbMfcEdit(dx, kPitchEdit, pitchEdit);
    dx.prepare(kVolumeSlider);
    dx.prepare(kPitchSlider);
}

void KxSoundCuePropPage::showEffect() {
    if (effect == nullptr) return;
    const float volume = effect->floatOf("intensity");
    const float pitch = effect->floatOf("pitch");
    volumeEdit.setValue(volume * 100);
    pitchEdit.setValue(pitch);
    // The edits take their values even before the window exists; the sliders cannot, so
    // onInitDialog calls this again.
    if (!hasWindow()) return;
    control<plui::Slider>(kVolumeSlider).setPosition(static_cast<int>(volume * 100));
    control<plui::Slider>(kPitchSlider).setPosition(pitchSliderPosition(pitch));
}

bool KxSoundCuePropPage::onCommand(plui::ControlId id, int code) {
    if (id == kVolumeEdit && code == QBMFC_APPLY) {
        // The edit counts in percent: 75 is stored as 0.75.
        setVolume(volumeEdit.getValue() * 0.01f);
        return true;
    }
    if (id == kPitchEdit && code == QBMFC_APPLY) {
        setPitch(pitchEdit.getValue());
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxSoundCuePropPage::onScroll(plui::Orientation o, plui::Scroll how, int pos,
                                  plui::Window* bar) {
    KxCPropertyPage::onScroll(o, how, pos, bar);
    if (bar == nullptr || !hasWindow()) return;
    // The edit follows the thumb; the value is set once, when it is let go.
    if (bar == &control<plui::Slider>(kVolumeSlider)) {
        const int position = control<plui::Slider>(kVolumeSlider).position();
        volumeEdit.setValue(static_cast<float>(position));
        if (endOfDrag(how)) setVolume(position * 0.01f);
    } else if (bar == &control<plui::Slider>(kPitchSlider)) {
        // Converted once, so the edit and the stored value agree: with the thumb at 150 both get
        // about 3.162.
        const float pitch = pitchOfSliderPosition(control<plui::Slider>(kPitchSlider).position());
        pitchEdit.setValue(pitch);
        if (endOfDrag(how)) setPitch(pitch);
    }
}

void KxSoundCuePropPage::setVolume(float volume) {
    if (effect == nullptr) return;
    effect->runChain({effect->makeSetFloat("intensity", volume, 6, 9)});
}

void KxSoundCuePropPage::setPitch(float pitch) {
    if (effect == nullptr || !(pitch > 0)) return;
    // Negative only without a sound asset; then there is no length to adapt and the pitch is set
    // alone.
    const float seconds = effect->playSecondsAt(pitch);
    KxCmd* setPitchCmd = effect->makeSetFloat("pitch", pitch, 11, 12);
    if (seconds < 0) {
        effect->runChain({setPitchCmd});
        return;
    }
    // The length of one play follows the pitch, in the same undo step.
    KxCmd* cycle = effect->makeSetTime("cycleInterval", seconds, 11, 12);
    KxCmd* duration = effect->makeSetTime("duration", seconds, 11, 12);
    // As in updateDuration, a looping cue keeps its own stop time. Without a loop it is set too: a
    // 6 s sound at pitch 1.5 gets 4 s in all three times.
    if (effect->boolOf("loop"))
        effect->runChain({setPitchCmd, cycle, duration});
    else
        effect->runChain(
            {setPitchCmd, cycle, duration, effect->makeSetTime("fixedDuration", seconds, 11, 12)});
}

KxPlayTimingPropPage::KxPlayTimingPropPage(const QbString& module)
    : KxCPropertyPage(module, templateId, 0) {
    // The stop time cannot be 0, while 0 is valid for the others and means no variation or no
    // fade.
    stopAfterEdit.setRange(0.01f, 9999);
    for (QbMfcFloatEdit* edit : {&variationEdit, &fadeInEdit, &fadeOutEdit})
        edit->setRange(0, 9999);
    for (QbMfcFloatEdit* edit : {&stopAfterEdit, &variationEdit, &fadeInEdit, &fadeOutEdit})
        edit->setFormat("%.4g");
}

void KxPlayTimingPropPage::setEffect(KxEffect* newEffect) {
    effect = dynamic_cast<KxSoundCueEffect*>(newEffect);
    showEffect();
}

void KxPlayTimingPropPage::showEffect() {
    if (effect == nullptr) return;
    // While updating is set, onCommand ignores apply notifications, so filling the edits does not
    // write the values back. The former state is restored instead of false, so a nested call does
    // not lift the outer one's guard.
    const bool was = updating;
    updating = true;
    loop = effect->boolOf("loop") ? 1 : 0;
    stopAfter = effect->boolOf("fixedDurationFlag") ? 1 : 0;
    hardStop = effect->boolOf("hardStop") ? 1 : 0;
    pause = effect->boolOf("stopMeansPause") ? 1 : 0;
    stopAfterEdit.setValue(static_cast<float>(effect->secondsOf("fixedDuration")));
    variationEdit.setValue(static_cast<float>(effect->secondsOf("fixedDurationDelta")));
    fadeInEdit.setValue(static_cast<float>(effect->secondsOf("dampStartDuration")));
    fadeOutEdit.setValue(static_cast<float>(effect->secondsOf("dampStopDuration")));
    // Pausing is offered without an asset and for sounds that are not MIDI.
    pauseEnabled = effect->getAsset(0) == nullptr || effect->soundIsMidi() == 0;
    if (hasWindow()) updateData(false);
    updating = was;
}

bool KxPlayTimingPropPage::onInitDialog() {
    const bool result = KxCPropertyPage::onInitDialog();
    showEffect();
    return result;
}

void KxPlayTimingPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    dx.check(kLoopCheck, loop);
    dx.check(kStopAfterCheck, stopAfter);
    DDX_QbMfcEdit(dx, kStopAfterEdit, stopAfterEdit);
    DDX_QbMfcEdit(dx, kVariationEdit, variationEdit);
    DDX_QbMfcEdit(dx, kFadeInEdit, fadeInEdit);
    DDX_QbMfcEdit(dx, kFadeOutEdit, fadeOutEdit);
    dx.check(kHardStopCheck, hardStop);
    dx.check(kPauseCheck, pause);
    // Must follow the checks above, which bring loop and stopAfter up to date. The stop controls
    // work only for a looping cue, and the two times only with its stop switched on.
    dx.prepare(kStopAfterCheck).enable(loop != 0);
    dx.prepare(kStopAfterEdit).enable(loop != 0 && stopAfter != 0);
    dx.prepare(kVariationEdit).enable(loop != 0 && stopAfter != 0);
    dx.prepare(kPauseCheck).enable(pauseEnabled);
}

// The parameter value refers to a page member that updateData refreshes, so it is read only
// afterwards. True means the box differs from the stored property; a click that changes nothing
// makes no undo step.
bool KxPlayTimingPropPage::checkBox(plui::ControlId, int& value, const char* property) {
    if (!updateData(true)) return false;
    return (value != 0) != effect->boolOf(property);
}

bool KxPlayTimingPropPage::onCommand(plui::ControlId id, int code) {
    if (effect != nullptr && code == plui::code::Clicked) {
        if (id == kLoopCheck && checkBox(id, loop, "loop")) OnLoop(loop != 0);
        if (id == kStopAfterCheck && checkBox(id, stopAfter, "fixedDurationFlag"))
            OnStopAfter(stopAfter != 0);
        if (id == kHardStopCheck && checkBox(id, hardStop, "hardStop")) OnHardStop(hardStop != 0);
        if (id == kPauseCheck && checkBox(id, pause, "stopMeansPause"))
            OnStopMeansPause(pause != 0);
    }
    // Unlike the sound page, this one passes handled commands on to the base class as well.
    if (effect != nullptr && code == QBMFC_APPLY && !updating) {
        if (id == kStopAfterEdit) OnStopAfterTime(stopAfterEdit.getValue());
        if (id == kVariationEdit) OnVariation(variationEdit.getValue());
        if (id == kFadeInEdit) OnFadeIn(fadeInEdit.getValue());
        if (id == kFadeOutEdit) OnFadeOut(fadeOutEdit.getValue());
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxPlayTimingPropPage::OnLoop(bool on) {
    if (effect == nullptr) return;
    loop = on ? 1 : 0;
    KxCmd* setLoop = effect->makeSetBool("loop", on, 4, 7);
    // Set in both directions: a cue without a loop has to end by its time, and one that begins to
    // loop starts out with its stop switched on. Switching the loop off with a cycle of 3 s also
    // turns a stop time of 12 s into 3 s.
    KxCmd* flag = effect->makeSetBool("fixedDurationFlag", 1, 4, 7);
    if (on)
        effect->runChain({setLoop, flag});
    else
        // Without a loop the cue plays the sound once.
        effect->runChain(
            {setLoop, flag,
             effect->makeSetTime("fixedDuration", effect->secondsOf("cycleInterval"), 4, 7)});
    // The flag and perhaps the stop time changed along with the loop, so the whole page is read
    // again.
    showEffect();
}

void KxPlayTimingPropPage::OnStopAfter(bool on) {
    if (effect == nullptr) return;
    stopAfter = on ? 1 : 0;
    effect->runChain({effect->makeSetBool("fixedDurationFlag", on, 15, 16)});
    if (!on) {
        KxLGTopLevel* view = KxLGTopLevel::find(effect->getMetaMgr());
        // There may be no link graph view for this meta manager.
        if (view != nullptr)
            view->rewireStopOutput(effect, effect->getTapIndex(KxEffect::TAP_STOP_TIME));
    }
    showEffect();
}

void KxPlayTimingPropPage::OnHardStop(bool on) {
    if (effect == nullptr) return;
    effect->runChain({effect->makeSetBool("hardStop", on, 24, 25)});
}

void KxPlayTimingPropPage::OnStopMeansPause(bool on) {
    if (effect == nullptr) return;
    // Both fields change in one undo step, so they stay opposites: switched on, stopMeansPause is
    // 1 and restartAtBeginning 0.
    effect->runChain({effect->makeSetBool("stopMeansPause", on, 28, 29),
                      effect->makeSetBool("restartAtBeginning", !on, 28, 29)});
}

// Collects what the edits show as a candidate. The callers replace one member with the new value,
// so the check sees it together with the other three before anything is stored.
KxPlayTimingPropPage::Times KxPlayTimingPropPage::shown() const {
    return {stopAfterEdit.getValue(), variationEdit.getValue(), fadeInEdit.getValue(),
            fadeOutEdit.getValue()};
}

// The play time less its variation must hold both fades; an exact fit passes. With stop 5,
// variation 1 and fades 1.5 and 2, 4 is enough for 3.5; a fade-out of 3 needs 4.5 and fails.
bool KxPlayTimingPropPage::timesFit(const Times& t) const {
    return t.stopAfter - t.variation >= t.fadeIn + t.fadeOut;
}

void KxPlayTimingPropPage::refuse(long message) {
    KxErrorMgr::postErrorMessage(QbString(KxSoundCueEffect::kModule),
                                 static_cast<unsigned long>(message), nullptr, 0);
    // Overwrites the refused number with the stored one, so shown() does not carry it into the
    // next check.
    showEffect();
}

bool KxPlayTimingPropPage::applied(bool ran) {
    // The edits show what is stored, so the next check sees it.
    showEffect();
    return ran;
}

bool KxPlayTimingPropPage::OnStopAfterTime(double seconds) {
    Times t = shown();
    t.stopAfter = seconds;
    return applyStop(t, "fixedDuration", seconds, 13, 14);
}

bool KxPlayTimingPropPage::OnVariation(double seconds) {
    Times t = shown();
    t.variation = seconds;
    return applyStop(t, "fixedDurationDelta", seconds, 21, 22);
}

bool KxPlayTimingPropPage::applyStop(const Times& t, const char* field, double seconds,
                                     unsigned int nameId, unsigned int tipId) {
    if (effect == nullptr) return false;
    // Tested first to give the more exact message, as timesFit would fail here too. Stop 3 with
    // variation 4 ends here; stop 3 with variation 2 and fades of 0.5 and 1 passes and is refused
    // below, since 1 is less than 1.5.
    if (t.variation > t.stopAfter) {
        refuse(kVariationTooLarge);
        return false;
    }
    if (!timesFit(t)) {
        refuse(kNoRoomForFades);
        return false;
    }
    return applied(effect->runChain({effect->makeSetTime(field, seconds, nameId, tipId)}));
}

bool KxPlayTimingPropPage::OnFadeIn(double seconds) {
    Times t = shown();
    t.fadeIn = seconds;
    return applyFade(t, "dampStartDuration", "fadeIn", seconds, 17, 18);
}

bool KxPlayTimingPropPage::OnFadeOut(double seconds) {
    Times t = shown();
    t.fadeOut = seconds;
    return applyFade(t, "dampStopDuration", "fadeOut", seconds, 19, 20);
}

bool KxPlayTimingPropPage::applyFade(const Times& t, const char* field, const char* flag,
                                     double seconds, unsigned int nameId, unsigned int tipId) {
    if (effect == nullptr) return false;
    // Looping without a stop, the sound plays long enough for any fade.
    const bool endless = effect->boolOf("loop") && !effect->boolOf("fixedDurationFlag");
    // A cue that does not loop is still checked, as its stop time is normally one play: fades of 2
    // s and 2 s are refused for 3 s, but accepted when it loops without a stop.
    if (!timesFit(t) && !endless) {
        refuse(kNoRoomForFades);
        return false;
    }
    // Duration and flag go in one undo step, so the flag is on exactly when the fade is longer
    // than 0, as setUpClass derives it.
    return applied(effect->runChain({effect->makeSetTime(field, seconds, nameId, tipId),
                                     effect->makeSetBool(flag, seconds > 0, nameId, tipId)}));
}
