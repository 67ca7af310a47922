#include "PathAssetFixture.h"

namespace {

class KxPathSelectionTest : public PathAssetTest {};

const SbVec3f kLeft(-1, 1, 0);
const SbVec3f kRight(1, 1, 0);

// Selecting a point shows its own handles and the neighbours' handles that
// face it; deselecting takes back exactly those, and a missing handle's
// count never moves.
TEST_F(KxPathSelectionTest, PointSelectionShowsAndHidesTheHandlesAroundIt) {
    KxPathAsset* path = makePath({{SbVec3f(0, 0, 0), true, kLeft, true, kRight},
                                  {SbVec3f(3, 0, 0), true, SbVec3f(2, 1, 0)},
                                  {SbVec3f(6, 0, 0), false, {}, true, SbVec3f(7, 1, 0)}},
                                 true);
    KxPathPoint* p0 = path->getPoint(0);
    KxPathPoint* p1 = path->getPoint(1);
    KxPathPoint* p2 = path->getPoint(2);
    KxPathFeedback* fb = path->getFeedback();

    ASSERT_TRUE(path->selectPoint(0));
    EXPECT_EQ(path->getNumSelectedPoints(), 1);
    EXPECT_TRUE(p0->hasVisibleLeftHandle() && p0->hasVisibleRightHandle());
    EXPECT_TRUE(p1->hasVisibleLeftHandle());   // next point, facing it
    EXPECT_TRUE(p2->hasVisibleRightHandle());  // closed: the last point wraps round
    EXPECT_EQ(fb->getHandleCount(p2, 2), 1u);
    EXPECT_TRUE(path->selectPoint(0));  // already selected: nothing more
    EXPECT_EQ(p0->getLeftShowCount(), 1);

    ASSERT_TRUE(path->deselectPoint(p0));
    for (KxPathPoint* p : {p0, p1, p2}) {
        EXPECT_EQ(p->getLeftShowCount(), 0);
        EXPECT_EQ(p->getRightShowCount(), 0);
    }
    EXPECT_EQ(fb->getHandleCount(p2, 2), 0u);

    // The last point of a closed path does not reach forward to point 0.
    ASSERT_TRUE(path->selectPoint(2));
    EXPECT_FALSE(p0->hasVisibleLeftHandle());
    // A point with only a left handle: both counts back to 0.
    ASSERT_TRUE(path->selectPoint(1));
    ASSERT_TRUE(path->deselectPoint(1));
    EXPECT_EQ(p1->getLeftShowCount(), 0);
    EXPECT_EQ(p1->getRightShowCount(), 0);

    EXPECT_FALSE(path->selectPoint(3));
    EXPECT_FALSE(path->deselectPoint(-1));
    KxPathPoint stranger(SbVec3f(0, 0, 0));
    EXPECT_FALSE(path->selectPoint(&stranger));
}

TEST_F(KxPathSelectionTest, SegmentSelectionNeedsNeighboursAndDrawsTheSegment) {
    KxPathAsset* path =
        makePath({{SbVec3f(0, 0, 0)}, {SbVec3f(2, 0, 0)}, {SbVec3f(2, 2, 0)}}, true);
    EXPECT_FALSE(path->selectSegment(0, 2));
    EXPECT_FALSE(path->selectSegment(0, 5));
    EXPECT_FALSE(path->deselectSegment(0, 5));
    ASSERT_TRUE(path->selectSegment(2, 0));  // the closing segment
    EXPECT_TRUE(path->isSegmentSelected(2, 0));
    EXPECT_FALSE(path->isSegmentSelected(0, 1));
    // It ends at vertex 0 and reads nothing past the end of "coord".
    const std::vector<SbVec3f> drawn =
        path->getFeedback()->getSegmentVertices(path->getPoint(2), path->getPoint(0));
    ASSERT_EQ(drawn.size(), 2u);
    expectNear(drawn[0], SbVec3f(2, 2, 0));
    expectNear(drawn[1], SbVec3f(0, 0, 0));
    EXPECT_TRUE(path->deselectSegment(0, 1));  // not selected: nothing changes
    EXPECT_EQ(path->getNumSelectedSegments(), 1);
    EXPECT_TRUE(path->deselectSegment(2, 0));
    EXPECT_EQ(path->getNumSelectedSegments(), 0);
    EXPECT_EQ(path->getFeedback()->getNumSegments(), 0);
}

// A removed point takes its selection with it: no segment record names a
// point that left the path, and the selected-point count stays true.
TEST_F(KxPathSelectionTest, RemovingAPointDropsItsSelection) {
    KxPathAsset* path =
        makePath({{SbVec3f(0, 0, 0)},
                  {SbVec3f(2, 0, 0), true, SbVec3f(1, 1, 0), true, SbVec3f(3, 1, 0)},
                  {SbVec3f(4, 0, 0)},
                  {SbVec3f(6, 0, 0)}});
    KxPathPoint* p1 = path->getPoint(1);
    ASSERT_TRUE(path->selectPoint(p1));
    ASSERT_TRUE(path->selectSegment(0, 1));
    ASSERT_TRUE(path->selectSegment(1, 2));
    ASSERT_TRUE(path->selectSegment(2, 3));
    KxPathPoint* removed = path->removePoint(1);
    ASSERT_EQ(removed, p1);
    EXPECT_EQ(path->getNumSelectedPoints(), 0);
    EXPECT_FALSE(removed->isSelected());
    EXPECT_EQ(removed->getLeftShowCount(), 0);
    EXPECT_EQ(removed->getRightShowCount(), 0);
    ASSERT_EQ(path->getNumSelectedSegments(), 1);
    EXPECT_EQ(path->getSelectedSegments()[0].start, path->getPoint(1));
    EXPECT_EQ(path->getFeedback()->getNumSegments(), 1);
    EXPECT_EQ(path->getFeedback()->getNumPoints(), 3);
    EXPECT_EQ(path->getFeedback()->getHandleCount(removed, 1), 0u);
    delete removed;

    path->selectPoint(2);
    path->deletePoint(path->getPoint(2));
    EXPECT_EQ(path->getNumSelectedPoints(), 0);
    EXPECT_EQ(path->getNumSelectedSegments(), 0);
    EXPECT_EQ(path->getNumPoints(), 2);
}

TEST_F(KxPathSelectionTest, DeselectAllClearsEverything) {
    KxPathAsset* path = makePath(
        {{SbVec3f(0, 0, 0), false, {}, true, kRight}, {SbVec3f(3, 0, 0)}, {SbVec3f(3, 3, 0)}});
    path->selectPoint(0);
    path->selectSegment(0, 1);
    path->selectSegment(0, 1);  // twice: two records, counts raised twice
    EXPECT_EQ(path->getNumSelectedSegments(), 2);
    EXPECT_EQ(path->getPoint(0)->getRightShowCount(), 3);
    path->deselectAllParts();
    EXPECT_EQ(path->getNumSelectedPoints(), 0);
    EXPECT_EQ(path->getNumSelectedSegments(), 0);
    EXPECT_EQ(path->getPoint(0)->getRightShowCount(), 0);
    EXPECT_EQ(path->getFeedback()->getNumSegments(), 0);
    EXPECT_EQ(path->getFeedback()->getHandleCount(path->getPoint(0), 2), 0u);
}

// The drawn line is derived: a project file leaves it out, an exported page
// keeps it, and afterwards it is marked default again.
TEST_F(KxPathSelectionTest, WriteKindsDecideWhetherTheLineIsWritten) {
    KxPathAsset* path = makePath({{SbVec3f(0, 0, 0)}, {SbVec3f(1, 0, 0)}});
    SoField& coord = field<SoMFVec3f>(path, "coord");
    SoField& coordIndex = field<SoMFInt32>(path, "coordIndex");
    path->preWrite(KxElement::SAVE);
    EXPECT_TRUE(coord.isDefault() && coordIndex.isDefault());
    path->postWrite(KxElement::SAVE);
    path->preWrite(KxElement::SAVE_COPY);
    EXPECT_FALSE(coord.isDefault() || coordIndex.isDefault());
    path->postWrite(KxElement::SAVE_COPY);
    EXPECT_TRUE(coord.isDefault() && coordIndex.isDefault());
}

TEST_F(KxPathSelectionTest, ScaleGeometryScalesPointsAndHandles) {
    KxPathAsset* path =
        makePath({{SbVec3f(1, 1, 0), false, {}, true, SbVec3f(2, 2, 0)}, {SbVec3f(3, 1, 0)}});
    const float before = path->getLength();
    path->scaleGeometry(SbVec3f(2, 1, 1));
    expectNear(path->getPoint(0)->getPoint(), SbVec3f(2, 1, 0));
    expectNear(path->getPoint(0)->getRightHandle(), SbVec3f(4, 2, 0));
    EXPECT_FALSE(path->getPoint(1)->hasLeftHandle());
    expectNear(path->getPoint(1)->getPoint(), SbVec3f(6, 1, 0));
    EXPECT_GT(path->getLength(), before);
    expectNear(field<SoMFVec3f>(path, "coord")[0], SbVec3f(2, 1, 0));
}

// The feedback counts requests per side: a handle shown for a selected
// segment stays drawn when the point is selected and deselected again.
TEST_F(KxPathSelectionTest, FeedbackKeepsAHandleWhileAnyReasonRemains) {
    KxPathAsset* path = makePath(
        {{SbVec3f(0, 0, 0)}, {SbVec3f(3, 0, 0), true, SbVec3f(2, 1, 0)}, {SbVec3f(6, 0, 0)}});
    KxPathPoint* p1 = path->getPoint(1);
    KxPathFeedback* fb = path->getFeedback();
    ASSERT_TRUE(path->selectSegment(0, 1));
    EXPECT_EQ(fb->getHandleCount(p1, 1), 1u);
    ASSERT_TRUE(path->selectPoint(p1));
    EXPECT_EQ(fb->getHandleCount(p1, 1), 2u);
    ASSERT_TRUE(path->deselectPoint(p1));
    EXPECT_EQ(fb->getHandleCount(p1, 1), 1u);
    EXPECT_TRUE(p1->hasVisibleLeftHandle());
    // Hiding both sides of a point with only a left handle never goes below 0.
    fb->hideBothHandles(p1);
    fb->hideBothHandles(p1);
    EXPECT_EQ(fb->getHandleCount(p1, 1), 0u);
    EXPECT_EQ(fb->getHandleCount(p1, 2), 0u);
}

TEST_F(KxPathSelectionTest, FeedbackBackgroundOnlyForAFlatSpread) {
    KxPathAsset* line = makePath({{SbVec3f(0, 0, 0)}, {SbVec3f(3, 0, 0)}});
    line->showPartsFeedback(true);
    EXPECT_TRUE(line->isShowingFeedback());
    EXPECT_FALSE(line->getFeedback()->isBackgroundShown());
    KxPathAsset* corner = makePath({{SbVec3f(0, 0, 0)}, {SbVec3f(3, 0, 0)}, {SbVec3f(3, 3, 0)}});
    corner->showPartsFeedback(true);
    EXPECT_TRUE(corner->getFeedback()->isBackgroundShown());
    EXPECT_EQ(corner->getFeedback()->addPoint(corner->getPoint(0)), -1);
}

}  // namespace
