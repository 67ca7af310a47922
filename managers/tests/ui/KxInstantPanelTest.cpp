/*
 * Checks where a pop-up inspector opens, how it closes and which owners it refuses. The fixture
 * creates an owner dialog from template 310 and uses its button 312 as the anchor. An inspector
 * has to be created on owner and anchor before it can be shown; showing it positions it on the
 * screen, and losing activation hides it, releases the button and calls back.
 */
#include <managers/KxInstantPanel.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Controls.h>
#include <platformui_testing/Harness.h>

#include "KxTestResources.h"

#include <gtest/gtest.h>

namespace {

class ShinyInspector : public KxInstantInspector {
public:
    ShinyInspector() : KxInstantInspector(QbString("kxtest"), 340) {}
    int shows = 0;

protected:
    // Runs once for each successful show in these tests; true lets the show go on.
    bool OnShowInspector() override {
        ++shows;
        return true;
    }
};

// The callback's untyped data must point to an int, which it counts up.
void countClosed(void* data) { ++*static_cast<int*>(data); }

class KxInstantInspectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        kxStartTestResources({"kxtest"});
        if (HasFatalFailure()) return;
        ASSERT_TRUE(owner.Create(310u, nullptr));
        // The button belongs to the dialog and exists only once Create has succeeded, so the
        // pointer is filled in here.
        button = &owner.control<plat::ui::PushButton>(312);
    }
    void TearDown() override { KxResourceMgr::reset(); }

    // Puts the owner at `top` on the 1024 x 768 screen.
    void placeOwner(int top) {
        // The size is kept; only the position changes, with the left edge always at 100.
        const plat::ui::Rect r = owner.rect();
        owner.setRect(plat::ui::Rect::xywh(100, top, r.width(), r.height()));
    }

    plat::ui::testing::Harness harness;
    KxCDialog owner{QbString("kxtest"), nullptr};
    plat::ui::PushButton* button = nullptr;
};

TEST_F(KxInstantInspectorTest, OpensBelowItsAnchorOrAboveWithoutRoom) {
    ShinyInspector inspector;
    ASSERT_TRUE(inspector.Create(&owner, button, nullptr));
    EXPECT_FALSE(inspector.visible());
    const plat::ui::Rect anchor = inspector.anchorRect();
    EXPECT_EQ(anchor, button->rect());

    placeOwner(50);
    ASSERT_TRUE(inspector.ShowInspector());
    EXPECT_TRUE(inspector.visible());
    // The anchor rectangle is relative to the owner, so the owner's top of 50 is added to reach
    // screen coordinates.
    EXPECT_EQ(inspector.rect().top, 50 + anchor.bottom);
    const plat::ui::Rect o = owner.rect();
    EXPECT_EQ(inspector.rect().left, o.left + (o.width() - inspector.rect().width()) / 2);

    // Near the bottom of the screen its lower edge meets the anchor's top.
    placeOwner(768 - owner.rect().height());
    // The inspector is still visible from the first show. Showing it again must work out the
    // position afresh and count as a second show.
    ASSERT_TRUE(inspector.ShowInspector());
    EXPECT_EQ(inspector.rect().bottom, owner.rect().top + anchor.top);
    EXPECT_EQ(inspector.shows, 2);
}

TEST_F(KxInstantInspectorTest, DeactivationHidesReleasesAndCallsBackOnce) {
    ShinyInspector inspector;
    int closed = 0;
    inspector.setClosedCallback(&countClosed, &closed);
    ASSERT_TRUE(inspector.Create(&owner, button, nullptr));
    // Pushed by hand, so that its release on deactivation can be seen.
    button->setPushed(true);
    ASSERT_TRUE(inspector.ShowInspector());

    inspector.userActivate(false);
    EXPECT_FALSE(inspector.visible());
    EXPECT_FALSE(button->pushed());
    EXPECT_EQ(closed, 1);
    // Hiding what is already hidden must not call back a second time.
    inspector.HideInspector();
    EXPECT_EQ(closed, 1);

    // Without auto hide deactivation leaves it open.
    inspector.setAutoHide(false);
    ASSERT_TRUE(inspector.ShowInspector());
    inspector.userActivate(false);
    EXPECT_TRUE(inspector.visible());
}

TEST_F(KxInstantInspectorTest, RefusesOwnersWithoutWindows) {
    // Constructed but never created, so it has no window to open over.
    KxCDialog noWindow(QbString("kxtest"), nullptr);
    ShinyInspector inspector;
    EXPECT_FALSE(inspector.Create(&noWindow, button, nullptr));
    // The cast gives the null a button type, so this checks a missing button and not a missing
    // owner.
    EXPECT_FALSE(inspector.Create(&owner, static_cast<plat::ui::PushButton*>(nullptr), nullptr));
    EXPECT_FALSE(inspector.live());
    EXPECT_FALSE(inspector.ShowInspector());
}

}  // namespace
