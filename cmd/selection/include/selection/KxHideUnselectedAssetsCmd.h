#pragma once
// Hides every top-level asset that is not selected and remembers which, so
// that undo shows them and redo hides the same ones again.

#include <managers/KxCmd.h>

#include <vector>

class KxAsset;

class KxHideUnselectedAssetsCmd : public KxCmd {
public:
    KxHideUnselectedAssetsCmd(const QbString& name, KxMetaMgr* meta);
    // A copy hides afresh.
    KxHideUnselectedAssetsCmd(const KxHideUnselectedAssetsCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;
    // Hides exactly the assets the first run hid, whatever is selected now.
    virtual Result doRedo();

private:
    std::vector<KxAsset*> hidden;
    bool redoPending = false;
};
