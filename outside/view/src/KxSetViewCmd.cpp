/*
 * Undo and redo of a camera change: the command holds the view from before and after it and hands
 * one of the two to its target. The setters fill the states, ViewChanged tells whether they
 * differ, and doExecute and doUnexecute both go through restore, which checks that the target
 * still lives. The first doExecute restores nothing, so the new view must already be in place by
 * then.
 */
#include <view/KxSetViewCmd.h>

#include <cmath>

namespace {

// The tolerance is relative above 1 and absolute below it: with a = 1000 a difference of about
// 0.001 still passes, with a = 0.01 one of about 0.000001. A NaN on either side compares as
// different.
bool viewSame(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * std::fmax(1.0f, std::fabs(a));
}

bool viewSame(const SbVec3f& a, const SbVec3f& b) {
    return viewSame(a[0], b[0]) && viewSame(a[1], b[1]) && viewSame(a[2], b[2]);
}

// q and -q are the same turn.
bool viewSame(const SbRotation& a, const SbRotation& b) {
    const float* p = a.getValue();
    const float* q = b.getValue();
    // For unit quaternions this is the cosine of half the turn between them, so the limit below
    // lets turns of up to about 0.16 degrees pass as the same.
    const float dot = p[0] * q[0] + p[1] * q[1] + p[2] * q[2] + p[3] * q[3];
    return std::fabs(std::fabs(dot) - 1.0f) <= 1e-6f;
}

}  // namespace

KxSetViewCmd::KxSetViewCmd(const QbString& name, KxMetaMgr* meta, KxViewCmdTarget* t)
    : KxCmd(name, meta), target(t) {
    // restore asks this token before it uses the raw pointer, which alone cannot tell that the
    // target was deleted.
    if (target != nullptr) targetLife = target->lifeToken();
}

// ran is copied too, so a clone of an executed command restores the after state on its first
// doExecute.
KxSetViewCmd::KxSetViewCmd(const KxSetViewCmd& other)
    : KxCmd(other),
      basis(other.basis),
      target(other.target),
      targetLife(other.targetLife),
      ran(other.ran) {
    states[0] = other.states[0];
    states[1] = other.states[1];
}

bool KxSetViewCmd::isOfType(const QbString& name) const {
    return name == QbString("KxSetViewCmd") || KxCmd::isOfType(name);
}

QbCmd* KxSetViewCmd::clone() const { return new KxSetViewCmd(*this); }

KxViewState* KxSetViewCmd::state(int which) {
    // The setters take the null as a sign to do nothing, so a wrong index never writes outside
    // states.
    if (which != AFTER && which != BEFORE) return nullptr;
    return &states[which];
}

QbCmd::Result KxSetViewCmd::restore(int which) {
    if (target == nullptr || targetLife.expired()) return Failed;
    target->restoreViewState(states[which], basis);
    return Executed;
}

QbCmd::Result KxSetViewCmd::doExecute() {
    if (!ran) {
        // This first run does not look at the target, so it answers Executed even without one.
        ran = true;
        return Executed;
    }
    return restore(AFTER);
}

QbCmd::Result KxSetViewCmd::doUnexecute() {
    const Result r = restore(BEFORE);
    // restore reports success as Executed, which an undo has to turn into Unexecuted; Failed
    // passes through as it is.
    return r == Executed ? Unexecuted : r;
}

void KxSetViewCmd::SetViewParameters(int which, const SbVec3f& position,
                                     const SbRotation& orientation, float focalDistance,
                                     float fieldOfView) {
    KxViewState* s = state(which);
    if (s == nullptr) return;
    s->position = position;
    s->orientation = orientation;
    s->focalDistance = focalDistance;
    s->fieldOfView = fieldOfView;
}

void KxSetViewCmd::setViewpointParameters(int which, const SbVec3f& position, float fieldOfView) {
    if (KxViewState* s = state(which)) {
        s->viewpointPosition = position;
        s->viewpointFieldOfView = fieldOfView;
    }
}

void KxSetViewCmd::setUpVector(int which, const SbVec3f& up) {
    if (KxViewState* s = state(which)) s->up = up;
}

void KxSetViewCmd::setOrigin(int which, const SbVec3f& origin) {
    if (KxViewState* s = state(which)) s->origin = origin;
}

void KxSetViewCmd::setBasisID(int which, int basisId) {
    if (KxViewState* s = state(which)) s->basisId = basisId;
}

void KxSetViewCmd::setViewDirection(int which, const SbVec3f& direction) {
    if (KxViewState* s = state(which)) s->viewDirection = direction;
}

void KxSetViewCmd::setBasisFOV(int which, float fieldOfView) {
    if (KxViewState* s = state(which)) s->basisFieldOfView = fieldOfView;
}

SbRotation KxSetViewCmd::GetOrientation(int which) const { return getState(which).orientation; }

bool KxSetViewCmd::ViewChanged() const {
    const KxViewState& a = states[AFTER];
    const KxViewState& b = states[BEFORE];
    if (!viewSame(a.position, b.position) || !viewSame(a.orientation, b.orientation) ||
        !viewSame(a.focalDistance, b.focalDistance) || !viewSame(a.fieldOfView, b.fieldOfView))
        return true;
    // Unless basis is set, differences in up, origin, basis id and basis field of view do not
    // count. The view direction and the viewpoint values are not compared in either case.
    if (!basis) return false;
    return !viewSame(a.up, b.up) || !viewSame(a.origin, b.origin) || a.basisId != b.basisId ||
           !viewSame(a.basisFieldOfView, b.basisFieldOfView);
}
