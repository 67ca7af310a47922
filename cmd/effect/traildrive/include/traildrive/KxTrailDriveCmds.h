#pragma once
// The trail-drive page's undoable edits: the clone's hidden flag, the
// direction of travel and the look-ahead of the heading.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>
#include <trailmove/KxTrailCmds.h>

class KxHideDriveCloneCmd : public KxTrailHideCloneCmd<KxHideDriveCloneCmd> {
public:
    using KxTrailHideCloneCmd::KxTrailHideCloneCmd;
    static const QbString& doGetType();
};

class KxReverseDriveCmd : public KxTrailReverseCmd<KxReverseDriveCmd> {
public:
    using KxTrailReverseCmd::KxTrailReverseCmd;
    static const QbString& doGetType();
};

// Sets "tanLookAheadAmount"; undo puts back the exact amount it replaced.
class KxSetLookAheadCmd : public KxCmd {
public:
    KxSetLookAheadCmd(const QbString& name, KxMetaMgr* meta);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbString getType() const override { return doGetType(); }
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setEffectId(const KxElementId* named) {
        effectId = named != nullptr ? *named : KxElementId();
    }
    const KxElementId& getEffectId() const { return effectId; }
    void setTanAhead(float amount) { tanAhead = amount; }
    float getTanAhead() const { return tanAhead; }

private:
    bool apply(float amount);

    KxElementId effectId;
    float tanAhead = 0;
    float previous = 0;
};
