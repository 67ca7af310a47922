/*
 * Checks a hook-shaped dragger, first as a bare node and then under simulated mouse drags in a
 * small world of two boxes. The bare tests read its parts, switches, motion matrix and bounding
 * box directly. The drag tests project world points to pixels, press, move and release there, and
 * then compare the hook, the boxes, the undo buffer and a log of executed motion commands. The
 * logs are fixture members registered by address with the command manager, so each TearDown
 * unregisters its log before the fixture is destroyed. Construction aid mode and the bounding box
 * flags are static dragger state and are put back after each test.
 */
#include <DragSimulator.h>

#include <scenecore/JwDragger.h>
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwMotionCommands.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/JwTovraHookDragger.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSphere.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoTranslation.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvTransform.h>

#include <functional>
#include <memory>
#include <vector>

#include "../support/EditingTestSupport.h"
#include "../support/WorldFileSupport.h"

namespace {

// Lets the test read the private switch parts.
class OpenTovraHookDragger : public JwTovraHookDragger {
public:
    using JwTovraHookDragger::getAnyPart;
};

class JwTovraHookDraggerTest : public EditingTest {
protected:
    // The dragger's class is registered once per suite, before SetUp constructs the first
    // instance.
    static void SetUpTestSuite() {
        EditingTest::SetUpTestSuite();
        JwTovraHookDragger::initClass();
    }
    void SetUp() override {
        EditingTest::SetUp();
        hook = new OpenTovraHookDragger;
        // A new node starts with no references. This one keeps the hook alive when a test adds it
        // to a root and then releases that root.
        hook->ref();
    }
    void TearDown() override {
        hook->unref();
        // Both flags are static and would carry over into later tests. Resetting them here rather
        // than in the test body also covers a test that stopped early.
        JwDragger::setBboxIsForViewAll(0);
        JwDragger::setIgnoreAllInBbox(0);
        EditingTest::TearDown();
    }
    // Returns the switch's child index, where -1 means no child is drawn and -3 means all of them
    // are. The name must belong to an existing switch part, because the result is cast and
    // followed directly.
    int shown(const char* part) {
        return static_cast<SoSwitch*>(hook->getAnyPart(part, FALSE))->whichChild.getValue();
    }

    OpenTovraHookDragger* hook = nullptr;
};

TEST_F(JwTovraHookDraggerTest, BuildsItsPartsFromTheSceneWithOneScreenSize) {
    auto* size = static_cast<JwMinSizeMaxSize*>(hook->getAnyPart("minSizeMaxSize", FALSE));
    ASSERT_NE(size, nullptr);
    // Equal lower and upper limits leave a single permitted size, 75 pixels.
    EXPECT_EQ(size->minSizeInPixels.getValue(), 75);
    EXPECT_EQ(size->maxSizeInPixels.getValue(), 75);
    EXPECT_FALSE(size->recalcAlways.getValue());
    for (const char* part :
         {"overallStyle", "initialPlacementGeom", "placer", "placerActive", "carrier",
          "carrierActive", "xCircleFeedback", "yCircleFeedback", "zCircleFeedback"}) {
        auto* group = static_cast<SoGroup*>(hook->getAnyPart(part, FALSE));
        // The assertion ends the test on a missing part, so the child count below is only read
        // from a real group.
        ASSERT_NE(group, nullptr) << part;
        EXPECT_GT(group->getNumChildren(), 0) << part;
    }
    // The scene names no axis marker: that part stays empty.
    auto* marker = static_cast<SoGroup*>(hook->getAnyPart("circleXAxisFeedbackActive", FALSE));
    // A part that was never built and a group without children both count as empty. The null test
    // has to come first.
    EXPECT_TRUE(marker == nullptr || marker->getNumChildren() == 0);
    for (const char* locate : {"placerLocate", "carrierLocate", "rotatorLocate"}) {
        auto* h = static_cast<SoLocateHighlight*>(hook->getAnyPart(locate, FALSE));
        ASSERT_NE(h, nullptr) << locate;
        EXPECT_EQ(h->color.getValue(), SbColor(0.8f, 0.3f, 0.1f));
        EXPECT_EQ(h->style.getValue(), SoLocateHighlight::EMISSIVE_DIFFUSE);
    }
    for (const char* sw :
         {"initialPlacementGeomSwitch", "circleXAxisFeedbackSwitch",
          "circleFeedbackTransformSwitch", "xCircleFeedbackSwitch", "yCircleFeedbackSwitch",
          "zCircleFeedbackSwitch", "rotatorActiveSubSwitch"})
        EXPECT_EQ(shown(sw), -1) << sw;
    // Child 0 is the idle look of the grips, the same state that setHighlight(0) gives in the next
    // test.
    for (const char* sw : {"placerSwitch", "carrierSwitch", "rotatorSwitch"})
        EXPECT_EQ(shown(sw), 0) << sw;
    EXPECT_EQ(hook->getWhatMovesToRespondTo(), 19);
}

// One hook goes through the three cases in order. The value 1 switches the grips to child 1 and
// the rotator's sub-switch to all children, 0 puts both back, and 2 opens the sub-switch while the
// grips stay on child 0. As 0 runs between 1 and 2, the -3 expected for 2 must come from that call
// and cannot be left over from the first.
TEST_F(JwTovraHookDraggerTest, HighlightShowsTheActiveGripsOnlyForOne) {
    const struct {
        int on;
        int grips;
        int sub;
    } cases[] = {{1, 1, -3}, {0, 0, -1}, {2, 0, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on);
        hook->setHighlight(c.on);
        for (const char* sw : {"placerSwitch", "carrierSwitch", "rotatorSwitch"})
            EXPECT_EQ(shown(sw), c.grips) << sw;
        EXPECT_EQ(shown("rotatorActiveSubSwitch"), c.sub);
    }
}

TEST_F(JwTovraHookDraggerTest, ValueChangesNeverLeaveAScale) {
    SbMatrix m;
    // Three different scale factors go in with a translation and a turn of 0.5 radians about y.
    // The scale has to come back as 1, 1, 1 with the other two unchanged.
    m.setTransform(SbVec3f(1, 2, 3), SbRotation(SbVec3f(0, 1, 0), 0.5f), SbVec3f(2, 3, 4));
    hook->setMotionMatrix(m);
    SbVec3f t, s;
    SbRotation r, so;
    // Splits the matrix into translation, rotation, scale and scale orientation. Only the scale
    // and translation are checked from here; the rotation is checked through getDraggerPlacement
    // below.
    SoDragger::getTransformFast(hook->getMotionMatrix(), t, r, s, so);
    EXPECT_TRUE(s.equals(SbVec3f(1, 1, 1), 1e-5f));
    EXPECT_TRUE(t.equals(SbVec3f(1, 2, 3), 1e-5f));
    SbVec3f placed;
    SbRotation turned;
    hook->getDraggerPlacement(placed, turned);
    EXPECT_TRUE(placed.equals(SbVec3f(1, 2, 3), 1e-5f));
    EXPECT_TRUE(turned.equals(SbRotation(SbVec3f(0, 1, 0), 0.5f), 1e-5f));
}

// Measures the same root three times, each time with a fresh action, while the static flags are
// switched on one after the other. The order matters because the first flag is still set during
// the last measurement.
TEST_F(JwTovraHookDraggerTest, ViewAllFramesTheHooksCentreOnly) {
    SbMatrix m;
    m.setTranslate(SbVec3f(5, -1, 2));
    hook->setMotionMatrix(m);
    auto* root = new SoSeparator;
    // Applying an action to a node without references could delete it when the action lets go, so
    // the root is referenced first.
    root->ref();
    root->addChild(hook);
    SoGetBoundingBoxAction box(SbViewportRegion(200, 200));
    box.apply(root);
    EXPECT_GT((box.getBoundingBox().getMax() - box.getBoundingBox().getMin())[1],
              0.0f);  // drawn size counts normally

    JwDragger::setBboxIsForViewAll(1);
    SoGetBoundingBoxAction viewAll(SbViewportRegion(200, 200));
    viewAll.apply(root);
    // Minimum, maximum and centre all equal the hook's translation, so the box has shrunk to a
    // single point and the drawn geometry adds nothing.
    EXPECT_TRUE(viewAll.getBoundingBox().getMin().equals(SbVec3f(5, -1, 2), 1e-5f));
    EXPECT_TRUE(viewAll.getBoundingBox().getMax().equals(SbVec3f(5, -1, 2), 1e-5f));
    EXPECT_TRUE(viewAll.getCenter().equals(SbVec3f(5, -1, 2), 1e-5f));

    // The view-all flag is still on here, so the empty box also shows that ignoring takes
    // precedence over it.
    JwDragger::setIgnoreAllInBbox(1);
    SoGetBoundingBoxAction ignored(SbViewportRegion(200, 200));
    ignored.apply(root);
    EXPECT_TRUE(ignored.getBoundingBox().isEmpty());
    // Deletes the root and drops its hold on the hook, which lives on through the reference taken
    // in SetUp.
    root->unref();
}

}  // namespace

namespace {

// Notes the whatToMove of each motion command run for the first time.
struct HookCommandLog {
    // Static so that it fits the callback signature; the log itself arrives through the data
    // pointer. The type test must precede the cast, since the manager reports other kinds of
    // command too.
    static void record(void* data, JwCommand* command, int) {
        if (!command->isOfType(JwRotateAndTranslateCommand::getClassTypeId())) return;
        auto* self = static_cast<HookCommandLog*>(data);
        auto* motion = static_cast<JwMotionCommand*>(command);
        // A command may be executed again for later pointer moves, so it is recognised by address
        // and logged once. Runs A, A, B, A leave two entries, each with the whatToMove of its
        // first run.
        for (JwMotionCommand* seen : self->seen)
            if (seen == motion) return;
        self->seen.push_back(motion);
        self->whatMoves.push_back(motion->whatToMove.getValue());
    }
    std::vector<JwMotionCommand*> seen;  // compared only, never followed
    std::vector<int> whatMoves;
};

// A selected box at the origin and a box tilted about z at x = 4, seen from
// above and in front; the hook stands in front of the first box.
class JwTovraHookDragTest : public EditingTest {
protected:
    static void SetUpTestSuite() {
        EditingTest::SetUpTestSuite();
        JwTovraHookDragger::initClass();
    }
    // Reads the world, selects the first box, then builds the simulator and the hook. The execute
    // callback is added last, so commands run during setup are not logged. A fatal assertion in
    // here skips the test body, but TearDown still runs.
    void SetUp() override {
        EditingTest::SetUp();
        scene = makeCurrentScene();
        SoInput in;
        // A default Box spans -1 to 1, so the first box has its top at y = 1. The second is
        // centred at x = 3 and turned 0.4 radians about z, which tips its top normal to about
        // (-0.39, 0.92, 0).
        static const char world[] =
            "#VRML V2.0 utf8\n"
            "Transform { children Shape { geometry Box {} } }\n"
            "Transform { translation 3 0 0 rotation 0 0 1 0.4 children Shape { geometry Box {} } "
            "}\n";
        // The length leaves out the string's terminating null, which is not part of the world
        // text.
        in.setBuffer(world, sizeof world - 1);
        ZvFileContext context;
        SoNodeList nodes;
        ASSERT_TRUE(ZvDB::readAll(&in, &context, nodes));
        ASSERT_EQ(nodes.getLength(), 2);
        for (int i = 0; i < nodes.getLength(); ++i) {
            auto* node = static_cast<ZvNode*>(nodes[i]);
            ASSERT_EQ(JwObject::objectify(node), node);
            scene->getSceneRoot()->addChild(node);
        }
        // The path runs from the scene root to child 0, the untilted box. The reference held
        // across the command keeps it alive until the selection has been made.
        auto* path = new SoPath(scene->getSceneRoot());
        path->append(0);
        path->ref();
        runInCommand([&] { scene->selectOnly(new JwSelection(path)); });
        path->unref();
        // The camera stands at x = 1.5, halfway between the box centres at 0 and 3, and looks down
        // by 0.6 radians so that both top faces are in view.
        sim = std::make_unique<DragSimulator>(
            "PerspectiveCamera { position 1.5 6 8 orientation 1 0 0 -0.6 }");
        sim->getRoot()->addChild(scene->getSceneRoot());
        hook = new OpenTovraHookDragger;
        SbMatrix at;
        at.setTranslate(hookAt);
        hook->setMotionMatrix(at);
        // The simulator's root now owns the hook. The raw pointer in the fixture is valid only
        // until sim is reset.
        sim->getRoot()->addChild(hook);
        manager()->addExecuteCallback(&HookCommandLog::record, &log_);
    }
    void TearDown() override {
        // Unregistering comes first, so that nothing executed during the rest of the teardown
        // reaches the log.
        manager()->removeExecuteCallback(&HookCommandLog::record, &log_);
        sim.reset();
        // Covers a test that ended in the middle of a drag and so never reached the release that
        // switches the mode off.
        JwDragger::setInConstructionAidMode(FALSE);
        EditingTest::TearDown();
    }
    // Indexes follow the order of the world text: 0 is the selected box at the origin, 1 is the
    // tilted one.
    ZvTransform* box(int i) const {
        return static_cast<ZvTransform*>(scene->getSceneRoot()->getChild(i));
    }
    // Presses at the hook's centre and drags onto the tilted box's top face.
    void dragOntoTiltedFace(const std::function<void()>& midDrag) {
        const SbVec2s from = sim->pixelOf(hookAt);
        ASSERT_TRUE(sim->press(from));
        // The tilted top face crosses x = 3 at a height of 1 / cos 0.4, about 1.09. A point at
        // 1.05 lies just beneath it, so the view ray through its pixel meets that face close by.
        const SbVec2s to = sim->pixelOf(SbVec3f(3.0f, 1.05f, 0.0f));
        // Multiplying before dividing keeps whole-pixel rounding from adding up. A distance of 20
        // gives offsets 2, 5, 7, 10, 12, 15, 17, 20 and ends exactly on the target, where eight
        // steps of 20 / 8 = 2 would stop at 16.
        for (int step = 1; step <= 8; ++step)
            sim->move(SbVec2s(from[0] + (to[0] - from[0]) * step / 8,
                              from[1] + (to[1] - from[1]) * step / 8));
        // Runs after the last move with the button still down, so the caller sees the state of a
        // live drag.
        midDrag();
        sim->release(to);
    }

    // The first box's front face is at z = 1, which puts the hook 1.5 units in front of it.
    const SbVec3f hookAt{0.0f, 0.0f, 2.5f};
    JwScene* scene = nullptr;
    std::unique_ptr<DragSimulator> sim;
    OpenTovraHookDragger* hook = nullptr;
    HookCommandLog log_;
};

// The box is selected throughout, so its unchanged translation shows that the placer grip leaves
// the selection alone.
TEST_F(JwTovraHookDragTest, PlacerMovesTheHookAloneInConstructionAidMode) {
    const SbVec3f before = box(0)->translation.getValue();
    dragOntoTiltedFace([&] {
        EXPECT_EQ(hook->getCurrentPart(), JwTovraHookDragger::PLACER);
        EXPECT_TRUE(JwDragger::isInConstructionAidMode());
        // The hook travels under the pointer. While it cannot be picked, a pick can reach the face
        // behind it.
        EXPECT_FALSE(hook->isPickable());
        // The hook stands on the face: its normal leans towards -x.
        EXPECT_LT(hook->getTovraplaneNormal()[0], -0.2f);
    });
    // Eight moves and a release amount to one command. The assertion also guards the index below.
    ASSERT_EQ(log_.whatMoves.size(), 1u);
    EXPECT_EQ(log_.whatMoves[0], JwMotionCommand::TOVRA_HOOK);
    EXPECT_TRUE(box(0)->translation.getValue() == before);
    EXPECT_EQ(hook->getCurrentPart(), JwTovraHookDragger::NO_PART);
    EXPECT_FALSE(JwDragger::isInConstructionAidMode());
    EXPECT_TRUE(hook->isPickable());
}

}  // namespace

namespace {

// Shift goes down and up again while the pointer rests on the tilted face. The placer must remain
// the current grip after both changes, and only the release ends the drag.
TEST_F(JwTovraHookDragTest, AModifierMidDragRestartsOnTheSameGripInConstructionAidMode) {
    dragOntoTiltedFace([&] {
        sim->setModifiers(true, false);
        ASSERT_TRUE(sim->keyPress(0xFFE1));
        EXPECT_EQ(hook->getCurrentPart(), JwTovraHookDragger::PLACER);
        EXPECT_TRUE(JwDragger::isInConstructionAidMode());
        sim->setModifiers(false, false);
        ASSERT_TRUE(sim->keyRelease(0xFFE1));
        EXPECT_EQ(hook->getCurrentPart(), JwTovraHookDragger::PLACER);
    });
    EXPECT_EQ(hook->getCurrentPart(), JwTovraHookDragger::NO_PART);
    EXPECT_FALSE(JwDragger::isInConstructionAidMode());
    // The number of commands is left open because each restart may add one. Requiring at least one
    // keeps the loop below from passing without checking anything.
    ASSERT_FALSE(log_.whatMoves.empty());
    for (int moved : log_.whatMoves) EXPECT_EQ(moved, JwMotionCommand::TOVRA_HOOK);
}

TEST_F(JwTovraHookDragTest, AHookMoveAfterAGestureUndoes) {
    const SbMatrix before = hook->getMotionMatrix();
    runInCommand([&] {
        // The old matrix has to be saved before it is changed, and within the same command, so
        // that a single undo brings it back exactly.
        hook->saveUndoItemsForMotionGesture();
        SbMatrix moved;
        moved.setTranslate(SbVec3f(2, 0, 0));
        hook->setMotionMatrix(moved);
    });
    EXPECT_FALSE(hook->getMotionMatrix() == before);
    scene->getUndoBuffer()->undo(1);
    EXPECT_TRUE(hook->getMotionMatrix() == before);
}

using JwTovraHookSnapTest = JwTovraHookDragTest;

TEST_F(JwTovraHookSnapTest, TheHookIsTheSnapSourceUntilSwitchedOff) {
    JwSnapManager* snaps = JwManagerManager::getSnapManager();
    ASSERT_NE(snaps, nullptr);
    EXPECT_FALSE(hook->isSnapSourceInstalled());
    hook->enableSnapSource(TRUE);
    ASSERT_TRUE(hook->isSnapSourceInstalled());
    JwSnapSource* source = snaps->getSnapSource();
    EXPECT_EQ(source->sourceType.getValue(), JwSnapSource::POINTS);
    ASSERT_NE(source->pathToPoints.getValue(), nullptr);
    // The full length also counts nodes hidden inside the dragger, where the motionMatrix part
    // lives. The last node is therefore the part itself rather than the dragger around it.
    const SoPath* toPoints = source->pathToPoints.getValue();
    EXPECT_EQ(toPoints->getNode(toPoints->getFullLength() - 1),
              hook->getAnyPart("motionMatrix", FALSE));
    ASSERT_NE(source->pathToSource.getValue(), nullptr);
    const SoPath* toSource = source->pathToSource.getValue();
    EXPECT_EQ(toSource->getNode(toSource->getFullLength() - 1), box(0));

    hook->enableSnapSource(FALSE);
    EXPECT_EQ(snaps->getSnapSource(), nullptr);

    // Switching the hook off leaves another source in place.
    auto* other = new JwSnapSource;
    other->ref();
    hook->enableSnapSource(TRUE);
    // Replaces the hook's source while the hook is still switched on, so the next call must
    // recognise that the installed source is not its own.
    snaps->setSnapSource(other);
    hook->enableSnapSource(FALSE);
    EXPECT_EQ(snaps->getSnapSource(), other);
    EXPECT_FALSE(hook->isSnapSourceInstalled());
    // The manager lets go of the source before the test gives up its own reference.
    snaps->setSnapSource(nullptr);
    other->unref();
}

}  // namespace

namespace {

// Notes the type and whatToMove of every motion command run for the first time.
struct HookMotionLog {
    // Accepts motion commands of every type, so the rotator's commands are logged too. The three
    // vectors grow together: index i describes the same command in each.
    static void record(void* data, JwCommand* command, int) {
        if (!command->isOfType(JwMotionCommand::getClassTypeId())) return;
        auto* self = static_cast<HookMotionLog*>(data);
        auto* motion = static_cast<JwMotionCommand*>(command);
        for (JwMotionCommand* seen : self->seen)
            if (seen == motion) return;
        self->seen.push_back(motion);
        self->types.push_back(motion->getTypeId());
        self->whatMoves.push_back(motion->whatToMove.getValue());
    }
    std::vector<JwMotionCommand*> seen;  // compared only, never followed
    std::vector<SoType> types;
    std::vector<int> whatMoves;
};

// The hook drawn at its own size, the selected box following every gesture
// and, for the rotator, a knob a dragger-directory file could give it.
class JwTovraHookGripTest : public JwTovraHookDragTest {
protected:
    void SetUp() override {
        JwTovraHookDragTest::SetUp();
        auto* size = static_cast<JwMinSizeMaxSize*>(hook->getAnyPart("minSizeMaxSize", FALSE));
        // Zero limits lift the 75 pixel size, so offsets from the hook's centre, such as 1 for the
        // knob or 0.42 for the carrier, can be given in world units.
        size->minSizeInPixels = 0;
        size->maxSizeInPixels = 0;
        auto* path = new SoPath(scene->getSceneRoot());
        path->append(0);
        // The follower applies gestures to the first box, the same one the base fixture selected,
        // so the tests can see it move.
        follower = std::make_unique<GestureFollower>(path);
        manager()->addExecuteCallback(&HookMotionLog::record, &motions);
    }
    void TearDown() override {
        manager()->removeExecuteCallback(&HookMotionLog::record, &motions);
        // The follower goes before the base teardown, since its path leads into the scene.
        follower.reset();
        JwTovraHookDragTest::TearDown();
    }
    // The translation precedes the sphere so that it shifts it, and the separator keeps that shift
    // from reaching other parts. The knob ends up one unit to the right of the hook's centre,
    // where the test presses.
    void giveTheRotatorAKnob() {
        auto* knob = new SoSeparator;
        auto* at = new SoTranslation;
        at->translation.setValue(1, 0, 0);
        auto* ball = new SoSphere;
        ball->radius = 0.15f;
        knob->addChild(at);
        knob->addChild(ball);
        ASSERT_TRUE(hook->setPart("rotator", knob));
    }
    int shownOf(const char* part) const {
        return static_cast<SoSwitch*>(hook->getAnyPart(part, FALSE))->whichChild.getValue();
    }

    std::unique_ptr<GestureFollower> follower;
    HookMotionLog motions;
};

TEST_F(JwTovraHookGripTest, ShiftDuringARotatorDragShowsThreeRingsInOneUndoStep) {
    giveTheRotatorAKnob();
    const SbVec2s knob = sim->pixelOf(hookAt + SbVec3f(1, 0, 0));
    ASSERT_TRUE(sim->press(knob));
    ASSERT_EQ(hook->getCurrentPart(), JwTovraHookDragger::ROTATOR);
    EXPECT_EQ(shownOf("circleXAxisFeedbackSwitch"), 0);
    sim->move(SbVec2s(knob[0] - 10, knob[1] + 15));
    sim->move(SbVec2s(knob[0] - 20, knob[1] + 30));
    sim->setModifiers(true, false);
    // Shift in mid-drag restarts the gesture on the same grip: the rotation about one axis ends
    // and a free one begins, with a ring for each axis.
    ASSERT_TRUE(sim->keyPress(DragSimulator::LEFT_SHIFT));
    EXPECT_EQ(hook->getCurrentPart(), JwTovraHookDragger::ROTATOR);
    for (const char* ring :
         {"xCircleFeedbackSwitch", "yCircleFeedbackSwitch", "zCircleFeedbackSwitch"})
        EXPECT_EQ(shownOf(ring), 0) << ring;
    sim->move(SbVec2s(knob[0] - 30, knob[1] + 40));
    sim->release(SbVec2s(knob[0] - 30, knob[1] + 40));
    sim->setModifiers(false, false);

    ASSERT_EQ(motions.types.size(), 2u);
    EXPECT_EQ(motions.types[0], JwRotate1DCommand::getClassTypeId());
    EXPECT_EQ(motions.types[1], JwRotate3DCommand::getClassTypeId());
    for (int moved : motions.whatMoves)
        EXPECT_EQ(moved, JwMotionCommand::SELECTION | JwMotionCommand::TOVRA_HOOK);
    // Makes sure that the box really turned; otherwise the comparison after the undo would prove
    // nothing.
    EXPECT_FALSE(box(0)->rotation.getValue().equals(SbRotation::identity(), 1e-5f));
    EXPECT_TRUE(motions.seen[1]->getUndoWithLastCommand()) << "the restart joins the step";
    ASSERT_EQ(scene->getUndoBuffer()->getNumToUndo(), 2);
    // The step consists of two linked commands, so both are undone to reach the unrotated box.
    scene->getUndoBuffer()->undo(2);
    EXPECT_TRUE(box(0)->rotation.getValue().equals(SbRotation::identity(), 1e-5f));
    for (const char* ring :
         {"xCircleFeedbackSwitch", "yCircleFeedbackSwitch", "zCircleFeedbackSwitch"})
        EXPECT_EQ(shownOf(ring), -1) << ring;
}

TEST_F(JwTovraHookGripTest, TheCarrierMovesTheSelectionWithTheHookThenRestoresPicking) {
    auto* object = static_cast<JwTangibleObject*>(box(0)->getObject());
    ASSERT_NE(object, nullptr);
    const SbVec3f before = box(0)->translation.getValue();
    // Above the placer, on the carrier's upright bar.
    const SbVec2s from = sim->pixelOf(hookAt + SbVec3f(0, 0.42f, 0));
    ASSERT_TRUE(sim->press(from));
    ASSERT_EQ(hook->getCurrentPart(), JwTovraHookDragger::CARRIER);
    EXPECT_TRUE(JwDragger::isInConstructionAidMode());
    EXPECT_FALSE(object->getNodePickable()) << "what is carried is not picked";
    const SbVec2s to = sim->pixelOf(SbVec3f(3.0f, 1.05f, 0.0f));
    for (int step = 1; step <= 8; ++step)
        sim->move(SbVec2s(from[0] + (to[0] - from[0]) * step / 8,
                          from[1] + (to[1] - from[1]) * step / 8));
    sim->release(to);

    ASSERT_FALSE(motions.whatMoves.empty());
    for (int moved : motions.whatMoves)
        EXPECT_EQ(moved, JwMotionCommand::SELECTION | JwMotionCommand::TOVRA_HOOK);
    // The target is about three units away, so a tolerance of 0.001 only rules out rounding noise.
    EXPECT_FALSE(box(0)->translation.getValue().equals(before, 1e-3f)) << "the box came along";
    EXPECT_TRUE(object->getNodePickable());
    EXPECT_FALSE(JwDragger::isInConstructionAidMode());
    EXPECT_EQ(hook->getCurrentPart(), JwTovraHookDragger::NO_PART);
}

}  // namespace
