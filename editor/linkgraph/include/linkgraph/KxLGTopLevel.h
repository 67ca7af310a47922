#pragma once
// The root of a document's wiring view. This first form holds what rows,
// sequences and commands call on it: the divider between row names and
// timelines, the order of the sequences, repaint requests and the asset
// assignment of an effect. Gestures, drawing and layout build on it.

#include <basics/QbLinkedListOf.h>
#include <framework/KxElement.h>
#include <platformui/Canvas.h>
#include <platformui/Types.h>

#include <cstdint>
#include <vector>

class KxAsset;
class KxCmd;
class KxEffect;
class KxLGHost;
class KxLGRowList;
class KxLGSequence;
class KxMetaMgr;
class KxSelectableElement;
class KxTopGroupAsset;
namespace plat::ui {
class Menu;
}

class KxLGTopLevel {
public:
    // Registers itself as the wiring view of the document of `metaMgr`.
    KxLGTopLevel(KxMetaMgr* metaMgr, KxLGHost* host);
    virtual ~KxLGTopLevel();
    KxLGTopLevel(const KxLGTopLevel&) = delete;
    KxLGTopLevel& operator=(const KxLGTopLevel&) = delete;

    // The wiring view of a document, or null.
    static KxLGTopLevel* find(const KxMetaMgr* metaMgr);

    KxMetaMgr* getMetaMgr() const { return metaMgr; }
    KxLGHost* getHost() const { return host; }
    long getLeftEdge() const { return leftEdge; }
    // Never below 100.
    void setLeftEdge(long x) { leftEdge = x < 100 ? 100 : x; }

    // The effects that own a sequence, left to right.
    const std::vector<KxEffect*>& getSequenceList() const { return sequences; }
    void addSequenceEffect(KxEffect* effect);
    void removeSequenceEffect(KxEffect* effect);
    // Moves the effect after `after` (the front for null) and answers what
    // preceded it; both do and undo of the shift command use it.
    virtual KxSelectableElement* moveSequenceEffect(KxEffect* effect, KxSelectableElement* after);
    virtual void revealElement(KxSelectableElement* element);
    // Replaces the wires that leave an effect's former stop-time output.
    virtual void rewireStopOutput(KxEffect* effect, long formerStopIndex);
    // Gives the effect `asset` as its first asset (null detaches it) and
    // keeps the row lists in step: an effect that gets an asset leaves its
    // row list, one that loses it joins the root list. 0 when refused.
    virtual int setEffectAsset(KxEffect* effect, KxAsset* asset);

    void markSizeDirty();

    // Layout and drawing. All points are document coordinates: the host
    // window's point plus its scroll origin.
    //
    // Rebuilds connections, moments and positions from the document and
    // answers the size of the whole drawing; 0 x 0 without a top group.
    plat::ui::Size layout() const;
    // Sequences and rows in their interleaved passes, then the divider.
    void draw(plat::ui::Canvas& dc) const;
    // The document's top group, or null.
    KxTopGroupAsset* getTopGroup() const;
    // The top group's "RowList" container, or null.
    KxLGRowList* getRootRowList() const;
    // The "Sequence" container of an effect, or null.
    static KxLGSequence* getSequence(const KxEffect* effect);
    // The sequence whose column holds x (its layout's x .. x + width), or null.
    KxLGSequence* getSequenceAtX(long x) const;
    // Where an output's tap marker sits after the last layout: x of its
    // sub-column start, y of its icon. False for an unknown effect or index.
    bool getOutputTapPoint(const KxEffect* effect, uint32_t outputIndex, plat::ui::Point& at) const;
    // A sequence's pixels per second (30 when it has no sequence).
    long getTimeScale(const KxEffect* effect) const;
    plat::ui::Point toWindow(plat::ui::Point document) const;
    plat::ui::Point toDocument(plat::ui::Point window) const;
    // Shows a drop menu at a document point over the host's window and
    // answers the chosen id, 0 when dismissed or without a window.
    int trackMenu(const plat::ui::Menu& menu, plat::ui::Point document) const;

    // Forwarded to the root row list; nothing without one.
    virtual void findEffectsUniquelyAttachedToSequence(uint32_t elementId,
                                                       std::vector<KxEffect*>& effects);
    virtual KxSelectableElement* findFirstElementOfType(KxElementType type);
    virtual KxSelectableElement* findNthElementOfType(uint32_t count, KxElementType type);

private:
    KxMetaMgr* metaMgr;
    KxLGHost* host;
    long leftEdge = 200;
    std::vector<KxEffect*> sequences;

public:
    // --- Command chains and rewiring rules ---------------------------------
    // Key flags of the gestures and the rewiring rules.
    static constexpr uint32_t flagShift = 0x0004;
    static constexpr uint32_t flagControl = 0x0008;
    static uint32_t flagsOf(const plat::ui::Mods& mods);

    // Drops every add and delete of the same wire, then runs the rest in
    // order as one undo step labelled by `undoNameId`; stops at the first
    // command that fails. The list is empty afterwards.
    void executeCmdChain(QbLinkedListOf<KxCmd*>& list, long undoNameId, bool asChain);
    // Ends a wiring gesture: wires the output tap kept in `clickCode` to
    // `toTapId`, replacing the input's other triggers unless Shift is held.
    void wireTo(uint32_t flags, long toTapId);
    void removeSelectInputWires(QbLinkedListOf<KxCmd*>& list, KxEffect* effect, long inputIndex,
                                bool force);
    void removeLoopingInputWires(QbLinkedListOf<KxCmd*>& list, KxEffect* effect, long inputIndex);
    void copyInputWires(QbLinkedListOf<KxCmd*>& list, KxEffect* source, KxEffect* destination,
                        long inputIndex);
    void removeInputWiresInSelection(QbLinkedListOf<KxCmd*>& list);
    void copyInputWiresToEffectsInSelection(QbLinkedListOf<KxCmd*>& list, KxEffect* source);
    void wireEffectsInSelectionFrom(QbLinkedListOf<KxCmd*>& list, KxEffect* fromEffect,
                                    long outputIndex);
    // Detaches the selected effects from the timing graph: what triggered
    // them now triggers what they triggered.
    void orphanEffectsInSelection(QbLinkedListOf<KxCmd*>& list);
    // The same, run at once inside the caller's undo step.
    virtual void orphanEffectsInSelection();
    bool okToApplyEffectsInSelection(KxAsset* asset) const;
    bool okToRewireEffectsInSelection() const;
    void changeAssetOnEffectsInSelection(QbLinkedListOf<KxCmd*>& list, KxAsset* asset,
                                         KxSelectableElement* after);
    void nullAssetOnEffectsInSelection(QbLinkedListOf<KxCmd*>& list, KxSelectableElement* group,
                                       KxSelectableElement* after);
    void moveAssetsInSelection(QbLinkedListOf<KxCmd*>& list, KxSelectableElement* group,
                               KxSelectableElement* after);
    long getClickCode() const { return clickCode; }
    void setClickCode(long code) { clickCode = code; }

private:
    long clickCode = -1;
};

// A hand effect: driven by the pointer, it takes no timing wires.
bool effectIsWithMouseEffect(const KxEffect* effect);
// qsort comparators over arrays of element pointers: top to bottom by the
// element's row, left to right by its sequence.
int heightSort(const void* a, const void* b);
int sequenceSort(const void* a, const void* b);
