#include <scenecore/JwCommandManager.h>
#include <scenecore/JwCommandPrefixCommand.h>
#include <scenecore/JwI18N.h>
#include <scenecore/JwManagerManager.h>

JW_COMMAND_SOURCE(JwCommandPrefixCommand, JwCommand, "commandPrefix")

JwCommandPrefixCommand::JwCommandPrefixCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwCommandPrefixCommand);
    JW_CONTAINER_ADD_FIELD(prefix, (""));
}

JwCommandPrefixCommand::~JwCommandPrefixCommand() = default;

JwCommand::UndoStatus JwCommandPrefixCommand::execute() {
    if (JwCommandManager* manager = JwManagerManager::getCommandManager())
        manager->setDefaultPrefix(prefix.getValue());
    return NOTHING_TO_UNDO;
}

int JwCommandPrefixCommand::verifyArguments(SbString* errorText) const {
    if (prefix.getValue().getLength() > 0) return TRUE;
    if (errorText != nullptr) *errorText = JwI18N::getString(190);
    return FALSE;
}

std::u16string JwCommandPrefixCommand::getUndoName() const {
    return JwCommandManager::fromUtf8(JwI18N::getString(100));
}
