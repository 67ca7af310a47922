/*
 * Drives a box-shaped dragger with simulated presses, moves and modifier keys, then checks its
 * states, handle switches, motion commands, undo steps and snap data. The base fixture places a
 * rotation and the dragger in a simulated 400 by 400 view. Tests turn the box with face(), map box
 * points to pixels with at(), and read the outcome from the commands that the dragger subclass
 * records. Derived fixtures add a snap source and then a cube that the box is sized round. The
 * viewport index, the construction-aid mode and the snap manager outlive a test, so whatever sets
 * them has to put them back.
 */
#include <DragSimulator.h>

#include <scenecore/JwLayoutGuide.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMotionCBData.h>
#include <scenecore/JwMotionCommands.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwSurroundScale.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/JwTovraBoxAssemblies.h>
#include <scenecore/JwTransformerDragger.h>
#include <scenecore/JwUndoBuffer.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoFaceSet.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoOffscreenRenderer.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvWriteAction.h>

#include <testsupport/ScratchDir.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../support/EditingTestSupport.h"
#include "../support/WorldFileSupport.h"

namespace {

using State = JwTransformerDragger::State;

// The box dragger with its private parts open to tests and a record of the
// commands its drags start, each held.
class OpenBoxDragger : public JwTransformerDragger {
public:
    using SoInteractionKit::getAnyPart;
    // Calls the base first and then looks at the current command. Tests count the entries in
    // `commands`, so a repeated call for the command recorded last must add nothing.
    void startAnyCommandFinalSteps(const SbMatrix& M, int whatMoves) override {
        JwTransformerDragger::startAnyCommandFinalSteps(M, whatMoves);
        JwMotionCommand* current = getCurrentCommand();
        if (current != nullptr && (commands.empty() || commands.back() != current)) {
            // The reference keeps the command readable after its drag ends. It also stops a later
            // command from being allocated at the same address, which would defeat the pointer
            // comparison above.
            current->ref();
            commands.push_back(current);
        }
    }
    // Recorded commands in the order they started, across every drag of the test. A second drag
    // appends to the list, so its command is found at index 1 and not 0.
    std::vector<JwMotionCommand*> commands;

protected:
    // Protected because a node is deleted through unref(), not directly. Gives back the one
    // reference taken for each recorded entry.
    ~OpenBoxDragger() override {
        for (JwMotionCommand* c : commands) c->unref();
    }
};

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // Stores the pointer and not a copy of the text, so the name must outlive this object, as a
    // string literal does.
    explicit ScopedEnv(const char* envName) : name(envName) { setenv(name, "1", 1); }
    ~ScopedEnv() { unsetenv(name); }
    // A copy would unset the variable in its own destructor while the first object still relied on
    // it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name;
};

// Looks a part up by its field name. Neither the lookup nor the cast is checked, so the name must
// belong to a node-valued field of this kit.
SoNode* partOf(SoFieldContainer* kit, const std::string& name) {
    return static_cast<SoSFNode*>(kit->getField(name.c_str()))->getValue();
}
// Reads which child a switch shows: 0 and up are child indices, -1 shows none and -3 shows all of
// them. The expected values in the tests below use this coding.
int whichOf(SoNode* node) { return static_cast<SoSwitch*>(node)->whichChild.getValue(); }

// Takes the assembly for viewport `vp` from the children of the viewport switch. The index must be
// 0 to 3, since the switch has four children, and the cast trusts that child to be a rotate
// assembly.
JwTovraBoxRotateAssembly* rotateAssembly(JwTransformerDragger* d, int vp) {
    return static_cast<JwTovraBoxRotateAssembly*>(
        static_cast<SoGroup*>(d->rotatorGeomViewportSwitch.getValue())->getChild(vp));
}
// Scale counterpart of rotateAssembly(), with the same limits on `vp`.
JwTovraBoxScaleAssembly* scaleAssembly(JwTransformerDragger* d, int vp) {
    return static_cast<JwTovraBoxScaleAssembly*>(
        static_cast<SoGroup*>(d->scaleGeomViewportSwitch.getValue())->getChild(vp));
}

// Base fixture. The simulator is owned here, while `turn` and `dragger` are plain pointers kept
// alive by the scene graph, so they dangle once the simulator is gone unless a test holds its own
// reference.
class JwTransformerDraggerTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // The index is global state, so it is set before any dragger is built or pressed.
        ZvDB::setCurrentViewportIndex(0);
        scene = makeCurrentScene();
        sim = std::make_unique<DragSimulator>("Separator {}", 400, 400);
        turn = new SoRotation;
        // The rotation goes in ahead of the dragger because a node affects the siblings that
        // follow it. In the other order, face() would not turn the box.
        sim->getRoot()->addChild(turn);
        dragger = new OpenBoxDragger;
        sim->getRoot()->addChild(dragger);
    }
    void TearDown() override {
        // Releases the scene graph, and with it the dragger, before the base fixture is torn down.
        sim.reset();
        // Needed again here because a test may leave another index behind, as the one that presses
        // in viewport 2 does.
        ZvDB::setCurrentViewportIndex(0);
        EditingTest::TearDown();
    }
    // Turns the box so that the corner `toward` faces the camera.
    // The motion manager refreshes the screen-size nodes after a view change.
    void face(const SbVec3f& toward) {
        // Rotates the direction `toward` onto +z, where the camera stands. With (1, 1, 1) the
        // corner of that name, 1.732 from the centre, lands at (0, 0, 1.732).
        turn->rotation = SbRotation(toward, SbVec3f(0, 0, 1));
        dragger->updateContextDependentGeometry(1, 1, 1);
    }
    // Gives the pixel of a box-space point by applying the current turn and projecting the result,
    // so call it after face(). It assumes a box of half size 1 at the origin and knows nothing of
    // a surround scale. The surround tests therefore call pixelOf() with scaled points instead.
    SbVec2s at(const SbVec3f& boxPoint) const {
        SbVec3f world;
        turn->rotation.getValue().multVec(boxPoint, world);
        return sim->pixelOf(world);
    }
    // Adding an int to a short gives an int, so both sums are cast back to the component type.
    static SbVec2s offset(SbVec2s p, int dx, int dy) {
        return SbVec2s(static_cast<short>(p[0] + dx), static_cast<short>(p[1] + dy));
    }

    JwScene* scene = nullptr;
    std::unique_ptr<DragSimulator> sim;
    SoRotation* turn = nullptr;
    OpenBoxDragger* dragger = nullptr;
};

// --- assemblies ---------------------------------------------------------------

TEST_F(JwTransformerDraggerTest, AssembliesMapTheirOwnKnobSwitchesToStates) {
    auto* d = dragger;
    auto* rotate = rotateAssembly(d, 0);
    auto* scale = scaleAssembly(d, 0);
    // Entry n - 1 belongs to rotator knob n. The knobs run +Y, -Y, -X, +X, +Z, -Z, which follows
    // no simple sequence, so a table is needed here.
    const State rotStates[6] = {State::ROTATE_POS_Y, State::ROTATE_NEG_Y, State::ROTATE_NEG_X,
                                State::ROTATE_POS_X, State::ROTATE_POS_Z, State::ROTATE_NEG_Z};
    for (int n = 1; n <= 6; ++n) {
        auto* sw = static_cast<SoSwitch*>(partOf(rotate, "rotator" + std::to_string(n) + "Switch"));
        EXPECT_EQ(rotate->getStateFromSwitch(sw), rotStates[n - 1]) << n;
        // The lookup goes by the switch node and not by the knob number. Rotator switch 1 of
        // viewport 0 means nothing to the scale assembly, nor to the rotate assembly of viewport
        // 1.
        EXPECT_EQ(scale->getStateFromSwitch(sw), State::INACTIVE) << n;
        EXPECT_EQ(rotateAssembly(d, 1)->getStateFromSwitch(sw), State::INACTIVE) << n;
    }
    for (int n = 1; n <= 8; ++n) {
        auto* sw = static_cast<SoSwitch*>(partOf(scale, "scale" + std::to_string(n) + "Switch"));
        // Scale states are consecutive, so the expected value can be computed: knob 1 gives
        // SCALE_PPP and knob 4 gives SCALE_PPP + 3.
        EXPECT_EQ(scale->getStateFromSwitch(sw), State::SCALE_PPP + n - 1) << n;
    }
    // A null switch has to give INACTIVE instead of matching a knob.
    EXPECT_EQ(rotate->getStateFromSwitch(nullptr), State::INACTIVE);
    EXPECT_EQ(scale->getStateFromSwitch(nullptr), State::INACTIVE);
}

TEST_F(JwTransformerDraggerTest, AssemblySwitchesChangeOnlyForTheirOwnStates) {
    auto* rotate = rotateAssembly(dragger, 0);
    auto* scale = scaleAssembly(dragger, 0);
    // Reads the six switches afresh on every call. Entry i of the result belongs to knob i + 1.
    auto rotValues = [&] {
        std::vector<int> v;
        for (SoSFNode* f :
             {&rotate->rotator1Switch, &rotate->rotator2Switch, &rotate->rotator3Switch,
              &rotate->rotator4Switch, &rotate->rotator5Switch, &rotate->rotator6Switch})
            v.push_back(whichOf(f->getValue()));
        return v;
    };
    auto scaleValues = [&] {
        std::vector<int> v;
        for (SoSFNode* f : {&scale->scale1Switch, &scale->scale2Switch, &scale->scale3Switch,
                            &scale->scale4Switch, &scale->scale5Switch, &scale->scale6Switch,
                            &scale->scale7Switch, &scale->scale8Switch})
            v.push_back(whichOf(f->getValue()));
        return v;
    };
    // Parentheses matter here: (6, 0) makes six zeros, whereas braces would make a vector holding
    // the two numbers 6 and 0.
    const std::vector<int> idleRot(6, 0), idleScale(8, 0);
    // Idle, scale and translate states are foreign to the rotate assembly, so its knobs must stay
    // on child 0.
    for (State s : {State::INACTIVE, State::SCALE_PPP, State::TRANSLATE_POS_X}) {
        rotate->setSwitches(s, 0, 0, -1);
        EXPECT_EQ(rotValues(), idleRot) << s;
    }
    for (State s : {State::ROTATE_POS_X, State::TRANSLATE_NEG_Z}) {
        scale->setSwitches(s);
        EXPECT_EQ(scaleValues(), idleScale) << s;
    }
    // A rotate state lights both knobs on its axis. ROTATE_NEG_X belongs to knob 3 and
    // ROTATE_POS_X to knob 4, so entries 2 and 3 become 1. A scale state lights its own knob
    // alone, as the next check shows with knob 4.
    rotate->setSwitches(State::ROTATE_NEG_X, 0, 0, -1);
    EXPECT_EQ(rotValues(), (std::vector<int>{0, 0, 1, 1, 0, 0}));
    scale->setSwitches(State::SCALE_PNN);
    EXPECT_EQ(scaleValues(), (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0}));
    // Scale knobs have two children: a dim value is refused.
    scale->setAllKnobSwitches(0);
    // The knobs were set to 0 just before, so reading 0 afterwards shows that 2 was ignored.
    scale->setAllKnobSwitches(2);
    EXPECT_EQ(scaleValues(), idleScale);
    // Rotation knobs do have a dim look, child 2, so the same value is accepted here.
    rotate->setAllKnobSwitches(2);
    EXPECT_EQ(rotValues(), std::vector<int>(6, 2));
    // One flag per scale knob: 1 leaves it as it is and 0 hides it. The zeros at positions 0-based
    // 1 and 7 turn knobs 2 and 8 to -1, while the rest keep their 0.
    const int flags[8] = {1, 0, 1, 1, 1, 1, 1, 0};
    scale->turnOffScaleKnobsTooCloseToCenter(flags);
    EXPECT_EQ(scaleValues(), (std::vector<int>{0, -1, 0, 0, 0, 0, 0, -1}));
}

// --- construction ---------------------------------------------------------------

TEST_F(JwTransformerDraggerTest, ConstructionBuildsTheCatalogOrderAndDistinctKnobs) {
    auto* d = dragger;
    EXPECT_TRUE(d->center.isDefault());
    // Asks for the construction-aid parts to be made if they are absent; the stunt geometry
    // switch, for one, is null until it is needed. Without these calls and the surround scale
    // call, the child list below would be shorter than expected.
    d->getAnyPart("constructionAidStuntGeomSwitch", TRUE, FALSE, FALSE);
    d->getAnyPart("constructionAidUnpickableSwitch", TRUE, FALSE, FALSE);
    d->getAnyPart("constructionAidStyleOverrideSwitch", TRUE, FALSE, FALSE);
    d->setSurroundScaleBehavior(TRUE);
    auto* top = static_cast<SoGroup*>(d->topSeparator.getValue());
    // The order is part of the behaviour, since a node acts on the siblings after it. The motion
    // matrix has to come before the geometry it moves, and the pick and style switches before the
    // handles they influence.
    const std::vector<SoSFNode*> expected = {&d->motionMatrix,
                                             &d->pickStyle,
                                             &d->constructionAidStuntGeomSwitch,
                                             &d->constructionAidUnpickableSwitch,
                                             &d->constructionAidStyleOverrideSwitch,
                                             &d->overallStyle,
                                             &d->rotatorAllSwitch,
                                             &d->surroundScale,
                                             &d->geomSeparator,
                                             &d->scaleAllSwitch};
    // An ASSERT, because the loop below indexes by the expected size and would run past the end of
    // a shorter child list.
    ASSERT_EQ(top->getNumChildren(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(top->getChild(static_cast<int>(i)), expected[i]->getValue()) << i;

    // One child per viewport, which is what makes indices 0 to 3 valid in rotateAssembly() and
    // scaleAssembly().
    ASSERT_EQ(static_cast<SoGroup*>(d->rotatorGeomViewportSwitch.getValue())->getNumChildren(), 4);
    ASSERT_EQ(static_cast<SoGroup*>(d->scaleGeomViewportSwitch.getValue())->getNumChildren(), 4);
    EXPECT_NE(rotateAssembly(d, 0)->rotator1.getValue(), nullptr);
    // Different nodes, not one shared knob. The next lines prove the same for the switches:
    // setting viewport 1 to 1 must leave viewport 0 at 0.
    EXPECT_NE(rotateAssembly(d, 0)->rotator1.getValue(), rotateAssembly(d, 1)->rotator1.getValue());
    JwTovraBoxRotateAssembly::setSwitchValue(rotateAssembly(d, 1)->rotator1Switch.getValue(), 1);
    EXPECT_EQ(whichOf(rotateAssembly(d, 1)->rotator1Switch.getValue()), 1);
    EXPECT_EQ(whichOf(rotateAssembly(d, 0)->rotator1Switch.getValue()), 0);

    // The axis feedback hangs in box space and in rotation space alike.
    auto* rotateAxes = static_cast<SoGroup*>(d->axesInRotateSpaceSwitch.getValue());
    // findChild() returns -1 for a node that is not a child, so any index from 0 up means the
    // feedback is present.
    EXPECT_GE(rotateAxes->findChild(d->axisFeedbackSep.getValue()), 0);

    // A second dragger shares the catalog and the scene read by the first.
    auto* second = new JwTransformerDragger;
    // A new node starts with a reference count of zero. Taking one here keeps it alive for the
    // checks and lets the unref() below delete it.
    second->ref();
    EXPECT_EQ(second->getNodekitCatalog(), d->getNodekitCatalog());
    EXPECT_NE(rotateAssembly(second, 0)->rotator1.getValue(), nullptr);
    second->unref();
}

TEST_F(JwTransformerDraggerTest, TheBuiltInSceneNamesEveryNodeTheDraggerLooksUp) {
    // Gathers 64 names in all: these 6, then 6 x 4 for translators and rotators, 8 x 2 for scale
    // knobs, 3 x 4 for the axes and 6 for the walls. The lookup by name is global, and the dragger
    // made in SetUp() has already had its scene read.
    std::vector<std::string> names = {
        "jwTovraBoxOverallStyle",       "jwTovraBoxRadialFeedbackStyle",
        "jwTovraBoxRadialFeedbackKnob", "jwTovraBoxTranslateBoxFeedback",
        "jwTovraBoxScaleBoxFeedback",   "jwTovraBoxLocateMaterial"};
    for (int n = 1; n <= 6; ++n) {
        const std::string i = std::to_string(n);
        for (const char* kind : {"jwTovraBoxTranslator", "jwTovraBoxRotator"})
            names.push_back(kind + i);
        // Rotators have an active and a dim form, while translators have just the plain one. That
        // matches the switch values 0, 1 and 2 used for rotators elsewhere.
        names.push_back("jwTovraBoxRotator" + i + "Active");
        names.push_back("jwTovraBoxRotator" + i + "Dim");
    }
    // Scale knobs have no dim form, which is why their switches refuse the value 2.
    for (int n = 1; n <= 8; ++n) {
        names.push_back("jwTovraBoxScale" + std::to_string(n));
        names.push_back("jwTovraBoxScale" + std::to_string(n) + "Active");
    }
    for (const char* a : {"X", "Y", "Z"}) {
        names.push_back(std::string("jwTovraBox") + a + "AxisFeedbackActive");
        names.push_back(std::string("jwTovraBox") + a + "AxisFeedbackSelect");
        names.push_back(std::string("jwTovraBox") + a + "CrosshairFeedback");
        names.push_back(std::string("jwTovraBox") + a + "CircleFeedback");
    }
    for (const char* w : {"PosX", "PosY", "PosZ", "NegX", "NegY", "NegZ"})
        names.push_back(std::string("jwTovraBox") + w + "WallFeedback");
    for (const std::string& name : names)
        EXPECT_NE(SoNode::getByName(name.c_str()), nullptr) << name;
    // The radial star: the centre first, then the eight corners pushed out.
    SoCoordinate3* star = dragger->getRadialCoords();
    ASSERT_NE(star, nullptr);
    ASSERT_EQ(star->point.getNum(), 9);
    EXPECT_TRUE(star->point[0].equals(SbVec3f(0, 0, 0), 1e-6f));
    // A corner is pushed out by 0.3 along its diagonal. Split evenly over three axes that is 0.3 /
    // 1.732, or about 0.173, so the first corner is near (1.173, 1.173, 1.173).
    const float out = 1.0f + 0.3f / std::sqrt(3.0f);
    EXPECT_TRUE(star->point[1].equals(SbVec3f(out, out, out), 1e-5f));
}

TEST_F(JwTransformerDraggerTest, PerViewportColoursHighlightEachViewportsKnobs) {
    // Must be set before the dragger below is built. The fixture's own dragger was built without
    // it, so this test makes another one.
    ScopedEnv env("TOVRABOX_COLORS_HANDLES_PER_VIEWPORT");
    auto* d = new JwTransformerDragger;
    d->ref();
    // Indexed by viewport: red, green, blue and magenta. One rotator and one scale knob stand in
    // for the rest of their assembly in the loop.
    const SbColor colours[4] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}};
    for (int vp = 0; vp < 4; ++vp) {
        auto* r =
            static_cast<SoLocateHighlight*>(rotateAssembly(d, vp)->rotator3LocateGroup.getValue());
        auto* s =
            static_cast<SoLocateHighlight*>(scaleAssembly(d, vp)->scale8LocateGroup.getValue());
        ASSERT_NE(r, nullptr);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(r->color.getValue(), colours[vp]) << vp;
        EXPECT_EQ(s->color.getValue(), colours[vp]) << vp;
        EXPECT_EQ(r->style.getValue(), SoLocateHighlight::EMISSIVE_DIFFUSE);
    }
    d->unref();
}

// --- drags --------------------------------------------------------------------

TEST_F(JwTransformerDraggerTest, PickedHandleGivesItsStateInAnyViewport) {
    // Presses with an index other than the default, so a state lookup that worked for viewport 0
    // alone would fail here.
    ZvDB::setCurrentViewportIndex(2);
    struct Case {
        SbVec3f toward;  // the corner turned to the camera
        SbVec3f point;   // box-space point under the pointer
        int state;
    };
    // With `front` turned to the camera the three positive faces are visible, and with `back` the
    // three negative ones. A handle must be on the visible side to be picked.
    const SbVec3f front(1, 1, 1), back(-1, -1, -1);
    // States are written as plain numbers, which pins the enumerator values: 1 to 6 are rotators,
    // 7 to 14 corners and 15 to 20 faces. Face points lie on a plane at 1 or -1 and away from its
    // middle, while rotator knobs stand out at 1.25. For example, (1, 0.5, -0.4) lies on the +X
    // face and gives 15.
    const Case cases[] = {
        {front, {0.5f, 1, -0.4f}, 16},
        {back, {0.5f, -1, -0.4f}, 19},
        {back, {-1, 0.5f, -0.4f}, 18},
        {front, {1, 0.5f, -0.4f}, 15},
        {front, {0.5f, -0.4f, 1}, 17},
        {back, {0.5f, -0.4f, -1}, 20},
        {front, {0, 1.25f, 0}, 2},
        {back, {0, -1.25f, 0}, 5},
        {back, {-1.25f, 0, 0}, 4},
        {front, {1.25f, 0, 0}, 1},
        {front, {0, 0, 1.25f}, 3},
        {back, {0, 0, -1.25f}, 6},
        // Each corner knob is grabbed with its corner turned to the camera.
        {{1, 1, 1}, {1, 1, 1}, 7},
        {{1, 1, -1}, {1, 1, -1}, 8},
        {{1, -1, 1}, {1, -1, 1}, 9},
        {{1, -1, -1}, {1, -1, -1}, 10},
        {{-1, 1, 1}, {-1, 1, 1}, 11},
        {{-1, 1, -1}, {-1, 1, -1}, 12},
        {{-1, -1, 1}, {-1, -1, 1}, 13},
        {{-1, -1, -1}, {-1, -1, -1}, 14},
    };
    for (const Case& c : cases) {
        // Tilts the view a little off the exact diagonal. For the corner (1, 1, 1) the direction
        // becomes (1.2, 1.1, 1.05), the same one the later tests use to avoid a tie between picks.
        face(c.toward + SbVec3f(0.2f, 0.1f, 0.05f));
        const SbVec2s pixel = at(c.point);
        sim->press(pixel);
        EXPECT_EQ(dragger->getCurrentState(), c.state)
            << c.point[0] << " " << c.point[1] << " " << c.point[2];
        // Releasing on the same pixel makes this a press without a drag, and it has to bring the
        // state back to INACTIVE before the next case.
        sim->release(pixel);
        EXPECT_EQ(dragger->getCurrentState(), State::INACTIVE);
    }
    face(front);
    // A pixel near the corner of the view misses the box, so the press is not handled and no state
    // is entered.
    EXPECT_FALSE(sim->press(SbVec2s(5, 5)));
    EXPECT_EQ(dragger->getCurrentState(), State::INACTIVE);
    sim->release(SbVec2s(5, 5));
}

TEST_F(JwTransformerDraggerTest, KnobRotatesAboutOneAxisAfterTheGestureOrFreelyWithShift) {
    // No face() call here, so the box is seen straight along z and the knob sits above it.
    const SbVec2s knob = at(SbVec3f(0, 1.25f, 0));
    ASSERT_TRUE(sim->press(knob));
    EXPECT_EQ(dragger->getCurrentState(), State::ROTATE_POS_Y);
    // A one-axis turn waits until the pointer has gone far enough to show a direction. Ten pixels
    // is too little, so the axis stays at -1 and no command starts.
    sim->move(offset(knob, 10, 0));
    EXPECT_TRUE(dragger->commands.empty()) << "still within the minimum gesture";
    EXPECT_EQ(dragger->getConstrainedDir(), -1);
    sim->move(offset(knob, 14, 0));
    EXPECT_TRUE(dragger->commands.empty());
    // Thirty pixels is enough to settle the axis. Pulling the top knob sideways turns the box in
    // the plane of the view, that is about z.
    sim->move(offset(knob, 30, 0));
    sim->move(offset(knob, 40, 0));
    sim->release(offset(knob, 40, 0));
    ASSERT_EQ(dragger->commands.size(), 1u);
    ASSERT_TRUE(dragger->commands[0]->isOfType(JwRotate1DCommand::getClassTypeId()));
    auto* oneAxis = static_cast<JwRotate1DCommand*>(dragger->commands[0]);
    // Either sign of the axis is accepted, since reversing the axis and negating the angle
    // describe the same turn. For that reason the amount is only required to differ from zero.
    EXPECT_TRUE(oneAxis->axisDirection.getValue().equals(SbVec3f(0, 0, 1), 1e-4f) ||
                oneAxis->axisDirection.getValue().equals(SbVec3f(0, 0, -1), 1e-4f))
        << "about box z";
    EXPECT_NE(oneAxis->amount.getValue(), 0.0f);

    // The first argument is Shift and the second is Ctrl. With Shift held the turn is free, so
    // there is no axis to wait for and a single move starts a command.
    sim->setModifiers(true, false);
    ASSERT_TRUE(sim->press(knob));
    sim->move(offset(knob, 20, 5));
    sim->release(offset(knob, 20, 5));
    sim->setModifiers(false, false);
    // The list still holds the command of the first drag, so the free rotation is the second
    // entry.
    ASSERT_EQ(dragger->commands.size(), 2u);
    ASSERT_TRUE(dragger->commands[1]->isOfType(JwRotate3DCommand::getClassTypeId()));
    EXPECT_TRUE(static_cast<JwRotate3DCommand*>(dragger->commands[1])
                    ->center.getValue()
                    .equals(SbVec3f(0, 0, 0), 1e-5f));
    EXPECT_FALSE(dragger->commands[1]->getUndoWithLastCommand()) << "a new drag, a new step";
}

TEST_F(JwTransformerDraggerTest, ShiftMidDragRestartsTheRotationWithinOneUndoStep) {
    const SbVec2s knob = at(SbVec3f(0, 1.25f, 0));
    ASSERT_TRUE(sim->press(knob));
    // Far enough to choose an axis, so the first one-axis command exists before Shift goes down.
    sim->move(offset(knob, 30, 0));
    sim->keyPress(DragSimulator::LEFT_SHIFT);
    sim->move(offset(knob, 40, 10));
    sim->keyRelease(DragSimulator::LEFT_SHIFT);
    // Letting go of Shift begins a new one-axis turn that has to find its axis again. These two
    // moves take the pointer 20 and then 40 pixels from where Shift was released.
    sim->move(offset(knob, 60, 10));
    sim->move(offset(knob, 80, 10));
    sim->release(offset(knob, 80, 10));
    ASSERT_EQ(dragger->commands.size(), 3u);
    EXPECT_TRUE(dragger->commands[0]->isOfType(JwRotate1DCommand::getClassTypeId()));
    EXPECT_TRUE(dragger->commands[1]->isOfType(JwRotate3DCommand::getClassTypeId()));
    EXPECT_TRUE(dragger->commands[2]->isOfType(JwRotate1DCommand::getClassTypeId()));
    // The first command opens the undo step. The two that follow are marked to be undone together
    // with it, so one undo takes back the whole drag despite the changes of mode.
    EXPECT_FALSE(dragger->commands[0]->getUndoWithLastCommand());
    EXPECT_TRUE(dragger->commands[1]->getUndoWithLastCommand());
    EXPECT_TRUE(dragger->commands[2]->getUndoWithLastCommand());
    // The count is of commands in the next undo step, not of steps.
    EXPECT_EQ(scene->getUndoBuffer()->getNumToUndo(), 3) << "one step of three commands";
    EXPECT_EQ(dragger->getCurrentState(), State::INACTIVE);
}

TEST_F(JwTransformerDraggerTest, ControlScaleKeepsTheOppositeCorner) {
    const SbVec2s knob = at(SbVec3f(1, 1, 1));
    const SbVec2s out = at(SbVec3f(1.3f, 1.3f, 1));
    // Ctrl is the second argument. It moves the centre of scaling from the middle of the box to
    // the corner opposite the grabbed knob.
    sim->setModifiers(false, true);
    ASSERT_TRUE(sim->press(knob));
    EXPECT_EQ(dragger->getCurrentState(), State::SCALE_PPP);
    sim->move(out);
    sim->release(out);
    ASSERT_EQ(dragger->commands.size(), 1u);
    ASSERT_TRUE(dragger->commands[0]->isOfType(JwScaleUniformCommand::getClassTypeId()));
    SbVec3f fixed;
    // The centre in the command is a world-space point, so the box corner (-1, -1, -1) goes
    // through the same rotation as the box before the comparison.
    turn->rotation.getValue().multVec(SbVec3f(-1, -1, -1), fixed);
    EXPECT_TRUE(static_cast<JwScaleUniformCommand*>(dragger->commands[0])
                    ->center.getValue()
                    .equals(fixed, 1e-4f));
    // The pointer was pulled away from the fixed corner, from 1 to 1.3 in x and y, so the box must
    // grow.
    EXPECT_GT(static_cast<JwScaleUniformCommand*>(dragger->commands[0])->amount.getValue(), 1.0f);
}

TEST_F(JwTransformerDraggerTest, ShiftScaleWaitsForTheGestureThenUsesAnAllowedAxis) {
    face(SbVec3f(1.2f, 1.1f, 1.05f));  // off the diagonal: a corner pick is never a tie
    const SbVec2s knob = at(SbVec3f(1, 1, 1));
    sim->setModifiers(true, false);
    ASSERT_TRUE(sim->press(knob));
    // As with rotation, ten pixels is too short to choose an axis, so no command exists yet
    // although the one-axis style, 2, is already in force.
    sim->move(offset(knob, 10, 0));
    EXPECT_TRUE(dragger->commands.empty());
    EXPECT_EQ(dragger->getScaleStyle(), 2);
    // Finds how the box's X axis runs on screen by projecting a point one unit further along it,
    // from (1, 1, 1) to (2, 1, 1). Moving by that pixel difference makes X the best match for the
    // gesture whatever the turn.
    SbVec2s axisEnd = at(SbVec3f(2, 1, 1));
    const int dx = axisEnd[0] - knob[0], dy = axisEnd[1] - knob[1];
    sim->move(offset(knob, dx / 2, dy / 2));
    sim->move(offset(knob, dx, dy));
    sim->release(offset(knob, dx, dy));
    ASSERT_EQ(dragger->commands.size(), 1u);
    ASSERT_TRUE(dragger->commands[0]->isOfType(JwScale1DCommand::getClassTypeId()));
    SbVec3f x;
    // The command gives its axis in world space, so the box's X direction is turned before it is
    // compared.
    turn->rotation.getValue().multVec(SbVec3f(1, 0, 0), x);
    EXPECT_TRUE(static_cast<JwScale1DCommand*>(dragger->commands[0])
                    ->axisDirection.getValue()
                    .equals(x, 1e-4f));
}

// A knob whose corner is the centre may scale along no axis (its mask is 0),
// so the gesture finds none. Shift pressed mid-drag on such a knob leaves the
// axis pending and moves nothing, instead of scaling along z regardless.
TEST_F(JwTransformerDraggerTest, OneAxisScaleWithNoAllowedGestureAxisStaysPending) {
    const SbVec2s knob = at(SbVec3f(1, 1, 1));
    const SbVec2s out = at(SbVec3f(1.3f, 1.3f, 1));
    // Starts as an ordinary uniform scale with no modifier. That accounts for the one command
    // counted before and after Shift is pressed.
    ASSERT_TRUE(sim->press(knob));
    ASSERT_EQ(dragger->getCurrentState(), State::SCALE_PPP);
    sim->move(out);
    ASSERT_EQ(dragger->commands.size(), 1u);
    // Puts the centre on the very corner that is being dragged. The change has to come before the
    // key press, which restarts the scale under the new centre.
    dragger->center.setValue(1, 1, 1);
    sim->keyPress(DragSimulator::LEFT_SHIFT);
    EXPECT_EQ(dragger->getCurrentState(), State::SCALE_PPP);
    // Knob indices start at 0 here, so 0 is the knob of SCALE_PPP. A mask of 0 means that none of
    // the three axes is allowed.
    EXPECT_EQ(dragger->getScaleKnobDirs(0), 0);
    // Moves of 30 and 40 pixels are well past the minimum gesture, so an axis still at -1 is due
    // to the empty mask and not to a short pull.
    sim->move(offset(out, 30, 0));
    sim->move(offset(out, 40, 0));
    EXPECT_EQ(dragger->getScaleStyle(), 2);
    EXPECT_EQ(dragger->getConstrainedDir(), -1);
    EXPECT_EQ(dragger->commands.size(), 1u) << "nothing moves";
    sim->release(offset(out, 40, 0));
}

TEST_F(JwTransformerDraggerTest, ScaleFeedbackShowsTheRadialStarOrTheFixedWalls) {
    const SbVec2s knob = at(SbVec3f(1, 1, 1));
    ASSERT_TRUE(sim->press(knob));
    EXPECT_EQ(whichOf(dragger->radialFeedbackSwitch.getValue()), 0);
    SoCoordinate3* star = dragger->getRadialCoords();
    ASSERT_EQ(star->point.getNum(), 9);
    EXPECT_TRUE(star->point[0].equals(SbVec3f(0, 0, 0), 1e-6f)) << "the centre first";
    // Scaling about the middle holds no wall in place, so the wall feedback stays hidden.
    EXPECT_EQ(whichOf(dragger->negXWallFeedbackSwitch.getValue()), -1);
    sim->release(knob);

    sim->setModifiers(false, true);
    ASSERT_TRUE(sim->press(knob));
    EXPECT_EQ(whichOf(dragger->radialFeedbackSwitch.getValue()), 0);
    // `star` was fetched during the first press. The same coordinate node serves again, with its
    // first point rewritten from the middle to the fixed corner.
    EXPECT_TRUE(star->point[0].equals(SbVec3f(-1, -1, -1), 1e-6f)) << "the fixed corner";
    // The fixed corner (-1, -1, -1) lies on the three negative walls, so those are shown and the
    // three positive ones stay hidden.
    for (SoSFNode* wall : {&dragger->negXWallFeedbackSwitch, &dragger->negYWallFeedbackSwitch,
                           &dragger->negZWallFeedbackSwitch})
        EXPECT_EQ(whichOf(wall->getValue()), 0);
    for (SoSFNode* wall : {&dragger->posXWallFeedbackSwitch, &dragger->posYWallFeedbackSwitch,
                           &dragger->posZWallFeedbackSwitch})
        EXPECT_EQ(whichOf(wall->getValue()), -1);
    sim->release(knob);
    EXPECT_EQ(whichOf(dragger->negXWallFeedbackSwitch.getValue()), -1);
}

// --- highlights, handles, construction aid -------------------------------------

TEST_F(JwTransformerDraggerTest, HandleSwitchesFollowTheDragState) {
    // One press and the switch values expected while it is held: -1 is hidden, 0 idle, 1 active
    // and 2 dim.
    struct Case {
        const char* what;
        SbVec3f toward, point;
        bool shift, ctrl;
        int scale1, scale2, rotator1, rotator4, translator1;
    };
    const SbVec3f front(1.2f, 1.1f, 1.05f);  // off the diagonal, as above
    // Rotating hides the scale knobs and, unless Ctrl is held, the translators. Scaling lights the
    // grabbed knob and leaves the other scale knobs idle; it dims the rotators, or hides them with
    // Ctrl. Translating hides every handle sampled here.
    const Case cases[] = {
        {"rotate", front, {0, 1.25f, 0}, false, false, -1, -1, 1, 0, -1},
        {"rotate, Ctrl", front, {0, 1.25f, 0}, false, true, -1, -1, 1, 0, 0},
        {"scale", front, {1, 1, 1}, false, false, 1, 0, 2, 2, -1},
        {"scale, Ctrl", front, {1, 1, 1}, false, true, 1, 0, -1, -1, -1},
        {"translate", front, {1, 0.5f, -0.4f}, false, false, -1, -1, -1, -1, -1},
    };
    auto* rotate = rotateAssembly(dragger, 0);
    // Taken from viewport 3 although the presses happen in viewport 0, so the switches of another
    // viewport have to follow the drag too.
    auto* scale = scaleAssembly(dragger, 3);
    auto values = [&] {
        return std::vector<int>{
            whichOf(scale->scale1Switch.getValue()), whichOf(scale->scale2Switch.getValue()),
            whichOf(rotate->rotator1Switch.getValue()), whichOf(rotate->rotator4Switch.getValue()),
            whichOf(dragger->translator1Switch.getValue())};
    };
    const std::vector<int> idle = {0, 0, 0, 0, 0};
    EXPECT_EQ(values(), idle);
    for (const Case& c : cases) {
        face(c.toward);
        sim->setModifiers(c.shift, c.ctrl);
        ASSERT_TRUE(sim->press(at(c.point))) << c.what;
        EXPECT_EQ(values(),
                  (std::vector<int>{c.scale1, c.scale2, c.rotator1, c.rotator4, c.translator1}))
            << c.what;
        sim->release(at(c.point));
        EXPECT_EQ(values(), idle) << c.what;
    }
}

TEST_F(JwTransformerDraggerTest, TranslateHandlesComeBackAsTheSameNodes) {
    // Remembers the node pointers to compare identity later, not merely whether some node is
    // present.
    SoNode* before[6] = {dragger->translator1.getValue(), dragger->translator2.getValue(),
                         dragger->translator3.getValue(), dragger->translator4.getValue(),
                         dragger->translator5.getValue(), dragger->translator6.getValue()};
    // The setter returns the previous setting, so switching off gives TRUE and switching on again
    // gives FALSE.
    EXPECT_TRUE(dragger->setTranslateHandlesEnabled(FALSE));
    EXPECT_FALSE(dragger->getTranslateHandlesEnabled());
    // Disabling empties the part fields while the nodes themselves are kept aside. That is what
    // allows enabling to put the same ones back.
    EXPECT_EQ(dragger->translator4.getValue(), nullptr);
    EXPECT_FALSE(dragger->setTranslateHandlesEnabled(TRUE));
    SoNode* after[6] = {dragger->translator1.getValue(), dragger->translator2.getValue(),
                        dragger->translator3.getValue(), dragger->translator4.getValue(),
                        dragger->translator5.getValue(), dragger->translator6.getValue()};
    for (int i = 0; i < 6; ++i) {
        // Checked apart from the equality, which would also hold if both pointers were null.
        EXPECT_NE(after[i], nullptr) << i;
        EXPECT_EQ(after[i], before[i]) << i;
    }
    EXPECT_TRUE(dragger->setRotateHandlesEnabled(FALSE));
    EXPECT_FALSE(dragger->setRotateHandlesEnabled(TRUE));
    EXPECT_TRUE(dragger->getRotateHandlesEnabled());
}

TEST_F(JwTransformerDraggerTest, ConstructionAidShowsTheWireBoxAndRestoresTheHandles) {
    // Leaving a mode never entered changes nothing.
    JwDragger::setInConstructionAidMode(FALSE);
    // The part is still null, so the call has not built the construction-aid geometry either.
    EXPECT_EQ(dragger->constructionAidStuntGeomSwitch.getValue(), nullptr);

    // The mode is static and reaches the dragger without naming it. It has to be switched off
    // again before the test ends, or later tests would start inside it.
    JwDragger::setInConstructionAidMode(TRUE);
    EXPECT_FALSE(dragger->getRotateHandlesEnabled());
    EXPECT_FALSE(dragger->getScaleHandlesEnabled());
    EXPECT_FALSE(dragger->getTranslateHandlesEnabled());
    ASSERT_NE(dragger->constructionAidStuntGeomSwitch.getValue(), nullptr);
    // The value -3 shows all children of the switch.
    EXPECT_EQ(whichOf(dragger->constructionAidStuntGeomSwitch.getValue()), -3);
    EXPECT_EQ(whichOf(dragger->constructionAidUnpickableSwitch.getValue()), -3);
    auto* sizer = static_cast<SoTransform*>(dragger->constructionAidStuntGeomSizer.getValue());
    ASSERT_NE(sizer, nullptr);
    EXPECT_EQ(sizer->scaleFactor.getValue(), SbVec3f(1, 1, 1)) << "the object's own size";
    // A press on the wire box is left to other nodes.
    EXPECT_FALSE(sim->press(at(SbVec3f(0.5f, 0.4f, 1))));
    sim->release(at(SbVec3f(0.5f, 0.4f, 1)));

    JwDragger::setInConstructionAidMode(FALSE);
    EXPECT_TRUE(dragger->getRotateHandlesEnabled());
    EXPECT_TRUE(dragger->getScaleHandlesEnabled());
    EXPECT_TRUE(dragger->getTranslateHandlesEnabled());
    // Leaving the mode hides the parts with -1 but does not remove them, unlike at the start of
    // the test, when the field was null.
    EXPECT_EQ(whichOf(dragger->constructionAidStuntGeomSwitch.getValue()), -1);
    EXPECT_EQ(whichOf(dragger->constructionAidUnpickableSwitch.getValue()), -1);
}

// --- snapping hand-off -------------------------------------------------------------

class QuietGuide : public JwLayoutGuide {};

// Fixture with a snap source installed in the snap manager. A drag fills in the source's fields,
// and the tests read them while the button is still down.
class JwTransformerDraggerSnapTest : public JwTransformerDraggerTest {
protected:
    void SetUp() override {
        JwTransformerDraggerTest::SetUp();
        // Keeps the editor's world grid out of the snapping; the fixture adds its own plain guide
        // just below.
        switchOffEditorWorldGrid();
        snaps = JwManagerManager::getSnapManager();
        snaps->addLayoutGuide(new QuietGuide);
        source = new JwSnapSource;
        // The fixture's own reference keeps the source readable for the whole test, whatever the
        // manager does with it.
        source->ref();
        snaps->setSnapSource(source);
    }
    void TearDown() override {
        // Detach first and release second, so the manager is not left pointing at a source that
        // may be gone.
        snaps->setSnapSource(nullptr);
        source->unref();
        JwTransformerDraggerTest::TearDown();
    }
    JwSnapManager* snaps = nullptr;
    JwSnapSource* source = nullptr;
};

TEST_F(JwTransformerDraggerSnapTest, OneAxisRotationDescribesItsDial) {
    const SbVec2s knob = at(SbVec3f(0, 1.25f, 0));
    ASSERT_TRUE(sim->press(knob));
    // The kind of snapping is known from the press, but the axis is known only after the gesture
    // has chosen it. Code that reads the axis must look at rot1DAxisKnown first.
    EXPECT_EQ(source->snapUsage.getValue(), JwSnapSource::ROTATE_1D);
    EXPECT_FALSE(source->rot1DAxisKnown.getValue()) << "axis not chosen yet";
    sim->move(offset(knob, 30, 0));
    EXPECT_TRUE(source->rot1DAxisKnown.getValue());
    EXPECT_TRUE(source->rot1DAxisDir.getValue().equals(SbVec3f(0, 0, 1), 1e-4f));
    // The dial's zero lies in the direction of the grabbed knob: the knob at (0, 1.25, 0) gives
    // the point (0, 1, 0).
    EXPECT_TRUE(source->rot1DZeroDialPoint.getValue().equals(SbVec3f(0, 1, 0), 1e-4f));
    sim->release(offset(knob, 30, 0));
}

TEST_F(JwTransformerDraggerSnapTest, PerspectiveFaceDragSnapsInLocalSpace) {
    face(SbVec3f(1, 1, 1));
    const SbVec2s grab = at(SbVec3f(1, 0.5f, -0.4f));
    ASSERT_TRUE(sim->press(grab));
    EXPECT_EQ(source->snapUsage.getValue(), JwSnapSource::TRANSLATE);
    // Under a perspective camera the box slides in the plane of the grabbed face. Snapping
    // therefore works in local space and needs no extra orientation.
    EXPECT_FALSE(dragger->isTranslatingInViewPlane());
    sim->move(offset(grab, 30, 0));
    ASSERT_EQ(dragger->commands.size(), 1u);
    EXPECT_EQ(dragger->commands[0]->snapSourceSpace.getValue(), JwQuolmDragger::LOCAL);
    EXPECT_TRUE(dragger->commands[0]->snapSourceOrientation.getValue() == SbRotation::identity());
    sim->release(offset(grab, 30, 0));
}

TEST_F(JwTransformerDraggerSnapTest, OrthographicFaceDragSnapsInTheViewPlaneInWorldSpace) {
    // The same box seen through a parallel camera read from scene text.
    dragger->ref();
    // Replacing the simulator destroys the old scene graph and the references it holds. These two
    // keep the rotation and the dragger alive until the new root has taken them, after which they
    // are given back.
    turn->ref();
    // A height of 6 over 400 pixels makes one world unit about 67 pixels, so the 30-pixel drag
    // below covers roughly 0.45 units.
    sim = std::make_unique<DragSimulator>("OrthographicCamera { position 0 0 10 height 6 }", 400,
                                          400);
    sim->getRoot()->addChild(turn);
    sim->getRoot()->addChild(dragger);
    turn->unref();
    dragger->unref();
    // The rest of the test depends on this field being on by default, so it stops here if that
    // changes.
    ASSERT_TRUE(dragger->translateParallelToViewInOrtho.getValue());
    face(SbVec3f(1, 1, 1));
    const SbVec2s grab = at(SbVec3f(1, 0.5f, -0.4f));
    ASSERT_TRUE(sim->press(grab));
    EXPECT_EQ(dragger->getCurrentState(), State::TRANSLATE_POS_X);
    EXPECT_EQ(source->snapUsage.getValue(), JwSnapSource::TRANSLATE);
    EXPECT_TRUE(dragger->isTranslatingInViewPlane());
    // The plane faces the viewer whatever the face.
    EXPECT_NEAR(std::fabs(dragger->getTovraplaneNormal()[2]), 1.0f, 1e-4f);
    sim->move(offset(grab, 30, 0));
    ASSERT_EQ(dragger->commands.size(), 1u);
    EXPECT_EQ(dragger->commands[0]->snapSourceSpace.getValue(), JwQuolmDragger::WORLD);
    const SbVec3f a = dragger->getTovraplaneDirA(), b = dragger->getTovraplaneDirB(),
                  n = dragger->getTovraplaneNormal();
    // The plane's two directions and its normal form the rows, because vectors are multiplied from
    // the left in this library. The rotation therefore carries x to a, y to b and z to n.
    const SbRotation basis(
        SbMatrix(a[0], a[1], a[2], 0, b[0], b[1], b[2], 0, n[0], n[1], n[2], 0, 0, 0, 0, 1));
    EXPECT_TRUE(dragger->commands[0]->snapSourceOrientation.getValue().equals(basis, 1e-4f));
    SbMatrix expected;
    basis.getValue(expected);
    // The source's working space is that same rotation with no translation in it.
    EXPECT_TRUE(source->getWorkingToWorld().equals(expected, 1e-4f));
    sim->release(offset(grab, 30, 0));
}

// --- a world file ---------------------------------------------------------------

TEST_F(JwTransformerDraggerTest, FaceAndKnobDragsMoveAWorldFileAndUndoInTwoSteps) {
    face(SbVec3f(1, 0.6f, 0.8f));
    testsupport::ScratchDir dir("box-world");
    ZvGroup* world = readWorldFile(dir.write(
        "world.wrl", "#VRML V2.0 utf8\nTransform { children Shape { geometry Box {} } }\n"));
    ASSERT_NE(world, nullptr);
    auto* transform = static_cast<ZvTransform*>(world->getChild(0));
    // The test goes on using `transform`, so objectify() has to hand back the same node and not a
    // replacement.
    ASSERT_EQ(JwObject::objectify(transform), transform);
    // The reference text comes from the same writer as the later files. Comparing with the
    // hand-written input would also compare layout.
    ASSERT_TRUE(writeWorldFile(world, dir.file("original.wrl")));

    // Leads from the world group to its first child, the transform that the checks below expect
    // the drags to have moved.
    auto* path = new SoPath(world);
    path->append(0);
    auto follower = std::make_unique<GestureFollower>(path);

    const SbVec2s grab = at(SbVec3f(1, 0.5f, -0.4f));
    ASSERT_TRUE(sim->press(grab));
    EXPECT_EQ(dragger->getCurrentState(), State::TRANSLATE_POS_X);
    sim->move(offset(grab, 50, 0));
    sim->move(offset(grab, 100, 0));
    sim->release(offset(grab, 100, 0));
    // The knob is looked for where it stood before the first drag, because at() takes the box to
    // be still at the origin.
    const SbVec2s knob = at(SbVec3f(0, 1.25f, 0));
    ASSERT_TRUE(sim->press(knob));
    EXPECT_EQ(dragger->getCurrentState(), State::ROTATE_POS_Y);
    sim->move(offset(knob, 30, 0));
    sim->move(offset(knob, 60, 0));
    sim->release(offset(knob, 60, 0));
    follower.reset();
    // One command in the next undo step means the rotation was not joined to the translation
    // before it.
    EXPECT_EQ(scene->getUndoBuffer()->getNumToUndo(), 1) << "the turn is a step of its own";

    const SbVec3f moved = transform->translation.getValue();
    const SbRotation turned = transform->rotation.getValue();
    EXPECT_GT(moved.length(), 0.5f);
    EXPECT_FALSE(turned == SbRotation::identity());
    // Saving and reading back shows that the moved values survive the file. The tolerance of 1e-3
    // leaves room for rounding in the text.
    ASSERT_TRUE(writeWorldFile(world, dir.file("moved.wrl")));
    ZvGroup* reread = readWorldFile(dir.file("moved.wrl"));
    ASSERT_NE(reread, nullptr);
    auto* back = static_cast<ZvTransform*>(reread->getChild(0));
    EXPECT_TRUE(back->translation.getValue().equals(moved, 1e-3f)) << dir.read("moved.wrl");
    EXPECT_TRUE(back->rotation.getValue().equals(turned, 1e-3f)) << dir.read("moved.wrl");
    // The reread world is a separate tree with its own reference, released as soon as its values
    // have been compared.
    reread->unref();

    // Undo runs backwards, so the first call takes back the turn and leaves the translation. The
    // file then still differs from the original while the rotation is back to identity.
    scene->getUndoBuffer()->undo(1);
    ASSERT_TRUE(writeWorldFile(world, dir.file("half.wrl")));
    EXPECT_NE(dir.read("half.wrl"), dir.read("original.wrl"));
    EXPECT_EQ(transform->rotation.getValue(), SbRotation::identity());
    // The second call takes back the translation, and now the text must match exactly, not just
    // the values.
    scene->getUndoBuffer()->undo(1);
    ASSERT_TRUE(writeWorldFile(world, dir.file("undone.wrl")));
    EXPECT_EQ(dir.read("undone.wrl"), dir.read("original.wrl"));
    world->unref();
}

}  // namespace

namespace {

// --- the box round an object ------------------------------------------------------

// A cube of half size 0.25 with the dragger beside it in a separator of its
// own: the surround scale sizes the box round the cube and, the cube being
// small on screen, enlarges it by its multiplier.
class JwTransformerDraggerSurroundTest : public JwTransformerDraggerSnapTest {
protected:
    void SetUp() override {
        JwTransformerDraggerSnapTest::SetUp();
        // The root held the old dragger's reference, so this drops it. The pointer must not be
        // used again until it is given the new dragger below.
        sim->getRoot()->removeChild(dragger);
        auto* container = new SoSeparator;
        auto* cube = new SoCube;
        // The width is twice the half size, 0.5, so the cube reaches from -0.25 to 0.25 on each
        // axis.
        cube->width = cube->height = cube->depth = 2.0f * kHalf;
        container->addChild(cube);
        auto* holder = new SoSeparator;
        dragger = new OpenBoxDragger;
        holder->addChild(dragger);
        container->addChild(holder);
        sim->getRoot()->addChild(container);
        // Has to come before the next line, because the surround scale part is there to be read
        // only once this behaviour is on.
        dragger->setSurroundScaleBehavior(TRUE);
        surround = static_cast<JwSurroundScale*>(dragger->surroundScale.getValue());
    }
    // Sets the on-screen minimum to twice the cube's mean on-screen size.
    void makeMultiplierTwo() {
        // A huge minimum forces the box to be enlarged, and the multiplier then reveals the cube's
        // size: minimum divided by multiplier. If the cube covered 30 pixels, the multiplier would
        // be about 3333, the minimum would then be set to 60 and the multiplier would come out as
        // 2. Rounding to whole pixels is why the test allows 0.05 either way.
        surround->minSizeInPixels = 100000;
        refresh();
        const float cubePixels = 100000.0f / multiplier();
        surround->minSizeInPixels = static_cast<int>(std::lround(2.0f * cubePixels));
        refresh();
    }
    // Asks for the view-dependent sizes to be updated, then runs a pick so that the scene is
    // traversed and the surround scale evaluated. What the pick hits does not matter. Call this
    // after changing the minimum size and before reading multiplier().
    void refresh() {
        dragger->updateContextDependentGeometry(1, 1, 1);
        SoRayPickAction pick(SbViewportRegion(400, 400));
        pick.setPoint(SbVec2s(5, 5));
        pick.apply(sim->getRoot());
    }
    float multiplier() const { return surround->getNaturalSizeToActualSizeMultiplier(0); }

    // Half the cube's width. A box-space coordinate becomes a world one when multiplied by this
    // and by the multiplier.
    static constexpr float kHalf = 0.25f;
    JwSurroundScale* surround = nullptr;
};

TEST_F(JwTransformerDraggerSurroundTest, ControlScaleKeepsTheObjectsCornerWithMultiplierTwo) {
    makeMultiplierTwo();
    ASSERT_NEAR(multiplier(), 2.0f, 0.05f);
    // Uses the measured multiplier and not an assumed 2, so the pixels match the box as drawn. At
    // 2 the knob stands at 0.25 x 2 = 0.5 on each axis, while the cube's corner is at 0.25.
    const float k = multiplier();
    const SbVec2s knob = sim->pixelOf(SbVec3f(1, 1, 1) * (kHalf * k));
    const SbVec2s out = sim->pixelOf(SbVec3f(1.3f, 1.3f, 1) * (kHalf * k));
    sim->setModifiers(false, true);
    ASSERT_TRUE(sim->press(knob));
    EXPECT_EQ(dragger->getCurrentState(), State::SCALE_PPP);
    sim->move(out);
    sim->release(out);
    sim->setModifiers(false, false);
    ASSERT_EQ(dragger->commands.size(), 1u);
    ASSERT_TRUE(dragger->commands[0]->isOfType(JwScaleUniformCommand::getClassTypeId()));
    // The cube's own corner, not the corner of the box drawn twice as big.
    EXPECT_TRUE(static_cast<JwScaleUniformCommand*>(dragger->commands[0])
                    ->center.getValue()
                    .equals(SbVec3f(-kHalf, -kHalf, -kHalf), 1e-3f));
}

TEST_F(JwTransformerDraggerSurroundTest, OneAxisRotationGivesItsDialSizeAndPixels) {
    refresh();
    // Here the multiplier comes from the default minimum size, so it is read and not set. The
    // check after it makes sure that box and cube differ enough to tell their radii apart.
    const float k = multiplier();
    ASSERT_GT(k, 1.5f) << "the box is drawn larger than the cube";
    // The knob is at 1.25 in box space, which gives 1.25 x 0.25 = 0.3125 times the multiplier in
    // the world. The dial radius checked below is that 0.3125 without the multiplier.
    const SbVec2s knob = sim->pixelOf(SbVec3f(0, 1.25f, 0) * (kHalf * k));
    ASSERT_TRUE(sim->press(knob));
    EXPECT_EQ(dragger->getCurrentState(), State::ROTATE_POS_Y);
    sim->move(offset(knob, 30, 0));
    EXPECT_EQ(source->snapUsage.getValue(), JwSnapSource::ROTATE_1D);
    // Pins the number behind the enumerator as well as its name.
    EXPECT_EQ(source->snapUsage.getValue(), 3);
    EXPECT_TRUE(source->rot1DAxisKnown.getValue());
    EXPECT_EQ(source->rot1DDialMinSizePixels.getValue(), 50);
    EXPECT_EQ(source->rot1DDialMaxSizePixels.getValue(), 2000);
    // The dial fits the object's own size, not the enlarged box.
    EXPECT_NEAR(source->rot1DDialRadius.getValue(), 1.25f * kHalf, 1e-3f);
    sim->release(offset(knob, 30, 0));
}

// An object face lying exactly where the box's +X face is, traversed before
// the dragger, would win a tie of equal depths; the translator's pick square
// stands a hair outside, so a press there still grabs the face translator.
TEST_F(JwTransformerDraggerTest, APressOnAnObjectFaceUnderTheBoxFaceGrabsTheTranslator) {
    auto* objectFace = new SoSeparator;
    auto* corners = new SoCoordinate3;
    // The values are copied into the field during the call, so the temporary vector may end with
    // this statement. The four points form a square at x = 1, level with the box's +X face.
    corners->point.setValues(
        0, 4, std::vector<SbVec3f>{{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}.data());
    objectFace->addChild(corners);
    // With its default vertex count the face set uses all the coordinates as one polygon.
    objectFace->addChild(new SoFaceSet);
    // Inserted at the dragger's own index: after the rotation, so the square turns with the box,
    // and before the dragger, so it is traversed first.
    sim->getRoot()->insertChild(objectFace, sim->getRoot()->findChild(dragger));
    face(SbVec3f(1, 0.6f, 0.8f));
    const SbVec2s pixel = at(SbVec3f(1, 0.4f, -0.3f));
    // Picks without involving the dragger's event handling, to show which node is nearest before
    // the press is tried.
    SoRayPickAction pick(SbViewportRegion(400, 400));
    pick.setPoint(pixel);
    pick.apply(sim->getRoot());
    ASSERT_NE(pick.getPickedPoint(), nullptr);
    EXPECT_TRUE(pick.getPickedPoint()->getPath()->containsNode(dragger));
    ASSERT_TRUE(sim->press(pixel));
    EXPECT_EQ(dragger->getCurrentState(), State::TRANSLATE_POS_X);
    sim->release(pixel);
}

// Construction-aid mode makes the dragger's own object unpickable.
TEST_F(JwTransformerDraggerTest, ConstructionAidMakesTheObjectUnpickableUntilItEnds) {
    SoInput in;
    static const char world[] =
        "#VRML V2.0 utf8\nTransform { children Shape { geometry Box {} } }\n";
    // The size includes the terminating zero, which is not part of the text, hence the minus one.
    // The buffer is static and so remains valid for as long as the input reads from it.
    in.setBuffer(world, sizeof world - 1);
    ZvFileContext context;
    SoNodeList nodes;
    ASSERT_TRUE(ZvDB::readAll(&in, &context, nodes));
    ASSERT_EQ(nodes.getLength(), 1);
    auto* node = static_cast<ZvNode*>(nodes[0]);
    ASSERT_EQ(JwObject::objectify(node), node);
    scene->getSceneRoot()->addChild(node);
    auto* path = new SoPath(scene->getSceneRoot());
    // Index 0 relies on the node being the first child of the scene root.
    path->append(0);
    // Holds the path while the selection is made from it inside a command, then lets it go.
    path->ref();
    runInCommand([&] { scene->selectOnly(new JwSelection(path)); });
    path->unref();
    auto* object = static_cast<JwTangibleObject*>(node->getObject());
    // Links object and dragger in both directions. The mode reaches the object through
    // getObjectUsingThisDragger(), so without this link it could not change whether the object can
    // be picked.
    object->setDragger(dragger);
    ASSERT_EQ(dragger->getObjectUsingThisDragger(), object);
    EXPECT_TRUE(object->getNodePickable());

    JwDragger::setInConstructionAidMode(TRUE);
    EXPECT_FALSE(object->getNodePickable());
    JwDragger::setInConstructionAidMode(FALSE);
    EXPECT_TRUE(object->getNodePickable());
    // Breaks the link before the fixture releases the dragger, so the object in the scene does not
    // go on referring to it.
    object->setDragger(nullptr);
}

// Drawn offscreen, the scale knobs (the only handles left) stand at the
// projected corners of the box; the middle of a face stays empty.
TEST_F(JwTransformerDraggerTest, OffscreenTheKnobsAppearAtTheProjectedCorners) {
    // With rotators and translators gone, a lit pixel can come only from a scale knob.
    dragger->setRotateHandlesEnabled(FALSE);
    dragger->setTranslateHandlesEnabled(FALSE);
    auto* root = new SoSeparator;
    root->ref();
    auto* camera = new SoPerspectiveCamera;
    camera->position.setValue(0.6f, 0.8f, 5.0f);
    camera->pointAt(SbVec3f(0, 0, 0));
    root->addChild(camera);
    // The dragger now hangs under two parents. This root has no rotation above it, so the box
    // corners stand at plus or minus 1 in the world.
    root->addChild(dragger);
    ZvDB::setCurrentViewportIndex(0);
    const SbViewportRegion region(128, 128);
    SoOffscreenRenderer renderer(region);
    ASSERT_TRUE(renderer.render(root));
    const unsigned char* pixels = renderer.getBuffer();
    // An aspect of 1.0 matches the square 128 by 128 image. A different ratio would shift the
    // projected corners away from the drawn ones.
    const SbViewVolume volume = camera->getViewVolume(1.0f);
    // Counts lit pixels in a 5 by 5 square round the projection of a world point.
    auto litNear = [&](const SbVec3f& world) {
        SbVec3f screen;
        volume.projectToScreen(world, screen);
        // The projection gives 0 to 1 across the view, so 0.5 becomes pixel 64.
        const int cx = static_cast<int>(screen[0] * 128), cy = static_cast<int>(screen[1] * 128);
        int lit = 0;
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                // Near an edge the square may reach outside the image, and reading there would
                // leave the buffer.
                if (x < 0 || y < 0 || x >= 128 || y >= 128) continue;
                // Three bytes per pixel, with rows running from the bottom up like the projected
                // y, so no flip is needed.
                const unsigned char* p = pixels + (y * 128 + x) * 3;
                // The background is black by default; one channel above 40 counts as drawn.
                lit += (p[0] > 40 || p[1] > 40 || p[2] > 40) ? 1 : 0;
            }
        return lit;
    };
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the index choose the signs: 0 gives (-1, -1, -1) and 5, binary 101, gives
        // (1, -1, 1). The name hides the fixture's at() inside this loop.
        const SbVec3f at((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                         (corner & 4) ? 1.0f : -1.0f);
        EXPECT_GT(litNear(at), 0) << corner;
    }
    // Guards against a picture that is lit everywhere, which would satisfy the corner checks as
    // well.
    EXPECT_EQ(litNear(SbVec3f(0, 0, 1)), 0) << "the middle of the front face";
    root->unref();
}

}  // namespace
