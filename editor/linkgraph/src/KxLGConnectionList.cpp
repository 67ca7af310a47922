/*
 * Keeps the taps of a row in a list sorted by time and draws them as bars, wires and tap icons. A
 * state table turns the run of taps into drawing actions. Where wires need room, addMoments puts
 * in markers whose width pushes later content to the right, so the markers belong in the list
 * after the connections. isLocal runs the same table without drawing and leaves runsOn for
 * drawCells, so it has to run first. The three drawing passes each rebuild widthSoFar from zero,
 * and must add up the same widths for bars, wires and icons to line up.
 */
#include <framework/KxEffect.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGConnectionList.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGSequence.h>

#include "KxLGLookup.h"

#include <algorithm>
#include <string>

using plat::ui::Point;

// Turns tap types 0 to 8 into columns of the state table. Types 2 to 5 and 8 share column 5, where
// the action is 6 and the state stays the same in all rows, so these taps do not affect the bars.
const int KxLGConnectionList::myStateTableInputs[9] = {0, 1, 5, 5, 5, 5, 2, 4, 5};

// Rows are states, and a pair holds the action and the next state. From state 0 a type 0 tap gives
// {7, 3}: nothing is drawn, but the left edge moves to it. A type 1 tap then gives {3, 4}: a
// filled bar between the two. The action numbers are the cases of drawAction and are also tested
// in lookAheadAction, drawCells and isLocalAction, so renumbering one means changing those too.
const KxLGConnectionList::Step KxLGConnectionList::myStateTable[7][6] = {
    {{7, 3}, {12, 4}, {12, 2}, {6, 0}, {10, 0}, {6, 0}},
    {{4, 1}, {4, 4}, {4, 2}, {8, 1}, {11, 1}, {6, 1}},
    {{2, 3}, {4, 4}, {4, 2}, {2, 2}, {11, 2}, {6, 2}},
    {{0, 3}, {3, 4}, {1, 2}, {9, 3}, {11, 6}, {6, 3}},
    {{4, 1}, {4, 4}, {5, 5}, {2, 4}, {11, 4}, {6, 4}},
    {{7, 3}, {0, 5}, {0, 5}, {6, 5}, {11, 5}, {6, 5}},
    {{0, 3}, {4, 4}, {4, 2}, {8, 6}, {11, 6}, {6, 6}},
};

KxLGConnectionList::KxLGConnectionList(const KxLGMoments* m) : moments(m) {}

// Takes a pool from outside, so that several lists can draw their nodes from one pool. Otherwise a
// list makes its own on the first insertion.
KxLGConnectionList::KxLGConnectionList(const KxLGMoments* m, const KxLGPtrTo<KxLGNodePool>& pool)
    : allocator(pool), moments(m) {}

// Inserts in time order. Among nodes of equal time the new one goes first, or last if after is
// set: with times 10, 20, 20, 30, a new 20 lands before or behind the other two. A tap already
// present at that time is refused with nullptr.
KxLGConnectionListNode* KxLGConnectionList::addConnection(long time, const KxLGTapSpecifier& tap,
                                                          bool after) {
    if (allocator.get() == nullptr) allocator = KxLGPtrTo<KxLGNodePool>(new KxLGNodePool(32));
    // Pointing at the link instead of the node lets an insertion at the head work like one in the
    // middle.
    KxLGConnectionListNode** link = &first;
    while (*link != nullptr && (*link)->time < time) link = &(*link)->next;
    for (KxLGConnectionListNode* n = *link; n != nullptr && n->time == time; n = n->next)
        if (n->tap == tap) return nullptr;
    if (after)
        while (*link != nullptr && (*link)->time == time) link = &(*link)->next;
    auto* node = new (allocator->newAlloc()) KxLGConnectionListNode{tap, time, *link, 0};
    *link = node;
    return node;
}

// Adds a marker that carries a width; nodes from addConnection have width 0. There is no test for
// an earlier marker, so repeated calls for a time add up their widths.
void KxLGConnectionList::addMoment(long time, KxEffect* effect, long width) {
    if (allocator.get() == nullptr) allocator = KxLGPtrTo<KxLGNodePool>(new KxLGNodePool(32));
    KxLGConnectionListNode** link = &first;
    while (*link != nullptr && (*link)->time < time) link = &(*link)->next;
    // Markers go after the stops and ends of their time, before its starts.
    while (*link != nullptr && (*link)->time == time) {
        // The position matters for the x sums: ends before the marker are placed without its
        // width, starts behind it with the width already added.
        const KxEffect::TapType type = (*link)->tap.getTapType();
        if (type == KxEffect::TAP_START || type == KxEffect::TAP_START_TIME) break;
        link = &(*link)->next;
    }
    auto* node = new (allocator->newAlloc()) KxLGConnectionListNode{
        KxLGTapSpecifier(effect, KxEffect::TAP_PSEUDO_B), time, *link, width};
    *link = node;
}

void KxLGConnectionList::addMoments() {
    if (moments == nullptr) return;
    for (const auto& [time, entries] : *moments) {
        // An empty entry has no front to take an effect from.
        if (entries.empty()) continue;
        // One slot of 15 per entry, plus one more unless the time is 0. Three entries take 60 at
        // time 40 but 45 at time 0, where the first slot falls on the origin itself.
        const long width = (static_cast<long>(entries.size()) + (time != 0 ? 1 : 0)) * 15;
        addMoment(time, entries.front()->tap.getEffect(), width);
    }
}

int KxLGConnectionList::columnOf(const KxLGConnectionListNode* node) const {
    const int type = node->tap.getTapType();
    // The range test protects the array of nine; types outside it count as ColOther.
    return type >= 0 && type <= 8 ? myStateTableInputs[type] : ColOther;
}

// Tells what would be drawn if the marker were not there: it skips markers and ignored taps and
// applies the current state to the next real tap, or to the end of the list.
int KxLGConnectionList::lookAheadAction(int state, const KxLGConnectionListNode* node) const {
    int column = ColNone;
    for (const KxLGConnectionListNode* n = node->next; n != nullptr; n = n->next) {
        const int c = columnOf(n);
        if (c != ColMoment && c != ColOther) {
            column = c;
            break;
        }
    }
    int action = myStateTable[state][column].action;
    // A taper or a break box would look finished before the marker, so the stretch up to it is
    // drawn as a plain continuing bar.
    if (action == 5 || action == 8) action = 4;
    return action;
}

void KxLGConnectionList::extendX(long l, long r) {
    minX = std::min(minX, l);
    maxX = std::max(maxX, r);
}

// Draws a bar with a jag in the middle of its upper and lower edges. From 100 to 140 the middle is
// 120 and the jag spans 117 to 123. The right side stays open; the left is closed only on request.
void KxLGConnectionList::drawBreakBox(Pass& p, bool leftEdge) {
    plat::ui::Canvas& dc = *p.dc;
    const long l = p.left, r = p.right, t = p.top, b = p.bottom;
    const long c = l + (r - l) / 2;
    dc.fillRect({int(l), int(t), int(r), int(b)}, barColour);
    const Point top[] = {{int(l), int(t)},         {int(c - 3), int(t)}, {int(c - 3), int(t - 3)},
                         {int(c + 3), int(t + 3)}, {int(c + 3), int(t)}, {int(r), int(t)}};
    const Point bottom[] = {{int(r), int(b)},         {int(c + 3), int(b)},
                            {int(c + 3), int(b + 3)}, {int(c - 3), int(b - 3)},
                            {int(c - 3), int(b)},     {int(l), int(b)}};
    for (int i = 0; i + 1 < 6; ++i) dc.line(top[i], top[i + 1], p.pen);
    for (int i = 0; i + 1 < 6; ++i) dc.line(bottom[i], bottom[i + 1], p.pen);
    if (leftEdge) dc.line({int(l), int(t)}, {int(l), int(b)}, p.pen);
}

// Draws the span from p.left to p.right and then normally moves the left edge up to the right one.
// Actions that return early keep the left edge, so the next action covers their span as well. Each
// call is logged in lastActions, including nested ones and those that draw nothing.
void KxLGConnectionList::drawAction(Pass& p, int action, int lookAhead, long width) {
    lastActions.push_back(action);
    plat::ui::Canvas& dc = *p.dc;
    const int l = int(p.left), r = int(p.right), t = int(p.top), b = int(p.bottom);
    const int m = int(p.top + p.half);
    auto startBar = [&] {
        extendX(p.left, p.right);
        cellLeft = p.left;
        // cellRight follows the bar only until a marker has interrupted it; after that it keeps
        // the end of the first piece.
        if (firstCell) cellRight = p.right;
    };
    switch (action) {
        case 0:
            extendX(p.left, p.right);
            dc.line({l, m}, {r, m}, p.pen);
            break;
        case 1:
            startBar();
            if (zeroDurationSeen) {
                // The bar gets a point on its left side. With left 100 and a half height of 10,
                // the tip is at 102 and the full height starts at 112.
                const int tip = l + 2, shoulder = l + 2 + int(p.half);
                dc.fillRect({shoulder, t, r, b}, barColour);
                dc.line({r, t}, {shoulder, t}, p.pen);
                dc.line({shoulder, t}, {tip, m}, p.pen);
                dc.line({tip, m}, {shoulder, b}, p.pen);
                dc.line({shoulder, b}, {r, b}, p.pen);
            } else {
                dc.fillRect({l, t, r, b}, barColour);
                dc.line({l, t}, {r, t}, p.pen);
                dc.line({l, t}, {l, b}, p.pen);
                dc.line({l, b}, {r, b}, p.pen);
            }
            break;
        case 2:
            minX = std::min(minX, p.left);
            // Closes a bar: the previous action has moved the left edge to the bar's end, so the
            // line goes there.
            dc.line({l, b}, {l, t}, p.pen);
            break;
        case 3:
            startBar();
            dc.fillRect({l, t, r, b}, barColour);
            dc.line({l, t}, {r, t}, p.pen);
            dc.line({l, t}, {l, b}, p.pen);
            dc.line({l, b}, {r, b}, p.pen);
            break;
        case 4:
            maxX = std::max(maxX, p.right);
            if (firstCell) cellRight = p.right;
            dc.fillRect({l, t, r, b}, barColour);
            dc.line({l, t}, {r, t}, p.pen);
            dc.line({l, b}, {r, b}, p.pen);
            break;
        case 5:
            maxX = std::max(maxX, p.right);
            dc.line({l, t}, {r, m}, p.pen);
            dc.line({r, m}, {l, b}, p.pen);
            break;
        case 6: return;  // L stays
        case 7: break;
        case 8:
            maxX = std::max(maxX, p.right);
            if (firstCell) cellRight = p.right;
            drawBreakBox(p, false);
            break;
        case 9:
            startBar();
            drawBreakBox(p, true);
            break;
        // Makes room without drawing. The width reaches later nodes through widthSoFar.
        case 10: widthSoFar += width; return;  // L stays
        case 11:
            // Draws the piece up to the marker by way of the look-ahead action. The inner call
            // gets 6 as its own look-ahead, so the nesting ends there.
            drawAction(p, lookAhead, 6, width);
            if (lookAhead == 1 || lookAhead == 3 || lookAhead == 4 || lookAhead == 8 ||
                lookAhead == 9)
                firstCell = false;
            // Jumps over the marker's room. With the right edge at 200 and a width of 60, the next
            // piece starts at 260, and widthSoFar grows by the same 60 to keep later nodes in
            // step.
            p.right += width;
            p.left = p.right;
            widthSoFar += width;
            return;
        case 12:
            minX = std::min(minX, p.left);
            cellLeft = p.left;
            maxX = std::max(maxX, p.right);
            if (firstCell) cellRight = p.right;
            drawBreakBox(p, false);
            break;
        default: return;
    }
    p.left = p.right;
}

// Walks the list through the state table and draws one action per node, then one for the end at
// extent. With originX 100 and no markers, a type 0 tap at 10 and a type 1 tap at 50 give a bar
// from 110 to 150.
void KxLGConnectionList::drawCells(plat::ui::Canvas& dc, long originX, long extent, long top,
                                   long height, const plat::ui::Pen& pen) {
    // The left edge starts 15 before the origin, so a bar whose start is not in the list shows as
    // coming in from the left.
    Pass p{&dc, originX - 15, originX, top, top + height, height / 2, pen};
    cellLeft = cellRight = widthSoFar = 0;
    endLineDrawn = false;
    firstCell = true;
    // If no action touches the bounds, minX stays above maxX.
    minX = 32000;
    maxX = 0;
    lastActions.clear();
    int state = 0;
    for (KxLGConnectionListNode* n = first; n != nullptr; n = n->next) {
        const Step step = myStateTable[state][columnOf(n)];
        int lookAhead = 6;
        if (moments != nullptr) {
            lookAhead = lookAheadAction(state, n);
            bool endsList = true;
            for (const KxLGConnectionListNode* k = n->next; k != nullptr; k = k->next)
                if (columnOf(k) != ColMoment && columnOf(k) != ColOther) endsList = false;
            // Several markers may follow the last real tap, and each would look ahead to the same
            // closing line. The first one draws it, the others get action 6, and the step after
            // the loop is skipped.
            if (step.action == 11 && endsList && lookAhead == 2) {
                if (endLineDrawn) lookAhead = 6;
                endLineDrawn = true;
            }
        }
        // Uses the widths of earlier nodes only; a marker's own width is added inside drawAction.
        p.right = originX + n->time + widthSoFar;
        drawAction(p, step.action, lookAhead, n->width);
        state = step.next;
    }
    p.right = originX + extent + widthSoFar;
    if (!endLineDrawn) {
        drawAction(p, myStateTable[state][ColNone].action, 6, 0);
        // A bar still open at the end gets its closing line here. runsOn comes from isLocal, so it
        // must be up to date for this list.
        if (runsOn) drawAction(p, 2, 6, 0);
    }
    for (KxLGConnectionListNode* n = first; n != nullptr; n = n->next) {
        // Only the first node whose effect has a row passes the bound on.
        if (KxLGEffectRow* row = kxlg::effectRowOf(n->tap.getEffect())) {
            row->setRightBound(maxX);
            break;
        }
    }
}

// Follows whether a bar is running and whether one was seen before. Returns false when a second
// separate bar begins.
bool KxLGConnectionList::isLocalAction(int action, int lookAhead, bool& running, bool& seen) const {
    bool local = true;
    switch (action == 11 ? lookAhead : action) {
        // These actions begin a new bar even while one is running; 4, 8 and 12 below merely
        // continue a running one.
        case 1:
        case 3:
        case 9:
            running = true;
            if (seen) local = false;
            seen = true;
            break;
        case 4:
        case 8:
        case 12:
            if (!running) {
                running = true;
                if (seen) local = false;
                seen = true;
            }
            break;
        case 0:
        case 2:
        case 5:
        case 7: running = false; break;
        default: break;
    }
    return local;
}

// True if the list shows at most one connected bar. Actions 3, 2, 3 make two bars and give false.
bool KxLGConnectionList::isLocal() {
    bool local = true, running = false, seen = false;
    int state = 0;
    for (KxLGConnectionListNode* n = first; n != nullptr; n = n->next) {
        const Step step = myStateTable[state][columnOf(n)];
        const int lookAhead = moments != nullptr ? lookAheadAction(state, n) : 6;
        // No early exit, because runsOn needs the value of running after the last step.
        if (!isLocalAction(step.action, lookAhead, running, seen)) local = false;
        state = step.next;
    }
    if (!isLocalAction(myStateTable[state][ColNone].action, 6, running, seen)) local = false;
    runsOn = running;
    return local;
}

// Gives the index of a node among the moments of its time and their number in count. Without
// moments the result is -1 and count 0; a node that is not among them gives -1 with a positive
// count.
long KxLGConnectionList::momentSlot(const KxLGConnectionListNode* node, long& count) const {
    count = 0;
    if (moments == nullptr) return -1;
    auto it = moments->find(node->time);
    if (it == moments->end()) return -1;
    count = static_cast<long>(it->second.size());
    auto pos = std::find(it->second.begin(), it->second.end(), node);
    return pos == it->second.end() ? -1 : static_cast<long>(pos - it->second.begin());
}

// Draws the wires that leave output taps. Bounds widened here are reset by drawCells, so this has
// to come after it.
void KxLGConnectionList::drawWires(plat::ui::Canvas& dc, long originX, long top, long height) {
    widthSoFar = 0;
    const long half = height / 2;
    for (KxLGConnectionListNode* n = first; n != nullptr; n = n->next) {
        const KxLGTapSpecifier& tap = n->tap;
        if (tap.getTapInputOutput() == KxLGTapSpecifier::Output && tap.hasWires()) {
            const long x = originX + n->time + widthSoFar;
            long wireX = x, bandEnd = x, count = 0;
            const long j = momentSlot(n, count);
            if (count > 0) {
                // With three moments at time 40, slot 1 of an end tap lies at x + 30. A start tap
                // stands behind the marker, so x already holds its 60 and the same slot is x + 30
                // - 60, which is the same spot on screen.
                if (j >= 0) wireX = x + (j + 1) * 15;
                if (tap.getTapType() == KxEffect::TAP_START_TIME)
                    wireX -= (count + 1) * 15;
                else
                    bandEnd = x + (count + 1) * 15;
                extendX(wireX, wireX);
            }
            const long y0 =
                tap.getTapType() == KxEffect::TAP_END_CYCLE_TIME ? top + height : top + half;
            KxEffect* effect = tap.getEffect();
            for (uint32_t i = 0; i < effect->getNumOutputWires(); ++i) {
                KxWire* wire = effect->getOutputWire(i);
                // An effect's output wires may start at different taps; only those of this tap are
                // drawn.
                if (static_cast<long>(wire->getFromIndex()) != tap.getTapIndex()) continue;
                KxLGEffectRow* target = kxlg::effectRowOf(wire->getToEffect());
                if (target == nullptr) continue;
                // Adds half the height of this row, so source and target rows are taken to be
                // equally high.
                const long yT = target->getLocation().y + half;
                plat::ui::Pen pen{plat::ui::Pen::Solid, kxlg::colour(32, 32, 32), 0};
                unsigned long position = 0;
                // Selected wires are thick and red, solid at position 0 and dotted at later ones.
                if (kxlg::isSelected(effect->getMetaMgr(), wire, position))
                    pen = {position == 0 ? plat::ui::Pen::Solid : plat::ui::Pen::Dot,
                           kxlg::colour(255, 0, 0), 3};
                target->setLeftBound(static_cast<int32_t>(wireX));
                // Across to the slot, along to the target row, and back one pixel further left,
                // which makes the long stroke two pixels wide.
                const Point path[] = {{int(x), int(y0)},
                                      {int(wireX), int(y0)},
                                      {int(wireX), int(yT)},
                                      {int(wireX - 1), int(yT)},
                                      {int(wireX - 1), int(y0)}};
                for (int k = 0; k + 1 < 5; ++k) dc.line(path[k], path[k + 1], pen);
                if (wire->getToEffect()->isLogicElement() == 0)
                    dc.line({int(wireX), int(yT)}, {int(bandEnd), int(yT)}, pen);
            }
        }
        widthSoFar += n->width;
    }
}

// Draws icons at both ends of the wires, with the same slots as drawWires. An unwired tap is drawn
// only if it ends a cycle and the caller asks for it.
void KxLGConnectionList::drawTaps(plat::ui::Canvas& dc, long originX, long top, long height,
                                  bool showUnwiredCycleEnds) {
    widthSoFar = 0;
    const long m = height / 2 - 4;
    for (KxLGConnectionListNode* n = first; n != nullptr; n = n->next) {
        const KxLGTapSpecifier& tap = n->tap;
        if (tap.getTapInputOutput() == KxLGTapSpecifier::Output) {
            long x = n->time + originX + widthSoFar - 5;
            long xEnd = x;
            const bool cycleEnd = tap.getTapType() == KxEffect::TAP_END_CYCLE_TIME;
            if (tap.hasWires()) {
                long count = 0;
                const long j = momentSlot(n, count);
                if (count > 0) {
                    if (j >= 0) x += (j + 1) * 15;
                    if (tap.getTapType() == KxEffect::TAP_START_TIME) x -= (count + 1) * 15;
                    xEnd += (count + 1) * 15;
                }
                KxEffect* effect = tap.getEffect();
                for (uint32_t i = 0; i < effect->getNumOutputWires(); ++i) {
                    KxWire* wire = effect->getOutputWire(i);
                    if (static_cast<long>(wire->getFromIndex()) != tap.getTapIndex()) continue;
                    KxLGEffectRow* target = kxlg::effectRowOf(wire->getToEffect());
                    if (target == nullptr) continue;
                    const long rowY = target->getLocation().y;
                    KxLGWidget::drawBitmap(dc, {int(x), int(rowY + m)}, 1012, 1011);
                    if (wire->getToEffect()->isLogicElement() != 0) {
                        const QbString name = getDisplayableNameForLogicTap(
                            wire->getToEffect(), static_cast<long>(wire->getToIndex()));
                        plat::ui::FontDesc desc;
                        desc.face = "";
                        // Converts 8 points to pixels at 72 points per inch: 144 dpi gives -16.
                        desc.height = -(8 * dc.dpiY() / 72);
                        const plat::ui::FontId font = dc.font(desc);
                        // The std::string copies the characters while the temporary QbCharString
                        // still exists.
                        dc.text(font, {int(xEnd + 11), int(rowY + 9)},
                                std::string(static_cast<const char*>(QbCharString(name))),
                                kxlg::colour(65, 65, 65), plat::ui::TextAnchor::Baseline);
                    }
                }
                // Drawn after the wire loop, so the source gets one icon however many wires leave
                // it.
                if (cycleEnd)
                    KxLGWidget::drawBitmap(dc, {int(x), int(top + height - 4)}, 1021, 1020);
                else
                    KxLGWidget::drawBitmap(dc, {int(x), int(top + m)}, 1013, 1022);
            } else if (cycleEnd && showUnwiredCycleEnds) {
                KxLGWidget::drawBitmap(dc, {int(x), int(top + height - 4)}, 1021, 1020);
            }
        }
        // Added for nodes without output too, since the markers among them carry the widths.
        widthSoFar += n->width;
    }
}
