#include <DragSimulator.h>

#include <scenecore/JwDragger.h>
#include <scenecore/JwJackDragger.h>
#include <scenecore/JwLayoutGuide.h>
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwMotionCommands.h>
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

namespace {

// Lets the test read the private parts and set a drag's starting point.
class OpenJackDragger : public JwJackDragger {
public:
    using JwJackDragger::getAnyPart;
    using JwJackDragger::setupRotateSnap;
    using SoDragger::setStartingPoint;
};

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
    int shown(const char* part) const {
        return static_cast<SoSwitch*>(wheel->getAnyPart(part, FALSE))->whichChild.getValue();
    }

    OpenJackDragger* wheel = nullptr;
};

TEST_F(JwJackDraggerTest, BuildsItsPartsInCatalogOrderWithOneScreenSize) {
    auto* size = static_cast<JwMinSizeMaxSize*>(wheel->getAnyPart("minSizeMaxSize", FALSE));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->minSizeInPixels.getValue(), 75);
    EXPECT_EQ(size->maxSizeInPixels.getValue(), 75);
    EXPECT_FALSE(size->recalcAlways.getValue());
    for (const char* part :
         {"overallStyle", "initialPlacementGeom", "translator", "translatorActive", "rotator",
          "rotatorActiveKnobs", "rotatorActiveCircle", "topScale", "topScaleActive", "botScale",
          "botScaleActive", "scale1DFeedback", "scale2DFeedback", "radialFeedback",
          "xAxisFeedbackActive", "yAxisFeedbackActive", "yAxisFeedbackGuiding",
          "zAxisFeedbackActive", "xCrosshairFeedback", "zCrosshairFeedback",
          "circleXAxisFeedbackActive", "xCircleFeedback", "yCircleFeedback", "zCircleFeedback",
          "yCircleFeedbackActive"}) {
        auto* group = static_cast<SoGroup*>(wheel->getAnyPart(part, FALSE));
        ASSERT_NE(group, nullptr) << part;
        EXPECT_GT(group->getNumChildren(), 0) << part;
    }
    auto* ball = static_cast<SoAntiSquish*>(wheel->getAnyPart("ballAntiSquish", FALSE));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->sizing.getValue(), SoAntiSquish::X);
    ASSERT_NE(wheel->getAnyPart("overallAntiSquish", FALSE), nullptr);
    for (const char* locate :
         {"translatorLocate", "topScaleLocate", "botScaleLocate", "rotatorLocate"}) {
        auto* h = static_cast<SoLocateHighlight*>(wheel->getAnyPart(locate, FALSE));
        ASSERT_NE(h, nullptr) << locate;
        EXPECT_EQ(h->color.getValue(), SbColor(0.8f, 0.3f, 0.1f));
        EXPECT_EQ(h->style.getValue(), SoLocateHighlight::EMISSIVE_DIFFUSE);
    }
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
    int last = -1;
    for (const char* part :
         {"motionMatrix", "overallAntiSquish", "minSizeMaxSize", "overallStyle", "geomSeparator",
          "axisFeedbackSep", "ballAntiSquish", "rotatorSwitch", "circleAxisFeedbackSep",
          "circleFeedbackSep"}) {
        const int at = top->findChild(wheel->getAnyPart(part, FALSE));
        EXPECT_GT(at, last) << part;
        last = at;
    }
}

TEST_F(JwJackDraggerTest, AntiSquishingOffEmptiesBothPartsAndOnMakesNewOnes) {
    wheel->setAntiSquishing(FALSE);
    EXPECT_FALSE(wheel->isAntiSquishing());
    EXPECT_EQ(wheel->getAnyPart("overallAntiSquish", FALSE), nullptr);
    EXPECT_EQ(wheel->getAnyPart("ballAntiSquish", FALSE), nullptr);
    // The spaces still answer without the parts.
    EXPECT_TRUE(wheel->ballToWorldPoint(SbVec3f(1, 2, 3)).equals(SbVec3f(1, 2, 3), 1e-5f));
    wheel->setAntiSquishing(TRUE);
    auto* ball = static_cast<SoAntiSquish*>(wheel->getAnyPart("ballAntiSquish", FALSE));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->sizing.getValue(), SoAntiSquish::X);
    ASSERT_NE(wheel->getAnyPart("overallAntiSquish", FALSE), nullptr);
}

TEST_F(JwJackDraggerTest, HighlightShowsTheActiveGripsOnlyForOne) {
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
    at.setTransform(SbVec3f(1, 2, 3), SbRotation(SbVec3f(0, 1, 0), 0.7f), SbVec3f(1, 1, 1));
    wheel->setMotionMatrix(at);
    auto* source = new JwSnapSource;
    source->ref();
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
        wheel->setStartingPoint(wheel->ballToWorldPoint(c.start));
        wheel->setupRotateSnap(source);
        EXPECT_TRUE(source->rot1DAxisKnown.getValue());
        const SbVec3f zero = wheel->ballToWorldPoint(c.zero * c.start.length());
        EXPECT_TRUE(source->rot1DZeroDialPoint.getValue().equals(zero, 1e-4f));
        EXPECT_TRUE(source->rot1DAxisPoint.getValue().equals(SbVec3f(1, 2, 3), 1e-4f));
        SbVec3f up = source->rot1DAxisDir.getValue();
        up.normalize();
        EXPECT_TRUE(up.equals(SbVec3f(0, 1, 0), 1e-4f));
        EXPECT_FLOAT_EQ(source->rot1DDialRadius.getValue(), 1.73f);
        EXPECT_EQ(source->rot1DDialMinSizePixels.getValue(), 75);
        EXPECT_EQ(source->rot1DDialMaxSizePixels.getValue(), 75);
    }
    source->unref();
}

}  // namespace
