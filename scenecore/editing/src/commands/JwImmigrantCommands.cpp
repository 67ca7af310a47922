#include <scenecore/JwCommandManager.h>
#include <scenecore/JwDragger.h>
#include <scenecore/JwEffectManager.h>
#include <scenecore/JwI18N.h>
#include <scenecore/JwIconicObject.h>
#include <scenecore/JwImmigrantCommands.h>
#include <scenecore/JwLightObject.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMotionCommand.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwNameManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/JwViewManager.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvMaterial.h>

#include <string>

namespace {

JwScene* jwImmigrantScene() {
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    return scenes != nullptr ? scenes->getCurrentScene() : nullptr;
}

SoType jwImmigrantAbstractType(SoType parent, const char* name) {
    SbString typeName(JwCommand::defaultCommandPrefix());
    typeName += name;
    return SoType::createType(parent, typeName.getString());
}

// The text with its one "{name}" replaced by the name.
std::u16string jwImmigrantText(unsigned int id, const SbString& name) {
    std::string text = JwI18N::getString(id);
    const std::string placeholder = "{name}";
    const size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), name.getString());
    return JwCommandManager::fromUtf8(text.c_str());
}

int jwImmigrantRefuse(SbString* errorText, const char* text) {
    if (errorText != nullptr) *errorText = text;
    return FALSE;
}

}  // namespace

void JwImmigrantCommands::initClasses() {
    JwImmigrantCommand::initClass();
    JwImmigrantObjectCommand::initClass();
    JwCreateGeometryFromStringCommand::initClass();
}

// JwImmigrantCommand

JW_CONTAINER_ABSTRACT_SOURCE(JwImmigrantCommand, JwCommand);

void JwImmigrantCommand::initClass() {
    if (!classTypeId.isBad()) return;
    JwCommand::initClass();
    classTypeId = jwImmigrantAbstractType(JwCommand::getClassTypeId(), ":immigrantCommand");
}

JwImmigrantCommand::JwImmigrantCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwImmigrantCommand);
    JW_CONTAINER_ADD_FIELD(translation, (0, 0, 0));
    JW_CONTAINER_ADD_FIELD(rotation, (SbRotation::identity()));
    JW_CONTAINER_ADD_FIELD(scale, (1, 1, 1));
    JW_CONTAINER_ADD_FIELD(scaleOrientation, (SbRotation::identity()));
}

JwImmigrantCommand::~JwImmigrantCommand() = default;

ZvMaterial* JwImmigrantCommand::getDefaultMaterial() {
    static ZvMaterial* material = [] {
        auto* made = new ZvMaterial;
        made->ref();
        return made;
    }();
    return material;
}

int JwImmigrantCommand::verifyArguments(SbString* errorText) const {
    if (!JwMotionCommand::isLegalVec(translation.getValue()))
        return jwImmigrantRefuse(errorText, "Invalid translation value");
    if (!JwMotionCommand::isLegalRot(rotation.getValue()))
        return jwImmigrantRefuse(errorText, "Invalid rotation value");
    if (!JwMotionCommand::isLegalScaleVec(scale.getValue()))
        return jwImmigrantRefuse(errorText, "Invalid scale value");
    if (!JwMotionCommand::isLegalRot(scaleOrientation.getValue()))
        return jwImmigrantRefuse(errorText, "Invalid scaleOrientation value");
    return TRUE;
}

JwCommand::UndoStatus JwImmigrantCommand::executeSub() {
    JwCommandManager* manager = JwManagerManager::getCommandManager();
    if (manager != nullptr && !manager->isFinalExecution()) return executeStage1();
    const UndoStatus status = executeStage2();
    if (status != NOTHING_TO_UNDO && status != FAILED) immigrated();
    return status;
}

int JwImmigrantCommand::showImmigrantDragger(ZvNode* geometry) {
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    if (motion == nullptr) return FALSE;
    motion->setImmigrantDraggerGeometry(geometry);
    motion->addImmigrantDraggerFinishCallback(&JwImmigrantCommand::draggerDoneCB, this);
    // A light has no bottom to stand on.
    JwObject* object = geometry->getObject();
    if (object != nullptr && object->isOfType(JwLightObject::getClassTypeId()))
        motion->enableImmigrantDraggerCursorUnderGeomBottom(FALSE);
    planeDraggerWasEnabled = motion->isTovraplaneDraggerEnabled();
    motion->setTovraplaneDraggerEnabled(FALSE);
    motion->setImmigrantDraggerEnabled(TRUE);
    JwViewManager* view = JwManagerManager::getViewManager();
    wasViewing = view != nullptr && view->getActiveView() != nullptr && view->isViewing();
    if (wasViewing) view->setViewing(FALSE);
    JwDragger::setInConstructionAidMode(TRUE);
    shown = TRUE;
    return TRUE;
}

void JwImmigrantCommand::hideImmigrantDragger() {
    if (!shown) return;
    shown = FALSE;
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    if (motion != nullptr) {
        motion->removeImmigrantDraggerFinishCallback(&JwImmigrantCommand::draggerDoneCB, this);
        motion->setImmigrantDraggerEnabled(FALSE);
        motion->enableImmigrantDraggerCursorUnderGeomBottom(TRUE);
        if (planeDraggerWasEnabled) motion->setTovraplaneDraggerEnabled(TRUE);
    }
    JwViewManager* view = JwManagerManager::getViewManager();
    if (wasViewing && view != nullptr) view->setViewing(TRUE);
    JwDragger::setInConstructionAidMode(FALSE);
}

JwCommand::UndoStatus JwImmigrantCommand::executeStage1() {
    ZvNode* geometry = getSceneGraphToInstall();
    if (geometry == nullptr) return FAILED;
    geometry->ref();
    const int isShown = showImmigrantDragger(geometry);
    geometry->unref();
    if (!isShown) return FAILED;
    // Held until the dragger finishes or the command is cancelled.
    ref();
    checked = TRUE;
    return UNDOABLE;
}

void JwImmigrantCommand::cancel() {
    if (!checked) return;
    hideImmigrantDragger();
    if (JwMotionManager* motion = JwManagerManager::getMotionManager())
        motion->setImmigrantDraggerGeometry(nullptr);
    checked = FALSE;
    unref();
}

void JwImmigrantCommand::takeDraggerPlacement() {
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    if (motion == nullptr) return;
    SbVec3f movedBy, scaledBy;
    SbRotation turnedBy, scaleTurn;
    motion->getImmigrantDraggerTransformParams(movedBy, turnedBy, scaledBy, scaleTurn);
    translation.setValue(movedBy);
    rotation.setValue(turnedBy);
    // Neutral values from the dragger keep what was given beforehand; its
    // placement comes from a matrix, so neutral is only neutral to rounding.
    constexpr float kNeutral = 1e-5f;
    if (!scaledBy.equals(SbVec3f(1, 1, 1), kNeutral)) scale.setValue(scaledBy);
    if (!scaleTurn.equals(SbRotation::identity(), kNeutral)) scaleOrientation.setValue(scaleTurn);
    if (!JwMotionCommand::isLegalVec(translation.getValue())) translation.setValue(0, 0, 0);
    if (!JwMotionCommand::isLegalRot(rotation.getValue()))
        rotation.setValue(SbRotation::identity());
    if (!JwMotionCommand::isLegalScaleVec(scale.getValue())) scale.setValue(1, 1, 1);
    if (!JwMotionCommand::isLegalRot(scaleOrientation.getValue()))
        scaleOrientation.setValue(SbRotation::identity());
}

void JwImmigrantCommand::draggerDoneCB(void* data, SoDragger* dragger) {
    auto* command = static_cast<JwImmigrantCommand*>(data);
    // A modifier key restarting the gesture is no placement.
    if (dragger != nullptr && dragger->isOfType(JwDragger::getClassTypeId()) &&
        static_cast<JwDragger*>(dragger)->isDuringGestureRestart())
        return;
    if (!command->checked) return;
    command->takeDraggerPlacement();
    command->hideImmigrantDragger();
    if (JwCommandManager* manager = JwManagerManager::getCommandManager())
        manager->execute(command, TRUE);
    if (JwMotionManager* motion = JwManagerManager::getMotionManager())
        motion->setImmigrantDraggerGeometry(nullptr);
    command->unref();
}

JwCommand::UndoStatus JwImmigrantCommand::executeStage2() {
    checked = FALSE;
    return UNDOABLE;
}

void JwImmigrantCommand::immigrated() {
    const char* effect = getImmigrationEffectName();
    JwEffectManager* effects = JwManagerManager::getEffectManager();
    if (effect != nullptr && *effect != '\0' && effects != nullptr &&
        effects->isEffectEnabled(effect))
        effects->soundCue(effect);
    const std::u16string message = getImmigrationMsg();
    JwCommandManager* manager = JwManagerManager::getCommandManager();
    if (!message.empty() && manager != nullptr)
        manager->infoMessage("%s", JwCommandManager::toUtf8(message).c_str());
    // A new light, viewpoint, sound or sensor shows even where its kind's
    // icons were hidden.
    if (JwScene* scene = jwImmigrantScene()) {
        for (int i = 0; i < scene->getNumSelections(); ++i) {
            JwSelection* selection = scene->getSelection(i);
            JwObject* object = selection != nullptr ? selection->getObject() : nullptr;
            if (object != nullptr) scene->changeIconVisibility(object->getTypeId(), TRUE);
        }
    }
}

std::u16string JwImmigrantCommand::getImmigrationMsg() {
    return JwCommandManager::fromUtf8(JwI18N::getString(162));
}

// JwImmigrantObjectCommand

JW_CONTAINER_ABSTRACT_SOURCE(JwImmigrantObjectCommand, JwImmigrantCommand);

void JwImmigrantObjectCommand::initClass() {
    if (!classTypeId.isBad()) return;
    JwImmigrantCommand::initClass();
    classTypeId =
        jwImmigrantAbstractType(JwImmigrantCommand::getClassTypeId(), ":immigrantObjectCommand");
}

JwImmigrantObjectCommand::JwImmigrantObjectCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwImmigrantObjectCommand);
}

JwImmigrantObjectCommand::~JwImmigrantObjectCommand() = default;

JwCommand::UndoStatus JwImmigrantObjectCommand::executeStage2() {
    ZvNode* node = getSceneGraphToInstall();
    JwScene* scene = jwImmigrantScene();
    if (node == nullptr || scene == nullptr) {
        if (node != nullptr) {
            node->ref();
            node->unref();
        }
        JwImmigrantCommand::executeStage2();
        return FAILED;
    }
    node->ref();
    scene->addObject(node, JwScene::ADD_IMMIGRANT);
    SoSearchAction search;
    search.setNode(node);
    search.apply(scene->getSceneRoot());
    SoPath* path = search.getPath();
    if (path != nullptr) {
        path->ref();
        scene->pick(path, FALSE);
    }
    JwSelection* master = scene->getMasterSelection();
    JwObject* object = master != nullptr ? master->getObject() : nullptr;
    if (object != nullptr && object->isOfType(JwTangibleObject::getClassTypeId())) {
        SbMatrix matrix;
        matrix.setTransform(translation.getValue(), rotation.getValue(), scale.getValue(),
                            scaleOrientation.getValue(), SbVec3f(0, 0, 0));
        auto* tangible = static_cast<JwTangibleObject*>(object);
        tangible->applyTransformation(matrix);
        tangible->updateSnapSource();
    }
    if (path != nullptr) path->unref();
    node->unref();
    return JwImmigrantCommand::executeStage2();
}

// JwCreateGeometryFromStringCommand

JW_COMMAND_SOURCE(JwCreateGeometryFromStringCommand, JwImmigrantObjectCommand,
                  "createGeometryFromString")

JwCreateGeometryFromStringCommand::JwCreateGeometryFromStringCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwCreateGeometryFromStringCommand);
    JW_CONTAINER_ADD_FIELD(geometryString, (""));
}

JwCreateGeometryFromStringCommand::~JwCreateGeometryFromStringCommand() = default;

JwCommand::UndoStatus JwCreateGeometryFromStringCommand::execute() { return executeSub(); }

int JwCreateGeometryFromStringCommand::verifyArguments(SbString* errorText) const {
    if (!JwImmigrantCommand::verifyArguments(errorText)) return FALSE;
    if (geometryString.getValue().getLength() == 0)
        return jwImmigrantRefuse(errorText, "Invalid geometryString value");
    return TRUE;
}

// An owned string: nothing is shared between calls.
std::u16string JwCreateGeometryFromStringCommand::getUndoName() const {
    return simpleName.getLength() > 0 ? jwImmigrantText(164, simpleName)
                                      : JwCommandManager::fromUtf8(JwI18N::getString(163));
}

std::u16string JwCreateGeometryFromStringCommand::getImmigrationMsg() {
    return simpleName.getLength() > 0 ? jwImmigrantText(166, simpleName)
                                      : JwCommandManager::fromUtf8(JwI18N::getString(165));
}

ZvNode* JwCreateGeometryFromStringCommand::getSceneGraphToInstall() {
    simpleName = "";
    const SbString& text = geometryString.getValue();
    SoInput in;
    in.setBuffer(text.getString(), static_cast<size_t>(text.getLength()));
    ZvFileContext context;
    ZvNode* node = ZvDB::read(&in, &context);
    if (node == nullptr) return nullptr;
    JwNameManager::getSimpleNodeName(node, simpleName, TRUE);
    JwCommandManager* manager = JwManagerManager::getCommandManager();
    if (manager != nullptr && !manager->isFinalExecution()) {
        ZvNode* wrapped = JwObject::objectify(node);
        if (wrapped != nullptr) node = wrapped;
        // Its icon shows on the dragger whatever its kind's visibility.
        JwObject* object = node->getObject();
        if (object != nullptr && object->isOfType(JwIconicObject::getClassTypeId()))
            static_cast<JwIconicObject*>(object)->setShowOverride(TRUE);
    }
    return node;
}
