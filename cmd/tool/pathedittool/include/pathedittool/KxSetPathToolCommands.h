#pragma once
// The switch commands of the path tools: each puts its tool node first in
// the document's tool group and takes every one out again.

#include <toolcommand/KxSetToolCommand.h>

#define KX_SET_PATH_TOOL_COMMAND(Class)                     \
    class Class : public KxSetToolCommand {                 \
    public:                                                 \
        Class();                                            \
        Class(const Class& other) = default;                \
        static const QbString& doGetType();                 \
        bool isOfType(const QbString& name) const override; \
        QbCmd* clone() const override;                      \
                                                            \
    protected:                                              \
        bool doActivateTool() override;                     \
        void doDeactivateTool() override;                   \
    };

KX_SET_PATH_TOOL_COMMAND(KxSetPenToolCommand)
KX_SET_PATH_TOOL_COMMAND(KxSetAddAnchorToolCommand)
KX_SET_PATH_TOOL_COMMAND(KxSetDeleteAnchorToolCommand)
KX_SET_PATH_TOOL_COMMAND(KxSetConvertAnchorToolCommand)
KX_SET_PATH_TOOL_COMMAND(KxSetScissorsToolCommand)

#undef KX_SET_PATH_TOOL_COMMAND

// "FuncRegisterSetPathToolCommands" (priority 100): the switch prototypes.
void RegisterSetPathToolCommands();
