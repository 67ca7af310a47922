/*
 * Moves values between the page's controls and the effect's properties. Loading fills the edits
 * and radio indices from the properties, and exchange carries them to the window. An edit or click
 * comes back through onCommand to a handler, which checks it and then either sets the property or
 * restores the edit. Sizes are multiplied by 100 on the way in and divided by 100 on the way out,
 * while durations stay in seconds.
 */
#include <ripple/KxRippleEffect.h>

#include <basics/QbResetter.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxErrorMgr.h>
#include <platformui/Controls.h>

namespace plui = plat::ui;

namespace {
const char* const kRippleModule = "ripple";
// Sizes are stored as parts of the placard and shown in percent.
constexpr float kRipplePercent = 100.0f;
}  // namespace

KxRipplePropPage::KxRipplePropPage(const QbString& module)
    : KxTimingPropPage(module, templateId, kRippleModule) {
    // The limits are in the units shown. Wave length 5 to 100 and magnitude 1 to 25 are stored as
    // 0.05 to 1 and 0.01 to 0.25, the same ranges the upgrade of old meshes clamps to. Variations
    // may be 0, which their values may not.
    setUpEdit(durationEdit, 0.01f, 9999.0f);
    setUpEdit(durationDeltaEdit, 0.0f, 9999.0f);
    setUpEdit(distanceEdit, 1.0f, 500.0f);
    setUpEdit(distanceDeltaEdit, 0.0f, 500.0f);
    setUpEdit(waveLengthEdit, 5.0f, 100.0f);
    setUpEdit(waveLengthDeltaEdit, 0.0f, 100.0f);
    setUpEdit(magnitudeEdit, 1.0f, 25.0f);
    setUpEdit(magnitudeDeltaEdit, 0.0f, 25.0f);
}

void KxRipplePropPage::exchange(plui::Exchange& dx) {
    // Moving text into a control can raise a change that asks for another exchange, so a nested
    // call returns at once. The resetter is made while the flag is still false, so that value
    // comes back on leaving.
    if (exchanging) return;
    QbResetter<bool> once(exchanging);
    exchanging = true;
    KxTimingPropPage::exchange(dx);
    DDX_QbMfcEdit(dx, kDuration, durationEdit);
    DDX_QbMfcEdit(dx, kDurationDelta, durationDeltaEdit);
    DDX_QbMfcEdit(dx, kDistance, distanceEdit);
    DDX_QbMfcEdit(dx, kDistanceDelta, distanceDeltaEdit);
    DDX_QbMfcEdit(dx, kWaveLength, waveLengthEdit);
    DDX_QbMfcEdit(dx, kWaveLengthDelta, waveLengthDeltaEdit);
    DDX_QbMfcEdit(dx, kMagnitude, magnitudeEdit);
    DDX_QbMfcEdit(dx, kMagnitudeDelta, magnitudeDeltaEdit);
    // A radio group is held as the index of its chosen button. The pointer start is the last of
    // the seven start buttons, index 6, which matches kStartAtPointer.
    dx.radio(kShapeRings, shape);
    dx.radio(kStartRandom, startAt);
    auto* ripple = dynamic_cast<KxRippleEffect*>(effect);
    // These run after the radio groups are read, so a click on another shape enables or disables
    // the centre start in the same exchange.
    control<plui::Window>(kStartCentre).enable(shape == 0);
    control<plui::Window>(kStartPointer).enable(ripple != nullptr && ripple->mousePositionOK());
}

bool KxRipplePropPage::onInitDialog() {
    KxTimingPropPage::onInitDialog();
    for (QbMfcFloatEdit* edit :
         {&durationEdit, &durationDeltaEdit, &distanceEdit, &distanceDeltaEdit, &waveLengthEdit,
          &waveLengthDeltaEdit, &magnitudeEdit, &magnitudeDeltaEdit})
        edit->showSpinner(true);
    return true;
}

void KxRipplePropPage::setEffect(KxEffect* newEffect) {
    // A null effect is stored too, and onCommand then leaves the page's own handlers out. The
    // edits keep what they last showed.
    effect = newEffect;
    if (effect == nullptr) return;
    loadEffect();
    // The members can be loaded before the window exists; the controls are filled only once it
    // does.
    if (hasWindow()) updateData(false);
}

void KxRipplePropPage::loadEffect() {
    durationEdit.setValue(seconds("fixedDuration"));
    durationDeltaEdit.setValue(seconds("fixedDurationDelta"));
    // A stored distance of 0.5 is shown as 50.
    distanceEdit.setValue(floatProperty("distance") * kRipplePercent);
    distanceDeltaEdit.setValue(floatProperty("distanceDelta") * kRipplePercent);
    waveLengthEdit.setValue(floatProperty("waveLength") * kRipplePercent);
    waveLengthDeltaEdit.setValue(floatProperty("waveLengthDelta") * kRipplePercent);
    magnitudeEdit.setValue(floatProperty("magnitude") * kRipplePercent);
    magnitudeDeltaEdit.setValue(floatProperty("magnitudeDelta") * kRipplePercent);
    shape = intProperty("waveShape");
    startAt = intProperty("startAt");
    // Without a mouse initiator there is no pointer to start from.
    auto* ripple = dynamic_cast<KxRippleEffect*>(effect);
    // Only the page's index changes here. The property keeps 6, so loading again after a mouse
    // initiator is wired shows the pointer start.
    if (ripple != nullptr && !ripple->mousePositionOK() &&
        startAt == KxRippleEffect::kStartAtPointer)
        startAt = 0;
}

bool KxRipplePropPage::onCommand(plui::ControlId id, int code) {
    using P = KxRipplePropPage;
    // Both shape buttons lead to one handler, which reads the group's new index and does not need
    // to know which button was clicked.
    static constexpr KxTimingHandler<P> map[] = {
        {kDuration, QBMFC_APPLY, &P::OnChangeDuration},
        {kDurationDelta, QBMFC_APPLY, &P::OnChangeDurationDelta},
        {kDistance, QBMFC_APPLY, &P::OnChangeDistance},
        {kDistanceDelta, QBMFC_APPLY, &P::OnChangeDistanceDelta},
        {kWaveLength, QBMFC_APPLY, &P::OnChangeWaveLength},
        {kWaveLengthDelta, QBMFC_APPLY, &P::OnChangeWaveLengthDelta},
        {kMagnitude, QBMFC_APPLY, &P::OnChangeMagnitude},
        {kMagnitudeDelta, QBMFC_APPLY, &P::OnChangeMagnitudeDelta},
        {kShapeRings, plui::code::Clicked, &P::OnShapeClicked},
        {kShapeStraight, plui::code::Clicked, &P::OnShapeClicked}};
    // The handlers write to the effect, so without one the command goes straight to the base page.
    if (effect == nullptr) return KxTimingPropPage::onCommand(id, code);
    if (kxTimingDispatch(this, map, id, code)) return true;
    if (code == plui::code::Clicked)
        for (plui::ControlId button : kStartButtons)
            if (id == button) {
                OnStartClicked();
                return true;
            }
    return KxTimingPropPage::onCommand(id, code);
}

void KxRipplePropPage::OnChangeDuration() {
    // An equal variation is allowed. With a variation of 4 s, a duration of 3 s is refused.
    if (durationDeltaEdit.getValue() > durationEdit.getValue()) {
        refuse(durationEdit, "fixedDuration", 9);
        return;
    }
    // The clock's cycle follows the duration, in the same undo step.
    const float value = durationEdit.getValue();
    // The cycle is written only if the duration was, so a failed change leaves the two in step.
    if (setTime("fixedDuration", value, 7, 8)) setTime("cycleInterval", value, 7, 8, true);
}

void KxRipplePropPage::OnChangeDurationDelta() {
    if (durationDeltaEdit.getValue() > durationEdit.getValue())
        refuse(durationDeltaEdit, "fixedDurationDelta", 9);
    else
        setTime("fixedDurationDelta", durationDeltaEdit.getValue(), 5, 6);
}

void KxRipplePropPage::refuseSize(QbMfcFloatEdit& edit, const char* property,
                                  unsigned int message) {
    KxErrorMgr::postErrorMessage(QbString(kRippleModule), message, nullptr, 0);
    // The edit goes back to the stored value, so the page does not keep showing a number the
    // effect lacks.
    edit.setValue(floatProperty(property) * kRipplePercent);
}

// The first argument must be the same edit as one of the next two: it is the one written or put
// back, while the pair is compared. Both are in percent, so the comparison needs no conversion.
// With distance 50 and variation 40, entering 30 is refused and 50 returns; entering 10 as
// magnitude with no variation stores 0.1.
void KxRipplePropPage::changeSize(QbMfcFloatEdit& edited, QbMfcFloatEdit& value,
                                  QbMfcFloatEdit& delta, const Target& target,
                                  unsigned int message) {
    if (delta.getValue() > value.getValue())
        refuseSize(edited, target.property, message);
    else
        setFloat(target.property, edited.getValue() / kRipplePercent, target.undoId, target.tipId);
}

void KxRipplePropPage::OnChangeDistance() {
    changeSize(distanceEdit, distanceEdit, distanceDeltaEdit, {"distance", 12, 13}, 14);
}
// A value and its variation share one message, here 14, because both break the same rule.
void KxRipplePropPage::OnChangeDistanceDelta() {
    changeSize(distanceDeltaEdit, distanceEdit, distanceDeltaEdit, {"distanceDelta", 10, 11}, 14);
}
void KxRipplePropPage::OnChangeWaveLength() {
    changeSize(waveLengthEdit, waveLengthEdit, waveLengthDeltaEdit, {"waveLength", 22, 23}, 24);
}
void KxRipplePropPage::OnChangeWaveLengthDelta() {
    changeSize(waveLengthDeltaEdit, waveLengthEdit, waveLengthDeltaEdit,
               {"waveLengthDelta", 20, 21}, 24);
}
void KxRipplePropPage::OnChangeMagnitude() {
    changeSize(magnitudeEdit, magnitudeEdit, magnitudeDeltaEdit, {"magnitude", 17, 18}, 19);
}
void KxRipplePropPage::OnChangeMagnitudeDelta() {
    changeSize(magnitudeDeltaEdit, magnitudeEdit, magnitudeDeltaEdit, {"magnitudeDelta", 15, 16},
               19);
}

void KxRipplePropPage::OnShapeClicked() {
    // The old index is kept because updateData overwrites the member. Clicking the chosen button
    // again then sets nothing and adds no undo step, and -1, no button chosen, is not stored.
    const int before = shape;
    if (!updateData(true) || shape == before || shape < 0) return;
    setInt32("waveShape", shape, 25, 26);
}

void KxRipplePropPage::OnStartClicked() {
    const int before = startAt;
    // As with the shape, only a real change of index reaches the property.
    if (!updateData(true) || startAt == before || startAt < 0) return;
    setInt32("startAt", startAt, 27, 28);
}
