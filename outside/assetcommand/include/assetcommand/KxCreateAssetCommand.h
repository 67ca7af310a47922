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

    // 2 once the asset is in the document; 0 when the subclass made none or
    // the document has no asset manager, with nothing changed.
    Result doExecute() override;
    Result doUnexecute() override;

    // The asset made by the last successful run; null before one.
    KxAsset* getAsset() const { return asset; }

protected:
    // Makes the new asset, not yet in the document; null when it cannot.
    virtual KxAsset* createAsset() = 0;

private:
    KxAsset* asset = nullptr;
    bool inDocument = false;
};
