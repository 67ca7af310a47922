// The root's layout and drawing: sequences right of the divider, rows
// left of it, and the order in which the passes overlap.

#include "KxLGLookup.h"

#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <linkgraph/KxLGHost.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <linkgraph/KxLGTopLevel.h>
#include <platformui/Menu.h>
#include <platformui/Services.h>

using plat::ui::Point;
using plat::ui::Size;

namespace {
// Rows start below the sequences' header strips.
constexpr int kRowsTop = 30;
// Negative, so the root list's origin lies 13 units left of document x 0.
constexpr int kRowsLeft = -13;
constexpr int kSequenceTop = 5;
constexpr long kSequenceGap = 20;
// Every column and the divider reach this far down.
constexpr int kDrawingBottom = 32000;
}  // namespace

// Null when there is no top group or when that group carries no row list, so callers test the
// result before use.
KxLGRowList* KxLGTopLevel::getRootRowList() const {
    KxTopGroupAsset* top = getTopGroup();
    return top != nullptr ? kxlg::rowListOf(top) : nullptr;
}

// The cast of a null pointer yields null, so the single test below covers a missing meta manager,
// a missing asset manager and one that lacks the services interface.
KxTopGroupAsset* KxLGTopLevel::getTopGroup() const {
    auto* assets =
        dynamic_cast<KxAssetMgrServices*>(metaMgr != nullptr ? metaMgr->getAssetMgr() : nullptr);
    return assets != nullptr ? assets->getTopLevelGroup() : nullptr;
}

KxLGSequence* KxLGTopLevel::getSequence(const KxEffect* effect) { return kxlg::sequenceOf(effect); }

// Returns the extent of the whole drawing, and {0, 0} without a top group. Sequence outputs are
// reset before the root list builds its connections, and the sequences are placed last. Effects
// without a sequence widget take no room.
Size KxLGTopLevel::layout() const {
    if (getTopGroup() == nullptr) return {0, 0};
    const plat::ui::WaitCursor busy;
    for (KxEffect* effect : sequences)
        if (KxLGSequence* sequence = getSequence(effect)) sequence->resetOutputs();
    long height = kRowsTop;
    if (KxLGRowList* root = getRootRowList()) {
        root->buildConnections();
        root->addMoments();
        height += root->layout({kRowsLeft, kRowsTop}, true);
    }
    // With leftEdge 200, the first sequence starts at 220; if its layout returns 100, the next
    // starts at 220 + 100 + 20 = 340. The returned width thus includes a gap after the last
    // sequence.
    long x = leftEdge + kSequenceGap;
    for (KxEffect* effect : sequences)
        if (KxLGSequence* sequence = getSequence(effect))
            x += sequence->layout({static_cast<int>(x), kSequenceTop}) + kSequenceGap;
    return {static_cast<int>(x), static_cast<int>(height)};
}

// Paints back to front: the passes of sequences and rows alternate, and each covers what came
// before, so moving a call changes what ends up on top.
void KxLGTopLevel::draw(plat::ui::Canvas& dc) const {
    // Collected once, so the three sequence passes visit the same widgets in the same order with
    // no null checks.
    std::vector<KxLGSequence*> shown;
    for (KxEffect* effect : sequences)
        if (KxLGSequence* sequence = getSequence(effect)) shown.push_back(sequence);
    KxLGRowList* root = getRootRowList();
    for (KxLGSequence* sequence : shown) sequence->drawA(dc);
    if (root != nullptr) root->draw(dc);
    for (KxLGSequence* sequence : shown) sequence->drawB(dc);
    if (root != nullptr) root->drawWires(dc);
    for (KxLGSequence* sequence : shown) sequence->drawC(dc);
    if (root != nullptr) root->drawTaps(dc, true);
    // The divider goes over whatever the rows drew.
    const int x = static_cast<int>(leftEdge);
    // White first, then black inside it: at leftEdge 200 white spans 196 to 204 and black 198 to
    // 202, leaving a 2-unit white margin on both sides.
    dc.fillRect({x - 4, 0, x + 4, kDrawingBottom}, kxlg::colour(255, 255, 255));
    dc.fillRect({x - 2, 0, x + 2, kDrawingBottom}, kxlg::colour(0, 0, 0));
}

// The right bound is exclusive: a sequence at 220 with width 100 matches 220 to 319. An x in a gap
// gives null.
KxLGSequence* KxLGTopLevel::getSequenceAtX(long x) const {
    for (KxEffect* effect : sequences) {
        KxLGSequence* sequence = getSequence(effect);
        if (sequence == nullptr) continue;
        const long left = sequence->getLocation().x;
        if (x >= left && x < left + sequence->getSize().width) return sequence;
    }
    return nullptr;
}

// Leaves `at` untouched when it returns false, which happens when the effect has no sequence or
// the sequence has no such output.
bool KxLGTopLevel::getOutputTapPoint(const KxEffect* effect, uint32_t outputIndex,
                                     Point& at) const {
    KxLGSequence* sequence = getSequence(effect);
    if (sequence == nullptr || sequence->getOutput(outputIndex) == nullptr) return false;
    at = {static_cast<int>(sequence->getLocation().x + sequence->getOutputOrigin(outputIndex)),
          static_cast<int>(sequence->getIconY())};
    return true;
}

// Falls back to 30 when the effect has no sequence.
long KxLGTopLevel::getTimeScale(const KxEffect* effect) const {
    KxLGSequence* sequence = getSequence(effect);
    return sequence != nullptr ? sequence->getTimeScale() : 30;
}

Point KxLGTopLevel::toWindow(Point document) const {
    const Point origin = host != nullptr ? host->getScrollOrigin() : Point{0, 0};
    return {document.x - origin.x, document.y - origin.y};
}

Point KxLGTopLevel::toDocument(Point window) const {
    const Point origin = host != nullptr ? host->getScrollOrigin() : Point{0, 0};
    return {window.x + origin.x, window.y + origin.y};
}

// Takes a document point and converts it, since the menu is tracked relative to the window.
// Returns 0 when there is no window to track in.
int KxLGTopLevel::trackMenu(const plat::ui::Menu& menu, Point document) const {
    plat::ui::Window* window = host != nullptr ? host->getWindow() : nullptr;
    if (window == nullptr) return 0;
    return menu.trackAtPointer(*window, toWindow(document));
}

void KxLGTopLevel::findEffectsUniquelyAttachedToSequence(uint32_t elementId,
                                                         std::vector<KxEffect*>& effects) {
    if (KxLGRowList* root = getRootRowList())
        root->findEffectsUniquelyAttachedToSequence(elementId, effects);
}

KxSelectableElement* KxLGTopLevel::findFirstElementOfType(KxElementType type) {
    KxLGRowList* root = getRootRowList();
    return root != nullptr ? root->findFirstElementOfType(type) : nullptr;
}

// The list receives the address of a local copy, so whatever it writes to the counter is dropped
// here.
KxSelectableElement* KxLGTopLevel::findNthElementOfType(uint32_t count, KxElementType type) {
    KxLGRowList* root = getRootRowList();
    uint32_t counter = count;
    return root != nullptr ? root->findNthElementOfType(&counter, type) : nullptr;
}
