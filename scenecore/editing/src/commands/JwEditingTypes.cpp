#include <scenecore/JwCommand.h>
#include <scenecore/JwCommandPrefixCommand.h>
#include <scenecore/JwDelegatingCommand.h>
#include <scenecore/JwDragger.h>
#include <scenecore/JwEditingTypes.h>
#include <scenecore/JwEditorEvents.h>
#include <scenecore/JwImmigrantCommands.h>
#include <scenecore/JwLayoutGuide.h>
#include <scenecore/JwMotionCommand.h>
#include <scenecore/JwNodeFieldCommands.h>
#include <scenecore/JwPluginState.h>
#include <scenecore/JwQuolmDragger.h>
#include <scenecore/JwSFField.h>
#include <scenecore/JwSFPath.h>
#include <scenecore/JwSFPointer.h>
#include <scenecore/JwSFSelection.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSelectionCommands.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwUndoItem.h>

void JwEditingTypes::registerFieldTypes() {
    JwSFField::initClass();
    JwSFPointer::initClass();
    JwSFPath::initClass();
    JwSFSelection::initClass();
}

void JwEditingTypes::registerAuxiliaryNodeTypes() { JwPluginState::initClass(); }

void JwEditingTypes::registerEventTypes() {
    if (JwEnterEvent::getClassTypeId().isBad()) JwEnterEvent::initClass();
    if (JwLeaveEvent::getClassTypeId().isBad()) JwLeaveEvent::initClass();
    if (JwDoubleClickEvent::getClassTypeId().isBad()) JwDoubleClickEvent::initClass();
}

void JwEditingTypes::registerDraggerTypes() {
    JwDragger::initClass();
    JwQuolmDragger::initClass();
}

void JwEditingTypes::registerSnappingTypes() {
    JwSnapSource::initClass();
    JwLayoutGuide::initClass();
}

void JwEditingTypes::registerUndoAndCommandTypes() {
    JwUndoItem::initClass();
    JwCommand::initClass();
    JwDelegatingCommand::initClass();
    JwCommandPrefixCommand::initClass();
    JwMotionCommand::initClasses();
}

void JwEditingTypes::registerSceneTypes() {
    JwSelectionBase::initClass();
    JwSelection::initClass();
    JwScene::initClass();
    JwSelectionCommands::initClasses();
    JwNodeFieldCommands::initClasses();
    JwImmigrantCommands::initClasses();
}

void JwEditingTypes::registerAll() {
    registerFieldTypes();
    registerAuxiliaryNodeTypes();
    registerEventTypes();
    registerDraggerTypes();
    registerSnappingTypes();
    registerUndoAndCommandTypes();
    registerSceneTypes();
}
