// Mouse and keys injected into the 64 x 64 offscreen window reach the
// scene's UserNavigator through the input device manager's routes and set
// its walking velocities.

#include "OffscreenFixture.h"

#include <playercore/YpControlPanel.h>
#include <playercore/YpInputDeviceManager.h>
#include <playercore/YpSceneManager.h>
#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>
#include <playercore/YpUserNavigator.h>
#include <playercore/YpView.h>

#include <functional>

namespace {

// Runs fn on the scene's manager thread after every input injected before.
class Call : public YpTransaction {
public:
    // fn is moved in, so the lambda lives as long as the transaction; what it captures by
    // reference must outlive the submit.
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    YpResult execute() override {
        fn_();
        return kYpSuccess;
    }

private:
    std::function<void()> fn_;
};

// Callers read what fn stored as soon as this returns, so submit may return only after the
// transaction has run. The ref and unref pair keeps the call alive across submit whatever
// references the queue takes or drops.
void onManager(YpSceneManager* manager, std::function<void()> fn) {
    auto* call = new Call(std::move(fn));
    call->ref();
    manager->getTransactionManager()->submit(call, 1, 14);
    call->unref();
}

class YpUserNavigatorInputTest : public OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        window = open("Shape { geometry Box {} }\n");
        ASSERT_NE(window, nullptr) << logText();
        manager = host.getSceneManager();
        onManager(manager, [this] {
            YpInputDeviceManager* devices = manager->getInputDevices();
            // The cast gives null for a navigator of another class, which the assertion below
            // reports before a test uses nav.
            nav = devices ? dynamic_cast<YpUserNavigator*>(devices->getUserNavigator()) : nullptr;
            // What the bound NavigationInfo's "WALK" gives.
            if (nav) nav->initializeNavModeState(YpUserNavigator::kGo, YpUserNavigator::kWalk);
        });
        ASSERT_NE(nav, nullptr) << "the scene's navigator is the UserNavigator class";
    }
    // The copy is made on the manager thread, so the test never reads the navigator while input
    // changes it.
    YpUserNavigator::NavState state() {
        YpUserNavigator::NavState s;
        onManager(manager, [&] { s = nav->getNavState(); });
        return s;
    }

    YpOffscreenWindow* window = nullptr;
    YpSceneManager* manager = nullptr;
    YpUserNavigator* nav = nullptr;
};

TEST_F(YpUserNavigatorInputTest, InjectedWalkDragsSetVelocitiesFromThePressPoint) {
    struct Case {
        const char* name;
        int dy;
        bool turbo;
        float move;
    };
    // The first 10 px count for nothing, and the speed is the square of the rest over 300: 160 px
    // gives (150 / 300) squared, 0.25, and 310 px gives 1. Dragging down is negative, and Shift
    // multiplies by ten.
    const float fivePx = (5.0f / 300) * (5.0f / 300);
    const Case cases[] = {
        {"9 px does nothing", 9, false, 0},
        {"15 px acts as 5 px", 15, false, -fivePx},
        {"310 px below: full speed backwards", 310, false, -1},
        {"160 px below: a quarter", 160, false, -0.25f},
        {"Shift is turbo", 310, true, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shift goes down before the press and up after the release, so the whole drag is turbo.
        if (c.turbo) window->injectKeyDown(16, false);
        window->injectMouseMove(20, 20);
        window->injectButtonDown(YpOffscreenWindow::kLeftButton, 20, 20);
        // Most of these points lie far below the 64 px window, so the drag must be followed
        // outside it.
        window->injectMouseMove(20, 20 + c.dy);
        EXPECT_FLOAT_EQ(state().move, c.move);
        window->injectButtonUp(YpOffscreenWindow::kLeftButton, 20, 20 + c.dy);
        if (c.turbo) window->injectKeyUp(16);
        EXPECT_FALSE(state().any()) << "a release stops the walk";
    }
    // The view's dashboard heard of the place the first press recorded.
    int undoKind = -1;
    onManager(manager, [&] {
        YpView* view = manager->getView();
        if (view && view->getControlPanel())
            undoKind = view->getControlPanel()->item(YpControlPanel::kUndo).kind;
    });
    EXPECT_EQ(undoKind, YpControlPanel::kNormal);
}

}  // namespace
