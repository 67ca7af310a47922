// The world's lattice guide: one grid node per viewport, the perspective
// plane and the grid plane, colours by state, highlights shared by the four
// nodes and the two places it stands in the scene.

#include <scenecore/JwInfinite3DGrid.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwSnapWorldGrid.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvGridDetail.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTransform.h>

#include <cstdlib>
#include <string>

#include "../support/EditingTestSupport.h"

namespace {

// Reaches the grid's inner switch.
class WorldGridProbe : public JwSnapWorldGrid {
public:
    int colorSwitchValue() {
        // The cast is unchecked, so the part named colorSwitch has to stay an SoSwitch.
        return static_cast<SoSwitch*>(getAnyPart("colorSwitch", TRUE))->whichChild.getValue();
    }
};

// Gives each test its own grid, made once the managers exist and released before they are
// destroyed.
class JwSnapWorldGridTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        grid = new WorldGridProbe;
        grid->ref();
    }
    void TearDown() override {
        // The viewport index is global and one test leaves it at 2, so it goes back to 0 for
        // whichever test runs next.
        ZvDB::setCurrentViewportIndex(0);
        grid->unref();
        EditingTest::TearDown();
    }
    // Takes 0 to 3 only: getGrid answers null outside that range, and the callers use the result
    // without a check.
    JwInfinite3DGrid* node(int i) { return static_cast<JwInfinite3DGrid*>(grid->getGrid(i)); }
    WorldGridProbe* grid = nullptr;
};

TEST_F(JwSnapWorldGridTest, EachViewportTraversesOnlyItsOwnGridNode) {
    ASSERT_EQ(4, grid->getNumGrids());
    EXPECT_EQ(nullptr, grid->getGrid(4));
    EXPECT_EQ(nullptr, grid->getGrid(-1));
    // The same grid is traversed under two indices, so a node picked once and kept would fail on
    // the second pass.
    for (long viewport : {0L, 2L}) {
        ZvDB::setCurrentViewportIndex(viewport);
        std::vector<SoNode*> seen;
        SoCallbackAction action;
        // The callback captures nothing, so the list it fills reaches it through the data pointer.
        action.addPreCallback(
            JwInfinite3DGrid::getClassTypeId(),
            [](void* data, SoCallbackAction*, const SoNode* n) -> SoCallbackAction::Response {
                static_cast<std::vector<SoNode*>*>(data)->push_back(const_cast<SoNode*>(n));
                return SoCallbackAction::RESPONSE_CONTINUE;
            },
            &seen);
        action.apply(grid);
        // This has to stop the test on a wrong count, because seen[0] is read next.
        ASSERT_EQ(1u, seen.size()) << viewport;
        EXPECT_EQ(grid->getGrid(static_cast<int>(viewport)), seen[0]);
    }
}

TEST_F(JwSnapWorldGridTest, ThePerspectivePlaneFollowsTheFieldAndAStrayValueActsAsY) {
    // 0 stands for X and 2 for Z; 7 and -1 lie outside the axes and must give the Y normal.
    const struct {
        int which;
        SbVec3f normal;
    } cases[] = {{2, SbVec3f(0, 0, 1)},
                 {0, SbVec3f(1, 0, 0)},
                 {7, SbVec3f(0, 1, 0)},
                 {-1, SbVec3f(0, 1, 0)}};
    for (const auto& c : cases) {
        grid->whichGridInPerspective = c.which;
        const SbPlane plane = grid->getGridPlane();
        EXPECT_TRUE(plane.getNormal().equals(c.normal, 1e-6f)) << c.which;
        EXPECT_FLOAT_EQ(0.0f, plane.getDistanceFromOrigin());
        // The fallback to Y happens only in the computed plane: a stray 7 still reads back as 7
        // from the grid and from its four nodes.
        EXPECT_EQ(c.which, grid->whichGridInPerspective.getValue());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(c.which, node(i)->whichGridInPerspective.getValue());
    }
    grid->gridSpacing.setValue(2, 3, 4);
    // Spacing is forwarded to the nodes but the bounded flag is not, so they must still answer
    // TRUE after the grid's own field turns FALSE.
    grid->isPerspectiveGridBounded = FALSE;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(SbVec3f(2, 3, 4), node(i)->gridSpacing.getValue());
        EXPECT_TRUE(node(i)->isPerspectiveGridBounded.getValue()) << "not passed on";
    }
}

TEST_F(JwSnapWorldGridTest, GreyUntilSnappingIsOnAndHighlightsReachAllFourNodes) {
    const SbColor grey(0.3f, 0.3f, 0.3f), snappable(0.35f, 0.35f, 0.35f);
    EXPECT_EQ(JwSnapGrid::INACTIVE, grid->getDisplayState());
    // The switch shows child 1 while the grid is inactive and child 0 once its render state is
    // activated.
    EXPECT_EQ(1, grid->colorSwitchValue());
    EXPECT_TRUE(node(3)->gridColor.getValue().equals(grey, 1e-6f));
    EXPECT_TRUE(node(3)->centerLineColor.getValue().equals(SbColor(0.7f, 0.7f, 0.7f), 1e-6f));
    grid->setActivatedRenderState(TRUE);
    EXPECT_EQ(0, grid->colorSwitchValue());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(node(i)->gridColor.getValue().equals(snappable, 1e-6f)) << i;
        EXPECT_TRUE(node(i)->everyTenthColor.getValue().equals(SbColor(0.6f, 0.6f, 0.6f), 1e-6f));
    }

    ZvGridDetail detail;
    detail.setPointLocation(SbVec3f(1, 0, 2));
    // The highlight is set through node 1 and cleared through node 2, which proves that the four
    // nodes share it rather than each keeping its own.
    node(1)->locateHighlightSelf(&detail);
    for (int i = 0; i < 4; ++i) ASSERT_NE(nullptr, node(i)->getHighlightDetail()) << i;
    node(2)->locateHighlightSelf(nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nullptr, node(i)->getHighlightDetail()) << i;
}

TEST_F(JwSnapWorldGridTest, SnapFeedbackHandsTheSourceToTheNodesAndMarksFacesOnTheLattice) {
    auto* root = new ZvGroup;
    root->ref();
    auto* moved = new ZvTransform;
    // A whole unit along X keeps the box's planes on the lattice while half a unit along Z moves
    // them off it, so the check below meets both outcomes.
    moved->translation.setValue(1, 0, 0.5f);
    auto* shape = new ZvShape;
    shape->geometry.setValue(new ZvBox);
    moved->addChild(shape);
    root->addChild(moved);
    auto* path = new SoPath(root);
    path->append(moved);
    auto* source = new JwSnapSource;
    source->ref();
    source->pathToSource.setValue(path);
    source->snapUsage = JwSnapSource::TRANSLATE;
    // The path and usage are filled in before this call, and the results expected below include
    // the transform's own translation.
    source->setupForSnapping(JwMotionGesture::WORLD);
    grid->setSnapSourceToSnapTo(source);
    grid->setActivatedRenderState(TRUE);

    grid->displaySnapToThisFeedback(TRUE, FALSE);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(source, node(i)->getHighlightSnapSource()) << i;
    // Along X the box spans 0, 1, 2 and along Y -1, 0, 1: all on planes;
    // along Z -0.5, 0.5, 1.5: none.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(i < 6, source->bboxSnapResult[i]) << i;

    grid->displaySnapToThisFeedback(FALSE, FALSE);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(nullptr, node(i)->getHighlightSnapSource()) << i;
    // Ending the feedback clears the nodes' source but leaves the grid ACTIVE, since its render
    // state is still activated.
    EXPECT_EQ(JwSnapGrid::ACTIVE, grid->getDisplayState());
    // The grid outlives this test body, so it lets go of the source before the source is released.
    grid->setSnapSourceToSnapTo(nullptr);
    source->pathToSource.setValue(nullptr);
    source->unref();
    root->unref();
}

TEST_F(JwSnapWorldGridTest, OnlyTheToolsAfterPlaceIsSearchedAndWritten) {
    JwScene* scene = makeCurrentScene();
    // The editor's own world grid could be found by the type search too and upset the count of
    // one.
    switchOffEditorWorldGrid();
    // The same grid goes into both places, so a count of one shows that one of them is skipped.
    scene->addToolBefore(grid, FALSE);
    scene->addToolAfter(grid, FALSE);
    SoSeparator* viewer = scene->getViewerSceneRoot();

    SoSearchAction search;
    search.setType(JwSnapWorldGrid::getClassTypeId());
    // All matches are collected, because stopping at the first would hide a second one.
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.apply(viewer);
    ASSERT_EQ(1, search.getPaths().getLength());
    EXPECT_TRUE(scene->isToolAfter(search.getPaths()[0]));

    SoOutput out;
    // With no starting buffer the output allocates its own through realloc, which is why the test
    // frees it below.
    out.setBuffer(nullptr, 0, std::realloc);
    std::string written;
    {
        SoWriteAction write(&out);
        write.apply(viewer);
        void* buffer = nullptr;
        size_t size = 0;
        out.getBuffer(buffer, size);
        // The text is copied by its size and before the free, as the checks read it after the
        // buffer is gone.
        written.assign(static_cast<const char*>(buffer), size);
        std::free(buffer);
    }
    const size_t first = written.find("JwSnapWorldGrid");
    ASSERT_NE(std::string::npos, first) << written;
    // The search resumes one character past the first match, so any second mention of the class
    // name fails the test.
    EXPECT_EQ(std::string::npos, written.find("JwSnapWorldGrid", first + 1)) << written;
    // The grid leaves both places before the fixture drops its reference and shuts the managers
    // down.
    scene->removeToolBefore(grid);
    scene->removeToolAfter(grid);
}

}  // namespace
