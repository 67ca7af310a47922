#include <scenecore/JwDragger.h>
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwTovraHookDragger.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>

#include "../support/EditingTestSupport.h"

namespace {

// Lets the test read the private switch parts.
class OpenTovraHookDragger : public JwTovraHookDragger {
public:
    using JwTovraHookDragger::getAnyPart;
};

class JwTovraHookDraggerTest : public EditingTest {
protected:
    static void SetUpTestSuite() {
        EditingTest::SetUpTestSuite();
        JwTovraHookDragger::initClass();
    }
    void SetUp() override {
        EditingTest::SetUp();
        hook = new OpenTovraHookDragger;
        hook->ref();
    }
    void TearDown() override {
        hook->unref();
        JwDragger::setBboxIsForViewAll(0);
        JwDragger::setIgnoreAllInBbox(0);
        EditingTest::TearDown();
    }
    int shown(const char* part) {
        return static_cast<SoSwitch*>(hook->getAnyPart(part, FALSE))->whichChild.getValue();
    }

    OpenTovraHookDragger* hook = nullptr;
};

TEST_F(JwTovraHookDraggerTest, BuildsItsPartsFromTheSceneWithOneScreenSize) {
    auto* size = static_cast<JwMinSizeMaxSize*>(hook->getAnyPart("minSizeMaxSize", FALSE));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->minSizeInPixels.getValue(), 75);
    EXPECT_EQ(size->maxSizeInPixels.getValue(), 75);
    EXPECT_FALSE(size->recalcAlways.getValue());
    for (const char* part : {"overallStyle", "initialPlacementGeom", "placer", "placerActive",
                             "carrier", "carrierActive", "xCircleFeedback", "yCircleFeedback",
                             "zCircleFeedback"}) {
        auto* group = static_cast<SoGroup*>(hook->getAnyPart(part, FALSE));
        ASSERT_NE(group, nullptr) << part;
        EXPECT_GT(group->getNumChildren(), 0) << part;
    }
    // The scene names no axis marker: that part stays empty.
    auto* marker = static_cast<SoGroup*>(hook->getAnyPart("circleXAxisFeedbackActive", FALSE));
    EXPECT_TRUE(marker == nullptr || marker->getNumChildren() == 0);
    for (const char* locate : {"placerLocate", "carrierLocate", "rotatorLocate"}) {
        auto* h = static_cast<SoLocateHighlight*>(hook->getAnyPart(locate, FALSE));
        ASSERT_NE(h, nullptr) << locate;
        EXPECT_EQ(h->color.getValue(), SbColor(0.8f, 0.3f, 0.1f));
        EXPECT_EQ(h->style.getValue(), SoLocateHighlight::EMISSIVE_DIFFUSE);
    }
    for (const char* sw : {"initialPlacementGeomSwitch", "circleXAxisFeedbackSwitch",
                           "circleFeedbackTransformSwitch", "xCircleFeedbackSwitch",
                           "yCircleFeedbackSwitch", "zCircleFeedbackSwitch",
                           "rotatorActiveSubSwitch"})
        EXPECT_EQ(shown(sw), -1) << sw;
    for (const char* sw : {"placerSwitch", "carrierSwitch", "rotatorSwitch"})
        EXPECT_EQ(shown(sw), 0) << sw;
    EXPECT_EQ(hook->getWhatMovesToRespondTo(), 19);
}

TEST_F(JwTovraHookDraggerTest, HighlightShowsTheActiveGripsOnlyForOne) {
    const struct {
        int on;
        int grips;
        int sub;
    } cases[] = {{1, 1, -3}, {0, 0, -1}, {2, 0, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on);
        hook->setHighlight(c.on);
        for (const char* sw : {"placerSwitch", "carrierSwitch", "rotatorSwitch"})
            EXPECT_EQ(shown(sw), c.grips) << sw;
        EXPECT_EQ(shown("rotatorActiveSubSwitch"), c.sub);
    }
}

TEST_F(JwTovraHookDraggerTest, ValueChangesNeverLeaveAScale) {
    SbMatrix m;
    m.setTransform(SbVec3f(1, 2, 3), SbRotation(SbVec3f(0, 1, 0), 0.5f), SbVec3f(2, 3, 4));
    hook->setMotionMatrix(m);
    SbVec3f t, s;
    SbRotation r, so;
    SoDragger::getTransformFast(hook->getMotionMatrix(), t, r, s, so);
    EXPECT_TRUE(s.equals(SbVec3f(1, 1, 1), 1e-5f));
    EXPECT_TRUE(t.equals(SbVec3f(1, 2, 3), 1e-5f));
    SbVec3f placed;
    SbRotation turned;
    hook->getDraggerPlacement(placed, turned);
    EXPECT_TRUE(placed.equals(SbVec3f(1, 2, 3), 1e-5f));
    EXPECT_TRUE(turned.equals(SbRotation(SbVec3f(0, 1, 0), 0.5f), 1e-5f));
}

TEST_F(JwTovraHookDraggerTest, ViewAllFramesTheHooksCentreOnly) {
    SbMatrix m;
    m.setTranslate(SbVec3f(5, -1, 2));
    hook->setMotionMatrix(m);
    auto* root = new SoSeparator;
    root->ref();
    root->addChild(hook);
    SoGetBoundingBoxAction box(SbViewportRegion(200, 200));
    box.apply(root);
    EXPECT_GT((box.getBoundingBox().getMax() - box.getBoundingBox().getMin())[1], 0.0f);  // drawn size counts normally

    JwDragger::setBboxIsForViewAll(1);
    SoGetBoundingBoxAction viewAll(SbViewportRegion(200, 200));
    viewAll.apply(root);
    EXPECT_TRUE(viewAll.getBoundingBox().getMin().equals(SbVec3f(5, -1, 2), 1e-5f));
    EXPECT_TRUE(viewAll.getBoundingBox().getMax().equals(SbVec3f(5, -1, 2), 1e-5f));
    EXPECT_TRUE(viewAll.getCenter().equals(SbVec3f(5, -1, 2), 1e-5f));

    JwDragger::setIgnoreAllInBbox(1);
    SoGetBoundingBoxAction ignored(SbViewportRegion(200, 200));
    ignored.apply(root);
    EXPECT_TRUE(ignored.getBoundingBox().isEmpty());
    root->unref();
}

}  // namespace
