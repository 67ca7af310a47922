#pragma once
// The asset users make when they group assets, and the command that makes
// one from a set of assets. The member list, the PROTO and the member
// operations are the basic group's; this adds the element type, its names
// and the reading of the members under the group's publish transform. The
// 3D text asset derives from it.

#include <assetkit/KxAssetFrame.h>
#include <framework/KxElementId.h>
#include <framework/KxGroupAsset.h>

#include <vector>

class KxGroupAsset : public KxBasicGroupAsset {
    KX_ELEMENT_HEADER()

public:
    explicit KxGroupAsset(KxMetaMgr* meta);
    ~KxGroupAsset() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    QbString getDefaultName() const override;
    QbString getDllName() const override { return QbString("group"); }
    unsigned int getTitleId() const override { return 1; }

    // After a document is read: the group, then each member under the
    // group's publish transform; the first member that fails fails it all.
    using KxAsset::reconnect;
    int reconnect(ZvCullingGroup* root, long fileVersion) override;
};

// Makes a new group of the appended assets. Callers append the assets and
// call doCreateGroup instead of executing the command themselves.
class KxCreateGroupAssetCommand
    : public KxAssetCreateCommand<KxCreateGroupAssetCommand, KxGroupAsset> {
public:
    KxCreateGroupAssetCommand(const QbString& name, KxMetaMgr* meta);
    // Copies the member list; the copy has not run.
    KxCreateGroupAssetCommand(const KxCreateGroupAssetCommand& other);
    ~KxCreateGroupAssetCommand() override;
    static const QbString& doGetType();

    // A null asset is ignored.
    void append(KxAsset* asset);
    // A position past the end (or negative) appends.
    void insert(long position, KxAsset* asset);
    const std::vector<KxElementId>& getMembers() const { return members; }

    // Makes the group and moves the members into it in the top-to-bottom
    // order of their wiring-view rows, as one undo step: 4 when there is
    // nothing to group (no member is left in the document); otherwise the
    // first result other than 2 stops the moves and is returned.
    Result doCreateGroup(KxMetaMgr* meta);
    // True once doCreateGroup's create step was done: the command manager
    // holds the command from then on (a failed move rolls the step back
    // onto its redo stack). While false the caller still owns it.
    bool isHeldByManager() const { return heldByManager; }

private:
    // Copies of the ids: an asset deleted before the grouping is skipped
    // rather than read through a stale pointer.
    std::vector<KxElementId> members;
    bool heldByManager = false;
};
