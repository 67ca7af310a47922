#include <scenecore/JwInfinite3DGrid.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvGridDetail.h>

#include <algorithm>
#include <cstdlib>

#include "../support/EditingTestSupport.h"
#include "GridTestSupport.h"

namespace {

class JwInfinite3DGridTest : public EditingTest {
protected:
    static void SetUpTestSuite() {
        EditingTest::SetUpTestSuite();
        FnNode::initClass();
    }
    // `camera`, depth testing on, a node that measures the grid's extents
    // in the view, then the grid in the tools-before group of a new current
    // scene (elsewhere the grid draws only in front of the scene); the
    // caller unrefs.
    SoSeparator* sceneWith(SoCamera* camera, JwInfinite3DGrid* grid,
                           JwInfiniteGridExtents* extents = nullptr, bool inToolsBefore = true) {
        auto* root = new SoSeparator;
        root->ref();
        root->addChild(camera);
        root->addChild(new FnNode([](SoGLRenderAction*) { gl::Enable(GL_DEPTH_TEST); }));
        if (extents != nullptr)
            root->addChild(new FnNode([grid, extents](SoGLRenderAction* a) {
                grid->calcGridExtentsInView(a, *extents);
            }));
        if (inToolsBefore) {
            JwScene* scene = makeCurrentScene();
            switchOffEditorWorldGrid();
            scene->addToolBefore(grid, FALSE);
            root->addChild(scene->getViewerSceneRoot());
        } else {
            root->addChild(grid);
        }
        return root;
    }
    static SoPerspectiveCamera* perspectiveAt(const SbVec3f& position) {
        auto* camera = new SoPerspectiveCamera;
        camera->position.setValue(position);  // looking down -z
        camera->nearDistance = 1;
        camera->farDistance = 100;
        return camera;
    }

    Recording recording;
};

TEST_F(JwInfinite3DGridTest, OrthographicViewsThinLinesByPowersOfTenAsSquaresShrink) {
    struct Case {
        float height;  // units across 100 pixels with spacing 1
        int everyNth;
    };
    // 5 pixels a square: all; 2.5: every 10th; 0.25: every 100th.
    const Case cases[] = {{20, 1}, {40, 10}, {400, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height);
        auto* grid = new JwInfinite3DGrid;
        JwInfiniteGridExtents extents;
        SoSeparator* root = sceneWith(gridTopCamera(c.height), grid, &extents);
        const std::vector<std::string> lines = gridRender(recording, root, 100);
        EXPECT_EQ(extents.drawEveryNthLine, c.everyNth);
        EXPECT_FALSE(extents.drawAsSolidRect);
        EXPECT_NEAR(extents.box.getMax()[0] - extents.box.getMin()[0], c.height, 1e-3f);
        EXPECT_EQ(Jw3DGrid::getBiggestComponentInd(SbVec3f(0, -1, 0)), 1) << "grid in XZ";
        const std::vector<GridVertex> v = gridVertices(lines, "GL_LINES");
        ASSERT_FALSE(v.empty());
        const float x = std::stof(v[0].vertex);
        EXPECT_FLOAT_EQ(std::remainder(x, static_cast<float>(c.everyNth)), 0.0f) << v[0].vertex;
        root->unref();
    }
}

TEST_F(JwInfinite3DGridTest, ThePlaneBeforeTheNearPlaneDrawsAsColouredPoints) {
    auto* grid = new JwInfinite3DGrid;
    SoOrthographicCamera* camera = gridTopCamera(20);
    camera->position.setValue(0, 0.5f, 0);  // near plane at y = -0.5, past the grid
    JwInfiniteGridExtents extents;
    SoSeparator* root = sceneWith(camera, grid, &extents);
    const std::vector<std::string> lines = gridRender(recording, root, 100);
    EXPECT_TRUE(extents.drawAsPoints);
    const std::vector<GridVertex> points = gridVertices(lines, "GL_POINTS");
    // 21 x 21 crossings from -10 to 10; 41 on the origin lines, 76 more on tenth lines.
    ASSERT_EQ(points.size(), 441u);
    const auto count = [&](const std::string& color) {
        return std::count_if(points.begin(), points.end(),
                             [&](const GridVertex& v) { return v.color == color; });
    };
    EXPECT_EQ(count("1 1 1"), 41);
    EXPECT_EQ(count("0.5 0 0"), 76);
    EXPECT_EQ(count("0 0 1"), 441 - 41 - 76);
    EXPECT_EQ(gridVertices(lines, "GL_LINES").size(), 0u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "glPointSize(3)"), lines.end())
        << "gridPointSize at 72 pixels an inch";
    root->unref();
}

TEST_F(JwInfinite3DGridTest, AFineViewSaturatesTheLineStepAndStaysBounded) {
    auto* grid = new JwInfinite3DGrid;
    grid->gridSpacing.setValue(1e-9f, 1e-9f, 1e-9f);
    grid->minPixBetweenOrthoSquaresDrawn = 1e9f;
    JwInfiniteGridExtents extents;
    SoSeparator* root = sceneWith(gridTopCamera(20), grid, &extents);
    const std::vector<std::string> lines = gridRender(recording, root, 100);
    EXPECT_GE(extents.drawEveryNthLine, 1);
    EXPECT_LE(gridVertices(lines, "GL_LINES").size(), 4u * Jw3DGrid::kMaxLinesPerAxis);
    root->unref();
}

TEST_F(JwInfinite3DGridTest, PerspectiveWithTheEyeInThePlaneDrawsOnlyTheHorizon) {
    for (float eyeHeight : {0.0f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "eye at y " << eyeHeight);
        auto* grid = new JwInfinite3DGrid;
        grid->isPerspectiveGridBounded = FALSE;
        JwInfiniteGridExtents extents;
        SoSeparator* root = sceneWith(perspectiveAt(SbVec3f(0, eyeHeight, 5)), grid, &extents);
        const std::vector<GridVertex> v =
            gridVertices(gridRender(recording, root, 100), "GL_LINES");
        EXPECT_TRUE(extents.hasHorizon);
        if (eyeHeight == 0.0f) {
            EXPECT_TRUE(extents.eyeInGridPlane);
            ASSERT_EQ(v.size(), 2u);
            EXPECT_EQ(v[0].color, "0 1 0") << "horizon colour";
            EXPECT_NEAR(extents.horizonStart[1], 0.0f, 1e-3f);
            EXPECT_NEAR(extents.horizonStart[2], 5.0f - 100.0f, 1e-2f) << "on the far plane";
        } else {
            EXPECT_FALSE(extents.eyeInGridPlane);
            EXPECT_GT(v.size(), 2u) << "grid lines";
            for (const GridVertex& vertex : v) EXPECT_NE(vertex.color, "0 1 0") << "no horizon";
        }
        root->unref();
    }
}

TEST_F(JwInfinite3DGridTest, PerspectivePlaneFollowsWhichGridAndAStrayValueActsAsY) {
    SbViewVolume perspective;
    perspective.perspective(0.8f, 1.0f, 1.0f, 100.0f);
    struct Case {
        int which, axis;
    };
    const Case cases[] = {{0, 0}, {2, 2}, {-1, 1}, {7, 1}};
    auto* grid = new JwInfinite3DGrid;
    grid->ref();
    for (const Case& c : cases) {
        grid->whichGridInPerspective = c.which;
        EXPECT_EQ(grid->getNormCodeOfGridToUseForView(perspective), c.axis) << c.which;
        EXPECT_EQ(grid->whichGridInPerspective.getValue(), c.which) << "the field keeps it";
    }
    // Drawn with a stray value, the grid lies in XZ.
    grid->whichGridInPerspective = 7;
    grid->gridMinExtents.setValue(-1, -1, -1);
    grid->gridMaxExtents.setValue(1, 1, 1);
    SoSeparator* root = sceneWith(perspectiveAt(SbVec3f(0, 3, 5)), grid);
    for (const GridVertex& v : gridVertices(gridRender(recording, root, 100), "GL_LINES"))
        EXPECT_EQ(v.vertex.find(" 0 "), v.vertex.find(' ')) << v.vertex << ": y is 0";
    root->unref();
    grid->unref();
}

TEST_F(JwInfinite3DGridTest, DepthSlicesDependOnWhereTheGridLiesAgainstTheScene) {
    struct Case {
        const char* what;
        float farDistance;
        bool inToolsBefore;
        size_t passes;
    };
    // The grid lies at depth 10 below a camera clipping at 1..far.
    const Case cases[] = {
        {"before, within the scene: one slice", 20, true, 1},
        {"before, beyond the far plane: a slice behind too", 10, true, 2},
        {"not before, behind the near plane: nothing", 20, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* grid = new JwInfinite3DGrid;
        SoOrthographicCamera* camera = gridTopCamera(20);
        camera->farDistance = c.farDistance;
        SoSeparator* root = sceneWith(camera, grid, nullptr, c.inToolsBefore);
        const std::vector<std::string> lines = gridRender(recording, root, 100);
        // 20 units at 5 pixels a square: 21 lines per axis in each slice.
        EXPECT_EQ(gridVertices(lines, "GL_LINES").size(), c.passes * 2 * 2 * 21);
        if (c.passes == 2) {
            const auto at = [&](const std::string& call) {
                return std::find(lines.begin(), lines.end(), call) - lines.begin();
            };
            EXPECT_LT(at("glDisable(GL_DEPTH_TEST)"), at("glBegin(GL_LINES)"))
                << "the slice behind the scene draws without depth testing";
        }
        root->unref();
    }
}

TEST_F(JwInfinite3DGridTest, AnEmptyOrthographicScenePicksOnThePlaneThroughTheOrigin) {
    auto* grid = new JwInfinite3DGrid;
    grid->pickStyle = Jw3DGrid::SOLID;
    // Looking down -z from beside the origin, which lies outside the view;
    // the middle of its depth is z = -0.5.
    auto* camera = new SoOrthographicCamera;
    camera->position.setValue(40, 0, 10);
    camera->nearDistance = 1;
    camera->farDistance = 20;
    camera->height = 10;
    SoSeparator* root = sceneWith(camera, grid, nullptr, false);
    const auto pickedZ = [&]() {
        SoRayPickAction pick{SbViewportRegion(100, 100)};
        pick.setNormalizedPoint(SbVec2f(0.5f, 0.5f));
        pick.apply(root);
        SoPickedPoint* pp = pick.getPickedPoint();
        EXPECT_NE(pp, nullptr);
        if (pp == nullptr) return NAN;
        EXPECT_EQ(pp->getObjectNormal(), SbVec3f(0, 1, 0)) << "pick normal always up";
        return pp->getPoint()[2];
    };
    ASSERT_EQ(JwManagerManager::getSceneManager()->getCurrentScene(), nullptr);
    EXPECT_NEAR(pickedZ(), -1.0f, 1e-4f) << "no scene: the middle depth on its nearest line";
    JwScene* scene = makeCurrentScene();
    ASSERT_EQ(scene->getNumTopLevelObjects(), 0);
    EXPECT_NEAR(pickedZ(), 0.0f, 1e-4f) << "an empty scene: the plane through the origin";
    root->unref();
}

TEST_F(JwInfinite3DGridTest, InTheToolsBeforeGroupBoxSearchWriteAndPickPassItBy) {
    JwScene* scene = makeCurrentScene();
    switchOffEditorWorldGrid();
    auto* grid = new JwInfinite3DGrid;
    grid->pickStyle = Jw3DGrid::SOLID;
    scene->addToolBefore(grid, FALSE);
    SoSeparator* viewer = scene->getViewerSceneRoot();
    auto* root = new SoSeparator;
    root->ref();
    root->addChild(gridTopCamera(20));
    root->addChild(viewer);

    const SbViewportRegion region(100, 100);
    SoGetBoundingBoxAction box(region);
    box.apply(root);
    EXPECT_TRUE(box.getBoundingBox().isEmpty());
    SoSearchAction search;
    search.setType(JwInfinite3DGrid::getClassTypeId());
    search.apply(root);
    EXPECT_EQ(search.getPath(), nullptr);
    SoRayPickAction pick(region);
    pick.setNormalizedPoint(SbVec2f(0.5f, 0.5f));
    pick.apply(root);
    EXPECT_EQ(pick.getPickedPoint(), nullptr);
    SoOutput out;
    out.setBuffer(nullptr, 0, std::realloc);
    std::string written;
    {
        SoWriteAction write(&out);
        write.apply(root);
        void* buffer = nullptr;
        size_t size = 0;
        out.getBuffer(buffer, size);
        written.assign(static_cast<const char*>(buffer), size);
        std::free(buffer);
    }
    EXPECT_EQ(written.find("JwInfinite3DGrid"), std::string::npos) << written;

    // Outside the group the same actions see it.
    scene->removeToolBefore(grid);
    auto* plain = new SoSeparator;
    plain->ref();
    plain->addChild(gridTopCamera(20));
    plain->addChild(new JwInfinite3DGrid);
    static_cast<JwInfinite3DGrid*>(plain->getChild(1))->pickStyle = Jw3DGrid::SOLID;
    box.apply(plain);
    EXPECT_FALSE(box.getBoundingBox().isEmpty());
    pick.apply(plain);
    EXPECT_NE(pick.getPickedPoint(), nullptr);
    plain->unref();
    root->unref();
}

TEST_F(JwInfinite3DGridTest, OnlyPerspectiveHighlightsMarkTheWayFromThePlaneToThePoint) {
    for (bool perspective : {true, false}) {
        SCOPED_TRACE(perspective ? "perspective" : "orthographic");
        auto* grid = new JwInfinite3DGrid;
        grid->gridMinExtents.setValue(-2, -2, -2);
        grid->gridMaxExtents.setValue(2, 2, 2);
        ZvGridDetail detail;
        detail.setPointLocation(SbVec3f(1, 2, 1));
        detail.setSnapped(1, TRUE);
        grid->setHighlightDetail(&detail);
        SoCamera* camera = perspective ? static_cast<SoCamera*>(perspectiveAt(SbVec3f(0, 5, 8)))
                                       : gridTopCamera(20);
        SoSeparator* root = sceneWith(camera, grid);
        const std::vector<std::string> lines = gridRender(recording, root, 100);
        const std::vector<GridVertex> points = gridVertices(lines, "GL_POINTS");
        if (perspective) {
            // Marks at y = 0, 1 and 2; the last one snapped: yellow and 6 points.
            ASSERT_EQ(points.size(), 3u);
            EXPECT_EQ(points[0].vertex, "1 0 1");
            EXPECT_EQ(points[0].color, "0.6 0.6 1");
            EXPECT_EQ(points[2].vertex, "1 2 1");
            EXPECT_EQ(points[2].color, "1 1 0");
            EXPECT_NE(std::find(lines.begin(), lines.end(), "glPointSize(6)"), lines.end());
        } else {
            EXPECT_TRUE(points.empty());
        }
        root->unref();
    }
}

TEST_F(JwInfinite3DGridTest, AHighlightOnOneGridShowsOnItsLinkedGridsOnly) {
    auto* a = new JwInfinite3DGrid;
    auto* b = new JwInfinite3DGrid;
    auto* c = new JwInfinite3DGrid;
    for (auto* g : {a, b, c}) g->ref();
    a->addLinkedGrid(b);
    b->addLinkedGrid(c);
    ZvGridDetail detail;
    detail.setPointLocation(SbVec3f(1, 0, 2));
    EXPECT_TRUE(a->locateHighlightSelf(&detail));
    ASSERT_NE(b->getHighlightDetail(), nullptr);
    EXPECT_EQ(b->getHighlightDetail()->getPointLocation(), SbVec3f(1, 0, 2));
    EXPECT_EQ(c->getHighlightDetail(), nullptr) << "a linked grid does not pass it on";
    a->setHighlightDetail(nullptr);
    EXPECT_EQ(b->getHighlightDetail(), nullptr);
    for (auto* g : {a, b, c}) g->unref();
}

}  // namespace
