/*
 * Lays out, draws and hit-tests an asset's line in the wiring view, with its effects' rows nested
 * beneath it. The effect rows are looked up again from the asset's effect list on each call, so no
 * copy of them can go stale. layout sets the location, size and expandable flag that drawing and
 * clicks then read, so it has to run first. A click travels as a small code: handleClickDown turns
 * a point into one and handleClickCode turns that into a command.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGCommands.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxAssetMgr.h>

#include "KxLGLookup.h"

#include <algorithm>

using plat::ui::Point;

// Searched from the top by iconFor, so the first matching class name supplies the bitmap and mask.
const KxLGAssetRow::Icon KxLGAssetRow::myIcons[18] = {
    {"LightAsset", 1025, 1032},
    {"LetterAsset", 1029, 1036},
    {"HelixAsset", 1087, 1088},
    {"SpiralAsset", 1089, 1090},
    {"PathAsset", 1023, 1034},
    {"RectAsset", 1028, 1035},
    {"OvalAsset", 1026, 1033},
    {"ImageAsset", 1046, 1047},
    {"ColorBackgroundAsset", 1027, 1030},
    {"BackgroundImageAsset", 1048, 1030},
    {"SoundAsset", 1051, 1052},
    {"RawSceneAsset", 1055, 1038},
    {"TargetAsset", 1073, 1086},
    {"ConeAsset", 1042, 1043},
    {"CylinderAsset", 1044, 1045},
    {"SphereAsset", 1053, 1054},
    {"BoxAsset", 1056, 1039},
    {"ShapeAsset", 1040, 1041},
};

namespace {
// Keeps the order of the effect list but skips effects that have no row, so the result can be
// shorter than that list. A null asset gives an empty result.
std::vector<KxLGEffectRow*> effectRows(const KxAsset* asset) {
    std::vector<KxLGEffectRow*> rows;
    if (asset == nullptr) return rows;
    for (KxEffect* effect : asset->getEffectList())
        if (KxLGEffectRow* row = kxlg::effectRowOf(effect)) rows.push_back(row);
    return rows;
}

// Relinks the asset's effects from `from` on in the given order.
void relinkEffects(KxAsset* asset, const std::vector<KxEffect*>& order) {
    // A copy, because the unlinking below changes the asset's own list.
    const std::vector<KxEffect*> current = asset->getEffectList();
    // The common front part stays linked. Going from A B C D to A C B D gives same = 1: B, C and D
    // are unlinked, then C, B and D linked again, which relies on linkEffect appending.
    size_t same = 0;
    while (same < current.size() && same < order.size() && current[same] == order[same]) ++same;
    for (size_t i = same; i < current.size(); ++i) asset->unlinkEffect(current[i]);
    for (size_t i = same; i < order.size(); ++i) asset->linkEffect(order[i]);
}
}  // namespace

KxLGAssetRow::KxLGAssetRow(KxAsset* asset) : KxLGRow(asset) {
    if (asset != nullptr)
        asset->addCallback(KxSelectableElement::ELEMENT_CHANGED_CB, &elementChangedCB, this);
}

KxAsset* KxLGAssetRow::getAsset() const { return dynamic_cast<KxAsset*>(getElement()); }

// The asset holds a raw pointer to this row as client data, so the callback is removed with the
// same type, function and pointer it was added with.
void KxLGAssetRow::destroyMe() {
    if (KxAsset* asset = getAsset())
        asset->removeCallback(KxSelectableElement::ELEMENT_CHANGED_CB, &elementChangedCB, this);
}

void KxLGAssetRow::elementChangedCB(QbCallbackObj*, void* clientData, void* callData) {
    auto* row = static_cast<KxLGAssetRow*>(clientData);
    if (KxLGTopLevel* top = kxlg::topLevel(row->getMetaMgr()))
        top->revealElement(static_cast<KxSelectableElement*>(callData));
}

// Returns the height in pixels. Open, the first effect row starts 16 below the top and each adds
// its own height plus 9: two rows 10 tall give 16 + 19 + 19 = 54. Closed, or without effect rows,
// the height is 16.
long KxLGAssetRow::layout(Point at, bool expandedArg) {
    location = at;
    expandable = false;
    long height = 16;
    const std::vector<KxLGEffectRow*> rows = effectRows(getAsset());
    if (!getAsset()->getEffectList().empty() && expanded && expandedArg) {
        Point running{at.x + 50, at.y + 16};
        for (KxLGEffectRow* row : rows) {
            running.y += static_cast<int>(row->layout(running, true) + 9);
            expandable = true;
        }
        height = std::max<long>(running.y - at.y, 16);
    } else {
        // Closed rows still get a position, all on the asset's own line, because their wires are
        // drawn even then.
        for (KxLGEffectRow* row : rows) {
            row->layout({at.x + 50, at.y}, true);
            expandable = true;
        }
    }
    if (!expandable) height = 16;
    size = {32000, static_cast<int>(height)};
    return height;
}

// Works without a layout by counting 19 per effect row, which agrees with layout when each row is
// 10 tall. Three rows give 16 + 57 = 73.
long KxLGAssetRow::getHeight() const {
    if (!expanded) return 16;
    return std::max<long>(16 + 19 * static_cast<long>(effectRows(getAsset()).size()), 16);
}

// Runs for a closed asset too, as addMoments does, so closing a row does not drop its connections.
void KxLGAssetRow::buildConnections() {
    for (KxLGEffectRow* row : effectRows(getAsset())) row->buildConnections();
}

void KxLGAssetRow::addMoments() {
    for (KxLGEffectRow* row : effectRows(getAsset())) row->addMoments();
}

// Later passes paint over earlier ones: the grey band, then the name and icons, the selection
// frame, and the effects last.
void KxLGAssetRow::draw(plat::ui::Canvas& dc) {
    drawA(dc);
    drawB(dc);
    drawC(dc);
    drawEffects(dc);
    elementIsNew = false;
}

void KxLGAssetRow::drawEffects(plat::ui::Canvas& dc) const {
    if (!expanded) return;
    for (KxLGEffectRow* row : effectRows(getAsset())) {
        row->drawA(dc);
        row->drawB(dc);
        row->drawC(dc);
    }
}

void KxLGAssetRow::drawWires(plat::ui::Canvas& dc) {
    for (KxLGEffectRow* row : effectRows(getAsset())) row->drawWires(dc);
}

// Closed rows are still called, but with showTaps false.
void KxLGAssetRow::drawTaps(plat::ui::Canvas& dc, bool showTaps) {
    for (KxLGEffectRow* row : effectRows(getAsset())) row->drawTaps(dc, showTaps && expanded);
}

// Fills the line in grey except where sequences stand. With the divider at 200, the row at x 0 and
// one sequence at 300 that is 100 wide, it fills 18 to 300 and 400 to 32000. This needs the
// sequence list to run left to right.
void KxLGAssetRow::drawA(plat::ui::Canvas& dc) const {
    const long left = kxlg::leftEdge(getMetaMgr());
    plat::ui::Rect band{static_cast<int>(std::min<long>(location.x + 18, left)), location.y, 0,
                        location.y + size.height};
    const plat::ui::Colour grey = kxlg::colour(200, 200, 200);
    if (KxLGTopLevel* top = kxlg::topLevel(getMetaMgr())) {
        for (KxEffect* effect : top->getSequenceList()) {
            KxLGSequence* sequence = kxlg::sequenceOf(effect);
            if (sequence == nullptr) continue;
            band.right = sequence->getLocation().x;
            dc.fillRect(band, grey);
            band.left = sequence->getLocation().x + sequence->getSize().width;
        }
    }
    band.right = 32000;
    dc.fillRect(band, grey);
}

KxLGAssetRow::Icon KxLGAssetRow::iconFor() const {
    for (const Icon& icon : myIcons)
        if (kxlg::isOfKind(getAsset(), icon.className)) return icon;
    return {nullptr, 0, 0};
}

// Everything here is clipped to the left of the divider. With the divider at 200 and x 0, the
// plate is 200 - 13 - 18 = 169 wide; the name starts 16 into it and so gets 153.
void KxLGAssetRow::drawB(plat::ui::Canvas& dc) const {
    const long left = kxlg::leftEdge(getMetaMgr());
    const int x = location.x, y = location.y, h = size.height;
    dc.clip(plat::ui::Rect{0, 0, static_cast<int>(left), 32000});
    const long plate = left - 13 - (x + 18);
    if (plate > 0)
        dc.fillRect({x + 18, y, static_cast<int>(left - 13), y + 11}, kxlg::colour(153, 153, 153));
    if (plate >= 16) {
        // The expand button covers x + 21 to + 30: the name starts clear of it.
        drawName(dc, {x + 34, y + 9}, static_cast<int32_t>(plate - 16), kxlg::colour(0, 0, 0), 7,
                 700);
        if (expandable)
            drawBitmap(dc, {x + 20, y + 1}, expanded ? 1000 : 1001, expanded ? 1009 : 1010);
    }
    const Icon icon = iconFor();
    KxLGRowList* group = kxlg::rowListOf(getAsset());
    if (icon.className != nullptr) {
        drawBitmap(dc, {x, y}, icon.bitmap, icon.mask);
    } else if (group != nullptr) {
        // The cap of 8 keeps the icon on the top line however tall an open row grows: heights of
        // 16 and 54 both give y + 4.
        drawBitmap(dc, {x, y + std::min(h / 2, 8) - 4}, group->isExpanded() ? 1024 : 1037, 1031);
    }
    auto* assets =
        dynamic_cast<KxAssetMgr*>(getMetaMgr() != nullptr ? getMetaMgr()->getAssetMgr() : nullptr);
    if (group == nullptr && assets != nullptr && assets->isAssetHidden(getAsset()) != 0)
        drawBitmap(dc, {x, y}, 1091, 1092);
    // Lifts the clip, or the later passes could not draw right of the divider.
    dc.clip(std::nullopt);
}

// The element at position 0 of the selection gets a solid frame, other selected ones a dotted one.
void KxLGAssetRow::drawC(plat::ui::Canvas& dc) const {
    unsigned long position = 0;
    if (!kxlg::isSelected(getMetaMgr(), getAsset(), position)) return;
    const plat::ui::Pen pen = position == 0
                                  ? plat::ui::Pen{plat::ui::Pen::Solid, kxlg::colour(255, 0, 0), 1}
                                  : plat::ui::Pen{plat::ui::Pen::Dot, kxlg::colour(255, 0, 0), 0};
    const int xs = static_cast<int>(std::min<long>(location.x + 17, kxlg::leftEdge(getMetaMgr())));
    const int bottom = location.y + size.height, top = location.y - 1;
    dc.line({xs, bottom}, {32000, bottom}, pen);
    dc.line({xs, bottom}, {xs, top}, pen);
    dc.line({xs, top}, {32000, top}, pen);
}

// Open effect rows lie inside this row's own rectangle, so they are asked first. When closed they
// share the asset's line and are left out, so the asset itself is hit.
KxSelectableElement* KxLGAssetRow::getElementAtPoint(Point point) const {
    if (expanded)
        for (KxLGEffectRow* row : effectRows(getAsset()))
            if (KxSelectableElement* hit = row->getElementAtPoint(point)) return hit;
    return KxLGWidget::getElementAtPoint(point);
}

// Answers 2 for the icon area, 1 for the expand button and 0 otherwise. The button counts only
// when there are effect rows to show, and nothing right of the divider counts.
long KxLGAssetRow::handleClickDown(Point& point) {
    const long left = kxlg::leftEdge(getMetaMgr());
    if (point.x >= left) return 0;
    if (point.x < location.x + 18) return 2;
    if (expandable && point.x <= location.x + 31 && location.y <= point.y &&
        point.y <= location.y + 11)
        return 1;
    return 0;
}

long KxLGAssetRow::handleClickUp(Point& point) { return handleClickDown(point); }

// The commands carry the asset's id, not a pointer, and the expanded state is not touched here.
void KxLGAssetRow::handleClickCode(int32_t code) {
    KxAsset* asset = getAsset();
    if (asset == nullptr) return;
    if (code == 1) {
        auto* cmd = new KxLGCollapseAssetCommand(QbString("Collapse Asset"));
        cmd->setAsset(asset->getId());
        kxlg::executeCmd(getMetaMgr(), cmd);
    } else if (code == 2) {
        auto* cmd = new KxLGCollapseGroupCmd(QbString("Collapse Group"));
        cmd->setGroup(asset->getId());
        kxlg::executeCmd(getMetaMgr(), cmd);
    }
}

// Appends to the caller's list without clearing it.
void KxLGAssetRow::findEffectsUniquelyAttachedToSequence(uint32_t elementId,
                                                         std::vector<KxEffect*>& effects) {
    for (KxLGEffectRow* row : effectRows(getAsset()))
        if (row->isUniquelyAttachedToSequence(elementId)) effects.push_back(row->getEffect());
}

// Null means either that the effect is first or that it is not in the list.
KxSelectableElement* KxLGAssetRow::getEffectPrevious(KxEffect* effect) const {
    const std::vector<KxEffect*>& list = getAsset()->getEffectList();
    auto it = std::find(list.begin(), list.end(), effect);
    if (it == list.end() || it == list.begin()) return nullptr;
    return *(it - 1);
}

// Returns the former predecessor, which undoes the move when passed back as `after`. In A B C,
// moving C after A returns B and leaves A C B; moving C after B restores the order. Null stands
// for the front, but is also the answer for an effect not in the list.
KxSelectableElement* KxLGAssetRow::moveEffect(KxEffect* effect, KxSelectableElement* after) {
    KxAsset* asset = getAsset();
    std::vector<KxEffect*> order = asset->getEffectList();
    auto it = std::find(order.begin(), order.end(), effect);
    if (it == order.end()) return nullptr;
    KxEffect* previous = it == order.begin() ? nullptr : *(it - 1);
    if (after == previous) return previous;
    // Erased before `after` is looked up, since erasing invalidates iterators. An effect told to
    // follow itself is then not found, and the order stays as it was.
    order.erase(it);
    auto* afterEffect = dynamic_cast<KxEffect*>(after);
    auto at =
        afterEffect != nullptr ? std::find(order.begin(), order.end(), afterEffect) : order.end();
    if (after != nullptr && at == order.end()) return previous;  // `after` is not in the list
    order.insert(after != nullptr ? at + 1 : order.begin(), effect);
    relinkEffects(asset, order);
    return previous;
}

// Finds the effect that dropped ones would follow; null means the front. Selected effects are
// passed over. With open rows at y 116 and 135, a point at 130 gives the first effect and one at
// 110 gives null. When closed, the last unselected effect is the answer whatever the point.
KxSelectableElement* KxLGAssetRow::getPreceedingElementAtPoint(Point point) const {
    KxSelectableElement* found = nullptr;
    for (KxEffect* effect : getAsset()->getEffectList()) {
        KxLGEffectRow* row = kxlg::effectRowOf(effect);
        if (row == nullptr || kxlg::isSelected(getMetaMgr(), effect)) continue;
        if (expanded && point.y < row->getLocation().y) break;
        found = effect;
    }
    return found;
}
