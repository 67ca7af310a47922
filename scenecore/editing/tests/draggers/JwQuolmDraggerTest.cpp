/*
 * Drives a test dragger with simulated presses, moves and releases, and checks the motion
 * commands, gesture broadcasts and undo steps that follow. A press runs the start callback, which
 * sets up the drag chosen by the dragger's mode; each move runs the matching drag routine and
 * records a new current command; a release ends that command. The fixture makes a new scene,
 * simulator and dragger for each test, and a test sets mode and options before it presses. Other
 * tests call the dragger directly, for planes, axis choices, snapping and listening. One test
 * carries a drag through to a world file and back by undo.
 */
#include <DragSimulator.h>

#include <scenecore/JwMotionCBData.h>
#include <scenecore/JwMotionCommands.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwQuolmDragger.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/SoCamera.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvWriteAction.h>

#include <testsupport/ScratchDir.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/EditingTestSupport.h"
#include "../support/WorldFileSupport.h"

namespace {

// A command-issuing dragger with a 4 x 4 flat cube to grab. Its drag start
// sets up the motion a test chooses; each motion event runs that drag.
class FixtureQuolmDragger : public JwQuolmDragger {
    SO_KIT_HEADER(FixtureQuolmDragger);

public:
    enum Mode { ROTATE_1D, TRANSLATE_4WAY, SCALE, OPEN_SPACE };

    static void initClass() {
        // The guard lets initClass be called again without registering the type twice.
        if (classTypeId.isBad())
            SO_KIT_INIT_CLASS(FixtureQuolmDragger, JwQuolmDragger, "TestFixtureQuolmDragger");
    }
    FixtureQuolmDragger() {
        SO_KIT_CONSTRUCTOR(FixtureQuolmDragger);
        SO_KIT_INIT_INSTANCE();
        auto* geometry = new SoSeparator;
        auto* cube = new SoCube;
        cube->width = 4;
        cube->height = 4;
        // Nearly flat, with its front face at z 0.005, so a pixel computed for a point on the z 0
        // plane hits the cube almost exactly at that point.
        cube->depth = 0.01f;
        geometry->addChild(cube);
        setAnyPart("geomSeparator", geometry);
        addStartCallback(&FixtureQuolmDragger::dragStart, this);
        addMotionCallback(&FixtureQuolmDragger::dragMotion, this);
        addFinishCallback(&FixtureQuolmDragger::dragFinish, this);
    }

    // Must agree with what a gesture says it moves: the listening test has a SELECTION gesture
    // followed and a CENTER gesture ignored.
    int getWhatMovesToRespondTo() const override { return JwMotionCommand::SELECTION; }
    using JwDragger::closeEnoughToSnap;
    using JwDragger::getIgnoreAxis;
    using JwDragger::makeMinorAxisPerpendicularIfParallel;
    // Handle switches that keep what they are given.
    int setRotateHandlesEnabled(int flag) override { return exchange(rotateOn, flag); }
    int setScaleHandlesEnabled(int flag) override { return exchange(scaleOn, flag); }
    int setTranslateHandlesEnabled(int flag) override { return exchange(translateOn, flag); }
    int getRotateHandlesEnabled() const override { return rotateOn; }
    int getScaleHandlesEnabled() const override { return scaleOn; }
    int getTranslateHandlesEnabled() const override { return translateOn; }

    // Ends the command in progress; the next motion starts one joined to it.
    void restart() { endMotionCommand(); }
    void tovraplaneFrom(SoPickedPoint* picked) {
        calculateTovraplane(picked, FALSE, TRUE, FALSE, FALSE);
    }

    Mode mode = ROTATE_1D;
    int constrain = FALSE;
    int style = 0;
    std::vector<JwMotionCommand*> commands;  // each held
    // The mixed defaults matter to the save and restore test: restoring them differs from simply
    // switching everything on or off.
    int rotateOn = TRUE, scaleOn = FALSE, translateOn = TRUE;

protected:
    ~FixtureQuolmDragger() override {
        for (JwMotionCommand* c : commands) c->unref();
    }

private:
    // Stores the new flag and hands back the previous one, which is what the three handle setters
    // return.
    static int exchange(int& member, int flag) {
        const int old = member;
        member = flag;
        return old;
    }
    static void dragStart(void* data, SoDragger*) {
        auto* self = static_cast<FixtureQuolmDragger*>(data);
        // Set at the press only. restart() leaves it alone, so a command begun later in the same
        // drag joins the undo step that is already open.
        self->startsNewUndoStep = TRUE;
        self->startNormalizedPosition = self->getNormalizedLocaterPosition();
        const SbMatrix id = SbMatrix::identity();
        switch (self->mode) {
            case ROTATE_1D:
                // The axis runs along z through the origin, square to the cube's face, so moving
                // the pointer 20 degrees round the origin asks for a turn of 20 degrees. These
                // fields are filled before the init call, which receives only the matrix.
                self->dragCenter.setValue(0, 0, 0);
                self->dragAxis.setValue(0, 0, 1);
                self->initRotate1DDrag(id);
                break;
            case TRANSLATE_4WAY:
                self->constrainToAxis = self->constrain;
                // The drag plane passes through the point that was hit and faces z, with x as
                // direction A and y as direction B. A mostly horizontal constrained drag therefore
                // resolves to x.
                self->tovraplanePoint = self->getWorldStartingPoint();
                self->tovraplaneDirA.setValue(1, 0, 0);
                self->tovraplaneDirB.setValue(0, 1, 0);
                self->tovraplaneNormal.setValue(0, 0, 1);
                self->init4WayTranslationDrag(id);
                break;
            case SCALE:
                self->scaleStyle = self->style;
                self->dragCenter.setValue(0, 0, 0);
                self->initMultiScaleDrag(id);
                break;
            // Only the plane is computed here. This mode has no motion step, so it issues no
            // command.
            case OPEN_SPACE: self->calculateTovraplaneOverOpenSpace(FALSE); break;
        }
    }
    static void dragMotion(void* data, SoDragger*) {
        auto* self = static_cast<FixtureQuolmDragger*>(data);
        const SbMatrix id = SbMatrix::identity();
        switch (self->mode) {
            case ROTATE_1D: self->rotate1DDrag(id, JwMotionCommand::SELECTION); break;
            case TRANSLATE_4WAY: self->do4WayTranslationDrag(id, JwMotionCommand::SELECTION); break;
            case SCALE: self->multiScaleDrag(id, JwMotionCommand::SELECTION); break;
            case OPEN_SPACE: break;
        }
        JwMotionCommand* current = self->getCurrentCommand();
        // A drag keeps one current command over many moves, so a command is stored only when it
        // differs from the last one stored. Holding a reference also keeps its address from being
        // reused, which makes the pointer comparison reliable. Current stays null while a drag has
        // not yet begun a command, as below the minimum gesture.
        if (current != nullptr && (self->commands.empty() || self->commands.back() != current)) {
            current->ref();
            self->commands.push_back(current);
        }
    }
    static void dragFinish(void* data, SoDragger*) {
        // Runs on each release, even when the drag never issued a command, as with the undecided
        // scale style.
        static_cast<FixtureQuolmDragger*>(data)->endMotionCommand();
    }
};
SO_KIT_SOURCE(FixtureQuolmDragger, JwQuolmDragger)

// Notes the gesture steps the motion manager broadcasts.
struct GestureSteps {
    explicit GestureSteps(JwMotionManager* manager) : motion(manager) {
        motion->addGestureStartCallback(&GestureSteps::start, this);
        motion->addGestureMiddleCallback(&GestureSteps::middle, this);
        motion->addGestureEndCallback(&GestureSteps::end, this);
    }
    // The manager keeps this object's address as callback data, so the same three function and
    // data pairs are taken out before the object goes away.
    ~GestureSteps() {
        motion->removeGestureStartCallback(&GestureSteps::start, this);
        motion->removeGestureMiddleCallback(&GestureSteps::middle, this);
        motion->removeGestureEndCallback(&GestureSteps::end, this);
    }
    // A copy would not be registered itself, yet its destructor would still ask the manager to
    // remove callbacks.
    GestureSteps(const GestureSteps&) = delete;
    GestureSteps& operator=(const GestureSteps&) = delete;
    static void start(void* d, JwMotionGesture*) {
        static_cast<GestureSteps*>(d)->steps.push_back("start");
    }
    static void middle(void* d, JwMotionGesture*) {
        static_cast<GestureSteps*>(d)->steps.push_back("middle");
    }
    static void end(void* d, JwMotionGesture*) {
        static_cast<GestureSteps*>(d)->steps.push_back("end");
    }

    JwMotionManager* motion;
    std::vector<std::string> steps;
};

class JwQuolmDraggerTest : public EditingTest {
protected:
    static void SetUpTestSuite() {
        // The base suite is set up first, since registering a new node type needs an initialised
        // library.
        EditingTest::SetUpTestSuite();
        FixtureQuolmDragger::initClass();
    }
    void SetUp() override {
        EditingTest::SetUp();
        scene = makeCurrentScene();
        sim = std::make_unique<DragSimulator>("Separator {}");
        dragger = new FixtureQuolmDragger;
        // The root now holds the only reference to the dragger, and the fixture's pointer merely
        // borrows it. Removing the child destroys the dragger, which one test does on purpose.
        sim->getRoot()->addChild(dragger);
    }
    void TearDown() override {
        // Dropping the simulator releases the dragger and the commands it holds while the base
        // fixture's environment is still standing.
        sim.reset();
        EditingTest::TearDown();
    }
    SbVec2s at(float x, float y) const { return sim->pixelOf(SbVec3f(x, y, 0)); }

    JwScene* scene = nullptr;
    std::unique_ptr<DragSimulator> sim;
    FixtureQuolmDragger* dragger = nullptr;
};

// A radius of 1.5 stays inside the cube's half width of 2, so each angle gives a pixel on the
// cube.
SbVec2s onCircle(const DragSimulator& sim, float degrees) {
    const float r = static_cast<float>(degrees * M_PI / 180.0);
    return sim.pixelOf(SbVec3f(1.5f * std::cos(r), 1.5f * std::sin(r), 0));
}

TEST_F(JwQuolmDraggerTest, DiscRotationIsOneRotateCommandAndOneUndoStep) {
    GestureSteps gestures(JwManagerManager::getMotionManager());
    ASSERT_TRUE(sim->press(onCircle(*sim, 0)));
    sim->move(onCircle(*sim, 10));
    sim->move(onCircle(*sim, 20));
    sim->release(onCircle(*sim, 20));
    ASSERT_EQ(dragger->commands.size(), 1u);
    auto* command = dragger->commands[0];
    ASSERT_TRUE(command->isOfType(JwRotate1DCommand::getClassTypeId()));
    // The pixel grid rounds the pointer: 20 degrees within a few tenths.
    EXPECT_NEAR(static_cast<JwRotate1DCommand*>(command)->amount.getValue(), 0.349f, 0.01f);
    // The first move both starts the gesture and sends its first middle step, so two moves give
    // one start and two middles.
    EXPECT_EQ(gestures.steps, (std::vector<std::string>{"start", "middle", "middle", "end"}));
    EXPECT_EQ(dragger->getCurrentCommand(), nullptr);
    EXPECT_EQ(scene->getUndoBuffer()->getNumToUndo(), 1);
}

TEST_F(JwQuolmDraggerTest, RestartedDragJoinsTheUndoStep) {
    ASSERT_TRUE(sim->press(onCircle(*sim, 0)));
    sim->move(onCircle(*sim, 10));
    // Ends the first command at 10 degrees with the button still down; the move to 20 degrees then
    // has to begin a second one.
    dragger->restart();
    sim->move(onCircle(*sim, 20));
    sim->release(onCircle(*sim, 20));
    ASSERT_EQ(dragger->commands.size(), 2u);
    EXPECT_FALSE(dragger->commands[0]->getUndoWithLastCommand());
    EXPECT_TRUE(dragger->commands[1]->getUndoWithLastCommand());
    // A fresh drag opens a new step again.
    ASSERT_TRUE(sim->press(onCircle(*sim, 0)));
    sim->move(onCircle(*sim, 10));
    sim->release(onCircle(*sim, 10));
    ASSERT_EQ(dragger->commands.size(), 3u);
    EXPECT_FALSE(dragger->commands[2]->getUndoWithLastCommand());
}

TEST_F(JwQuolmDraggerTest, ConstrainedTranslationWaitsForTheMinimumGesture) {
    dragger->mode = FixtureQuolmDragger::TRANSLATE_4WAY;
    dragger->constrain = TRUE;
    const SbVec2s from = at(0.5f, 0.5f);
    ASSERT_TRUE(sim->press(from));
    // The pointer has moved only 2 pixels across and 1 up, too little to choose an axis, so no
    // command may exist yet.
    sim->move(SbVec2s(from[0] + 2, from[1] + 1));
    EXPECT_TRUE(dragger->commands.empty()) << "below the minimum gesture";
    // At 30 pixels across against 2 up the direction is clear. The choice falls on x and holds for
    // the next move, which continues the same command.
    sim->move(SbVec2s(from[0] + 30, from[1] + 2));
    sim->move(SbVec2s(from[0] + 40, from[1] + 3));
    sim->release(SbVec2s(from[0] + 40, from[1] + 3));
    ASSERT_EQ(dragger->commands.size(), 1u);
    ASSERT_TRUE(dragger->commands[0]->isOfType(JwTranslateInLineCommand::getClassTypeId()));
    auto* line = static_cast<JwTranslateInLineCommand*>(dragger->commands[0]);
    EXPECT_TRUE(line->lineDirection.getValue() == SbVec3f(1, 0, 0)) << "along dirA";
    EXPECT_GT(line->amount.getValue(), 0.0f);
}

TEST_F(JwQuolmDraggerTest, ScaleCommandsFollowTheScaleStyle) {
    struct Case {
        int style;
        SoType type;
    };
    // The bad type stands for a style that must issue nothing. The remaining rows name the command
    // class expected for their style.
    const Case cases[] = {{0, JwScaleUniformCommand::getClassTypeId()},
                          {2, SoType::badType()},  // undecided: nothing
                          {3, JwScale1DCommand::getClassTypeId()},
                          {1, JwScale2DCommand::getClassTypeId()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        dragger->mode = FixtureQuolmDragger::SCALE;
        dragger->style = c.style;
        // The list keeps growing across the cases because the dragger is shared, so each case is
        // measured against the count at its own start.
        const size_t before = dragger->commands.size();
        ASSERT_TRUE(sim->press(at(1, 1)));
        // The pointer moves straight away from the scale centre, from about 1.41 to 2.12 units, so
        // the drag asks for growth by roughly half.
        sim->move(at(1.5f, 1.5f));
        sim->release(at(1.5f, 1.5f));
        if (c.type.isBad()) {
            EXPECT_EQ(dragger->commands.size(), before);
        } else {
            ASSERT_EQ(dragger->commands.size(), before + 1);
            EXPECT_TRUE(dragger->commands.back()->isOfType(c.type));
        }
    }
}

TEST_F(JwQuolmDraggerTest, TovraplaneOfASideFace) {
    auto* root = new SoSeparator;
    root->ref();
    root->addChild(new SoCube);
    SoRayPickAction pick(SbViewportRegion(100, 100));
    // A default cube spans -1 to 1, so this ray coming from x 10 strikes the face at x 1, at the
    // point (1, 0.2, 0.3). That gives the expected plane: normal x, directions y and z, through
    // the hit point.
    pick.setRay(SbVec3f(10, 0.2f, 0.3f), SbVec3f(-1, 0, 0));
    pick.apply(root);
    SoPickedPoint* picked = pick.getPickedPoint();
    ASSERT_NE(picked, nullptr);
    // The picked point belongs to the pick action, so it is used while both the action and the
    // scene are alive.
    dragger->tovraplaneFrom(picked);
    EXPECT_TRUE(dragger->getTovraplaneNormal().equals(SbVec3f(1, 0, 0), 1e-6f));
    EXPECT_TRUE(dragger->getTovraplaneDirA().equals(SbVec3f(0, 1, 0), 1e-6f));
    EXPECT_TRUE(dragger->getTovraplaneDirB().equals(SbVec3f(0, 0, 1), 1e-6f));
    EXPECT_TRUE(dragger->getTovraplanePoint().equals(SbVec3f(1, 0.2f, 0.3f), 1e-5f));
    root->unref();
}

TEST_F(JwQuolmDraggerTest, ListeningDraggerFollowsAGestureInAScaledWorkingSpace) {
    dragger->registerMotionManagerInterest();
    SbMatrix scaled;
    scaled.setScale(2.0f);
    // The line and the amount are expressed in the working space, which is scaled by 2. An amount
    // of 1 along x should therefore move the dragger by 2 in its own motion matrix.
    JwTranslateInLineGesture gesture(scaled, SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
    gesture.setWhatToMove(JwMotionGesture::SELECTION);
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    motion->performGestureStart(&gesture);
    // The amount is set before the middle step is broadcast, so listeners find the value 1 when
    // that step reaches them.
    gesture.setMotionAmount(1.0f);
    motion->performGestureMiddle(&gesture);
    motion->performGestureEnd(&gesture);
    SbVec3f moved;
    dragger->getMotionMatrix().multVecMatrix(SbVec3f(0, 0, 0), moved);
    EXPECT_TRUE(moved.equals(SbVec3f(2, 0, 0), 1e-5f));
    // A gesture for other listeners leaves it alone.
    gesture.setWhatToMove(JwMotionGesture::CENTER);
    motion->performGestureStart(&gesture);
    motion->performGestureMiddle(&gesture);
    dragger->getMotionMatrix().multVecMatrix(SbVec3f(0, 0, 0), moved);
    EXPECT_TRUE(moved.equals(SbVec3f(2, 0, 0), 1e-5f));
    // Ends the listening that was begun at the top of the test, while the dragger still exists.
    dragger->unregisterMotionManagerInterest();
}

TEST_F(JwQuolmDraggerTest, DraggerDestroyedMidDragEndsItsCommand) {
    GestureSteps gestures(JwManagerManager::getMotionManager());
    dragger->registerMotionManagerInterest();
    ASSERT_TRUE(sim->press(onCircle(*sim, 0)));
    sim->move(onCircle(*sim, 10));
    ASSERT_EQ(dragger->commands.size(), 1u);
    JwMotionCommand* command = dragger->commands[0];
    // The dragger's destructor gives up its hold on the command, so the test takes its own
    // reference to inspect the command afterwards.
    command->ref();
    // The event action still has the dragger as its grabber from the press. Letting go first
    // leaves the root with the last reference.
    sim->getAction().releaseGrabber();
    // From here the fixture's dragger pointer dangles. TearDown does not use it, and nothing below
    // may either.
    sim->getRoot()->removeChild(dragger);  // the last reference: destroyed
    // No release was sent, so the end step can only have come from the destruction.
    EXPECT_EQ(gestures.steps, (std::vector<std::string>{"start", "middle", "end"}));
    EXPECT_EQ(command->getGesture(), nullptr);
    EXPECT_EQ(scene->getUndoBuffer()->getNumToUndo(), 1);
    // The drag never finished: its view-change listener must be gone too.
    JwManagerManager::getMotionManager()->viewChangeStarted();
    command->unref();
}

TEST_F(JwQuolmDraggerTest, ContinueWithoutAMatchingCommandIsIgnored) {
    GestureSteps gestures(JwManagerManager::getMotionManager());
    // With no command in progress, both calls must return without broadcasting anything.
    dragger->continueRotate1DCommand(SbRotation(SbVec3f(0, 0, 1), 0.5f));
    dragger->continueScaleCommand(2.0f);
    dragger->startTranslateInLineCommand(SbMatrix::identity(), SbVec3f(0, 0, 0), SbVec3f(1, 0, 0),
                                         JwMotionCommand::SELECTION);
    dragger->continueRotate1DCommand(SbRotation(SbVec3f(0, 0, 1), 0.5f));  // wrong kind
    dragger->endMotionCommand();
    // The absent middle step is the proof: the rotation sent to a translate command was dropped,
    // not applied.
    EXPECT_EQ(gestures.steps, (std::vector<std::string>{"start", "end"}));
}

TEST_F(JwQuolmDraggerTest, PickabilityAndConstructionAidMode) {
    EXPECT_TRUE(dragger->isPickable());
    dragger->setPickable(FALSE);
    EXPECT_FALSE(dragger->isPickable());
    EXPECT_FALSE(sim->press(at(0.5f, 0.5f))) << "picking passes through";
    dragger->setPickable(TRUE);

    int calls = 0;
    auto count = [](void* data, void*) { ++*static_cast<int*>(data); };
    JwDragger::addConstructionAidModeChangeCB(count, &calls);
    // Setting the mode to its present value is no change, so the callback stays silent; only the
    // flip after it counts.
    JwDragger::setInConstructionAidMode(JwDragger::isInConstructionAidMode());
    EXPECT_EQ(calls, 0);
    JwDragger::setInConstructionAidMode(!JwDragger::isInConstructionAidMode());
    EXPECT_EQ(calls, 1);
    // The mode is shared by all draggers, so it is put back for later tests. The callback goes
    // next, because it writes to a local variable.
    JwDragger::setInConstructionAidMode(!JwDragger::isInConstructionAidMode());
    JwDragger::removeConstructionAidModeChangeCB(count, &calls);
}

TEST_F(JwQuolmDraggerTest, OpenSpaceTovraplaneKeepsItsDepthUntilTheCameraMoves) {
    dragger->mode = FixtureQuolmDragger::OPEN_SPACE;
    auto* camera = static_cast<SoCamera*>(sim->find("Camera"));
    ASSERT_NE(camera, nullptr);
    camera->farDistance = 30;  // still sees the cube from further back
    auto pressAt = [&](float x, float y) {
        // EXPECT is used because ASSERT returns without a value and cannot stand in a lambda that
        // returns a point.
        EXPECT_TRUE(sim->press(at(x, y)));
        sim->release(at(x, y));
        return dragger->getTovraplanePoint();
    };
    const SbVec3f first = pressAt(0.5f, 0.5f);
    const SbVec3f second = pressAt(-1.0f, 1.0f);
    EXPECT_NEAR(second[2], first[2], 1e-4f) << "same depth";
    // The point still has to follow the pointer within the plane; otherwise equal depth would also
    // hold for a plane that was never recomputed.
    EXPECT_GT((second - first).length(), 0.1f);
    camera->position.setValue(0, 0, 12);
    const SbVec3f moved = pressAt(0.5f, 0.5f);
    EXPECT_NEAR(moved[2] - first[2], 2.0f, 0.05f) << "back at the middle of the new view";
}

TEST_F(JwQuolmDraggerTest, HandleSwitchesAreSavedAndRestored) {
    // All three switches go off, so the restored on, off, on pattern must come from the saved
    // values.
    dragger->enableHandlesAndSaveForRestore(FALSE, FALSE, FALSE);
    EXPECT_FALSE(dragger->rotateOn || dragger->scaleOn || dragger->translateOn);
    dragger->restoreEnabledHandles();
    EXPECT_TRUE(dragger->rotateOn);
    EXPECT_FALSE(dragger->scaleOn);
    EXPECT_TRUE(dragger->translateOn);
}

TEST_F(JwQuolmDraggerTest, ViewAllLeavesTheDraggerOutOfTheBox) {
    SoGetBoundingBoxAction measure(SbViewportRegion(200, 200));
    // The flag belongs to the class and not to one dragger, so it is reset straight after the
    // measurement. The cube is the only geometry, which leaves the box empty.
    JwDragger::setBboxIsForViewAll(TRUE);
    measure.apply(sim->getRoot());
    JwDragger::setBboxIsForViewAll(FALSE);
    EXPECT_TRUE(measure.getBoundingBox().isEmpty());
    // Leaving out also kept the enclosing separator from caching the empty box.
    measure.apply(sim->getRoot());
    EXPECT_FALSE(measure.getBoundingBox().isEmpty());
}

TEST_F(JwQuolmDraggerTest, ScreenAxisChoices) {
    // x and y look parallel on screen: the shorter one is ignored.
    const SbVec2f parallel[6] = {{0, 0}, {10, 0}, {0, 0}, {20, 0.1f}, {0, 0}, {0, 10}};
    EXPECT_EQ(FixtureQuolmDragger::getIgnoreAxis(parallel, TRUE, TRUE, TRUE), 0);
    EXPECT_EQ(FixtureQuolmDragger::getIgnoreAxis(parallel, TRUE, FALSE, TRUE), 1);
    // No two of these directions are parallel, so no axis is dropped and the result is -1.
    const SbVec2f apart[6] = {{0, 0}, {10, 0}, {0, 0}, {0, 10}, {0, 0}, {7, 7}};
    EXPECT_EQ(FixtureQuolmDragger::getIgnoreAxis(apart, TRUE, TRUE, TRUE), -1);
    // Both z points coincide, as for an axis seen end on. It has no direction on screen, so index
    // 2 is dropped.
    const SbVec2f zeroZ[6] = {{0, 0}, {10, 0}, {0, 0}, {0, 10}, {3, 3}, {3, 3}};
    EXPECT_EQ(FixtureQuolmDragger::getIgnoreAxis(zeroZ, TRUE, TRUE, TRUE), 2);

    // The minor of two parallel axes turns a quarter about the centre.
    SbVec2f points[6] = {{-10, 0}, {10, 0}, {-5, 0}, {5, 0}, {0, -1}, {0, 1}};
    FixtureQuolmDragger::makeMinorAxisPerpendicularIfParallel(SbVec2f(0, 0), points, 0, 1);
    // The result takes the major axis's length, not the minor's own: (-10, 0) turned a quarter
    // about the centre is (0, -10), although the minor axis reached only 5.
    EXPECT_TRUE(points[2] == SbVec2f(0, -10));
    EXPECT_TRUE(points[3] == SbVec2f(0, 10));
}

TEST_F(JwQuolmDraggerTest, CloseEnoughToSnapWithinPixels) {
    ASSERT_TRUE(sim->press(at(0.5f, 0.5f)));  // takes the view of the scene
    sim->release(at(0.5f, 0.5f));
    const SbVec3f a(0, 0, 0);
    // A tolerance of zero still accepts equal points, so the limit itself counts as close enough.
    // The next line's 0.01 units, about a quarter of a pixel, is already too far.
    EXPECT_TRUE(dragger->closeEnoughToSnap(a, a, 0.0f));
    EXPECT_FALSE(dragger->closeEnoughToSnap(a, SbVec3f(0.01f, 0, 0), 0.0f));
    // 200 pixels see about 8.3 units at the camera's distance: 5 pixels
    // span about 0.2 units.
    EXPECT_TRUE(dragger->closeEnoughToSnap(a, SbVec3f(0.15f, 0, 0), 5.0f));
    EXPECT_FALSE(dragger->closeEnoughToSnap(a, SbVec3f(0.3f, 0, 0), 5.0f));
}

// The whole world of one file, written back and read again through files.
class WorldFile {
public:
    explicit WorldFile(const std::string& path) {
        SoInput in;
        // A failed open or read leaves root null, which top() reports as null. A test checks top()
        // before it writes or uses the world.
        if (!in.openFile(path.c_str())) return;
        ZvFileContext context;
        SoNodeList nodes;
        if (!ZvDB::readAll(&in, &context, nodes)) return;
        root = new ZvGroup;
        root->ref();
        // The group exists only to hold the file's top nodes together. Writing just its children
        // keeps it out of the output, so the written file has the same top level as the one read.
        root->setWritingChildrenOnly(TRUE);
        for (int i = 0; i < nodes.getLength(); ++i) root->addChild(static_cast<ZvNode*>(nodes[i]));
    }
    ~WorldFile() {
        if (root != nullptr) root->unref();
    }
    // Each object gives back one reference to root, so a copy would release it twice.
    WorldFile(const WorldFile&) = delete;
    WorldFile& operator=(const WorldFile&) = delete;

    void writeTo(const std::string& path) const {
        SoOutput out;
        // A fatal assertion leaves only this function, so the calling test carries on after it.
        ASSERT_TRUE(out.openFile(path.c_str()));
        ZvFileContext context;
        ZvWriteAction(&context, &out).apply(root);
        out.closeFile();
    }
    ZvTransform* top() const {
        if (root == nullptr || root->getNumChildren() == 0) return nullptr;
        ZvNode* node = root->getChild(0);
        return node->isOfType(ZvTransform::getClassTypeId()) ? static_cast<ZvTransform*>(node)
                                                             : nullptr;
    }

    ZvGroup* root = nullptr;
};

TEST_F(JwQuolmDraggerTest, DragMovesABoxOfAWorldFileInOneUndoableCommand) {
    testsupport::ScratchDir dir("quolm-world");
    WorldFile world(dir.write(
        "world.wrl", "#VRML V2.0 utf8\nTransform { children Shape { geometry Box {} } }\n"));
    ASSERT_NE(world.top(), nullptr);
    ASSERT_EQ(JwObject::objectify(world.top()), world.top());
    // The baseline is written after objectify, so the final comparison measures only what the drag
    // and its undo leave behind.
    world.writeTo(dir.file("original.wrl"));

    auto* path = new SoPath(world.root);
    // Index 0 extends the path from the root to the file's Transform, the node the gesture is to
    // move.
    path->append(0);
    {
        // The follower lives only for this block, so it is gone before the undo runs.
        GestureFollower follower(path);
        dragger->mode = FixtureQuolmDragger::TRANSLATE_4WAY;
        dragger->constrain = TRUE;
        const SbVec2s from = at(0.5f, 0.5f);
        ASSERT_TRUE(sim->press(from));
        sim->move(SbVec2s(from[0] + 50, from[1]));
        sim->release(SbVec2s(from[0] + 50, from[1]));
    }

    ASSERT_EQ(dragger->commands.size(), 1u);
    ASSERT_TRUE(dragger->commands[0]->isOfType(JwTranslateInLineCommand::getClassTypeId()));
    const float amount =
        static_cast<JwTranslateInLineCommand*>(dragger->commands[0])->amount.getValue();
    // By the scale used for snapping, 50 of 200 pixels is about 2 units, so a limit of 1 leaves
    // room for rounding.
    EXPECT_GT(amount, 1.0f) << "50 pixels at the box's depth";
    EXPECT_EQ(scene->getUndoBuffer()->getNumToUndo(), 1);

    world.writeTo(dir.file("moved.wrl"));
    // The moved file is read into a separate world, so the check rests on what was written and not
    // on the live nodes.
    WorldFile moved(dir.file("moved.wrl"));
    ASSERT_NE(moved.top(), nullptr);
    EXPECT_TRUE(moved.top()->translation.getValue().equals(SbVec3f(amount, 0, 0), 1e-4f))
        << dir.read("moved.wrl");

    scene->getUndoBuffer()->undo(1);
    world.writeTo(dir.file("undone.wrl"));
    // The text must match exactly, so undo has to restore the value and also leave no extra field
    // behind in the file.
    EXPECT_EQ(dir.read("undone.wrl"), dir.read("original.wrl"));
}

}  // namespace
