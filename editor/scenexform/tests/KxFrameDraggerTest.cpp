/*
 * Checks the two blue frame draggers, the flat rectangle and the solid box, on their own, with no
 * document or editor around them. The suite setup starts the scene database and registers both
 * classes, which has to happen before a frame is built. make() hands each test a frame with one
 * reference held, and the test gives that reference back with unref() when it is done.
 */
#include <scenecore/JwSurroundScale.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/ZvDB.h>
#include <stageframer/KxBlueBoxDragger.h>
#include <stageframer/KxBlueRectDragger.h>

#include <gtest/gtest.h>

namespace {

class KxFrameDraggerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ZvDB::init();
        KxBlueRectDragger::initClass();
        KxBlueBoxDragger::initClass();
    }
    template <class Frame>
    static Frame* make() {
        const ZvDB::OstrelReadingScope toolkitNames;
        auto* frame = new Frame;
        // A new node has a reference count of zero, and an action that refs and unrefs it would
        // then delete it. This reference keeps the frame alive until the test's own unref().
        frame->ref();
        return frame;
    }
    static void expectColor(const SbColor& got, const SbColor& want) {
        EXPECT_TRUE(got.equals(want, 1e-6f)) << got[0] << " " << got[1] << " " << got[2];
    }
};

TEST_F(KxFrameDraggerTest, OnlyTheValueOneShowsTheRectangle) {
    auto* rect = make<KxBlueRectDragger>();
    // -3 is SO_SWITCH_ALL, so a new frame shows all the children of this switch.
    EXPECT_EQ(static_cast<SoSwitch*>(rect->boxSwitch.getValue())->whichChild.getValue(), -3);
    // The setter returns the state before the call, so a new frame answers 1. The value 2 counts
    // as off: the getter stays false, and the later call with 1 gets 0 back, not 2.
    EXPECT_EQ(rect->setTranslateHandlesEnabled(0), 1);
    EXPECT_FALSE(rect->getTranslateHandlesEnabled());
    EXPECT_EQ(rect->setTranslateHandlesEnabled(2), 0);
    EXPECT_FALSE(rect->getTranslateHandlesEnabled());
    EXPECT_EQ(rect->setTranslateHandlesEnabled(1), 0);
    EXPECT_TRUE(rect->getTranslateHandlesEnabled());
    rect->unref();
}

TEST_F(KxFrameDraggerTest, EachFrameHasItsOwnColoursAndPattern) {
    auto* rect = make<KxBlueRectDragger>();
    auto* otherRect = make<KxBlueRectDragger>();
    auto* box = make<KxBlueBoxDragger>();
    auto* otherBox = make<KxBlueBoxDragger>();
    expectColor(rect->getColor(), SbColor(0.3f, 0.5f, 1));
    EXPECT_EQ(rect->getLinePattern(), 0xFFFF);
    rect->setColor(SbColor(1, 0, 0));
    rect->setLinePattern(0x0F0F);
    // These two checks would fail if the frames shared one material or one pattern, because the
    // change made to rect would show up here.
    expectColor(otherRect->getColor(), SbColor(0.3f, 0.5f, 1));
    EXPECT_EQ(otherRect->getLinePattern(), 0xFFFF);
    EXPECT_EQ(rect->getLinePattern(), 0x0F0F);

    SbColor diffuse, emissive;
    box->setColor(SbColor(1, 0, 0), SbColor(1, 0, 0));
    box->setBackColor(SbColor(0.4f, 0, 0), SbColor(0.4f, 0, 0));
    box->setLinePattern(0x0F0F);
    box->getBackColor(diffuse, emissive);
    expectColor(emissive, SbColor(0.4f, 0, 0));
    otherBox->getColor(diffuse, emissive);
    expectColor(diffuse, SbColor(0.4f, 0.4f, 1));
    expectColor(emissive, SbColor(0, 0, 0));
    EXPECT_EQ(otherBox->getLinePattern(), 0xFFFF);
    // The copies carry no name, so a later frame still finds the scene's.
    EXPECT_EQ(box->frontMaterial.getValue()->getName(), SbName(""));
    for (SoBase* frame : {static_cast<SoBase*>(rect), static_cast<SoBase*>(otherRect),
                          static_cast<SoBase*>(box), static_cast<SoBase*>(otherBox)})
        frame->unref();
}

TEST_F(KxFrameDraggerTest, ABoxWithoutSurroundScaleFramesItsOwnOrigin) {
    auto* box = make<KxBlueBoxDragger>();
    SoGetBoundingBoxAction bound{SbViewportRegion(100, 100)};
    bound.apply(box);
    const SbBox3f extent = bound.getBoundingBox();
    for (int i = 0; i < 3; ++i) {
        // With no surround scale to fit it to anything, the box keeps a size of its own: 1.01 to
        // either side of the origin on x, y and z.
        EXPECT_NEAR(extent.getMin()[i], -1.01f, 1e-5f);
        EXPECT_NEAR(extent.getMax()[i], 1.01f, 1e-5f);
    }
    box->unref();
}

TEST_F(KxFrameDraggerTest, TheSurroundScaleComesAndGoesWithTheBehaviour) {
    auto* rect = make<KxBlueRectDragger>();
    auto* box = make<KxBlueBoxDragger>();
    EXPECT_EQ(rect->surroundScale.getValue(), nullptr);
    rect->setSurroundScaleBehavior(TRUE);
    box->setSurroundScaleBehavior(TRUE);
    auto* scale = dynamic_cast<JwSurroundScale*>(rect->surroundScale.getValue());
    // The cast gives null for an empty field as well as for a node of another type, so the test
    // stops here before scale is used.
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->numNodesUpToContainer.getValue(), 4);
    EXPECT_EQ(scale->numNodesUpToReset.getValue(), -1);
    EXPECT_FALSE(scale->invalidateAlways.getValue());
    rect->setSurroundScaleBehavior(TRUE);
    EXPECT_EQ(rect->surroundScale.getValue(), scale) << "kept, not replaced";
    rect->setSurroundScaleBehavior(FALSE);
    box->setSurroundScaleBehavior(FALSE);
    EXPECT_EQ(rect->surroundScale.getValue(), nullptr);
    EXPECT_EQ(box->surroundScale.getValue(), nullptr);
    rect->unref();
    box->unref();
}

}  // namespace
