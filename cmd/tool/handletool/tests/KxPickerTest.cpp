// The picker in a document window: pointer and key sequences through the
// editing viewer select, drag and nudge a box asset.

#include "ShellFakeLeaf.h"
#include "ToolDocFixture.h"

#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <cmdtestsupport/KxCmdTestFakes.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxTranslatePixelsInPlaneGesture.h>
#include <handletool/KxManipGuideLines.h>
#include <handletool/KxPicker.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SbPlane.h>
#include <scenecore/ZvTransform.h>
#include <toolcommand/KxSetToolCommand.h>
#include <toolcommand/KxToolEvents.h>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using plat::ui::Key;
using plat::ui::KeyEvent;
using plat::ui::MouseAction;
using plat::ui::MouseEvent;

// One recorded gesture callback. The stage is 0 for start, 1 for middle and 2 for end. When pixels
// is true the amount is in offset, as a fraction of the window, and otherwise world holds it for
// an in-plane move.
struct PickerStage {
    int stage;
    SbVec2f offset;
    SbVec3f world;
    bool pixels;
};

class KxPickerTest : public ToolDocFixture {
protected:
    void SetUp() override {
        ToolDocFixture::SetUp();
        KxToolEvents::reset();
        // The fake asset's class has to be loaded before the box is created from it, and TearDown
        // unloads it after the shell is gone.
        ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
        box = new ShellFakeLeaf(doc->getMetaMgr());
        box->genVrml();
        ASSERT_TRUE(doc->getAssetMgr()->addAsset(box, 0, 0));
        KxSetToolCommand::setTool(QbString("Selection"));
        viewer->resize(200, 200);
        picker = dynamic_cast<KxPicker*>(doc->getPickerGroup());
        ASSERT_NE(picker, nullptr);
        // The same function serves all three callbacks, and the address passed with each tells it
        // which stage it is recording. Those pairs are members of the fixture, so the callbacks
        // must be removed before it goes away.
        motion()->addCallback(KxMotionMgr::GESTURE_START_CB, &record, &start);
        motion()->addCallback(KxMotionMgr::GESTURE_MIDDLE_CB, &record, &middle);
        motion()->addCallback(KxMotionMgr::GESTURE_END_CB, &record, &end);
        // The status function belongs to the application and outlives the test, so the old one is
        // kept and put back. The replacement captures this fixture.
        previousStatus = app.statusPane;
        app.statusPane = [this](int, const std::string& text) { status.push_back(text); };
    }
    // The callbacks are removed while the document still exists, since motion() reaches the
    // manager through it. Only then does the shell go, followed by the box's class.
    void TearDown() override {
        app.statusPane = previousStatus;
        motion()->removeCallback(KxMotionMgr::GESTURE_START_CB, &record, &start);
        motion()->removeCallback(KxMotionMgr::GESTURE_MIDDLE_CB, &record, &middle);
        motion()->removeCallback(KxMotionMgr::GESTURE_END_CB, &record, &end);
        shell.reset();
        ShellFakeLeaf::unloadClass();
        ToolDocFixture::TearDown();
    }
    KxMotionMgr* motion() { return dynamic_cast<KxMotionMgr*>(doc->getMetaMgr()->getMotionMgr()); }
    KxSelectionMgr* selection() {
        return static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    }
    // Static because it is registered as a plain function, with the fixture and the stage number
    // arriving through the user pointer. The type must match exactly before the cast, and a
    // gesture of some other type is recorded with zero amounts.
    static void record(QbCallbackObj*, void* stage, void* data) {
        auto* gesture = static_cast<JwMotionGesture*>(data);
        auto* recorder = static_cast<std::pair<KxPickerTest*, int>*>(stage);
        SbVec2f offset(0, 0);
        SbVec3f world(0, 0, 0);
        const bool pixels =
            gesture->getTypeId() == KxTranslatePixelsInPlaneGesture::getClassTypeId();
        if (pixels)
            offset = static_cast<KxTranslatePixelsInPlaneGesture*>(gesture)->getMotionAmount();
        else if (gesture->getTypeId() == JwTranslateInPlaneGesture::getClassTypeId())
            world = static_cast<JwTranslateInPlaneGesture*>(gesture)->getMotionAmount();
        recorder->first->stages.push_back({recorder->second, offset, world, pixels});
    }
    bool mouse(MouseAction action, plat::ui::Point at, bool shift = false, bool ctrl = false) {
        MouseEvent e;
        e.action = action;
        e.at = at;
        e.mods.shift = shift;
        e.mods.ctrl = ctrl;
        return viewer->userMouse(e);
    }
    bool key(KeyEvent::Kind kind, Key which, bool shift = false, bool repeat = false) {
        KeyEvent e;
        e.kind = kind;
        e.key = which;
        e.mods.shift = shift;
        e.repeat = repeat;
        return viewer->userKey(e);
    }
    // The window pixel (origin top left) where the viewer shows a point.
    plat::ui::Point pixelOf(const SbVec3f& world) {
        // The fraction left over is cut off, not rounded: 0.5 across gives pixel 100, and 0.999
        // gives 199. The vertical value is flipped because window pixels count from the top.
        const SbVec2f at = viewer->projectToScreen(world);
        return {int(at[0] * 200), int((1 - at[1]) * 200)};
    }
    void click(plat::ui::Point at, bool shift = false) {
        mouse(MouseAction::LeftDown, at, shift);
        mouse(MouseAction::LeftUp, at, shift);
    }
    std::vector<int> stageNumbers() const {
        std::vector<int> numbers;
        for (const PickerStage& s : stages) numbers.push_back(s.stage);
        return numbers;
    }
    // Tests compare this number before and after an action instead of expecting a fixed value,
    // because selecting the box first may add to it.
    uint32_t undoSteps() const { return doc->getCmdMgr()->getNumExecuted(); }

    ShellFakeLeaf* box = nullptr;
    KxPicker* picker = nullptr;
    std::vector<PickerStage> stages;
    std::vector<std::string> status;
    std::function<void(int, const std::string&)> previousStatus;
    std::pair<KxPickerTest*, int> start{this, 0}, middle{this, 1}, end{this, 2};
    const plat::ui::Point empty{5, 5};
};

TEST_F(KxPickerTest, ClicksSelectClearAndShiftToggles) {
    const plat::ui::Point onBox = pixelOf(SbVec3f(0, 0, 0));
    click(onBox);
    EXPECT_TRUE(selection()->elementIsSelected(box));
    // Shift on empty space leaves the selection; a plain click there clears it.
    click(empty, true);
    EXPECT_TRUE(selection()->elementIsSelected(box));
    click(empty);
    EXPECT_EQ(selection()->numSelectedElems(), 0u);
    click(onBox, true);
    EXPECT_TRUE(selection()->elementIsSelected(box));
    // The box is already selected here, so the same Shift click that selected it now takes it out
    // again.
    click(onBox, true);
    EXPECT_FALSE(selection()->elementIsSelected(box));
    EXPECT_TRUE(stages.empty());
}

TEST_F(KxPickerTest, ADragPastFourPixelsMovesTheSelectionInOneUndoStep) {
    const plat::ui::Point at = pixelOf(SbVec3f(0, 0, 0));
    click(at);
    // Read after the selecting click, so that the difference at the end belongs to the drag alone.
    const uint32_t steps = undoSteps();
    mouse(MouseAction::LeftDown, at);
    // Within four pixels nothing moves.
    mouse(MouseAction::Move, {at.x + 2, at.y + 2});
    EXPECT_TRUE(stages.empty());
    mouse(MouseAction::Move, {at.x + 20, at.y});
    mouse(MouseAction::Move, {at.x + 40, at.y});
    mouse(MouseAction::LeftUp, {at.x + 40, at.y});
    // The first move past the threshold yields both the start and a middle stage, the second move
    // another middle, and the release the end. The small move before them leaves no trace.
    EXPECT_THAT(stageNumbers(), testing::ElementsAre(0, 1, 1, 2));
    // The amount is measured from the press, not from the previous move: 40 of 200 pixels is 0.2,
    // although the last move covered just 20.
    EXPECT_NEAR(stages.back().offset[0], 40.0f / 200, 1e-3);
    EXPECT_NEAR(stages.back().offset[1], 0.0f, 1e-3);
    EXPECT_EQ(undoSteps(), steps + 1);
    // The status shows the amount in points, then is cleared.
    ASSERT_GE(status.size(), 2u);
    // The release overwrites the status with 16 blanks, so the last amount shown is the entry
    // before the final one.
    EXPECT_THAT(status[status.size() - 2], testing::StartsWith("Right "));
    EXPECT_EQ(status.back(), std::string(16, ' '));
}

TEST_F(KxPickerTest, ACtrlDragMovesByWorldUnitsInThePlane) {
    const plat::ui::Point at = pixelOf(SbVec3f(0, 0, 0));
    click(at);
    mouse(MouseAction::LeftDown, at);
    mouse(MouseAction::Move, {at.x + 40, at.y}, false, true);
    mouse(MouseAction::LeftUp, {at.x + 40, at.y}, false, true);
    EXPECT_THAT(stageNumbers(), testing::ElementsAre(0, 1, 2));
    EXPECT_FALSE(stages.back().pixels);
    // Forty pixels across on the plane of the box's front face (z = 1).
    const SbPlane face(SbVec3f(0, 0, 1), 1.0f);
    SbVec3f from, to;
    const float y = 1 - float(at.y) / 200;
    // Both view lines are cut with the front face at the same height, so the expected move is
    // purely sideways. The distance between the two cuts is what forty pixels cover at that depth.
    face.intersect(viewer->projectPointToLine(SbVec2f(float(at.x) / 200, y)), from);
    face.intersect(viewer->projectPointToLine(SbVec2f(float(at.x + 40) / 200, y)), to);
    EXPECT_NEAR(stages.back().world[0], to[0] - from[0], 1e-3);
    EXPECT_NEAR(stages.back().world[1], 0.0f, 1e-3);
    EXPECT_NEAR(stages.back().world[2], 0.0f, 1e-4);
}

TEST_F(KxPickerTest, ShiftCtrlDragsFollowTheAssetsOwnAxesWithOneAmount) {
    const plat::ui::Point at = pixelOf(SbVec3f(0, 0, 0));
    click(at);
    mouse(MouseAction::LeftDown, at);
    mouse(MouseAction::Move, {at.x + 6, at.y - 40}, true, true);
    EXPECT_FALSE(stages.back().pixels);
    // Mostly up: the move keeps to the asset's y axis.
    EXPECT_NEAR(stages.back().world[0], 0.0f, 1e-4);
    EXPECT_GT(stages.back().world[1], 0.1f);
    ASSERT_FALSE(status.empty());
    // A move along one axis shows a single amount, without the Right and Up pair that a free move
    // shows.
    EXPECT_EQ(status.back().find("Up"), std::string::npos);
    EXPECT_THAT(status.back(), testing::EndsWith(" pt"));
    // Released after the checks because the release ends the gesture and would add further entries
    // behind the ones examined above.
    mouse(MouseAction::LeftUp, {at.x + 6, at.y - 40}, true, true);
}

TEST_F(KxPickerTest, PressAndReleaseWithoutMovingMakesNoCommand) {
    const plat::ui::Point at = pixelOf(SbVec3f(0, 0, 0));
    click(at);
    const uint32_t steps = undoSteps();
    mouse(MouseAction::LeftDown, at);
    // Three pixels stay within the four-pixel threshold, so this counts as a click on a box that
    // is already selected.
    mouse(MouseAction::Move, {at.x + 3, at.y});
    mouse(MouseAction::LeftUp, {at.x + 3, at.y});
    EXPECT_TRUE(stages.empty());
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_TRUE(selection()->elementIsSelected(box));
}

TEST_F(KxPickerTest, ArrowKeysNudgeByPointsAndRepeatsAddUpToOneStep) {
    click(pixelOf(SbVec3f(0, 0, 0)));
    // One point is 1/72 of a unit, and Shift makes a press count ten. In the last row three
    // presses add up to 3/72, yet the status still shows 1.00 because it reports the latest press.
    struct Case {
        bool shift;
        int presses;
        float units;
        const char* shown;
    } cases[] = {{false, 1, 1.0f / 72, "Right 1.00 pt, Up 0.00 pt"},
                 {true, 1, 10.0f / 72, "Right 10.00 pt, Up 0.00 pt"},
                 {false, 3, 3.0f / 72, "Right 1.00 pt, Up 0.00 pt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.presses) + (c.shift ? " with Shift" : ""));
        const uint32_t steps = undoSteps();
        stages.clear();
        status.clear();
        for (int i = 0; i < c.presses; ++i)
            EXPECT_TRUE(key(KeyEvent::Down, Key::Right, c.shift, i > 0));
        // The key release is what closes the gesture, so a held key makes a single undo step
        // however often it repeats.
        EXPECT_TRUE(key(KeyEvent::Up, Key::Right, c.shift));
        EXPECT_EQ(undoSteps(), steps + 1);
        EXPECT_EQ(stages.front().stage, 0);
        EXPECT_EQ(stages.back().stage, 2);
        // The screen offset of the box centre moved by that many units.
        const float across = viewer->projectToScreen(SbVec3f(c.units, 0, 0))[0] -
                             viewer->projectToScreen(SbVec3f(0, 0, 0))[0];
        // The offset covers the whole run of presses, so for three presses it matches 3/72 of a
        // unit projected to the screen.
        EXPECT_NEAR(stages.back().offset[0], across, 1e-5);
        EXPECT_NEAR(stages.back().offset[1], 0.0f, 1e-5);
        ASSERT_GE(status.size(), 2u);
        EXPECT_EQ(status[status.size() - 2], c.shown);
    }
}

TEST_F(KxPickerTest, ShiftDuringADragSnapsToTheNearestScreenLineWithAGuideLine) {
    const plat::ui::Point at = pixelOf(SbVec3f(0, 0, 0));
    click(at);
    mouse(MouseAction::LeftDown, at);
    mouse(MouseAction::Move, {at.x + 20, at.y - 3});
    // Drops the start and middle stages of the free move, leaving just what the Shift key causes.
    stages.clear();
    // Pressing Shift cancels the move so far and starts a snapped one.
    KeyEvent shiftDown;
    shiftDown.kind = KeyEvent::Down;
    shiftDown.mods.shift = true;
    EXPECT_TRUE(viewer->userKey(shiftDown));
    // The running move gets one more middle stage and its end, then a new gesture starts and gets
    // its first middle. No pointer event is needed for this.
    EXPECT_THAT(stageNumbers(), testing::ElementsAre(1, 2, 0, 1));
    // The old gesture is closed with a zero amount, which takes the box back to where the drag
    // began. The snapped move then starts from there and is not added to the free one.
    EXPECT_EQ(stages[1].offset, SbVec2f(0, 0));
    mouse(MouseAction::Move, {at.x + 40, at.y - 3}, true);
    // The guide lines sit in a switch node: child 0 means they are shown, and -1 means that
    // nothing is.
    EXPECT_EQ(picker->getGuideLines()->whichChild.getValue(), 0);
    EXPECT_EQ(picker->getGuideLines()->getNumLines(), 1u);
    // Snapped onto the horizontal line through the picked point.
    EXPECT_NEAR(stages.back().offset[0], 40.0f / 200, 2e-3);
    EXPECT_NEAR(stages.back().offset[1], 0.0f, 1e-4);
    // Releasing Shift goes back to the free move.
    KeyEvent shiftUp;
    shiftUp.kind = KeyEvent::Up;
    EXPECT_TRUE(viewer->userKey(shiftUp));
    EXPECT_EQ(picker->getGuideLines()->whichChild.getValue(), -1);
    // Without Shift the three pixels upwards count again, giving 3/200 = 0.015. The value is
    // positive because the offset grows upwards while window y grows downwards.
    EXPECT_NEAR(stages.back().offset[1], 3.0f / 200, 1e-3);
    mouse(MouseAction::LeftUp, {at.x + 40, at.y - 3});
    EXPECT_EQ(stages.back().stage, 2);
}

TEST_F(KxPickerTest, TheSelectionToolIsPrimaryAndAllowsTemporaryTools) {
    EXPECT_EQ(text(KxToolMgr::getPrimaryToolName()), "Selection");
    EXPECT_EQ(KxToolMgr::useSecordaryTools(), 1);
    // The command is registered under a name without the Kx prefix, while its type name has it, so
    // the two strings are not interchangeable.
    QbCmd* made = QbCmdRegistryHandle().create(QbString("SetSelectionToolCommand"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isOfType(QbString("KxSetSelectionToolCommand")));
    EXPECT_TRUE(made->isOfType(QbString("KxSetToolCommand")));
    // A command that is created but not run still belongs to the caller. The second one below is
    // handed to the command manager and is not deleted here.
    delete made;
    // Switching away turns temporary tools off; the picker stays.
    KxSetToolCommand::setTool(QbString("Nonsense"));
    // An unknown tool name leaves the current tool as it was.
    EXPECT_EQ(current(), "Selection");
    auto* off = static_cast<KxSetToolCommand*>(
        QbCmdRegistryHandle().create(QbString("SetSelectionToolCommand")));
    KxCmdMgr::executeFor(doc->getMetaMgr(), off);
    EXPECT_EQ(KxToolMgr::useSecordaryTools(), 0);
    EXPECT_EQ(doc->getPickerGroup(), picker);
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterHandleToolDll")));
}

// An effect that moves the box and leaves the tools on.
class BoxMovingEffect : public KxStubEffect {
public:
    BoxMovingEffect(KxMetaMgr* meta, KxAsset* target) : KxStubEffect(meta, nullptr), box(target) {}
    KxAsset* getManipAsset() override { return box; }
    // The tools have to stay on, so that the press gets as far as the picker and can be turned
    // down there.
    bool disablesAllTools() const override { return false; }

private:
    KxAsset* box;
};

TEST_F(KxPickerTest, AClickOnTheSelectedEffectsAssetBeepsAndKeepsTheEffect) {
    auto* effect = new BoxMovingEffect(doc->getMetaMgr(), box);
    // The document owns it from here.
    ASSERT_TRUE(doc->getEffectMgr()->addEffect(effect, 0));
    selection()->select(effect, false);
    ASSERT_TRUE(selection()->elementIsSelected(effect->getId()));
    const plat::ui::Point at = pixelOf(SbVec3f(0, 0, 0));
    EXPECT_TRUE(mouse(MouseAction::LeftDown, at));
    // Exactly one beep is expected, with the value 0. The press still counts as handled, as the
    // line above checks.
    EXPECT_THAT(harness.prompts().beeps(), testing::ElementsAre(0u));
    // No move is armed either.
    mouse(MouseAction::Move, {at.x + 30, at.y});
    mouse(MouseAction::LeftUp, {at.x + 30, at.y});
    EXPECT_TRUE(stages.empty());
    EXPECT_TRUE(selection()->elementIsSelected(effect->getId()));
    EXPECT_FALSE(selection()->elementIsSelected(box->getId()));
}

TEST_F(KxPickerTest, AnArrowKeyWithTheButtonDownDoesNothing) {
    const plat::ui::Point at = pixelOf(SbVec3f(0, 0, 0));
    click(at);
    mouse(MouseAction::LeftDown, at);
    // With the button down the key event is reported as not handled and starts no nudge, which
    // would otherwise run alongside the armed drag.
    EXPECT_FALSE(key(KeyEvent::Down, Key::Right));
    EXPECT_FALSE(key(KeyEvent::Up, Key::Right));
    mouse(MouseAction::LeftUp, at);
    EXPECT_TRUE(stages.empty());
}

}  // namespace
