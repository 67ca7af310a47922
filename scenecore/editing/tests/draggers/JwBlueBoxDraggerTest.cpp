/*
 * Checks the dragger through its part fields: which switch child is on, which colour and pattern
 * an instance holds, and which nodes come and go. The fixture makes one dragger per test and holds
 * a reference to it. Construction aid mode is static state of JwDragger, so it outlives a test
 * unless teardown puts it back. The last test sends mouse events through a simulator; the others
 * call methods directly.
 */
#include <DragSimulator.h>

#include <scenecore/JwBlueBoxDragger.h>
#include <scenecore/JwSurroundScale.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/ZvBox.h>

#include "../scene/SceneTestSupport.h"

namespace {

class JwBlueBoxDraggerTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        JwBlueBoxDragger::initClass();
        dragger = new JwBlueBoxDragger;
        // A test may add the dragger to a simulator's graph that dies before TearDown, so the
        // fixture needs its own reference.
        dragger->ref();
    }
    void TearDown() override {
        JwDragger::setInConstructionAidMode(FALSE);
        dragger->unref();
        SceneTest::TearDown();
    }
    // A missing part gives -99, which no switch uses, so the comparison fails instead of
    // dereferencing null.
    static int whichChild(SoSFNode& part) {
        auto* sw = static_cast<SoSwitch*>(part.getValue());
        return sw != nullptr ? sw->whichChild.getValue() : -99;
    }

    JwBlueBoxDragger* dragger = nullptr;
};

TEST_F(JwBlueBoxDraggerTest, OnlyTheValueOneShowsTheBox) {
    EXPECT_EQ(whichChild(dragger->boxSwitch), -3);
    EXPECT_TRUE(dragger->getTranslateHandlesEnabled());
    // The setter returns the state before the call: TRUE from the default here, then FALSE below,
    // because 2 counted as off although it is not zero.
    EXPECT_TRUE(dragger->setTranslateHandlesEnabled(2));
    EXPECT_EQ(whichChild(dragger->boxSwitch), -1);
    EXPECT_FALSE(dragger->setTranslateHandlesEnabled(1));
    EXPECT_EQ(whichChild(dragger->boxSwitch), -3);
}

TEST_F(JwBlueBoxDraggerTest, EachInstanceHasItsOwnColourAndPattern) {
    auto* other = new JwBlueBoxDragger;
    other->ref();
    dragger->setColor(SbColor(1, 0, 0));
    dragger->setLinePattern(0xF0F0);
    EXPECT_TRUE(dragger->getColor() == SbColor(1, 0, 0));
    EXPECT_EQ(dragger->getLinePattern(), 0xF0F0);
    // The defaults must survive the setters called on the first dragger, which shows that no
    // colour or pattern is shared.
    EXPECT_TRUE(other->getColor().equals(SbColor(0.4f, 0.4f, 1.0f), 1e-6f));
    EXPECT_EQ(other->getLinePattern(), 0xFFFF);
    other->unref();
}

TEST_F(JwBlueBoxDraggerTest, SurroundScaleIsMadeOnceAndRemoved) {
    dragger->setSurroundScaleBehavior(TRUE);
    SoNode* first = dragger->surroundScale.getValue();
    ASSERT_NE(first, nullptr);
    auto* scale = static_cast<JwSurroundScale*>(first);
    EXPECT_EQ(scale->numNodesUpToContainer.getValue(), 4);
    EXPECT_EQ(scale->numNodesUpToReset.getValue(), -1);
    dragger->setSurroundScaleBehavior(TRUE);
    EXPECT_EQ(dragger->surroundScale.getValue(), first);
    auto* top = static_cast<SoGroup*>(dragger->topSeparator.getValue());
    // An equal pointer would not reveal a second node left in the graph, so the children are
    // counted; isOfType adds 1 or 0.
    int scales = 0;
    for (int i = 0; i < top->getNumChildren(); ++i)
        scales += top->getChild(i)->isOfType(JwSurroundScale::getClassTypeId());
    EXPECT_EQ(scales, 1);
    dragger->setSurroundScaleBehavior(FALSE);
    EXPECT_EQ(dragger->surroundScale.getValue(), nullptr);
}

TEST_F(JwBlueBoxDraggerTest, ConstructionAidModeSwapsTheBoxAndTheObjectsPickability) {
    ChainObject* object = addObject(root);
    object->setDragger(dragger);
    runInCommand([&] { scene->selectOnly(select(object)); });
    // The mode change reaches the object through this link, so the pickability checks mean nothing
    // without it.
    ASSERT_EQ(dragger->getObjectUsingThisDragger(), object);

    // Leaving before ever entering changes nothing but pickability.
    JwBlueBoxDragger::constructionAidModeChanged(dragger, nullptr);
    // The stunt geometry is built on first entry, hence still null after a leave.
    EXPECT_EQ(dragger->constructionAidStuntGeomSwitch.getValue(), nullptr);
    EXPECT_EQ(whichChild(dragger->boxSwitch), -3);
    EXPECT_TRUE(object->getNodePickable());

    dragger->setColor(SbColor(0, 1, 0));
    JwDragger::setInConstructionAidMode(TRUE);
    EXPECT_EQ(whichChild(dragger->constructionAidStuntGeomSwitch), -3);
    EXPECT_EQ(whichChild(dragger->boxSwitch), -1);
    EXPECT_FALSE(object->getNodePickable());
    SoSearchAction search;
    search.setType(ZvBox::getClassTypeId());
    // This also enters children that a switch leaves out, so the result depends on content and not
    // on switch state.
    search.setSearchingAll(TRUE);
    search.apply(dragger->constructionAidStuntGeomSwitch.getValue());
    EXPECT_NE(search.getPath(), nullptr) << "the stunt box";

    JwDragger::setInConstructionAidMode(FALSE);
    // Leaving hides the stunt part with -1 but keeps it.
    EXPECT_EQ(whichChild(dragger->constructionAidStuntGeomSwitch), -1);
    EXPECT_EQ(whichChild(dragger->boxSwitch), -3);
    EXPECT_TRUE(object->getNodePickable());
}

TEST_F(JwBlueBoxDraggerTest, ClickOnTheStuntBoxStartsNoDrag) {
    DragSimulator sim("Separator {}");
    sim.getRoot()->addChild(dragger);
    DraggerCallbackRecorder recorder(dragger);
    const SbVec2s centre = sim.pixelOf(SbVec3f(0, 0, 0));
    // The wire box alone does not catch picks either way; the stunt box does
    // and must still not start a drag.
    JwDragger::setInConstructionAidMode(TRUE);
    EXPECT_FALSE(sim.press(centre));
    sim.release(centre);
    EXPECT_EQ(recorder.count("start"), 0);
}

}  // namespace
