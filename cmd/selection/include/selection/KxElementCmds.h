#pragma once
// Undoable changes of one connection or one attribute of an element: a wire
// from an effect's output to another's input, the asset in one slot of an
// effect (with the wiring view's rows kept in order), an effect's duration,
// an element's name and a URL asset's file. The wiring view, the tools, the
// property pages and the delete commands build them; every element is
// looked up by elemId at each run, and a run whose element is gone fails with
// nothing changed.

#include <basics/QbString.h>
#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

class KxWire;

class KxAddWireCmd : public KxCmd {
public:
    KxAddWireCmd(const QbString& name, KxMetaMgr* meta);
    // Copies the effects and taps; the copy makes a wire of its own.
    KxAddWireCmd(const KxAddWireCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // 4, nothing to undo, when that wire exists already. A redo makes the
    // wire again under the elemId of the first run.
    Result doExecute() override;
    Result doUnexecute() override;

    void setEventOut(const KxElementId* fromEffect, unsigned long outputTap);
    void setEventIn(const KxElementId* toEffect, unsigned long inputTap);
    const KxElementId& getFromId() const { return fromId; }
    const KxElementId& getToId() const { return toId; }
    unsigned long getFromIndex() const { return fromIndex; }
    unsigned long getToIndex() const { return toIndex; }
    // The wire made, or null.
    KxWire* getWire() const;

private:
    KxElementId toId, fromId;
    unsigned long toIndex = 0, fromIndex = 0;
    KxElementId wireId;
};

class KxSetAssetCommand : public KxCmd {
public:
    KxSetAssetCommand(const QbString& name, KxMetaMgr* meta);
    // Copies effect, asset and slot.
    KxSetAssetCommand(const KxSetAssetCommand& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // An invalid asset elemId empties the slot. For slot 0 the effect's place
    // in the wiring view is saved, so that undo puts its row back there.
    Result doExecute() override;
    Result doUnexecute() override;

    void setEffectId(const KxElementId* elemId);
    void setAssetId(const KxElementId* elemId);
    void setIndex(unsigned long slot) { index = slot; }
    const KxElementId& getEffectId() const { return effectId; }
    const KxElementId& getAssetId() const { return assetId; }
    unsigned long getIndex() const { return index; }

private:
    KxElementId effectId, assetId;
    unsigned long index = 0;
    KxElementId previousAssetId, rowOwnerId, previousRowElementId;
};

class KxSetEffectDurationCmd : public KxCmd {
public:
    // The meta manager comes with execution.
    explicit KxSetEffectDurationCmd(const QbString& name);
    KxSetEffectDurationCmd(const KxSetEffectDurationCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setEffectId(const KxElementId* elemId);
    void setDuration(float seconds) { newDuration = seconds; }

private:
    KxElementId effectId;
    float newDuration = 0;
    float oldDuration = 0;
};

class KxSetElementNameCmd : public KxCmd {
public:
    KxSetElementNameCmd(const QbString& name, KxMetaMgr* meta);
    // A copy names no element and no name.
    KxSetElementNameCmd(const KxSetElementNameCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // Renames an asset or an effect; any other elemId fails.
    Result doExecute() override;
    Result doUnexecute() override;

    void setElementId(const KxElementId* elemId);
    void setName(const QbString& text) { newName = text; }

private:
    KxElementId elementId;
    QbString newName, oldName;
};

class KxAssetSetUrlCmd : public KxCmd {
public:
    KxAssetSetUrlCmd(const QbString& name, KxMetaMgr* meta);
    KxAssetSetUrlCmd(const KxAssetSetUrlCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // 0 when the asset refuses the URL: nothing is stored to undo.
    Result doExecute() override;
    // 0 when the asset refuses the old URL; the command stays for undo.
    Result doUnexecute() override;

    void setAssetId(const KxElementId* elemId);
    // A local file path, as the URL asset takes it.
    void setUrl(const QbString& url) { newUrl = url; }

private:
    KxElementId assetId;
    QbString newUrl, oldUrl;
};
