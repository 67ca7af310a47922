#pragma once
// The base of the commands that create an effect (hide and the other timed
// effects): the subclass makes the effect, this base adds it to the
// document, takes it out again on undo and puts the same effect back on
// redo, on the assets it had. The tools read the new effect through getEffect after a run that
// answered 2, then attach assets and wires to it with further commands.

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

    // 2 once the effect is in the document; 0 when the subclass made none or
    // the document has no effect manager, with nothing changed.
    Result doExecute() override;
    Result doUnexecute() override;

    // The effect made by the last successful run; null before one.
    KxEffect* getEffect() const { return effect; }

protected:
    // Makes the new effect, not yet in the document; null when it cannot.
    virtual KxEffect* createEffect() = 0;

private:
    KxEffect* effect = nullptr;
    bool inDocument = false;
    // The effect's assets by slot when it was taken out, for the redo.
    std::vector<KxElementId> slotAssets;
};
