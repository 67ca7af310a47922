#pragma once
// Undoable deletion of one effect. Its wires go first, as children: an input
// and an output on like-named taps are joined around it, so a chain
// A -> effect -> B becomes A -> B. Then its selection and asset slots are
// cleared and it leaves the document; the command owns it until undo.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

class KxEffect;

class KxDeleteEffectCommand : public KxCmd {
public:
    KxDeleteEffectCommand(const QbString& name, KxMetaMgr* meta);
    // The copy has no effect and owns nothing.
    KxDeleteEffectCommand(const KxDeleteEffectCommand& other);
    ~KxDeleteEffectCommand() override;
    KxDeleteEffectCommand& operator=(const KxDeleteEffectCommand&) = delete;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setEffect(KxEffect* newEffect) { effect = newEffect; }
    KxEffect* getEffect() const { return effect; }

private:
    Result executeSteps();
    Result bridgeAndUnwire();

    KxEffect* effect = nullptr;
    KxElementId rowOwnerId, previousRowElementId;
    bool owned = false;
};
