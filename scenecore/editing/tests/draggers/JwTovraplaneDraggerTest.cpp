/*
 * Drives a dragger that slides the selected box along the face under the pointer, using simulated
 * mouse and key events on a world of two boxes. Each test presses on the first box's top face or
 * hovers over it, and then checks the logged commands, the feedback switches, the undo buffer or
 * the world as written to disk. The box nodes hang under both the scene root and a writer group,
 * so what a drag changes in the scene shows up in the written file. The command log is registered
 * last in SetUp and removed first in TearDown.
 */
#include <DragSimulator.h>

#include <scenecore/JwDragger.h>
#include <scenecore/JwLayoutGuide.h>
#include <scenecore/JwMotionCBData.h>
#include <scenecore/JwMotionCommands.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSelectionCommands.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTovraplaneDragger.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvWriteAction.h>

#include <testsupport/ScratchDir.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/EditingTestSupport.h"

namespace {

// Key values for the left Shift and left Control keys, as X11 numbers them.
constexpr int kTovraLeftShift = 0xFFE1;
constexpr int kTovraLeftControl = 0xFFE3;

// Notes each motion command the command manager runs for the first time.
struct TovraCommandLog {
    // Picks are counted on every run, while a motion command is stored only the first time it is
    // seen. The pick test comes first because the next line leaves for commands that are not
    // motions.
    static void record(void* data, JwCommand* command, int) {
        auto* self = static_cast<TovraCommandLog*>(data);
        if (command->isOfType(JwPickCommand::getClassTypeId())) ++self->picks;
        if (!command->isOfType(JwMotionCommand::getClassTypeId())) return;
        auto* motion = static_cast<JwMotionCommand*>(command);
        for (JwMotionCommand* seen : self->commands)
            if (seen == motion) return;
        // The tests examine these commands after the drag is over, so the log holds a reference to
        // each until its destructor runs.
        motion->ref();
        self->commands.push_back(motion);
    }
    ~TovraCommandLog() {
        for (JwMotionCommand* c : commands) c->unref();
    }
    std::vector<JwMotionCommand*> commands;
    int picks = 0;
};

// Two boxes read from a world file into the editable scene, seen from
// above and in front so their top faces show; the Tovraplane dragger
// takes presses anywhere in the scene.
class JwTovraplaneDraggerTest : public EditingTest {
protected:
    static void SetUpTestSuite() {
        EditingTest::SetUpTestSuite();
        JwTovraplaneDragger::initClass();
    }
    void SetUp() override {
        EditingTest::SetUp();
        scene = makeCurrentScene();
        worldPath =
            dir.write("world.wrl",
                      "#VRML V2.0 utf8\n"
                      "Transform { children Shape { geometry Box {} } }\n"
                      "Transform { translation 4 0 0 children Shape { geometry Box {} } }\n");
        SoInput in;
        ASSERT_TRUE(in.openFile(worldPath.c_str()));
        ZvFileContext context;
        SoNodeList nodes;
        ASSERT_TRUE(ZvDB::readAll(&in, &context, nodes));
        ASSERT_EQ(nodes.getLength(), 2);
        writer = new ZvGroup;
        writer->ref();
        // The group serves only as a container: its children are written without the group around
        // them, which gives a world with two top-level transforms like the one read in.
        writer->setWritingChildrenOnly(TRUE);
        for (int i = 0; i < nodes.getLength(); ++i) {
            auto* node = static_cast<ZvNode*>(nodes[i]);
            ASSERT_EQ(JwObject::objectify(node), node);
            scene->getSceneRoot()->addChild(node);
            writer->addChild(node);
        }
        // From (0, 6, 6), a downward pitch of 45 degrees points the view straight at the origin,
        // the first box's centre.
        sim = std::make_unique<DragSimulator>(
            "PerspectiveCamera { position 0 6 6 orientation 1 0 0 -0.785398 }");
        sim->getRoot()->addChild(scene->getSceneRoot());
        dragger = new JwTovraplaneDragger;
        sim->getRoot()->addChild(dragger);
        // Makes presses on the boxes themselves start a translation, so no handle has to be hit.
        dragger->setTranslateInitiator(scene->getSceneRoot());
        manager()->addExecuteCallback(&TovraCommandLog::record, &log_);
    }
    void TearDown() override {
        manager()->removeExecuteCallback(&TovraCommandLog::record, &log_);
        sim.reset();
        // The writer is still null if an assertion stopped SetUp before it was created.
        if (writer != nullptr) writer->unref();
        EditingTest::TearDown();
    }
    ZvTransform* box(int i) const {
        return static_cast<ZvTransform*>(scene->getSceneRoot()->getChild(i));
    }
    // Kept out of SetUp because one test needs a scene with nothing selected.
    void selectFirstBox() {
        auto* path = new SoPath(scene->getSceneRoot());
        path->append(0);
        path->ref();
        runInCommand([&] { scene->selectOnly(new JwSelection(path)); });
        path->unref();
    }
    std::string writeWorld(const std::string& name) {
        SoOutput out;
        EXPECT_TRUE(out.openFile(dir.file(name).c_str()));
        ZvFileContext context;
        ZvWriteAction(&context, &out).apply(writer);
        // The file is closed before it is read back, so that buffered output has reached the disk.
        out.closeFile();
        return dir.read(name);
    }
    int whichChild(SoSFNode& part) const {
        auto* sw = static_cast<SoSwitch*>(part.getValue());
        // The value -99 is no switch setting, so a missing part cannot be mistaken for a hidden
        // one, which gives -1.
        return sw != nullptr ? sw->whichChild.getValue() : -99;
    }
    SbVec2s topOfFirstBox() const { return sim->pixelOf(SbVec3f(0, 1, 0)); }
    // A drag from the top face, the pointer moving right in 10-pixel steps.
    void dragRight(int pixels, const std::function<void(int)>& atStep = nullptr) {
        const SbVec2s from = topOfFirstBox();
        ASSERT_TRUE(sim->press(from));
        // For 80 pixels the pointer stops at 10, 20 and so on up to 80, with atStep called after
        // each move, and the release repeats the last position.
        for (int dx = 10; dx <= pixels; dx += 10) {
            sim->move(SbVec2s(from[0] + dx, from[1]));
            if (atStep) atStep(dx);
        }
        sim->release(SbVec2s(from[0] + pixels, from[1]));
    }

    testsupport::ScratchDir dir{"tovraplane"};
    std::string worldPath;
    JwScene* scene = nullptr;
    ZvGroup* writer = nullptr;
    std::unique_ptr<DragSimulator> sim;
    JwTovraplaneDragger* dragger = nullptr;
    TovraCommandLog log_;
};

TEST_F(JwTovraplaneDraggerTest, WithNothingSelectedItIgnoresEverything) {
    const SbVec2s from = topOfFirstBox();
    EXPECT_FALSE(sim->move(from));
    EXPECT_EQ(whichChild(dragger->allFeedbackSwitch), -1);
    // Press and move return whether the event was handled, so false means that the dragger let it
    // pass.
    EXPECT_FALSE(sim->press(from));
    sim->move(SbVec2s(from[0] + 40, from[1]));
    sim->release(SbVec2s(from[0] + 40, from[1]));
    EXPECT_TRUE(log_.commands.empty());
    EXPECT_EQ(whichChild(dragger->allFeedbackSwitch), -1);
}

// One pixel of travel is too little to count as a drag. The press is taken all the same, because
// the dragger cannot yet know which it will be.
TEST_F(JwTovraplaneDraggerTest, ATinyClickIssuesNothingAndLeavesTheReleaseUnhandled) {
    selectFirstBox();
    const SbVec2s from = topOfFirstBox();
    ASSERT_TRUE(sim->press(from));
    sim->move(SbVec2s(from[0] + 1, from[1]));
    // The release goes on to the scene's picker, which takes it as a click.
    sim->release(SbVec2s(from[0] + 1, from[1]));
    EXPECT_TRUE(log_.commands.empty());
    EXPECT_EQ(log_.picks, 1);
    EXPECT_FALSE(dragger->isDragMoving());
}

// The tracking switch shows child 0 without a modifier, 1 with Shift and 2 with Control. It
// follows the key events alone, as the pointer does not move in between.
TEST_F(JwTovraplaneDraggerTest, HoverShowsTheCursorFeedbackOfTheModifiers) {
    selectFirstBox();
    sim->move(topOfFirstBox());
    EXPECT_EQ(whichChild(dragger->allFeedbackSwitch), -3);
    EXPECT_EQ(whichChild(dragger->cursorTrackingFeedbackSwitch), 0);
    // The pointer sits on a whole pixel, so the point found on the face can differ slightly from
    // the exact (0, 1, 0).
    EXPECT_TRUE(dragger->getFeedbackPoint().equals(SbVec3f(0, 1, 0), 0.05f));
    sim->keyPress(kTovraLeftControl);
    EXPECT_EQ(whichChild(dragger->cursorTrackingFeedbackSwitch), 2);
    sim->keyRelease(kTovraLeftControl);
    sim->keyPress(kTovraLeftShift);
    EXPECT_EQ(whichChild(dragger->cursorTrackingFeedbackSwitch), 1);
    sim->keyRelease(kTovraLeftShift);
    // Off the boxes there is nothing to show.
    sim->move(SbVec2s(2, 2));
    EXPECT_EQ(whichChild(dragger->allFeedbackSwitch), -1);
}

TEST_F(JwTovraplaneDraggerTest, ShiftMidDragKeepsToOneDirectionInOneUndoStep) {
    selectFirstBox();
    dragRight(80, [&](int dx) {
        // The key goes down after the move to 30, so moves 10 to 30 belong to the plane command
        // and 40 to 80 to the line command that replaces it.
        if (dx == 30) sim->keyPress(kTovraLeftShift);
    });
    sim->keyRelease(kTovraLeftShift);
    ASSERT_EQ(log_.commands.size(), 2u);
    EXPECT_TRUE(log_.commands[0]->isOfType(JwTranslateInPlaneCommand::getClassTypeId()));
    EXPECT_TRUE(log_.commands[1]->isOfType(JwTranslateInLineCommand::getClassTypeId()));
    EXPECT_TRUE(log_.commands[1]->getUndoWithLastCommand());
    EXPECT_EQ(scene->getUndoBuffer()->getNumToUndo(), 2) << "one undo step of both commands";
}

TEST_F(JwTovraplaneDraggerTest, DragOnATopFaceMovesTheBoxInItsPlaneAndUndoes) {
    selectFirstBox();
    const std::string original = writeWorld("original.wrl");
    // The listener's path starts at the writer group and ends at its child 0, the same node as the
    // first box in the scene. It responds to selection gestures only.
    JwMotionCBData listener(new SoPath(writer), JwMotionGesture::SELECTION);
    listener.getPathToNode()->append(0);
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    motion->addGestureStartCallback(JwMotionCBData::gestureStartCB, &listener);
    motion->addGestureMiddleCallback(JwMotionCBData::gestureMiddleCB, &listener);
    motion->addGestureEndCallback(JwMotionCBData::gestureEndCB, &listener);
    dragRight(80);
    // The listener is a local object, so its callbacks must be gone before the test returns.
    motion->removeGestureStartCallback(JwMotionCBData::gestureStartCB, &listener);
    motion->removeGestureMiddleCallback(JwMotionCBData::gestureMiddleCB, &listener);
    motion->removeGestureEndCallback(JwMotionCBData::gestureEndCB, &listener);

    ASSERT_EQ(log_.commands.size(), 1u);
    ASSERT_TRUE(log_.commands[0]->isOfType(JwTranslateInPlaneCommand::getClassTypeId()));
    EXPECT_EQ(log_.commands[0]->whatToMove.getValue(),
              JwMotionCommand::SELECTION | JwMotionCommand::TOVRA_PLANE);
    EXPECT_EQ(scene->getUndoBuffer()->getNumToUndo(), 1);

    writeWorld("moved.wrl");
    // The moved world is parsed again from disk, so the check covers what is saved and not just
    // the node in memory.
    SoInput in;
    ASSERT_TRUE(in.openFile(dir.file("moved.wrl").c_str()));
    ZvFileContext context;
    SoNodeList moved;
    ASSERT_TRUE(ZvDB::readAll(&in, &context, moved));
    ASSERT_EQ(moved.getLength(), 2);
    const SbVec3f t = static_cast<ZvTransform*>(moved[0])->translation.getValue();
    EXPECT_GT(t[0], 0.5f) << dir.read("moved.wrl");
    EXPECT_EQ(t[1], 0.0f) << "the top face's plane keeps y";
    EXPECT_TRUE(static_cast<ZvTransform*>(moved[1])->translation.getValue() == SbVec3f(4, 0, 0));

    scene->getUndoBuffer()->undo(1);
    // The comparison is on the whole text, so anything the drag left behind in either box would
    // show.
    EXPECT_EQ(writeWorld("undone.wrl"), original);
}

// Adds nothing of its own; the test only needs a guide to be registered next to the snap source.
class QuietTovraGuide : public JwLayoutGuide {};

TEST_F(JwTovraplaneDraggerTest, SnappingHidesTheMasterHandlesUntilTheDragEnds) {
    selectFirstBox();
    auto* master =
        dynamic_cast<JwDragger*>(JwManagerManager::getMotionManager()->getMasterDragger());
    ASSERT_NE(master, nullptr);
    // With the rotate handles off beforehand, the starting state is 0, 1, 1. The final check can
    // then tell restoring the earlier state from simply switching everything on.
    master->setRotateHandlesEnabled(FALSE);
    auto handles = [&] { return handleSwitchesOf(master); };
    const std::vector<int> before = handles();
    ASSERT_EQ(before, (std::vector<int>{0, 1, 1}));
    JwSnapManager* snaps = JwManagerManager::getSnapManager();
    auto* source = new JwSnapSource;
    source->ref();
    snaps->setSnapSource(source);
    // Source and guide are both in place before the press, so the drag finds them when it starts.
    snaps->addLayoutGuide(new QuietTovraGuide);

    const SbVec2s from = topOfFirstBox();
    ASSERT_TRUE(sim->press(from));
    sim->move(SbVec2s(from[0] + 20, from[1]));
    EXPECT_EQ(source->snapUsage.getValue(), JwSnapSource::TRANSLATE);
    EXPECT_EQ(handles(), (std::vector<int>{0, 0, 0}));
    // A modifier restart keeps them hidden.
    sim->keyPress(kTovraLeftShift);
    sim->move(SbVec2s(from[0] + 40, from[1]));
    EXPECT_EQ(handles(), (std::vector<int>{0, 0, 0}));
    sim->keyRelease(kTovraLeftShift);
    sim->release(SbVec2s(from[0] + 40, from[1]));
    // The handles return only now: neither the Shift restart nor the key release before this point
    // ends the drag.
    EXPECT_EQ(handles(), before);

    // The shared manager gives up the source before the test drops its own reference.
    snaps->setSnapSource(nullptr);
    source->unref();
}

}  // namespace
