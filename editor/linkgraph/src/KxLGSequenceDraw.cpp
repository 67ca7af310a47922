// A sequence's three drawing passes: the column's stripes under the rows,
// the name and time rulers over them, then the frame, boxes, output icons
// and the wires that leave the outputs.

#include "KxLGLookup.h"

#include <framework/KxEffect.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <linkgraph/KxLGTopLevel.h>
#include <platformui/Services.h>

#include <algorithm>
#include <string>

using plat::ui::Canvas;
using plat::ui::Colour;
using plat::ui::Pen;
using plat::ui::Point;

namespace {
constexpr Colour kSeqHeader = kxlg::colour(106, 137, 154);
// Stripes take these in pairs, body first and row cells second: A with B for plain time, C with D
// for a one-pixel line, B with C inside an expanded moment, E with A for its closing edge.
constexpr Colour kSeqA = kxlg::colour(180, 196, 204);
constexpr Colour kSeqB = kxlg::colour(153, 167, 174);
constexpr Colour kSeqC = kxlg::colour(130, 142, 148);
constexpr Colour kSeqD = kxlg::colour(110, 121, 126);
constexpr Colour kSeqE = kxlg::colour(218, 231, 240);
constexpr Colour kSeqWire = kxlg::colour(32, 32, 32);
constexpr Colour kSeqSelected = kxlg::colour(255, 0, 0);
constexpr Colour kSeqLabel = kxlg::colour(65, 65, 65);
constexpr Colour kSeqName = kxlg::colour(255, 255, 255);
constexpr Colour kSeqFrameBack = kxlg::colour(200, 200, 200);
// Stripes and frame run down to this y, not to the height of the rows, so no pass has to work out
// how tall the column is.
constexpr int kSeqBottom = 32000;
constexpr int kSeqHeaderHeight = 12;
// Each expanded moment widens its sub-column by this much per entry.
constexpr long kMomentCell = 15;

int seqPx(long v) { return static_cast<int>(v); }

// The height is scaled from points and negated: at 96 dpi, 7 points come to 672 / 72, a height of
// about -9.
plat::ui::FontId seqFont(Canvas& dc, int points) {
    plat::ui::FontDesc desc;
    desc.face = "";  // the system's sans-serif face
    desc.height = -(points * dc.dpiY() / 72);
    return dc.font(desc);
}

// Selected and first: solid; selected otherwise: dotted; else `plain`.
Pen selectionPen(KxMetaMgr* meta, KxSelectableElement* element, int width, Pen plain) {
    unsigned long position = 0;
    // The width argument goes to the selected pens; a plain pen comes back with the width it
    // brought.
    if (!kxlg::isSelected(meta, element, position)) return plain;
    return {position == 0 ? Pen::Solid : Pen::Dot, kSeqSelected, width};
}
}  // namespace

// Paints one stripe from cursor to x and leaves cursor at x, so a run of calls tiles the column.
// The header strip and the body go down first and the root list's rows last, since the body fill
// reaches kSeqBottom and would cover them.
void KxLGSequence::drawColumn(Canvas& dc, long& cursor, long x, Colour body, Colour cells) const {
    if (x > cursor) {
        const int top = location.y;
        dc.fillRect({seqPx(cursor), top, seqPx(x), top + kSeqHeaderHeight}, kSeqHeader);
        dc.fillRect({seqPx(cursor), top + kSeqHeaderHeight, seqPx(x), kSeqBottom}, body);
        KxLGTopLevel* root = kxlg::topLevel(getMetaMgr());
        if (KxLGRowList* rows = root != nullptr ? root->getRootRowList() : nullptr)
            rows->drawColumn(dc, cursor, x, cells, true);
    }
    // The cursor takes x even when nothing was painted, so an x behind it makes the next stripe
    // start further left.
    cursor = x;
}

// Collapsed, the column is a single stripe. Expanded, it has a margin of 20, then for each output
// its time plus 20 plus the width of its expanded moments. An output without wires gets one plain
// stripe.
void KxLGSequence::drawA(Canvas& dc) const {
    const long x = location.x;
    long cursor = x;
    if (!expanded) {
        drawColumn(dc, cursor, x + size.width, kSeqA, kSeqB);
        return;
    }
    drawColumn(dc, cursor, x + 20, kSeqA, kSeqB);
    for (const auto& out : outputs) {
        long momentX = x + out->origin;
        // Worked out before the moments move the cursor. With the cursor at 20 and a time of 200
        // the output ends at 220; one expanded moment of size 1 pushes that to 250.
        long next = out->time + cursor + 20;
        if (out->ownEntry.tap.hasWires()) {
            drawColumn(dc, cursor, cursor + 1, kSeqC, kSeqD);
            // The walk relies on these times rising, as every stripe starts where the last one
            // stopped.
            for (long t : out->momentTimes) {
                const long c = t + momentX;
                drawColumn(dc, cursor, c, kSeqA, kSeqB);
                if (!momentsExpanded) continue;
                // An expanded moment is one cell wider than its size, so size 2 takes 45. It is
                // painted as a line of 1, the interior up to c + w, and an edge of 1.
                const long w = kMomentCell * (out->momentSize(t) + 1);
                drawColumn(dc, cursor, c + 1, kSeqC, kSeqD);
                drawColumn(dc, cursor, c + w, kSeqB, kSeqC);
                drawColumn(dc, cursor, c + w + 1, kSeqE, kSeqA);
                next += w;
                momentX += w;
            }
        }
        drawColumn(dc, cursor, next, kSeqA, kSeqB);
    }
}

// Adds up the same moment widths as drawA, so that the ruler pieces line up with the stripes; a
// change to the sum in one has to be made in the other.
void KxLGSequence::drawB(Canvas& dc) const {
    if (!expanded) return;
    const long x = location.x;
    // The name starts 30 in and must end 28 short of the right edge, clear of the moments box that
    // drawC puts 14 from it.
    drawName(dc, {seqPx(x + 30), location.y + 9}, size.width - 58, kSeqName, 7, 400);
    for (const auto& out : outputs) {
        if (!out->ownEntry.tap.hasWires()) continue;
        long start = x + out->origin;
        long end = start + out->time;
        long segment = start;
        long t = 0;
        for (long at : out->momentTimes) {
            long g = start + at;
            drawRuler(dc, t, segment, g);
            // Ruler time stands still across an expanded moment. With start 100, a time of 200 and
            // a moment of size 1 at 50, the first piece shows 0 to 50 over 100 to 150; the next
            // resumes at time 50 from 180 and ends at 330.
            if (momentsExpanded) {
                const long h = kMomentCell * (out->momentSize(at) + 1);
                end += h;
                start += h;
                g += h;
            }
            segment = g;
            t = at;
        }
        drawRuler(dc, t, segment, end);
    }
}

void KxLGSequence::drawRuler(Canvas& dc, long time, long from, long to) const {
    if (to <= from) return;
    const plat::ui::FontId font = seqFont(dc, 7);
    // A time scale below 10 would give a step of 0; drags keep it at 10 or more.
    const long step = std::max(1L, timeScale / 10);
    // Finds the first tick at or after the given time, at one pixel per time unit. With a time
    // scale of 100 the step is 10; time 53 gives n = 5 and r = 3, so the first tick stands 7 to
    // the right of from and n becomes 6, for time 60.
    long n = time / step;
    const long r = time % step;
    long x = from;
    if (r != 0) {
        x = from + (step - r);
        ++n;
    }
    const int yb = location.y + 21;
    const Pen pen{Pen::Solid, kSeqLabel, 0};
    for (; x <= to; x += step, ++n) {
        // Every tenth step gets a taller mark and a number counted in whole time scales: at a
        // scale of 100, time 200 is n = 20 and reads 2.
        if (n % 10 != 0) {
            dc.line({seqPx(x), yb}, {seqPx(x), yb - 1}, pen);
            continue;
        }
        dc.text(font, {seqPx(x + 3), yb - 1}, std::to_string(n / 10), kSeqLabel,
                plat::ui::TextAnchor::Baseline);
        dc.line({seqPx(x), yb}, {seqPx(x), yb - 4}, pen);
    }
}

// Besides painting, this pass gives the target rows their left bound and clears elementIsNew on
// both ways out.
void KxLGSequence::drawC(Canvas& dc) {
    const long x = location.x;
    const int y = location.y;
    if (anyOutputIsActive() || outputs.size() > 1) {
        if (expanded)
            drawBitmap(dc, {seqPx(x + 2), y + 2}, 1001, 1010);
        else
            drawBitmap(dc, {seqPx(x + 2), y + 2}, 1000, 1009);
    }
    if (expanded && hasExpandableMoments()) {
        if (momentsExpanded)
            drawBitmap(dc, {seqPx(x + size.width - 14), y}, 1016, 1014);
        else
            drawBitmap(dc, {seqPx(x + size.width - 14), y}, 1017, 1015);
    }
    KxEffect* effect = getEffect();
    const Pen frame = selectionPen(getMetaMgr(), effect, 0, {Pen::Solid, kSeqHeader, 0});
    // The hollow brush keeps the stripes and rulers of the earlier passes visible inside the
    // frame.
    dc.rectangle({seqPx(x), y, seqPx(x + size.width), kSeqBottom}, frame,
                 plat::ui::Brush{plat::ui::Brush::Hollow, 0, kSeqFrameBack});
    const long icon = iconY();
    if (!expanded) {
        // Collapsed, one icon stands for the whole sequence, chosen by collapsedOutput, and no
        // wires are drawn.
        if (const KxLGSequenceOutput* out = getOutput(static_cast<uint32_t>(collapsedOutput)))
            drawBitmap(dc, {seqPx(x + 20 - 8), seqPx(icon - 8)}, int32_t(out->bitmapId),
                       int32_t(out->maskId));
        elementIsNew = false;
        return;
    }
    for (const auto& out : outputs) {
        const long s = x + out->origin;
        const bool zeroMoment = momentsExpanded && out->moments.count(0) != 0;
        // Entries at time 0 begin right at the output's line, so the label or the wire has to
        // reach past them: a size of 2 adds 30.
        const long k = zeroMoment ? out->momentSize(0) : 0;
        for (uint32_t i = 0; effect != nullptr && i < effect->getNumOutputWires(); ++i) {
            KxWire* wire = effect->getOutputWire(i);
            // The wires belong to the effect as a whole, so each output picks out its own by tap
            // index.
            if (wire == nullptr || long(wire->getFromIndex()) != out->ownEntry.tap.getTapIndex())
                continue;
            KxEffect* target = wire->getToEffect();
            KxLGEffectRow* row = kxlg::effectRowOf(target);
            if (row == nullptr) continue;
            const Pen pen = selectionPen(getMetaMgr(), wire, 3, {Pen::Solid, kSeqWire, 0});
            row->setLeftBound(seqPx(s));
            // A wire that leads back to this same effect ends 5 lower than one to another effect.
            const long u = row->getLocation().y + (target == effect ? 10 : 5);
            // Down at s, one across and back up at s - 1, which makes the wire two strokes wide.
            dc.line({seqPx(s), seqPx(icon)}, {seqPx(s), seqPx(u)}, pen);
            dc.line({seqPx(s), seqPx(u)}, {seqPx(s - 1), seqPx(u)}, pen);
            dc.line({seqPx(s - 1), seqPx(u)}, {seqPx(s - 1), seqPx(icon)}, pen);
            dc.fillRect({seqPx(s - 1), seqPx(icon), seqPx(s), seqPx(icon + 1)}, kSeqWire);
            if (target->isLogicElement() != 0) {
                const QbString name =
                    getDisplayableNameForLogicTap(target, static_cast<long>(wire->getToIndex()));
                dc.text(seqFont(dc, 8), {seqPx(s + kMomentCell * k + 6), row->getLocation().y + 9},
                        std::string(static_cast<const char*>(QbCharString(name))), kSeqLabel,
                        plat::ui::TextAnchor::Baseline);
            } else if (zeroMoment) {
                dc.line({seqPx(s), seqPx(u)}, {seqPx(s + kMomentCell * k), seqPx(u)}, pen);
            }
            drawBitmap(dc, {seqPx(s - 5), seqPx(u - 4)}, 1012, 1011);
        }
        // Drawn after the wires so that the icon covers the point where they start.
        drawBitmap(dc, {seqPx(s - 8), seqPx(icon - 8)}, int32_t(out->bitmapId),
                   int32_t(out->maskId));
    }
    elementIsNew = false;
}
