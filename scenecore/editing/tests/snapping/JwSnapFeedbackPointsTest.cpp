// Point feedback: glyph counts, geometry marks and their pool, and result
// fields shorter than the source's points.

#include <scenecore/JwBitmap.h>
#include <scenecore/JwSnapFeedbackPoints.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

#include "../support/EditingTestSupport.h"

#include <vector>

namespace {

class PointsProbe : public JwSnapFeedbackPoints {
public:
    // The index is the number of axes a point snapped on, from 0 to 3; each count has its own
    // coordinate node.
    int numCoords(int k) {
        static const char* names[4] = {"noSnapCoords", "oneSnapCoords", "twoSnapCoords",
                                       "threeSnapCoords"};
        return static_cast<SoCoordinate3*>(getAnyPart(names[k], TRUE))->point.getNum();
    }
    SoMFInt32& glyphIndex(const char* part) {
        return static_cast<JwBitmap*>(getAnyPart(part, TRUE))->coordIndex;
    }
    // Holds one child for each geometry mark on display.
    SoSwitch* geometry() { return static_cast<SoSwitch*>(getAnyPart("geomFBSwitch", TRUE)); }
};

class JwSnapFeedbackPointsTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        points = new PointsProbe;
        points->ref();
    }
    void TearDown() override {
        points->unref();
        EditingTest::TearDown();
    }
    PointsProbe* points = nullptr;
};

TEST_F(JwSnapFeedbackPointsTest, GlyphsGeometryAndPool) {
    EXPECT_TRUE(points->isShown());
    // Both start opposite to the expected answers, so a getter that wrote nothing would fail.
    int bitmaps = FALSE, geometry = TRUE;
    points->getFeedbackStyle(bitmaps, geometry);
    EXPECT_TRUE(bitmaps);
    EXPECT_FALSE(geometry);

    points->setFeedbackStyle(TRUE, TRUE);
    // Points are sorted by how many flags are set, whichever axes they belong to: X and Z make
    // this one a two-snap point, while the Y point and the X point below share the one-snap node.
    points->addFeedbackForPoint(SbVec3f(1, 2, 3), TRUE, FALSE, TRUE);
    points->addFeedbackForPoint(SbVec3f(0, 0, 0), FALSE, FALSE, FALSE);
    points->addFeedbackForPoint(SbVec3f(4, 0, 0), FALSE, TRUE, FALSE);
    points->addFeedbackForPoint(SbVec3f(5, 0, 0), TRUE, FALSE, FALSE);
    EXPECT_EQ(1, points->numCoords(0));
    EXPECT_EQ(2, points->numCoords(1));
    EXPECT_EQ(1, points->numCoords(2));
    EXPECT_EQ(0, points->numCoords(3));
    const SoMFInt32& oneIndex = points->glyphIndex("oneSnapBitmap");
    ASSERT_EQ(2, oneIndex.getNum());
    // The index list grows with the coordinates, so the second one-snap point is drawn from
    // coordinate 1. The mask needs the same number of entries, or glyph and background would part.
    EXPECT_EQ(1, oneIndex[1]);
    EXPECT_EQ(2, points->glyphIndex("oneSnapBitmapMask").getNum());
    // The unsnapped point gets no geometry: three marks, the first with X and Z.
    ASSERT_EQ(3, points->geometry()->getNumChildren());
    auto* first = static_cast<SoSeparator*>(points->geometry()->getChild(0));
    // Two children belong to every mark and one more is added for each snapped axis, here X and Z.
    EXPECT_EQ(4, first->getNumChildren());
    // The child is the very node found by name, so the axis shapes are shared between marks and
    // not copied.
    EXPECT_EQ(SoNode::getByName("jwSnapFeedbackPointsZSnapGeom"), first->getChild(3));

    points->clearAllPointFeedback();
    EXPECT_EQ(0, points->geometry()->getNumChildren());
    EXPECT_EQ(0, points->numCoords(1));
    EXPECT_EQ(0, points->glyphIndex("oneSnapBitmap").getNum());
    EXPECT_EQ(3, points->getNumPooledSubgraphs());
    // The mark has left the switch but is kept alive in the pool, so the pointer is still valid.
    // It has been stripped to its two fixed children, ready for other axes.
    EXPECT_EQ(2, first->getNumChildren());
    // The next mark reuses a pooled subgraph.
    points->addFeedbackForPoint(SbVec3f(0, 1, 0), FALSE, TRUE, FALSE);
    EXPECT_EQ(2, points->getNumPooledSubgraphs());
    // Two fixed children and the Y shape; anything left from the mark's earlier use would raise
    // the count.
    EXPECT_EQ(3, static_cast<SoSeparator*>(points->geometry()->getChild(0))->getNumChildren());

    points->clearAllPointFeedback();
    points->setFeedbackStyle(FALSE, FALSE);
    // With both styles off even a point snapped on three axes leaves no trace.
    points->addFeedbackForPoint(SbVec3f(0, 1, 0), TRUE, TRUE, TRUE);
    EXPECT_EQ(0, points->numCoords(3));
    EXPECT_EQ(0, points->geometry()->getNumChildren());
}

TEST_F(JwSnapFeedbackPointsTest, ShowHighlightsReadsOnlyExistingResults) {
    auto* source = new JwSnapSource;
    source->ref();
    source->sourceType.setValue(JwSnapSource::POINTS);
    const SbVec3f three[3] = {SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(2, 0, 0)};
    source->point.setValues(0, 3, three);
    source->setupForSnapping(JwMotionGesture::LOCAL);
    // X snapped for every point, Y and Z results cut short.
    for (int i = 0; i < 3; ++i) source->pointSnapXResult.set1Value(i, TRUE);
    // Shortens the field to one entry, so points 1 and 2 have no Y result at all.
    source->pointSnapYResult.setNum(1);
    source->pointSnapYResult.set1Value(0, TRUE);
    source->pointSnapZResult.setNum(0);
    points->showHighlights(source, SbMatrix::identity());
    // A missing result counts as not snapped: point 0 has X and Y and is a two-snap point, points
    // 1 and 2 have X alone.
    EXPECT_EQ(1, points->numCoords(2));
    EXPECT_EQ(2, points->numCoords(1));
    EXPECT_EQ(0, points->numCoords(0));

    // No points adds and clears nothing; no source clears.
    source->point.setNum(0);
    source->setupForSnapping(JwMotionGesture::LOCAL);
    points->showHighlights(source, SbMatrix::identity());
    // The two points are left from the call before, as an empty source returns without touching
    // the display.
    EXPECT_EQ(2, points->numCoords(1));
    points->showHighlights(nullptr, SbMatrix::identity());
    EXPECT_EQ(0, points->numCoords(1));
    source->unref();
}

}  // namespace
