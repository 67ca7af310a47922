#include <scenecore/JwCommand.h>
#include <scenecore/JwCommandPrefixCommand.h>
#include <scenecore/JwDelegatingCommand.h>
#include <scenecore/JwEditingTypes.h>
#include <scenecore/JwSFField.h>
#include <scenecore/JwSFPointer.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwUndoItem.h>

void JwEditingTypes::registerFieldTypes() {
    JwSFField::initClass();
    JwSFPointer::initClass();
}

void JwEditingTypes::registerEventTypes() {}

void JwEditingTypes::registerUndoAndCommandTypes() {
    JwUndoItem::initClass();
    JwCommand::initClass();
    JwDelegatingCommand::initClass();
    JwCommandPrefixCommand::initClass();
}

void JwEditingTypes::registerSceneTypes() { JwScene::initClass(); }

void JwEditingTypes::registerAll() {
    registerFieldTypes();
    registerEventTypes();
    registerUndoAndCommandTypes();
    registerSceneTypes();
}
