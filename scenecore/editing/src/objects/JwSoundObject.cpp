#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwSoundObject.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoTransform.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvSound.h>
#include <scenecore/ZvTransform.h>

#include <cmath>

SO_NODE_SOURCE(JwSoundObject, JwIconicObject);

namespace {
const SbVec3f kSoundRestDirection(0, 0, 1);
const char* const kRangeShapeNames[2] = {"JwSoundMinRange", "JwSoundMaxRange"};
}  // namespace

void JwSoundObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwSoundObject, JwIconicObject, "SoundObject");
    registerCreationMethod(classTypeId, &JwSoundObject::canCreate);
    addPotentialHiddenType(classTypeId);
}

int JwSoundObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvSound::getClassTypeId());
}

JwSoundObject::JwSoundObject() {
    SO_NODE_CONSTRUCTOR(JwSoundObject);
    SO_NODE_ADD_FIELD(rangeGraphField, (nullptr));
    registerSFNode(&rangeGraphField);
    installIconGraph("JwSound", 30, 40);
}

JwSoundObject::~JwSoundObject() {
    deleteFieldSensors(sensors, 2);
    deleteFieldSensors(rangeSensors, 4);
    if (rangeGraph != nullptr) rangeGraph->unref();
}

void JwSoundObject::hideAllIcons() { hideIconsOfType(classTypeId); }
void JwSoundObject::showAllIcons() { showIconsOfType(classTypeId); }
int JwSoundObject::areIconsVisible() { return JwIconicObject::areIconsVisible(classTypeId); }

ZvSound* JwSoundObject::getSound() const {
    ZvNode* node = getNode();
    return canCreate(node) ? static_cast<ZvSound*>(node) : nullptr;
}

void JwSoundObject::setNode(ZvNode* node) {
    detachSoundFieldSensors();
    JwIconicObject::setNode(node);
    if (node == nullptr) return;
    attachSoundFieldSensors();
    turnIconToDirection(rememberedDirection, kSoundRestDirection);
    updateTransform();
    if (rangeDisplayed) attachRangeFieldSensors();
    setRangeDisplayed(TRUE);
}

void JwSoundObject::attachSoundFieldSensors() {
    ZvSound* sound = getSound();
    if (sound == nullptr) return;
    attachFieldSensor(sensors[0], &sound->location, &updateTransformCB);
    attachFieldSensor(sensors[1], &sound->direction, &updateTransformCB);
}

void JwSoundObject::detachSoundFieldSensors() { detachFieldSensors(sensors, 2); }

void JwSoundObject::updateTransformCB(void* data, SoSensor*) {
    static_cast<JwSoundObject*>(data)->updateTransform();
}

void JwSoundObject::updateTransform() {
    ZvSound* sound = getSound();
    if (sound == nullptr || iconTransform == nullptr) return;
    iconTransform->translation.setValue(sound->location.getValue());
    SbVec3f direction = sound->direction.getValue();
    // A zero direction has no attitude to show.
    if (direction.length() > 0.0f) {
        direction.normalize();
        turnIconToDirection(rememberedDirection, direction);
    }
    if (rangeDisplayed) updateRangeGeometry();
}

void JwSoundObject::applyTransformation(const SbMatrix& matrix) {
    ZvSound* sound = getSound();
    if (sound == nullptr) return;
    detachSoundFieldSensors();
    SbVec3f location, direction;
    matrix.multVecMatrix(sound->location.getValue(), location);
    matrix.multDirMatrix(sound->direction.getValue(), direction);
    direction.normalize();
    sound->location.setValue(location);
    sound->direction.setValue(direction);
    attachSoundFieldSensors();
    updateTransform();
}

void JwSoundObject::saveUndoItemsForTransform() {
    ZvSound* sound = getSound();
    if (sound == nullptr) return;
    saveIconAndFieldUndo(&sound->location, &sound->direction);
}

void JwSoundObject::respondToMotionStart(JwMotionGesture*, const SbMatrix&, const SbMatrix&) {
    if (iconTransform == nullptr) return;
    startTranslation = iconTransform->translation.getValue();
    startRotation = iconTransform->rotation.getValue();
}

void JwSoundObject::respondToMotionMiddle(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                                          const SbMatrix& objectToGesture) {
    ZvSound* sound = getSound();
    if (gesture == nullptr || sound == nullptr || iconTransform == nullptr) return;
    if (gesture->getWhatToMove() == JwMotionGesture::CENTER) return;
    detachDraggerSyncSensors();
    detachSoundFieldSensors();
    dragDirectedIcon(gestureMatrix(gesture, gestureToObject, objectToGesture), startTranslation,
                     startRotation, kSoundRestDirection, sound->location, sound->direction,
                     rememberedDirection);
    if (rangeDisplayed) updateRangeGeometry();
    attachDraggerSyncSensors();
    attachSoundFieldSensors();
    syncDraggerToFields(getDragger());
}

void JwSoundObject::updateSnapSource() { snapToIconCentre(FALSE); }

// ---- range display ----

void JwSoundObject::setRangeDisplayed(int flag) {
    flag = flag != 0;
    if (flag == rangeDisplayed) return;
    rangeDisplayed = flag;
    if (flag) {
        updateRangeGeometry();
        rangeGraphField.setValue(rangeGraph);
        attachRangeFieldSensors();
    } else {
        detachRangeFieldSensors();
        rangeGraphField.setValue(nullptr);
    }
}

void JwSoundObject::attachRangeFieldSensors() {
    ZvSound* sound = getSound();
    if (sound == nullptr) return;
    SoField* fields[4] = {&sound->minBack, &sound->minFront, &sound->maxBack, &sound->maxFront};
    for (int i = 0; i < 4; ++i) attachFieldSensor(rangeSensors[i], fields[i], &updateRangeCB);
}

void JwSoundObject::detachRangeFieldSensors() { detachFieldSensors(rangeSensors, 4); }

void JwSoundObject::updateRangeCB(void* data, SoSensor*) {
    static_cast<JwSoundObject*>(data)->updateRangeGeometry();
}

void JwSoundObject::updateRangeGeometry() {
    if (rangeGraph == nullptr) {
        rangeGraph = new ZvGroup;
        rangeGraph->ref();
        for (int i = 0; i < 2; ++i) rangeGraph->addChild(new ZvTransform);
    }
    ZvSound* sound = getSound();
    if (sound == nullptr || iconTransform == nullptr) return;
    const SbVec3f center = iconTransform->translation.getValue();
    SbVec3f direction;
    iconTransform->rotation.getValue().multVec(kSoundRestDirection, direction);
    const float front[2] = {sound->minFront.getValue(), sound->maxFront.getValue()};
    const float back[2] = {sound->minBack.getValue(), sound->maxBack.getValue()};
    for (int i = 0; i < 2; ++i) {
        auto* transform = static_cast<ZvTransform*>(rangeGraph->getChild(i));
        transformEllipsoid(transform, center, direction, front[i], back[i]);
        // A negative distance has no ellipsoid: its shape is left out.
        const bool drawable = front[i] >= 0.0f && back[i] >= 0.0f;
        if (!drawable && transform->getNumChildren() > 0) transform->removeAllChildren();
        if (drawable && transform->getNumChildren() == 0)
            if (ZvNode* shape = findNodeInIconGraph(kRangeShapeNames[i], ZvNode::getClassTypeId()))
                transform->addChild(shape);
    }
}

void JwSoundObject::transformEllipsoid(ZvTransform* transform, const SbVec3f& center,
                                       const SbVec3f& direction, float front, float back) {
    if (transform == nullptr) return;
    // Negative distances would give a NaN scale; the ellipsoid collapses
    // to its centre and is not drawn.
    if (front < 0.0f || back < 0.0f || !std::isfinite(front) || !std::isfinite(back)) {
        transform->scale.setValue(SbVec3f(1, 1, 1));
        transform->rotation.setValue(SbRotation::identity());
        transform->translation.setValue(center);
        return;
    }
    const float side = std::sqrt(front * back);
    transform->scale.setValue(SbVec3f(side, side, (front + back) * 0.5f));
    transform->rotation.setValue(SbRotation(kSoundRestDirection, direction));
    transform->translation.setValue(center + direction * ((front - back) * 0.5f));
}

// ---- the source as a sub-selection ----

int JwSoundObject::deleteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) {
    ZvSound* sound = getSound();
    if (sound == nullptr || field != &sound->source) return FALSE;
    if (mode == JW_APPLY) deleteSubselectionFieldValue(field, saveUndo);
    return TRUE;
}

int JwSoundObject::pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) {
    ZvSound* sound = getSound();
    ZvNode* pasted = field != nullptr ? dynamic_cast<ZvNode*>(field->getValue()) : nullptr;
    if (sound == nullptr || pasted == nullptr || !sound->source.isValidType(pasted->getTypeId()))
        return FALSE;
    if (mode == JW_APPLY) setSubselectionFieldValue(&sound->source, pasted, saveUndo);
    return TRUE;
}
