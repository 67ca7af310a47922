#pragma once
// The root of a document's wiring view. This first form holds what rows,
// sequences and commands call on it: the divider between row names and
// timelines, the order of the sequences, repaint requests and the asset
// assignment of an effect. Gestures, drawing and layout build on it.

#include <cstdint>
#include <vector>

class KxAsset;
class KxEffect;
class KxLGHost;
class KxMetaMgr;
class KxSelectableElement;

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

private:
    KxMetaMgr* metaMgr;
    KxLGHost* host;
    long leftEdge = 200;
    std::vector<KxEffect*> sequences;
};
