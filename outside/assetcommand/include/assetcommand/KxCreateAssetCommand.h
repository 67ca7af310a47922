#pragma once
// The base of the commands that create an asset (shapes, placards, lights,
// paths, text and the rest): the subclass makes the asset, this base adds it
// to the document, takes it out again on undo and puts the same asset back
// on redo. The tools read the new asset through getAsset after a run that
// answered 2.

#include <managers/KxCmd.h>

class KxAsset;

class KxCreateAssetCommand : public KxCmd {
public:
    KxCreateAssetCommand(const QbString& name, KxMetaMgr* meta);
    // A copy makes its own asset when it runs.
    KxCreateAssetCommand(const KxCreateAssetCommand& other);
    // Destroys the asset while it is out of the document (after undo).
    ~KxCreateAssetCommand() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;

    // Makes the asset on the first run (createAsset) and adds it: 2 once it
    // is in the document; 0 when none was made or the document has no asset
    // manager, with nothing changed.
    Result doExecute() override;
    // Takes the asset out of the document and keeps it for the next run.
    Result doUnexecute() override;

    // The asset held for undo and redo; null before the first run.
    KxAsset* getAsset() const { return heldAsset; }

protected:
    // Makes the new asset, not yet in the document; null when it cannot.
    // Subclasses that run their own doExecute use setAsset instead.
    virtual KxAsset* createAsset() { return nullptr; }
    // Holds `made` from now on. A different asset held before that is not in
    // the document is destroyed; one in the document is left alone.
    void setAsset(KxAsset* made);
    // Adds the held asset to the document, building its scene part first
    // when it has none yet (genVrml): 2, or 0 with nothing changed when
    // there is no asset or no asset manager. Adding twice is refused.
    Result commonExecute();
    // Takes the held asset back out after commonExecute answered 2, for a
    // subclass whose own step then fails; the command keeps it.
    void withdrawAsset();

private:
    KxAsset* heldAsset = nullptr;
    bool inDocument = false;
};
