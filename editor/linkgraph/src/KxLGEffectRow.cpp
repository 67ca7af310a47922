/*
 * Lays out, draws and hit-tests one effect's row in the wiring view. A search from the effect's
 * own taps to each output tap of each sequence collects the connections, with their times as
 * pixels, in lists keyed by output tap id. Layout reads those lists to choose between a full-width
 * band and a single cell, and drawing relies on that choice and on the row's location, so the
 * order is connections, layout, drawing. The lists share one node pool and are emptied along with
 * it. Two further searches answer questions about the wiring without touching the lists.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGSequence.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Image.h>

#include "KxLGLookup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

using plat::ui::Point;

const KxEffect::TapType KxLGEffectRow::mygTapTypes[6] = {
    KxEffect::TAP_PSEUDO_A, KxEffect::TAP_END_CYCLE_TIME, KxEffect::TAP_START_TIME,
    KxEffect::TAP_START,    KxEffect::TAP_STOP_TIME,      KxEffect::TAP_STOP};

namespace {
// The result is a reference, so the case without a top level needs a list that outlives the call:
// the static empty one.
const std::vector<KxEffect*>& sequenceList(KxMetaMgr* meta) {
    static const std::vector<KxEffect*> none;
    KxLGTopLevel* top = kxlg::topLevel(meta);
    return top != nullptr ? top->getSequenceList() : none;
}

plat::ui::Pen selectionPen(unsigned long position) {
    return {position == 0 ? plat::ui::Pen::Solid : plat::ui::Pen::Dot, kxlg::colour(255, 0, 0), 0};
}

long pixels(double seconds, long scale) {
    return static_cast<long>(seconds * static_cast<double>(scale) + 0.5);
}
}  // namespace

KxLGEffectRow::KxLGEffectRow(KxEffect* effect) : KxLGRow(effect), allocator(new KxLGNodePool(32)) {}

KxLGEffectRow::~KxLGEffectRow() {
    allocator->reset();
    connections.clear();
}

KxEffect* KxLGEffectRow::getEffect() const { return dynamic_cast<KxEffect*>(getElement()); }

// The lists take their nodes from this pool, so both are emptied in one go. Sequence moments
// filled through addConnection point at the same nodes and so belong to a single build.
void KxLGEffectRow::resetConnections() {
    allocator->reset();
    connections.clear();
}

void KxLGEffectRow::buildConnections() {
    resetConnections();
    // Copied: a sequence list changed by a callback must not move under us.
    const std::vector<KxEffect*> sequences = sequenceList(getMetaMgr());
    for (KxEffect* sequenceEffect : sequences) buildConnection(sequenceEffect);
}

// Searches from each of the effect's taps for each output of this sequence. Every arrival at the
// output records a connection, so one tap can give several.
void KxLGEffectRow::buildConnection(KxEffect* sequenceEffect) {
    KxLGSequence* sequence = kxlg::sequenceOf(sequenceEffect);
    KxEffect* effect = getEffect();
    if (sequence == nullptr || effect == nullptr) return;
    const long scale = sequence->getTimeScale();
    // The search below divides by the scale, so a sequence without a positive one gets no
    // connections.
    if (scale <= 0) return;
    for (uint32_t k = 0; k < sequence->getOutputTapCount(); ++k) {
        const uint32_t output = sequence->getOutputTapId(k);
        for (KxEffect::TapType type : mygTapTypes) {
            const KxLGTapSpecifier root(effect, type);
            if (root.getTapIndex() == -1) continue;
            KxLGSearch search(root, false, 1.0f / static_cast<float>(scale));
            while (KxLGGraphNode* node = search.pop()) {
                // Only nodes short of the output are expanded: a path ends where it reaches the
                // output instead of running on through it.
                if (node->getTap().getId() != output) {
                    search.expand(node);
                    continue;
                }
                addConnection(static_cast<int32_t>(pixels(node->getTime(), scale)), root, output,
                              sequence, k, search.zeroDurationSeen(), node->isThroughSelfLoop());
                // The room an output needs is rounded up to whole seconds: at 50 pixels per second
                // a connection at 1.2 seconds asks for 100 pixels, and for 200 if it starts from
                // TAP_START, which gets two more seconds.
                long extent = pixels(std::ceil(static_cast<double>(node->getTime())), scale);
                if (type == KxEffect::TAP_START) extent += 2 * scale;
                // The stored extent is only raised here, since a short connection must not cut off
                // a longer one that was measured before it.
                if (sequence->getOutputTime(k) < extent) sequence->setOutputTime(k, extent);
            }
        }
    }
}

void KxLGEffectRow::addConnection(int32_t x, const KxLGTapSpecifier& tap, uint32_t outputTapId,
                                  KxLGSequence* sequence, uint32_t outputIndex,
                                  bool zeroDurationSeen, bool after) {
    // Indexing the map adds a null entry for a new output. It is filled at once, because the loops
    // over the map use the lists without testing them.
    auto& list = connections[outputTapId];
    if (list == nullptr) {
        const KxLGMoments* moments =
            sequence->areMomentsExpanded() ? sequence->getOutputMoments(outputIndex) : nullptr;
        list = std::make_unique<KxLGConnectionList>(moments);
        list->setAllocator(allocator);
    }
    // Once set, the flag stays: a later search that saw no zero duration must not clear it.
    if (!list->getZeroDurationSeen()) list->setZeroDurationSeen(zeroDurationSeen);
    KxLGConnectionListNode* entry = list->addConnection(x, tap, after);
    if (entry == nullptr || tap.getTapInputOutput() != KxLGTapSpecifier::Output) return;
    if (tap.hasWires())
        sequence->addOutputMoment(outputIndex, entry);
    else if (tap.isReal())
        sequence->addSecondaryOutputMoment(outputIndex, entry);
}

void KxLGEffectRow::addMoments() {
    for (auto& [id, list] : connections) list->addMoments();
}

long KxLGEffectRow::layout(Point at, bool) {
    location = at;
    size = {32000, 10};
    // A single cell needs exactly one list, and a local one. An effect with no connections, or
    // with connections to two outputs, becomes a band.
    global = connections.size() != 1;
    for (auto& [id, list] : connections)
        if (!list->isLocal()) global = true;
    return 10;
}

// The walk shared by all per-sequence drawing: calls fn for each output of an expanded sequence
// that this effect reaches. A sequence at x 300 with an output origin of 20 gives originX 320.
// Outputs without a list are looked up with find, which unlike indexing adds no null entry.
template <class Fn>
void KxLGEffectRow::forEachList(KxEffect* sequenceEffect, Fn fn) {
    KxLGSequence* sequence = kxlg::sequenceOf(sequenceEffect);
    if (sequence == nullptr || !sequence->isExpanded()) return;
    for (uint32_t k = 0; k < sequence->getOutputTapCount(); ++k) {
        auto it = connections.find(sequence->getOutputTapId(k));
        if (it == connections.end()) continue;
        const long originX = sequence->getLocation().x + sequence->getOutputOrigin(k);
        fn(*it->second, originX, sequence->getOutputTime(k));
    }
}

// The drawing methods come in pairs, one for all sequences and one for a single sequence. They
// walk the top level's list itself, not a copy, so drawing must not add or remove sequences.
void KxLGEffectRow::drawWires(plat::ui::Canvas& dc) {
    for (KxEffect* s : sequenceList(getMetaMgr())) drawWires(dc, s);
}

void KxLGEffectRow::drawWires(plat::ui::Canvas& dc, KxEffect* sequenceEffect) {
    forEachList(sequenceEffect, [&](KxLGConnectionList& list, long originX, long) {
        list.drawWires(dc, originX, location.y, 10);
    });
}

void KxLGEffectRow::drawTaps(plat::ui::Canvas& dc, bool showTaps) {
    for (KxEffect* s : sequenceList(getMetaMgr())) drawTaps(dc, showTaps, s);
}

void KxLGEffectRow::drawTaps(plat::ui::Canvas& dc, bool showTaps, KxEffect* sequenceEffect) {
    forEachList(sequenceEffect, [&](KxLGConnectionList& list, long originX, long) {
        list.drawTaps(dc, originX, location.y, 10, showTaps);
    });
}

void KxLGEffectRow::drawConnectionCells(plat::ui::Canvas& dc, const plat::ui::Pen& pen) {
    for (KxEffect* s : sequenceList(getMetaMgr())) drawConnectionCells(dc, s, pen);
}

void KxLGEffectRow::drawConnectionCells(plat::ui::Canvas& dc, KxEffect* sequenceEffect,
                                        const plat::ui::Pen& pen) {
    forEachList(sequenceEffect, [&](KxLGConnectionList& list, long originX, long extent) {
        list.drawCells(dc, originX, extent, location.y, 10, pen);
    });
}

// Back to front: band, cells, then icon and name, so that the text is not painted over.
void KxLGEffectRow::draw(plat::ui::Canvas& dc) {
    drawA(dc);
    drawB(dc);
    drawC(dc);
    elementIsNew = false;
}

void KxLGEffectRow::drawA(plat::ui::Canvas& dc) {
    // Starts at the far right, so that std::min in getBoundingBox picks the list's own left end as
    // long as nothing smaller is stored. Cell rows need this too, hence its place before the test.
    leftBound = 32000;
    if (!global) return;
    unsigned long position = 0;
    const plat::ui::Pen pen =
        kxlg::isSelected(getMetaMgr(), getEffect(), position)
            ? selectionPen(position)
            : plat::ui::Pen{plat::ui::Pen::Solid, kxlg::colour(144, 144, 144), 0};
    const int x = location.x, y = location.y;
    FillRectWithPattern(dc, {x, y, x + 32000, y + 10}, 1093, kxlg::colour(235, 245, 200));
    dc.line({32000, y}, {x, y}, pen);
    dc.line({x, y}, {x, y + 10}, pen);
    dc.line({x, y + 10}, {32000, y + 10}, pen);
}

void KxLGEffectRow::drawB(plat::ui::Canvas& dc) {
    unsigned long position = 0;
    const plat::ui::Pen pen = kxlg::isSelected(getMetaMgr(), getEffect(), position)
                                  ? selectionPen(position)
                                  : KxLGConnectionList::cellPen();
    drawConnectionCells(dc, pen);
}

void KxLGEffectRow::drawC(plat::ui::Canvas& dc) {
    KxEffect* effect = getEffect();
    if (effect == nullptr) return;
    const long left = kxlg::leftEdge(getMetaMgr());
    long iconX, width;
    // A band or an unconnected row puts its label between its own x and the divider, a single cell
    // inside the cell. A cell from 200 to 260 has a width of 55, so its name begins at 220 and
    // gets 35 pixels.
    if (global || connections.empty()) {
        iconX = location.x;
        width = left - location.x;
    } else {
        const KxLGConnectionList& list = *connections.begin()->second;
        iconX = list.getCellLeft();
        width = list.getCellRight() - list.getCellLeft() - 5;
    }
    if (width <= 9) return;
    static const int32_t icons[3][2] = {{1065, 1070}, {1063, 1069}, {1066, 1068}};
    const int status = effect->queryStatus();
    // Any other status would index past the table, so it gets no icon; the name is still drawn.
    if (status >= 0 && status <= 2)
        drawBitmap(dc, {int(iconX + 6), location.y + 2}, icons[status][0], icons[status][1]);
    // The status icon covers iconX + 7 to + 16: the name starts clear of it.
    drawName(dc, {int(iconX + 20), location.y + 9}, static_cast<int32_t>(width - 20),
             kxlg::colour(65, 65, 65), 8, 400);
}

// A cell row is as wide as its connections, so its box comes from the list; a band, or a row whose
// sequence or output is not found, uses the widget's box. Both get 7 pixels of slack at the sides
// and 4 above and below.
plat::ui::Rect KxLGEffectRow::getBoundingBox() const {
    if (!global && connections.size() == 1) {
        const auto& [id, list] = *connections.begin();
        // The low 24 bits of a tap id name the element: 0x0300002A belongs to element 0x2A. Its
        // outputs differ in the bits above, so the loop compares whole ids.
        KxLGSequence* sequence = kxlg::sequenceOf(kxlg::findEffect(getMetaMgr(), id & 0xFFFFFFu));
        for (uint32_t k = 0; sequence != nullptr && k < sequence->getOutputTapCount(); ++k) {
            if (sequence->getOutputTapId(k) != id) continue;
            const long left = std::min(list->getMinX(), leftBound);
            return {int(left - 7), location.y - 4, int(list->getMaxX() + 7), location.y + 14};
        }
    }
    const plat::ui::Rect box = KxLGWidget::getBoundingBox();
    return {box.left - 7, box.top - 4, box.right + 7, box.bottom + 4};
}

QbString KxLGEffectRow::getElementName() const {
    KxEffect* effect = getEffect();
    if (effect == nullptr) return QbString();
    if (effect->getNumAssets() < 2) return effect->getName();
    KxAsset* second = effect->getAsset(1);
    // The QbCharString temporaries last only until the end of this statement, so their text is
    // copied into std::string within it.
    const std::string name =
        std::string(static_cast<const char*>(QbCharString(effect->getName()))) + " (" +
        (second != nullptr ? std::string(static_cast<const char*>(QbCharString(second->getName())))
                           : std::string("Unspecified")) +
        ")";
    return QbString(name.c_str());
}

// Finds the real output tap under a press. A hit moves the point onto the tap and returns the
// tap's id; a miss returns -1 and leaves the point alone. Only x is compared, so the caller has to
// make sure that the point is on this row.
long KxLGEffectRow::handleClickDown(Point& point) {
    for (const auto& [o, list] : connections) {
        KxLGSequence* sequence = kxlg::sequenceOf(kxlg::findEffect(getMetaMgr(), o & 0xFFFFFFu));
        for (uint32_t k = 0; sequence != nullptr && k < sequence->getOutputTapCount(); ++k) {
            if (sequence->getOutputTapId(k) != o) continue;
            const long originX = sequence->getLocation().x + sequence->getOutputOrigin(k);
            const KxLGMoments* moments = sequence->getOutputMoments(k);
            // Sum of the widths of the nodes already passed. Every node pushes the later ones to
            // the right, so the sum also grows past nodes that are no candidates.
            long shift = 0;
            for (KxLGConnectionListNode* n = list->getFirst(); n != nullptr; n = n->next) {
                const KxLGTapSpecifier& tap = n->tap;
                if (tap.getTapInputOutput() == KxLGTapSpecifier::Output && tap.isReal()) {
                    long x = originX + shift + n->time;
                    auto it = moments->find(n->time);
                    if (sequence->areMomentsExpanded() && it != moments->end()) {
                        const auto& entries = it->second;
                        auto pos = std::find(entries.begin(), entries.end(), n);
                        // Entries of an expanded moment stand 15 pixels apart, and TAP_START_TIME
                        // is then moved to the left side. The second of three entries lies at +30,
                        // or for TAP_START_TIME at 30 - 60 = -30.
                        if (pos != entries.end()) x += 15 * ((pos - entries.begin()) + 1);
                        if (tap.getTapType() == KxEffect::TAP_START_TIME)
                            x -= 15 * (static_cast<long>(entries.size()) + 1);
                    }
                    if (std::abs(x - point.x) < 5) {
                        const bool cycleEnd = tap.getTapType() == KxEffect::TAP_END_CYCLE_TIME;
                        point = {int(x), location.y + (cycleEnd ? 10 : 5)};
                        return static_cast<long>(tap.getId());
                    }
                }
                shift += n->width;
            }
        }
    }
    return -1;
}

// The counterpart for a release: finds an input tap within 4 pixels, again by x alone. For each
// output its origin is tried first, then the nodes of its list.
long KxLGEffectRow::handleClickUp(Point& point) {
    KxEffect* effect = getEffect();
    for (const auto& [o, list] : connections) {
        KxEffect* sequenceEffect = kxlg::findEffect(getMetaMgr(), o & 0xFFFFFFu);
        KxLGSequence* sequence = kxlg::sequenceOf(sequenceEffect);
        for (uint32_t k = 0; sequence != nullptr && k < sequence->getOutputTapCount(); ++k) {
            if (sequence->getOutputTapId(k) != o) continue;
            const long originX = sequence->getLocation().x + sequence->getOutputOrigin(k);
            const KxLGMoments* moments = sequence->getOutputMoments(k);
            if (moments->count(0) != 0 && std::abs(originX - point.x) < 5) {
                // Bits 24 to 30 of the output's id hold its tap index: 0x0300002A gives 3. A wire
                // leaving from that index to this effect joins the two directly.
                const long outIndex = static_cast<long>((o >> 24) & 0x7Fu);
                for (uint32_t i = 0; i < sequenceEffect->getNumOutputWires(); ++i) {
                    KxWire* wire = sequenceEffect->getOutputWire(i);
                    if (static_cast<long>(wire->getFromIndex()) != outIndex ||
                        wire->getToEffect() != effect)
                        continue;
                    point = {int(originX), location.y + 5};
                    return static_cast<long>(KxLGTapSpecifier(effect, KxLGTapSpecifier::Input,
                                                              static_cast<long>(wire->getToIndex()))
                                                 .getId());
                }
            }
            long shift = 0;
            for (KxLGConnectionListNode* n = list->getFirst(); n != nullptr; n = n->next) {
                const KxLGTapSpecifier& tap = n->tap;
                if (tap.getTapInputOutput() == KxLGTapSpecifier::Input) {
                    const long x = originX + shift + n->time;
                    auto it = moments->find(n->time);
                    if (sequence->areMomentsExpanded() && it != moments->end()) {
                        const auto& entries = it->second;
                        const long m = static_cast<long>(entries.size());
                        for (long j = 0; j < m; ++j) {
                            KxEffect* from = entries[size_t(j)]->tap.getEffect();
                            bool feeds = false;
                            for (uint32_t i = 0; from != nullptr && i < from->getNumOutputWires();
                                 ++i)
                                if (from->getOutputWire(i)->getToEffect() == effect) feeds = true;
                            if (!feeds) continue;
                            long f = x + 15 * (j + 1);
                            // Spaced as in handleClickDown, but here TAP_START is the type that
                            // moves left: the first of two entries lies at +15, or at 15 - 45 =
                            // -30.
                            if (tap.getTapType() == KxEffect::TAP_START) f -= 15 * (m + 1);
                            if (std::abs(f - point.x) < 5) {
                                point = {int(f), location.y + 5};
                                return static_cast<long>(tap.getId());
                            }
                        }
                    }
                    if (std::abs(x - point.x) < 5) {
                        point = {int(x), location.y + 5};
                        return static_cast<long>(tap.getId());
                    }
                }
                shift += n->width;
            }
        }
    }
    return -1;
}

// No connections at all counts as not attached, although the loop alone would give true.
bool KxLGEffectRow::isUniquelyAttachedToSequence(uint32_t elementId) const {
    if (connections.empty()) return false;
    for (const auto& entry : connections)
        if ((entry.first & 0xFFFFFFu) != elementId) return false;
    return true;
}

void KxLGEffectRow::findEffectsUniquelyAttachedToSequence(uint32_t elementId,
                                                          std::vector<KxEffect*>& effects) {
    if (isUniquelyAttachedToSequence(elementId)) effects.push_back(getEffect());
}

// True when the search from the start tap reaches rome and meets nothing forbidden. An initiator
// gives false, even if it is rome, and so does a logic element unless rome is one itself or null.
// Paths that merely run out do not count against it, and rome is not expanded, so what lies beyond
// it has no say.
bool KxLGEffectRow::allRoadsLeadToRome(KxEffect* rome) {
    KxEffect* effect = getEffect();
    if (rome == effect) return true;
    KxLGSearch search(KxLGTapSpecifier(effect, KxEffect::TAP_START), true, 0.001f);
    bool found = false;
    while (KxLGGraphNode* node = search.pop()) {
        KxEffect* e = node->getTap().getEffect();
        if (e == nullptr) continue;
        if (e->isInitiator() != 0) return false;
        if (rome != nullptr && rome->isLogicElement() == 0 && e->isLogicElement() != 0)
            return false;
        if (e == rome)
            found = true;
        else
            search.expand(node);
    }
    return found;
}

// Walks on through selected effects and appends the taps where it has to stop. Initiators and
// logic elements are stops even when selected. The caller's vector is not cleared.
void KxLGEffectRow::findConnectionsNotInSelection(KxEffect::TapType type,
                                                  std::vector<KxLGTapSpecifier>& taps) {
    KxLGSearch search(KxLGTapSpecifier(getEffect(), type), true, 0.001f);
    while (KxLGGraphNode* node = search.pop()) {
        KxEffect* e = node->getTap().getEffect();
        if (e != nullptr && kxlg::isSelected(getMetaMgr(), e) && e->isInitiator() == 0 &&
            e->isLogicElement() == 0)
            search.expand(node);
        else
            taps.push_back(node->getTap());
    }
}

void FillRectWithPattern(plat::ui::Canvas& dc, plat::ui::Rect rect, uint32_t patternId,
                         plat::ui::Colour colour) {
    if (!dc.rectVisible(rect)) return;
    auto pattern = KxResourceMgr::LoadBitmapA(QbString(kxlg::moduleName), patternId);
    // A pattern without width or height would keep the loops below from advancing.
    if (pattern == nullptr || pattern->empty()) return;
    const int w = pattern->width(), h = pattern->height();
    const plat::ui::Image tile(w, h, colour);
    // Tiles are aligned to the rectangle's corner; the pattern's height is
    // the row's, so only the last column may reach past the right edge.
    for (int x = rect.left; x < rect.right; x += w)
        for (int y = rect.top; y < rect.bottom; y += h) dc.maskedImage(tile, *pattern, {x, y});
}
