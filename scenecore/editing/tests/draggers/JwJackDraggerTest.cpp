/*
 * Tests the wheel in three stages: its parts and dial geometry with no scene around it, then real
 * drags beside a selected box, then the same drags with snapping. In a drag, mouse events go from
 * the simulator to the wheel, which runs motion commands that move the wheel and, except for the
 * translator, the box. An execute callback logs those commands, while switch values read by part
 * name tell which feedback is on. The snapping fixture builds on the drag fixture and adds a snap
 * source that the test can read back.
 */
#include <DragSimulator.h>

#include <scenecore/JwDragger.h>
#include <scenecore/JwJackDragger.h>
#include <scenecore/JwLayoutGuide.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwMotionCommands.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/SoAntiSquish.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvTransform.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/EditingTestSupport.h"
#include "../support/WorldFileSupport.h"

namespace {

// Lets the test read the private parts and set a drag's starting point.
class OpenJackDragger : public JwJackDragger {
public:
    using JwJackDragger::getAnyPart;
    using JwJackDragger::setupRotateSnap;
    using SoDragger::setStartingPoint;
};

// Holds a wheel that stands in no scene graph, which is enough for parts and dial geometry because
// neither needs a view or a pick.
class JwJackDraggerTest : public EditingTest {
protected:
    static void SetUpTestSuite() {
        EditingTest::SetUpTestSuite();
        JwJackDragger::initClass();
    }
    void SetUp() override {
        EditingTest::SetUp();
        wheel = new OpenJackDragger;
        wheel->ref();
    }
    void TearDown() override {
        wheel->unref();
        EditingTest::TearDown();
    }
    // FALSE asks for the part without creating it, so looking changes nothing. The result is used
    // unchecked, so the name must be that of a switch which exists.
    int shown(const char* part) const {
        return static_cast<SoSwitch*>(wheel->getAnyPart(part, FALSE))->whichChild.getValue();
    }

    OpenJackDragger* wheel = nullptr;
};

TEST_F(JwJackDraggerTest, BuildsItsPartsInCatalogOrderWithOneScreenSize) {
    auto* size = static_cast<JwMinSizeMaxSize*>(wheel->getAnyPart("minSizeMaxSize", FALSE));
    ASSERT_NE(size, nullptr);
    // Equal bounds leave one possible size: the wheel measures 75 pixels whatever its distance
    // from the camera.
    EXPECT_EQ(size->minSizeInPixels.getValue(), 75);
    EXPECT_EQ(size->maxSizeInPixels.getValue(), 75);
    EXPECT_FALSE(size->recalcAlways.getValue());
    // A part that exists but is empty would pass a null check and draw nothing, so each of these
    // must have children as well.
    for (const char* part : {"overallStyle",
                             "initialPlacementGeom",
                             "translator",
                             "translatorActive",
                             "rotator",
                             "rotatorActiveKnobs",
                             "rotatorActiveCircle",
                             "topScale",
                             "topScaleActive",
                             "botScale",
                             "botScaleActive",
                             "scale1DFeedback",
                             "scale2DFeedback",
                             "radialFeedback",
                             "xAxisFeedbackActive",
                             "yAxisFeedbackActive",
                             "yAxisFeedbackGuiding",
                             "zAxisFeedbackActive",
                             "xCrosshairFeedback",
                             "zCrosshairFeedback",
                             "circleXAxisFeedbackActive",
                             "xCircleFeedback",
                             "yCircleFeedback",
                             "zCircleFeedback",
                             "yCircleFeedbackActive"}) {
        auto* group = static_cast<SoGroup*>(wheel->getAnyPart(part, FALSE));
        ASSERT_NE(group, nullptr) << part;
        EXPECT_GT(group->getNumChildren(), 0) << part;
    }
    auto* ball = static_cast<SoAntiSquish*>(wheel->getAnyPart("ballAntiSquish", FALSE));
    ASSERT_NE(ball, nullptr);
    // X makes the other two axes follow the x scale.
    EXPECT_EQ(ball->sizing.getValue(), SoAntiSquish::X);
    ASSERT_NE(wheel->getAnyPart("overallAntiSquish", FALSE), nullptr);
    for (const char* locate :
         {"translatorLocate", "topScaleLocate", "botScaleLocate", "rotatorLocate"}) {
        auto* h = static_cast<SoLocateHighlight*>(wheel->getAnyPart(locate, FALSE));
        ASSERT_NE(h, nullptr) << locate;
        EXPECT_EQ(h->color.getValue(), SbColor(0.8f, 0.3f, 0.1f));
        EXPECT_EQ(h->style.getValue(), SoLocateHighlight::EMISSIVE_DIFFUSE);
    }
    // Feedback starts hidden, with -1 in its switches, until a drag or a highlight asks for it.
    for (const char* sw :
         {"initialPlacementGeomSwitch", "xAxisFeedbackSwitch", "yAxisFeedbackSwitch",
          "zAxisFeedbackSwitch", "circleXAxisFeedbackSwitch", "scale1DFeedbackSwitch",
          "scale2DFeedbackSwitch", "radialFeedbackSwitch", "circleFeedbackTransformSwitch",
          "xCircleFeedbackSwitch", "yCircleFeedbackSwitch", "zCircleFeedbackSwitch",
          "rotatorActiveSubSwitch"})
        EXPECT_EQ(shown(sw), -1) << sw;
    EXPECT_EQ(wheel->getWhatMovesToRespondTo(), JwMotionCommand::TOVRA_WHEEL);

    // The anti-squish, size and style parts stand before the geometry; the
    // ball anti-squish acts on the rotator and the rings after it.
    auto* top = static_cast<SoGroup*>(wheel->getAnyPart("topSeparator", FALSE));
    ASSERT_NE(top, nullptr);
    // Properties act on the siblings after them, which is why the order matters. findChild returns
    // -1 for a node that is not a child, and that can never exceed last, so the one comparison
    // catches a missing part as well as a misplaced one.
    int last = -1;
    for (const char* part : {"motionMatrix", "overallAntiSquish", "minSizeMaxSize", "overallStyle",
                             "geomSeparator", "axisFeedbackSep", "ballAntiSquish", "rotatorSwitch",
                             "circleAxisFeedbackSep", "circleFeedbackSep"}) {
        const int at = top->findChild(wheel->getAnyPart(part, FALSE));
        EXPECT_GT(at, last) << part;
        last = at;
    }
}

TEST_F(JwJackDraggerTest, AntiSquishingOffEmptiesBothPartsAndOnMakesNewOnes) {
    wheel->setAntiSquishing(FALSE);
    EXPECT_FALSE(wheel->isAntiSquishing());
    // Switching off removes the nodes themselves, so a pointer fetched earlier must not be used
    // after this.
    EXPECT_EQ(wheel->getAnyPart("overallAntiSquish", FALSE), nullptr);
    EXPECT_EQ(wheel->getAnyPart("ballAntiSquish", FALSE), nullptr);
    // The spaces still answer without the parts.
    EXPECT_TRUE(wheel->ballToWorldPoint(SbVec3f(1, 2, 3)).equals(SbVec3f(1, 2, 3), 1e-5f));
    wheel->setAntiSquishing(TRUE);
    auto* ball = static_cast<SoAntiSquish*>(wheel->getAnyPart("ballAntiSquish", FALSE));
    ASSERT_NE(ball, nullptr);
    // A newly made part has to be given the sizing again, since it inherits nothing from the node
    // that was dropped.
    EXPECT_EQ(ball->sizing.getValue(), SoAntiSquish::X);
    ASSERT_NE(wheel->getAnyPart("overallAntiSquish", FALSE), nullptr);
}

TEST_F(JwJackDraggerTest, HighlightShowsTheActiveGripsOnlyForOne) {
    // The two kinds of switch read the value differently. The grips turn active for exactly 1,
    // while the sub-switch opens for both nonzero values, so 2 gives 0 for the grips and -3 for
    // the sub-switch.
    const struct {
        int on;
        int grips;
        int sub;
    } cases[] = {{1, 1, -3}, {0, 0, -1}, {2, 0, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on);
        wheel->setHighlight(c.on);
        for (const char* sw :
             {"translatorSwitch", "rotatorSwitch", "topScaleSwitch", "botScaleSwitch"})
            EXPECT_EQ(shown(sw), c.grips) << sw;
        EXPECT_EQ(shown("rotatorActiveSubSwitch"), c.sub);
    }
}

// The zero dial point lies on the wheel's x or z axis on the side of the
// start, at the start's distance; ties and zeros go to the negative side.
TEST_F(JwJackDraggerTest, OneAxisRotationDialStartsOnTheNearerAxis) {
    SbMatrix at;
    // Moved and turned, so that wheel space and world space differ and mixing them up would show
    // in the results.
    at.setTransform(SbVec3f(1, 2, 3), SbRotation(SbVec3f(0, 1, 0), 0.7f), SbVec3f(1, 1, 1));
    wheel->setMotionMatrix(at);
    auto* source = new JwSnapSource;
    source->ref();
    // Both columns are in wheel space. For (2, 0.5, 1) x outweighs z, so the zero direction is +x,
    // and the distance counts the height too: the square root of 4 + 0.25 + 1 is about 2.29,
    // giving (2.29, 0, 0). When x and z are equal in size the z axis is taken with the sign of z,
    // and a z of 0 counts as negative.
    const struct {
        SbVec3f start;
        SbVec3f zero;
    } cases[] = {
        {SbVec3f(2, 0.5f, 1), SbVec3f(1, 0, 0)},   {SbVec3f(-2, 0, 1), SbVec3f(-1, 0, 0)},
        {SbVec3f(1, 0.3f, -1), SbVec3f(0, 0, -1)}, {SbVec3f(1, 0, 1), SbVec3f(0, 0, 1)},
        {SbVec3f(0, 1, 0), SbVec3f(0, 0, -1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start[0] * 100 + c.start[2]);
        // The starting point and the snap source's points are in world space, so the table's
        // values are converted on both sides of the comparison.
        wheel->setStartingPoint(wheel->ballToWorldPoint(c.start));
        wheel->setupRotateSnap(source);
        EXPECT_TRUE(source->rot1DAxisKnown.getValue());
        const SbVec3f zero = wheel->ballToWorldPoint(c.zero * c.start.length());
        EXPECT_TRUE(source->rot1DZeroDialPoint.getValue().equals(zero, 1e-4f));
        EXPECT_TRUE(source->rot1DAxisPoint.getValue().equals(SbVec3f(1, 2, 3), 1e-4f));
        SbVec3f up = source->rot1DAxisDir.getValue();
        // Only the direction of the axis matters, so its length is removed first.
        up.normalize();
        EXPECT_TRUE(up.equals(SbVec3f(0, 1, 0), 1e-4f));
        EXPECT_FLOAT_EQ(source->rot1DDialRadius.getValue(), 1.73f);
        // The dial takes the same pixel bounds as the wheel's own size part.
        EXPECT_EQ(source->rot1DDialMinSizePixels.getValue(), 75);
        EXPECT_EQ(source->rot1DDialMaxSizePixels.getValue(), 75);
    }
    source->unref();
}

}  // namespace

namespace {

// Notes the type and whatToMove of each motion command run for the first time.
struct JackCommandLog {
    // A drag runs one command again at every move, so the search by pointer keeps a single entry
    // per command. Type and whatToMove are copied at that first run and stay readable without
    // going back to the command.
    static void record(void* data, JwCommand* command, int) {
        // The callback receives other kinds of command as well, which the log leaves out.
        if (!command->isOfType(JwMotionCommand::getClassTypeId())) return;
        auto* self = static_cast<JackCommandLog*>(data);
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

// A selected box at the origin seen from above and in front; the wheel
// stands in front of it, drawn at its own size (the screen-size part off)
// and without anti-squishing, as the editor makes it.
class JwJackDragTest : public EditingTest {
protected:
    static void SetUpTestSuite() {
        EditingTest::SetUpTestSuite();
        JwJackDragger::initClass();
    }
    void SetUp() override {
        EditingTest::SetUp();
        scene = makeCurrentScene();
        SoInput in;
        static const char world[] =
            "#VRML V2.0 utf8\nTransform { children Shape { geometry Box {} } }\n";
        // sizeof counts the closing zero byte, which is not part of the text. SoInput reads the
        // buffer in place, so the array has to outlast the reading.
        in.setBuffer(world, sizeof world - 1);
        ZvFileContext context;
        SoNodeList nodes;
        ASSERT_TRUE(ZvDB::readAll(&in, &context, nodes));
        ASSERT_EQ(nodes.getLength(), 1);
        auto* node = static_cast<ZvNode*>(nodes[0]);
        // The conversion must hand back the same node, because that node is what goes into the
        // scene and what the path leads to.
        ASSERT_EQ(JwObject::objectify(node), node);
        scene->getSceneRoot()->addChild(node);
        auto* path = new SoPath(scene->getSceneRoot());
        path->append(0);
        // Holds the path while the selection and then the follower are made from it; the matching
        // unref comes once both exist.
        path->ref();
        runInCommand([&] { scene->selectOnly(new JwSelection(path)); });
        follower = std::make_unique<GestureFollower>(path);
        path->unref();
        // The camera looks down by 0.4 radians from height 4 at distance 10. Over that distance
        // the view drops by 10 x tan 0.4, about 4.2, so the centre of the picture lies close to
        // the origin.
        sim = std::make_unique<DragSimulator>(
            "PerspectiveCamera { position 0 4 10 orientation 1 0 0 -0.4 farDistance 100 }", 400,
            400);
        // The scene and the wheel share one root, so a ray through the cursor can meet either of
        // them.
        sim->getRoot()->addChild(scene->getSceneRoot());
        wheel = new OpenJackDragger;
        wheel->setAntiSquishing(FALSE);
        auto* size = static_cast<JwMinSizeMaxSize*>(wheel->getAnyPart("minSizeMaxSize", FALSE));
        // With the screen size off, one wheel unit is one world unit, which is what lets pixel()
        // find a knob by simple addition.
        size->minSizeInPixels = 0;
        size->maxSizeInPixels = 0;
        SbMatrix at;
        at.setTranslate(wheelAt);
        wheel->setMotionMatrix(at);
        sim->getRoot()->addChild(wheel);
        wheel->registerMotionManagerInterest();
        manager()->addExecuteCallback(&JackCommandLog::record, &log_);
    }
    void TearDown() override {
        // The manager keeps a bare pointer to log_, a member of this fixture, so the callback has
        // to go before the fixture does. Function and pointer must match those that were
        // registered.
        manager()->removeExecuteCallback(&JackCommandLog::record, &log_);
        // TearDown also runs when an ASSERT stopped SetUp early, and then there is no wheel yet.
        // The wheel must unregister while it exists, before sim.reset() drops the graph that holds
        // it.
        if (wheel != nullptr) wheel->unregisterMotionManagerInterest();
        follower.reset();
        sim.reset();
        // A test that stops in the middle of a translator drag would leave this static mode on for
        // the next one.
        JwDragger::setInConstructionAidMode(FALSE);
        EditingTest::TearDown();
    }
    ZvTransform* box() const {
        return static_cast<ZvTransform*>(scene->getSceneRoot()->getChild(0));
    }
    int shown(const char* part) const {
        return static_cast<SoSwitch*>(wheel->getAnyPart(part, FALSE))->whichChild.getValue();
    }
    // Adding is enough because the wheel stands unturned and unscaled. Under a turn about y it
    // still holds for points on the y axis, but not for the knobs on the ring.
    SbVec2s pixel(const SbVec3f& wheelPoint) const { return sim->pixelOf(wheelAt + wheelPoint); }
    static SbVec2s offset(SbVec2s p, int dx, int dy) {
        return SbVec2s(static_cast<short>(p[0] + dx), static_cast<short>(p[1] + dy));
    }

    // The default box reaches to z = 1. A knob 1.75 from the wheel's centre comes no nearer to it
    // than z = 3 - 1.75 = 1.25, so the box never covers the wheel at the start.
    const SbVec3f wheelAt{0.0f, 0.0f, 3.0f};
    JwScene* scene = nullptr;
    std::unique_ptr<GestureFollower> follower;
    std::unique_ptr<DragSimulator> sim;
    OpenJackDragger* wheel = nullptr;
    JackCommandLog log_;
};

TEST_F(JwJackDragTest, ScaleKnobsScaleTheSelectionWithTheWheelAndShowTheirArrows) {
    const struct {
        const char* name;
        float knob;  // height of the knob pressed
        bool shift;
        bool control;
        const char* arrows;
        SoType command;
    } cases[] = {
        {"top", 1.75f, false, false, "radialFeedbackSwitch",
         JwScaleUniformCommand::getClassTypeId()},
        {"top+Shift", 1.75f, true, false, "scale1DFeedbackSwitch",
         JwScale1DCommand::getClassTypeId()},
        {"bottom+Control", -1.75f, false, true, "scale2DFeedbackSwitch",
         JwScale2DCommand::getClassTypeId()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback holds the address of log_, so the log is emptied by assignment, which
        // leaves that address unchanged.
        log_ = JackCommandLog();
        const SbVec3f scaleBefore = box()->scale.getValue();
        // The press picks the kind of scale from the modifiers: none is uniform, Shift one axis,
        // Control two. They must be set before it.
        sim->setModifiers(c.shift, c.control);
        const SbVec2s knob = pixel(SbVec3f(0, c.knob, 0));
        ASSERT_TRUE(sim->press(knob));
        EXPECT_EQ(wheel->getCurrentPart(),
                  c.knob > 0 ? JwJackDragger::TOP_SCALE : JwJackDragger::BOT_SCALE);
        // Both knobs are pulled away from the wheel's centre, the top one up and the bottom one
        // down.
        const SbVec2s away = offset(knob, 0, c.knob > 0 ? 30 : -30);
        sim->move(offset(knob, 0, c.knob > 0 ? 15 : -15));
        sim->move(away);
        EXPECT_EQ(shown(c.arrows), 0);
        EXPECT_EQ(shown("yAxisFeedbackSwitch"), 1) << "the guiding arrow";
        auto* xf = static_cast<SoTransform*>(wheel->getAnyPart("axisFeedbackTransform", FALSE));
        // The arrows are moved to the pressed knob, so one set of them serves both ends.
        EXPECT_TRUE(xf->translation.getValue().equals(SbVec3f(0, c.knob, 0), 1e-5f));
        SbVec3f t, s;
        SbRotation r, so;
        SoDragger::getTransformFast(wheel->getMotionMatrix(), t, r, s, so);
        EXPECT_FALSE(s.equals(SbVec3f(1, 1, 1), 1e-3f)) << "the wheel scales with the selection";
        sim->release(away);
        sim->setModifiers(false, false);

        // Both moves continued the same command; a new one for each would give 2 here.
        ASSERT_EQ(log_.types.size(), 1u);
        EXPECT_EQ(log_.types[0], c.command);
        // The flags combine, so a single command carries the box and the wheel together.
        EXPECT_EQ(log_.whatMoves[0], JwMotionCommand::SELECTION | JwMotionCommand::TOVRA_WHEEL);
        EXPECT_FALSE(box()->scale.getValue().equals(scaleBefore, 1e-3f));
        // The wheel drops its scale when the gesture ends.
        SoDragger::getTransformFast(wheel->getMotionMatrix(), t, r, s, so);
        EXPECT_TRUE(s.equals(SbVec3f(1, 1, 1), 1e-5f));
        EXPECT_TRUE(t.equals(wheelAt, 1e-4f));
        EXPECT_EQ(shown(c.arrows), -1);
        EXPECT_EQ(shown("yAxisFeedbackSwitch"), -1);
        EXPECT_EQ(wheel->getCurrentPart(), JwJackDragger::NO_PART);
        // Without anti-squishing the scale leaves both parts empty.
        EXPECT_EQ(wheel->getAnyPart("overallAntiSquish", FALSE), nullptr);
        EXPECT_EQ(wheel->getAnyPart("ballAntiSquish", FALSE), nullptr);
    }
}

TEST_F(JwJackDragTest, AScaleHoldsTheAntiSquishCorrectionUntilItEnds) {
    wheel->setAntiSquishing(TRUE);
    auto* squish = static_cast<SoAntiSquish*>(wheel->getAnyPart("overallAntiSquish", FALSE));
    ASSERT_NE(squish, nullptr);
    const SbVec2s knob = pixel(SbVec3f(0, 1.75f, 0));
    ASSERT_TRUE(sim->press(knob));
    ASSERT_EQ(wheel->getCurrentPart(), JwJackDragger::TOP_SCALE);
    // An anti-squish that kept recalculating would even out the scale which the drag writes into
    // the motion matrix ahead of it. The correction is therefore frozen from the press to the
    // release.
    EXPECT_FALSE(squish->recalcAlways.getValue());
    sim->move(offset(knob, 0, 30));
    sim->release(offset(knob, 0, 30));
    EXPECT_TRUE(squish->recalcAlways.getValue());
}

TEST_F(JwJackDragTest, ShiftMidRotationShowsThreeRingsInTheSameUndoStep) {
    // On the ring at the +x knob; without a modifier this starts a rotation about one axis.
    const SbVec2s knob = pixel(SbVec3f(1.75f, 0, 0));
    ASSERT_TRUE(sim->press(knob));
    ASSERT_EQ(wheel->getCurrentPart(), JwJackDragger::ROTATOR);
    EXPECT_EQ(shown("circleXAxisFeedbackSwitch"), 0) << "the marker on the ring";
    auto* marker =
        static_cast<SoTransform*>(wheel->getAnyPart("circleAxisFeedbackTransform", FALSE));
    EXPECT_TRUE(marker->translation.getValue().equals(SbVec3f(1.75f, 0, 0), 0.05f));
    sim->move(offset(knob, -10, 20));
    sim->move(offset(knob, -20, 40));
    // This sets the state that later events carry, while the key press is the event the wheel
    // reacts to. The rings are checked before any further move, so the key alone must bring them
    // up.
    sim->setModifiers(true, false);
    ASSERT_TRUE(sim->keyPress(DragSimulator::LEFT_SHIFT));
    EXPECT_EQ(wheel->getCurrentPart(), JwJackDragger::ROTATOR);
    for (const char* ring :
         {"xCircleFeedbackSwitch", "yCircleFeedbackSwitch", "zCircleFeedbackSwitch"})
        EXPECT_EQ(shown(ring), 0) << ring;
    EXPECT_EQ(shown("circleXAxisFeedbackSwitch"), -1);
    sim->move(offset(knob, -30, 50));
    sim->release(offset(knob, -30, 50));
    sim->setModifiers(false, false);

    // The key ends the one-axis command and starts a three-axis one within the same gesture, so
    // the log holds two entries in that order.
    ASSERT_EQ(log_.types.size(), 2u);
    EXPECT_EQ(log_.types[0], JwRotate1DCommand::getClassTypeId());
    EXPECT_EQ(log_.types[1], JwRotate3DCommand::getClassTypeId());
    for (int moved : log_.whatMoves)
        EXPECT_EQ(moved, JwMotionCommand::SELECTION | JwMotionCommand::TOVRA_WHEEL);
    EXPECT_FALSE(box()->rotation.getValue() == SbRotation::identity());
    EXPECT_FALSE(log_.seen[0]->getUndoWithLastCommand());
    EXPECT_TRUE(log_.seen[1]->getUndoWithLastCommand()) << "the restart joins the same step";
    ASSERT_EQ(scene->getUndoBuffer()->getNumToUndo(), 2) << "one step of two commands";
    // The count is in commands, not steps, so both are named; the box must then be back where it
    // was before the press.
    scene->getUndoBuffer()->undo(2);
    EXPECT_TRUE(box()->rotation.getValue().equals(SbRotation::identity(), 1e-5f));
}

TEST_F(JwJackDragTest, TheTranslatorPutsTheWheelAloneOnTheSurface) {
    const SbVec3f boxBefore = box()->translation.getValue();
    const SbVec2s from = pixel(SbVec3f(0, 0, 0));
    ASSERT_TRUE(sim->press(from));
    ASSERT_EQ(wheel->getCurrentPart(), JwJackDragger::TRANSLATOR);
    EXPECT_TRUE(JwDragger::isInConstructionAidMode());
    // While it is dragged the wheel lies right under the cursor. It steps out of picking so that
    // the ray reaches the surface behind it.
    EXPECT_FALSE(wheel->isPickable());
    // A point on the box's top face, which lies at y = 1, a little off its middle.
    const SbVec2s to = sim->pixelOf(SbVec3f(0.1f, 1.0f, -0.1f));
    // The division drops fractions, but at step 6 it comes out even, so the last move ends exactly
    // at the pixel where the button is released.
    for (int step = 1; step <= 6; ++step)
        sim->move(SbVec2s(from[0] + (to[0] - from[0]) * step / 6,
                          from[1] + (to[1] - from[1]) * step / 6));
    sim->release(to);

    ASSERT_FALSE(log_.whatMoves.empty());
    // The flag for the selection is missing here, so the box is left out and its translation can
    // be compared exactly.
    for (int moved : log_.whatMoves) EXPECT_EQ(moved, JwMotionCommand::TOVRA_WHEEL);
    EXPECT_TRUE(box()->translation.getValue() == boxBefore);
    SbVec3f t, s;
    SbRotation r, so;
    SoDragger::getTransformFast(wheel->getMotionMatrix(), t, r, s, so);
    // The wheel stands on the box's top, where the surface under the cursor
    // (snapped to the box's features) put it.
    EXPECT_TRUE(t.equals(wheel->getTovraplanePoint(), 1e-4f));
    EXPECT_NEAR(t[1], 1.0f, 1e-3f);
    // The release must undo both effects of the press, or the scene would stay in the mode and the
    // wheel could not be grabbed again.
    EXPECT_FALSE(JwDragger::isInConstructionAidMode());
    EXPECT_TRUE(wheel->isPickable());
}

// --- snapping --------------------------------------------------------------------

class QuietJackGuide : public JwLayoutGuide {};

// Puts a snap source of the test's own into the manager, so that what the wheel writes into it at
// a press can be read back.
class JwJackSnapTest : public JwJackDragTest {
protected:
    void SetUp() override {
        JwJackDragTest::SetUp();
        snaps = JwManagerManager::getSnapManager();
        switchOffEditorWorldGrid();
        source = new JwSnapSource;
        source->ref();
        snaps->setSnapSource(source);
    }
    void TearDown() override {
        // The manager has to give up the source before the fixture drops its reference.
        snaps->setSnapSource(nullptr);
        source->unref();
        JwJackDragTest::TearDown();
    }
    JwSnapManager* snaps = nullptr;
    JwSnapSource* source = nullptr;
};

TEST_F(JwJackSnapTest, RotationsAndScalesSnapOnlyWithALayoutGuide) {
    // The master dragger's handles as they stand: rotate, scale, translate.
    auto* master =
        dynamic_cast<JwDragger*>(JwManagerManager::getMotionManager()->getMasterDragger());
    ASSERT_NE(master, nullptr);
    // One group of handles is turned off first to make the pattern uneven: 1, 0, 1. A drag that
    // simply switched everything back on would then be caught.
    master->setScaleHandlesEnabled(FALSE);
    // Reads the switches anew on every call, so the states before, during and after a drag can be
    // compared.
    auto handles = [&] { return handleSwitchesOf(master); };
    const std::vector<int> before = handles();
    ASSERT_EQ(before, (std::vector<int>{1, 0, 1}));

    const SbVec2s knob = pixel(SbVec3f(1.75f, 0, 0));
    // No guide: the drag still works, nothing is set up for snapping and
    // the master keeps its handles.
    ASSERT_TRUE(sim->press(knob));
    // The source still holds its starting value, so the press has written nothing to it.
    EXPECT_EQ(source->snapUsage.getValue(), JwSnapSource::UNKNOWN);
    EXPECT_EQ(handles(), before);
    sim->move(offset(knob, -20, 40));
    sim->release(offset(knob, -20, 40));
    // The rotation ran as one command even though no snapping was set up.
    ASSERT_EQ(log_.types.size(), 1u);

    // Snapping hides the master's handles for the drag and gives back
    // exactly what was there.
    snaps->addLayoutGuide(new QuietJackGuide);
    ASSERT_TRUE(sim->press(knob));
    EXPECT_EQ(source->snapUsage.getValue(), JwSnapSource::ROTATE_1D);
    EXPECT_TRUE(source->rot1DAxisKnown.getValue());
    EXPECT_FLOAT_EQ(source->rot1DDialRadius.getValue(), 1.73f);
    EXPECT_EQ(handles(), (std::vector<int>{0, 0, 0}));
    // Released without a move: the handles must come back even when nothing was dragged.
    sim->release(knob);
    EXPECT_EQ(handles(), before);

    SbMatrix turned;
    // A turn that is not the identity, so the orientation checked below must really come from the
    // wheel. The top knob lies on the axis of this turn and keeps its place, so pixel() still
    // finds it.
    turned.setTransform(wheelAt, SbRotation(SbVec3f(0, 1, 0), 0.5f), SbVec3f(1, 1, 1));
    wheel->setMotionMatrix(turned);
    const SbVec2s top = pixel(SbVec3f(0, 1.75f, 0));
    ASSERT_TRUE(sim->press(top));
    EXPECT_EQ(source->snapUsage.getValue(), JwSnapSource::SCALE);
    sim->move(offset(top, 0, 30));
    // Asked for after a move and before the release, while the drag is under way and has a
    // command.
    ASSERT_NE(wheel->getCurrentCommand(), nullptr);
    EXPECT_EQ(wheel->getCurrentCommand()->snapSourceSpace.getValue(), JwQuolmDragger::WORLD);
    EXPECT_TRUE(wheel->getCurrentCommand()->snapSourceOrientation.getValue().equals(
        SbRotation(SbVec3f(0, 1, 0), 0.5f), 1e-4f));
    sim->release(offset(top, 0, 30));
}

}  // namespace
