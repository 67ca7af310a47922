/*
 * Models one column of the link graph: the outputs of an initiator or logic effect and, to the
 * right of each, the moments reached from it. resetOutputs rebuilds the outputs from the effect's
 * kind, and moments are then added to them. layout turns times into pixel origins and sorted
 * lists, which the hit tests for taps and wires read afterwards. Click codes link handleClickDown
 * and handleClickUp to the toggles and to tap ids. Expanding and collapsing go through commands
 * rather than changing the state directly.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGCommands.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGSequence.h>

#include "KxLGLookup.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using plat::ui::Point;

namespace {
struct SequenceOutputDef {
    const char* tap;
    long bitmap;
    long mask;
};
const SequenceOutputDef onLoadOutputs[] = {{"loadTime", 1002, 1008}};
// The order sets the output indexes: with these taps present, index 1 is clickTime, which
// setupOutputs shows when collapsed.
const SequenceOutputDef mouseOutputs[] = {{"enterTime", 1005, 1018},
                                          {"clickTime", 1006, 1008},
                                          {"releaseTime", 1004, 1008},
                                          {"exitTime", 1003, 1019}};
const SequenceOutputDef timerOutputs[] = {{"beginCycleTime", 1058, 1008}};
// splitterBitmap limits its index to 11, so a change in the number of entries has to be made there
// too.
const long splitterBitmaps[12] = {1085, 1078, 1079, 1080, 1081, 1082,
                                  1083, 1084, 1074, 1075, 1076, 1077};
// Outputs past the table share the last listed icon.
long splitterBitmap(long n) { return splitterBitmaps[std::min<long>(n, 11)]; }

struct LogicTapName {
    const char* tap;
    unsigned int stringId;
};
struct LogicKindNames {
    const char* kind;
    std::vector<LogicTapName> names;
};
// The table is built on the first call. The index has to be below logicKindCount.
const LogicKindNames& logicKindNames(size_t i) {
    static const LogicKindNames kinds[] = {
        {"LogicSwitchEffect", {{"inEvent", 16}, {"enable", 17}, {"disable", 18}}},
        {"LogicCounterEffect", {{"inEvent", 16}, {"reset", 19}}},
        {"LogicSplitterEffect",
         {{"inEvent", 16},
          {"next", 20},
          {"prev", 21},
          {"random", 22},
          {"first", 23},
          {"last", 24}}},
        {"LogicSelectorEffect",
         {{"next", 20}, {"prev", 21}, {"random", 22}, {"first", 23}, {"last", 24}}},
        {"LogicAndEffect", {{"reset", 19}}},
    };
    return kinds[i];
}
// Has to match the number of entries in kinds, since the name lookup runs up to it.
constexpr size_t logicKindCount = 5;

// Copies the characters while the temporary QbCharString still exists.
std::string text(const QbString& s) {
    return std::string(static_cast<const char*>(QbCharString(s)));
}
}  // namespace

KxLGSequenceOutput::KxLGSequenceOutput(uint32_t id, long bitmap, long mask,
                                       const KxLGTapSpecifier& tap)
    : tapId(id), bitmapId(bitmap), maskId(mask), ownEntry{tap, 0, nullptr, 0} {}

// Time 0 holds the output's own entry, which is not counted: three entries at 0 give 2, three at
// 20 give 3. An unknown time gives 0.
long KxLGSequenceOutput::momentSize(long at) const {
    auto it = moments.find(at);
    if (it == moments.end()) return 0;
    return static_cast<long>(it->second.size()) - (at == 0 ? 1 : 0);
}

// findWiresAtPoint walks momentTimes and findOutputAtPoint walks allMomentTimes, so neither finds
// moments until layout has called this.
void KxLGSequenceOutput::sortMoments() {
    momentTimes.clear();
    for (const auto& entry : moments) momentTimes.push_back(entry.first);
    for (const auto& [at, entries] : moments) {
        auto& all = allMoments[at];
        all.insert(all.end(), entries.begin(), entries.end());
    }
    allMomentTimes.clear();
    for (const auto& entry : allMoments) allMomentTimes.push_back(entry.first);
}

KxLGSequence::KxLGSequence(KxEffect* effect) : KxLGWidget(effect, QbString("Sequence")) {}

KxLGSequence::~KxLGSequence() = default;

KxEffect* KxLGSequence::getEffect() const { return dynamic_cast<KxEffect*>(getElement()); }

// This and the accessors below take any index. One past the end gives null, noId or 0, and the
// setter ignores it.
const KxLGSequenceOutput* KxLGSequence::getOutput(uint32_t index) const {
    return index < outputs.size() ? outputs[index].get() : nullptr;
}

uint32_t KxLGSequence::getOutputTapId(uint32_t index) const {
    return index < outputs.size() ? outputs[index]->tapId : KxLGTapSpecifier::noId;
}

long KxLGSequence::getOutputTime(uint32_t index) const {
    return index < outputs.size() ? outputs[index]->time : 0;
}

void KxLGSequence::setOutputTime(uint32_t index, long time) {
    if (index < outputs.size()) outputs[index]->time = time;
}

long KxLGSequence::getOutputOrigin(uint32_t index) const {
    return index < outputs.size() ? outputs[index]->origin : 0;
}

const KxLGMoments* KxLGSequence::getOutputMoments(uint32_t index) const {
    return index < outputs.size() ? &outputs[index]->moments : nullptr;
}

// A tap the effect lacks is skipped without leaving a gap, so the outputs after it move down by
// one index.
void KxLGSequence::useOutputTap(const QbString& name, long bitmapId, long maskId) {
    KxEffect* effect = getEffect();
    const long index = effect != nullptr ? effect->findOutputIndex(name) : -1;
    if (index == -1) return;
    const KxLGTapSpecifier tap(effect, KxLGTapSpecifier::Output, index);
    outputs.push_back(std::unique_ptr<KxLGSequenceOutput>(
        new KxLGSequenceOutput(tap.getId(), bitmapId, maskId, tap)));
}

void KxLGSequence::setupOutputs() {
    // Destroys the old output objects with their moments and own entries, so pointers to these
    // must not be kept across a rebuild.
    outputs.clear();
    KxEffect* effect = getEffect();
    auto use = [this](const auto& defs) {
        for (const SequenceOutputDef& def : defs)
            useOutputTap(QbString(def.tap), def.bitmap, def.mask);
    };
    if (kxlg::isOfKind(effect, "OnLoadInitiator")) {
        use(onLoadOutputs);
        collapsedOutput = 0;
    } else if (kxlg::isOfKind(effect, "MouseInitiator")) {
        use(mouseOutputs);
        collapsedOutput = 1;
    } else if (kxlg::isOfKind(effect, "TimerInitiator")) {
        use(timerOutputs);
        collapsedOutput = 0;
    } else if (kxlg::isOfKind(effect, "LogicSplitterEffect")) {
        // Splitters are handled ahead of the general logic case, which would give them a single
        // outEvent. Taps run from outEvent0 up to at most outEvent127.
        int count = 0;
        effect->getPropertyTable().getValue(QbString("numOutputs"), count);
        for (long n = 0; n < count && n < 128; ++n) {
            const std::string name = "outEvent" + std::to_string(n);
            useOutputTap(QbString(name.c_str()), splitterBitmap(n), 1008);
        }
        collapsedOutput = 0;
    } else if (effect != nullptr && effect->isLogicElement() != 0) {
        useOutputTap(QbString("outEvent"), 1071, 1008);
        collapsedOutput = 0;
    }
}

// Starts over with fresh outputs. A wired output gets its own entry as first moment, and a width
// of 2 * timeScale if a wire leads to something other than logic; otherwise its time is 0.
void KxLGSequence::resetOutputs() {
    setupOutputs();
    for (uint32_t i = 0; i < outputs.size(); ++i) {
        KxLGSequenceOutput& out = *outputs[i];
        const KxLGTapSpecifier& tap = out.ownEntry.tap;
        if (tap.hasWires()) {
            out.time = tap.hasWiresToNonLogic() ? 2 * timeScale : 0;
            // The entry lives inside the separately allocated output, so its address holds as long
            // as that output exists.
            addOutputMoment(i, &out.ownEntry);
        } else {
            out.time = 0;
        }
    }
}

void KxLGSequence::addOutputMoment(uint32_t index, KxLGConnectionListNode* entry) {
    if (index < outputs.size() && entry != nullptr) outputs[index]->addMoment(entry);
}

void KxLGSequence::addSecondaryOutputMoment(uint32_t index, KxLGConnectionListNode* entry) {
    if (index < outputs.size() && entry != nullptr) outputs[index]->addSecondaryMoment(entry);
}

bool KxLGSequence::anyOutputIsActive() const {
    for (const auto& out : outputs)
        if (out->ownEntry.tap.hasWires()) return true;
    return false;
}

bool KxLGSequence::isExpandable() const { return anyOutputIsActive() || outputs.size() > 1; }

// layoutWanted matters just for the moments command; the collapse command does not take it.
void KxLGSequence::runToggle(bool moments, bool layoutWanted) {
    KxEffect* effect = getEffect();
    if (effect == nullptr) return;
    KxCmd* cmd;
    if (moments) {
        auto* toggle = new KxLGExpandMomentsCmd(QbString("Expand Moments"));
        toggle->setSequence(effect->getId());
        toggle->setLayout(layoutWanted);
        cmd = toggle;
    } else {
        auto* toggle = new KxLGCollapseSequenceCmd(QbString("Collapse Sequence"));
        toggle->setSequence(effect->getId());
        cmd = toggle;
    }
    kxlg::executeCmd(getMetaMgr(), cmd);
}

// More than a query: it may run a command, and handleClickDown calls it while testing a click. The
// answer is still false after such a toggle.
bool KxLGSequence::hasExpandableMoments() {
    for (const auto& out : outputs)
        if (!out->moments.empty()) return true;
    // Nothing left to show: the moments box turns itself off.
    if (momentsExpanded) runToggle(true, false);
    return false;
}

// Sets each output's origin relative to the left edge and returns the total width. Expanded, with
// a first output of time 40 and an unwired second one, the origins are 20 and 80 and the width is
// 100. Collapsed, all outputs share origin 20 in a width of 40.
long KxLGSequence::layout(Point at) {
    location = at;
    long width;
    if (expanded) {
        width = 20;
        for (auto& out : outputs) {
            out->origin = width;
            if (out->ownEntry.tap.hasWires()) {
                out->sortMoments();
                width += out->time;
                // Each moment time takes 15 pixels per counted entry and 15 more as a gap, so two
                // entries at time 20 take 45.
                if (momentsExpanded)
                    for (long t : out->momentTimes) width += 15 * (out->momentSize(t) + 1);
            }
            width += 20;
        }
    } else {
        for (auto& out : outputs) out->origin = 20;
        width = 40;
    }
    size = {static_cast<int>(width), 32000};
    return width;
}

// Counts the fixed gaps of the expanded form, leaving out the widths that stand for time. At time
// 0 the own entry makes up for the extra gap: three entries take 45, the same as in layout.
long KxLGSequence::getSpacing() const {
    long spacing = 20 + 20 * static_cast<long>(outputs.size());
    if (momentsExpanded)
        for (const auto& out : outputs)
            for (const auto& [at, entries] : out->moments)
                spacing += 15 * (static_cast<long>(entries.size()) + (at != 0 ? 1 : 0));
    return spacing;
}

// Joins the effect's name, string 28 and the name of its first asset, with string 29 in place of a
// null asset. Without assets the base class names the element.
QbString KxLGSequence::getElementName() const {
    KxEffect* effect = getEffect();
    if (effect == nullptr || effect->getNumAssets() == 0) return KxLGWidget::getElementName();
    std::string name = text(effect->getName()) + " " + text(kxlg::loadString(28)) + " ";
    KxAsset* asset = effect->getAsset(0);
    name += asset != nullptr ? text(asset->getName()) : text(kxlg::loadString(29));
    return QbString(name.c_str());
}

// Prefers the row of the first asset, then a logic effect's own row, and falls back to just below
// the top of the column.
long KxLGSequence::iconY() const {
    KxEffect* effect = getEffect();
    if (effect != nullptr && effect->getNumAssets() > 0)
        if (KxLGAssetRow* row = kxlg::assetRowOf(effect->getAsset(0))) return row->getLocation().y;
    if (effect != nullptr && effect->isLogicElement() != 0)
        if (KxLGEffectRow* row = kxlg::effectRowOf(effect)) return row->getLocation().y;
    return location.y + 6;
}

// Returns 1 for the box at the top left, 2 for the moments box, 3 for the right edge, 4 plus the
// index for an output icon and 0 for a miss. The tests run in that order, so a box wins over the
// edge it touches.
long KxLGSequence::handleClickDown(Point& point) {
    const long x = location.x, y = location.y, width = size.width;
    if ((anyOutputIsActive() || outputs.size() > 1) && y < point.y && point.y < y + 12 &&
        x < point.x && point.x < x + 14)
        return 1;
    if (expanded && hasExpandableMoments() && x + width - 14 <= point.x && point.x < x + width &&
        y < point.y && point.y < y + 12)
        return 2;
    // The edge reacts within 3 pixels either way, and just when some output has a time to stretch.
    if (expanded && std::abs(point.x - (x + width)) < 4)
        for (const auto& out : outputs)
            if (out->time != 0) return 3;
    const long icon = iconY();
    if (std::abs(point.y - icon) < 7) {
        for (uint32_t i = 0; i < outputs.size(); ++i) {
            // When collapsed, all origins coincide, so the one output shown has to be picked by
            // index.
            if (!expanded && i != collapsedOutput) continue;
            if (std::abs(point.x - (x + outputs[i]->origin)) < 7) {
                // Moves the caller's point to the icon's centre. For output 2 with origin 60 in a
                // column at 100, x becomes 160 and the code is 6.
                point = {static_cast<int>(x + outputs[i]->origin), static_cast<int>(icon)};
                return 4 + static_cast<long>(i);
            }
        }
    }
    return 0;
}

long KxLGSequence::handleClickUp(Point& point) {
    const long x = location.x, y = location.y, width = size.width;
    if ((anyOutputIsActive() || outputs.size() > 1) && y < point.y && point.y < y + 12 &&
        x < point.x && point.x < x + 14)
        return 1;
    if (x + width - 14 <= point.x && point.x < x + width && y < point.y &&
        point.y < y + size.height)
        return 2;
    return 0;
}

// Acts on the two box codes and ignores all others.
void KxLGSequence::handleClickCode(int32_t code) {
    if (code == 1)
        runToggle(false, true);
    else if (code == 2 && hasExpandableMoments())
        runToggle(true, true);
}

// Undoes the offset of 4 from handleClickDown: code 6 is output 2. Lower codes and indexes past
// the end give noId.
uint32_t KxLGSequence::convertClickCodeToTapId(long code) const {
    if (code < 4) return KxLGTapSpecifier::noId;
    return getOutputTapId(static_cast<uint32_t>(code - 4));
}

// Finds the tap whose line is the nearest at or left of the point, and puts that line's x into
// outX. Effects whose ids are in excluded are passed over. Without outputs it returns noId and
// leaves outX untouched.
uint32_t KxLGSequence::findOutputAtPoint(Point point, long& outX,
                                         const std::set<uint32_t>& excluded) const {
    if (outputs.empty()) return KxLGTapSpecifier::noId;
    const long x = location.x;
    if (!expanded) {
        const uint32_t i = collapsedOutput < outputs.size() ? uint32_t(collapsedOutput) : 0;
        outX = x + outputs[i]->origin;
        return outputs[i]->tapId;
    }
    // The first output is the answer for points left of everything.
    uint32_t result = outputs[0]->tapId;
    outX = x + outputs[0]->origin;
    for (const auto& out : outputs) {
        const long c = x + out->origin;
        if (c > point.x) continue;
        result = out->tapId;
        outX = c;
        // Sums the pixels that expanded moments have inserted so far. With an origin at 100 and 45
        // pixels used at time 0, time 40 lies at 185.
        long shift = 0;
        for (long at : out->allMomentTimes) {
            long f = c + at + shift;
            if (point.x < f) return result;
            bool took = false;
            // Entries at the same time share one x, so the one whose row centre is closest in
            // height to the point wins.
            long nearest = 32000;
            for (KxLGConnectionListNode* entry : out->allMoments.at(at)) {
                KxEffect* e = entry->tap.getEffect();
                if (e == nullptr || excluded.count(e->getId()->getIdNum()) != 0) continue;
                if (entry->tap.getTapType() == KxEffect::TAP_START_TIME) continue;
                KxLGEffectRow* row = kxlg::effectRowOf(e);
                if (row == nullptr) continue;
                const long centre = row->getLocation().y + row->getSize().height / 2;
                const long distance = std::abs(point.y - centre);
                if (distance < nearest) {
                    nearest = distance;
                    result = entry->tap.getId();
                    took = true;
                }
            }
            if (momentsExpanded) {
                auto it = out->moments.find(at);
                if (it != out->moments.end()) {
                    const auto& entries = it->second;
                    // At time 0 the first entry is the output's own and has no step here. The
                    // others follow 15 pixels apart: from 185, two entries lie at 200 and 215.
                    for (size_t k = at == 0 ? 1 : 0; k < entries.size(); ++k) {
                        outX = f;
                        f += 15;
                        if (point.x < f) return result;
                        KxEffect* e = entries[k]->tap.getEffect();
                        if (e != nullptr && excluded.count(e->getId()->getIdNum()) == 0) {
                            result = entries[k]->tap.getId();
                            took = true;
                        }
                    }
                    // Has to agree with the widths in layout, or later moments would be hit at the
                    // wrong place.
                    shift += 15 * (static_cast<long>(entries.size()) + (at != 0 ? 1 : 0));
                }
            }
            // outX moves on just when an entry was accepted, so it keeps matching result.
            if (took) outX = f;
        }
    }
    return result;
}

// Appends the wires under the point. Hits near a target row go before hits on the vertical part,
// which count only if there are none of the former.
bool KxLGSequence::findWiresAtPoint(Point point, std::vector<KxWire*>& wires) const {
    std::vector<KxWire*> nearList, crossing;
    const long x = location.x;
    for (const auto& out : outputs) {
        // From here on e is the point's x relative to the output's origin, less the pixels
        // inserted by expanded moments, so it compares directly with a time.
        long e = point.x - x - out->origin;
        for (long at : out->momentTimes) {
            // Offsets the first step below, so that the output's own entry is tested at 0 and the
            // next one at 15.
            if (at == 0 && momentsExpanded) e += 15;
            for (KxLGConnectionListNode* entry : out->moments.at(at)) {
                if (momentsExpanded) e -= 15;
                if (std::abs(e - at) >= 7) continue;
                KxEffect* effect = entry->tap.getEffect();
                if (effect == nullptr) continue;
                long y0;
                if (KxLGEffectRow* own = kxlg::effectRowOf(effect))
                    y0 = own->getLocation().y + 5;
                else if (KxLGAssetRow* assetRow = kxlg::assetRowOf(effect->getAsset(0)))
                    y0 = assetRow->getLocation().y;
                else
                    y0 = location.y + 6;
                for (uint32_t i = 0; i < effect->getNumOutputWires(); ++i) {
                    KxWire* wire = effect->getOutputWire(i);
                    if (static_cast<long>(wire->getFromIndex()) != entry->tap.getTapIndex())
                        continue;
                    KxLGEffectRow* target = kxlg::effectRowOf(wire->getToEffect());
                    if (target == nullptr) continue;
                    const bool selfLogic =
                        wire->getToEffect() == effect && effect->isLogicElement() != 0;
                    const long yT = target->getLocation().y + (selfLogic ? 10 : 5);
                    if (std::abs(point.y - yT) < 7) {
                        nearList.push_back(wire);
                        continue;
                    }
                    // Starts the vertical part 7 pixels away from the source, towards the target.
                    // From 50 to 105 it covers 57 to 105.
                    const long y1 = y0 < yT ? y0 + 7 : y0 - 7;
                    if (point.y >= std::min(y1, yT) && point.y <= std::max(y1, yT))
                        crossing.push_back(wire);
                }
            }
            if (momentsExpanded) e -= 15;
        }
    }
    const auto& chosen = nearList.empty() ? crossing : nearList;
    wires.insert(wires.end(), chosen.begin(), chosen.end());
    // Also true if wires already held something on entry, so callers should pass it empty.
    return !wires.empty();
}

// Turns an input tap into text for the user. Numbered taps are shown counting from one: inEvent3
// becomes string 16 followed by 4. Names that nothing matches are returned as they are.
QbString getDisplayableNameForLogicTap(KxEffect* element, long inputIndex) {
    if (element == nullptr) return QbString();
    const KxLGTapSpecifier tap(element, KxLGTapSpecifier::Input, inputIndex);
    const std::string name = text(tap.getTapName());
    const std::string prefix = "inEvent";
    if (name.size() > 6 && name.compare(0, prefix.size(), prefix) == 0) {
        if (name == prefix) return kxlg::loadString(16);
        const std::string rest = name.substr(prefix.size());
        // Fewer than nine digits keep std::stol and the added one within a 32-bit long.
        if (!rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos &&
            rest.size() < 9) {
            const std::string shown =
                text(kxlg::loadString(16)) + " " + std::to_string(std::stol(rest) + 1);
            return QbString(shown.c_str());
        }
    }
    for (size_t k = 0; k < logicKindCount; ++k) {
        const LogicKindNames& kind = logicKindNames(k);
        if (!kxlg::isOfKind(element, kind.kind)) continue;
        for (const LogicTapName& entry : kind.names)
            if (name == entry.tap) return kxlg::loadString(entry.stringId);
        // Just the first matching kind is consulted; a tap it does not list falls through to the
        // raw name.
        break;
    }
    return QbString(name.c_str());
}
