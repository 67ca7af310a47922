#include <scenecore/JwCommandManager.h>
#include <scenecore/JwDragger.h>
#include <scenecore/JwDraggerSyncUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoPickStyleElement.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/ZvCountAction.h>

#include <cmath>

SO_NODE_ABSTRACT_SOURCE(JwTangibleObject, JwObject);

void JwTangibleObject::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(JwTangibleObject, JwObject, "TangibleObject");
}

JwTangibleObject::JwTangibleObject() {
    SO_NODE_CONSTRUCTOR(JwTangibleObject);
    SO_NODE_ADD_FIELD(draggerField, (nullptr));
    draggerField.setValidType(SoDragger::getClassTypeId());
    registerSFNode(&draggerField);
}

JwTangibleObject::~JwTangibleObject() { setSnapSource(nullptr); }

SoDragger* JwTangibleObject::getDragger() const {
    return static_cast<SoDragger*>(draggerField.getValue());
}

void JwTangibleObject::setDragger(SoDragger* dragger) {
    draggerField.setValue(dragger);
    recomputePosition();
    if (dragger != nullptr)
        attachDraggerSyncSensors();
    else
        detachDraggerSyncSensors();
    syncDraggerToFields(dragger);
}

void JwTangibleObject::recomputePosition() {
    if (!nodePickable)
        setPosition(BEFORE_AND_AFTER);
    else
        setPosition(getDragger() != nullptr ? AFTER : NONE);
}

void JwTangibleObject::setNodePickable(int flag) {
    if (flag == nodePickable) return;
    nodePickable = flag;
    recomputePosition();
}

namespace {
JwDragger* editorDragger(SoDragger* dragger) {
    if (dragger == nullptr || !dragger->isOfType(JwDragger::getClassTypeId())) return nullptr;
    return static_cast<JwDragger*>(dragger);
}
}  // namespace

void JwTangibleObject::setDraggerPickable(int flag) {
    if (JwDragger* dragger = editorDragger(getDragger())) dragger->setPickable(flag);
}

int JwTangibleObject::getDraggerPickable() const {
    JwDragger* dragger = editorDragger(getDragger());
    return dragger != nullptr ? dragger->isPickable() : TRUE;
}

void JwTangibleObject::setSnapSource(JwSnapSource* source) {
    if (source != nullptr) source->ref();
    if (snapSource != nullptr) snapSource->unref();
    snapSource = source;
}

void JwTangibleObject::updateSnapSource() {
    if (snapSource != nullptr) snapSource->sourceType.setValue(JwSnapSource::BBOX);
}

void JwTangibleObject::copyObjectContents(const JwObject* source) {
    auto* from = const_cast<JwObject*>(source);
    if (from == nullptr || !from->isOfType(getClassTypeId())) {
        JwObject::copyObjectContents(source);
        return;
    }
    // Empty the source's dragger field quietly for the copy, then put the
    // dragger back; the held reference keeps it alive meanwhile.
    auto* tangible = static_cast<JwTangibleObject*>(from);
    SoNode* dragger = tangible->draggerField.getValue();
    if (dragger == nullptr) {
        JwObject::copyObjectContents(source);
        return;
    }
    dragger->ref();
    const SbBool notifying = tangible->draggerField.enableNotify(FALSE);
    tangible->draggerField.setValue(nullptr);
    JwObject::copyObjectContents(source);
    tangible->draggerField.setValue(dragger);
    tangible->draggerField.enableNotify(notifying);
    dragger->unrefNoDelete();
}

int JwTangibleObject::isTraversingChildren(SoAction* action) const {
    switch (getPosition()) {
        case BEFORE:
        case AFTER: return TRUE;
        case BEFORE_AND_AFTER: return !isTraversingObjectBefore(action);
        default: return FALSE;
    }
}

void JwTangibleObject::GLRenderChildren(SoGLRenderAction* action) {
    if (isTraversingChildren(action)) ZvNode::GLRenderChildren(action);
}

void JwTangibleObject::callbackChildren(SoCallbackAction* action) {
    if (isTraversingChildren(action)) ZvNode::callbackChildren(action);
}

void JwTangibleObject::getBoundingBoxChildren(SoGetBoundingBoxAction* action) {
    if (isTraversingChildren(action)) ZvNode::getBoundingBoxChildren(action);
}

void JwTangibleObject::getMatrixChildren(SoGetMatrixAction* action) {
    if (isTraversingChildren(action)) ZvNode::getMatrixChildren(action);
}

void JwTangibleObject::handleEventChildren(SoHandleEventAction* action) {
    if (isTraversingChildren(action)) ZvNode::handleEventChildren(action);
}

void JwTangibleObject::rayPickChildren(SoRayPickAction* action) {
    // An unpickable node is fenced in by the object's two entries: the
    // first turns picking off for the node's children, the second restores
    // it before the dragger, which stays pickable.
    if (!nodePickable && getPosition() == BEFORE_AND_AFTER) {
        SoState* state = action->getState();
        if (isTraversingObjectBefore(action)) {
            savedPickStyle = SoPickStyleElement::get(state);
            SoPickStyleElement::set(state, SoPickStyleElement::UNPICKABLE);
            return;
        }
        SoPickStyleElement::set(state, static_cast<SoPickStyleElement::Style>(savedPickStyle));
    }
    if (isTraversingChildren(action)) ZvNode::rayPickChildren(action);
}

void JwTangibleObject::countChildren(ZvCountAction* action) {
    if (isTraversingChildren(action)) ZvNode::countChildren(action);
}

void JwTangibleObject::respondToMotionStart(JwMotionGesture*, const SbMatrix&, const SbMatrix&) {}

void JwTangibleObject::respondToMotionMiddle(JwMotionGesture*, const SbMatrix&, const SbMatrix&) {}

void JwTangibleObject::respondToMotionEnd(JwMotionGesture*, const SbMatrix&, const SbMatrix&) {}

void JwTangibleObject::saveUndoItemsBeforeTransform() {
    JwCommandManager* commands = JwManagerManager::getCommandManager();
    if (getDragger() == nullptr || commands == nullptr) return;
    commands->saveUndoItem(new JwDraggerSyncUndo(this));
    commands->saveUndoItem(new JwDraggerSyncSensorsUndo(this, TRUE));
}

void JwTangibleObject::saveUndoItemsAfterTransform() {
    JwCommandManager* commands = JwManagerManager::getCommandManager();
    if (getDragger() == nullptr || commands == nullptr) return;
    commands->saveUndoItem(new JwDraggerSyncSensorsUndo(this, FALSE));
}

void JwTangibleObject::multMatrixRotation(const SbMatrix& matrix, const SbRotation& rotation,
                                          SbRotation& out) {
    SbVec3f x, y, z;
    matrix.multDirMatrix(SbVec3f(1, 0, 0), x);
    matrix.multDirMatrix(SbVec3f(0, 1, 0), y);
    matrix.multDirMatrix(SbVec3f(0, 0, 1), z);
    x.normalize();
    y.normalize();
    z.normalize();
    // Rebuild the axis nearer to z from the other, so the frame stays square.
    if (std::fabs(z.dot(y)) >= std::fabs(z.dot(x))) {
        y = z.cross(x);
        y.normalize();
        x = y.cross(z);
    } else {
        x = y.cross(z);
        x.normalize();
        y = z.cross(x);
    }
    x.normalize();
    y.normalize();
    const SbMatrix frame(x[0], x[1], x[2], 0, y[0], y[1], y[2], 0, z[0], z[1], z[2], 0, 0, 0, 0, 1);
    out = rotation * SbRotation(frame);
}
