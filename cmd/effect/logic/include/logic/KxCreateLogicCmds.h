#pragma once
// The commands that create the logic elements. The main program makes them
// itself (no registry) and selects the new element after a run that
// answered 2. The element counts its wires from then on, until the
// creation is undone.

#include <effectcommand/KxCreateEffectCommand.h>

class KxCreateLogicCmd : public KxCreateEffectCommand {
public:
    Result doUnexecute() override;

protected:
    KxCreateLogicCmd(const QbString& name, KxMetaMgr* meta, unsigned int nameId,
                     unsigned int tipId);
    KxCreateLogicCmd(const KxCreateLogicCmd& other) = default;
    // Puts the new element in the document; it counts wires from then on.
    Result executeWith(KxEffect* made);
};

#define KX_CREATE_LOGIC_CMD(Word)                                        \
    class KxCreateLogic##Word##Cmd : public KxCreateLogicCmd {           \
    public:                                                              \
        KxCreateLogic##Word##Cmd(const QbString& name, KxMetaMgr* meta); \
        static const QbString& doGetType();                              \
        bool isOfType(const QbString& name) const override;              \
        QbCmd* clone() const override;                                   \
        Result doExecute() override;                                     \
    }

KX_CREATE_LOGIC_CMD(And);
KX_CREATE_LOGIC_CMD(Counter);
KX_CREATE_LOGIC_CMD(Selector);
KX_CREATE_LOGIC_CMD(Splitter);
KX_CREATE_LOGIC_CMD(Switch);
