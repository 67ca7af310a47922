/*
 * Undoable commands that put a new logic element into the document. A macro stamps out one command
 * class per kind of element; its doExecute makes the effect and hands it to the shared
 * executeWith, which runs the common creation and then starts the wire counting. Undo runs the
 * other way round, stopping the counting before the creation is taken back.
 */
#include <framework/KxEffect.h>
#include <logic/KxCreateLogicCmds.h>
#include <logic/KxLogicEffect.h>

#include <new>

KxCreateLogicCmd::KxCreateLogicCmd(const QbString& name, KxMetaMgr* meta, unsigned int nameId,
                                   unsigned int tipId)
    : KxCreateEffectCommand(name, meta) {
    setLocalName(QbString("logic"), nameId);
    setToolTip(QbString("logic"), tipId);
}

// A creation that does not end in Executed gets no callbacks, and its result is passed on
// unchanged.
QbCmd::Result KxCreateLogicCmd::executeWith(KxEffect* made) {
    const Result result = commonExecute(made);
    // The element counts the wires of the document it is in.
    if (result == Executed && getEffect() != nullptr) getEffect()->addCallbacks();
    return result;
}

QbCmd::Result KxCreateLogicCmd::doUnexecute() {
    // The callbacks carry a raw pointer to the effect, so they come off while getEffect still
    // gives it, before the base undoes the creation.
    if (getEffect() != nullptr) getEffect()->removeCallbacks();
    return KxCreateEffectCommand::doUnexecute();
}

#define KX_CREATE_LOGIC_CMD_SOURCE(Word, nameId, tipId)                                       \
    KxCreateLogic##Word##Cmd::KxCreateLogic##Word##Cmd(const QbString& name, KxMetaMgr* meta) \
        : KxCreateLogicCmd(name, meta, nameId, tipId) {}                                      \
    const QbString& KxCreateLogic##Word##Cmd::doGetType() {                                   \
        static const QbString type("KxCreateLogic" #Word "Cmd");                              \
        return type;                                                                          \
    }                                                                                         \
    bool KxCreateLogic##Word##Cmd::isOfType(const QbString& name) const {                     \
        return name == doGetType() || KxCreateLogicCmd::isOfType(name);                       \
    }                                                                                         \
    QbCmd* KxCreateLogic##Word##Cmd::clone() const {                                          \
        return new (std::nothrow) KxCreateLogic##Word##Cmd(*this);                            \
    }                                                                                         \
    QbCmd::Result KxCreateLogic##Word##Cmd::doExecute() {                                     \
        return executeWith(new (std::nothrow) KxLogic##Word##Effect(getMetaMgr()));           \
    }

// The numbers are string ids in the module "logic", for the command's name and its tool tip. They
// follow the title and default-name ids of the class table: the and-element has 17 to 20, the
// switch 1 to 4.
KX_CREATE_LOGIC_CMD_SOURCE(And, 19, 20)
KX_CREATE_LOGIC_CMD_SOURCE(Counter, 7, 8)
KX_CREATE_LOGIC_CMD_SOURCE(Selector, 11, 12)
KX_CREATE_LOGIC_CMD_SOURCE(Splitter, 15, 16)
KX_CREATE_LOGIC_CMD_SOURCE(Switch, 3, 4)
