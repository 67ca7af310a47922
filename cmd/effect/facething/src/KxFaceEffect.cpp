/*
 * Builds and edits an effect that turns an asset, as the part shared by effects that differ in
 * what is faced. Building joins a clock, an evaluator and a start motion by routes, then fills the
 * property table that the editing code and the page work on. During a tri-skewer drag the pivot is
 * written straight to the table; at the end the old pivot is put back and the result is stored
 * through commands, so that undo works. The page at the end shows and sets the ease-in time of the
 * same table.
 */
#include <facething/KxFaceEffect.h>

#include <basics/QbCompletionTask.h>
#include <effectcore/KxEffectCore.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxTriSkewerServices.h>
#include <managers/KxCmdMgr.h>
#include <motionkit/KxMotionFrame.h>
#include <platformui/Controls.h>
#include <scenecore/ZvViewpoint.h>
#include <uikit/QbMfcDDX.h>

#include <array>
#include <new>

namespace {
// These names are shared by the drag code and the read-back, which must address the same table
// entries.
const QbString kFaceCenter("center");
const QbString kFaceDepth("cameraDepth");
const char* const kFaceEase = "dampStartDuration";

// Clock (0), evaluator (1), start motion (2).
constexpr std::array<KxMotionRoute, 5> kFaceRoutes{{{0, "fixedDurationFraction", 1, "set_fraction"},
                                                    {1, "targetStarted", 0, "start"},
                                                    {0, "dampFraction", 1, "set_fraction"},
                                                    {0, "stopTime", 2, "stop"},
                                                    {1, "instantStop", 2, "stop"}}};
// The clock and the evaluator are started inside the effect.
constexpr std::array<KxMotionInternalTap, 2> kFaceInternalTaps{
    {{true, "start", 0}, {true, "start", 1}}};

// Ties the tri-skewer's arms to the "forwardVector" property, so picking an arm changes which axis
// of the asset faces the target.
KxTriSkewerEditing::Config faceSkewerConfig() {
    KxTriSkewerEditing::Config config;
    config.axisKind = KxTriSkewerEditing::AxisKind::ForwardVector;
    config.axisProperty = "forwardVector";
    config.needsSelectionTool = false;
    config.finishCallback = false;
    return config;
}
}  // namespace

// Builds no sub-effects. The derived constructor calls genVrml once its policy exists.
KxFaceEffect::KxFaceEffect(KxMetaMgr* meta, int useSecond)
    : KxUsesTimerEffect(meta),
      triSkewerEditing(*this, *this, faceSkewerConfig()),
      useSecondAsset(useSecond) {}

KxFaceEffect::~KxFaceEffect() = default;

// The order fixes the sub-effect indices used by the routes, taps and protos: genTimerVrml gives
// the clock (0), then come the evaluator (1) and the start motion (2). If a step fails, the rest
// is skipped and the effect keeps fewer than three sub-effects, which is how the derived class
// tells an incomplete build.
void KxFaceEffect::genVrml() {
    if (genTimerVrml() == nullptr) return;
    auto* evaluator = new (std::nothrow) KxLookAtEvaluator(getMetaMgr());
    if (evaluator != nullptr) evaluator->setUseSecondAsset(useSecondAsset);
    if (!KxMotionFrame::addSubEffects(
            *this, {evaluator, new (std::nothrow) KxStartMotionSubEffect(getMetaMgr())}))
        return;
    // The table has to be set up before the values below are stored in it.
    setUpPropertyTable();
    setStartStopProtos();
    KxPropertyTable& props = getPropertyTable();
    props.setValue(QbString("fixedDurationFlag"), 0);
    // A face effect runs until stopped; a clock that did not loop would
    // stop it after one cycle.
    props.setValue(QbString("loop"), 1);
    // The opposite of useSecondAsset: with 1, as the face-thing effect passes, 0 is stored.
    props.setValue(QbString("faceViewer"), useSecondAsset != 0 ? 0 : 1);
    addInternalRoutes();
}

// Starting goes to the evaluator (sub-effect 1) and stopping to the clock (sub-effect 0). Also run
// by the derived setUpClass.
void KxFaceEffect::setStartStopProtos() {
    KxMotionFrame::setProtoProperty(*this, "_startProto", 1);
    KxMotionFrame::setProtoProperty(*this, "_stopProto", 0);
}

void KxFaceEffect::addInternalRoutes() { KxMotionFrame::addRoutes(*this, kFaceRoutes); }

// Needs the sub-effects in place, since the taps refer to them by index. The policy is shared by
// the class, so one complete instance does this once.
void KxFaceEffect::addInterfacesTo(KxEffectPolicy& policy) {
    KxMotionFrame::completePolicy(*this, policy, kFaceInternalTaps);
}

long KxFaceEffect::getTapIndex(TapType type) const {
    return KxMotionFrame::startStopTapIndex(*this, type);
}

void KxFaceEffect::initFromAsset(KxAsset* asset) { triSkewerEditing.initFromAsset(asset); }

// Shows the pivot while the drag is under way, without a command. Does nothing when there is no
// tri-skewer.
void KxFaceEffect::respondToMotionMiddle(JwMotionGesture*) {
    KxTriSkewerServices* skewer = triSkewerEditing.getTriSkewer();
    if (skewer == nullptr) return;
    KxPropertyTable& props = getPropertyTable();
    // The live pivot is shown at once; the undo step made at the end of the
    // drag must still start from the centre the drag began with.
    if (!dragging) {
        // Only the first move of a drag saves the centre; a later one would save a pivot the drag
        // itself had written.
        props.getValue(kFaceCenter, centerBeforeDrag);
        dragging = true;
    }
    props.setValue(kFaceCenter, skewer->getOffsetCenter());
}

void KxFaceEffect::respondToMotionEnd(JwMotionGesture*) { grabTriSkewerValues(); }

// Turns the state of the tri-skewer into one undo step: axis and pivot through grabValues, then
// the viewpoint's depth. Also works without a drag before it, in which case no centre is put back.
void KxFaceEffect::grabTriSkewerValues() {
    if (dragging) {
        getPropertyTable().setValue(kFaceCenter, centerBeforeDrag);
        dragging = false;
    }
    KxMetaMgr* meta = getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (cmds == nullptr || triSkewerEditing.getTriSkewer() == nullptr ||
        !triSkewerEditing.triSkewerEnabled())
        return;
    KxDocServices* doc = meta->getDoc();
    ZvViewpoint* view = doc != nullptr ? doc->getDefaultViewpoint() : nullptr;
    // Compared again below to learn whether grabValues executed a command.
    const uint32_t before = cmds->getNumExecuted();
    triSkewerEditing.grabValues();
    float depth = 0;
    getPropertyTable().getValue(kFaceDepth, depth);
    // The depth is the z of the default viewpoint's position. An unchanged depth needs no command,
    // so a read-back that changes nothing adds no undo step.
    if (view == nullptr || view->position.getValue()[2] == depth) return;
    auto* cmd = new (std::nothrow) KxSetSFFloatCmd(QbString("SetSFFloat"), meta);
    if (cmd == nullptr) return;
    cmd->setValue(view->position.getValue()[2]);
    cmd->setElementId(getId());
    cmd->setFieldName(static_cast<const char*>(QbCharString(kFaceDepth)));
    // Joins the axis and pivot step when there was one.
    if (cmds->getNumExecuted() != before)
        cmds->extendChain();
    else
        cmds->beginChain();
    // A command that failed or was cancelled is disposed of here. The chain is closed in either
    // case.
    const QbCmd::Result result = cmds->execute(cmd, QbCompletionTask::theNullTask);
    if (result == QbCmd::Failed || result == QbCmd::Cancelled) QbCmd::dispose(cmd);
    cmds->endChain();
}

// ---- page ----

KxFaceEasePage::KxFaceEasePage(const QbString& module, unsigned int templateId,
                               plat::ui::ControlId easeControl)
    : KxTimingPropPage(module, templateId, static_cast<const char*>(QbCharString(module))),
      easeId(easeControl) {
    setUpEdit(easeIn, 0.0f, 9999.0f);
}

// May run before the window exists; then only the field's value is set, and onInitDialog calls
// this again to show it. A null effect leaves the field as it was.
void KxFaceEasePage::setEffect(KxEffect* edited) {
    effect = edited;
    if (effect == nullptr) return;
    easeIn.setValue(seconds(kFaceEase));
    if (hasWindow()) updateData(false);
}

void KxFaceEasePage::exchange(plat::ui::Exchange& dx) {
    KxTimingPropPage::exchange(dx);
    DDX_QbMfcEdit(dx, easeId, easeIn);
}

bool KxFaceEasePage::onInitDialog() {
    const bool result = KxTimingPropPage::onInitDialog();
    // A virtual call: in a derived page it runs that page's setEffect, which in turn calls this
    // class's version.
    setEffect(effect);
    easeIn.showSpinner(true);
    return result;
}

// Takes only the applied ease-in edit, and only with an effect; other notifications go on to the
// timing page.
bool KxFaceEasePage::onCommand(plat::ui::ControlId id, int code) {
    if (id == easeId && code == QBMFC_APPLY && effect != nullptr) {
        OnChangeEaseIn();
        return true;
    }
    return KxTimingPropPage::onCommand(id, code);
}

// Writes the same property that setEffect reads, as a step that can be undone.
void KxFaceEasePage::OnChangeEaseIn() { setTime(kFaceEase, easeIn.getValue(), 11, 12); }
