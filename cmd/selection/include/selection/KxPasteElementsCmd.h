#pragma once
// Pastes the elements of a copy file into the document as new elements with
// new ids and fresh default names, moving tangible assets a little per paste
// so that repeated pastes do not lie on top of each other. Undo takes the
// pasted elements out and keeps them; redo puts the same objects back.
// The import command pastes a whole project file through the same steps.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>
#include <scenecore/SoMFInt32.h>

#include <cstdint>
#include <string>
#include <vector>

class KxAsset;
class KxBasicGroupAsset;
class KxEffect;
class KxElement;
class KxSelectableElement;
class KxWire;
class ZvCullingGroup;

class KxPasteElementsCmd : public KxCmd {
public:
    KxPasteElementsCmd(const QbString& name, KxMetaMgr* meta);
    // Copies the number of times pasted only.
    KxPasteElementsCmd(const KxPasteElementsCmd& other);
    ~KxPasteElementsCmd() override;
    KxPasteElementsCmd& operator=(const KxPasteElementsCmd&) = delete;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // 2 once the file was read, also when a record failed part-way (undo
    // then removes what was added); 0, nothing changed, when the file cannot
    // be read, has no database or carries a project version that is not
    // plain digits or is 26 or above.
    Result doExecute() override;
    Result doUnexecute() override;
    virtual Result doRedo();
    QbString getLocalName() const override;
    QbString getToolTip() const override;

    void setTempFileName(const QbString& name) { tempFileName = name; }
    const QbString& getTempFileName() const { return tempFileName; }
    void setNumTimesPasted(unsigned long count) { numTimesPasted = count; }
    unsigned long getNumTimesPasted() const { return numTimesPasted; }

    const std::vector<KxEffect*>& getOnLoadEffects() const { return onLoadEffects; }
    const SoMFInt32& getOnLoadEffectIndices() const { return onLoadEffectIndices; }
    const std::vector<KxSelectableElement*>& getElementsToSelect() const {
        return elementsToSelect;
    }
    void addElementToSelect(KxSelectableElement* element) { elementsToSelect.push_back(element); }
    bool isRedo() const { return redoPending; }

    // Newest project version paste and import accept, and the one an
    // unrecognised paste header reads as.
    static constexpr long kNewestVersion = 25;

protected:
    bool reconstructDB(const std::string& text, ZvCullingGroup* root, long version);
    // Gives every member at any depth a fresh default name.
    void reindexGroupChildren(KxBasicGroupAsset* group);
    void giveDefaultName(KxElement* element);
    // Takes back whatever this execution added so far; used when a rebuild
    // fails and the command must leave the document as it was.
    void removeAdded();
    static bool isOnLoadInitiator(const KxElement* element);

    std::vector<KxEffect*> onLoadEffects;
    SoMFInt32 onLoadEffectIndices;
    std::vector<KxSelectableElement*> elementsToSelect;
    bool redoPending = false;

private:
    void deletePastedAsset(KxAsset* asset);
    void deletePastedEffect(KxEffect* effect);
    void deletePastedWire(KxWire* wire);
    void removeEffectsBelow(KxAsset* asset);
    // Frees the elements undo took out of the document.
    void destroyRemoved();

    QbString tempFileName;
    unsigned long numTimesPasted = 0;
    std::vector<KxAsset*> removedAssets;
    std::vector<KxEffect*> removedEffects;
    std::vector<KxAsset*> slotAssets;
    std::vector<uint32_t> slotCounts;  // slots of each removed effect
    // Wires undo took out, made again by redo under the same ids.
    struct RemovedWire {
        KxElementId wireId, fromId, toId;
        unsigned long fromIndex, toIndex;
    };
    std::vector<RemovedWire> removedWires;
};
