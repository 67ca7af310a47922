#include <scenecore/Jw3DGrid.h>
#include <scenecore/JwInfinite3DGrid.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/SoOffscreenRenderer.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/ZvGridDetail.h>
#include <scenecore/ZvPickedPoint.h>

#include <algorithm>
#include <memory>

#include "../support/EditingTestSupport.h"
#include "GridTestSupport.h"

namespace {

class Jw3DGridTest : public EditingTest {
protected:
    // A grid seen from above, 20 units over 200 pixels: 10 pixels per unit.
    SoSeparator* topScene(Jw3DGrid* grid) {
        auto* root = new SoSeparator;
        root->ref();
        root->addChild(gridTopCamera(20));
        root->addChild(grid);
        return root;
    }
    static SbVec2f screenOf(float x, float z) { return SbVec2f(x / 20 + 0.5f, -z / 20 + 0.5f); }

    Recording recording;
};

TEST_F(Jw3DGridTest, BothGridsTakeTheirSnappingRows) {
    const int snapSource = ZvDB::getNodeRowIndex("JwSnapSource");
    ASSERT_GE(snapSource, 0);
    struct Case {
        const char* name;
        SoType parent;
        int row;
    };
    const Case cases[] = {{"Jw3DGrid", ZvGeometry::getClassTypeId(), 1},
                          {"JwInfinite3DGrid", Jw3DGrid::getClassTypeId(), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SoType type = SoType::fromName(c.name);
        ASSERT_FALSE(type.isBad());
        EXPECT_EQ(type.getParent(), c.parent);
        EXPECT_EQ(SoNode::getActionMethodIndex(type), snapSource + c.row);
        EXPECT_TRUE(type.canCreateInstance());
    }
}

TEST_F(Jw3DGridTest, NearestLineRoundsHalfAwayFromZeroAndTreatsBadSpacingAsOne) {
    struct Case {
        float spacing, at, expected;
        long line;
    };
    const Case cases[] = {
        {1, -0.5f, -1, -1}, {1, 0.5f, 1, 1},  {1, 0.49f, 0, 0},     {2, 3.1f, 4, 2},
        {0, 2.4f, 2, 2},    {-3, 2.6f, 3, 3}, {NAN, -1.6f, -2, -2}, {0.25f, 1.1f, 1, 4},
    };
    auto* grid = new Jw3DGrid;
    grid->ref();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spacing " << c.spacing << " at " << c.at);
        grid->gridSpacing.setValue(c.spacing, c.spacing, c.spacing);
        long line = 99;
        const SbVec3f q = grid->getNearestGridPointInDir(2, SbVec3f(7, 8, c.at), line);
        EXPECT_FLOAT_EQ(q[2], c.expected);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(q[0], 7.0f) << "other axes stay";
    }
    grid->unref();
}

TEST_F(Jw3DGridTest, APickOnThePlaneSnapsToALineWithinTheSnapDistance) {
    auto* grid = new Jw3DGrid;
    grid->pickStyle = Jw3DGrid::SOLID;
    grid->gridSpacing.setValue(4, 4, 4);  // 40 pixels apart
    SoSeparator* root = topScene(grid);
    struct Case {
        float x, z;
        int snappedX;
        float worldX;
    };
    // 8 pixels from the line x = 4 snaps; 9.5 pixels does not.
    const Case cases[] = {{4.8f, 2.0f, TRUE, 4.0f}, {4.95f, 2.0f, FALSE, 4.95f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        const SbViewportRegion region(200, 200);
        SoRayPickAction pick(region);
        pick.setNormalizedPoint(screenOf(c.x, c.z));
        pick.apply(root);
        SoPickedPoint* pp = pick.getPickedPoint();
        ASSERT_NE(pp, nullptr);
        EXPECT_NEAR(pp->getPoint()[1], 0.0f, 1e-4f) << "on the plane";
        auto* camera = static_cast<SoCamera*>(root->getChild(0));
        const ZvPickedPoint picked(pp, region, camera->getViewVolume(1.0f));
        SbVec3f world;
        const int snapped = grid->calcSnappedPoint(picked, world);
        const auto* detail = static_cast<const ZvGridDetail*>(pp->getDetail());
        ASSERT_TRUE(detail != nullptr && detail->isOfType(ZvGridDetail::getClassTypeId()));
        EXPECT_EQ(detail->isSnapped(0), c.snappedX);
        EXPECT_EQ(detail->getSnapPlaneNum(0), c.snappedX ? 1 : 0);
        EXPECT_FALSE(detail->isSnapped(2)) << "20 pixels from z = 0 and z = 4";
        EXPECT_EQ(snapped, c.snappedX);
        EXPECT_NEAR(world[0], c.worldX, 1e-3f);
        EXPECT_NEAR(detail->getPointLocation()[0], c.worldX, 1e-3f);
    }
    grid->pickStyle = Jw3DGrid::UNPICKABLE;
    SoRayPickAction pick{SbViewportRegion(200, 200)};
    pick.setNormalizedPoint(screenOf(1, 1));
    pick.apply(root);
    EXPECT_EQ(pick.getPickedPoint(), nullptr) << "an unpickable grid is not hit";
    root->unref();
}

TEST_F(Jw3DGridTest, LineGridColoursTheOriginLineAndEveryTenthAndSendsColoursOnChange) {
    auto* grid = new Jw3DGrid;
    grid->gridMinExtents.setValue(-2, -2, -2);
    grid->gridMaxExtents.setValue(2, 2, 2);
    SoSeparator* root = topScene(grid);
    const std::string blue = "0 0 1", white = "1 1 1", tenth = "0.5 0 0";

    std::vector<std::string> lines = gridRender(recording, root);
    std::vector<GridVertex> v = gridVertices(lines, "GL_LINES");
    ASSERT_EQ(v.size(), 20u) << "five lines per axis";
    const std::vector<std::string> expected = {blue, blue, white, blue, blue};
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(v[2 * i].color, expected[i % 5]) << i;
    EXPECT_EQ(v[4].vertex, "0 0 -2") << "the origin line along z";
    // blue, white, blue | (blue goes on) white, blue
    EXPECT_EQ(gridColorCalls(lines, "GL_LINES"), 5);

    // From -20 to 20 the origin line is also a tenth line: it stays white.
    grid->gridMinExtents.setValue(-20, -20, -20);
    grid->gridMaxExtents.setValue(20, 20, 20);
    v = gridVertices(gridRender(recording, root), "GL_LINES");
    ASSERT_EQ(v.size(), 2u * 2u * 41u);
    for (size_t line = 0; line < 41; ++line) {
        const long offset = static_cast<long>(line) - 20;
        const std::string want = offset == 0 ? white : offset % 10 == 0 ? tenth : blue;
        EXPECT_EQ(v[2 * line].color, want) << "offset " << offset;
    }
    root->unref();
}

TEST_F(Jw3DGridTest, BadSpacingsAndEmptyBoxesDrawBoundedGrids) {
    struct Case {
        const char* what;
        float spacing, lo, hi;
        size_t minPerAxis, maxPerAxis;
    };
    const Case cases[] = {
        {"empty box", 1, 2, -2, 0, 0},
        {"zero spacing draws as one", 0, -2, 2, 5, 5},
        {"negative spacing draws as one", -1, -2, 2, 5, 5},
        {"tiny spacing thins to at most a thousand", 1e-6f, -50, 50, 2, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* grid = new Jw3DGrid;
        grid->gridSpacing.setValue(c.spacing, c.spacing, c.spacing);
        grid->gridMinExtents.setValue(c.lo, c.lo, c.lo);
        grid->gridMaxExtents.setValue(c.hi, c.hi, c.hi);
        SoSeparator* root = topScene(grid);
        const std::vector<std::string> lines = gridRender(recording, root);
        const size_t perAxis = gridVertices(lines, "GL_LINES").size() / 4;
        EXPECT_GE(perAxis, c.minPerAxis);
        EXPECT_LE(perAxis, c.maxPerAxis);
        if (c.maxPerAxis == 0) {
            EXPECT_EQ(recording.recorder.linesStartingWith("glBegin").size(), 0u);
        }
        root->unref();
    }
}

TEST_F(Jw3DGridTest, HighlightDetailIsACopyAndDrawsSnappedLinesInTheSnappedColour) {
    auto* grid = new Jw3DGrid;
    grid->gridMinExtents.setValue(-2, -2, -2);
    grid->gridMaxExtents.setValue(2, 2, 2);
    SoSeparator* root = topScene(grid);
    {
        auto detail = std::make_unique<ZvGridDetail>();
        detail->setPointLocation(SbVec3f(1, 0, 0.5f));
        detail->setSnapped(0, TRUE);
        EXPECT_TRUE(grid->locateHighlightSelf(detail.get()));
    }
    ASSERT_NE(grid->getHighlightDetail(), nullptr) << "kept past the original";
    const std::vector<GridVertex> v = gridVertices(gridRender(recording, root), "GL_LINES");
    ASSERT_EQ(v.size(), 24u) << "the grid, then one highlight line per in-plane axis";
    EXPECT_EQ(v[20].color, "1 1 0") << "x snapped: the line at x = 1";
    EXPECT_EQ(v[20].vertex, "1 0 -2");
    EXPECT_EQ(v[22].color, "0.6 0.6 1") << "z did not snap";
    // Point sizes are in points: 4 points at 144 pixels an inch are 8 pixels.
    SbViewportRegion fine(200, 200);
    fine.setPixelsPerInch(144);
    SoGLRenderAction action(fine);
    action.apply(root);
    const std::vector<std::string> sizes = recording.recorder.linesStartingWith("glPointSize(");
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), "glPointSize(8)"), sizes.end());
    EXPECT_FALSE(grid->locateHighlightSelf(nullptr));
    EXPECT_EQ(grid->getHighlightDetail(), nullptr);
    root->unref();
}

TEST_F(Jw3DGridTest, SnapSourceHighlightDrawsItsFacesByWhatSnapped) {
    auto* grid = new Jw3DGrid;
    grid->gridMinExtents.setValue(-2, -2, -2);
    grid->gridMaxExtents.setValue(2, 2, 2);
    SoSeparator* root = topScene(grid);
    auto* source = new JwSnapSource;
    source->ref();
    source->setBboxMin(SbVec3f(0, 0, 0));
    source->setBboxMax(SbVec3f(1, 1, 1));
    // Only the minimum X face snapped; entries past the end read as unsnapped.
    source->bboxSnapResult.setNum(1);
    source->bboxSnapResult.set1Value(0, TRUE);
    grid->setHighlightSnapSource(source);
    const std::vector<std::string> lines = gridRender(recording, root);
    const std::vector<GridVertex> v = gridVertices(lines, "GL_LINES");
    // The grid's 20 vertices, then the two X faces, the two Z faces and the
    // rise from the plane to the top face nearest the eye.
    ASSERT_EQ(v.size(), 30u);
    EXPECT_EQ(v[20].color, "1 1 0");
    EXPECT_EQ(v[20].vertex, "0 0 -2");
    EXPECT_EQ(v[22].color, "0.6 0.6 1");
    EXPECT_EQ(v[22].vertex, "1 0 -2");
    EXPECT_EQ(v[24].vertex, "-2 0 0");
    EXPECT_EQ(v[28].vertex, "0.5 0 0.5");
    EXPECT_EQ(v[29].vertex, "0.5 1 0.5");
    // The centre planes show as points at the centre, with the marks up the normal.
    const std::vector<GridVertex> points = gridVertices(lines, "GL_POINTS");
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(points[0].vertex, "0.5 0 0.5");
    grid->setHighlightSnapSource(nullptr);
    source->unref();
    root->unref();
}

TEST_F(Jw3DGridTest, OffscreenGridShowsTheOriginLineAndTheClearColourBetweenLines) {
    auto* grid = new Jw3DGrid;
    // 16 units on 64 pixels: a line every 4 pixels; shifted half a pixel so
    // that x = 0 falls on the centres of column 32.
    auto* root = new SoSeparator;
    root->ref();
    SoOrthographicCamera* camera = gridTopCamera(16);
    camera->position.setValue(-0.125f, 10, 0);
    root->addChild(camera);
    root->addChild(grid);
    SoOffscreenRenderer renderer(SbViewportRegion(64, 64));
    ASSERT_TRUE(renderer.render(root));
    // Row 30 lies 1.5 pixels from the nearest z line.
    const unsigned char* row = renderer.getBuffer() + 30 * 64 * 3;
    const auto pixel = [&](int x) {
        return std::to_string(row[3 * x]) + " " + std::to_string(row[3 * x + 1]) + " " +
               std::to_string(row[3 * x + 2]);
    };
    EXPECT_EQ(pixel(32), "255 255 255") << "x = 0 in centerLineColor";
    EXPECT_EQ(pixel(34), "0 0 0") << "between lines: the clear colour";
    EXPECT_EQ(pixel(36), "0 0 255") << "x = 1 in gridColor";
    root->unref();
}

}  // namespace
