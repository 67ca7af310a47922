#pragma once
// The undoable changes of group membership: moving one asset into a group
// at a chosen place among its rows (the wiring view's drop, and each step
// of making a group), and moving every member of a group out to the top of
// the document. Both keep the assets where they are in the world, name
// everything by id and look it up again at each run, and rely on the
// wiring view's row lists following the groups' member callbacks.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

#include <vector>

class KxAsset;

class KxChangeGroupCmd : public KxCmd {
public:
    explicit KxChangeGroupCmd(const QbString& name);
    // Copies what was set up, not what a run recorded.
    KxChangeGroupCmd(const KxChangeGroupCmd& other);
    ~KxChangeGroupCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;

    // The asset, the group that receives it, and the element after whose
    // row its row goes (null or invalid: first).
    void setup(const KxElementId* element, const KxElementId* newGroup, const KxElementId* anchor);

    // 2 moved; 4 already there (nothing recorded); 0, nothing changed, when
    // the asset or the group is gone, the target is no group, or the asset
    // is the group or holds it.
    Result doExecute() override;
    Result doUnexecute() override;

private:
    KxElementId element;
    KxElementId newGroup;
    KxElementId anchor;
    KxElementId oldGroup;
    KxElementId previous;
    // The asset's place in its old group's member list, for undo.
    long oldIndex = -1;
};

class KxUngroupCmd : public KxCmd {
public:
    KxUngroupCmd(const QbString& name, KxMetaMgr* meta);
    // Copies the group, not the members a run recorded.
    KxUngroupCmd(const KxUngroupCmd& other);
    ~KxUngroupCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;

    void setAsset(KxAsset* group);

    // Never set: 2 with nothing changed. A group that is gone: 0.
    Result doExecute() override;
    // The members go back to the end of the group in their former order.
    Result doUnexecute() override;

private:
    KxElementId group;
    std::vector<KxElementId> formerMembers;
};
