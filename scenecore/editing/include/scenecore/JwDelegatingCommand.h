#pragma once
// A command that runs other commands on its behalf, each of which becomes an
// undo step of its own: the command manager treats a command executed
// directly under one like a top-level command and never gives undo items to
// a delegating command itself.

#include <scenecore/JwCommand.h>

class JwDelegatingCommand : public JwCommand {
    JW_CONTAINER_ABSTRACT_HEADER(JwDelegatingCommand);

public:
    static void initClass();
    SbString getCommandPrefix() const override { return defaultCommandPrefix(); }
    SbString getCommandName() const override { return "delegatingCommand"; }

protected:
    JwDelegatingCommand();
    ~JwDelegatingCommand() override;
};
