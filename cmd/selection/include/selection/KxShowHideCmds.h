#pragma once
// Undoable hiding and showing of assets in the editing views (nothing is
// deleted): hide the selected assets, hide every unselected top-level
// asset, show every hidden asset, show one asset or a whole group. The
// document's asset manager keeps the hidden list; each command records what
// it changed so that undo puts it back.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

#include <vector>

class KxAsset;

class KxHideAssetCommand : public KxCmd {
public:
    KxHideAssetCommand(const QbString& name, KxMetaMgr* meta);
    KxHideAssetCommand(const KxHideAssetCommand& other) = default;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // Undo shows the assets selected then: undo has restored the selection
    // that was hidden by the time it reaches this command.
    Result doExecute() override;
    Result doUnexecute() override;
};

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

class KxShowAllCmd : public KxCmd {
public:
    KxShowAllCmd(const QbString& name, KxMetaMgr* meta);
    KxShowAllCmd(const KxShowAllCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

private:
    std::vector<KxAsset*> shown;
};

class KxShowAssetCommand : public KxCmd {
public:
    KxShowAssetCommand(const QbString& name, KxMetaMgr* meta);
    KxShowAssetCommand(const KxShowAssetCommand& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // Fails, changing nothing, when the asset is not in the document.
    Result doExecute() override;
    // For a group, hides every single asset below it, also those that were
    // visible before the show.
    Result doUnexecute() override;

    void setAssetId(const KxElementId* elemId);

private:
    KxElementId assetId;
    std::vector<KxElementId> leafIds;
};
