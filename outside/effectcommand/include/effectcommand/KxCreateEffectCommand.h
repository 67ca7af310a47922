#pragma once
// The base of the commands that create an effect (hide and the other timed
// effects). A subclass's doExecute makes a new effect of its class with the
// command's meta manager and answers commonExecute with it; every run, redo
// included, makes a new effect. The base adds it to the document and takes
// it out on undo. A redone effect keeps the first one's element id and
// assets, so that the set-asset and wire commands after this one still find
// it. The tools read the new effect through getEffect after a run that
// answered 2.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

#include <vector>

class KxEffect;

class KxCreateEffectCommand : public KxCmd {
public:
    KxCreateEffectCommand(const QbString& name, KxMetaMgr* meta);
    // A copy makes its own effect when it runs.
    KxCreateEffectCommand(const KxCreateEffectCommand& other);
    // Destroys the effect while it is out of the document (after undo).
    ~KxCreateEffectCommand() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;

    // commonExecute of createEffect's answer.
    Result doExecute() override;
    Result doUnexecute() override;

    // The effect made by the last successful run; null before one.
    KxEffect* getEffect() const { return effect; }

protected:
    // Puts the new effect (owned from here on) in the document: 2 once it is
    // there; 0 when there is none or the document has no effect manager,
    // with nothing changed. Virtual so a library may add its own step around
    // the base's; the derived doExecute answers its result unchanged.
    virtual Result commonExecute(KxEffect* made);
    // For subclasses that keep the base's doExecute: the new effect, not yet
    // in the document; null when it cannot be made.
    virtual KxEffect* createEffect() { return nullptr; }

private:
    KxEffect* effect = nullptr;
    bool inDocument = false;
    // The id of the first effect made, given to the effects of later runs.
    KxElementId firstId;
    // The effect's assets by slot when it was taken out, for the redo.
    std::vector<KxElementId> slotAssets;
};
