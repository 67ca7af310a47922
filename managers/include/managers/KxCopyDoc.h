#pragma once
// What a copy of the selection carries to the clipboard: the selected
// assets with their effects, the effects that belong with them (on-load
// initiators and what they drive, effects local to an initiator's
// sequence) and the wires among them, written as one file of the project
// format whose database holds only their element records. The copy
// command makes one, fills it, writes it once and destroys it.

#include <cstdio>
#include <functional>
#include <vector>

class KxAsset;
class KxEffect;
class KxMetaMgr;
class KxWire;
class ZvGroup;
class ZvProtoDef;

class KxCopyDoc {
public:
    // The effects attached to an initiator's sequence alone, as the
    // wiring view's model answers them for the initiator's id number.
    using SequenceQuery = std::function<void(unsigned int initiatorId, std::vector<KxEffect*>&)>;

    explicit KxCopyDoc(KxMetaMgr* metaMgr);
    ~KxCopyDoc();
    KxCopyDoc(const KxCopyDoc&) = delete;
    KxCopyDoc& operator=(const KxCopyDoc&) = delete;

    void setSequenceQuery(SequenceQuery query) { sequenceQuery = std::move(query); }
    // The "database" PROTO of the document.
    void setDatabaseProto(ZvProtoDef* definition) { databaseProto = definition; }

    void addAsset(KxAsset* asset, int nested);
    void addEffect(KxEffect* effect, int fromAsset);
    void addInitiatorLocalEffects();
    void addWire(KxWire* wire);
    // False when the file manager is missing or a write fails.
    bool write(FILE* fp, KxMetaMgr* metaMgr);

    const std::vector<KxAsset*>& getAssets() const { return assets; }
    const std::vector<KxEffect*>& getEffects() const { return effects; }
    const std::vector<KxWire*>& getWires() const { return wires; }
    ZvGroup* getRoot() const { return root; }
    ZvGroup* getSubEffectGroup() const { return subEffectGroup; }
    ZvGroup* getAssetGroup() const { return assetGroup; }

private:
    void addSubEffectNodes(KxEffect* effect, bool onlyMissing);
    bool isListed(const KxEffect* effect) const;

    KxMetaMgr* metaMgr;
    std::vector<KxAsset*> assets;
    std::vector<KxEffect*> effects;
    std::vector<KxWire*> wires;
    std::vector<KxEffect*> initiatorLocalEffects;
    ZvGroup* root;
    ZvGroup* subEffectGroup;
    ZvGroup* assetGroup;
    SequenceQuery sequenceQuery;
    ZvProtoDef* databaseProto = nullptr;
};
