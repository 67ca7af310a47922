#include <framework/KxWire.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGHost.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <linkgraph/KxLGTapId.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Canvas.h>
#include <platformui/Menu.h>
#include <platformui/Window.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SoSFInt32.h>

#include "KxLGEditFixture.h"

#include <string>
#include <vector>

using plat::ui::MouseAction;
using plat::ui::Point;

namespace {
// The wiring view's window as the tests drive it: pointer events in window
// pixels, the element under a press selected as the view would, feedback
// and status texts recorded.
class WiringTestWindow : public plat::ui::Window, public KxLGHost {
public:
    void setSizeDirty() override {}
    void setLayoutDirty() override {}
    void updateLayout() override {
        ++layouts;
        if (view != nullptr) view->layout();
    }
    Point getScrollOrigin() const override { return scroll; }
    void setCapture(bool on) override {
        if (on)
            captureMouse();
        else
            releaseMouse();
    }
    void setCursor(unsigned int id) override { cursorId = id; }
    plat::ui::Window* getWindow() const override { return const_cast<WiringTestWindow*>(this); }
    plat::ui::Canvas* getFeedbackCanvas() override { return &canvas; }
    plat::ui::Rect getClientRect() const override { return {0, 0, 4000, 4000}; }
    void setStatusText(const char* text) override { status.emplace_back(text); }

    KxLGTopLevel* view = nullptr;
    KxSelectionMgr* selection = nullptr;
    Point scroll{0, 0};
    plat::ui::RecordingCanvas canvas;
    std::vector<std::string> status;
    unsigned int cursorId = 0;
    int layouts = 0;

protected:
    bool onMouse(const plat::ui::MouseEvent& event) override {
        const uint32_t flags = KxLGTopLevel::flagsOf(event.mods);
        Point at = view->toDocument(event.at);
        switch (event.action) {
            case MouseAction::LeftDown: {
                KxSelectableElement* element = view->getElementAtPoint(at);
                if (element != nullptr && !selection->elementIsSelected(element)) {
                    selection->beginChangeSelection();
                    selection->select(element, false);
                    selection->endChangeSelection();
                }
                setCapture(true);
                view->handleClickDown(flags, at, element);
                return true;
            }
            case MouseAction::Move: view->handleMouseMove(flags, at); return true;
            case MouseAction::LeftUp:
                view->handleClickUp(flags, at);
                setCapture(false);
                return true;
            default: return false;
        }
    }
};

// A logic element with numbered inputs, and an effect whose end can be
// dragged.
class FxNumbered : public FxEffect {
public:
    FxNumbered(KxMetaMgr* meta, const std::string& kind, const std::vector<std::string>& inputs,
               int count)
        : FxEffect(meta, kind, inputs, {"outEvent"}, 1) {
        numInputs.setValue(count);
        getPropertyTable().addEntry(QbString("numInputs"), &numInputs);
        setIsLogicElement(1);
    }
    SoSFInt32 numInputs;
};

class FxStretchy : public FxEffect {
public:
    explicit FxStretchy(KxMetaMgr* meta)
        : FxEffect(meta, "FxStretchyEffect", {"start", "stop"},
                   {"startTime", "stopTime", "beginCycleTime", "endCycleTime"}, 1) {}
    int canSetDuration() const override { return 1; }
    void setDuration(float seconds) override { duration = seconds; }
};

class KxLGGestureTest : public KxLGEditTest {
protected:
    void SetUp() override {
        KxLGEditTest::SetUp();
        window.view = view.get();
        window.selection = &selection;
        view = std::make_unique<KxLGTopLevel>(&meta, &window);
        window.view = view.get();
    }

    // Lays out and paints, as the window does before the user can press;
    // painting places the rows' hit areas.
    void paint() {
        view->layout();
        plat::ui::RecordingCanvas screen;
        view->draw(screen);
    }
    void mouse(MouseAction action, Point at, plat::ui::Mods mods = {}) {
        window.userMouse({action, at, mods, 0});
    }
    // Press, move by `step`, then release at `to`.
    void drag(Point from, Point step, Point to, plat::ui::Mods mods = {}) {
        mouse(MouseAction::LeftDown, from, mods);
        mouse(MouseAction::Move, {from.x + step.x, from.y + step.y}, mods);
        mouse(MouseAction::Move, to, mods);
        mouse(MouseAction::LeftUp, to, mods);
    }
    // A point on the effect row's tap, found by its own hit test.
    Point outputTap(KxEffect* e, const char* name) {
        KxLGEffectRow* row = dynamic_cast<KxLGEffectRow*>(e->getGenericData("Row"));
        const long want = tap(e, name, true);
        for (int x = 0; row != nullptr && x < 3000; ++x) {
            Point at{x, row->getLocation().y + 5};
            if (row->handleClickDown(at) == want) return at;
        }
        ADD_FAILURE() << "no output tap " << name;
        return {};
    }
    Point inputTap(KxEffect* e, const char* name) {
        KxLGEffectRow* row = dynamic_cast<KxLGEffectRow*>(e->getGenericData("Row"));
        const long want = tap(e, name, false);
        for (int x = 0; row != nullptr && x < 3000; ++x) {
            Point at{x, row->getLocation().y + 5};
            if (row->handleClickUp(at) == want) return at;
        }
        ADD_FAILURE() << "no input tap " << name;
        return {};
    }
    Point rowPoint(KxEffect* e, int x) {
        auto* row = dynamic_cast<KxLGWidget*>(e->getGenericData("Row"));
        return {x, row->getLocation().y + 5};
    }
    // Expects the next menu and answers the entry at `choose`.
    void answerMenu(std::vector<plat::ui::Menu::Entry>& seen, size_t choose) {
        harness.onMenu([&seen, choose](const plat::ui::Menu& menu, Point) {
            seen = menu.entries();
            return choose < seen.size() ? int(seen[choose].id) : 0;
        });
    }

    plat::ui::testing::Harness harness;
    WiringTestWindow window;
};

TEST_F(KxLGGestureTest, DragFromOutputToInputWiresInOneStep) {
    FxEffect* load = initiatorFx();
    FxEffect* a = timedFx();
    FxEffect* b = timedFx();
    link(load, "loadTime", a, "start");
    link(load, "loadTime", b, "start");
    paint();
    const Point from = outputTap(a, "stopTime");
    const Point to = inputTap(b, "start");

    drag(from, {2, 3}, from);  // never past the threshold
    EXPECT_FALSE(linked(a, "stopTime", b, "start"));
    EXPECT_TRUE(window.canvas.feedback().empty());

    drag(from, {3, 3}, to);
    EXPECT_TRUE(linked(a, "stopTime", b, "start"));
    EXPECT_FALSE(linked(load, "loadTime", b, "start"));  // replaced in the same step
    EXPECT_TRUE(window.canvas.feedback().empty());       // the band is erased
    EXPECT_EQ(undoLabel(), linkGraphString(13));
    undo();
    EXPECT_FALSE(linked(a, "stopTime", b, "start"));
    EXPECT_TRUE(linked(load, "loadTime", b, "start"));
}
}  // namespace
