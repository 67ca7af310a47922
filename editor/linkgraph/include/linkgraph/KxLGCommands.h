#pragma once
// The wiring view's undoable commands: four that move things (an effect to
// another asset, an effect among its asset's effects, an element into
// another row list, a sequence in the order of sequences) and four display
// toggles. Made by the code that issues them and run through the
// document's command manager; every target is looked up by id at each run.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

class KxGenericDataContainer;
class KxSelectableElement;

// A copy of an id that starts invalid.
KxElementId kxlgInvalidId();

class KxLGChangePrimaryAssetCommand : public KxCmd {
public:
    explicit KxLGChangePrimaryAssetCommand(const QbString& name);
    KxLGChangePrimaryAssetCommand(const KxLGChangePrimaryAssetCommand& other);
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;
    // Null ids stay invalid: an invalid new asset detaches the effect.
    void setup(const KxElementId& effect, const KxElementId* newAsset,
               const KxElementId* newPrevious);

private:
    KxElementId effectId, newAssetId, newPreviousId;
    KxElementId oldAssetId, oldListOwnerId, oldPreviousId;
};

class KxLGShiftEffectCommand : public KxCmd {
public:
    explicit KxLGShiftEffectCommand(const QbString& name);
    KxLGShiftEffectCommand(const KxLGShiftEffectCommand& other);
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;
    void setup(const KxElementId& asset, const KxElementId& effect, const KxElementId* newPrevious);

private:
    KxElementId assetId, effectId, newPreviousId;
    KxElementId oldPreviousId;
};

class KxLGReparentElementCmd : public KxCmd {
public:
    explicit KxLGReparentElementCmd(const QbString& name);
    KxLGReparentElementCmd(const KxLGReparentElementCmd& other);
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;
    void setup(const KxElementId& element, const KxElementId& newParent,
               const KxElementId* newPrevious);

private:
    KxElementId elementId, newParentId, newPreviousId;
    KxElementId oldParentId, oldPreviousId;
};

class KxLGShiftSequenceCmd : public KxCmd {
public:
    explicit KxLGShiftSequenceCmd(const QbString& name);
    KxLGShiftSequenceCmd(const KxLGShiftSequenceCmd& other);
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;
    void setup(const KxElementId& effect, const KxElementId* newPrevious);

private:
    KxElementId effectId, newPreviousId;
    KxElementId oldPreviousId;
};

// The display toggles: never dirty, not visible. The target's id is kept by
// value and the element looked up at each run, so a target deleted (or
// deleted and made again under another id) is left alone.
class KxLGToggleCmd : public KxCmd {
public:
    Result doExecute() override;
    Result doUnexecute() override;
    void setLocalName(const QbString& module, unsigned int stringId) override;
    unsigned int getLocalNameId() const { return localNameId; }
    const KxElementId& getTargetId() const { return targetId; }

protected:
    KxLGToggleCmd(const QbString& name);
    KxLGToggleCmd(const KxLGToggleCmd& other);
    void setTarget(const KxElementId* target);
    // The flag's holder (an asset row, a row list or a sequence), or null
    // when the target or its container is gone.
    virtual KxGenericDataContainer* findHolder() = 0;
    virtual bool getFlag(KxGenericDataContainer* holder) const = 0;
    virtual void setFlag(KxGenericDataContainer* holder, bool on) = 0;
    virtual unsigned int collapseString() const = 0;
    virtual unsigned int expandString() const = 0;
    virtual bool wantsLayout() const { return true; }

    KxElementId targetId;
    bool hasTarget = false;

private:
    unsigned int localNameId = 0;
};

class KxLGCollapseAssetCommand : public KxLGToggleCmd {
public:
    explicit KxLGCollapseAssetCommand(const QbString& name) : KxLGToggleCmd(name) {}
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override { return new KxLGCollapseAssetCommand(*this); }
    void setAsset(const KxElementId* target) { setTarget(target); }

protected:
    KxGenericDataContainer* findHolder() override;
    bool getFlag(KxGenericDataContainer* holder) const override;
    void setFlag(KxGenericDataContainer* holder, bool on) override;
    unsigned int collapseString() const override { return 2; }
    unsigned int expandString() const override { return 3; }
};

class KxLGCollapseGroupCmd : public KxLGToggleCmd {
public:
    explicit KxLGCollapseGroupCmd(const QbString& name) : KxLGToggleCmd(name) {}
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override { return new KxLGCollapseGroupCmd(*this); }
    void setGroup(const KxElementId* target) { setTarget(target); }

protected:
    KxGenericDataContainer* findHolder() override;
    bool getFlag(KxGenericDataContainer* holder) const override;
    void setFlag(KxGenericDataContainer* holder, bool on) override;
    unsigned int collapseString() const override { return 9; }
    unsigned int expandString() const override { return 8; }
};

class KxLGCollapseSequenceCmd : public KxLGToggleCmd {
public:
    explicit KxLGCollapseSequenceCmd(const QbString& name) : KxLGToggleCmd(name) {}
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override { return new KxLGCollapseSequenceCmd(*this); }
    void setSequence(const KxElementId* target) { setTarget(target); }

protected:
    KxGenericDataContainer* findHolder() override;
    bool getFlag(KxGenericDataContainer* holder) const override;
    void setFlag(KxGenericDataContainer* holder, bool on) override;
    unsigned int collapseString() const override { return 5; }
    unsigned int expandString() const override { return 4; }
};

class KxLGExpandMomentsCmd : public KxLGToggleCmd {
public:
    explicit KxLGExpandMomentsCmd(const QbString& name) : KxLGToggleCmd(name) {}
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override { return new KxLGExpandMomentsCmd(*this); }
    void setSequence(const KxElementId* target) { setTarget(target); }
    void setLayout(bool on) { layoutWanted = on; }

protected:
    KxGenericDataContainer* findHolder() override;
    bool getFlag(KxGenericDataContainer* holder) const override;
    void setFlag(KxGenericDataContainer* holder, bool on) override;
    unsigned int collapseString() const override { return 6; }
    unsigned int expandString() const override { return 7; }
    bool wantsLayout() const override { return layoutWanted; }

private:
    bool layoutWanted = true;
};
