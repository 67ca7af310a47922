#include <scenecore/JwDelegatingCommand.h>

JW_CONTAINER_ABSTRACT_SOURCE(JwDelegatingCommand, JwCommand);

void JwDelegatingCommand::initClass() {
    if (!classTypeId.isBad()) return;
    JwCommand::initClass();
    SbString typeName(defaultCommandPrefix());
    typeName += ":delegatingCommand";
    classTypeId = SoType::createType(JwCommand::getClassTypeId(), typeName.getString());
}

JwDelegatingCommand::JwDelegatingCommand() { JW_CONTAINER_CONSTRUCTOR(JwDelegatingCommand); }

JwDelegatingCommand::~JwDelegatingCommand() = default;
