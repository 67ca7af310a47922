// The grid the user places: its states and what each shows, its plane and
// view-all box, and a drag of the placer onto a wall.

#include <DragSimulator.h>

#include <scenecore/Jw3DGrid.h>
#include <scenecore/JwSnapMovableGrid.h>
#include <scenecore/JwUndoBuffer.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoPickStyle.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

#include <memory>
#include <numbers>

#include "../support/EditingTestSupport.h"

namespace {

// Reads the grid's inner parts.
class MovableGridProbe : public JwSnapMovableGrid {
public:
    // Gives the switch's child index, where -1 means that no child is shown. The cast requires the
    // named part to be a switch.
    int shown(const char* part) {
        return static_cast<SoSwitch*>(getAnyPart(part, TRUE))->whichChild.getValue();
    }
    // Sets the state and then refreshes the highlight, so that the switches and colours read
    // afterwards belong to the new state.
    void showState(int state) {
        setDisplayState(state);
        updateHighlight();
    }
    int placerStyle() {
        return static_cast<SoPickStyle*>(getAnyPart("placerPickStyle", TRUE))->style.getValue();
    }
};

// Holds one grid per test under its own reference, so the grid outlives any scene root a test adds
// it to and then releases.
class JwSnapMovableGridTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        grid = new MovableGridProbe;
        grid->ref();
    }
    // Both dragger settings are static and shared between tests. Resetting them here keeps a test
    // that stops early at a failed assertion from changing the next one.
    void TearDown() override {
        grid->unref();
        JwDragger::setBboxIsForViewAll(0);
        JwDragger::setInConstructionAidMode(FALSE);
        EditingTest::TearDown();
    }
    MovableGridProbe* grid = nullptr;
};

TEST_F(JwSnapMovableGridTest, StatesShowTheirPlacerColoursAndGrid) {
    Jw3DGrid* node = grid->getGrid(0);
    ASSERT_NE(nullptr, node);
    // Indices 0 and 7 give the same node, so the index does not select a separate grid here.
    EXPECT_EQ(node, grid->getGrid(7));
    EXPECT_EQ(SbVec3f(-10, -10, -10), node->gridMinExtents.getValue());
    const SbColor grey(0.3f, 0.3f, 0.7f), snappable(0.5f, 0.5f, 0.9f);
    EXPECT_EQ(JwSnapGrid::INACTIVE, grid->getDisplayState());
    EXPECT_TRUE(node->gridColor.getValue().equals(grey, 1e-6f));
    grid->setActivatedRenderState(TRUE);
    EXPECT_EQ(JwSnapGrid::ACTIVE, grid->getDisplayState());
    // The columns are the state, then the expected children of the placer, colour and grid
    // switches, then the line colour of the grid node. A grid value of -1 means hidden.
    struct Case {
        int state, placer, color, gridShown;
        SbColor line;
    };
    // Moving hides the grid and leaves its colours as they were.
    const Case cases[] = {{JwSnapGrid::INACTIVE, 0, 1, 0, grey},
                          {JwSnapGrid::MOVING, 2, 0, -1, grey},
                          {JwSnapGrid::SNAPPED, 3, 0, 0, snappable},
                          {JwSnapGrid::ACTIVE, 1, 0, 0, snappable}};
    // The order of the rows matters, because they all run on one grid. Activation came before the
    // loop, so the first row has to bring the colour back to grey. The moving row then expects
    // grey only because it follows the inactive one; after the snapped row the colour left in
    // place would be the lighter one.
    for (const Case& c : cases) {
        grid->showState(c.state);
        EXPECT_EQ(c.placer, grid->shown("placerSwitch")) << c.state;
        EXPECT_EQ(c.color, grid->shown("colorSwitch")) << c.state;
        EXPECT_EQ(c.gridShown, grid->shown("gridSwitch")) << c.state;
        EXPECT_TRUE(node->gridColor.getValue().equals(c.line, 1e-6f)) << c.state;
    }
    // Field changes reach the node.
    grid->gridSpacing.setValue(0.5f, 0.5f, 0.5f);
    grid->gridMaxExtents.setValue(4, 4, 4);
    EXPECT_EQ(SbVec3f(0.5f, 0.5f, 0.5f), node->gridSpacing.getValue());
    EXPECT_EQ(SbVec3f(4, 4, 4), node->gridMaxExtents.getValue());
}

TEST_F(JwSnapMovableGridTest, ThePlaneFollowsTheGridAndAViewAllSeesOnlyItsOrigin) {
    SbMatrix m;
    m.setTransform(SbVec3f(5, -1, 2), SbRotation(SbVec3f(1, 0, 0), std::numbers::pi_v<float> / 2),
                   SbVec3f(1, 1, 1));
    grid->setMotionMatrix(m);
    // The quarter turn about X carries the grid's Y axis onto world Z, which gives the normal (0,
    // 0, 1). The plane passes through (5, -1, 2), so its distance is the dot product of the two,
    // 2.
    const SbPlane plane = grid->getGridPlane();
    EXPECT_TRUE(plane.getNormal().equals(SbVec3f(0, 0, 1), 1e-5f));
    EXPECT_NEAR(2.0f, plane.getDistanceFromOrigin(), 1e-5f);

    auto* root = new SoSeparator;
    root->ref();
    root->addChild(grid);
    // In this mode the grid's extents of 10 units and more must not widen the box. Minimum and
    // maximum both equal the grid's origin, a box of zero size.
    JwDragger::setBboxIsForViewAll(1);
    SoGetBoundingBoxAction viewAll(SbViewportRegion(200, 200));
    viewAll.apply(root);
    EXPECT_TRUE(viewAll.getBoundingBox().getMin().equals(SbVec3f(5, -1, 2), 1e-5f));
    EXPECT_TRUE(viewAll.getBoundingBox().getMax().equals(SbVec3f(5, -1, 2), 1e-5f));
    root->unref();
}

TEST_F(JwSnapMovableGridTest, ConstructionAidModeLocksThePlacerAndOpensTheGrid) {
    // The mode is set on the dragger class and not on the grid, yet the grid's parts must follow
    // at once, and go back when the mode ends. Picks then pass through the placer and can land on
    // the grid.
    JwDragger::setInConstructionAidMode(TRUE);
    EXPECT_EQ(SoPickStyle::UNPICKABLE, grid->placerStyle());
    EXPECT_EQ(Jw3DGrid::SOLID, grid->getGrid(0)->pickStyle.getValue());
    JwDragger::setInConstructionAidMode(FALSE);
    EXPECT_EQ(SoPickStyle::SHAPE, grid->placerStyle());
    EXPECT_EQ(Jw3DGrid::UNPICKABLE, grid->getGrid(0)->pickStyle.getValue());
}

// A wall facing the camera behind the grid; the placer is dragged onto it.
TEST_F(JwSnapMovableGridTest, DraggingThePlacerLaysTheGridOnTheWallInOneUndoStep) {
    // The undo steps counted below are kept in this scene's buffer.
    JwScene* scene = makeCurrentScene();
    // The cube is centred at z = -2 and is 0.2 deep, so the face towards the camera lies at z =
    // -1.9. That is the depth of the drag's target point.
    auto sim = std::make_unique<DragSimulator>(
        "PerspectiveCamera { position 0 0 10 nearDistance 1 farDistance 100 }\n"
        "Separator { Translation { translation 0 0 -2 } Cube { width 20 height 20 depth 0.2 } "
        "}");
    sim->getRoot()->addChild(grid);
    grid->setActivatedRenderState(TRUE);
    // Paired with the unregister call at the end of the test.
    grid->registerMotionManagerInterest();

    const SbVec2s from = sim->pixelOf(SbVec3f(0, 0, 0));
    const SbVec2s to = sim->pixelOf(SbVec3f(2, 1, -1.9f));
    ASSERT_TRUE(sim->press(from));
    EXPECT_EQ(JwSnapGrid::MOVING, grid->getDisplayState());
    // Multiplying before dividing keeps the integer steps accurate: a distance of 20 pixels gives
    // 3, 6, 10, 13, 16 and 20. Step 6 lands exactly on the target pixel.
    for (int step = 1; step <= 6; ++step)
        sim->move(SbVec2s(from[0] + (to[0] - from[0]) * step / 6,
                          from[1] + (to[1] - from[1]) * step / 6));
    EXPECT_EQ(JwSnapGrid::MOVING, grid->getDisplayState());
    EXPECT_EQ(-1, grid->shown("gridSwitch"));
    EXPECT_EQ(2, grid->shown("placerSwitch"));
    EXPECT_TRUE(JwDragger::isInConstructionAidMode());
    // With the placer unpickable, a pick at the cursor can reach the wall instead of hitting the
    // part being dragged.
    EXPECT_EQ(SoPickStyle::UNPICKABLE, grid->placerStyle());
    sim->release(to);

    EXPECT_EQ(JwSnapGrid::ACTIVE, grid->getDisplayState());
    EXPECT_EQ(0, grid->shown("gridSwitch"));
    EXPECT_FALSE(JwDragger::isInConstructionAidMode());
    SbVec3f origin;
    // Transforming the origin gives the grid's position. The tolerance of 0.05 allows for the
    // target having been rounded to a whole pixel.
    grid->getMotionMatrix().multVecMatrix(SbVec3f(0, 0, 0), origin);
    EXPECT_TRUE(origin.equals(SbVec3f(2, 1, -1.9f), 0.05f))
        << origin[0] << " " << origin[1] << " " << origin[2];
    // The grid's Y axis stands out of the wall.
    EXPECT_TRUE(grid->getGridPlane().getNormal().equals(SbVec3f(0, 0, 1), 1e-3f));

    EXPECT_EQ(1, scene->getUndoBuffer()->getNumToUndo());
    scene->getUndoBuffer()->undo(1);
    // Being back at the identity also matters for the second drag, which presses the same starting
    // pixel and needs the placer to be there again.
    EXPECT_TRUE(grid->getMotionMatrix().equals(SbMatrix::identity(), 1e-6f));

    // Shift mid-drag restarts the drag from the same point, still moving,
    // and the whole drag still undoes in one step.
    ASSERT_TRUE(sim->press(from));
    // Stops halfway, so that the modifier change falls inside a drag that has already moved the
    // grid.
    sim->move(SbVec2s((from[0] + to[0]) / 2, (from[1] + to[1]) / 2));
    sim->setModifiers(true, false);
    ASSERT_TRUE(sim->keyPress(0xFFE1));
    // The state and the mode are checked after the key goes down, and the state again after it
    // comes up, because a restart must not pass for the end of the drag.
    EXPECT_EQ(JwSnapGrid::MOVING, grid->getDisplayState());
    EXPECT_TRUE(JwDragger::isInConstructionAidMode());
    sim->setModifiers(false, false);
    ASSERT_TRUE(sim->keyRelease(0xFFE1));
    EXPECT_EQ(JwSnapGrid::MOVING, grid->getDisplayState());
    sim->move(to);
    sim->release(to);
    EXPECT_EQ(JwSnapGrid::ACTIVE, grid->getDisplayState());
    EXPECT_FALSE(JwDragger::isInConstructionAidMode());
    grid->getMotionMatrix().multVecMatrix(SbVec3f(0, 0, 0), origin);
    EXPECT_TRUE(origin.equals(SbVec3f(2, 1, -1.9f), 0.05f));
    JwUndoBuffer* undo = scene->getUndoBuffer();
    EXPECT_EQ(2, undo->getNumToUndo()) << "both halves in one step";
    undo->undo(undo->getNumToUndo());
    EXPECT_TRUE(grid->getMotionMatrix().equals(SbMatrix::identity(), 1e-6f));
    // Interest is withdrawn while the simulator still exists. The grid survives the simulator's
    // scene through the fixture's reference.
    grid->unregisterMotionManagerInterest();
    sim.reset();
}

}  // namespace
