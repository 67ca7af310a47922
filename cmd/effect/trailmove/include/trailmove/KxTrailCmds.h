#pragma once
// The undoable edits of a trail effect's rehearsal made by its pages:
// hiding or showing the clone, and reversing the travel. Each names its
// effect by id and finds it at every run; when the effect is gone the
// command fails (result 0) and changes nothing.

#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

#include <new>

class KxMetaMgr;
class KxTrailEffectFrame;

// The trail effect of the id in the document; null when gone.
KxTrailEffectFrame* kxFindTrailEffect(KxMetaMgr* meta, const KxElementId& id);
// Lets the pages that show the effect show its new state.
void kxRefreshTrailPages(KxMetaMgr* meta, KxTrailEffectFrame* effect);
// Toggles the effect's hidden clone flag (an attached clone is put back at
// once); false when the effect is gone.
bool kxToggleTrailClone(KxMetaMgr* meta, const KxElementId& id);
// Places the effect's clone again at its parameter.
void kxReplaceTrailClone(KxMetaMgr* meta, const KxElementId& id);

// Toggles the clone's hidden flag; an attached clone leaves or joins the
// scene at once. Undo toggles back.
template <class Derived>
class KxTrailHideCloneCmd : public KxCmd {
public:
    KxTrailHideCloneCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {}

    void setElementId(const KxElementId* named) {
        effectId = named != nullptr ? *named : KxElementId();
    }
    const KxElementId& getElementId() const { return effectId; }

    bool isOfType(const QbString& name) const override {
        return name == Derived::doGetType() || KxCmd::isOfType(name);
    }
    QbString getType() const override { return Derived::doGetType(); }
    QbCmd* clone() const override {
        return new (std::nothrow) Derived(static_cast<const Derived&>(*this));
    }
    Result doExecute() override {
        return kxToggleTrailClone(getMetaMgr(), effectId) ? Executed : Failed;
    }
    Result doUnexecute() override {
        return kxToggleTrailClone(getMetaMgr(), effectId) ? Unexecuted : Failed;
    }

private:
    KxElementId effectId;
};

// Sets "reverse" and places the clone for the new direction.
template <class Derived>
class KxTrailReverseCmd : public KxSetSFInt32Cmd {
public:
    KxTrailReverseCmd(const QbString& name, KxMetaMgr* meta) : KxSetSFInt32Cmd(name, meta) {}

    bool isOfType(const QbString& name) const override {
        return name == Derived::doGetType() || KxSetSFInt32Cmd::isOfType(name);
    }
    QbString getType() const override { return Derived::doGetType(); }
    QbCmd* clone() const override {
        return new (std::nothrow) Derived(static_cast<const Derived&>(*this));
    }
    Result doExecute() override {
        const Result result = KxSetSFInt32Cmd::doExecute();
        if (result == Executed) kxReplaceTrailClone(getMetaMgr(), getElementId());
        return result;
    }
    Result doUnexecute() override {
        const Result result = KxSetSFInt32Cmd::doUnexecute();
        if (result == Unexecuted) kxReplaceTrailClone(getMetaMgr(), getElementId());
        return result;
    }
};

class KxHideCloneCmd : public KxTrailHideCloneCmd<KxHideCloneCmd> {
public:
    using KxTrailHideCloneCmd::KxTrailHideCloneCmd;
    static const QbString& doGetType();
};

class KxReverseMoveCmd : public KxTrailReverseCmd<KxReverseMoveCmd> {
public:
    using KxTrailReverseCmd::KxTrailReverseCmd;
    static const QbString& doGetType();
};
