/*
 * Turns a command's prefix and name into a command object through the run-time type system.
 * commandFromName does the lookup and reports one of three outcomes: found, not found, or an error
 * for a type that exists but cannot serve as a command. The default factory's other lookups build
 * on it, and the command manager uses the outcome to decide whether to ask its next factory.
 */
#include <scenecore/JwCommandFactory.h>
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwI18N.h>
#include <scenecore/SoType.h>
#include <scenecore/ZvNameList.h>

JwCommandFactory::FactoryResult JwCommandFactory::commandFromName(const SbString& prefix,
                                                                  const SbString& name,
                                                                  SbString& errorText,
                                                                  JwCommand*& command) {
    // Cleared first so that the caller sees null on each path that fails.
    command = nullptr;
    // Prefix "ed" and name "cut" look up the type "ed:cut"; an empty prefix leaves out the colon
    // and looks up "cut".
    SbString fullName(prefix);
    if (prefix.getLength() > 0) fullName += ":";
    fullName += name;
    const SoType type = SoType::fromName(SbName(fullName.getString()));
    if (type.isBad()) {
        errorText += "No type '";
        errorText += fullName;
        errorText += "'\n";
        return FACTORY_NOT_FOUND;
    }
    if (!type.isDerivedFrom(JwCommand::getClassTypeId())) {
        errorText += "Found SoType for command named '";
        errorText += fullName;
        errorText += "', but it's not a type of JwCommand!";
        errorText += "  It's a '";
        errorText += type.getName().getString();
        errorText += "\n";
        return FACTORY_ERROR;
    }
    if (!type.canCreateInstance()) {
        errorText += "Found SoType for command named '";
        errorText += fullName;
        errorText += "', but canCreateInstance returns FALSE!\n";
        return FACTORY_ERROR;
    }
    command = static_cast<JwCommand*>(type.createInstance());
    return command != nullptr ? FACTORY_FOUND : FACTORY_ERROR;
}

JwCommandFactory::FactoryResult JwDefaultCommandFactory::createCommand(const SbString& prefix,
                                                                       const SbString& name,
                                                                       JwCommand*& command) {
    SbString errorText;
    const FactoryResult result = commandFromName(prefix, name, errorText, command);
    // A name not found is not reported here, because another factory may still know it; an error
    // ends the manager's search, so its cause is printed.
    if (result == FACTORY_ERROR && manager_ != nullptr)
        manager_->printMessage(JwCommandManager::INFO, errorText.getString());
    return result;
}

void JwDefaultCommandFactory::getCommandNames(ZvNameList& names) {
    SoTypeList types;
    SoType::getAllDerivedFrom(JwCommand::getClassTypeId(), types);
    // Abstract command types are left out, as commandFromName would refuse them too.
    for (int i = 0; i < types.getLength(); ++i)
        if (types[i].canCreateInstance()) names.append(types[i].getName());
}

JwCommandFactory::FactoryResult JwDefaultCommandFactory::getCommandArgs(
    const SbString& prefix, const SbString& name, SoFieldContainer*& container) {
    // The error text is dropped: a query about arguments fails quietly. The container handed back
    // is a newly created command on which no reference has been taken.
    SbString scratch;
    JwCommand* command = nullptr;
    const FactoryResult result = commandFromName(prefix, name, scratch, command);
    container = command;
    return result;
}

JwCommandFactory::FactoryResult JwDefaultCommandFactory::getCommandDescription(
    const SbString& prefix, const SbString& name, SbString& description) {
    SoFieldContainer* container = nullptr;
    const FactoryResult result = getCommandArgs(prefix, name, container);
    if (container != nullptr) {
        // The instance was needed only to prove that the name resolves; taking and dropping a
        // reference deletes it.
        container->ref();
        container->unref();
    }
    // On another outcome the caller's description stays as it was.
    if (result == FACTORY_FOUND) {
        description = JwI18N::getString(202);
        description += "'";
        description += prefix;
        description += ":";
        description += name;
        description += "'";
    }
    return result;
}
