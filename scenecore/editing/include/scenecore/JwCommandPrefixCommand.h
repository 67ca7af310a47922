#pragma once
// The command "commandPrefix": sets the namespace in which the command
// manager resolves bare command names. It records nothing and is never filed
// in the undo buffer.

#include <scenecore/JwCommand.h>
#include <scenecore/SoSFString.h>

class JwCommandPrefixCommand : public JwCommand {
    JW_COMMAND_HEADER(JwCommandPrefixCommand);

public:
    JwCommandPrefixCommand();

    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;
    std::u16string getUndoName() const override;

    SoSFString prefix;

protected:
    ~JwCommandPrefixCommand() override;
};
