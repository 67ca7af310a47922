// The light manips: the dragger following the light's fields (place, aim,
// beam and colour) and the light following drags, swapping in and out on
// paths and in kits, copying and writing.

#include "DragSimulator.h"
#include "NodeTestSupport.h"

#include <scenecore/SoDirectionalLightDragger.h>
#include <scenecore/SoDirectionalLightManip.h>
#include <scenecore/SoLightKit.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoNodeKitPath.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPointLightDragger.h>
#include <scenecore/SoPointLightManip.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSpotLightDragger.h>
#include <scenecore/SoSpotLightManip.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Drives the point, directional and spot light manips from both ends: a write to a light's field
// has to show in its dragger's motion matrix, material or angle, and a write to the dragger has to
// come back in the light. Most tests hold a bare manip between ref() and unref() and never use the
// scene; the drag test adds one to the simulator's root and works by pixel. The swap tests put a
// manip in a light's place on a path or in a kit and take it out again, checking that the values
// travel both ways. A fresh simulator is built before each test, so the interaction classes are
// registered before a manip is made or a type is looked up by name.
class SoLightManipTest : public ::testing::Test {
protected:
    void SetUp() override { sim = std::make_unique<DragSimulator>("Separator {}"); }
    std::unique_ptr<DragSimulator> sim;
};

// FALSE means the part is looked up and not created. The callers dereference the result unchecked,
// so the dragger passed in has to have a material part already.
SoMaterial* materialOf(SoDragger* dragger) {
    return static_cast<SoMaterial*>(dragger->getPart("material", FALSE));
}

// Sends the light's default direction through the dragger's motion matrix. multDirMatrix leaves
// the translation out, so the answer is the same wherever the dragger stands. With a quarter turn
// about x the result is (0, 1, 0).
SbVec3f aimOf(SoDragger* dragger) {
    SbVec3f aim;
    dragger->getMotionMatrix().multDirMatrix(SbVec3f(0.0f, 0.0f, -1.0f), aim);
    return aim;
}

TEST_F(SoLightManipTest, ColourRecoloursTheDraggerWithoutMovingIt) {
    const struct {
        const char* manip;
        const char* dragger;
    } cases[] = {{"PointLightManip", "PointLightDragger"},
                 {"DirectionalLightManip", "DirectionalLightDragger"},
                 {"SpotLightManip", "SpotLightDragger"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manip);
        // An instance made by name starts with a reference count of zero, so it is given a ref
        // before anything else handles it.
        auto* light = static_cast<SoLight*>(SoType::fromName(c.manip).createInstance());
        ASSERT_NE(light, nullptr);
        light->ref();
        // getDragger is reached through each concrete manip class, so the cast has to match the
        // real type. The last branch takes what is neither point nor spot, which in this table is
        // the directional manip.
        SoDragger* dragger = light->getTypeId() == SoPointLightManip::getClassTypeId()
                                 ? static_cast<SoPointLightManip*>(light)->getDragger()
                             : light->getTypeId() == SoSpotLightManip::getClassTypeId()
                                 ? static_cast<SoSpotLightManip*>(light)->getDragger()
                                 : static_cast<SoDirectionalLightManip*>(light)->getDragger();
        ASSERT_NE(dragger, nullptr);
        EXPECT_EQ(dragger->getTypeId(), SoType::fromName(c.dragger));
        // The default direction (0, 0, -1) needs no turn.
        EXPECT_TRUE(aimOf(dragger).equals(SbVec3f(0.0f, 0.0f, -1.0f), 1e-6f));
        EXPECT_EQ(materialOf(dragger)->diffuseColor[0], SbColor(0.5f, 0.5f, 0.5f));

        SbMatrix placed;
        placed.setTransform(SbVec3f(0.0f, 0.0f, 0.0f), SbRotation(SbVec3f(0.0f, 1.0f, 0.0f), 0.5f),
                            SbVec3f(1.0f, 1.0f, 1.0f));
        // The matrix is moved off the identity so that a colour write that reset it would show.
        // The comparison below is exact: even a rebuild with rounding would fail it.
        dragger->setMotionMatrix(placed);
        const SbMatrix before = dragger->getMotionMatrix();
        light->color.setValue(1.0f, 0.0f, 0.0f);
        // The dragger shows half the light's colour: red 1 becomes 0.5, and the zero channels stay
        // 0.
        EXPECT_EQ(materialOf(dragger)->diffuseColor[0], SbColor(0.5f, 0.0f, 0.0f));
        EXPECT_EQ(materialOf(dragger)->emissiveColor[0], SbColor(0.5f, 0.0f, 0.0f));
        EXPECT_EQ(dragger->getMotionMatrix(), before);

        // The next dragger starts grey, whatever colour this one took.
        auto* next = static_cast<SoDragger*>(SoType::fromName(c.dragger).createInstance());
        next->ref();
        EXPECT_EQ(materialOf(next)->diffuseColor[0], SbColor(0.5f, 0.5f, 0.5f));
        next->unref();
        light->unref();
    }
}

TEST_F(SoLightManipTest, PointLocationAndDraggerTranslationFollowEachOther) {
    auto* manip = new SoPointLightManip;
    manip->ref();
    SoDragger* dragger = manip->getDragger();
    SbMatrix turned;
    turned.setTransform(SbVec3f(0.0f, 0.0f, 0.0f), SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), 0.3f),
                        SbVec3f(2.0f, 2.0f, 2.0f));
    // A point light has no field for a turn or a size, so these live in the dragger's matrix
    // alone. A manip that built the matrix afresh from the location would lose them.
    dragger->setMotionMatrix(turned);

    // Only the translation row changes; the turn and size stay.
    manip->location.setValue(1.0f, 2.0f, 3.0f);
    // The translation sits in the fourth row, so the expected matrix is the old one with three
    // entries overwritten. The other entries are not recomputed, which is why an exact comparison
    // holds.
    SbMatrix expected = turned;
    expected[3][0] = 1.0f;
    expected[3][1] = 2.0f;
    expected[3][2] = 3.0f;
    EXPECT_EQ(dragger->getMotionMatrix(), expected);
    EXPECT_EQ(manip->location.getValue(), SbVec3f(1.0f, 2.0f, 3.0f));

    // The way back: the translation field moves the dragger, and the manip then takes its location
    // from it. The turn and the doubled size are still in the matrix and must not leak into the
    // location, hence the small tolerance.
    static_cast<SoPointLightDragger*>(dragger)->translation.setValue(-1.0f, 0.5f, 0.0f);
    EXPECT_TRUE(manip->location.getValue().equals(SbVec3f(-1.0f, 0.5f, 0.0f), 1e-5f));
    manip->unref();
}

TEST_F(SoLightManipTest, DirectionalDirectionTurnsTheDraggerWhereItStands) {
    auto* manip = new SoDirectionalLightManip;
    manip->ref();
    auto* dragger = static_cast<SoDirectionalLightDragger*>(manip->getDragger());
    // A directional light has no location, so this offset is known to the dragger alone. Moving
    // the dragger must leave the direction exactly as it was.
    dragger->translation.setValue(2.0f, 0.0f, 0.0f);
    EXPECT_EQ(manip->direction.getValue(), SbVec3f(0.0f, 0.0f, -1.0f));

    manip->direction.setValue(1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(aimOf(dragger).equals(SbVec3f(1.0f, 0.0f, 0.0f), 1e-5f));
    // The new aim replaces the turn only; an x of 0 here would mean the dragger had been put back
    // at the origin.
    EXPECT_EQ(dragger->getMotionMatrix()[3][0], 2.0f);

    // The rotation field replaces the earlier turn and does not add to it. A quarter turn about x
    // takes (0, 0, -1) to (0, 1, 0), whatever the direction was before.
    dragger->rotation.setValue(SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), static_cast<float>(M_PI / 2)));
    EXPECT_TRUE(manip->direction.getValue().equals(SbVec3f(0.0f, 1.0f, 0.0f), 1e-5f));
    manip->unref();
}

TEST_F(SoLightManipTest, SpotCutOffAngleAndPlacementReachTheDraggerApart) {
    auto* manip = new SoSpotLightManip;
    manip->ref();
    auto* dragger = static_cast<SoSpotLightDragger*>(manip->getDragger());
    EXPECT_EQ(dragger->angle.getValue(), manip->cutOffAngle.getValue());

    // The cone is held in the dragger's angle field and not in its matrix, so a change of angle
    // has to leave the matrix identical.
    const SbMatrix before = dragger->getMotionMatrix();
    manip->cutOffAngle.setValue(0.3f);
    EXPECT_EQ(dragger->angle.getValue(), 0.3f);
    EXPECT_EQ(dragger->getMotionMatrix(), before);

    manip->location.setValue(0.0f, 1.0f, 0.0f);
    // Location and direction arrive as two separate writes into one matrix. The checks that follow
    // show that the second write turned the dragger without undoing the place set by the first.
    manip->direction.setValue(0.0f, -1.0f, 0.0f);
    EXPECT_TRUE(aimOf(dragger).equals(SbVec3f(0.0f, -1.0f, 0.0f), 1e-5f));
    EXPECT_EQ(dragger->translation.getValue(), SbVec3f(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(manip->cutOffAngle.getValue(), 0.3f);

    // Turning the dragger aims the light and leaves its cone alone.
    dragger->rotation.setValue(SbRotation::identity());
    EXPECT_TRUE(manip->direction.getValue().equals(SbVec3f(0.0f, 0.0f, -1.0f), 1e-5f));
    EXPECT_EQ(manip->cutOffAngle.getValue(), 0.3f);
    // The angle also travels from dragger to light, and the location set earlier has to survive
    // it.
    dragger->angle.setValue(0.6f);
    EXPECT_EQ(manip->cutOffAngle.getValue(), 0.6f);
    EXPECT_EQ(manip->location.getValue(), SbVec3f(0.0f, 1.0f, 0.0f));
    manip->unref();
}

TEST_F(SoLightManipTest, ReplaceNodeAndReplaceManipSwapOnPaths) {
    SoSeparator* root = readScene(
        "#Ostrel V2.1 ascii\n"
        "Separator { PointLight { on FALSE intensity 0.5 color 0 1 0 location 1 2 3 }"
        " SpotLight {} }");
    ASSERT_NE(root, nullptr);
    SoPath* path = new SoPath(root);
    path->ref();
    path->append(0);
    auto* manip = new SoPointLightManip;
    manip->ref();
    // replaceNode returns 1 when the swap was made and 0 when it was refused. The same path serves
    // for the later calls, because it ends at the manip after the swap.
    EXPECT_EQ(manip->replaceNode(path), 1);
    EXPECT_EQ(root->getChild(0), manip);
    EXPECT_FALSE(manip->on.getValue());
    EXPECT_EQ(manip->intensity.getValue(), 0.5f);
    EXPECT_EQ(manip->color.getValue(), SbColor(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(manip->location.getValue(), SbVec3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(manip->getDragger()->getMotionMatrix()[3][2], 3.0f);
    // Taking over the light's values updates the dragger as well: green 1 shows as 0.5.
    EXPECT_EQ(materialOf(manip->getDragger())->diffuseColor[0], SbColor(0.0f, 0.5f, 0.0f));

    // Changed after the swap, so the light put back below shows whether it got the manip's present
    // values or those of the light first replaced.
    manip->location.setValue(4.0f, 0.0f, 0.0f);
    // With nullptr the manip makes the plain light itself. The intensity of 0.5 read from the
    // scene has to come through both swaps.
    EXPECT_EQ(manip->replaceManip(path, nullptr), 1);
    auto* back = static_cast<SoPointLight*>(root->getChild(0));
    EXPECT_EQ(back->getTypeId(), SoPointLight::getClassTypeId());
    EXPECT_EQ(back->location.getValue(), SbVec3f(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(back->intensity.getValue(), 0.5f);
    EXPECT_EQ(manip->replaceManip(path, nullptr), 0);  // the path no longer ends at the manip

    // A spot light is a light, not a point light.
    path->truncate(1);
    path->append(1);
    EXPECT_EQ(manip->replaceNode(path), 0);
    EXPECT_EQ(root->getChild(1)->getTypeId(), SoSpotLight::getClassTypeId());
    // The same path that the point manip refused is accepted here, which shows that the refusal
    // was about the kind of light and not about the path.
    auto* spot = new SoSpotLightManip;
    spot->ref();
    EXPECT_EQ(spot->replaceNode(path), 1);
    EXPECT_EQ(root->getChild(1), spot);
    spot->unref();

    path->unref();
    manip->unref();
    root->unref();
}

TEST_F(SoLightManipTest, ReplaceNodeInAKitMakesTheManipThePart) {
    auto* kit = new SoLightKit;
    kit->ref();
    // The part is set explicitly so that it is a spot light, the kind this manip replaces, before
    // its cutOffAngle is given a value.
    kit->setPart("light", new SoSpotLight);
    kit->set("light { cutOffAngle 0.4 }");
    SoPath* path = kit->createPathToPart("light", FALSE);
    ASSERT_NE(path, nullptr);
    path->ref();
    auto* manip = new SoSpotLightManip;
    manip->ref();
    EXPECT_EQ(manip->replaceNode(path), 1);
    EXPECT_EQ(kit->getPart("light", FALSE), manip);
    EXPECT_EQ(manip->cutOffAngle.getValue(), 0.4f);
    EXPECT_EQ(static_cast<SoSpotLightDragger*>(manip->getDragger())->angle.getValue(), 0.4f);

    // A new path is made because the part is now the manip, and replaceManip needs a path that
    // ends there.
    SoPath* toManip = kit->createPathToPart("light", FALSE);
    toManip->ref();
    EXPECT_EQ(manip->replaceManip(toManip, nullptr), 1);
    SoNode* back = kit->getPart("light", FALSE);
    EXPECT_EQ(back->getTypeId(), SoSpotLight::getClassTypeId());
    EXPECT_EQ(static_cast<SoSpotLight*>(back)->cutOffAngle.getValue(), 0.4f);
    toManip->unref();
    path->unref();
    manip->unref();
    kit->unref();
}

TEST_F(SoLightManipTest, DraggingInTheSceneMovesTheLight) {
    auto* manip = new SoPointLightManip;
    // The scene's reference keeps the manip alive, so this test needs no ref() of its own.
    sim->getRoot()->addChild(manip);

    SoSearchAction search;
    search.setType(SoDragger::getClassTypeId());
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.apply(sim->getRoot());
    // The manip does own a dragger, yet a search of the whole scene finds none: the manip keeps it
    // out of searches.
    EXPECT_EQ(search.getPaths().getLength(), 0);

    // The xz plane sphere about the default location (0, 0, 1), dragged to the right.
    const SbVec2s start = sim->pixelOf(SbVec3f(0.0f, 0.0f, 2.0f));
    ASSERT_TRUE(sim->press(start));
    // The pointer goes 20 pixels to the right along one row, so only x should grow. The check on x
    // is a loose lower bound, since the distance per pixel depends on the view; y and z are held
    // to 1e-4.
    sim->move(SbVec2s(static_cast<short>(start[0] + 20), start[1]));
    sim->release(SbVec2s(static_cast<short>(start[0] + 20), start[1]));
    EXPECT_GT(manip->location.getValue()[0], 0.2f);
    EXPECT_NEAR(manip->location.getValue()[1], 0.0f, 1e-4f);
    EXPECT_NEAR(manip->location.getValue()[2], 1.0f, 1e-4f);
}

TEST_F(SoLightManipTest, CopiesGetTheirOwnDraggerAndWritesLeaveItOut) {
    auto* manip = new SoSpotLightManip;
    manip->ref();
    manip->location.setValue(0.5f, 0.0f, 0.0f);
    auto* copy = static_cast<SoSpotLightManip*>(manip->copy());
    copy->ref();
    ASSERT_NE(copy->getDragger(), nullptr);
    // A shared dragger would tie the two lights together. Moving the copy to x = 4 below has to
    // leave the first manip's dragger at 0.5.
    EXPECT_NE(copy->getDragger(), manip->getDragger());
    EXPECT_EQ(copy->getDragger()->getMotionMatrix()[3][0], 0.5f);
    copy->location.setValue(4.0f, 0.0f, 0.0f);
    EXPECT_EQ(manip->getDragger()->getMotionMatrix()[3][0], 0.5f);
    copy->unref();

    const std::string text = writeScene(manip);
    EXPECT_NE(text.find("SpotLightManip"), std::string::npos) << text;
    EXPECT_NE(text.find("0.5 0 0"), std::string::npos) << text;
    // The dragger is rebuilt by the manip's own class on reading, so not even its class name may
    // appear in the text.
    EXPECT_EQ(text.find("Dragger"), std::string::npos) << text;
    manip->unref();

    // The text holds a bare manip and no separator, so the manip is looked for below the root that
    // the reader returns.
    SoSeparator* root = readScene(text);
    ASSERT_NE(root, nullptr);
    auto* read = findNode<SoSpotLightManip>(root);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->location.getValue(), SbVec3f(0.5f, 0.0f, 0.0f));
    ASSERT_NE(read->getDragger(), nullptr);
    EXPECT_EQ(read->getDragger()->getMotionMatrix()[3][0], 0.5f);
    root->unref();
}

}  // namespace
