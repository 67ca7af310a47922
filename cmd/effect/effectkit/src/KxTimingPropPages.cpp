/*
 * Carries out the load, exchange and command steps of the timing pages and registers their text
 * module at start-up. A handler passes the edited field, its property and the related times to a
 * helper of the base page, so that a change to one time is checked against the others whichever
 * field was typed in. The pages differ in which properties they edit, in whether a variation may
 * equal its length, and in when the eases are checked. What exchange enables depends on the
 * stop-after box or on the radio choices, so those are transferred before the enabling is worked
 * out.
 */
#include <effectkit/KxTimingPropPages.h>

#include <basics/QbResetter.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxEffect.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

namespace plui = plat::ui;

namespace {
// The same name is registered with the resource manager and handed to the base page, so both uses
// must stay equal for the pages' texts to be found.
constexpr const char* kKitModule = "effectkit";
constexpr const char* kKitDuration = "fixedDuration";
constexpr const char* kKitVariation = "fixedDurationDelta";
constexpr const char* kKitHardStop = "hardStop";
constexpr int kKitClicked = plui::code::Clicked;

// The module registration lives as long as the library is loaded.
const QbStartupTask kitRegistrar("FuncRegisterKxEffectKitDll", 10, &RegisterKxEffectKitDll);

// Enables every control of `ids` on the exchange's page.
void kitEnable(plui::Exchange& dx, std::initializer_list<plui::ControlId> ids, bool on) {
    // Fetching the controls as plain windows lets labels, edits, boxes and radio buttons share one
    // list.
    for (plui::ControlId id : ids) dx.dialog().control<plui::Window>(id).enable(on);
}

// Keeps a class's exchange from running inside itself.
struct KitOnce {
    // The members are built in declaration order before the body runs, so `already` records
    // whether an outer call was under way before the flag is raised. A first call sees false and
    // goes on; a call made from inside it sees true and returns.
    explicit KitOnce(bool& flag) : already(flag), reset(flag) { flag = true; }
    bool already;
    QbResetter<bool> reset;
};
}  // namespace

// Runs at start-up through kitRegistrar and again from the tests' SetUp, so it has to stay
// callable more than once.
void RegisterKxEffectKitDll() { KxResourceMgr::Register(QbString(kKitModule)); }

// ---- shaking ----

KxJitterTimingPropPage::KxJitterTimingPropPage(const QbString& module, unsigned int templateId)
    : KxTimingPropPage(module, templateId, kKitModule) {
    // The duration starts at 0.01, not 0, because the variation must stay strictly below it: with
    // a duration of 0 not even a variation of 0 would pass.
    setUpEdit(durationEdit, 0.01f, 9999.0f);
    setUpEdit(variationEdit, 0.0f, 9999.0f);
    setUpEdit(easeInEdit, 0.0f, 9999.0f);
    setUpEdit(easeOutEdit, 0.0f, 9999.0f);
}

void KxJitterTimingPropPage::exchange(plui::Exchange& dx) {
    KitOnce once(exchanging);
    if (once.already) return;
    KxTimingPropPage::exchange(dx);
    dx.check(kStopAfter, stopAfter);
    DDX_QbMfcEdit(dx, kDuration, durationEdit);
    DDX_QbMfcEdit(dx, kVariation, variationEdit);
    dx.check(kHardStop, hardStop);
    DDX_QbMfcEdit(dx, kEaseIn, easeInEdit);
    DDX_QbMfcEdit(dx, kEaseOut, easeOutEdit);
    // Comes after the box's transfer, so it follows a fresh click as well as a freshly loaded
    // effect. The eases stay enabled either way, since they can be set without a fixed duration.
    kitEnable(dx, {kDuration, kVariation}, stopAfter != 0);
}

bool KxJitterTimingPropPage::onInitDialog() {
    KxTimingPropPage::onInitDialog();
    for (QbMfcFloatEdit* e : {&durationEdit, &variationEdit, &easeInEdit, &easeOutEdit})
        e->showSpinner(true);
    return true;
}

void KxJitterTimingPropPage::setEffect(KxEffect* newEffect) {
    effect = newEffect;
    // With no effect the edits keep their former values, and onCommand stops calling this page's
    // handlers.
    if (effect == nullptr) return;
    durationEdit.setValue(seconds(kKitDuration));
    variationEdit.setValue(seconds(kKitVariation));
    stopAfter = intProperty("fixedDurationFlag");
    easeInEdit.setValue(seconds("dampStartDuration"));
    easeOutEdit.setValue(seconds("dampStopDuration"));
    hardStop = intProperty(kKitHardStop);
    // The page may be given its effect before its window is created; then only the members are
    // filled and there is nothing to refresh yet.
    if (hasWindow()) updateData(false);
}

bool KxJitterTimingPropPage::onCommand(plui::ControlId id, int code) {
    using P = KxJitterTimingPropPage;
    // Pairs a control and a notification code with a handler. Boxes react to a click, edits only
    // to QBMFC_APPLY, so other notifications from an edit match no entry.
    static constexpr KxTimingHandler<P> map[] = {
        {kStopAfter, kKitClicked, &P::OnCheckStopAfter},
        {kDuration, QBMFC_APPLY, &P::OnChangeStopAfter},
        {kVariation, QBMFC_APPLY, &P::OnChangeStopAfterVariation},
        {kHardStop, kKitClicked, &P::OnCheckStopEvent},
        {kEaseIn, QBMFC_APPLY, &P::OnChangeEaseIn},
        {kEaseOut, QBMFC_APPLY, &P::OnChangeEaseOut}};
    // Without an effect the table is skipped, which is why most handlers can use the effect
    // without testing it. Whatever finds no entry goes on to the base class.
    if (effect != nullptr && kxTimingDispatch(this, map, id, code)) return true;
    return KxTimingPropPage::onCommand(id, code);
}

KxTimingPropPage::Times KxJitterTimingPropPage::times() const {
    return {durationEdit.getValue(), variationEdit.getValue(), easeInEdit.getValue(),
            easeOutEdit.getValue()};
}

void KxJitterTimingPropPage::OnChangeStopAfter() {
    // The argument true demands a variation strictly below the duration, refused with message 24;
    // message 25 is for eases that do not fit. With a duration of 2, a variation of 2 is refused
    // and 0.5 is accepted.
    changeDuration(durationEdit, {kKitDuration, 5, 6}, times(), true, 24, 25);
}
void KxJitterTimingPropPage::OnChangeStopAfterVariation() {
    changeDuration(variationEdit, {kKitVariation, 3, 4}, times(), true, 24, 25);
}
void KxJitterTimingPropPage::OnChangeEaseIn() {
    // The eases are checked against the duration only while stop-after is on. With it off, an
    // ease-in of 3 is accepted although the stored duration is 2.
    changeEase(easeInEdit, {"dampStartDuration", 11, 12}, times(), stopAfter != 0, 25);
}
void KxJitterTimingPropPage::OnChangeEaseOut() {
    changeEase(easeOutEdit, {"dampStopDuration", 9, 10}, times(), stopAfter != 0, 25);
}
void KxJitterTimingPropPage::OnCheckStopEvent() { applyBox(hardStop, {kKitHardStop, 7, 8}); }

void KxJitterTimingPropPage::OnCheckStopAfter() {
    // The follow-up runs only if the box's change was applied. Switching on with a duration of 2
    // and an ease-in of 3 lengthens the duration to 3 in the same undo step; switching off moves
    // the wires of the stop-time tap.
    if (applyBox(stopAfter, {"fixedDurationFlag", 1, 2}))
        afterStopAfter(stopAfter, times(), {kKitDuration, 5, 6});
}

// ---- swaying ----

KxWaverTimingPropPage::KxWaverTimingPropPage(const QbString& module, unsigned int templateId)
    : KxJitterTimingPropPage(module, templateId) {
    setUpEdit(cycleEdit, 0.01f, 9999.0f);
    setUpEdit(cycleVariationEdit, 0.0f, 9999.0f);
}

void KxWaverTimingPropPage::exchange(plui::Exchange& dx) {
    KitOnce once(exchanging);
    if (once.already) return;
    // The base part transfers its controls under its own flag, so the flag raised here does not
    // block it.
    KxJitterTimingPropPage::exchange(dx);
    DDX_QbMfcEdit(dx, kCycle, cycleEdit);
    DDX_QbMfcEdit(dx, kCycleVariation, cycleVariationEdit);
}

bool KxWaverTimingPropPage::onInitDialog() {
    KxJitterTimingPropPage::onInitDialog();
    cycleEdit.showSpinner(true);
    cycleVariationEdit.showSpinner(true);
    return true;
}

void KxWaverTimingPropPage::setEffect(KxEffect* newEffect) {
    // If there is a window, this call already refreshes it, but with the cycle fields of the
    // former effect. The second refresh below brings in the values loaded in between.
    KxJitterTimingPropPage::setEffect(newEffect);
    if (effect == nullptr) return;
    cycleEdit.setValue(seconds("cycleInterval"));
    cycleVariationEdit.setValue(seconds("cycleIntervalDelta"));
    if (hasWindow()) updateData(false);
}

bool KxWaverTimingPropPage::onCommand(plui::ControlId id, int code) {
    using P = KxWaverTimingPropPage;
    static constexpr KxTimingHandler<P> map[] = {
        {kCycle, QBMFC_APPLY, &P::OnChangeCycleDuration},
        {kCycleVariation, QBMFC_APPLY, &P::OnChangeCycleDurationVariation}};
    // The cycle controls are tried first; stop-after, duration and ease controls are then found in
    // the shaking page's table.
    if (effect != nullptr && kxTimingDispatch(this, map, id, code)) return true;
    return KxJitterTimingPropPage::onCommand(id, code);
}

void KxWaverTimingPropPage::OnChangeCycleDuration() {
    // Passes the cycle and its variation whichever was edited, so both handlers apply the same
    // strict rule: with a cycle of 1, a variation of 1 is refused with message 26. The eases play
    // no part.
    changeCycle(cycleEdit, {"cycleInterval", 13, 14}, cycleEdit.getValue(),
                cycleVariationEdit.getValue(), true, 26);
}
void KxWaverTimingPropPage::OnChangeCycleDurationVariation() {
    changeCycle(cycleVariationEdit, {"cycleIntervalDelta", 15, 16}, cycleEdit.getValue(),
                cycleVariationEdit.getValue(), true, 26);
}

// ---- one-shot ----

KxOneShotTimingPropPage::KxOneShotTimingPropPage(const QbString& module, unsigned int pageTemplate)
    : KxTimingPropPage(module, pageTemplate, kKitModule) {
    setUpEdit(durationEdit, 0.01f, 9999.0f);
    setUpEdit(variationEdit, 0.0f, 9999.0f);
    setUpEdit(easeInEdit, 0.0f, 9999.0f);
    setUpEdit(easeOutEdit, 0.0f, 9999.0f);
    // Among the pages here only the one-shot ones set this base-class switch; they are also the
    // ones that edit easeInTime and easeOutTime rather than the damp durations.
    followsEaseTimes = true;
}

void KxOneShotTimingPropPage::exchange(plui::Exchange& dx) {
    KitOnce once(exchanging);
    if (once.already) return;
    KxTimingPropPage::exchange(dx);
    dx.radio(kGradual, instant);
    // The labels have no value to transfer, but kitEnable below fetches them as controls like the
    // edits.
    for (plui::ControlId id : {kDurationLabel, kVariationLabel, kEaseInLabel, kEaseOutLabel})
        dx.prepare(id);
    DDX_QbMfcEdit(dx, kDuration, durationEdit);
    DDX_QbMfcEdit(dx, kVariation, variationEdit);
    DDX_QbMfcEdit(dx, kEaseIn, easeInEdit);
    DDX_QbMfcEdit(dx, kEaseOut, easeOutEdit);
    dx.check(kHardStop, hardStop);
    // Compares with 0 rather than testing for 1, so the fields are disabled for an instant effect
    // and also while no choice is loaded (-1).
    kitEnable(dx,
              {kDurationLabel, kVariationLabel, kEaseInLabel, kEaseOutLabel, kDuration, kVariation,
               kEaseIn, kEaseOut, kHardStop},
              instant == 0);
}

bool KxOneShotTimingPropPage::onInitDialog() {
    KxTimingPropPage::onInitDialog();
    for (QbMfcFloatEdit* e : {&durationEdit, &variationEdit, &easeInEdit, &easeOutEdit})
        e->showSpinner(true);
    return true;
}

void KxOneShotTimingPropPage::setEffect(KxEffect* newEffect) {
    effect = newEffect;
    if (effect == nullptr) return;
    durationEdit.setValue(seconds(kKitDuration));
    variationEdit.setValue(seconds(kKitVariation));
    hardStop = intProperty(kKitHardStop);
    // Only shown: the clock's copies follow with the next command.
    easeInEdit.setValue(seconds("easeInTime"));
    easeOutEdit.setValue(seconds("easeOutTime"));
    // Has to be read before the refresh, because exchange derives the enabled state of the timing
    // fields from it.
    instant = intProperty("instantOrGradual");
    if (hasWindow()) updateData(false);
}

bool KxOneShotTimingPropPage::onCommand(plui::ControlId id, int code) {
    using P = KxOneShotTimingPropPage;
    // Both radio buttons lead to one handler, which reads the chosen index from the group instead
    // of being told which button was hit.
    static constexpr KxTimingHandler<P> map[] = {
        {kGradual, kKitClicked, &P::OnInstantGradualToggle},
        {kInstant, kKitClicked, &P::OnInstantGradualToggle},
        {kDuration, QBMFC_APPLY, &P::OnChangeDuration},
        {kVariation, QBMFC_APPLY, &P::OnChangeDurationVariation},
        {kEaseIn, QBMFC_APPLY, &P::OnChangeEaseIn},
        {kEaseOut, QBMFC_APPLY, &P::OnChangeEaseOut},
        {kHardStop, kKitClicked, &P::OnCheckStopEvent}};
    if (effect != nullptr && kxTimingDispatch(this, map, id, code)) return true;
    return KxTimingPropPage::onCommand(id, code);
}

KxTimingPropPage::Times KxOneShotTimingPropPage::times() const {
    return {durationEdit.getValue(), variationEdit.getValue(), easeInEdit.getValue(),
            easeOutEdit.getValue()};
}

void KxOneShotTimingPropPage::OnChangeDuration() {
    // The argument false lets the variation equal the duration, unlike on the shaking page: with a
    // duration of 2, a variation of 2 passes and 2.5 is refused with message 32.
    changeDuration(durationEdit, {kKitDuration, 23, 27}, times(), false, 32, 33);
}
void KxOneShotTimingPropPage::OnChangeDurationVariation() {
    changeDuration(variationEdit, {kKitVariation, 28, 29}, times(), false, 32, 33);
}
void KxOneShotTimingPropPage::OnChangeEaseIn() {
    // The eases are checked without condition, as a one-shot always has a duration. They must fit
    // into the duration less its variation: with 2 and 2 nothing is left, so an ease of 0.1 is
    // refused with message 33.
    changeEase(easeInEdit, {"easeInTime", 19, 20}, times(), true, 33);
}
void KxOneShotTimingPropPage::OnChangeEaseOut() {
    changeEase(easeOutEdit, {"easeOutTime", 21, 22}, times(), true, 33);
}
void KxOneShotTimingPropPage::OnCheckStopEvent() { applyBox(hardStop, {kKitHardStop, 30, 31}); }

void KxOneShotTimingPropPage::OnInstantGradualToggle() {
    // Pulls the clicked choice into `instant` first; the comparison below would otherwise see the
    // old index.
    if (effect == nullptr || !updateData(true)) return;
    // Taken before the change: an instant effect has no stop-time tap.
    const long formerStop = effect->getTapIndex(KxEffect::TAP_STOP_TIME);
    // A click on the choice already stored makes no command, and a negative index means that no
    // button is chosen.
    if (intProperty("instantOrGradual") == instant || instant < 0) return;
    // Kept in a local because `instant` is overwritten whenever the page is exchanged or reloaded,
    // while the lines below still need the clicked value.
    const int index = instant;
    if (!setInt32("instantOrGradual", index, 17, 18)) return;
    // Not every effect has this second property. Where it exists it is written along with the
    // group's value, and a single undo takes back both.
    if (hasProperty("isInstant")) setBool("isInstant", index, 0, 0, true);
    // Only the change to instant loses the stop-time tap, so going back to gradual rewires
    // nothing.
    if (index == 1) rewireStop(formerStop);
}

// ---- one-shot by velocity ----

KxOneShotVelocityTimingPropPage::KxOneShotVelocityTimingPropPage(const QbString& module)
    : KxOneShotTimingPropPage(module, templateId) {
    setUpEdit(velocityEdit, 0.01f, 9999.0f);
}

void KxOneShotVelocityTimingPropPage::exchange(plui::Exchange& dx) {
    KitOnce once(exchanging);
    if (once.already) return;
    // Must come first: the base enables the duration and variation for any gradual effect, which
    // would undo the velocity mode's disabling if it ran last.
    KxOneShotTimingPropPage::exchange(dx);
    dx.radio(kByDuration, byVelocity);
    dx.prepare(kByVelocity);
    DDX_QbMfcEdit(dx, kVelocity, velocityEdit);
    // The base part has already disabled the timing fields here. Without the return, an instant
    // effect with byVelocity 0 would get its duration and variation enabled again by the last
    // line.
    if (instant != 0) {
        kitEnable(dx, {kByDuration, kByVelocity, kVelocity}, false);
        return;
    }
    kitEnable(dx, {kByDuration, kByVelocity}, true);
    const bool velocity = byVelocity == 1;
    kitEnable(dx, {kVelocity}, velocity);
    // The duration's label is left out on purpose of this list and stays enabled in velocity mode,
    // which the tests check.
    kitEnable(dx, {kDuration, kVariationLabel, kVariation}, !velocity);
}

bool KxOneShotVelocityTimingPropPage::onInitDialog() {
    KxOneShotTimingPropPage::onInitDialog();
    velocityEdit.showSpinner(true);
    return true;
}

void KxOneShotVelocityTimingPropPage::setEffect(KxEffect* newEffect) {
    // The base's refresh still shows the former effect's velocity choice, so the two values loaded
    // next need the refresh at the end.
    KxOneShotTimingPropPage::setEffect(newEffect);
    if (effect == nullptr) return;
    velocityEdit.setValue(floatProperty("maxVelocity"));
    byVelocity = intProperty("limitVelocity");
    if (hasWindow()) updateData(false);
}

bool KxOneShotVelocityTimingPropPage::onCommand(plui::ControlId id, int code) {
    using P = KxOneShotVelocityTimingPropPage;
    static constexpr KxTimingHandler<P> map[] = {
        {kByDuration, kKitClicked, &P::OnDurationVelocityToggle},
        {kByVelocity, kKitClicked, &P::OnDurationVelocityToggle},
        {kVelocity, QBMFC_APPLY, &P::OnChangeVelocity}};
    if (effect != nullptr && kxTimingDispatch(this, map, id, code)) return true;
    return KxOneShotTimingPropPage::onCommand(id, code);
}

void KxOneShotVelocityTimingPropPage::OnDurationVelocityToggle() {
    // The group's index 0 or 1 is applied just like a box's state.
    applyBox(byVelocity, {"limitVelocity", 40, 39});
}

void KxOneShotVelocityTimingPropPage::OnChangeVelocity() {
    // Not checked against any other field; the only limits are those given to the edit, 0.01 to
    // 9999.
    setFloat("maxVelocity", velocityEdit.getValue(), 43, 42);
}

// ---- plain duration ----

KxSimpleDurationTimingPropPage::KxSimpleDurationTimingPropPage(const QbString& module)
    : KxTimingPropPage(module, templateId, kKitModule) {
    setUpEdit(durationEdit, 0.01f, 9999.0f);
    setUpEdit(variationEdit, 0.0f, 9999.0f);
}

void KxSimpleDurationTimingPropPage::exchange(plui::Exchange& dx) {
    KitOnce once(exchanging);
    if (once.already) return;
    KxTimingPropPage::exchange(dx);
    DDX_QbMfcEdit(dx, kDuration, durationEdit);
    DDX_QbMfcEdit(dx, kVariation, variationEdit);
}

bool KxSimpleDurationTimingPropPage::onInitDialog() {
    KxTimingPropPage::onInitDialog();
    durationEdit.showSpinner(true);
    variationEdit.showSpinner(true);
    return true;
}

void KxSimpleDurationTimingPropPage::setEffect(KxEffect* newEffect) {
    effect = newEffect;
    if (effect == nullptr) return;
    durationEdit.setValue(seconds(kKitDuration));
    variationEdit.setValue(seconds(kKitVariation));
    if (hasWindow()) updateData(false);
}

bool KxSimpleDurationTimingPropPage::onCommand(plui::ControlId id, int code) {
    using P = KxSimpleDurationTimingPropPage;
    static constexpr KxTimingHandler<P> map[] = {
        {kDuration, QBMFC_APPLY, &P::OnChangeDuration},
        {kVariation, QBMFC_APPLY, &P::OnChangeDurationVariation}};
    if (effect != nullptr && kxTimingDispatch(this, map, id, code)) return true;
    return KxTimingPropPage::onCommand(id, code);
}

// No eases here: only the variation's rule applies.
void KxSimpleDurationTimingPropPage::OnChangeDuration() {
    // The eases are passed as 0, so they cannot break the ease rule, and 38 simply fills both
    // message places. With a duration of 2, a variation of 2 is refused.
    changeDuration(durationEdit, {kKitDuration, 34, 35},
                   {durationEdit.getValue(), variationEdit.getValue(), 0, 0}, true, 38, 38);
}
void KxSimpleDurationTimingPropPage::OnChangeDurationVariation() {
    changeDuration(variationEdit, {kKitVariation, 36, 37},
                   {durationEdit.getValue(), variationEdit.getValue(), 0, 0}, true, 38, 38);
}
