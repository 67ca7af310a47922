/*
 * A transform node that the user edits through a dragger kept as child 0, with five fields and the
 * dragger's motion matrix held in step. A field change rebuilds the whole matrix; a dragger change
 * splits the matrix back into the fields with the sensors detached. After a field push the dragger
 * reports back once, so the fields end up as the split of the stored matrix. The node can take the
 * place of a plain transform in a kit or group and later give it back. In traversal the dragger
 * comes before the transformation.
 */
#include <scenecore/SoTransformManip.h>

#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoBaseKit.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoDebug.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSurroundScale.h>

#include "SoGroupCentres.h"
#include "SoManipSupport.h"

#include <cstdio>

SO_NODE_SOURCE(SoTransformManip, SoTransform)

void SoTransformManip::initClass() {
    SO_NODE_INIT_CLASS(SoTransformManip, SoTransform, "TransformManip");
}

SoTransformManip::SoTransformManip() {
    SO_NODE_CONSTRUCTOR(SoTransformManip);
    SO_NODE_IS_BUILT_IN();
    children = new SoChildList(this);
    rotateFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    translFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    scaleFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    centerFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    scaleOrientFieldSensor = new SoFieldSensor(fieldSensorCB, this);
    for (SoFieldSensor* s : {rotateFieldSensor, translFieldSensor, scaleFieldSensor,
                             centerFieldSensor, scaleOrientFieldSensor})
        s->setPriority(0);
    // No dragger is installed here; a subclass or caller does that with setDragger. Until then
    // getDragger returns null and the syncing methods do nothing.
    attachSensors();
}

SoTransformManip::~SoTransformManip() {
    // Must come before the child list is deleted. It also removes the callback that would
    // otherwise point to this manip from a dragger still referenced elsewhere.
    setDragger(nullptr);
    delete rotateFieldSensor;
    delete translFieldSensor;
    delete scaleFieldSensor;
    delete centerFieldSensor;
    delete scaleOrientFieldSensor;
    delete children;
}

void SoTransformManip::attachSensors() {
    rotateFieldSensor->attach(&rotation);
    translFieldSensor->attach(&translation);
    scaleFieldSensor->attach(&scaleFactor);
    centerFieldSensor->attach(&center);
    scaleOrientFieldSensor->attach(&scaleOrientation);
}

void SoTransformManip::detachSensors() {
    rotateFieldSensor->detach();
    translFieldSensor->detach();
    scaleFieldSensor->detach();
    centerFieldSensor->detach();
    scaleOrientFieldSensor->detach();
}

SoChildList* SoTransformManip::getChildren() const { return children; }

int SoTransformManip::getNumChildren() const { return children->getLength(); }

SoDragger* SoTransformManip::getDragger() {
    // A first child that is not a dragger counts as no dragger.
    if (getNumChildren() == 0) return nullptr;
    SoNode* child = (*children)[0];
    return child->isOfType(SoDragger::getClassTypeId()) ? static_cast<SoDragger*>(child) : nullptr;
}

void SoTransformManip::setDragger(SoDragger* newDragger) {
    if (SoDragger* old = getDragger()) {
        // Done before the removal, which drops the list's reference and may delete the old
        // dragger.
        old->removeValueChangedCallback(valueChangedCB, this);
        children->remove(0);
    }
    if (newDragger == nullptr) return;
    if (getNumChildren() == 0)
        children->append(newDragger);
    else
        children->set(0, newDragger);
    // The fields win over the new dragger's own state: they are pushed in before the callback is
    // registered, so the dragger cannot yet write its initial matrix back.
    fieldSensorCB(this, nullptr);
    newDragger->addValueChangedCallback(valueChangedCB, this);
}

void SoTransformManip::copyContents(const SoFieldContainer* fromFC, SbBool copyConnections) {
    SoNode::copyContents(fromFC, copyConnections);
    auto* from = const_cast<SoTransformManip*>(static_cast<const SoTransformManip*>(fromFC));
    // Runs after the field copy, because setDragger loads the dragger from the fields. Without a
    // dragger in the source, the copy keeps whatever it has.
    if (SoDragger* dragger = from->getDragger())
        setDragger(static_cast<SoDragger*>(dragger->copy(copyConnections)));
}

// ---- keeping dragger and fields in step

namespace {

// The dragger's own centre, when it has one.
SoSFVec3f* draggerCenter(SoDragger* dragger) {
    // The type check guards the cast: a "center" field of another type is treated as none.
    SoField* field = dragger->getField("center");
    if (field == nullptr || !field->isOfType(SoSFVec3f::getClassTypeId())) return nullptr;
    return static_cast<SoSFVec3f*>(field);
}

}  // namespace

// Which sensor fired does not matter, because all five fields go into one matrix.
void SoTransformManip::fieldSensorCB(void* data, SoSensor*) {
    auto* manip = static_cast<SoTransformManip*>(data);
    SoDragger* dragger = manip->getDragger();
    if (dragger == nullptr) return;
    SbMatrix motion;
    motion.setTransform(manip->translation.getValue(), manip->rotation.getValue(),
                        manip->scaleFactor.getValue(), manip->scaleOrientation.getValue(),
                        manip->center.getValue());
    // Centre and matrix change in two steps. A callback between them would split the old matrix
    // about the new centre and write the result over the fields being pushed.
    const SbBool was = dragger->enableValueChangedCallbacks(FALSE);
    if (SoSFVec3f* c = draggerCenter(dragger)) c->setValue(manip->center.getValue());
    dragger->setMotionMatrix(motion);
    // Puts back the earlier setting instead of forcing TRUE, so a caller that had callbacks off
    // keeps them off.
    dragger->enableValueChangedCallbacks(was);
    // Brings the fields in line with the matrix actually stored.
    dragger->valueChanged();
}

void SoTransformManip::valueChangedCB(void* data, SoDragger* dragger) {
    if (dragger == nullptr) return;
    static_cast<SoTransformManip*>(data)->takeDraggerValues(dragger, CENTER_BEFORE_ORIENTATION);
}

void SoTransformManip::takeDraggerValues(SoDragger* dragger, WriteOrder order) {
    // A dragger without its own centre leaves the manip's centre in charge.
    SbVec3f centre = center.getValue();
    if (SoSFVec3f* c = draggerCenter(dragger)) centre = c->getValue();
    SbVec3f t;
    SbVec3f s;
    SbRotation r;
    SbRotation so;
    // The centre decides the translation that comes out. A matrix that doubles sizes about (1, 0,
    // 0) has -1 as its x offset: split about that centre it gives translation (0, 0, 0), but about
    // the origin (-1, 0, 0).
    dragger->getMotionMatrix().getTransform(t, r, s, so, centre);
    // With sensors attached, writing the rotation would at once rebuild the matrix from the new
    // rotation and four old values, undoing the drag.
    detachSensors();
    if (rotation.getValue() != r) rotation.setValue(r);
    if (translation.getValue() != t) translation.setValue(t);
    if (scaleFactor.getValue() != s) scaleFactor.setValue(s);
    // The order changes only when the centre's watchers are told, before or after those of
    // scaleOrientation; the final values are the same.
    if (order == CENTER_BEFORE_ORIENTATION && center.getValue() != centre) center.setValue(centre);
    if (scaleOrientation.getValue() != so) scaleOrientation.setValue(so);
    if (order == CENTER_LAST && center.getValue() != centre) center.setValue(centre);
    attachSensors();
}

namespace {

void printValues(const SoTransform* node) {
    // Rotation and scaleOrientation are not printed.
    const SbVec3f& t = node->translation.getValue();
    const SbVec3f& s = node->scaleFactor.getValue();
    const SbVec3f& c = node->center.getValue();
    std::fprintf(stderr, "translation = %f %f %f\n", static_cast<double>(t[0]),
                 static_cast<double>(t[1]), static_cast<double>(t[2]));
    std::fprintf(stderr, "scale = %f %f %f\n", static_cast<double>(s[0]), static_cast<double>(s[1]),
                 static_cast<double>(s[2]));
    std::fprintf(stderr, "center = %f %f %f\n", static_cast<double>(c[0]),
                 static_cast<double>(c[1]), static_cast<double>(c[2]));
}

template <typename Field>
void copyIfDifferent(const Field& from, Field& to) {
    // Skipping equal values spares the target's watchers a needless notification.
    if (to.getValue() != from.getValue()) to.setValue(from.getValue());
}

}  // namespace

void SoTransformManip::transferFieldValues(const SoTransform* from, SoTransform* to) {
    SoTransformManip* manip =
        to->isOfType(getClassTypeId()) ? static_cast<SoTransformManip*>(to) : nullptr;
    // Keeps the dragger out of it until all five fields are copied; a push after the first would
    // mix the new rotation with the old translation.
    if (manip != nullptr) manip->detachSensors();
    copyIfDifferent(from->rotation, to->rotation);
    copyIfDifferent(from->translation, to->translation);
    copyIfDifferent(from->scaleFactor, to->scaleFactor);
    copyIfDifferent(from->scaleOrientation, to->scaleOrientation);
    copyIfDifferent(from->center, to->center);
    if (manip == nullptr) return;
    // The two printouts bracket the trip through the dragger, so they show what splitting the
    // matrix did to the values.
    const bool debug = SoDebug::GetEnv("OT_DEBUG_TRANSFORM_MANIP_FIELDS") != nullptr;
    if (debug) {
        std::fprintf(stderr, "before:\n");
        printValues(manip);
    }
    // The fields may come back different though the matrix is equal: under a uniform scale, for
    // example, every scaleOrientation gives the same result.
    fieldSensorCB(manip, nullptr);
    if (debug) {
        std::fprintf(stderr, "after:\n");
        printValues(manip);
    }
    // The push may already have attached the sensors through takeDraggerValues. Without a dragger
    // it returns early, and this is the call that restores them.
    manip->attachSensors();
}

// ---- swapping in and out

void SoTransformManip::updateSurroundScale(SoPath* path) {
    SoDragger* dragger = getDragger();
    if (dragger == nullptr) return;
    // FALSE means the part is not made on demand; a dragger without one has nothing to update.
    SoNode* part = dragger->getPart("surroundScale", FALSE);
    if (part == nullptr || !part->isOfType(SoSurroundScale::getClassTypeId())) return;
    static_cast<SoSurroundScale*>(part)->invalidate();
    // Kept for the life of the program, as every later swap uses it too.
    static SoGetBoundingBoxAction* bboxAction = new SoGetBoundingBoxAction(SbViewportRegion());
    // Applied along the path so that the invalidated surround scale can be worked out again in its
    // new setting; callers therefore put the manip in place first.
    bboxAction->apply(path);
}

int SoTransformManip::replaceNode(SoPath* path) {
    if (path == nullptr || path->getFullLength() == 0) return 0;
    // The full length counts nodes hidden inside kits, so a transform that is a kit's private part
    // can be the tail.
    SoNode* tail = path->getNode(path->getFullLength() - 1);
    if (!tail->isOfType(SoTransform::getClassTypeId())) return 0;
    if (SoBaseKit* kit = manipsupport::kitHoldingTail(path)) {
        const SbString partName = kit->getPartString(path);
        if (partName != "") {
            SoNode* oldPart = kit->getPart(partName.getString(), TRUE);
            if (oldPart == nullptr || !oldPart->isOfType(SoTransform::getClassTypeId())) return 0;
            // Setting the part drops the kit's reference to the old transform, whose values are
            // still to be read.
            oldPart->ref();
            kit->setPart(partName.getString(), this);
            updateSurroundScale(path);
            transferFieldValues(static_cast<SoTransform*>(oldPart), this);
            oldPart->unref();
            return 1;
        }
    }
    // Also reached when a kit was found but has no part name for the path.
    SoGroup* group = manipsupport::groupAboveTail(path);
    if (group == nullptr) return 0;
    auto* old = static_cast<SoTransform*>(tail);
    // Holds the manip through the swap. The matching unrefNoDelete gives the count back without
    // deleting, whatever the group holds by then.
    ref();
    old->ref();
    group->replaceChild(group->findChild(old), this);
    updateSurroundScale(path);
    transferFieldValues(old, this);
    old->unref();
    unrefNoDelete();
    return 1;
}

int SoTransformManip::replaceManip(SoPath* path, SoTransform* newOne) const {
    if (path == nullptr || path->getFullLength() == 0) return 0;
    if (path->getNode(path->getFullLength() - 1) != this) return 0;
    if (SoBaseKit* kit = manipsupport::kitHoldingTail(path)) {
        const SbString partName = kit->getPartString(path);
        if (partName != "") {
            if (newOne == nullptr) newOne = new SoTransform;
            newOne->ref();
            // Copied before the swap, the reverse of replaceNode: the kit may hold the last
            // reference to this manip, so no member is touched after setPart.
            transferFieldValues(this, newOne);
            kit->setPart(partName.getString(), newOne);
            newOne->unrefNoDelete();
            return 1;
        }
    }
    SoGroup* group = manipsupport::groupAboveTail(path);
    // Checked before a new transform is made, so a failed call creates nothing.
    if (group == nullptr) return 0;
    if (newOne == nullptr) newOne = new SoTransform;
    newOne->ref();
    transferFieldValues(this, newOne);
    group->replaceChild(group->findChild(this), newOne);
    // Drops only the temporary reference; the group now holds the node.
    newOne->unrefNoDelete();
    return 1;
}

// ---- traversal: the dragger first, then the transformation

int SoTransformManip::lastChildToTraverse(SoAction* action) const {
    return manipsupport::lastChildToTraverse(action, getNumChildren());
}

void SoTransformManip::doAction(SoAction* action) {
    children->traverse(action, 0, lastChildToTraverse(action));
}

void SoTransformManip::GLRender(SoGLRenderAction* action) {
    // The dragger's own motion matrix already carries the transform. Applied first, a translation
    // of (3, 0, 0) would count twice and show the dragger at x = 6.
    SoTransformManip::doAction(action);
    SoTransform::doAction(action);
}

void SoTransformManip::callback(SoCallbackAction* action) {
    SoTransformManip::doAction(action);
    SoTransform::doAction(action);
}

void SoTransformManip::pick(SoPickAction* action) {
    SoTransformManip::doAction(action);
    SoTransform::doAction(action);
}

void SoTransformManip::handleEvent(SoHandleEventAction* action) {
    // Events go to the dragger only; the transformation is not applied in this action.
    SoTransformManip::doAction(action);
}

void SoTransformManip::getMatrix(SoGetMatrixAction* action) {
    int numIndices = 0;
    const int* indices = nullptr;
    switch (action->getPathCode(numIndices, indices)) {
        // The path ends at or above the manip, or there is none: only the node's own matrix is
        // wanted.
        case SoAction::PATH_NONE:
        case SoAction::PATH_BELOW: SoTransform::getMatrix(action); break;
        // The path runs on into the dragger. The manip's transformation is left out, as it acts on
        // what follows the manip, not on its children.
        case SoAction::PATH_IN:
            // Only what the path passes below the manip counts.
            children->traverse(action, 0, indices[numIndices - 1]);
            break;
        // The manip is off the path but affects nodes on it, so both the children and the
        // transformation count.
        case SoAction::PATH_OFF:
            children->traverse(action);
            SoTransform::getMatrix(action);
            break;
    }
}

void SoTransformManip::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoGroupCentres centres;
    centres.visit(action, children, 0, lastChildToTraverse(action));
    // Comes after the children, so the dragger's box is measured without this transformation while
    // later siblings still get it.
    SoTransform::doAction(action);
    if (action->isCenterSet()) {
        centres.add(action->getCenter());
        // The centre has been handed to centres, so it is cleared before finish runs.
        action->resetCenter();
    }
    centres.finish(action);
}

// Does not visit the children, so the dragger's nodes do not turn up as results.
void SoTransformManip::search(SoSearchAction* action) { SoNode::search(action); }
