// The wiring view's move and edge gestures: rows, sequences and effects
// dragged to another place, the divider, an effect's end and a sequence's
// time scale. Feedback is toggled on the host's canvas; the document
// changes only at the release, through one command list.

#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGCmdSource.h>
#include <linkgraph/KxLGCommands.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGHost.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <linkgraph/KxLGTapId.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxCmd.h>
#include <managers/KxSelectionMgr.h>

#include "KxLGLookup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

using plat::ui::Point;
using plat::ui::Rect;

namespace {
// Far ends of feedback lines and the limit of the rubber band, in window
// pixels.
constexpr int kFeedbackFar = 32000;
// Moves up to this far in a direction change nothing.
constexpr long kMoveThreshold = 4;
// The divider never goes further left.
constexpr long kMinLeftEdge = 100;
// The time-scale drag snaps to steps of this many pixels per second.
constexpr long kScaleStep = 10;

// An effect row is laid out 32000 pixels wide, so a box of that size would pass the limit with any
// shift to the right. Only the two far edges are cut.
Rect clampedFeedback(Rect r) {
    r.right = std::min(r.right, kFeedbackFar);
    r.bottom = std::min(r.bottom, kFeedbackFar);
    return r;
}

Rect offsetRect(Rect r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

long rowBottom(const KxLGWidget* row) { return row->getLocation().y + row->getSize().height; }

// A LetterAsset that is also a KxBasicGroupAsset counts as a plain row here, so a drop marker goes
// below its own line and not below a list.
bool isGroupRow(const KxSelectableElement* element) {
    return dynamic_cast<const KxBasicGroupAsset*>(element) != nullptr &&
           !kxlg::isOfKind(element, "LetterAsset");
}
}  // namespace

// --- Dispatch ----------------------------------------------------------------

void KxLGTopLevel::beginGesture(uint32_t flags, Point point) {
    // The gesture chosen at the press has to stay the same until the release: each step toggles
    // feedback on that the next step of the same gesture toggles off again. Both kinds of row move
    // share one set of handlers.
    switch (gesture) {
        case gestureWiring: beginWiring(flags, point); break;
        case gestureMoveRows:
        case gestureMoveLogicRows: beginMoveAsset(flags, point); break;
        case gestureMoveSequences: beginMoveSequence(flags, point); break;
        case gestureMoveEffects: beginMoveEffect(flags, point); break;
        case gestureDivider: beginMoveLeftEdge(flags, point); break;
        case gestureDuration: beginMoveRightEdge(flags, point); break;
        case gestureTimeScale: beginMoveSeqRightEdge(flags, point); break;
        default: break;
    }
}

void KxLGTopLevel::dragGesture(uint32_t flags, Point point) {
    switch (gesture) {
        case gestureWiring: dragWiring(flags, point); break;
        case gestureMoveRows:
        case gestureMoveLogicRows: dragMoveAsset(flags, point); break;
        case gestureMoveSequences: dragMoveSequence(flags, point); break;
        case gestureMoveEffects: dragMoveEffect(flags, point); break;
        case gestureDivider: dragMoveLeftEdge(flags, point); break;
        case gestureDuration: dragMoveRightEdge(flags, point); break;
        case gestureTimeScale: dragMoveSeqRightEdge(flags, point); break;
        default: break;
    }
}

void KxLGTopLevel::finishGesture(uint32_t flags, Point point) {
    switch (gesture) {
        case gestureWiring: finishWiring(flags, point); break;
        case gestureMoveRows:
        case gestureMoveLogicRows: finishMoveAsset(flags, point); break;
        case gestureMoveSequences: finishMoveSequence(flags, point); break;
        case gestureMoveEffects: finishMoveEffect(flags, point); break;
        case gestureDivider: finishMoveLeftEdge(flags, point); break;
        case gestureDuration: finishMoveRightEdge(flags, point); break;
        case gestureTimeScale: finishMoveSeqRightEdge(flags, point); break;
        default: break;
    }
}

// --- The rubber-band rectangle ---------------------------------------------------

Point KxLGTopLevel::shiftConstrained(uint32_t flags, Point point) const {
    // Compares with anchor, so beginMove sets that first. With the anchor at (100, 100), a Shift
    // drag to (130, 110) becomes (130, 100).
    if ((flags & flagShift) == 0) return point;
    // The larger component wins; a tie keeps the move horizontal.
    if (std::abs(point.x - anchor.x) >= std::abs(point.y - anchor.y))
        point.y = anchor.y;
    else
        point.x = anchor.x;
    return point;
}

void KxLGTopLevel::beginMove(uint32_t flags, Point point) {
    anchor = pressPoint;
    const Point window = toWindow(shiftConstrained(flags, point));
    // pressPoint is a document point but window is not, so this one shift both moves the box and
    // takes it from document to window coordinates. With the view scrolled by 100, a press at x
    // 210 dragged to 230 gives 130 - 210 = -80, and a box edge at 200 lands at 120, the window
    // place of 220.
    feedbackRect =
        clampedFeedback(offsetRect(feedbackRect, window.x - pressPoint.x, window.y - pressPoint.y));
    toggleBox(feedbackRect);
    lastPoint = window;
}

void KxLGTopLevel::dragMove(uint32_t flags, Point point) {
    // Toggling the same rectangle again removes it, so this must come before feedbackRect changes.
    // From here on the shift is taken between two window points.
    toggleBox(feedbackRect);
    const Point window = toWindow(shiftConstrained(flags, point));
    feedbackRect =
        clampedFeedback(offsetRect(feedbackRect, window.x - lastPoint.x, window.y - lastPoint.y));
    toggleBox(feedbackRect);
    lastPoint = window;
}

void KxLGTopLevel::finishMove() { toggleBox(feedbackRect); }

// --- Drop sites and their markers ----------------------------------------------

bool KxLGTopLevel::updateDropSite(Point window) {
    // Draws the marker for a new site and reports whether the old one is still on screen, which
    // the caller then has to toggle off. Leaving the window therefore returns true once, and false
    // for further calls outside. Callers keep their own copy of the old site, as dropSite is
    // overwritten here.
    const Rect client = host != nullptr ? host->getClientRect() : Rect{};
    if (!client.contains(window)) {
        if (!feedbackShown) return false;
        feedbackShown = false;
        return true;
    }
    const bool shown = feedbackShown;
    feedbackShown = true;
    const DropSite site = findDropSite(toDocument(window));
    // After a return into the window shown is false, so even an unchanged site is drawn again.
    if (shown && site == dropSite) return false;
    drawDropSite(site);
    dropSite = site;
    return shown;
}

// Has to follow beginMove, which sets lastPoint. With feedbackShown false the call cannot ask for
// an erase, so its result is dropped.
void KxLGTopLevel::startDropSites() {
    dropSite = {};
    dropSite.x = -2;  // no real site equals it: the first decision draws
    feedbackShown = false;
    updateDropSite(lastPoint);
}

void KxLGTopLevel::redrawOldSite(bool eraseOld, const DropSite& old) {
    if (eraseOld) drawDropSite(old);
}

KxLGTopLevel::DropSite KxLGTopLevel::findDropSite(Point document) {
    switch (gesture) {
        case gestureMoveRows:
        case gestureMoveLogicRows: return findAssetDropSite(document);
        case gestureMoveSequences: return findSequenceDropSite(document);
        case gestureMoveEffects: return characterizeMoveEffectDropSite(document);
        default: return {};
    }
}

void KxLGTopLevel::drawDropSite(const DropSite& site) const {
    // Skipped for drawing and erasing alike, so the toggles stay paired.
    if (!site.valid) return;
    switch (gesture) {
        case gestureMoveRows:
        case gestureMoveLogicRows: drawMoveAssetFeedback(site); break;
        case gestureMoveSequences: drawMoveSequenceFeedback(site); break;
        case gestureMoveEffects: drawMoveEffectFeedback(site); break;
        default: break;
    }
}

// --- Moving rows ---------------------------------------------------------------

KxLGTopLevel::DropSite KxLGTopLevel::findAssetDropSite(Point document) {
    DropSite site;
    getRowListAtPoint(document, site.target, site.after);
    // Backgrounds and sounds stay in the top-level group.
    KxSelectionMgr* selection = kxlg::selectionMgr(metaMgr);
    // One background or sound is enough to bind the whole selection to the top-level group. A kind
    // whose type is not known is passed over.
    bool topOnly = false;
    for (const char* kind : {"ColorBackgroundAsset", "BackgroundImageAsset", "SoundAsset"}) {
        const KxElementType type = kxlg::typeNamed(kind);
        topOnly = topOnly || (selection != nullptr && !type.isBad() &&
                              selection->isElementOfTypeSelected(type));
    }
    // Clearing the target makes the site invalid: no marker, and no move at the release.
    if (topOnly && site.target != getTopGroup()) site.target = nullptr;
    site.valid = site.target != nullptr;
    return site;
}

void KxLGTopLevel::drawMoveAssetFeedback(const DropSite& site) const {
    const KxLGWidget* ownerRow = site.target != nullptr
                                     ? dynamic_cast<KxLGWidget*>(site.target->getGenericData("Row"))
                                     : nullptr;
    const KxLGWidget* afterRow = site.after != nullptr
                                     ? dynamic_cast<KxLGWidget*>(site.after->getGenericData("Row"))
                                     : nullptr;
    // The marker starts 36 pixels to the right of the row of the group that would take the rows,
    // or at 23 if that group has no row.
    const long x = (ownerRow != nullptr ? ownerRow->getLocation().x : -13) + 36;
    long y = 26;
    // A group is followed by its whole row list, so the marker goes below that list and not below
    // the group's own line.
    if (afterRow != nullptr && isGroupRow(site.after) && kxlg::rowListOf(site.after) != nullptr)
        y = afterRow->getLocation().y + kxlg::rowListOf(site.after)->getHeight() + 3;
    else if (afterRow != nullptr)
        y = rowBottom(afterRow) + 3;
    else if (ownerRow != nullptr)
        y = rowBottom(ownerRow) + 3;
    const Point at = toWindow({static_cast<int>(x), static_cast<int>(y)});
    // The strokes leave the crossing point free: a pixel toggled by two lines would vanish again.
    toggleLine({at.x, at.y - 2}, {at.x, at.y - 1});
    toggleLine({at.x, at.y + 1}, {at.x, at.y + 2});
    toggleLine({at.x + 2, at.y}, {kFeedbackFar, at.y});
}

void KxLGTopLevel::beginMoveAsset(uint32_t flags, Point point) {
    // Shift keeps rows on the press point's vertical line.
    if ((flags & flagShift) != 0) point.x = pressPoint.x;
    beginMove(flags, point);
    startDropSites();
}

void KxLGTopLevel::dragMoveAsset(uint32_t flags, Point point) {
    if ((flags & flagShift) != 0) point.x = pressPoint.x;
    dragMove(flags, point);
    // updateDropSite overwrites dropSite, so the old site is copied first for the erase. Because
    // markers are toggled, the new one can be drawn before the old one is removed.
    const DropSite old = dropSite;
    redrawOldSite(updateDropSite(lastPoint), old);
}

void KxLGTopLevel::finishMoveAsset(uint32_t, Point point) {
    finishMove();
    // Outside the window, or without a target, no marker is on screen and only the box had to go.
    // Otherwise the marker is toggled off before the distance is judged: 4 pixels up or down
    // change nothing, 5 do. The site used is the one from the last begin or drag step, not one
    // looked up for the release point.
    if (!feedbackShown || dropSite.target == nullptr) return;
    drawDropSite(dropSite);
    if (std::abs(point.y - anchor.y) <= kMoveThreshold) return;
    QbLinkedListOf<KxCmd*> list;
    moveAssetsInSelection(list, dropSite.target, dropSite.after);
    executeCmdChain(list, 27, true);
}

// --- Moving sequences ------------------------------------------------------------

KxLGTopLevel::DropSite KxLGTopLevel::findSequenceDropSite(Point document) {
    // Valid even with a null after, which stands for the place before the first sequence; the
    // marker is then drawn 10 pixels right of the divider.
    DropSite site;
    site.after = getPreceedingColumnAtPoint(document);
    site.valid = true;
    return site;
}

void KxLGTopLevel::drawMoveSequenceFeedback(const DropSite& site) const {
    const KxLGSequence* sequence = kxlg::sequenceOf(site.after);
    const long x =
        (sequence != nullptr ? sequence->getLocation().x + sequence->getSize().width : leftEdge) +
        10;
    const Point at = toWindow({static_cast<int>(x), 5});
    toggleLine({at.x - 2, at.y}, {at.x - 1, at.y});
    toggleLine({at.x + 1, at.y}, {at.x + 2, at.y});
    toggleLine({at.x, at.y + 2}, {at.x, kFeedbackFar});
}

void KxLGTopLevel::beginMoveSequence(uint32_t flags, Point point) {
    point.y = pressPoint.y;  // sequences move sideways only
    beginMove(flags, point);
    startDropSites();
}

void KxLGTopLevel::dragMoveSequence(uint32_t flags, Point point) {
    point.y = pressPoint.y;
    dragMove(flags, point);
    const DropSite old = dropSite;
    redrawOldSite(updateDropSite(lastPoint), old);
}

void KxLGTopLevel::finishMoveSequence(uint32_t, Point point) {
    point.y = pressPoint.y;
    finishMove();
    if (!feedbackShown) return;
    drawDropSite(dropSite);
    if (std::abs(point.x - anchor.x) <= kMoveThreshold) return;
    std::vector<KxElement*> moved;
    KxSelectionMgr* selection = kxlg::selectionMgr(metaMgr);
    for (unsigned long i = 0; selection != nullptr && i < selection->numSelectedElems(); ++i) {
        auto* effect = dynamic_cast<KxEffect*>(selection->getSelectedElement(static_cast<int>(i)));
        if (effect != nullptr && kxlg::sequenceOf(effect) != nullptr) moved.push_back(effect);
    }
    // The selection's own order need not match the order of the columns, so sequenceSort decides
    // in which order the commands are made.
    if (moved.size() > 1) std::qsort(moved.data(), moved.size(), sizeof(KxElement*), &sequenceSort);
    QbLinkedListOf<KxCmd*> list;
    const KxSelectableElement* previous = dropSite.after;
    // Each command places its sequence after the one before it, the first one after the drop site.
    // Dropping A and B after X gives X, A, B; placing both directly after X would give X, B, A.
    for (KxElement* effect : moved) {
        auto* cmd = new KxLGShiftSequenceCmd(QbString("Shift Sequence"));
        cmd->setup(*effect->getId(), previous != nullptr ? previous->getId() : nullptr);
        list.append(cmd);
        // Only elements that passed the KxEffect cast above are in moved, so this cast needs no
        // check.
        previous = static_cast<KxEffect*>(effect);
    }
    executeCmdChain(list, 25, true);
}

// --- Moving effects ----------------------------------------------------------------

bool KxLGTopLevel::pressedIsLogicElement() const {
    const auto* effect = dynamic_cast<const KxEffect*>(pressedElement);
    return effect != nullptr && effect->isLogicElement() != 0;
}

KxLGTopLevel::DropSite KxLGTopLevel::characterizeMoveEffectDropSite(Point document) {
    DropSite site;
    KxLGSequence* sequence = kxlg::sequenceOf(getColumnElementAtPoint(document));
    if (sequence == nullptr) return site;
    // What is selected is left out of the output search, so that the moved effects are not offered
    // their own taps to hang from.
    std::set<uint32_t> excluded;
    if (KxSelectionMgr* selection = kxlg::selectionMgr(metaMgr))
        excluded.insert(selection->getQuerySet().begin(), selection->getQuerySet().end());
    site.output = sequence->findOutputAtPoint({document.x + 7, document.y}, site.x, excluded);
    KxSelectableElement* owner = nullptr;
    KxSelectableElement* after = nullptr;
    getRowListAtPoint(document, owner, after);
    auto* asset = dynamic_cast<KxAsset*>(after);
    KxLGAssetRow* assetRow = kxlg::assetRowOf(asset);
    if (assetRow != nullptr && assetRow->getElementAtPoint(document) == asset) {
        // On the asset's own row: the effects join that asset.
        if (!okToApplyEffectsInSelection(asset)) return site;
        // The list lookup only named the asset itself; its row now names the effect that the moved
        // ones would follow.
        after = assetRow->getPreceedingElementAtPoint(document);
        auto* follow = dynamic_cast<KxEffect*>(after);
        KxLGEffectRow* followRow = kxlg::effectRowOf(follow);
        bool onStartTap = false;
        // The row's taps hit-test across; its line is 10 pixels high with
        // 4 pixels of slack, as its bounding box has.
        const bool onFollowRow =
            followRow != nullptr && document.y >= followRow->getLocation().y - 4 &&
            document.y < followRow->getLocation().y + followRow->getSize().height + 4;
        // A row at y 200 takes points from 196 to 213. handleClickDown looks at x only, so this
        // test comes first, and it gets a copy because it moves the point onto the tap it finds.
        if (onFollowRow) {
            Point at = document;
            const long code = followRow->handleClickDown(at);
            // -1 has to be ruled out before the cast, which would turn it into 0xFFFFFFFF and pass
            // it off as a tap id.
            onStartTap =
                code != -1 && KxLGTapSpecifier(static_cast<uint32_t>(code), metaMgr).getTapType() ==
                                  KxEffect::TAP_START_TIME;
        }
        const auto* pressed = dynamic_cast<KxEffect*>(pressedElement);
        // Inserting before needs a stop-time tap on the pressed effect, because finishMoveEffect
        // wires that tap to the start of the effect found here.
        site.insertBefore = onStartTap && pressed != nullptr &&
                            pressed->getTapIndex(KxEffect::TAP_STOP_TIME) >= 0 &&
                            !effectIsWithMouseEffect(follow);
        site.target = asset;
        site.after = after;
        site.onAssetRow = true;
    } else {
        site.target = owner;
        site.after = after;
    }
    site.valid = site.target != nullptr;
    return site;
}

void KxLGTopLevel::drawMoveEffectFeedback(const DropSite& site) const {
    if (site.target == nullptr) return;
    const KxLGWidget* afterRow = site.after != nullptr
                                     ? dynamic_cast<KxLGWidget*>(site.after->getGenericData("Row"))
                                     : nullptr;
    // Used when no row is found. Below a row to follow, the marker clears its line or its whole
    // list; with nothing to follow it sits 13 pixels into the asset's row, or under that row if
    // the effects do not join the asset.
    long y = 26;
    if (afterRow != nullptr) {
        if (site.insertBefore)
            y = afterRow->getLocation().y + afterRow->getSize().height / 2;
        else if (const KxLGRowList* list = kxlg::rowListOf(site.after))
            y = afterRow->getLocation().y + list->getHeight() + 4;
        else
            y = rowBottom(afterRow) + 4;
    } else if (const KxLGAssetRow* targetRow = kxlg::assetRowOf(site.target)) {
        y = site.onAssetRow ? targetRow->getLocation().y + 13 : rowBottom(targetRow) + 4;
    }
    const Point at = toWindow({static_cast<int>(site.x), static_cast<int>(y)});
    const int x = at.x;
    if (site.insertBefore) {
        // Inserting before shows an upright bar across the row's middle line, 23 pixels to each
        // side, in place of the level stroke used otherwise.
        toggleLine({x, at.y - 23}, {x, at.y + 23});
        for (int dy : {-25, 25}) {
            toggleLine({x - 2, at.y + dy}, {x - 1, at.y + dy});
            toggleLine({x + 1, at.y + dy}, {x + 2, at.y + dy});
        }
        return;
    }
    toggleLine({x, at.y - 2}, {x, at.y - 1});
    toggleLine({x, at.y + 1}, {x, at.y + 2});
    toggleLine({x + 2, at.y}, {x + 48, at.y});
    toggleLine({x + 50, at.y - 2}, {x + 50, at.y - 1});
    toggleLine({x + 50, at.y + 1}, {x + 50, at.y + 2});
}

void KxLGTopLevel::beginMoveEffect(uint32_t flags, Point point) {
    if (pressedIsLogicElement()) point.x = pressPoint.x;
    beginMove(flags, point);
    startDropSites();
}

void KxLGTopLevel::dragMoveEffect(uint32_t flags, Point point) {
    // The box is held on the press point's vertical line when the release would ignore the
    // sideways part, so the feedback shows what will happen.
    if (pressedIsLogicElement() || !okToRewireEffectsInSelection()) point.x = pressPoint.x;
    dragMove(flags, point);
    const DropSite old = dropSite;
    redrawOldSite(updateDropSite(lastPoint), old);
}

void KxLGTopLevel::finishMoveEffect(uint32_t flags, Point point) {
    finishMove();
    if (!feedbackShown || dropSite.target == nullptr) return;
    drawDropSite(dropSite);
    // Sideways movement rewires, movement up or down changes the asset. The two are judged
    // separately, and both can end up in the one command list.
    long dy = std::abs(point.y - anchor.y);
    long dx = pressedIsLogicElement() || !okToRewireEffectsInSelection()
                  ? 0
                  : std::abs(point.x - anchor.x);
    // Shift keeps the larger part and drops the other: dx 30 and dy 12 leave dy at 0. On a tie dy
    // is dropped, which matches shiftConstrained.
    if ((flags & flagShift) != 0) (dy > dx ? dx : dy) = 0;
    QbLinkedListOf<KxCmd*> list;
    if (dx > kMoveThreshold) {
        auto* pressed = dynamic_cast<KxEffect*>(pressedElement);
        auto* follow = dynamic_cast<KxEffect*>(dropSite.after);
        const KxLGTapSpecifier output(dropSite.output, metaMgr);
        if (dropSite.insertBefore && pressed != nullptr && follow != nullptr) {
            // The moved effects take over what triggered `follow`, which
            // then starts when the pressed one stops.
            copyInputWiresToEffectsInSelection(list, follow);
            long stop = pressed->getTapIndex(KxEffect::TAP_STOP_TIME);
            if (stop < 0) stop = pressed->getTapIndex(KxEffect::TAP_START_TIME);
            const long start = follow->getTapIndex(KxEffect::TAP_START);
            // Both taps must exist, as a negative index means that the effect has none of that
            // type; otherwise no wire is queued.
            if (const KxLGCmdSource* source = KxLGCmdSource::get();
                source != nullptr && stop >= 0 && start >= 0)
                if (KxCmd* add = source->addWire(QbString("Add Wire"), metaMgr, pressed->getId(),
                                                 static_cast<unsigned long>(stop), follow->getId(),
                                                 static_cast<unsigned long>(start)))
                    list.append(add);
            removeSelectInputWires(list, follow, start, true);
            orphanEffectsInSelection(list);
        } else if (output.getEffect() != nullptr && output.isReal()) {
            // Reached only with a real output tap at the drop site; without one a sideways move
            // leaves the wiring alone.
            wireEffectsInSelectionFrom(list, output.getEffect(), output.getTapIndex());
            orphanEffectsInSelection(list);
        }
    }
    // On an asset's row the effects take that asset; elsewhere they go into the group's list
    // without one.
    if (dy > kMoveThreshold) {
        if (dropSite.onAssetRow)
            changeAssetOnEffectsInSelection(list, dynamic_cast<KxAsset*>(dropSite.target),
                                            dropSite.after);
        else
            nullAssetOnEffectsInSelection(list, dropSite.target, dropSite.after);
    }
    executeCmdChain(list, 12, true);
}

// --- Edges -----------------------------------------------------------------------

void KxLGTopLevel::drawEdge(long documentX) {
    // The window x is kept in lastPoint so that finishMoveEdge toggles off exactly the line drawn
    // here. The two calls therefore have to alternate.
    const Point at = toWindow({static_cast<int>(documentX), 0});
    lastPoint.x = at.x;
    toggleLine({at.x, 0}, {at.x, kFeedbackFar});
}

void KxLGTopLevel::finishMoveEdge() { toggleLine({lastPoint.x, 0}, {lastPoint.x, kFeedbackFar}); }

void KxLGTopLevel::beginMoveLeftEdge(uint32_t, Point point) {
    lastPoint.y = toWindow(point).y;
    drawEdge(std::max<long>(point.x, kMinLeftEdge));
}

void KxLGTopLevel::dragMoveLeftEdge(uint32_t, Point point) {
    finishMoveEdge();
    lastPoint.y = toWindow(point).y;
    drawEdge(std::max<long>(point.x, kMinLeftEdge));
}

void KxLGTopLevel::finishMoveLeftEdge(uint32_t, Point point) {
    finishMoveEdge();
    // A view setting: no command, no undo.
    setLeftEdge(std::max<long>(point.x, kMinLeftEdge));
    if (host == nullptr) return;
    host->setSizeDirty();
    host->setLayoutDirty();
    host->updateLayout();
}

void KxLGTopLevel::pressDuration(KxEffect* effect, KxSelectableElement* column, Point point) {
    const long scale = getTimeScale(dynamic_cast<KxEffect*>(column));
    // Returns before gesture is set, so no duration drag starts with a scale that the later
    // divisions could not use.
    if (scale <= 0) return;
    dragTimeScale = scale;
    // The x at which the duration would be zero. It is measured back from the press point, so the
    // edge does not jump when grabbed: 2 seconds at 50 pixels per second, pressed at x 400, give
    // 300, and a release at 450 means 150 / 50 = 3 seconds.
    edgeAnchorX =
        point.x - static_cast<long>(effect->getDuration() * static_cast<float>(scale) + 0.5f);
    gesture = gestureDuration;
}

void KxLGTopLevel::beginMoveRightEdge(uint32_t flags, Point point) {
    // Held at the zero mark, so the duration shown cannot become negative.
    point.x = static_cast<int>(std::max<long>(point.x, edgeAnchorX));
    char text[64];
    std::snprintf(text, sizeof text, "Duration: %6.03f seconds",
                  static_cast<double>(point.x - edgeAnchorX) / static_cast<double>(dragTimeScale));
    setStatus(text);
    beginMoveLeftEdge(flags, point);
}

void KxLGTopLevel::dragMoveRightEdge(uint32_t flags, Point point) {
    point.x = static_cast<int>(std::max<long>(point.x, edgeAnchorX));
    char text[64];
    std::snprintf(text, sizeof text, "Duration: %6.03f seconds",
                  static_cast<double>(point.x - edgeAnchorX) / static_cast<double>(dragTimeScale));
    setStatus(text);
    dragMoveLeftEdge(flags, point);
}

void KxLGTopLevel::finishMoveRightEdge(uint32_t, Point point) {
    finishMoveEdge();
    const long x = std::max<long>(point.x, edgeAnchorX);
    const float duration = static_cast<float>(static_cast<double>(x - edgeAnchorX) /
                                              static_cast<double>(dragTimeScale));
    auto* effect = dynamic_cast<KxEffect*>(pressedElement);
    const KxLGCmdSource* source = KxLGCmdSource::get();
    // A difference of 0.001 seconds or less counts as no change and makes no command.
    if (effect != nullptr && source != nullptr &&
        std::fabs(effect->getDuration() - duration) > 0.001f) {
        QbLinkedListOf<KxCmd*> list;
        if (KxCmd* cmd = source->setEffectDuration(QbString("set effect duration"), effect->getId(),
                                                   duration))
            list.append(cmd);
        executeCmdChain(list, 26, true);
    }
    setStatus("");
}

bool KxLGTopLevel::pressTimeScale(KxSelectableElement* column) {
    KxLGSequence* sequence = kxlg::sequenceOf(column);
    if (sequence == nullptr || sequence->getTimeScale() <= 0) return false;
    const long scale = sequence->getTimeScale();
    // Spacing does not grow with the scale, only the span after it does. A sequence at x 200 with
    // width 220, spacing 20 and scale 50 has a span of 200, which shrinks to 40 at scale 10, so
    // the anchor becomes 200 + 20 + 40 = 260.
    const long width = sequence->getSize().width, spacing = sequence->getSpacing();
    dragTimeScale = scale;
    // Where the right edge would be at the lowest scale.
    edgeAnchorX = sequence->getLocation().x + spacing + (width - spacing) * kScaleStep / scale;
    return true;
}

void KxLGTopLevel::beginMoveSeqRightEdge(uint32_t flags, Point point) {
    KxLGSequence* sequence = kxlg::sequenceOf(pressedElement);
    if (sequence == nullptr) return;
    const long scale = sequence->getTimeScale();
    // In the example from pressTimeScale the span of 200 is 4 whole seconds, and 4 * 40 + 260 =
    // 420, which is 200 + 220. The line starts at that edge and not at the pointer.
    const long span = sequence->getSize().width - sequence->getSpacing();
    // The current right edge.
    const long x = (span / scale) * (scale - kScaleStep) + edgeAnchorX;
    char text[64];
    std::snprintf(text, sizeof text, "Time Scale: %ld pixels per second", dragTimeScale);
    point.x = static_cast<int>(x);
    beginMoveLeftEdge(flags, point);
    setStatus(text);
}

void KxLGTopLevel::dragMoveSeqRightEdge(uint32_t flags, Point point) {
    KxLGSequence* sequence = kxlg::sequenceOf(pressedElement);
    if (sequence == nullptr) return;
    const long x = std::max<long>(point.x, edgeAnchorX);
    // The span in whole seconds; a span under one second counts as one so
    // that the edge still moves in steps.
    const long seconds = std::max<long>(
        1, (sequence->getSize().width - sequence->getSpacing()) / sequence->getTimeScale());
    // Left end of the span; the same numbers give 260 - 40 = 220. A drag to 510 then gives 290 / 4
    // = 72, cut to 70 below, and the line snaps to 220 + 4 * 70 = 500.
    const long origin = edgeAnchorX - kScaleStep * seconds;
    long scale = (x - origin) / seconds;
    // x is never left of edgeAnchorX, so the scale is at least 10 at this point and cutting it to
    // a multiple of 10 cannot make it zero.
    scale -= scale % kScaleStep;
    // Between two steps the line and the text stay as they are.
    if (scale == dragTimeScale) return;
    dragTimeScale = scale;
    char text[64];
    std::snprintf(text, sizeof text, "Time Scale: %ld pixels per second", dragTimeScale);
    setStatus(text);
    point.x = static_cast<int>(origin + seconds * scale);
    dragMoveLeftEdge(flags, point);
}

// The release point is not used: the scale from the last drag step counts, which is the one the
// status text showed.
void KxLGTopLevel::finishMoveSeqRightEdge(uint32_t, Point) {
    finishMoveEdge();
    KxLGSequence* sequence = kxlg::sequenceOf(pressedElement);
    if (sequence != nullptr && dragTimeScale != sequence->getTimeScale()) {
        // A view setting of the sequence: no command, no undo.
        sequence->setTimeScale(dragTimeScale);
        if (host != nullptr) {
            host->setSizeDirty();
            host->setLayoutDirty();
            host->updateLayout();
        }
    }
    setStatus("");
}
