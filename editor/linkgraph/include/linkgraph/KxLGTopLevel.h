#pragma once
// The root of a document's wiring view. This first form holds what rows,
// sequences and commands call on it: the divider between row names and
// timelines, the order of the sequences, repaint requests and the asset
// assignment of an effect. Gestures, drawing and layout build on it.

#include <framework/KxElement.h>
#include <platformui/Canvas.h>

#include <cstdint>
#include <vector>

class KxAsset;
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
};
