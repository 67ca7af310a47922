// Selection node: clicks under each policy with the callbacks they run,
// pick matching, pick filters, and selecting from the program.

#include "NodeTestSupport.h"

#include <scenecore/SoEventCallback.h>
#include <scenecore/SoInteraction.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoSelection.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Two cubes in the selection (A left, B right), one outside it above them.
// At 100 x 100 pixels: A at (25,50), B at (75,50), OUT at (50,88), nothing at (50,50).
const char* const kScene =
    "#Ostrel V2.1 ascii\nSeparator { OrthographicCamera { position 0 0 5 height 4 } "
    "DEF SEL Selection { "
    "DEF A Separator { Translation { translation -1 0 0 } Cube { width 1 } } "
    "DEF B Separator { Translation { translation 1 0 0 } Cube { width 1 } } } "
    "DEF OUT Separator { Translation { translation 0 1.5 0 } Cube { width 0.5 height 0.5 } } }";

const SbVec2s kA(25, 50), kB(75, 50), kOut(50, 88), kNothing(50, 50);

class SoSelectionTest : public NodeTest {
protected:
    static void SetUpTestSuite() {
        NodeTest::SetUpTestSuite();
        SoInteraction::init();
    }
    void SetUp() override {
        root = readScene(kScene);
        ASSERT_NE(root, nullptr);
        sel = findNode<SoSelection>(root);
        ASSERT_NE(sel, nullptr);
        sel->addStartCallback([](void* d, SoSelection*) { logOf(d).push_back("start"); }, &log);
        sel->addFinishCallback([](void* d, SoSelection*) { logOf(d).push_back("finish"); }, &log);
        sel->addChangeCallback([](void* d, SoSelection*) { logOf(d).push_back("change"); }, &log);
        sel->addSelectionCallback(
            [](void* d, SoPath* p) { logOf(d).push_back("select " + nameOf(p)); }, &log);
        sel->addDeselectionCallback(
            [](void* d, SoPath* p) { logOf(d).push_back("deselect " + nameOf(p)); }, &log);
    }
    void TearDown() override {
        if (root != nullptr) root->unref();
    }
    static Log& logOf(void* data) { return *static_cast<Log*>(data); }
    // The selection's child the path goes through.
    static std::string nameOf(const SoPath* path) {
        return path->getFullLength() > 1 ? path->getNode(1)->getName().getString() : "?";
    }

    // Delivers one button-1 event; answers whether it was handled.
    SbBool button(SoButtonEvent::State state, const SbVec2s& pixel, bool shift = false) {
        SoMouseButtonEvent event;
        event.setButton(SoMouseButtonEvent::BUTTON1);
        event.setState(state);
        event.setPosition(pixel);
        event.setShiftDown(shift);
        SoHandleEventAction action(SbViewportRegion(100, 100));
        action.setEvent(&event);
        action.apply(root);
        return action.isHandled();
    }
    // Press and release at the same pixel; answers whether the release was handled.
    SbBool click(const SbVec2s& pixel, bool shift = false) {
        button(SoButtonEvent::DOWN, pixel, shift);
        return button(SoButtonEvent::UP, pixel, shift);
    }
    Log take() {
        Log all = log;
        log.clear();
        return all;
    }
    std::string selected() const {
        std::string names;
        for (int i = 0; i < sel->getNumSelected(); ++i)
            names += (names.empty() ? "" : " ") + nameOf(sel->getPath(i));
        return names;
    }
    SoPath* pathTo(const char* name) {
        SoPath* path = new SoPath(root);
        path->append(root->findChild(sel));
        path->append(sel->findChild(SoNode::getByName(name)));
        return path;
    }

    SoSeparator* root = nullptr;
    SoSelection* sel = nullptr;
    Log log;
};

}  // namespace

TEST_F(SoSelectionTest, ShiftPolicyReplacesTogglesAndClearsInCallbackOrder) {
    EXPECT_EQ(sel->policy.getValue(), SoSelection::SHIFT);
    EXPECT_TRUE(click(kA));
    EXPECT_EQ(take(), (Log{"start", "select A", "change", "finish"}));
    EXPECT_TRUE(click(kB));
    EXPECT_EQ(take(), (Log{"start", "deselect A", "change", "select B", "change", "finish"}));
    EXPECT_TRUE(click(kA, true));
    EXPECT_EQ(take(), (Log{"start", "select A", "change", "finish"}));
    EXPECT_EQ(selected(), "B A");
    // Empty space: every path goes, last first, between one start and one finish.
    EXPECT_TRUE(click(kNothing));
    EXPECT_EQ(take(), (Log{"start", "deselect A", "change", "deselect B", "change", "finish"}));
    click(kNothing);
    EXPECT_EQ(take(), Log{});
    // Clicking the only selected object again: start and finish, nothing between.
    click(kA);
    take();
    click(kA);
    EXPECT_EQ(take(), (Log{"start", "finish"}));
}

TEST_F(SoSelectionTest, ToggleAndSinglePolicies) {
    SoSeparator* file = readScene("#Ostrel V2.1 ascii\nSelection { policy TOGGLE }");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(findNode<SoSelection>(file)->policy.getValue(), SoSelection::TOGGLE);
    file->unref();

    sel->policy.setValue(SoSelection::TOGGLE);
    click(kA);
    click(kB);
    EXPECT_EQ(selected(), "A B");
    take();
    click(kNothing);
    EXPECT_EQ(take(), Log{});
    click(kA);
    EXPECT_EQ(take(), (Log{"start", "deselect A", "change", "finish"}));

    // SINGLE, two selected, one clicked: the other goes, no new selection call.
    click(kA);
    sel->policy.setValue(SoSelection::SINGLE);
    EXPECT_EQ(selected(), "B A");
    take();
    click(kA);
    EXPECT_EQ(take(), (Log{"start", "deselect B", "change", "finish"}));
    EXPECT_EQ(selected(), "A");
}

TEST_F(SoSelectionTest, PickMatchingDecidesWhetherPressAndReleaseMustAgree) {
    // Dragged from A to B, or from A to empty space: nothing changes.
    EXPECT_TRUE(button(SoButtonEvent::DOWN, kA));
    EXPECT_FALSE(button(SoButtonEvent::UP, kB));
    button(SoButtonEvent::DOWN, kA);
    EXPECT_FALSE(button(SoButtonEvent::UP, kNothing));
    EXPECT_EQ(selected(), "");

    // Without matching, presses are not taken and each release decides alone.
    sel->setPickMatching(FALSE);
    EXPECT_FALSE(sel->isPickMatching());
    EXPECT_FALSE(button(SoButtonEvent::DOWN, kA));
    EXPECT_TRUE(button(SoButtonEvent::UP, kB));
    EXPECT_EQ(selected(), "B");
}

TEST_F(SoSelectionTest, AReleaseAChildHandledChangesNothing) {
    auto* taker = new SoEventCallback;
    taker->addEventCallback(SoMouseButtonEvent::getClassTypeId(), [](void*, SoEventCallback* n) {
        if (SoMouseButtonEvent::isButtonReleaseEvent(n->getEvent(), SoMouseButtonEvent::ANY))
            n->setHandled();
    });
    sel->addChild(taker);
    click(kA);
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(take(), Log{});
}

TEST_F(SoSelectionTest, PickFiltersChooseThePathToSelect) {
    struct Case {
        const char* name;
        SoSelectionPickCB* filter;
        SbBool onlyIfSelectable;
        SbVec2s pixel;
        const char* expect;  // selected after A was selected and the click
        bool handled;
    };
    // Answers the picked path itself, or the path to the selection node.
    static SoSelectionPickCB* const same = [](void*, const SoPickedPoint* p) {
        return p->getPath();
    };
    static SoSelectionPickCB* const toSelection = [](void*, const SoPickedPoint* p) {
        SoPath* path = p->getPath()->copy(0, 2);
        return path;
    };
    const Case cases[] = {
        {"no filter, outside", nullptr, TRUE, kOut, "A", false},
        {"only if selectable, outside", same, TRUE, kOut, "", true},
        {"always, outside", same, FALSE, kOut, "A", false},
        {"always, inside", same, FALSE, kB, "B", true},
        {"path ending at the selection", toSelection, TRUE, kB, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sel->setPickFilterCallback(nullptr);
        sel->deselectAll();
        click(kA);
        sel->setPickFilterCallback(c.filter, nullptr, c.onlyIfSelectable);
        EXPECT_EQ(click(c.pixel), c.handled);
        EXPECT_EQ(selected(), c.expect);
    }
}

TEST_F(SoSelectionTest, SelectingFromTheProgram) {
    // A path from above the selection is kept from the selection on, once.
    SoPath* path = pathTo("A");
    path->ref();
    sel->select(path);
    sel->select(path);
    ASSERT_EQ(sel->getNumSelected(), 1);
    EXPECT_EQ(sel->getPath(0)->getHead(), sel);
    EXPECT_EQ(sel->getPath(0)->getFullLength(), 2);
    EXPECT_TRUE(sel->isSelected(path));
    EXPECT_EQ(take(), (Log{"select A", "change"}));

    // Paths ending at the selection or missing it select nothing.
    SoPath* toSel = path->copy(0, 2);
    toSel->ref();
    sel->select(toSel);
    SoPath* outside = new SoPath(root);
    outside->ref();
    outside->append(root->findChild(SoNode::getByName("OUT")));
    sel->select(outside);
    EXPECT_EQ(sel->getNumSelected(), 1);

    // A node below twice: its first place only.
    SoNode* b = SoNode::getByName("B");
    sel->addChild(b);
    sel->select(b);
    ASSERT_EQ(sel->getNumSelected(), 2);
    EXPECT_EQ(sel->getPath(1)->getIndex(1), 1);
    EXPECT_TRUE(sel->isSelected(b));
    sel->toggle(b);
    EXPECT_FALSE(sel->isSelected(b));
    sel->toggle(path);
    EXPECT_EQ(sel->getNumSelected(), 0);
    sel->toggle(path);
    sel->select(b);
    take();

    // Indices outside the list do nothing (past the end used to read beyond it).
    for (int bad : {5, 2, -1}) {
        SCOPED_TRACE(bad);
        sel->deselect(bad);
        EXPECT_EQ(sel->getNumSelected(), 2);
        EXPECT_EQ(sel->getPath(bad), nullptr);
    }
    EXPECT_EQ(take(), Log{});
    sel->deselect(SoNode::getByName("B"));
    sel->deselect(static_cast<SoNode*>(nullptr));
    sel->deselect(path);
    EXPECT_EQ(sel->getNumSelected(), 0);
    EXPECT_EQ(take(), (Log{"deselect B", "change", "deselect A", "change"}));

    // A path nobody holds outlives the question.
    SoPath* loose = new SoPath(sel);
    loose->append(0);
    EXPECT_FALSE(sel->isSelected(loose));
    EXPECT_EQ(loose->getFullLength(), 2);
    loose->ref();
    loose->unref();

    for (SoPath* p : {path, toSel, outside}) p->unref();
}

TEST_F(SoSelectionTest, HeldPathsDoNotKeepTheSelectionAlive) {
    // Recorded presses and selected paths all begin at the node, yet its
    // count stays the one its owners hold.
    const int32_t refs = sel->getRefCount();
    button(SoButtonEvent::DOWN, kA);
    click(kB);
    click(kA, true);
    ASSERT_EQ(sel->getNumSelected(), 2);
    button(SoButtonEvent::DOWN, kA);
    EXPECT_EQ(sel->getRefCount(), refs);

    bool destroyed = false;
    auto* own = new SoSelection;
    own->ref();
    own->addChild(new TestNode(&destroyed));
    SoPath* path = new SoPath(own);
    path->ref();
    path->append(0);
    own->select(path);
    path->unref();
    ASSERT_EQ(own->getNumSelected(), 1);
    own->unref();
    EXPECT_TRUE(destroyed);
}
