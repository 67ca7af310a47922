#include <scenecore/JwDragger.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMotionCBData.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/JwTransformEditor.h>
#include <scenecore/SbString.h>
#include <scenecore/SoPath.h>

#include <algorithm>

namespace {

JwScene* transformEditorScene() {
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    return scenes != nullptr ? scenes->getCurrentScene() : nullptr;
}

JwTangibleObject* tangibleOf(const JwSelection* selection) {
    JwObject* object = selection != nullptr ? selection->getObject() : nullptr;
    if (object == nullptr || !object->isOfType(JwTangibleObject::getClassTypeId())) return nullptr;
    return static_cast<JwTangibleObject*>(object);
}

JwTangibleObject* tangibleOf(const JwMotionCBData* data) {
    JwObject* object = data != nullptr ? data->getCurrentObject() : nullptr;
    if (object == nullptr || !object->isOfType(JwTangibleObject::getClassTypeId())) return nullptr;
    return static_cast<JwTangibleObject*>(object);
}

// What a secondary and the master selection respond to.
constexpr int kSecondaryResponse = 1;
constexpr int kMasterResponse = 3;

}  // namespace

JwTransformEditor::JwTransformEditor() {
    if (JwMotionManager* motion = JwManagerManager::getMotionManager())
        motion->addModeChangeCallback(&masterDraggerModeChangeCB, this);
    if (JwSnapManager* snap = JwManagerManager::getSnapManager())
        snap->addSnapSourceChangedCallback(&snapSourceChangedCB, this);
}

JwTransformEditor::~JwTransformEditor() {
    if (isActive()) activate(FALSE);
    for (JwMotionCBData* data : motionData) {
        registerGestures(data, FALSE);
        delete data;
    }
    motionData.clear();
    if (JwMotionManager* motion = JwManagerManager::getMotionManager())
        motion->removeModeChangeCallback(&masterDraggerModeChangeCB, this);
    if (JwSnapManager* snap = JwManagerManager::getSnapManager()) {
        snap->removeSnapSourceChangedCallback(&snapSourceChangedCB, this);
        if (snapSourceToSend != nullptr && snap->getSnapSource() == snapSourceToSend)
            snap->setSnapSource(nullptr);
    }
    if (snapSourceToSend != nullptr) snapSourceToSend->unref();
}

void JwTransformEditor::getName(SbString& name) { name = "TransformEditor"; }

JwSnapSource* JwTransformEditor::snapSource() {
    if (snapSourceToSend == nullptr) {
        snapSourceToSend = new JwSnapSource;
        snapSourceToSend->ref();
    }
    return snapSourceToSend;
}

void JwTransformEditor::registerGestures(JwMotionCBData* data, int on) {
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    if (motion == nullptr || data == nullptr) return;
    if (on) {
        motion->addGestureStartCallback(&JwMotionCBData::gestureStartCB, data);
        motion->addGestureMiddleCallback(&JwMotionCBData::gestureMiddleCB, data);
        motion->addGestureEndCallback(&JwMotionCBData::gestureEndCB, data);
    } else {
        motion->removeGestureStartCallback(&JwMotionCBData::gestureStartCB, data);
        motion->removeGestureMiddleCallback(&JwMotionCBData::gestureMiddleCB, data);
        motion->removeGestureEndCallback(&JwMotionCBData::gestureEndCB, data);
    }
}

JwMotionCBData* JwTransformEditor::findMotionData(const JwSelection* selection) const {
    if (selection == nullptr || selection->getSelectionPath() == nullptr) return nullptr;
    const SoPath& path = *selection->getSelectionPath();
    for (auto it = motionData.rbegin(); it != motionData.rend(); ++it)
        if ((*it)->getPathToNode() != nullptr && *(*it)->getPathToNode() == path) return *it;
    return nullptr;
}

void JwTransformEditor::addSelection(JwSelection* selection, int) {
    if (tangibleOf(selection) == nullptr || selection->getSelectionPath() == nullptr) return;
    auto* data = new JwMotionCBData(selection->getSelectionPath()->copy(), kSecondaryResponse);
    motionData.push_back(data);
    if (selection->hasSubselectionField()) {
        if (JwMotionManager* motion = JwManagerManager::getMotionManager())
            motion->turnOffDraggersForSubselection();
    } else {
        registerGestures(data, TRUE);
    }
}

void JwTransformEditor::removeSelection(JwSelection* selection, int) {
    JwTangibleObject* object = tangibleOf(selection);
    if (object == nullptr) return;
    detachDragger(object);
    if (snapSourceToSend != nullptr && object->getSnapSource() == snapSourceToSend)
        object->setSnapSource(nullptr);
    if (JwMotionCBData* data = findMotionData(selection)) {
        if (!selection->hasSubselectionField()) registerGestures(data, FALSE);
        motionData.erase(std::find(motionData.begin(), motionData.end(), data));
        delete data;
    }
    if (selection->hasSubselectionField())
        if (JwMotionManager* motion = JwManagerManager::getMotionManager())
            motion->restoreDraggersAfterSubselectionGone();
}

void JwTransformEditor::attachDragger(JwTangibleObject* object, int isMaster) {
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    if (motion == nullptr || object == nullptr) return;
    SoDragger* dragger = nullptr;
    if (isMaster) {
        dragger = motion->getMasterDragger();
        motion->setMasterDraggerRotateHandlesEnabled(object->isWantingRotateHandles());
        motion->setMasterDraggerTranslateHandlesEnabled(object->isWantingTranslateHandles());
        motion->setMasterDraggerScaleHandlesEnabled(object->isWantingScaleHandles());
        motion->setMasterDraggerTranslatableCenterEnabled(object->isWantingTranslatableCenter());
    } else {
        dragger = motion->getUnusedSecondaryDragger();
    }
    if (auto* jw = dynamic_cast<JwDragger*>(dragger)) jw->updateContextDependentGeometry(1, 1, 1);
    object->setDragger(dragger);
}

void JwTransformEditor::detachDragger(JwTangibleObject* object) {
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    SoDragger* dragger = object->getDragger();
    if (motion != nullptr && motion->isASecondaryDragger(dragger))
        motion->releaseSecondaryDragger(dragger);
    object->setDragger(nullptr);
}

void JwTransformEditor::prepareSnapSource(JwSelection* selection) {
    JwSnapSource* source = snapSource();
    source->setToDefaults();
    if (source->point.isConnected()) source->point.disconnect();
    if (source->pointBasedSnapOrient.isConnected()) source->pointBasedSnapOrient.disconnect();
    SoPath* path = selection->getSelectionPath()->copy();
    source->pathToSource.setValue(path);
    if (JwTangibleObject* object = tangibleOf(selection)) object->updateSnapSource();
}

void JwTransformEditor::endSelectionChanges() {
    JwScene* scene = transformEditorScene();
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    if (scene == nullptr || motion == nullptr) return;
    JwSelection* master = scene->getMasterSelection();
    JwMotionCBData* masterData = findMotionData(master);
    if (!motionData.empty()) {
        SoDragger* masterDragger = motion->getMasterDragger();
        for (JwMotionCBData* data : std::vector<JwMotionCBData*>(motionData)) {
            if (data == masterData) continue;
            JwTangibleObject* object = tangibleOf(data);
            if (object == nullptr) continue;
            if (masterDragger != nullptr && object->getDragger() == masterDragger)
                detachDragger(object);
            if (object->getDragger() == nullptr) attachDragger(object, FALSE);
            data->setWhatToRespondTo(kSecondaryResponse);
        }
        if (JwTangibleObject* object = tangibleOf(masterData)) {
            if (object->getDragger() != nullptr && object->getDragger() != masterDragger)
                detachDragger(object);
            if (object->getDragger() != masterDragger) attachDragger(object, TRUE);
            masterData->setWhatToRespondTo(kMasterResponse);
            object->setSnapSource(snapSource());
            prepareSnapSource(master);
        }
    }
    JwSnapManager* snap = JwManagerManager::getSnapManager();
    if (snap == nullptr) return;
    if (masterData != nullptr && tangibleOf(masterData) != nullptr) {
        if (snap->getSnapSource() == nullptr) snap->setSnapSource(snapSourceToSend);
        return;
    }
    if (snapSourceToSend != nullptr && snap->getSnapSource() == snapSourceToSend)
        snap->setSnapSource(nullptr);
}

void JwTransformEditor::masterDraggerModeChangeCB(void* data, JwMotionManager::MasterDraggerMode*) {
    auto* self = static_cast<JwTransformEditor*>(data);
    JwScene* scene = transformEditorScene();
    if (scene == nullptr) return;
    JwSelection* master = scene->getMasterSelection();
    if (self->findMotionData(master) == nullptr) return;
    JwTangibleObject* object = tangibleOf(master);
    if (object == nullptr) return;
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    if (motion != nullptr && motion->isASecondaryDragger(object->getDragger()))
        motion->releaseSecondaryDragger(object->getDragger());
    self->attachDragger(object, TRUE);
}

// Someone cleared the snap source while our master is still selected.
void JwTransformEditor::snapSourceChangedCB(void* data, JwSnapSource* source) {
    auto* self = static_cast<JwTransformEditor*>(data);
    JwSnapManager* snap = JwManagerManager::getSnapManager();
    JwScene* scene = transformEditorScene();
    if (source != nullptr || snap == nullptr || scene == nullptr) return;
    JwTangibleObject* object = tangibleOf(scene->getMasterSelection());
    if (object != nullptr && self->snapSourceToSend != nullptr &&
        object->getSnapSource() == self->snapSourceToSend)
        snap->setSnapSource(self->snapSourceToSend);
}
