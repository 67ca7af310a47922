// The point-, directional- and spot-light draggers: their look, fields and
// motion matrix both ways, the drag-point child keeping parent axes, and
// the spot light's beam.

#include "DragSimulator.h"
#include "NodeTestSupport.h"

#include <scenecore/SbSphereSectionProjector.h>
#include <scenecore/SoBaseKit.h>
#include <scenecore/SoDirectionalLightDragger.h>
#include <scenecore/SoDragPointDragger.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPointLightDragger.h>
#include <scenecore/SoRotateSphericalDragger.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoScale.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSpotLightDragger.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTranslate1Dragger.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives the light draggers from outside: each test first makes a DragSimulator, even around an
// empty separator, and only then looks up types or creates draggers. The tests write a field or
// replay a mouse drag, then read the motion matrix and the parts inside the dragger to see that
// all of them agree. Small helpers reach into the nested parts: the drag-point child, the looks
// its own children wear, the beam's scale. Draggers made with new are held by a ref and unref pair
// in the test, while those found in a simulator's scene stay the simulator's. The class here only
// makes the connection call public, for the test that reconnects.
class TestDirectionalLightDragger : public SoDirectionalLightDragger {
public:
    using SoDirectionalLightDragger::setUpConnections;
};

// Gives the protected default marking to tests.
class TestSpotLightDragger : public SoSpotLightDragger {
public:
    using SoSpotLightDragger::setDefaultOnNonWritingFields;
};

// The cast is not checked at run time, and a missing part comes back as null, so tests that only
// go on if the child exists assert the result first.
SoDragPointDragger* translatorOf(SoDragger* dragger) {
    return static_cast<SoDragPointDragger*>(dragger->getPart("translator", FALSE));
}

// The name has to be that of a single-node field, since the cast to SoSFNode is unchecked. The
// node itself is returned, so callers can compare pointers and tell a shared node from an equal
// copy.
SoNode* childPart(SoDragger* child, const char* name) {
    return static_cast<SoSFNode*>(child->getField(name))->getValue();
}

// Where the x line translator of a light dragger points in world space.
SbVec3f worldXLine(DragSimulator& sim, SoDragger* light) {
    // The child is looked up through the field and then searched for from the root, because the
    // matrix needs the whole path of nodes above it, not just the node.
    SoDragger* line = static_cast<SoDragger*>(translatorOf(light)->xTranslator.getValue());
    SoSearchAction search;
    search.setNode(line);
    search.setSearchingAll(TRUE);
    // The flag is static and so shared by all searches. It is turned on to let the search reach
    // parts inside the kit, and its old value goes back right after, before any early return.
    const SbBool was = SoBaseKit::isSearchingChildren();
    SoBaseKit::setSearchingChildren(TRUE);
    search.apply(sim.getRoot());
    SoBaseKit::setSearchingChildren(was);
    EXPECT_NE(search.getPath(), nullptr);
    // EXPECT_NE does not stop the test, so this return keeps a null path from being applied. The
    // zero vector also fails the callers' comparison with the unit x axis.
    if (search.getPath() == nullptr) return SbVec3f(0.0f, 0.0f, 0.0f);
    SoGetMatrixAction matrix(SbViewportRegion(200, 200));
    matrix.apply(search.getPath());
    SbVec3f along;
    // A direction is transformed without the translation, and normalizing removes any scale, so
    // that only the turn of the axes is left to compare.
    matrix.getMatrix().multDirMatrix(SbVec3f(1.0f, 0.0f, 0.0f), along);
    along.normalize();
    return along;
}

TEST(SoLightDraggerTest, ClassesTakeTheirReservedRows) {
    DragSimulator registers("Separator {}");
    // The rows in the table are offsets from the row of the Dragger base class, so
    // PointLightDragger must come out at first + 17.
    const int first = SoNode::getActionMethodIndex(SoType::fromName("Dragger"));
    const struct {
        const char* name;
        int row;
    } rows[] = {{"PointLightDragger", 17},     {"DirectionalLightDragger", 20},
                {"SpotLightDragger", 21},      {"PointLightManip", 30},
                {"DirectionalLightManip", 31}, {"SpotLightManip", 32}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Asserted before the row is asked for, so that a type that is not registered stops the
        // test here with its name in the trace.
        ASSERT_FALSE(SoType::fromName(r.name).isBad());
        EXPECT_EQ(SoNode::getActionMethodIndex(SoType::fromName(r.name)), first + r.row);
    }
}

TEST(SoLightDraggerTest, EachDraggerHasItsOwnMaterialAndTheLightLook) {
    DragSimulator registers("Separator {}");
    struct Case {
        const char* type;
        const char* prefix;
    } cases[] = {{"PointLightDragger", "pointLight"},
                 {"DirectionalLightDragger", "directionalLight"},
                 {"SpotLightDragger", "spotLight"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Two instances of the same type are needed to tell what is made per dragger, such as the
        // material, from what is shared by name.
        auto* one = static_cast<SoDragger*>(SoType::fromName(c.type).createInstance());
        auto* two = static_cast<SoDragger*>(SoType::fromName(c.type).createInstance());
        one->ref();
        two->ref();
        auto* first = static_cast<SoMaterial*>(one->getPart("material", FALSE));
        auto* second = static_cast<SoMaterial*>(two->getPart("material", FALSE));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // The materials must be separate nodes, or a change to one dragger's colour would show on
        // the other. Their emissive colours are still equal, as compared below.
        EXPECT_NE(first, second);
        EXPECT_EQ(first->diffuseColor[0], SbColor(0.5f, 0.5f, 0.5f));
        EXPECT_EQ(first->emissiveColor[0], second->emissiveColor[0]);

        // All three line translators share one node, all three plane translators another.
        SoDragPointDragger* point = translatorOf(one);
        ASSERT_NE(point, nullptr);
        // The names are put together from the prefix: "pointLight" gives
        // "pointLightTranslatorLineTranslator", and "Active" is added for the look worn during a
        // drag.
        const std::string line = std::string(c.prefix) + "TranslatorLineTranslator";
        const std::string plane = std::string(c.prefix) + "TranslatorPlaneTranslator";
        for (SoSFNode* t : {&point->xTranslator, &point->yTranslator, &point->zTranslator}) {
            auto* child = static_cast<SoDragger*>(t->getValue());
            // This compares pointers, so a child that had only a copy of the named node would
            // fail.
            EXPECT_EQ(childPart(child, "translator"), SoNode::getByName(line.c_str()));
            EXPECT_EQ(childPart(child, "translatorActive"),
                      SoNode::getByName((line + "Active").c_str()));
        }
        for (SoSFNode* t : {&point->xyTranslator, &point->xzTranslator, &point->yzTranslator}) {
            auto* child = static_cast<SoDragger*>(t->getValue());
            EXPECT_EQ(childPart(child, "translator"), SoNode::getByName(plane.c_str()));
        }
        two->unref();
        one->unref();
    }
}

TEST(SoLightDraggerTest, WithoutTheOverallMaterialTheMaterialStaysEmpty) {
    // The first dragger reads the class's built-in scene.
    DragSimulator first("Separator { SpotLightDragger {} }");
    // The name can be looked up only because the simulator above has already built one spot light
    // dragger.
    SoNode* shared = SoNode::getByName("spotLightOverallMaterial");
    ASSERT_NE(shared, nullptr);
    shared->setName("");
    auto* spot = new SoSpotLightDragger;
    spot->ref();
    // The name goes back as soon as the constructor has run, so that draggers built later in the
    // same process find the material again.
    shared->setName("spotLightOverallMaterial");
    EXPECT_EQ(spot->material.getValue(), nullptr);
    // An empty material must also count as default, and the translator below must still be there:
    // one missing shared node does not stop the other parts from being set up.
    EXPECT_TRUE(spot->material.isDefault());
    EXPECT_NE(spot->translator.getValue(), nullptr);
    spot->unref();
}

TEST(SoLightDraggerTest, WritingLeavesOutPartsAndKeepsChangedValues) {
    DragSimulator registers("Separator {}");
    // Each scene changes exactly one field, and the kept text is that field's value as it should
    // appear in the output.
    const struct {
        const char* scene;
        const char* kept;
    } cases[] = {{"PointLightDragger { translation 1 2 3 }", "1 2 3"},
                 {"DirectionalLightDragger { translation 0 4 0 }", "0 4 0"},
                 {"SpotLightDragger { angle 0.25 }", "0.25"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        SoSeparator* root = readScene(std::string("#Ostrel V2.1 ascii\n") + c.scene);
        ASSERT_NE(root, nullptr);
        // The text is independent of the scene, so the root can be released before the text is
        // checked and read back.
        const std::string text = writeScene(root);
        root->unref();
        EXPECT_NE(text.find(c.kept), std::string::npos) << text;
        // None of the parts of the child draggers is written.
        for (const char* left : {"xTranslator", "RotateSphericalDragger", "Material", "Rotation {",
                                 "Scale {", "angle 1\n"})
            EXPECT_EQ(text.find(left), std::string::npos) << left << " in " << text;

        // Read back, the child takes the light's look again.
        root = readScene(text);
        ASSERT_NE(root, nullptr);
        auto* back = static_cast<SoDragger*>(root->getChild(0));
        SoDragPointDragger* point = translatorOf(back);
        ASSERT_NE(point, nullptr);
        auto* line = static_cast<SoDragger*>(point->xTranslator.getValue());
        const std::string prefix = c.scene;
        // Derives the look's name from the type name. In "PointLightDragger" the 'P' becomes 'p',
        // "Dragger" is found at index 10, and the 9 characters from index 1 are "ointLight", which
        // gives "pointLightTranslatorLineTranslator".
        const std::string look = std::string(1, static_cast<char>(prefix[0] - 'A' + 'a')) +
                                 prefix.substr(1, prefix.find("Dragger") - 1) +
                                 "TranslatorLineTranslator";
        EXPECT_EQ(childPart(line, "translator"), SoNode::getByName(look.c_str())) << look;
        root->unref();
    }
}

TEST(SoLightDraggerTest, PointLightTranslationAndMotionFollowEachOther) {
    DragSimulator sim("Separator { PointLightDragger {} }");
    auto* light = static_cast<SoPointLightDragger*>(sim.firstDragger());
    ASSERT_NE(light, nullptr);
    DraggerCallbackRecorder rec(light);

    light->translation.setValue(1.0f, 2.0f, 3.0f);
    SbMatrix moved123;
    moved123.setTranslate(SbVec3f(1.0f, 2.0f, 3.0f));
    // Exact equality is fair here: the translation goes into the matrix and comes back with no
    // arithmetic that could round 1, 2 or 3.
    EXPECT_EQ(light->getMotionMatrix(), moved123);
    EXPECT_EQ(light->translation.getValue(), SbVec3f(1.0f, 2.0f, 3.0f));
    // Field and matrix update each other, yet one setValue must reach the callbacks once; an echo
    // between the two would raise the count.
    EXPECT_EQ(rec.count("valueChanged"), 1);

    // A drag of the x line moves x only.
    light->translation.setValue(0.0f, 0.0f, 0.0f);
    translatorOf(light)->showNextDraggerSet();
    translatorOf(light)->showNextDraggerSet();  // the x line and the yz plane
    const SbVec2s start = sim.pixelOf(SbVec3f(1.3f, 0.0f, 0.2f));
    ASSERT_TRUE(sim.press(start));
    // The pointer moves 6 pixels up as well as 10 to the right, so the zero y below shows that the
    // line translator drops the sideways part.
    sim.move(SbVec2s(static_cast<short>(start[0] + 10), static_cast<short>(start[1] + 6)));
    sim.release(SbVec2s(static_cast<short>(start[0] + 10), static_cast<short>(start[1] + 6)));
    const SbVec3f moved = light->translation.getValue();
    EXPECT_GT(moved[0], 0.1f);
    // Compared exactly, since a drag along x should leave no rounding residue in y or z.
    EXPECT_EQ(moved[1], 0.0f);
    EXPECT_EQ(moved[2], 0.0f);
    SbVec3f t, s;
    SbRotation r, so;
    // Splitting the matrix shows that the drag left only a translation: no turn, and a scale of 1
    // up to float error.
    light->getMotionMatrix().getTransform(t, r, s, so);
    EXPECT_EQ(r, SbRotation::identity());
    EXPECT_TRUE(s.equals(SbVec3f(1.0f, 1.0f, 1.0f), 1e-6f));
}

TEST(SoLightDraggerTest, DirectionalTranslatorKeepsTheParentAxes) {
    DragSimulator sim("Separator { DirectionalLightDragger {} }");
    auto* light = static_cast<SoDirectionalLightDragger*>(sim.firstDragger());
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->rotation.getValue(), SbRotation::identity());

    const SbRotation quarter(SbVec3f(0.0f, 1.0f, 0.0f), static_cast<float>(M_PI / 2));
    light->rotation.setValue(quarter);
    SbVec3f aim;
    // The light shines along its local -z. A quarter turn about y takes z to x, so -z must land on
    // -x.
    light->getMotionMatrix().multDirMatrix(SbVec3f(0.0f, 0.0f, -1.0f), aim);
    EXPECT_TRUE(aim.equals(SbVec3f(-1.0f, 0.0f, 0.0f), 1e-5f));
    auto* inverse = static_cast<SoRotation*>(light->translatorRotInv.getValue());
    ASSERT_NE(inverse, nullptr);
    // This node cancels the light's turn for the translator below it, so it has to hold the same
    // axis with the opposite angle, -90 degrees.
    EXPECT_TRUE(inverse->rotation.getValue().equals(
        SbRotation(SbVec3f(0.0f, 1.0f, 0.0f), static_cast<float>(-M_PI / 2)), 1e-5f));
    // Without the inverse, the quarter turn would point the x line along world -z instead of
    // leaving it on +x.
    EXPECT_TRUE(worldXLine(sim, light).equals(SbVec3f(1.0f, 0.0f, 0.0f), 1e-5f));
}

TEST(SoLightDraggerTest, DirectionalRotatorDragTurnsTheLight) {
    DragSimulator sim("Separator { DirectionalLightDragger {} }");
    auto* light = static_cast<SoDirectionalLightDragger*>(sim.firstDragger());
    ASSERT_NE(light, nullptr);
    auto* rotator = static_cast<SoRotateSphericalDragger*>(light->rotator.getValue());
    ASSERT_NE(rotator, nullptr);
    // The checked cast also tests the kind of projector, as the radial factor is read from the
    // section projector.
    const auto* projector = dynamic_cast<const SbSphereSectionProjector*>(rotator->getProjector());
    ASSERT_NE(projector, nullptr);
    // The light dragger sets its own factor: a plain spherical dragger falls back to 0.85 when its
    // projector is reset.
    EXPECT_FLOAT_EQ(projector->getRadialFactor(), 1.0f);

    // The thin cone behind the light is the rotator's; drag it sideways.
    const SbVec2s start = sim.pixelOf(SbVec3f(0.0f, 0.05f, 2.0f));
    ASSERT_TRUE(sim.press(start));
    const SbVec2s end(static_cast<short>(start[0] + 30), start[1]);
    sim.move(SbVec2s(static_cast<short>(start[0] + 15), start[1]));
    sim.move(end);
    sim.release(end);
    // Only the fact of a turn is tested, since the exact angle depends on the projector. What must
    // hold for any angle is checked next: the inverse matches it and the x line stays put.
    EXPECT_NE(light->rotation.getValue(), SbRotation::identity());
    auto* inverse = static_cast<SoRotation*>(light->translatorRotInv.getValue());
    EXPECT_TRUE(inverse->rotation.getValue().equals(light->rotation.getValue().inverse(), 1e-5f));
    EXPECT_TRUE(worldXLine(sim, light).equals(SbVec3f(1.0f, 0.0f, 0.0f), 1e-4f));
}

TEST(SoLightDraggerTest, ReconnectingGivesTheRotatorAFreshProjector) {
    DragSimulator registers("Separator {}");
    auto* light = new TestDirectionalLightDragger;
    light->ref();
    auto* rotator = static_cast<SoRotateSphericalDragger*>(light->rotator.getValue());
    const SbSphereProjector* before = rotator->getProjector();
    // Turning the connections off and on again on the same dragger keeps the same rotator child,
    // so its projector is the only thing that may differ.
    light->setUpConnections(FALSE);
    light->setUpConnections(TRUE);
    EXPECT_NE(rotator->getProjector(), before);
    light->unref();
}

// The beam's x and y scale are the sine of the drawn angle and z is its cosine: an angle of 1
// gives 0.841471 and 0.540302.
SbVec3f beamScaleOf(SoSpotLightDragger* spot) {
    return static_cast<SoScale*>(spot->beamScale.getValue())->scaleFactor.getValue();
}

TEST(SoLightDraggerTest, SpotBeamFollowsTheAngleWithinItsRange) {
    DragSimulator registers("Separator {}");
    auto* spot = new SoSpotLightDragger;
    spot->ref();
    EXPECT_EQ(spot->angle.getValue(), 1.0f);
    EXPECT_TRUE(beamScaleOf(spot).equals(SbVec3f(0.841471f, 0.841471f, 0.540302f), 1e-5f));

    // The expected scales come from the angle held between 2.5 degrees and a right angle. For 0
    // the beam is drawn at 2.5 degrees, sine 0.043619 and cosine 0.999048. For 2 it is drawn at a
    // right angle, where the cosine would be 0, so z stays at 0.001 and the scale can still be
    // inverted. Not-a-number is drawn like an angle of 1.
    const struct {
        const char* name;
        float angle;
        SbVec3f scale;
    } cases[] = {
        {"narrower than 2.5 degrees", 0.0f, SbVec3f(0.043619f, 0.043619f, 0.999048f)},
        {"wider than a right angle", 2.0f, SbVec3f(1.0f, 1.0f, 0.001f)},
        {"half a radian", 0.5f, SbVec3f(0.479426f, 0.479426f, 0.877583f)},
        {"not a number", std::nanf(""), SbVec3f(0.841471f, 0.841471f, 0.540302f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case starts from zero, so a count of 1 belongs to this one
        // change of the angle.
        DraggerCallbackRecorder rec(spot);
        const SbMatrix before = spot->getMotionMatrix();
        spot->angle.setValue(c.angle);
        EXPECT_TRUE(beamScaleOf(spot).equals(c.scale, 1e-5f));
        EXPECT_EQ(rec.count("valueChanged"), 1);
        // The angle is no part of the motion matrix, yet its change must still be reported through
        // valueChanged.
        EXPECT_EQ(spot->getMotionMatrix(), before);
        // Not-a-number never equals itself, so it is left out. The other cases show that the
        // limits apply to the drawn beam only: the field keeps 0 or 2 as it was set.
        if (!std::isnan(c.angle)) {
            EXPECT_EQ(spot->angle.getValue(), c.angle);
        }
    }

    // Moving and turning leave the angle alone.
    spot->angle.setValue(0.3f);
    spot->translation.setValue(1.0f, 0.0f, 0.0f);
    spot->rotation.setValue(SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), 0.4f));
    EXPECT_EQ(spot->angle.getValue(), 0.3f);
    // Row 3 of the matrix holds the translation, so this is the x that was just set.
    EXPECT_EQ(spot->getMotionMatrix()[3][0], 1.0f);
    spot->unref();
}

TEST(SoLightDraggerTest, SpotAngleIsDefaultOnlyAtExactlyOne) {
    DragSimulator registers("Separator {}");
    // 1.0001 is there to rule out a tolerance: a value that is merely close to the default must
    // still count as changed, or it would be lost on writing.
    const struct {
        float angle;
        bool isDefault;
    } cases[] = {{1.0f, true}, {1.0001f, false}, {0.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        auto* spot = new TestSpotLightDragger;
        spot->ref();
        spot->angle.setValue(c.angle);
        spot->setDefaultOnNonWritingFields();
        EXPECT_EQ(static_cast<bool>(spot->angle.isDefault()), c.isDefault);
        // The parts are marked as default whatever the angle is, which keeps them out of the
        // written file.
        EXPECT_TRUE(spot->translator.isDefault());
        EXPECT_TRUE(spot->beamScale.isDefault());
        spot->unref();
    }
}

TEST(SoLightDraggerTest, DraggingTheBeamWidensAndSnaps) {
    // Turned to shine along -x, the beam is seen from the side.
    DragSimulator sim("Separator { SpotLightDragger { rotation 0 1 0 1.5707963 } }");
    auto* spot = static_cast<SoSpotLightDragger*>(sim.firstDragger());
    ASSERT_NE(spot, nullptr);
    auto* beamSwitch = static_cast<SoSwitch*>(spot->beamSwitch.getValue());
    ASSERT_NE(beamSwitch, nullptr);
    // Child 0 is the resting look and child 1 the active one; the press and the release below have
    // to switch between them.
    EXPECT_EQ(beamSwitch->whichChild.getValue(), 0);

    // On the cone's near side, half-way along: the apex is at x = -1.
    const float r = 0.5f * std::tan(1.0f);
    const SbVec2s start = sim.pixelOf(SbVec3f(-1.5f, 0.5f, std::sqrt(r * r - 0.25f)));
    ASSERT_TRUE(sim.press(start));
    EXPECT_EQ(beamSwitch->whichChild.getValue(), 1);
    const SbVec2s outwards = sim.pixelOf(SbVec3f(-1.5f, 0.9f, 0.0f));
    sim.move(outwards);
    const float wider = spot->angle.getValue();
    EXPECT_GT(wider, 1.0f);
    // The limit is the right angle as a float, so a drag can reach it but not go past it.
    EXPECT_LE(wider, 1.5707964f);
    // Across the axis, in front of the apex: closed.
    sim.move(sim.pixelOf(SbVec3f(-1.5f, -0.5f, 0.0f)));
    // The field holds a plain 0, while the beam is still drawn at 2.5 degrees, so it never
    // collapses to nothing.
    EXPECT_EQ(spot->angle.getValue(), 0.0f);
    EXPECT_TRUE(beamScaleOf(spot).equals(SbVec3f(0.043619f, 0.043619f, 0.999048f), 1e-5f));
    // Past the apex, on the same side of the axis: a right angle.
    const SbVec2s behind = sim.pixelOf(SbVec3f(0.5f, 0.5f, 0.0f));
    sim.move(behind);
    EXPECT_EQ(spot->angle.getValue(), 1.5707964f);
    sim.release(behind);
    EXPECT_EQ(beamSwitch->whichChild.getValue(), 0);
    EXPECT_TRUE(beamScaleOf(spot).equals(SbVec3f(1.0f, 1.0f, 0.001f), 1e-6f));
}

}  // namespace
