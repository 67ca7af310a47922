// The wiring view's mouse controller: hit tests, the choice of gesture at
// a press, the drag threshold, plain clicks on the widgets' buttons, the
// wiring gesture and its drop menus.

#include <framework/KxApp.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGHost.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <linkgraph/KxLGTapId.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxSelectionMgr.h>
#include <platformui/Canvas.h>
#include <platformui/Menu.h>

#include "KxLGLookup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using plat::ui::Point;

namespace {
// Moves up to this far (squared) from the press are still a click.
constexpr int kPressSealSquared = 16;
// The divider grabs presses this close to it.
constexpr long kDividerReach = 3;
// Selectors take at most this many numbered inputs.
constexpr int kMaxNumberedInputs = 12;

// Turns the unsigned "no tap" id into -1, the value the menu table and wireTo read as nothing to
// wire.
long pressTapId(uint32_t id) { return id == KxLGTapSpecifier::noId ? -1 : static_cast<long>(id); }

// A null element or an asset fails the cast and counts as no owner.
bool pressIsSequenceOwner(const KxSelectableElement* element) {
    const auto* effect = dynamic_cast<const KxEffect*>(element);
    return effect != nullptr && (effect->isInitiator() != 0 || effect->isLogicElement() != 0);
}

// The widget that takes clicks for a row element: its "Row" container.
KxLGWidget* pressRowWidget(KxSelectableElement* element) {
    // Null fails both casts too, so the generic data is read from a real asset or effect.
    if (dynamic_cast<KxAsset*>(element) == nullptr && dynamic_cast<KxEffect*>(element) == nullptr)
        return nullptr;
    return dynamic_cast<KxLGWidget*>(element->getGenericData("Row"));
}

// Subclasses collapse to the effect or asset base type, so a press on a derived effect is compared
// with the selection by its base. The element must not be null, because the last line dereferences
// it.
KxElementType fundamentalTypeOf(const KxSelectableElement* element) {
    if (dynamic_cast<const KxEffect*>(element) != nullptr) return KxEffect::getClassTypeId();
    if (dynamic_cast<const KxAsset*>(element) != nullptr) return KxAsset::getClassTypeId();
    return element->getTypeId();
}

std::string menuText(unsigned int stringId) {
    return std::string(QbCharString(kxlg::loadString(stringId)));
}

// One fixed entry of a logic element's drop menu. The name is the input tap's name and the string
// id gives its label; offerDropMenu recognises a separator by string id 0.
struct FixedInput {
    const char* name;  // empty for a separator
    unsigned int stringId;
};
// The drop menu of one kind of logic element. When numbered is set, the element's counted inputs
// come first and the fixed entries follow, which is why such lists open with a separator.
struct LogicMenu {
    const char* kind;
    bool numbered;
    std::vector<FixedInput> fixed;
};
// Finds the menu by testing the kinds in table order. The tables are static, so the returned
// reference stays valid after the call.
const LogicMenu& logicMenuOf(const KxEffect* effect) {
    static const std::vector<LogicMenu> menus = {
        {"LogicSwitchEffect", false, {{"inEvent", 16}, {"", 0}, {"enable", 17}, {"disable", 18}}},
        {"LogicCounterEffect", false, {{"inEvent", 16}, {"", 0}, {"reset", 19}}},
        {"LogicSplitterEffect",
         false,
         {{"inEvent", 16},
          {"", 0},
          {"next", 20},
          {"prev", 21},
          {"random", 22},
          {"first", 23},
          {"last", 24}}},
        {"LogicSelectorEffect",
         true,
         {{"", 0}, {"next", 20}, {"prev", 21}, {"random", 22}, {"first", 23}, {"last", 24}}},
        {"LogicAndEffect", true, {{"", 0}, {"reset", 19}}},
    };
    // Logic elements of an unlisted kind get this empty menu, and offerDropMenu then ends without
    // wiring.
    static const LogicMenu none = {"", false, {}};
    for (const LogicMenu& menu : menus)
        if (kxlg::isOfKind(effect, menu.kind)) return menu;
    return none;
}

// A drop menu and its id-to-tap table, as long as the menu: separators
// take an id and a -1 entry.
class DropMenuTable {
public:
    // The id is the table's size before the push, so id and table index stay equal. The first item
    // gets id 1, because entry 0 is taken from the start.
    void item(const std::string& text, long tapId) {
        menu.append(static_cast<plat::ui::ControlId>(table.size()), text);
        table.push_back(tapId);
    }
    // The extra -1 keeps later ids in step: after two items and a separator, the next item has id
    // 4 and its tap sits at index 4.
    void separator() {
        menu.appendSeparator();
        table.push_back(-1);
    }
    // Zero, a negative result or an id past the end gives -1, which wireTo ignores.
    long tapFor(int chosen) const {
        return chosen > 0 && static_cast<size_t>(chosen) < table.size() ? table[size_t(chosen)]
                                                                        : -1;
    }
    plat::ui::Menu menu;

private:
    // Entry 0 is filled in advance so that no menu item can own id 0.
    std::vector<long> table{-1};
};
}  // namespace

void KxLGHost::setStatusText(const char* text) {
    if (KxApp* app = KxApp::getApp()) app->setStatusText(0, text);
}

// --- Hit tests ---------------------------------------------------------------

void KxLGTopLevel::getElementsAtPoint(Point point, KxSelectableElement*& row,
                                      KxSelectableElement*& column) const {
    // The two tests are independent. A logic element can be hit both as a row and as a column, and
    // then both results are the same pointer; handleClickDown relies on that comparison.
    KxLGRowList* root = getRootRowList();
    row = root != nullptr ? root->getElementAtPoint(point) : nullptr;
    column = getColumnElementAtPoint(point);
}

// The first sequence in list order that reports a hit wins; effects without a sequence are passed
// over.
KxSelectableElement* KxLGTopLevel::getColumnElementAtPoint(Point point) const {
    for (KxEffect* effect : sequences)
        if (KxLGSequence* sequence = getSequence(effect))
            if (KxSelectableElement* hit = sequence->getElementAtPoint(point)) return hit;
    return nullptr;
}

// A row normally wins over a column. The column comes first only where its sequence has a tap
// under the point, so that the tap can be grabbed even with a row there.
KxSelectableElement* KxLGTopLevel::getElementAtPoint(Point point) const {
    KxSelectableElement* row = nullptr;
    KxSelectableElement* column = nullptr;
    getElementsAtPoint(point, row, column);
    if (KxLGSequence* sequence = kxlg::sequenceOf(column)) {
        // The widget gets a copy, so nothing it does to the point reaches the rest of the
        // function.
        Point at = point;
        if (sequence->convertClickCodeToTapId(sequence->handleClickDown(at)) !=
            KxLGTapSpecifier::noId)
            return column;
    }
    return row != nullptr ? row : column;
}

// Finds the unselected column after which a drop at this point belongs; null means before them
// all. The early break needs the sequences ordered by x. With columns at 0, 100 and 200 and a
// point at x 150 the answer is the column at 100, or the one at 0 if the column at 100 is
// selected.
KxSelectableElement* KxLGTopLevel::getPreceedingColumnAtPoint(Point point) {
    KxSelectableElement* passed = nullptr;
    for (KxEffect* effect : sequences) {
        if (kxlg::isSelected(metaMgr, effect)) continue;
        KxLGSequence* sequence = getSequence(effect);
        if (sequence != nullptr && sequence->getLocation().x > point.x) break;
        passed = effect;
    }
    return passed;
}

void KxLGTopLevel::getRowListAtPoint(Point point, KxSelectableElement*& owner,
                                     KxSelectableElement*& after) {
    // Both results are cleared first, so they are null when there is no root row list.
    owner = nullptr;
    after = nullptr;
    if (KxLGRowList* root = getRootRowList()) root->getRowListAtPoint(point, owner, after);
}

// --- Press, seal and release -------------------------------------------------

void KxLGTopLevel::handleClickDown(uint32_t flags, Point& point, KxSelectableElement* element) {
    // Every press starts from a clean state. The rest of the function only picks a gesture and
    // draws nothing; leaving gestureNone with a click code makes the release a plain click.
    sealBroken = false;
    lastPoint = point;
    pressPoint = point;
    gesture = gestureNone;
    pressedElement = nullptr;
    clickCode = -1;
    // The divider is tested before the element, so it can be grabbed over empty space and over
    // rows alike. With the edge at 100, presses from x 97 to 103 count.
    if (std::labs(point.x - leftEdge) <= kDividerReach) {
        gesture = gestureDivider;
        return;
    }
    if (element == nullptr) return;
    KxSelectionMgr* selection = kxlg::selectionMgr(metaMgr);
    // The press goes on if the selection manager accepts either the element's base type or the
    // wire type. Otherwise no gesture starts and pressedElement stays null.
    if (selection != nullptr &&
        !selection->checkSelectionFundamentalType(fundamentalTypeOf(element)) &&
        !selection->checkSelectionFundamentalType(KxWire::getClassTypeId()))
        return;
    KxSelectableElement* row = nullptr;
    KxSelectableElement* column = nullptr;
    getElementsAtPoint(point, row, column);
    // finishClick compares this with the row under the release.
    pressedElement = element;

    if (element == row) {
        if (element == column) {
            // A logic element pressed in its own timeline column.
            KxLGSequence* sequence = kxlg::sequenceOf(element);
            // Only a code that maps to a tap starts a wire here. Any other code falls through to
            // the row tests below, which set clickCode again.
            const long code = sequence->handleClickDown(point);
            clickCode = code;
            const uint32_t tap = sequence->convertClickCodeToTapId(code);
            if (code != 0 && tap != KxLGTapSpecifier::noId) {
                startWiring(point, tap);
                return;
            }
        }
        if (auto* asset = dynamic_cast<KxAsset*>(element)) {
            KxLGAssetRow* assetRow = kxlg::assetRowOf(asset);
            if (assetRow == nullptr) return;
            clickCode = assetRow->handleClickDown(point);
            if (clickCode != 0) return;  // a button: the release clicks it
            // The move box is the row's box without its leftmost 19 units and its last line: a
            // left side at 10 becomes 29.
            feedbackRect = assetRow->getBoundingBox();
            feedbackRect.left += 19;
            feedbackRect.bottom -= 1;
            gesture = gestureMoveRows;
            return;
        }
        auto* effect = dynamic_cast<KxEffect*>(element);
        KxLGEffectRow* effectRow = kxlg::effectRowOf(effect);
        if (effectRow == nullptr) return;
        const long code = effectRow->handleClickDown(point);
        clickCode = code;
        // For an effect row -1 means the body was hit; any other code is used directly as a tap
        // id, unlike a sequence's codes, which need convertClickCodeToTapId.
        if (code == -1) {
            // Sequence owners move as rows, plain effects in the timing.
            bool ownersOnly = false, mixed = false, first = true;
            for (unsigned long i = 0; selection != nullptr && i < selection->numSelectedElems();
                 ++i) {
                const bool owner =
                    pressIsSequenceOwner(selection->getSelectedElement(static_cast<int>(i)));
                // The first selected element sets the expected answer and any later one that
                // differs makes the selection mixed. Owner, owner, plain effect ends as mixed, and
                // the press then starts no move.
                if (first) ownersOnly = owner;
                mixed = mixed || owner != ownersOnly;
                first = false;
            }
            if (mixed) return;
            feedbackRect = effectRow->getBoundingBox();
            feedbackRect = {feedbackRect.left + 7, feedbackRect.top + 4, feedbackRect.right - 7,
                            feedbackRect.bottom - 4};
            gesture = ownersOnly ? gestureMoveLogicRows : gestureMoveEffects;
            return;
        }
        const KxLGTapSpecifier tap(static_cast<uint32_t>(code), metaMgr);
        const bool control = (flags & flagControl) != 0;
        // Control turns the stop-time tap into a handle for the duration. If the effect's duration
        // cannot be set, the press goes on and starts a wire.
        if (tap.getTapType() == KxEffect::TAP_STOP_TIME && control && effect->canSetDuration()) {
            pressDuration(effect, column, point);
            return;
        }
        // An unwired start-time tap starts a wire only with Control.
        if (tap.getTapType() == KxEffect::TAP_START_TIME && !tap.hasWires() && !control) return;
        startWiring(point, static_cast<uint32_t>(code));
        return;
    }

    if (element == column) {
        KxLGSequence* sequence = kxlg::sequenceOf(element);
        const long code = sequence->handleClickDown(point);
        clickCode = code;
        // In a column, code 3 is the time scale, 0 is the body and other codes may be taps. A
        // nonzero code without a tap leaves gestureNone, so the release can click it as a button.
        if (code == 3) {
            if (pressTimeScale(column)) gesture = gestureTimeScale;
        } else if (code != 0) {
            const uint32_t tap = sequence->convertClickCodeToTapId(code);
            if (tap != KxLGTapSpecifier::noId) startWiring(point, tap);
        } else {
            // Columns move only when the whole selection consists of sequence owners; one other
            // element cancels the move.
            for (unsigned long i = 0; selection != nullptr && i < selection->numSelectedElems();
                 ++i)
                if (!pressIsSequenceOwner(selection->getSelectedElement(static_cast<int>(i))))
                    return;
            const plat::ui::Rect box = sequence->getBoundingBox();
            feedbackRect = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
            gesture = gestureMoveSequences;
        }
    }
}

// From here on clickCode holds the tap id of the wire's source instead of a widget's click code,
// and wireTo reads it as such. The anchor is kept in window coordinates, like the ends of the
// band.
void KxLGTopLevel::startWiring(Point point, uint32_t tapId) {
    anchor = toWindow(point);
    clickCode = static_cast<long>(tapId);
    gesture = gestureWiring;
}

void KxLGTopLevel::handleMouseMove(uint32_t flags, Point point) {
    if (!sealBroken) {
        // While the seal holds, lastPoint is still the press point, so slow drift adds up. A
        // straight move of 4 gives 16 and stays a click; 3 by 3 gives 18 and breaks the seal.
        const long dx = point.x - lastPoint.x, dy = point.y - lastPoint.y;
        if (dx * dx + dy * dy > kPressSealSquared) breakSeal(flags, point);
        return;
    }
    dragGesture(flags, point);
}

// The move that breaks the seal begins the gesture; dragGesture runs from the next move on.
void KxLGTopLevel::breakSeal(uint32_t flags, Point point) {
    sealBroken = true;
    beginGesture(flags, point);
}

void KxLGTopLevel::handleClickUp(uint32_t flags, Point point) {
    // Without a gesture the release is a click however far the pointer went, since breaking the
    // seal does not change gestureNone. A gesture whose seal never broke is dropped without
    // effect.
    if (gesture == gestureNone)
        finishClick(flags, point);
    else if (sealBroken)
        finishGesture(flags, point);
    // The feedback is gone; repaints must not bring it back.
    sealBroken = false;
    gesture = gestureNone;
}

void KxLGTopLevel::finishClick(uint32_t, Point point) {
    KxSelectableElement* row = nullptr;
    KxSelectableElement* column = nullptr;
    getElementsAtPoint(point, row, column);
    KxLGWidget* widget = nullptr;
    // A row counts only if the press was on it too; otherwise the column under the release is
    // tried.
    if (row != nullptr && row == pressedElement)
        widget = pressRowWidget(row);
    else if (column != nullptr)
        widget = kxlg::sequenceOf(column);
    if (widget == nullptr) return;
    // A button acts only when press and release are on it.
    const long code = widget->handleClickUp(point);
    // With no gesture chosen, clickCode still holds the widget code of the press, so the two codes
    // can be compared.
    if (code == clickCode) widget->handleClickCode(static_cast<int32_t>(code));
}

// Toggles the feedback now on screen: one call lifts it before a repaint or scroll, a second puts
// it back. Calls must therefore come in pairs.
void KxLGTopLevel::penUpDown() {
    if (!sealBroken) return;
    switch (gesture) {
        case gestureWiring: finishWiring(); break;
        case gestureMoveRows:
        case gestureMoveLogicRows:
        case gestureMoveSequences:
        case gestureMoveEffects:
            if (feedbackShown) drawDropSite(dropSite);
            toggleBox(feedbackRect);
            break;
        case gestureDivider:
        case gestureDuration:
        case gestureTimeScale: finishMoveEdge(); break;
        default: break;
    }
}

// Lift a band already drawn before this call, because toggling removes a line only when both ends
// are the same as when it was drawn.
void KxLGTopLevel::scrollClickOrigin(long dx, long dy) {
    if (gesture != gestureWiring) return;
    // The band stays on its tap while the view scrolls.
    anchor.x += static_cast<int>(dx);
    anchor.y += static_cast<int>(dy);
}

// Shows what a press here would start, testing divider, column and row with the same codes as
// handleClickDown. A change to the press rules has to be repeated here.
void KxLGTopLevel::setCursor(uint32_t flags, Point point) {
    if (host == nullptr) return;
    unsigned int cursor = cursorNothing;
    KxSelectableElement* row = nullptr;
    KxSelectableElement* column = nullptr;
    if (std::labs(point.x - leftEdge) <= kDividerReach) {
        host->setCursor(cursorEdge);
        return;
    }
    getElementsAtPoint(point, row, column);
    if (KxLGSequence* sequence = kxlg::sequenceOf(column)) {
        Point at = point;
        const long code = sequence->handleClickDown(at);
        if (sequence->convertClickCodeToTapId(code) != KxLGTapSpecifier::noId) {
            host->setCursor(cursorStartsWire);
            return;
        }
        if (code == 3) {
            host->setCursor(cursorEdge);
            return;
        }
    }
    auto* effect = dynamic_cast<KxEffect*>(row);
    if (KxLGEffectRow* effectRow = kxlg::effectRowOf(effect)) {
        Point at = point;
        const long code = effectRow->handleClickDown(at);
        const bool control = (flags & flagControl) != 0;
        if (code != -1) {
            const KxLGTapSpecifier tap(static_cast<uint32_t>(code), metaMgr);
            // An unwired start-time tap gets no wire cursor without Control, since a press there
            // would start nothing.
            if (tap.getTapType() == KxEffect::TAP_START_TIME)
                cursor = control || tap.hasWires() ? cursorStartsWire : cursorNothing;
            else if (tap.getTapType() == KxEffect::TAP_STOP_TIME)
                cursor = effect->canSetDuration() && control ? cursorEdge : cursorStartsWire;
            else
                cursor = cursorStartsWire;
        }
    }
    host->setCursor(cursor);
}

// --- Feedback ----------------------------------------------------------------

void KxLGTopLevel::toggleLine(Point a, Point b) const {
    // Drawing and erasing are the same call, so each line has to be toggled again with identical
    // ends to disappear.
    plat::ui::Canvas* canvas = host != nullptr ? host->getFeedbackCanvas() : nullptr;
    if (canvas != nullptr) canvas->toggleFeedback({plat::ui::Feedback::Line, a, b});
}

void KxLGTopLevel::toggleBox(plat::ui::Rect box) const {
    plat::ui::Canvas* canvas = host != nullptr ? host->getFeedbackCanvas() : nullptr;
    if (canvas != nullptr)
        canvas->toggleFeedback(
            {plat::ui::Feedback::Box, {box.left, box.top}, {box.right, box.bottom}});
}

void KxLGTopLevel::setStatus(const char* text) const {
    if (host != nullptr) host->setStatusText(text);
}

// --- Wiring --------------------------------------------------------------------

void KxLGTopLevel::beginWiring(uint32_t, Point point) {
    // lastPoint changes meaning here: until now it was the press point for the threshold test,
    // from now on it is the band's free end in window coordinates.
    lastPoint = toWindow(point);
    toggleLine(anchor, lastPoint);
}

void KxLGTopLevel::dragWiring(uint32_t, Point point) {
    // The old line goes first, while lastPoint still holds the end it was drawn with; updating the
    // point earlier would leave that line on screen.
    toggleLine(anchor, lastPoint);
    lastPoint = toWindow(point);
    toggleLine(anchor, lastPoint);
}

// A single toggle: it removes the band at the end of a drag and, through penUpDown, also puts it
// back.
void KxLGTopLevel::finishWiring() { toggleLine(anchor, lastPoint); }

void KxLGTopLevel::finishWiring(uint32_t flags, Point point) {
    // The band is removed before the early returns and before a menu can open over it.
    finishWiring();
    KxSelectableElement* row = nullptr;
    KxSelectableElement* column = nullptr;
    getElementsAtPoint(point, row, column);
    auto* effect = dynamic_cast<KxEffect*>(row);
    KxLGEffectRow* effectRow = kxlg::effectRowOf(effect);
    // Hand effects follow the pointer and take no timing wires.
    if (effectRow == nullptr || effectIsWithMouseEffect(effect)) return;
    Point at = point;
    // A release right on a tap wires to it at once; -1 means elsewhere on the row, and the menu
    // asks for the input.
    const long input = effectRow->handleClickUp(at);
    if (input != -1) {
        wireTo(flags, input);
        return;
    }
    offerDropMenu(flags, effect, point);
}

void KxLGTopLevel::offerDropMenu(uint32_t flags, KxEffect* effect, Point point) {
    DropMenuTable menu;
    if (effect->isLogicElement() == 0) {
        const long start = pressTapId(KxLGTapSpecifier(effect, KxEffect::TAP_START).getId());
        const KxLGTapSpecifier stop(effect, KxEffect::TAP_STOP);
        // Without a real stop tap there is only one choice, so the wire goes to the start without
        // a menu.
        if (!stop.isReal()) {
            wireTo(flags, start);
            return;
        }
        menu.item(menuText(14), start);
        menu.item(menuText(15), pressTapId(stop.getId()));
    } else {
        const LogicMenu& logic = logicMenuOf(effect);
        if (logic.numbered) {
            // The count stays 0 if the property lookup writes nothing, and the clamp keeps it
            // within 0 to 12.
            int count = 0;
            effect->getPropertyTable().getValue(QbString("numInputs"), count);
            count = std::clamp(count, 0, kMaxNumberedInputs);
            for (int i = 0; i < count; ++i) {
                // Tap names count from 0 and labels from 1: with two inputs, inEvent0 is shown
                // with the number 1 and inEvent1 with 2.
                const std::string name = "inEvent" + std::to_string(i);
                const KxLGTapSpecifier tap(effect, KxLGTapSpecifier::Input, QbString(name.c_str()));
                menu.item(menuText(16) + " " + std::to_string(i + 1), pressTapId(tap.getId()));
            }
        }
        for (const FixedInput& entry : logic.fixed) {
            if (entry.stringId == 0) {
                menu.separator();
                continue;
            }
            const KxLGTapSpecifier tap(effect, KxLGTapSpecifier::Input, QbString(entry.name));
            menu.item(menuText(entry.stringId), pressTapId(tap.getId()));
        }
    }
    if (menu.menu.empty()) return;
    // A result without a tap becomes -1, and wireTo then returns without making a command.
    wireTo(flags, menu.tapFor(trackMenu(menu.menu, point)));
}
