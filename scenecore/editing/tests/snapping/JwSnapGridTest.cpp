// The lattice guide: nearest planes, the snapping of each gesture kind
// against a box seen from above, placement and the move onto the grid.

#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwRotate3DGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScale2DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwSnapFeedbackAxes.h>
#include <scenecore/JwSnapFeedbackBox.h>
#include <scenecore/JwSnapFeedbackDial.h>
#include <scenecore/JwSnapFeedbackPoints.h>
#include <scenecore/JwSnapGrid.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTransform.h>

#include "../support/EditingTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// A float, to match the angles and matrices it goes into.
constexpr float kPi = static_cast<float>(M_PI);

class JwSnapGridTest : public EditingTest {
protected:
    // Builds a grid, a source and an empty scene. The view volume and the viewport must both be
    // set, since together they turn the pixel tolerance into world units.
    void SetUp() override {
        EditingTest::SetUp();
        grid = new JwSnapGrid;
        grid->ref();
        source = new JwSnapSource;
        source->ref();
        root = new ZvGroup;
        root->ref();
        // 4 units across 200 pixels, looking down -Y: 50 pixels a unit, so
        // the 9 pixel tolerance reaches 0.18 units.
        auto* camera = new SoOrthographicCamera;
        camera->ref();
        camera->position.setValue(0, 10, 0);
        // A camera looks down -Z by default; a turn of -90 degrees about X takes that to -Y.
        camera->orientation.setValue(SbRotation(SbVec3f(1, 0, 0), -kPi / 2));
        camera->nearDistance = 1;
        camera->farDistance = 20;
        camera->height = 4;
        grid->setViewVolume(camera->getViewVolume(1.0f));
        grid->setViewportRegion(SbViewportRegion(200, 200));
        // The camera served just to make the view volume, and this last unref deletes it.
        camera->unref();
    }
    void TearDown() override {
        // Clears the path first, so the source lets go of the scene before the nodes are released.
        source->pathToSource.setValue(nullptr);
        grid->unref();
        source->unref();
        root->unref();
        EditingTest::TearDown();
    }
    // A box of that size at that place becomes the snap source.
    void useBox(const SbVec3f& at, const SbVec3f& size) {
        auto* moved = new ZvTransform;
        moved->translation.setValue(at);
        auto* shape = new ZvShape;
        auto* box = new ZvBox;
        box->size.setValue(size);
        shape->geometry.setValue(box);
        moved->addChild(shape);
        root->addChild(moved);
        auto* path = new SoPath(root);
        // The path ends at the transform and not at the shape, so the source covers the moved box
        // as a whole.
        path->append(moved);
        source->pathToSource.setValue(path);
        // Has to follow the path, from which the source measures its box, and comes before the
        // source goes to the grid.
        source->setupForSnapping(JwMotionGesture::WORLD);
        grid->setSnapSourceToSnapTo(source);
    }
    static void expectNear(const SbVec3f& expected, const SbVec3f& actual,
                           float tolerance = 1e-4f) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(expected[i], actual[i], tolerance) << i;
    }
    JwSnapGrid* grid = nullptr;
    JwSnapSource* source = nullptr;
    ZvGroup* root = nullptr;
};

TEST_F(JwSnapGridTest, TheGridsTakeTheirSnappingRows) {
    const int snapSource = ZvDB::getNodeRowIndex("JwSnapSource");
    // A negative row would mean an unknown name and make every sum below meaningless.
    ASSERT_GE(snapSource, 0);
    // The three grids take the rows 9 to 11 after the snap source's and are checked for their
    // parent too: both special grids derive from JwSnapGrid and not directly from the guide.
    const struct {
        const char* name;
        const char* parent;
        int row;
    } cases[] = {{"JwSnapGrid", "JwLayoutGuide", 9},
                 {"JwSnapMovableGrid", "JwSnapGrid", 10},
                 {"JwSnapWorldGrid", "JwSnapGrid", 11}};
    for (const auto& c : cases) {
        const SoType type = SoType::fromName(c.name);
        ASSERT_FALSE(type.isBad()) << c.name;
        EXPECT_EQ(SoType::fromName(c.parent), type.getParent()) << c.name;
        EXPECT_EQ(snapSource + c.row, SoNode::getActionMethodIndex(type)) << c.name;
        EXPECT_TRUE(type.canCreateInstance()) << c.name;
    }
    EXPECT_EQ(1 + 2 + 32, grid->getWhatMovesToRespondTo());
    // The built-in scene sets the dial and the current-rotation axes.
    EXPECT_FLOAT_EQ(1.732f, grid->getRot1DFeedbackDial()->getDialRadius());
    EXPECT_TRUE(grid->getCurrentRotFeedbackAxes()->getColor().equals(SbColor(0, 1, 0), 1e-6f));
}

TEST_F(JwSnapGridTest, PointFeedbackStyleFollowsOnlyWhetherTheVariablesAreSet) {
    const struct {
        const char* bitmapsOn;
        const char* geomOff;
        // An empty string counts as set, and so does "0": it turns bitmaps on through the first
        // variable and geometry off through the second. With neither set, geometry is the default.
        int bitmaps, geometry;
    } cases[] = {{nullptr, nullptr, 0, 1}, {"", nullptr, 1, 1}, {"0", "0", 1, 0}};
    for (const auto& c : cases) {
        if (c.bitmapsOn != nullptr)
            setenv("JW_POINT_FEEDBACK_BITMAPS_ON", c.bitmapsOn, 1);
        else
            unsetenv("JW_POINT_FEEDBACK_BITMAPS_ON");
        if (c.geomOff != nullptr)
            setenv("JW_POINT_FEEDBACK_GEOM_OFF", c.geomOff, 1);
        else
            unsetenv("JW_POINT_FEEDBACK_GEOM_OFF");
        // A new grid for each case, because the style is settled while the grid is built.
        auto* made = new JwSnapGrid;
        made->ref();
        auto* points = static_cast<JwSnapFeedbackPoints*>(made->pointSnapFeedback.getValue());
        ASSERT_NE(nullptr, points);
        int bitmaps = -1, geometry = -1;
        points->getFeedbackStyle(bitmaps, geometry);
        EXPECT_EQ(c.bitmaps, bitmaps);
        EXPECT_EQ(c.geometry, geometry);
        EXPECT_FALSE(points->isShown());
        made->unref();
    }
    // The environment belongs to the whole process, so values left here would change the grids of
    // later tests.
    unsetenv("JW_POINT_FEEDBACK_BITMAPS_ON");
    unsetenv("JW_POINT_FEEDBACK_GEOM_OFF");
}

TEST_F(JwSnapGridTest, NearestLatticePlanesRoundHalfAwayAndBadSpacingsActAsOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With spacing 2, x = 2.9 gives 2.9 / 2 = 1.45, so plane 1 at 2. With spacing 1, halves go
    // away from zero: 0.5 to plane 1 and -0.5 to plane -1. Zero, negative and NaN spacings behave
    // like 1, so -1.6 goes to -2.
    const struct {
        float spacing, x, expected;
        long plane;
    } cases[] = {
        {1, -0.5f, -1, -1}, {1, 0.5f, 1, 1},  {1, 0.49f, 0, 0},     {2, 2.9f, 2, 1},
        {0, 0.6f, 1, 1},    {-3, 1.4f, 1, 1}, {nan, -1.6f, -2, -2},
    };
    for (const auto& c : cases) {
        grid->gridSpacing.setValue(c.spacing, 1, 1);
        long plane = 99;
        // Axis 0 is asked for, so just X moves; 0.3 and 0.7 must come back as they went in.
        const SbVec3f p = grid->getNearestGridPlanePoint(0, SbVec3f(c.x, 0.3f, 0.7f), plane);
        expectNear(SbVec3f(c.expected, 0.3f, 0.7f), p);
        EXPECT_EQ(c.plane, plane) << c.spacing << " " << c.x;
    }
    // A point too far out for a plane number stays where it is.
    grid->gridSpacing.setValue(1e-30f, 1, 1);
    long plane = 99;
    expectNear(SbVec3f(5e10f, 0, 0),
               grid->getNearestGridPlanePoint(0, SbVec3f(5e10f, 0, 0), plane));
    // The plane number is still written, as 0, and doesn't keep the 99 it started with.
    EXPECT_EQ(0, plane);
}

TEST_F(JwSnapGridTest, OneDimensionalRotationsSnapToAngleSteps) {
    useBox(SbVec3f(0, 0, 0), SbVec3f(2, 2, 2));
    // The step of 0.2617994 is 15 degrees. An angle of 0.30 is 0.038 radians past it, about 2
    // degrees, and snaps. Spacings of zero or less turn snapping off and leave the angle alone.
    // With a step of 1.0, an angle of 0.5 is about 29 degrees from either neighbour.
    const struct {
        float spacing, angle, expected;
        int snapped;
    } cases[] = {
        {0.2617994f, 0.30f, 0.2617994f, TRUE},
        {0.2617994f, -0.30f, -0.2617994f, TRUE},
        {0.0f, 0.30f, 0.30f, FALSE},
        {-0.5f, 0.30f, 0.30f, FALSE},
        // Half a step is farther than the 10 degree tolerance.
        {1.0f, 0.5f, 0.5f, FALSE},
    };
    for (const auto& c : cases) {
        grid->angleSpacing = c.spacing;
        JwRotate1DGesture gesture(SbMatrix::identity(), SbLine(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0)));
        gesture.setMotionAmount(c.angle);
        // The result is written to two places, the gesture that moves the object and the source
        // that feeds the display, and both are checked.
        EXPECT_EQ(c.snapped, grid->snapMiddle(&gesture)) << c.spacing << " " << c.angle;
        EXPECT_NEAR(c.expected, gesture.getMotionAmount(), 1e-5f);
        EXPECT_EQ(c.snapped, source->rot1DSnapResult.getValue());
        // Without a snap the source still receives the current angle, so the dial can follow the
        // drag between steps.
        EXPECT_NEAR(c.expected, source->rot1DAngleResult.getValue(), 1e-5f);
        EXPECT_EQ(JwSnapSource::ROTATE_1D, source->snapUsage.getValue());
        EXPECT_EQ(c.snapped ? JwSnapGrid::SNAPPED : JwSnapGrid::ACTIVE, grid->getDisplayState());
    }
    // The dial's ticks follow the spacing.
    grid->angleSpacing = 0.5f;
    EXPECT_FLOAT_EQ(0.5f, grid->getRot1DFeedbackDial()->getTickMarkSpacing());
}

TEST_F(JwSnapGridTest, TranslationInTheGroundPlaneSnapsOnlyItsTwoAxes) {
    // Faces at -0.7 and 1.3 along X and Z, -1 and 1 along Y.
    useBox(SbVec3f(0.3f, 0, 0.3f), SbVec3f(2, 2, 2));
    JwTranslateInPlaneGesture gesture(SbMatrix::identity(), SbPlane(SbVec3f(0, 1, 0), 0.0f));
    gesture.setMotionAmount(SbVec3f(0.65f, 0.0f, 0.65f));
    ASSERT_TRUE(grid->snapMiddle(&gesture));
    // The faces at -0.7 and 1.3 move by 0.65 to -0.05 and 1.95, both 0.05 short of a plane and
    // well inside the 0.18 reach, so the motion grows to 0.70.
    expectNear(SbVec3f(0.7f, 0.0f, 0.7f), gesture.getMotionAmount());
    EXPECT_EQ(JwSnapSource::TRANSLATE, source->snapUsage.getValue());

    // 0.45 units (22 pixels) from every plane.
    gesture.setMotionAmount(SbVec3f(0.25f, 0.0f, 0.25f));
    EXPECT_FALSE(grid->snapMiddle(&gesture));
    // A failed snap gives back the motion as it was, not rounded in part, and the display state
    // falls from SNAPPED to ACTIVE.
    expectNear(SbVec3f(0.25f, 0.0f, 0.25f), gesture.getMotionAmount());
    EXPECT_EQ(JwSnapGrid::ACTIVE, grid->getDisplayState());
}

TEST_F(JwSnapGridTest, ALineSnapsOnlyToPlaneFamiliesItCrosses) {
    useBox(SbVec3f(0.3f, 0.25f, 0.3f), SbVec3f(2, 2, 2));
    // Along X: the X planes are near, the Y and Z families run parallel.
    float d = 0.0f;
    // The point is just 0.02 from the planes y = 0 and z = 0, nearer than the X plane, but moving
    // along X can't reach them, so closeness alone must not win.
    EXPECT_FALSE(grid->snapPointAlongLine(SbVec3f(1, 0, 0), SbVec3f(1, 0, 0),
                                          SbVec3f(0.95f, 0.02f, 0.02f), 1, d));
    EXPECT_FALSE(grid->snapPointAlongLine(SbVec3f(1, 0, 0), SbVec3f(1, 0, 0),
                                          SbVec3f(0.95f, 0.02f, 0.02f), 2, d));
    EXPECT_TRUE(grid->snapPointAlongLine(SbVec3f(1, 0, 0), SbVec3f(1, 0, 0),
                                         SbVec3f(0.95f, 0.02f, 0.02f), 0, d));
    // From 0.95 to the plane x = 1 is 0.05 along the line; the distance comes back through the
    // last argument.
    EXPECT_NEAR(0.05f, d, 1e-5f);

    JwTranslateInLineGesture gesture(SbMatrix::identity(),
                                     SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
    gesture.setMotionAmount(0.65f);
    // Snaps the box's centre instead of its faces: 0.3 + 0.65 = 0.95, which is 0.05 short of x =
    // 1, so the motion becomes 0.70.
    gesture.setWhatToMove(JwMotionGesture::CENTER);
    ASSERT_TRUE(grid->snapMiddle(&gesture));
    EXPECT_NEAR(0.7f, gesture.getMotionAmount(), 1e-5f);
    EXPECT_EQ(JwSnapSource::TRANSLATE_CENTER, source->snapUsage.getValue());
}

// Checks the two outcomes of a free rotation: with all axes close the box is squared to the grid,
// otherwise the axis that fits best is aligned and the rest of the turn is kept.
TEST_F(JwSnapGridTest, ThreeDimensionalRotationsSnapAllAxesOrTheBestOne) {
    useBox(SbVec3f(0, 0, 0), SbVec3f(2, 2, 2));
    source->setupForSnapping(JwMotionGesture::LOCAL);
    // 5 degrees off: every direction is within the tolerance.
    JwRotate3DGesture near(SbMatrix::identity(), SbVec3f(0, 0, 0));
    // 0.0873 radians is 5 degrees, half the tolerance.
    near.setMotionAmount(SbRotation(SbVec3f(0, 1, 0), 0.0873f));
    ASSERT_TRUE(grid->snapMiddle(&near));
    SbVec3f turned;
    near.getMotionAmount().multVec(SbVec3f(1, 0, 0), turned);
    // The rotation has been taken back to none at all, so X points along X again.
    expectNear(SbVec3f(1, 0, 0), turned);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(source->bboxSnapResult[i]) << i;

    // 30 degrees about Y: only Y stays on its axis.
    JwRotate3DGesture far(SbMatrix::identity(), SbVec3f(0, 0, 0));
    far.setMotionAmount(SbRotation(SbVec3f(0, 1, 0), kPi / 6));
    ASSERT_TRUE(grid->snapMiddle(&far));
    far.getMotionAmount().multVec(SbVec3f(1, 0, 0), turned);
    // The 30-degree turn survives, because Y is already on its grid axis and aligning it changes
    // nothing: X ends at (0.866, 0, -0.5).
    expectNear(SbVec3f(std::cos(kPi / 6), 0, -std::sin(kPi / 6)), turned);
    // Results 3 to 5 are the ones for Y. The loop also makes sure that the hits from the small
    // rotation before were cleared.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(i >= 3 && i < 6, source->bboxSnapResult[i]) << i;
    EXPECT_EQ(JwSnapSource::ROTATE_3D, source->snapUsage.getValue());
}

TEST_F(JwSnapGridTest, ScalesPutAFaceOnTheNearestPlane) {
    // Faces 0.05 short of the planes at -1 and 1.
    useBox(SbVec3f(0, 0, 0), SbVec3f(1.9f, 1.9f, 1.9f));
    JwScaleUniformGesture uniform(SbMatrix::identity(), SbVec3f(0, 0, 0));
    uniform.setMotionAmount(1.0f);
    ASSERT_TRUE(grid->snapMiddle(&uniform));
    // The half size is 0.95, so a factor of 1 / 0.95 = 1.0526 takes the faces to 1 and -1.
    EXPECT_NEAR(1.0f / 0.95f, uniform.getMotionAmount(), 1e-4f);
    EXPECT_EQ(JwSnapSource::SCALE, source->snapUsage.getValue());
    // A 2D scale about the Y axis scales across it, onto the X or Z planes.
    JwScale2DGesture across(SbMatrix::identity(), SbLine(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0)));
    across.setMotionAmount(1.0f);
    ASSERT_TRUE(grid->snapMiddle(&across));
    EXPECT_NEAR(1.0f / 0.95f, across.getMotionAmount(), 1e-4f);

    // A point at the fixed point gives no candidate and keeps the factor.
    const int flags[3] = {TRUE, TRUE, TRUE};
    // An unlikely start value, so the check below shows that a call without a candidate leaves it
    // untouched.
    float factor = 7.0f;
    // Scaling can't move its own fixed point, and working out a factor would divide by a distance
    // of zero.
    EXPECT_FALSE(grid->scaleCandidateFromPoint(SbVec3f(0.5f, 0, 0), SbVec3f(0.5f, 0, 0),
                                               SbVec3f(0.5f, 0, 0), flags, 1.0f, factor));
    EXPECT_FLOAT_EQ(7.0f, factor);
    // A point 0.05 short along X, scaled from the origin.
    EXPECT_TRUE(grid->scaleCandidateFromPoint(SbVec3f(0, 0, 0), SbVec3f(1.9f, 0, 0),
                                              SbVec3f(1.9f, 0, 0), flags, 1.0f, factor));
    // Scaled from the origin, x = 1.9 reaches the plane x = 2 at the factor 2 / 1.9 = 1.0526.
    EXPECT_NEAR(2.0f / 1.9f, factor, 1e-5f);

    // A diagonal 1D scale goes by the box corners.
    SbVec3f diagonal(1, 0, 1);
    // The unnormalised direction has length 1.414, and a line direction is wanted as a unit
    // vector.
    diagonal.normalize();
    JwScale1DGesture oblique(SbMatrix::identity(), SbLine(SbVec3f(0, 0, 0), diagonal));
    EXPECT_TRUE(grid->isScaleAxisOffGrid(source, &oblique));
    JwScale1DGesture straight(SbMatrix::identity(), SbLine(SbVec3f(0, 0, 0), SbVec3f(0, 0, -1)));
    // The sign of the direction doesn't matter: -Z is still parallel to a grid axis.
    EXPECT_FALSE(grid->isScaleAxisOffGrid(source, &straight));
    // The corner (0.95, y, 0.95) lands on the planes x = 1 and z = 1, and
    // the feedback box is measured along the grid axes.
    source->snapUsage = JwSnapSource::SCALE;
    oblique.setMotionAmount(1.0f);
    // From here until snapEnd the grid remembers that the scale axis is oblique. The form without
    // arguments reads that memory, while the one above works it out for a given gesture.
    grid->snapStart(&oblique);
    EXPECT_TRUE(grid->isScaleAxisOffGrid());
    grid->displaySnapToThisFeedback(TRUE, FALSE);
    ASSERT_TRUE(grid->snapMiddle(&oblique));
    EXPECT_NEAR(1.0f / 0.95f, oblique.getMotionAmount(), 1e-4f);
    // Comes back without a reference of its own, so the test takes one and releases it after
    // reading the bounds.
    JwSnapSource* aligned = grid->makeGridAlignedSource();
    aligned->ref();
    expectNear(SbVec3f(-0.95f, -0.95f, -0.95f), aligned->getBboxMin());
    expectNear(SbVec3f(0.95f, 0.95f, 0.95f), aligned->getBboxMax());
    aligned->unref();
    // Ends the oblique state, so the next gesture starts from a clean one.
    grid->snapEnd(&oblique);
    EXPECT_FALSE(grid->isScaleAxisOffGrid());
    grid->displaySnapToThisFeedback(FALSE, FALSE);
}

// The source's snapUsage decides which feedback appears, so the test changes it and asks for the
// display again each time.
TEST_F(JwSnapGridTest, FeedbackShowsAxesForFreeRotationsAndTheDialForOneAxis) {
    useBox(SbVec3f(0, 0, 0), SbVec3f(2, 2, 2));
    JwSnapFeedbackAxes* goal = grid->getGoalRotFeedbackAxes();
    JwSnapFeedbackDial* dial = grid->getRot1DFeedbackDial();
    source->snapUsage = JwSnapSource::ROTATE_3D;
    grid->displaySnapToThisFeedback(TRUE, FALSE);
    EXPECT_TRUE(goal->isShown());
    EXPECT_TRUE(grid->getCurrentRotFeedbackAxes()->isShown());
    EXPECT_FALSE(dial->isShown());
    EXPECT_FALSE(grid->getSnapSourceFeedbackBox()->isShown()) << "no box while rotating";

    // The dial waits until the gesture knows its axis.
    source->snapUsage = JwSnapSource::ROTATE_1D;
    grid->displaySnapToThisFeedback(TRUE, FALSE);
    EXPECT_FALSE(goal->isShown());
    EXPECT_FALSE(dial->isShown());
    // Filled in by hand here; together the three fields give the dial its axis and the direction
    // of its zero.
    source->rot1DAxisKnown = TRUE;
    source->rot1DAxisDir.setValue(0, 1, 0);
    source->rot1DZeroDialPoint.setValue(1, 0, 0);
    JwRotate1DGesture gesture(SbMatrix::identity(), SbLine(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0)));
    gesture.setMotionAmount(0.30f);
    grid->snapMiddle(&gesture);
    // Run after snapMiddle, because the dial is drawn from the angle and the snap flag that call
    // left in the source.
    grid->updateSnapToThisFeedback();
    ASSERT_TRUE(dial->isShown());
    float angle = 0.0f;
    int snapped = FALSE;
    dial->getCurrentAngleInfo(angle, snapped);
    // The dial shows the snapped angle of 15 degrees and not the 0.30 that was dragged.
    EXPECT_NEAR(0.2617994f, angle, 1e-5f);
    EXPECT_TRUE(snapped);

    grid->displaySnapToThisFeedback(FALSE, FALSE);
    EXPECT_FALSE(dial->isShown());
    // Turning the feedback off also takes the state back from SNAPPED, left by the rotation, to
    // ACTIVE.
    EXPECT_EQ(JwSnapGrid::ACTIVE, grid->getDisplayState());
}

// A grid turned about Y has to pass its own orientation to translations, while a rotation keeps
// working in the object's local space.
TEST_F(JwSnapGridTest, TranslationsWorkInTheGridsTurnedSpace) {
    useBox(SbVec3f(2, 3, 1), SbVec3f(2, 2, 2));
    const SbRotation turn(SbVec3f(0, 1, 0), 0.5f);
    SbMatrix motion;
    motion.setRotate(turn);
    grid->setMotionMatrix(motion);

    // Unit axes until a placement is read.
    SbVec3f x, y, z;
    grid->getWorldAxisDirs(x, y, z);
    // The matrix is set, yet the axes are still the unturned ones: they are refreshed when the
    // placement is read, as getPlacementRotation does on the next line.
    expectNear(SbVec3f(1, 0, 0), x);
    EXPECT_TRUE(grid->getPlacementRotation().equals(turn, 1e-5f));
    grid->getWorldAxisDirs(x, y, z);
    SbVec3f turnedX;
    turn.multVec(SbVec3f(1, 0, 0), turnedX);
    expectNear(turnedX, x);

    JwTranslateInLineGesture translate(SbMatrix::identity(),
                                       SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
    source->snapUsage = JwSnapSource::TRANSLATE;
    // The start of a translation rewrites the gesture: its source space becomes WORLD and its
    // orientation that of the grid, so the box is measured along the turned planes.
    grid->snapStart(&translate);
    EXPECT_EQ(JwMotionGesture::WORLD, translate.getSnapSourceSpace());
    EXPECT_TRUE(translate.getSnapSourceOrientation().equals(turn, 1e-5f));
    // Closes this gesture before the usage changes and another one begins on the same grid.
    grid->snapEnd(&translate);

    source->snapUsage = JwSnapSource::ROTATE_1D;
    JwRotate1DGesture rotate(SbMatrix::identity(), SbLine(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0)));
    grid->snapStart(&rotate);
    EXPECT_EQ(JwMotionGesture::LOCAL, rotate.getSnapSourceSpace());
    grid->snapEnd(&rotate);
}

TEST_F(JwSnapGridTest, MoveToGuideDropsTheBottomFaceOntoThePlane) {
    JwTranslateInLineGesture gesture(SbMatrix::identity(),
                                     SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
    // Without a source nothing changes.
    grid->moveSnapSourceToGuide(&gesture);
    // The gesture keeps both its zero amount and its old line, so applying it would move nothing.
    EXPECT_FLOAT_EQ(0.0f, gesture.getMotionAmount());

    useBox(SbVec3f(2, 3, 1), SbVec3f(2, 2, 2));
    grid->moveSnapSourceToGuide(&gesture);
    // The gesture's X line is replaced by one that starts at the middle of the bottom face: the
    // centre is at y = 3 and the half height is 1, so y = 2.
    expectNear(SbVec3f(2, 2, 1), gesture.getLine().getPosition());
    expectNear(SbVec3f(0, -1, 0), gesture.getLine().getDirection());
    // Running down -Y from y = 2 to the ground plane at y = 0 takes 2 units.
    EXPECT_NEAR(2.0f, gesture.getMotionAmount(), 1e-5f);

    // The same drop measured from the centre, so the box ends halfway through the plane: from y =
    // 3 the amount is 3.
    grid->moveSnapSourceCenterToGuide(&gesture);
    expectNear(SbVec3f(2, 3, 1), gesture.getLine().getPosition());
    EXPECT_NEAR(3.0f, gesture.getMotionAmount(), 1e-5f);
}

}  // namespace
