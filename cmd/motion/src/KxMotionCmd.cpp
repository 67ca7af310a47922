/*
 * Plays a command's gesture through the document's motion manager, one stage at a time during a
 * live drag and as a complete start, middle and end on undo and redo. The result of an execution
 * tells the command manager whether the step stands alone or merges with the one on top of the
 * undo stack. The first successful undo switches the command from stage mode to whole-gesture mode
 * for good. Gestures are copied by exact kind, so that each command can own and delete its own.
 */
#include <motion/KxMotionCmd.h>
#include <motion/KxMotionGestureCopy.h>
#include <motion/MotionDll.h>

#include <basics/QbCmdManager.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxEffectLimitGesture.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxScale3DGesture.h>
#include <framework/KxSetUVCenterGesture.h>
#include <framework/KxTranslateCenterGesture.h>
#include <framework/KxTranslateInLineGesture.h>
#include <framework/KxTranslateLineOfSightGesture.h>
#include <framework/KxTranslatePixelsInPlaneGesture.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwRotate3DGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>

namespace {

// Registers the module's texts at start-up while the library is loaded.
struct MotionDllTask {
    MotionDllTask() {
        QbTaskRegistrar().registerTask(QbString(kName), 10, QB_TASK_STARTUP, &RegisterKxMotionDll);
    }
    ~MotionDllTask() { QbTaskRegistrar().unregisterTask(QbString(kName)); }
    // A copy's destructor would unregister the task under the same name while the original still
    // counts on it.
    MotionDllTask(const MotionDllTask&) = delete;
    MotionDllTask& operator=(const MotionDllTask&) = delete;
    static constexpr const char* kName = "FuncRegisterKxMotionDll";
};
const MotionDllTask motionDllTask;

// Compares for the exact class, not for derivation: a gesture of a derived class gives null here,
// so it can't be copied as its base and lose its extra values. The equal type id is also what
// makes the static_cast valid.
template <class G>
const G* gestureAs(const JwMotionGesture& g) {
    return g.getTypeId() == G::getClassTypeId() ? static_cast<const G*>(&g) : nullptr;
}

// A new gesture of the same kind with the kind's own values.
JwMotionGesture* copyOwnValues(const JwMotionGesture& g) {
    const SbMatrix& w = g.getWorkingToWorld();
    if (const auto* r = gestureAs<JwRotate1DGesture>(g)) {
        auto* c = new JwRotate1DGesture(w, r->getAxis());
        c->setMotionAmount(r->getMotionAmount());
        return c;
    }
    if (const auto* r = gestureAs<JwRotate3DGesture>(g)) {
        auto* c = new JwRotate3DGesture(w, r->getCenter());
        c->setMotionAmount(r->getMotionAmount());
        return c;
    }
    if (const auto* s = gestureAs<JwScale1DGesture>(g)) {
        auto* c = new JwScale1DGesture(w, s->getAxis());
        c->setMotionAmount(s->getMotionAmount());
        return c;
    }
    if (const auto* s = gestureAs<JwScaleUniformGesture>(g)) {
        auto* c = new JwScaleUniformGesture(w, s->getCenter());
        c->setMotionAmount(s->getMotionAmount());
        return c;
    }
    // The scale factors and the centre are held apart from the base motion amount, so all three
    // are carried over.
    if (const auto* s = gestureAs<KxScale3DGesture>(g)) {
        auto* c = new KxScale3DGesture(w);
        c->setMotionAmount(s->getMotionAmount());
        c->setCenter(s->getCenter());
        c->setScaleAmount(s->getScaleAmount());
        return c;
    }
    if (const auto* t = gestureAs<JwTranslateInLineGesture>(g)) {
        auto* c = new JwTranslateInLineGesture(w, t->getLine());
        c->setMotionAmount(t->getMotionAmount());
        return c;
    }
    if (const auto* t = gestureAs<KxTranslateInLineGesture>(g)) {
        auto* c = new KxTranslateInLineGesture(w, t->getLine());
        c->setMotionAmount(t->getMotionAmount());
        c->setViewPoint(t->getViewPoint());
        c->setScaleCompensation(t->getScaleCompensation());
        return c;
    }
    if (const auto* t = gestureAs<JwTranslateInPlaneGesture>(g)) {
        auto* c = new JwTranslateInPlaneGesture(w, t->getPlane());
        c->setMotionAmount(t->getMotionAmount());
        return c;
    }
    if (const auto* t = gestureAs<KxTranslateCenterGesture>(g)) {
        auto* c = new KxTranslateCenterGesture(w, t->getPlane());
        c->setMotionAmount(t->getMotionAmount());
        c->setCenter(t->getCenter());
        c->setOldCenter(t->getOldCenter());
        return c;
    }
    if (const auto* t = gestureAs<KxTranslateLineOfSightGesture>(g)) {
        auto* c = new KxTranslateLineOfSightGesture(w, t->getViewPoint());
        c->setMotionAmount(t->getMotionAmount());
        c->setScaleCompensation(t->getScaleCompensation());
        return c;
    }
    // This constructor takes the plane and the view volume but no matrix, so the working space is
    // set separately.
    if (const auto* t = gestureAs<KxTranslatePixelsInPlaneGesture>(g)) {
        auto* c = new KxTranslatePixelsInPlaneGesture(t->getPlaneOrigin(), t->getPlaneNormal(),
                                                      t->getViewVolume());
        c->setWorkingToWorld(w);
        c->setMotionAmount(t->getMotionAmount());
        return c;
    }
    // The start limit goes along with the current one, since the two together describe the drag.
    if (const auto* l = gestureAs<KxEffectLimitGesture>(g)) {
        auto* c = new KxEffectLimitGesture(w);
        c->setLimitAxis(l->getLimitAxis());
        c->setLimitAmount(l->getLimitAmount());
        c->setStartLimitAmount(l->getStartLimitAmount());
        c->setRelative(l->getRelative());
        c->setLocalGestureMatrix(l->getLocalGestureMatrix());
        return c;
    }
    if (const auto* u = gestureAs<KxSetUVCenterGesture>(g)) {
        auto* c = new KxSetUVCenterGesture(w);
        c->setUVCenter(u->getUVCenter());
        c->setStartUVCenter(u->getStartUVCenter());
        c->setLocation(u->getLocation());
        c->setStartLocation(u->getStartLocation());
        c->setLocalGestureMatrix(u->getLocalGestureMatrix());
        return c;
    }
    // A new kind of gesture needs its own branch above. Without one, a copied command ends up with
    // no gesture, and its doExecute returns Failed.
    return nullptr;
}

// A scale by a factor of 0 cannot be reversed.
bool scalesByZero(const JwMotionGesture& g) {
    // One zero factor is enough: (1, 0, 2) flattens an axis and is refused. This kind returns
    // here, so its verdict rests on the three factors and not on the motion amount.
    if (const auto* s = gestureAs<KxScale3DGesture>(g)) {
        const SbVec3f& f = s->getScaleAmount();
        return f[0] == 0.0f || f[1] == 0.0f || f[2] == 0.0f;
    }
    // Unlike gestureAs, isOfType also accepts derived classes, so one test serves the scale kinds
    // with a single factor.
    if (g.isOfType(JwScaleGesture::getClassTypeId()))
        return static_cast<const JwScaleGesture&>(g).getMotionAmount() == 0.0f;
    return false;
}

}  // namespace

// Adds the values common to all kinds to what copyOwnValues made, so the branches there needn't
// repeat them. The caller owns the result.
JwMotionGesture* kxCopyMotionGesture(const JwMotionGesture* gesture) {
    if (gesture == nullptr) return nullptr;
    JwMotionGesture* copy = copyOwnValues(*gesture);
    if (copy == nullptr) return nullptr;
    copy->setWhatToMove(gesture->getWhatToMove());
    copy->setSnapSourceSpace(gesture->getSnapSourceSpace());
    copy->setSnapSourceOrientation(gesture->getSnapSourceOrientation());
    copy->setRespondingClonePath(gesture->getRespondingClonePath());
    return copy;
}

void RegisterKxMotionDll() { KxResourceMgr::Register(QbString("motion")); }

KxMotionCmd::KxMotionCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    setLocalName(QbString("motion"), 13);
    setToolTip(QbString("motion"), 14);
}

// The gesture is copied deeply because both destructors delete theirs. As replay is carried over,
// a copy of a command that was undone also plays its whole gesture when executed.
KxMotionCmd::KxMotionCmd(const KxMotionCmd& other)
    : KxCmd(other),
      gesture(kxCopyMotionGesture(other.gesture)),
      stage(other.stage),
      replay(other.replay) {}

KxMotionCmd::~KxMotionCmd() {
    delete gesture;
    delete undoGesture;
}

const QbString& KxMotionCmd::doGetType() {
    static const QbString name("KxMotionCmd");
    return name;
}

bool KxMotionCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

// Setting the gesture already held must do nothing, otherwise it would be deleted and then kept as
// a dangling pointer. A null simply drops the old one.
void KxMotionCmd::setGesture(JwMotionGesture* newGesture) {
    if (newGesture == gesture) return;
    delete gesture;
    gesture = newGesture;
}

// Decides whether this step may replace the top of the undo stack. In a drag with stages 0, 1, 1,
// 2, each step after the first finds a stage 0 or 1 of its own type on top and merges. The final
// stage 2 closes the drag, so a further stage 1 finds nothing open. A command in replay mode
// counts as closed too, whatever its stage, because its gesture was already played to the end.
bool KxMotionCmd::continuesOpenDrag() const {
    KxMetaMgr* meta = getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<QbCmdManager*>(meta->getCmdMgr()) : nullptr;
    if (cmds == nullptr || cmds->getNumExecuted() == 0) return false;
    const auto* top = dynamic_cast<const KxMotionCmd*>(cmds->getExecuted(0));
    return top != nullptr && top != this && top->getType() == getType() && !top->replay &&
           (top->stage == 0 || top->stage == 1);
}

// The checks come before any call to the motion manager, so a refused command leaves the
// subscribers untouched.
QbCmd::Result KxMotionCmd::doExecute() {
    KxMetaMgr* meta = getMetaMgr();
    auto* motion = meta != nullptr ? dynamic_cast<KxMotionMgr*>(meta->getMotionMgr()) : nullptr;
    if (motion == nullptr || gesture == nullptr || scalesByZero(*gesture)) return Failed;
    // Tested before the stage, because a merged drag usually remains as its stage 2 command, which
    // on its own would send only the end. The result is Executed, never merged, so a redo can't
    // swallow the entry below it.
    if (replay) {
        motion->performGestureStart(gesture);
        motion->performGestureMiddle(gesture);
        motion->performGestureEnd(gesture);
        motion->updateViewDependentDraggers();
        return Executed;
    }
    if (stage == 0) {
        motion->performGestureStart(gesture);
        return Executed;
    }
    // Without an open drag of its own to replace, the step is kept as a
    // step of its own: merging would drop whatever command is on top.
    const Result stored = continuesOpenDrag() ? ExecutedMerged : Executed;
    // The result was settled before this call, so nothing the subscribers do can alter it.
    if (stage == 1) motion->performGestureMiddle(gesture);
    if (stage == 2) motion->performGestureEnd(gesture);
    return stored;
}

QbCmd::Result KxMotionCmd::doUnexecute() {
    KxMetaMgr* meta = getMetaMgr();
    auto* motion = meta != nullptr ? dynamic_cast<KxMotionMgr*>(meta->getMotionMgr()) : nullptr;
    // The reverse is built afresh on every undo, so it matches the current gesture even if
    // setGesture replaced it since the last one.
    delete undoGesture;
    undoGesture = gesture != nullptr ? createUndoGesture(gesture) : nullptr;
    // Returning before replay is set keeps a failed undo from changing how the command executes
    // later.
    if (motion == nullptr || undoGesture == nullptr) return Failed;
    replay = true;
    // The reverse passes through all three stages because the subscribers have no drag open at
    // this point.
    motion->performGestureStart(undoGesture);
    motion->performGestureMiddle(undoGesture);
    motion->performGestureEnd(undoGesture);
    motion->updateViewDependentDraggers();
    motion->resetTriSkewerAsset();
    return Unexecuted;
}
