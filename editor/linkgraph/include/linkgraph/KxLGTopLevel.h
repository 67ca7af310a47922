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

public:
    // --- Press handling, hit testing and wiring ----------------------------
    enum Gesture {
        gestureNone = 0,
        gestureWiring = 1,
        gestureMoveRows = 2,
        gestureMoveSequences = 3,
        gestureMoveEffects = 4,
        gestureMoveLogicRows = 5,
        gestureDivider = 6,
        gestureDuration = 7,
        gestureTimeScale = 8
    };
    // Cursors of the "LinkGraph" module.
    static constexpr unsigned int cursorStartsWire = 1740;
    static constexpr unsigned int cursorNothing = 1741;
    static constexpr unsigned int cursorEdge = 1742;

    // A left-button press on `element`, the element the host selected for
    // it (null for nothing or only wires). Decides the gesture; it starts
    // once the pointer has moved more than 4 pixels.
    void handleClickDown(uint32_t flags, plat::ui::Point& point, KxSelectableElement* element);
    void handleMouseMove(uint32_t flags, plat::ui::Point point);
    void handleClickUp(uint32_t flags, plat::ui::Point point);
    // Toggles the current gesture's feedback around repaints and scrolls.
    void penUpDown();
    // The view scrolled by (dx, dy) window pixels during a gesture.
    void scrollClickOrigin(long dx, long dy);
    // Shows what a press at the point would start.
    void setCursor(uint32_t flags, plat::ui::Point point);
    void getElementsAtPoint(plat::ui::Point point, KxSelectableElement*& row,
                            KxSelectableElement*& column) const;
    KxSelectableElement* getElementAtPoint(plat::ui::Point point) const;
    KxSelectableElement* getColumnElementAtPoint(plat::ui::Point point) const;
    // The unselected sequence owner that moved sequences would follow.
    KxSelectableElement* getPreceedingColumnAtPoint(plat::ui::Point point);
    void getRowListAtPoint(plat::ui::Point point, KxSelectableElement*& owner,
                           KxSelectableElement*& after);
    int getGesture() const { return gesture; }

private:
    // Where moved things would land; `valid` false for no site.
    struct DropSite {
        KxSelectableElement* target = nullptr;
        KxSelectableElement* after = nullptr;
        uint32_t output = 0xFFFFFFFFu;
        long x = -1;
        bool onAssetRow = false;
        bool insertBefore = false;
        bool valid = false;
        bool operator==(const DropSite&) const = default;
    };

    void breakSeal(uint32_t flags, plat::ui::Point point);
    void finishClick(uint32_t flags, plat::ui::Point point);
    void startWiring(plat::ui::Point point, uint32_t tapId);
    void beginWiring(uint32_t flags, plat::ui::Point point);
    void dragWiring(uint32_t flags, plat::ui::Point point);
    void finishWiring();
    void finishWiring(uint32_t flags, plat::ui::Point point);
    void offerDropMenu(uint32_t flags, KxEffect* effect, plat::ui::Point point);
    void toggleLine(plat::ui::Point a, plat::ui::Point b) const;
    void toggleBox(plat::ui::Rect box) const;
    void setStatus(const char* text) const;

    // --- Move and edge gestures ---------------------------------------------
    void pressDuration(KxEffect* effect, KxSelectableElement* column, plat::ui::Point point);
    bool pressTimeScale(KxSelectableElement* column);
    void beginMove(uint32_t flags, plat::ui::Point point);
    void dragMove(uint32_t flags, plat::ui::Point point);
    void finishMove();
    plat::ui::Point shiftConstrained(uint32_t flags, plat::ui::Point point) const;
    void beginGesture(uint32_t flags, plat::ui::Point point);
    void dragGesture(uint32_t flags, plat::ui::Point point);
    void finishGesture(uint32_t flags, plat::ui::Point point);
    void beginMoveAsset(uint32_t flags, plat::ui::Point point);
    void dragMoveAsset(uint32_t flags, plat::ui::Point point);
    void finishMoveAsset(uint32_t flags, plat::ui::Point point);
    void beginMoveSequence(uint32_t flags, plat::ui::Point point);
    void dragMoveSequence(uint32_t flags, plat::ui::Point point);
    void finishMoveSequence(uint32_t flags, plat::ui::Point point);
    void beginMoveEffect(uint32_t flags, plat::ui::Point point);
    void dragMoveEffect(uint32_t flags, plat::ui::Point point);
    void finishMoveEffect(uint32_t flags, plat::ui::Point point);
    void beginMoveLeftEdge(uint32_t flags, plat::ui::Point point);
    void dragMoveLeftEdge(uint32_t flags, plat::ui::Point point);
    void finishMoveLeftEdge(uint32_t flags, plat::ui::Point point);
    void beginMoveRightEdge(uint32_t flags, plat::ui::Point point);
    void dragMoveRightEdge(uint32_t flags, plat::ui::Point point);
    void finishMoveRightEdge(uint32_t flags, plat::ui::Point point);
    void beginMoveSeqRightEdge(uint32_t flags, plat::ui::Point point);
    void dragMoveSeqRightEdge(uint32_t flags, plat::ui::Point point);
    void finishMoveSeqRightEdge(uint32_t flags, plat::ui::Point point);
    void finishMoveEdge();
    void drawEdge(long documentX);
    // Decides the drop site at a window point and draws its marker when it
    // changed; true when the previous marker must be erased.
    bool updateDropSite(plat::ui::Point window);
    void startDropSites();
    void redrawOldSite(bool eraseOld, const DropSite& old);
    DropSite findDropSite(plat::ui::Point document);
    DropSite findAssetDropSite(plat::ui::Point document);
    DropSite findSequenceDropSite(plat::ui::Point document);
    DropSite characterizeMoveEffectDropSite(plat::ui::Point document);
    void drawDropSite(const DropSite& site) const;
    void drawMoveAssetFeedback(const DropSite& site) const;
    void drawMoveSequenceFeedback(const DropSite& site) const;
    void drawMoveEffectFeedback(const DropSite& site) const;
    bool pressedIsLogicElement() const;

    KxSelectableElement* pressedElement = nullptr;
    int gesture = gestureNone;
    plat::ui::Point anchor{0, 0};
    plat::ui::Point pressPoint{0, 0};
    plat::ui::Point lastPoint{0, 0};
    bool sealBroken = false;
    plat::ui::Rect feedbackRect{0, 0, 0, 0};
    bool feedbackShown = false;
    DropSite dropSite;
    long dragTimeScale = 0;
    long edgeAnchorX = 0;
};

// A hand effect: driven by the pointer, it takes no timing wires.
bool effectIsWithMouseEffect(const KxEffect* effect);
// qsort comparators over arrays of element pointers: top to bottom by the
// element's row, left to right by its sequence.
int heightSort(const void* a, const void* b);
int sequenceSort(const void* a, const void* b);
