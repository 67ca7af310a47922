// The snap target: its display states, placement and the snapping of a
// moving box onto the target's position.

#include <scenecore/JwSnapSource.h>
#include <scenecore/JwSnapTarget.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoSwitch.h>

#include "../support/EditingTestSupport.h"

#include <cmath>

namespace {

class ExposedSnapTarget : public JwSnapTarget {
public:
    using JwSnapTarget::getAnyPart;
};

class JwSnapTargetTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        target = new ExposedSnapTarget;
        target->ref();
        source = new JwSnapSource;
        source->ref();
        // Height 20 on 200 pixels: the 9-pixel tolerance spans 0.9 units.
        SbViewVolume view;
        view.ortho(-10, 10, -10, 10, 1, 100);
        view.translateCamera(SbVec3f(0, 0, 50));
        target->setViewVolume(view);
        target->setViewportRegion(SbViewportRegion(200, 200));
        target->setMotionMatrix(translationMatrix(SbVec3f(1.5f, 0, 0)));
        target->setActivatedRenderState(TRUE);
        target->setSnapSourceToSnapTo(source);
        source->setBboxMin(SbVec3f(-1, -1, -1));
        source->setBboxMax(SbVec3f(1, 1, 1));
    }
    void TearDown() override {
        target->unref();
        source->unref();
        EditingTest::TearDown();
    }
    static SbMatrix translationMatrix(const SbVec3f& t) {
        SbMatrix m;
        m.setTranslate(t);
        return m;
    }
    int switchChild(const char* part) {
        return static_cast<SoSwitch*>(target->getAnyPart(part, TRUE))->whichChild.getValue();
    }
    ExposedSnapTarget* target = nullptr;
    JwSnapSource* source = nullptr;
};

TEST_F(JwSnapTargetTest, DisplayStatesDriveBothSwitches) {
    JwSnapTarget* fresh = new JwSnapTarget;
    fresh->ref();
    EXPECT_EQ(0, fresh->getDisplayState());
    fresh->unref();
    EXPECT_EQ(1, target->getDisplayState());
    const struct {
        int state, placer, arrow;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 1}, {4, 1, 3}, {7, 1, 3}};
    for (const auto& c : cases) {
        target->setDisplayState(c.state);
        EXPECT_EQ(c.placer, switchChild("placerSwitch")) << c.state;
        EXPECT_EQ(c.arrow, switchChild("arrowSwitch")) << c.state;
    }
    target->setActivatedRenderState(FALSE);
    EXPECT_EQ(0, target->getDisplayState());
    EXPECT_EQ(99, target->getWhatMovesToRespondTo());
}

TEST_F(JwSnapTargetTest, TranslateInLineSnapsBoxFaceOntoTarget) {
    const struct {
        float amount, expected;
        int snapped, state;
    } cases[] = {{0.45f, 0.5f, TRUE, 3}, {-0.6f, -0.6f, FALSE, 1}};
    for (const auto& c : cases) {
        JwTranslateInLineGesture gesture(SbMatrix::identity(),
                                         SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
        gesture.setWhatToMove(JwMotionGesture::SELECTION);
        gesture.setMotionAmount(c.amount);
        EXPECT_EQ(c.snapped, target->snapMiddle(&gesture)) << c.amount;
        EXPECT_NEAR(c.expected, gesture.getMotionAmount(), 1e-5f) << c.amount;
        EXPECT_EQ(c.state, target->getDisplayState()) << c.amount;
        EXPECT_EQ(JwSnapSource::TRANSLATE, source->snapUsage.getValue());
        ASSERT_GT(source->bboxSnapResult.getNum(), 2);
        EXPECT_EQ(c.snapped, source->bboxSnapResult[2]) << c.amount;
        for (int i = 0; i < source->bboxSnapResult.getNum(); ++i)
            if (i != 2) {
                EXPECT_FALSE(source->bboxSnapResult[i]) << i;
            }
    }
}

TEST_F(JwSnapTargetTest, MoveSnapSourceToGuideUsesFaceAwayFromUp) {
    JwTranslateInLineGesture gesture(SbMatrix::identity(),
                                     SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
    target->moveSnapSourceToGuide(&gesture);
    // The bottom face centre (0, -1, 0) goes to the target at (1.5, 0, 0).
    const SbVec3f from = gesture.getLine().getPosition();
    EXPECT_NEAR(0.0f, from[0], 1e-5f);
    EXPECT_NEAR(-1.0f, from[1], 1e-5f);
    EXPECT_NEAR(std::sqrt(1.5f * 1.5f + 1.0f), gesture.getMotionAmount(), 1e-5f);
    target->moveSnapSourceCenterToGuide(&gesture);
    EXPECT_NEAR(1.5f, gesture.getMotionAmount(), 1e-5f);
    // Without a source nothing changes.
    target->setSnapSourceToSnapTo(nullptr);
    gesture.setMotionAmount(7.0f);
    target->moveSnapSourceToGuide(&gesture);
    EXPECT_FLOAT_EQ(7.0f, gesture.getMotionAmount());
}

}  // namespace
