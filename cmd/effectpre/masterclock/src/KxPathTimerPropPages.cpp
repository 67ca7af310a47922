/*
 * Two property pages, one-shot and looping, edit the timing of one effect. setEffect copies the
 * stored properties into the page's members, and onCommand routes an applied edit or a clicked box
 * to its handler. The handler passes the values shown on the page, with its property and text ids,
 * to the shared rules of KxTimingPropPage, which refuse the edit or run a set command. Both pages
 * hold their updating flag while loading and handling, so an edit notification raised in between
 * does nothing.
 */
#include <masterclock/KxPathTimerPropPages.h>

#include <basics/QbResetter.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

namespace plui = plat::ui;

namespace {
constexpr const char* kPathModule = "masterclock";
constexpr const char* kPathDuration = "fixedDuration";
constexpr const char* kPathVariation = "fixedDurationDelta";
constexpr const char* kPathHardStop = "hardStop";
constexpr int kPathClicked = plui::code::Clicked;

// Holds `flag` true until the guard goes; `busy` tells whether it was set.
struct PathUpdating {
    // `busy` must copy the flag before the body sets it. A guard made while another is alive
    // therefore finds `busy` true, which is how the edit handlers notice that they were entered
    // from within an update.
    explicit PathUpdating(bool& flag) : busy(flag), reset(flag) { flag = true; }
    bool busy;
    QbResetter<bool> reset;
};
}  // namespace

// ---- one-shot page ----

KxPath1ShotTimerPropPage::KxPath1ShotTimerPropPage(const QbString& module)
    : KxTimingPropPage(module, templateId, kPathModule) {
    // A duration has a low limit above zero, while a variation and the eases may be 0, meaning
    // none.
    setUpEdit(durationEdit, 0.01f, 9999.0f);
    setUpEdit(variationEdit, 0.0f, 9999.0f);
    setUpEdit(easeInEdit, 0.0f, 9999.0f);
    setUpEdit(easeOutEdit, 0.0f, 9999.0f);
    // This page edits easeInTime and easeOutTime, but the clock's own values are dampStartDuration
    // and dampStopDuration. With this flag the base class copies the first pair to the second
    // after a command of this page.
    followsEaseTimes = true;
}

void KxPath1ShotTimerPropPage::exchange(plui::Exchange& dx) {
    KxTimingPropPage::exchange(dx);
    for (plui::ControlId id : {kDurationLabel, kVariationLabel, kEaseInLabel, kEaseOutLabel})
        dx.prepare(id);
    DDX_QbMfcEdit(dx, kDuration, durationEdit);
    DDX_QbMfcEdit(dx, kVariation, variationEdit);
    DDX_QbMfcEdit(dx, kEaseIn, easeInEdit);
    DDX_QbMfcEdit(dx, kEaseOut, easeOutEdit);
    dx.check(kHardStop, hardStop);
}

bool KxPath1ShotTimerPropPage::onInitDialog() {
    KxTimingPropPage::onInitDialog();
    for (QbMfcFloatEdit* e : {&durationEdit, &variationEdit, &easeInEdit, &easeOutEdit})
        e->showSpinner(true);
    return true;
}

void KxPath1ShotTimerPropPage::setEffect(KxEffect* newEffect) {
    // Filling the edits below may raise notifications; with the flag set, the edit handlers ignore
    // them and run no command.
    PathUpdating guard(updating);
    effect = newEffect;
    // Without an effect the members keep their last values, and onCommand dispatches nothing to
    // the handlers.
    if (effect == nullptr) return;
    durationEdit.setValue(seconds(kPathDuration));
    variationEdit.setValue(seconds(kPathVariation));
    hardStop = intProperty(kPathHardStop);
    // Only shown: the clock's copies follow with the next command.
    easeInEdit.setValue(seconds("easeInTime"));
    easeOutEdit.setValue(seconds("easeOutTime"));
    // The effect can be set before the page has a window; the members then hold the values until a
    // later exchange.
    if (hasWindow()) updateData(false);
}

bool KxPath1ShotTimerPropPage::onCommand(plui::ControlId id, int code) {
    using P = KxPath1ShotTimerPropPage;
    static constexpr KxTimingHandler<P> map[] = {
        {kDuration, QBMFC_APPLY, &P::OnChangeDuration},
        {kVariation, QBMFC_APPLY, &P::OnChangeDurationVariation},
        {kEaseIn, QBMFC_APPLY, &P::OnChangeEaseIn},
        {kEaseOut, QBMFC_APPLY, &P::OnChangeEaseOut},
        {kHardStop, kPathClicked, &P::OnCheckStopEvent}};
    // With no effect, or no entry matching both id and code, the notification goes on to the base
    // class.
    if (effect != nullptr && kxTimingDispatch(this, map, id, code)) return true;
    return KxTimingPropPage::onCommand(id, code);
}

KxTimingPropPage::Times KxPath1ShotTimerPropPage::times() const {
    // Taken from the edits, not from the stored properties, so the rules judge the new value
    // together with the other three as shown.
    return {durationEdit.getValue(), variationEdit.getValue(), easeInEdit.getValue(),
            easeOutEdit.getValue()};
}

void KxPath1ShotTimerPropPage::OnChangeDuration() {
    // The guard lives to the end of the if statement, so it also covers the stored value that a
    // refusal writes back into the edit. 27 is the message for a variation above the duration, 29
    // for eases that do not fit. With duration 5, variation 1 and eases 2 and 2, 4 s remain for 4
    // s of easing and the edit is accepted; with variation 2 it is refused with 29.
    if (PathUpdating guard(updating); !guard.busy)
        changeDuration(durationEdit, {kPathDuration, 11, 13}, times(), false, 27, 29);
}
void KxPath1ShotTimerPropPage::OnChangeDurationVariation() {
    // Raising the variation can break the same two rules as lowering the duration, hence the same
    // messages; a refusal restores the variation only.
    if (PathUpdating guard(updating); !guard.busy)
        changeDuration(variationEdit, {kPathVariation, 15, 17}, times(), false, 27, 29);
}
void KxPath1ShotTimerPropPage::OnChangeEaseIn() {
    // Always checked here, since this page has no stop-after box that could make the run endless.
    if (PathUpdating guard(updating); !guard.busy)
        changeEase(easeInEdit, {"easeInTime", 2, 4}, times(), true, 29);
}
void KxPath1ShotTimerPropPage::OnChangeEaseOut() {
    if (PathUpdating guard(updating); !guard.busy)
        changeEase(easeOutEdit, {"easeOutTime", 7, 9}, times(), true, 29);
}

void KxPath1ShotTimerPropPage::OnCheckStopEvent() {
    // A box handler does not ask `busy`; its guard only silences the edit handlers while applyBox
    // exchanges the page's data.
    PathUpdating guard(updating);
    applyBox(hardStop, {kPathHardStop, 23, 25});
}

// ---- looping page ----

KxPathLoopTimerPropPage::KxPathLoopTimerPropPage(const QbString& module)
    : KxTimingPropPage(module, templateId, kPathModule) {
    for (QbMfcFloatEdit* e : {&cycleEdit, &durationEdit}) setUpEdit(*e, 0.01f, 3600.0f);
    for (QbMfcFloatEdit* e : {&cycleVariationEdit, &variationEdit, &easeInEdit, &easeOutEdit})
        setUpEdit(*e, 0.0f, 3600.0f);
}

void KxPathLoopTimerPropPage::exchange(plui::Exchange& dx) {
    KxTimingPropPage::exchange(dx);
    DDX_QbMfcEdit(dx, kCycle, cycleEdit);
    DDX_QbMfcEdit(dx, kCycleVariation, cycleVariationEdit);
    dx.check(kStopAfter, stopAfter);
    DDX_QbMfcEdit(dx, kDuration, durationEdit);
    DDX_QbMfcEdit(dx, kVariation, variationEdit);
    dx.check(kHardStop, hardStop);
    DDX_QbMfcEdit(dx, kEaseIn, easeInEdit);
    DDX_QbMfcEdit(dx, kEaseOut, easeOutEdit);
    dx.check(kContinue, continueFromCurrent);
    // Duration and variation count only with a stop after a set time. This must follow the
    // stop-after check above, so that a click read from the box enables or disables the two edits
    // in the same exchange.
    for (plui::ControlId id : {kDuration, kVariation})
        dx.dialog().control<plui::Window>(id).enable(stopAfter != 0);
}

bool KxPathLoopTimerPropPage::onInitDialog() {
    KxTimingPropPage::onInitDialog();
    for (QbMfcFloatEdit* e : {&cycleEdit, &cycleVariationEdit, &durationEdit, &variationEdit,
                              &easeInEdit, &easeOutEdit})
        e->showSpinner(true);
    return true;
}

void KxPathLoopTimerPropPage::setEffect(KxEffect* newEffect) {
    PathUpdating guard(updating);
    effect = newEffect;
    if (effect == nullptr) return;
    cycleEdit.setValue(seconds("cycleInterval"));
    cycleVariationEdit.setValue(seconds("cycleIntervalDelta"));
    stopAfter = intProperty("fixedDurationFlag");
    durationEdit.setValue(seconds(kPathDuration));
    variationEdit.setValue(seconds(kPathVariation));
    hardStop = intProperty(kPathHardStop);
    // This page edits the clock's own ease values directly, so it leaves followsEaseTimes false
    // and needs no copying.
    easeInEdit.setValue(seconds("dampStartDuration"));
    easeOutEdit.setValue(seconds("dampStopDuration"));
    continueFromCurrent = intProperty("continueFromCurrentParam");
    if (hasWindow()) updateData(false);
}

bool KxPathLoopTimerPropPage::onCommand(plui::ControlId id, int code) {
    using P = KxPathLoopTimerPropPage;
    static constexpr KxTimingHandler<P> map[] = {
        {kCycle, QBMFC_APPLY, &P::OnChangeCycleDuration},
        {kCycleVariation, QBMFC_APPLY, &P::OnChangeCycleDurationVariation},
        {kStopAfter, kPathClicked, &P::OnCheckStopAfter},
        {kDuration, QBMFC_APPLY, &P::OnChangeDuration},
        {kVariation, QBMFC_APPLY, &P::OnChangeDurationVariation},
        {kHardStop, kPathClicked, &P::OnCheckStopEvent},
        {kEaseIn, QBMFC_APPLY, &P::OnChangeEaseIn},
        {kEaseOut, QBMFC_APPLY, &P::OnChangeEaseOut},
        {kContinue, kPathClicked, &P::OnStopAfterPauseCheck}};
    if (effect != nullptr && kxTimingDispatch(this, map, id, code)) return true;
    return KxTimingPropPage::onCommand(id, code);
}

KxTimingPropPage::Times KxPathLoopTimerPropPage::times() const {
    return {durationEdit.getValue(), variationEdit.getValue(), easeInEdit.getValue(),
            easeOutEdit.getValue()};
}

void KxPathLoopTimerPropPage::OnChangeCycleDuration() {
    // The variation may equal the cycle here: cycle 2 with variation 2 is stored, variation 2.5 is
    // refused with message 52.
    if (PathUpdating guard(updating); !guard.busy)
        changeCycle(cycleEdit, {"cycleInterval", 35, 37}, cycleEdit.getValue(),
                    cycleVariationEdit.getValue(), false, 52);
}
void KxPathLoopTimerPropPage::OnChangeCycleDurationVariation() {
    if (PathUpdating guard(updating); !guard.busy)
        changeCycle(cycleVariationEdit, {"cycleIntervalDelta", 40, 41}, cycleEdit.getValue(),
                    cycleVariationEdit.getValue(), false, 52);
}
void KxPathLoopTimerPropPage::OnChangeDuration() {
    // The stop-after box is not asked, because the exchange disables this edit and the variation
    // while the box is off.
    if (PathUpdating guard(updating); !guard.busy)
        changeDuration(durationEdit, {kPathDuration, 38, 39}, times(), false, 48, 49);
}
void KxPathLoopTimerPropPage::OnChangeDurationVariation() {
    if (PathUpdating guard(updating); !guard.busy)
        changeDuration(variationEdit, {kPathVariation, 42, 43}, times(), false, 48, 49);
}
void KxPathLoopTimerPropPage::OnChangeEaseIn() {
    // With the box off nothing bounds the run, so eases of 2 and 2 are stored beside a duration of
    // 3. OnCheckStopAfter settles such a mismatch when the box is turned on.
    if (PathUpdating guard(updating); !guard.busy)
        changeEase(easeInEdit, {"dampStartDuration", 44, 45}, times(), stopAfter == 1, 49);
}
void KxPathLoopTimerPropPage::OnChangeEaseOut() {
    if (PathUpdating guard(updating); !guard.busy)
        changeEase(easeOutEdit, {"dampStopDuration", 46, 47}, times(), stopAfter == 1, 49);
}

void KxPathLoopTimerPropPage::OnCheckStopEvent() {
    PathUpdating guard(updating);
    applyBox(hardStop, {kPathHardStop, 50, 51});
}

void KxPathLoopTimerPropPage::OnStopAfterPauseCheck() {
    PathUpdating guard(updating);
    // Writes its own property and leaves the stop-after flag alone.
    applyBox(continueFromCurrent, {"continueFromCurrentParam", 53, 54});
}

void KxPathLoopTimerPropPage::OnCheckStopAfter() {
    PathUpdating guard(updating);
    // applyBox refreshes stopAfter from the control, so the calls after it see the clicked state.
    // The follow-up runs only when the flag's command ran: an unchanged box or a failed command
    // leaves duration and wires as they were. It must come second, because its chained command
    // joins the undo step of the one before.
    if (applyBox(stopAfter, {"fixedDurationFlag", 31, 33}))
        afterStopAfter(stopAfter, times(), {kPathDuration, 38, 39});
}
