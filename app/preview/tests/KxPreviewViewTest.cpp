// The preview pane over a fake control: fitting the page, loading the
// control by its registered ids, the actions and their states, and the
// client's shutdown waiting for a call in progress.

#include <velorapreview/KxPreviewCntrItem.h>
#include <velorapreview/KxPreviewEAI.h>
#include <velorapreview/KxPreviewView.h>

#include <platform/Registry.h>
#include <platformui/Canvas.h>
#include <platformui_testing/Harness.h>

#include <gtest/gtest.h>

#include "FakePlayerControl.h"
#include "PreviewDocFake.h"

#include <unistd.h>

namespace {

// registerFake writes this id to the registry as text, and the view's override accepts no other.
constexpr com::Guid kFakeClass{0x5A1E0201, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0xB2}};

// The view with the fake control in place of the registered class.
class FakeControlView : public KxPreviewView {
public:
    using KxPreviewView::KxPreviewView;
    // Comes with one reference that passes to the item when a control is made. Until then, whoever
    // set it must release it.
    FakePlayerControl* fake = nullptr;
    bool* fakeDeleted = nullptr;
    // Tells the tests whether that reference has been passed on: at 0 it is still theirs to
    // release.
    int made = 0;

protected:
    // Replaces only the last step of loading, so the registry lookups and the parsing of ids are
    // still those of the real view.
    std::unique_ptr<KxPreviewCntrItem> createControlByClsid(const com::Guid& clsid) override {
        if (!(clsid == kFakeClass) || !fake) return nullptr;
        ++made;
        auto item = std::make_unique<KxPreviewCntrItem>();
        item->attachObject(static_cast<IPlayerControl2*>(fake));
        fake->Release();  // the item holds the only reference
        item->activate(&itemWindow());
        return item;
    }
};

// Sets up a view of 500 x 400 with a registry of its own and a document fake tied to it. No
// control is registered at first, so a test chooses between registerFake, load and a failed
// lookup.
class KxPreviewViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::Registry::setInstance(&registry);
        fake = new FakePlayerControl(&fakeDeleted);
        fake->AddRef();
        view.fake = fake;
        doc.view = &view;
        view.userSize({500, 400});
    }
    void TearDown() override {
        // Comes first because the control must be unloaded while the registry and the document are
        // still there. A test may have called it already; a second call finds nothing left to
        // unload.
        view.shutdownPreview();
        // Once a control was made the item owned this reference, and releasing it here would be
        // one release too many.
        if (!view.made && fake) fake->Release();
        plat::Registry::setInstance(nullptr);
    }
    // Writes both steps of the lookup: CurVer names the program id, and that id's CLSID key holds
    // the class id.
    void registerFake(const std::string& progId = "QWN.NimbraPlayer.2") {
        registry.setString("HKEY_CLASSES_ROOT\\QWN.NimbraPlayer\\CurVer", "", progId);
        registry.setString("HKEY_CLASSES_ROOT\\" + progId + "\\CLSID", "", kFakeClass.toString());
    }
    // Returns what the paint logged and keeps the drawing operations in ops. The first call also
    // triggers loading.
    std::string paint() {
        plat::ui::RecordingCanvas canvas;
        testing::internal::CaptureStderr();
        view.userPaint(canvas);
        ops = canvas.ops();
        return testing::internal::GetCapturedStderr();
    }
    // Loads the fake control: the view is then cleared.
    void load() {
        registerFake();
        paint();
        ASSERT_NE(view.getControlItem(), nullptr);
        ASSERT_EQ(view.getState(), KxPreviewView::kCleared);
    }

    // Members are built in this order and destroyed in reverse, so harness, registry and document
    // exist before the view and outlive it.
    plat::ui::testing::Harness harness;
    plat::Registry registry{""};
    PreviewDocFake doc;
    FakeControlView view{&doc};
    FakePlayerControl* fake = nullptr;
    bool fakeDeleted = false;
    std::vector<plat::ui::CanvasOp> ops;
};

// The first case divides by 2: 400 x 300 is centred with (500 - 400) / 2 and (400 - 300) / 2, both
// 50. In the third, 470 + 30 equals the pane's 500 and is refused, although the height, where 370
// + 30 equals 400, would pass. In the eighth, 500 / 8 is 62 and the left edge (100 - 62) / 2 is
// 19. In the last the centred offset would be -50 and is clamped to 0.
TEST_F(KxPreviewViewTest, FitsThePageInThePane) {
    struct Case {
        const char* name;
        int paneWidth, paneHeight, pageWidth, pageHeight;
        plat::ui::Rect item;
        int divisor;
        const char* status;
    } cases[] = {
        {"800 x 600 in 500 x 400", 500, 400, 800, 600, {50, 50, 450, 350}, 2, "Preview: 50%"},
        {"fits at full size", 500, 400, 300, 200, {100, 100, 400, 300}, 1, ""},
        {"width 30 short of the pane is too wide",
         500,
         400,
         470,
         370,
         {132, 107, 367, 292},
         2,
         "Preview: 50%"},
        {"fits at an eighth", 100, 100, 500, 400, {19, 25, 81, 75}, 8, "Preview: 12.5%"},
        {"never fits: a sixteenth, clamped",
         100,
         100,
         3200,
         1600,
         {0, 0, 200, 100},
         16,
         "Preview: 6.25%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.userSize({c.paneWidth, c.paneHeight});
        view.setPageSize(1, unsigned(c.pageWidth), c.pageHeight, false);
        EXPECT_EQ(view.getItemRect(), c.item);
        EXPECT_EQ(doc.divisor, c.divisor);
        EXPECT_EQ(KxPreviewView::scaleText(doc.divisor), c.status);
    }
    // Mode 0 turns the page layout off, which the document learns as a divisor of -1.
    view.setPageSize(0, 800, 600, false);
    EXPECT_EQ(doc.divisor, -1);
    EXPECT_EQ(KxPreviewView::scaleText(-1), "");
    EXPECT_EQ(KxPreviewView::scaleText(4), "Preview: 25%");
    // The rate is rounded to a whole number, and 0 is a valid rate, unlike -1.
    EXPECT_EQ(KxPreviewView::frameRateText(23.6f), "24 fps");
    EXPECT_EQ(KxPreviewView::frameRateText(0.0f), "0 fps");
    EXPECT_EQ(KxPreviewView::frameRateText(-1.0f), "");
}

TEST_F(KxPreviewViewTest, FittingThePaneSetsItsWidthThenShrinksItToThePage) {
    doc.frameWidth = 1000;
    view.setPageSize(1, 700, 500, true);
    // 550 is the smaller of 700 and 1000 / 2 + 50; the page needs half of
    // it, so the pane becomes 700 / 2, where it needs a quarter.
    EXPECT_EQ(doc.paneWidths, (std::vector<int>{550, 350}));
    EXPECT_EQ(doc.divisor, 4);
    // The page at a quarter is 175 x 125, and the pane is now 350 x 400. That puts the corner at
    // (350 - 175) / 2 = 87 and (400 - 125) / 2 = 137.
    EXPECT_EQ(view.getItemRect(), (plat::ui::Rect{87, 137, 262, 262}));
}

TEST_F(KxPreviewViewTest, WithoutAControlItSaysSoAndRefusesEveryAction) {
    const std::string log = paint();
    EXPECT_EQ(log,
              "Preview: Cannot find current id of ActiveX control in registry.\n"
              "Preview: Lookup by current id failed; using hardcoded id 'QWN.NimbraPlayer.2'.\n"
              "Preview: Lookup by previous id failed; trying 'QWN.NimbraPlayer.1'.\n"
              "Preview: Failed to load ActiveX control.\n");
    // The message may stand anywhere among the drawing operations, so all of them are searched.
    bool text = false;
    for (const plat::ui::CanvasOp& op : ops)
        text = text || op.text == "\n\n\nCould not load\nNimbraPlayer ActiveX Control";
    EXPECT_TRUE(text);
    // With no control the state is kNone, which refuses the valid numbers as well as 5.
    for (unsigned action = 0; action <= 5; ++action) EXPECT_FALSE(view.doAction(action)) << action;
    EXPECT_EQ(view.getState(), KxPreviewView::kNone);
    EXPECT_EQ(view.getFrameRate(), -1.0f);
    EXPECT_EQ(view.getPlayerName(), "");
    view.setWorldUrl("file:/nowhere.wrl");  // nothing to hand it to
    EXPECT_TRUE(doc.commands.empty());
    // The second paint logs nothing because the failed load is remembered and not repeated.
    EXPECT_EQ(paint(), "") << "one try per view";
}

// The class id text works with no further registry entry, since it starts with a brace. For the
// previous id, Other.Thing and version 2 have no CLSID key, so the lookup reaches version 1. The
// 300 characters exceed the limit of 260 and count as no id at all.
TEST_F(KxPreviewViewTest, TheControlIsFoundByItsRegisteredIdsInTurn) {
    struct Case {
        const char* name;
        std::string currentId, registeredProgId;
        bool loads;
        const char* log;
    } cases[] = {
        {"current id", "QWN.NimbraPlayer.7", "QWN.NimbraPlayer.7", true,
         "Preview: Current id for ActiveX control is 'QWN.NimbraPlayer.7'.\n"},
        {"class id text", kFakeClass.toString(), "", true,
         "Preview: Current id for ActiveX control is '{5A1E0201-0000-4000-8000-0000000000B2}'.\n"},
        {"the previous id", "Other.Thing", "QWN.NimbraPlayer.1", true,
         "Preview: Current id for ActiveX control is 'Other.Thing'.\n"
         "Preview: Lookup by current id failed; using hardcoded id 'QWN.NimbraPlayer.2'.\n"
         "Preview: Lookup by previous id failed; trying 'QWN.NimbraPlayer.1'.\n"},
        {"an over-long id", std::string(300, 'Q'), "", false,
         "Preview: Cannot find current id of ActiveX control in registry.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A registry for each case keeps the ids of one case from being found in the next.
        plat::Registry store("");
        plat::Registry::setInstance(&store);
        store.setString("HKEY_CLASSES_ROOT\\QWN.NimbraPlayer\\CurVer", "", c.currentId);
        if (!c.registeredProgId.empty())
            store.setString("HKEY_CLASSES_ROOT\\" + c.registeredProgId + "\\CLSID", "",
                            kFakeClass.toString());
        auto* control = new FakePlayerControl;
        control->AddRef();
        FakeControlView probe(&doc);
        probe.fake = control;
        plat::ui::RecordingCanvas canvas;
        testing::internal::CaptureStderr();
        probe.userPaint(canvas);
        const std::string log = testing::internal::GetCapturedStderr();
        // Only the beginning is compared, because loading and starting the client add lines of
        // their own.
        EXPECT_EQ(log.substr(0, std::string(c.log).size()), c.log);
        EXPECT_EQ(probe.getControlItem() != nullptr, c.loads);
        // If no control was made, the reference taken above was not passed on and has to be
        // dropped here.
        if (!probe.made) control->Release();
        probe.shutdownPreview();
        // Put back before store goes out of scope, which would leave the instance pointing to a
        // destroyed registry.
        plat::Registry::setInstance(&registry);
    }
}

TEST_F(KxPreviewViewTest, LoadingClearsThePreviewAndStartsTheClient) {
    registerFake();
    const std::string log = paint();
    EXPECT_NE(log.find("Preview: Loaded ActiveX control.\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Preview: Initialized COM EAI for 'Nimbra Player 2.1'.\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(view.getState(), KxPreviewView::kCleared);
    // Loading runs one clear, and that clear is what writes the single world checked below.
    EXPECT_EQ(doc.commands, std::vector<std::string>{"Preview Clear"});
    ASSERT_EQ(fake->worlds.size(), 1u);
    EXPECT_EQ(fake->worlds[0], "file:" + view.getTempFiles().at(0));
    EXPECT_EQ(fake->pane, &view.itemWindow());
    // Page mode is off, so the control fills the whole pane.
    EXPECT_EQ(fake->size, (std::pair<int, int>{500, 400}));
    EXPECT_EQ(view.getPlayerName(), "Nimbra Player");
    EXPECT_EQ(view.getPlayerVersion(), "2.1");
}

// The steps run on one view, each starting from the state the previous one left. The states are 1
// cleared, 2 playing, 3 paused and 4 slow. A refused step must leave the state as it was.
TEST_F(KxPreviewViewTest, ActionsMoveThroughTheStatesWithTheirTempos) {
    load();
    struct Step {
        const char* name;
        unsigned action;
        bool done;
        int state;
    } steps[] = {
        {"clear while cleared", 1, false, 1},
        {"pause while cleared", 3, false, 1},
        {"play", 2, true, 2},
        {"pause", 3, true, 3},
        {"slow while paused", 4, true, 4},
        {"normal speed", 4, true, 2},
        {"pause", 3, true, 3},
        {"resume", 3, true, 2},
        {"clear", 1, true, 1},
        {"slow while cleared plays", 4, true, 4},
        {"action 5", 5, false, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Asked before acting, since doAction changes the state that the answer depends on.
        EXPECT_EQ(view.canDoAction(s.action), s.done);
        EXPECT_EQ(view.doAction(s.action), s.done);
        EXPECT_EQ(view.getState(), s.state);
    }
    // Playing and clearing set no tempo, so six entries remain: pause, slow, normal, pause,
    // resume, and the slow that began from cleared.
    EXPECT_EQ(fake->tempos, (std::vector<float>{0.0f, 0.1667f, 1.0f, 0.0f, 1.0f, 0.1667f}));
    // The first clear comes from loading, and the last preview from asking for slow while cleared.
    // Each of the two plays also moves the focus to the viewer, hence the 2 below.
    EXPECT_EQ(doc.commands,
              (std::vector<std::string>{"Preview Clear", "Preview", "Preview Clear", "Preview"}));
    EXPECT_EQ(doc.focused, 2);
    EXPECT_TRUE(doc.messages.empty());
    // One world listed: each preview deletes the ones before it.
    EXPECT_EQ(view.getTempFiles().size(), 1u);
}

TEST_F(KxPreviewViewTest, FrameRateIsZeroWhenClearedAndKeptWhilePaused) {
    load();
    EXPECT_EQ(view.getFrameRate(), 0.0f);
    ASSERT_TRUE(view.doAction(2));
    EXPECT_EQ(view.getFrameRate(), 24.0f);
    ASSERT_TRUE(view.doAction(3));
    fake->failFrameRate = true;  // not asked while paused
    EXPECT_EQ(view.getFrameRate(), 24.0f);
}

TEST_F(KxPreviewViewTest, WithoutTheClientPauseAndSlowPostMessage40) {
    // Set before the control loads, so the client fails to initialize and the view drops it.
    fake->noBrowser = true;
    registerFake();
    const std::string log = paint();
    EXPECT_NE(log.find("Preview: Unable to initialize COM EAI.\n"
                       "Preview: Will not have pause, slow, fps functions.\n"),
              std::string::npos)
        << log;
    ASSERT_TRUE(view.doAction(2));
    // One world is from the clear at loading and one from the play; both were written as a
    // property.
    EXPECT_EQ(fake->worlds.size(), 2u) << "worlds still load through SRC";
    EXPECT_FALSE(view.doAction(3));
    EXPECT_FALSE(view.doAction(4));
    // One message for each of the two refused actions.
    EXPECT_EQ(doc.messages, (std::vector<int>{40, 40}));
    EXPECT_EQ(view.getFrameRate(), -1.0f);
    EXPECT_EQ(view.getState(), KxPreviewView::kPlaying);

    // A refused tempo also posts it and keeps the state.
    view.shutdownPreview();
}

TEST_F(KxPreviewViewTest, ARefusedTempoPostsMessage40AndKeepsTheState) {
    load();
    ASSERT_TRUE(view.doAction(2));
    fake->failTempo = true;
    // Captured only to keep the client's expected error line out of the test output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(view.doAction(3));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(doc.messages, std::vector<int>{40});
    // The state is set after the tempo succeeds, so a failed pause still counts as playing.
    EXPECT_EQ(view.getState(), KxPreviewView::kPlaying);
}

TEST_F(KxPreviewViewTest, DeleteAndBackspaceDeleteTheSelection) {
    using plat::ui::Key;
    for (Key key : {Key::Delete, Key::Back, Key::Return}) {
        plat::ui::KeyEvent event;
        event.key = key;
        view.userKey(event);
    }
    // Three keys were sent but only two commands arrive, because Return is not handled.
    EXPECT_EQ(doc.docCommands, (std::vector<int>{15041, 15041}));
}

// The view is destroyed while a call of its client waits (a message handled
// during the tempo call): the client must outlive that call.
TEST_F(KxPreviewViewTest, ShutdownDuringACallWaitsForItBeforeDeletingTheClient) {
    load();
    ASSERT_TRUE(view.doAction(2));
    std::string log;
    // Runs inside the pause's tempo call. The client refuses to shut down there, so the view posts
    // a retry that keeps client and control alive.
    fake->duringTempo = [&] {
        testing::internal::CaptureStderr();
        view.shutdownPreview();
        log = testing::internal::GetCapturedStderr();
        // The fake still has to record the tempo after this hook returns, so it must not be gone
        // yet.
        EXPECT_FALSE(fakeDeleted) << "deleted under the call in progress";
    };
    ASSERT_TRUE(view.doAction(3));
    // Has to happen before the pump below, which releases the control.
    fake->duringTempo = nullptr;
    EXPECT_NE(log.find("Preview EAI: Cannot shutdown since another EAI routine is still in "
                       "progress.\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("will crash"), std::string::npos);
    EXPECT_FALSE(fakeDeleted);
    // Runs the posted retry. The tempo call has returned by now, so the shutdown succeeds, and the
    // last references go with the retry.
    harness.pump();
    EXPECT_TRUE(fakeDeleted);
    // The object is deleted, so the fixture must not keep pointing to it.
    fake = nullptr;
}

}  // namespace
