/*
 * Checks the editing objects that draw icons for lights, sounds, viewpoints and sensors, and the
 * feedback object that draws highlights. Most tests attach an object to a fresh node held by the
 * fixture, set fields of that node and then read the icon's transform or the range graph, which
 * should have followed the change. Which icon kinds are hidden is static state shared between
 * tests. Two tests build a small scene and apply a pick or a render action to it.
 */
#include <scenecore/JwBBoxSensorObject.h>
#include <scenecore/JwDirectionalLightObject.h>
#include <scenecore/JwFeedbackObject.h>
#include <scenecore/JwPointLightObject.h>
#include <scenecore/JwShapeObject.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwSoundObject.h>
#include <scenecore/JwSpotLightObject.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwViewpointObject.h>
#include <scenecore/SbLine.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTransform.h>
#include <scenecore/ZvAudioClip.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvBoxDetail.h>
#include <scenecore/ZvDirectionalLight.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvPointLight.h>
#include <scenecore/ZvProximitySensor.h>
#include <scenecore/ZvRenderAction.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvSound.h>
#include <scenecore/ZvSpotLight.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvViewpoint.h>
#include <scenecore/ZvVisibilitySensor.h>

#include <RenderTestSupport.h>

#include <cmath>

#include "../support/EditingTestSupport.h"

namespace {

class JwIconicObjectTest : public EditingTest {
protected:
    void TearDown() override {
        for (ZvNode* node : nodes) node->unref();
        // The hidden icon types are static, so a test that hides icons would change the ones after
        // it unless they are shown again here.
        JwIconicObject::showAllIcons();
        EditingTest::TearDown();
    }
    // The node, held by the test, with a new object of the kind attached.
    template <typename Object, typename Node>
    Object* attach(Node* node) {
        // This reference is the one TearDown gives back. The object gets none from the test, which
        // relies on its attachment to the node.
        node->ref();
        nodes.push_back(node);
        auto* object = new Object;
        object->setNode(node);
        return object;
    }
    static bool draws(JwIconicObject* object) {
        SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
        return object->shouldTraverse(&action);
    }
    // Turns a direction of the unturned icon by its present rotation. A spot light icon at rest
    // points down -Z, so passing (0, 0, -1) gives the direction it now shows.
    static SbVec3f iconDirection(JwIconicObject* object, const SbVec3f& rest) {
        SbVec3f turned;
        object->getIconTransform()->rotation.getValue().multVec(rest, turned);
        return turned;
    }

    std::vector<ZvNode*> nodes;
};

TEST_F(JwIconicObjectTest, LightIconsCanBeShownWhileOtherKindsAreHidden) {
    auto* point = attach<JwPointLightObject>(new ZvPointLight);
    auto* spot = attach<JwSpotLightObject>(new ZvSpotLight);
    auto* sound = attach<JwSoundObject>(new ZvSound);
    auto* viewpoint = attach<JwViewpointObject>(new ZvViewpoint);
    auto* proximity = attach<JwProximitySensorObject>(new ZvProximitySensor);
    auto* visibility = attach<JwVisibilitySensorObject>(new ZvVisibilitySensor);
    // Hiding comes first: showing the light icons then takes the point and spot lights out again
    // through their common base class, and leaves the four other kinds hidden.
    JwIconicObject::hideAllIcons();
    JwLightObject::showAllIcons();
    EXPECT_TRUE(draws(point));
    EXPECT_TRUE(draws(spot));
    EXPECT_FALSE(draws(sound));
    EXPECT_FALSE(draws(viewpoint));
    EXPECT_FALSE(draws(proximity));
    EXPECT_FALSE(draws(visibility));
    EXPECT_TRUE(JwIconicObject::areAnyIconsVisible());
    EXPECT_FALSE(JwIconicObject::areAllIconsVisible());
    // The override works for this one sound although its type stays hidden.
    EXPECT_EQ(sound->setShowOverride(TRUE), FALSE);
    EXPECT_TRUE(draws(sound));

    SoTypeList onlyDirectional;
    onlyDirectional.append(JwDirectionalLightObject::getClassTypeId());
    EXPECT_FALSE(JwIconicObject::checkHiddenTypeList(onlyDirectional));
    // A type that is not hidden is not removed (nor is anything else).
    SoTypeList before;
    JwIconicObject::getHiddenTypes(before);
    JwIconicObject::removeHiddenType(JwLightObject::getClassTypeId());
    JwIconicObject::removeHiddenType(JwIconicObject::getClassTypeId());
    SoTypeList after;
    JwIconicObject::getHiddenTypes(after);
    EXPECT_EQ(after.getLength(), before.getLength());
    EXPECT_TRUE(JwIconicObject::checkHiddenTypeList(after));
}

TEST_F(JwIconicObjectTest, IconsOfOneKindShareTheirGeometry) {
    auto* first = attach<JwPointLightObject>(new ZvPointLight);
    auto* second = attach<JwPointLightObject>(new ZvPointLight);
    // Each object has its own separator, because position and turn differ, but the icon at child 2
    // is one shared node.
    auto* a = static_cast<SoSeparator*>(first->getIconSubgraph());
    auto* b = static_cast<SoSeparator*>(second->getIconSubgraph());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    ASSERT_EQ(a->getNumChildren(), 3) << "transform, size limiter, icon";
    EXPECT_EQ(a->getChild(2), b->getChild(2));
    EXPECT_EQ(a->getChild(2),
              JwIconicObject::findNodeInIconGraph("JwPointLight", ZvNode::getClassTypeId()));
    // Each icon is the named node itself, not the switch that holds them all.
    for (const char* name :
         {"JwPointLight", "JwDirLight", "JwSpotLight", "JwSound", "JwSoundMinRange",
          "JwSoundMaxRange", "JwViewpoint", "JwProximitySensor", "JwVisibilitySensor"}) {
        ZvNode* icon = JwIconicObject::findNodeInIconGraph(name, ZvNode::getClassTypeId());
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_STREQ(icon->getName().getString(), name);
    }
    // A sensor icon has no size limit.
    auto* proximity = attach<JwProximitySensorObject>(new ZvProximitySensor);
    EXPECT_EQ(static_cast<SoSeparator*>(proximity->getIconSubgraph())->getNumChildren(), 2);
    EXPECT_EQ(JwIconicObject::findNodeInIconGraph("NoSuchIcon", ZvNode::getClassTypeId()), nullptr);
}

TEST_F(JwIconicObjectTest, SpotLightIconTurnsWithTheDirectionAndBack) {
    auto* node = new ZvSpotLight;
    auto* spot = attach<JwSpotLightObject>(node);
    node->location.setValue(SbVec3f(1, 2, 3));
    EXPECT_TRUE(spot->getIconTransform()->translation.getValue() == SbVec3f(1, 2, 3));
    node->direction.setValue(SbVec3f(1, 0, 0));
    // A quarter turn about Y: Y stays, -Z goes to X.
    EXPECT_TRUE(iconDirection(spot, SbVec3f(0, 1, 0)).equals(SbVec3f(0, 1, 0), 1e-5f));
    // Together with the fixed Y this settles the whole rotation; -Z alone would also pass with an
    // added roll about X.
    EXPECT_TRUE(iconDirection(spot, SbVec3f(0, 0, -1)).equals(SbVec3f(1, 0, 0), 1e-5f));
    node->direction.setValue(SbVec3f(0, 0, -1));
    EXPECT_TRUE(
        spot->getIconTransform()->rotation.getValue().equals(SbRotation::identity(), 1e-5f));

    // Another node with its own direction: the icon shows that one.
    auto* other = new ZvSpotLight;
    other->ref();
    nodes.push_back(other);
    // Both directions are set before the switch. No field changes afterwards, so setNode itself
    // has to bring the icon up to date.
    node->direction.setValue(SbVec3f(0, 1, 0));
    other->direction.setValue(SbVec3f(-1, 0, 0));
    spot->setNode(other);
    EXPECT_TRUE(iconDirection(spot, SbVec3f(0, 0, -1)).equals(SbVec3f(-1, 0, 0), 1e-5f));
}

TEST_F(JwIconicObjectTest, DraggingASoundMovesItsLocationOnly) {
    auto* node = new ZvSound;
    auto* sound = attach<JwSoundObject>(node);
    node->direction.setValue(SbVec3f(1, 0, 0));
    JwMotionManager::initGestureClasses();
    // The line runs from the origin along Y, so a motion amount of 3 stands for a move by (0, 3,
    // 0).
    JwTranslateInLineGesture gesture(SbMatrix::identity(),
                                     SbLine(SbVec3f(0, 0, 0), SbVec3f(0, 1, 0)));
    // A drag is a start followed by middle calls. The location begins at its default, the origin,
    // so it ends at (0, 3, 0), while the direction set above must keep its value.
    sound->respondToMotionStart(&gesture, SbMatrix::identity(), SbMatrix::identity());
    gesture.setMotionAmount(3.0f);
    sound->respondToMotionMiddle(&gesture, SbMatrix::identity(), SbMatrix::identity());
    EXPECT_TRUE(node->location.getValue().equals(SbVec3f(0, 3, 0), 1e-5f));
    EXPECT_TRUE(node->direction.getValue().equals(SbVec3f(1, 0, 0), 1e-5f));
    EXPECT_TRUE(sound->getIconTransform()->translation.getValue().equals(SbVec3f(0, 3, 0), 1e-5f));
}

// Each ellipsoid has the sound at a focus. With front f and back b its centre lies (f - b) / 2
// along the direction, its half length is (f + b) / 2 and its half width is the square root of f *
// b. The transforms scale by these half sizes, so the defaults 1 and 10 give even scales of 1 and
// 10.
TEST_F(JwIconicObjectTest, SoundRangesAreTheAttenuationEllipsoids) {
    auto* node = new ZvSound;
    auto* sound = attach<JwSoundObject>(node);
    ASSERT_TRUE(sound->isRangeDisplayed());
    ASSERT_NE(sound->getRangeGraph(), nullptr);
    EXPECT_EQ(sound->rangeGraphField.getValue(), sound->getRangeGraph());
    auto* inner = static_cast<ZvTransform*>(sound->getRangeGraph()->getChild(0));
    auto* outer = static_cast<ZvTransform*>(sound->getRangeGraph()->getChild(1));
    EXPECT_TRUE(inner->scale.getValue().equals(SbVec3f(1, 1, 1), 1e-6f));
    EXPECT_TRUE(outer->scale.getValue().equals(SbVec3f(10, 10, 10), 1e-5f));
    EXPECT_TRUE(outer->translation.getValue().equals(SbVec3f(0, 0, 0), 1e-6f));

    // Front 4 and back 1 give a centre at 1.5, a half length of 2.5 and a half width of 2. The
    // default direction is +Z, so length and shift are in z.
    node->minFront.setValue(4);
    EXPECT_TRUE(inner->scale.getValue().equals(SbVec3f(2, 2, 2.5f), 1e-5f));
    EXPECT_TRUE(inner->translation.getValue().equals(SbVec3f(0, 0, 1.5f), 1e-5f));
    ASSERT_EQ(inner->getNumChildren(), 1);

    // A negative distance hides that ellipsoid and leaves every value finite.
    node->minBack.setValue(-1);
    // Front 4 and back -1 have the product -4, whose square root is not a number. Taking the child
    // out hides the ellipsoid without such a value reaching the transform.
    EXPECT_EQ(inner->getNumChildren(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(inner->scale.getValue()[i]));
        EXPECT_TRUE(std::isfinite(inner->translation.getValue()[i]));
    }
    EXPECT_EQ(outer->getNumChildren(), 1);
    node->minBack.setValue(1);
    EXPECT_EQ(inner->getNumChildren(), 1);

    // Hidden ranges catch up when shown again.
    sound->setRangeDisplayed(FALSE);
    EXPECT_EQ(sound->rangeGraphField.getValue(), nullptr);
    // Hidden, the ranges do not follow the node, so the outer scale stays 10. When shown they are
    // worked out anew: front 10 and back 40 give a half width of 20 and a half length of 25.
    node->maxBack.setValue(40);
    EXPECT_TRUE(outer->scale.getValue().equals(SbVec3f(10, 10, 10), 1e-5f));
    sound->setRangeDisplayed(TRUE);
    EXPECT_TRUE(outer->scale.getValue().equals(SbVec3f(20, 20, 25), 1e-4f));
}

TEST_F(JwIconicObjectTest, OnlyAnAudioClipPastesAsTheSoundSource) {
    auto* node = new ZvSound;
    auto* sound = attach<JwSoundObject>(node);
    ZvSFNode clipboard;
    clipboard.setValue(new ZvMaterial);
    EXPECT_FALSE(sound->pasteSubselectionField(JW_CHECK, &clipboard, FALSE));
    EXPECT_FALSE(sound->pasteSubselectionField(JW_APPLY, &clipboard, FALSE));
    EXPECT_EQ(node->source.getValue(), nullptr);
    auto* clip = new ZvAudioClip;
    clipboard.setValue(clip);
    EXPECT_TRUE(sound->pasteSubselectionField(JW_APPLY, &clipboard, FALSE));
    EXPECT_EQ(node->source.getValue(), clip);
    EXPECT_TRUE(sound->deleteSubselectionField(JW_APPLY, &node->source, FALSE));
    EXPECT_EQ(node->source.getValue(), nullptr);
    // Deleting goes by which field is passed: the clipboard also holds the clip, but it is not the
    // sound's source field.
    EXPECT_FALSE(sound->deleteSubselectionField(JW_APPLY, &clipboard, FALSE));
    clipboard.setValue(nullptr);
}

TEST_F(JwIconicObjectTest, SensorBoxIsTheIconAndScalesWithTheMatrix) {
    auto* node = new ZvProximitySensor;
    auto* sensor = attach<JwProximitySensorObject>(node);
    node->size.setValue(SbVec3f(2, 2, 2));
    // The icon's box is 2 units wide, so its scale is size / 2, and size (2, 2, 2) gives 1 on each
    // axis.
    EXPECT_TRUE(sensor->getIconTransform()->scaleFactor.getValue() == SbVec3f(1, 1, 1));
    // A flat box has to stay flat: doubling gives 2 * 2 = 4 and 0 * 2 = 0, and the icon's scale
    // follows as (2, 0, 2).
    node->size.setValue(SbVec3f(2, 0, 2));
    SbMatrix twice;
    twice.setScale(2.0f);
    sensor->applyTransformation(twice);
    EXPECT_TRUE(node->size.getValue().equals(SbVec3f(4, 0, 4), 1e-5f));
    EXPECT_TRUE(sensor->getIconTransform()->scaleFactor.getValue().equals(SbVec3f(2, 0, 2), 1e-5f));
}

TEST_F(JwIconicObjectTest, ALightSnapsWithItsIconCentre) {
    auto* node = new ZvPointLight;
    auto* light = attach<JwPointLightObject>(node);
    node->location.setValue(SbVec3f(4, 5, 6));
    auto* source = new JwSnapSource;
    light->setSnapSource(source);
    source->pathToSource.setValue(new SoPath(node));
    light->updateSnapSource();
    EXPECT_EQ(source->sourceType.getValue(), JwSnapSource::POINTS);
    ASSERT_EQ(source->point.getNum(), 1);
    // The origin, not (4, 5, 6): the point is given in the icon's own space, and the path to its
    // transform brings the location in.
    EXPECT_TRUE(source->point[0] == SbVec3f(0, 0, 0));
    SoPath* path = source->pathToSource.getValue();
    ASSERT_NE(path, nullptr);
    // The icon hangs below the object, which the visible path hides.
    EXPECT_EQ(path->getNode(path->getFullLength() - 1), light->getIconTransform());
    light->setSnapSource(nullptr);
}

// A scene looked at by a camera at (0, 0, 5) down -z.
struct ViewpointScene {
    ViewpointScene() {
        root = new SoSeparator;
        root->ref();
        auto* camera = new SoPerspectiveCamera;
        camera->position.setValue(SbVec3f(0, 0, 5));
        root->addChild(camera);
    }
    ~ViewpointScene() { root->unref(); }
    // Pixel (50, 50) is the middle of the 100 by 100 view, so the ray goes from the camera
    // straight down -z. A miss comes back as a null point.
    bool picksAtTheCentre() {
        SoRayPickAction pick(SbViewportRegion(100, 100));
        pick.setPoint(SbVec2s(50, 50));
        pick.apply(root);
        return pick.getPickedPoint() != nullptr;
    }
    SoSeparator* root;
};

TEST_F(JwIconicObjectTest, AViewpointDoesNotSeeItsOwnIcon) {
    ViewpointScene view;
    auto* node = new ZvViewpoint;
    attach<JwViewpointObject>(node);
    view.root->addChild(node);
    // The icon is 5 units in front of the camera. The next positions put it at the eye, distance
    // 0, and 3 units behind it.
    node->position.setValue(SbVec3f(0, 0, 0));
    EXPECT_TRUE(view.picksAtTheCentre()) << "seen from elsewhere";
    node->position.setValue(SbVec3f(0, 0, 5));
    EXPECT_FALSE(view.picksAtTheCentre()) << "seen from its own position";
    node->position.setValue(SbVec3f(0, 0, 8));
    EXPECT_FALSE(view.picksAtTheCentre()) << "behind the eye";
}

TEST_F(JwIconicObjectTest, DirectionalLightIconTurnsAQuarterForX) {
    auto* node = new ZvDirectionalLight;
    auto* light = attach<JwDirectionalLightObject>(node);
    EXPECT_FALSE(light->isLocationSet());
    node->direction.setValue(SbVec3f(1, 0, 0));
    EXPECT_TRUE(iconDirection(light, SbVec3f(0, 0, -1)).equals(SbVec3f(1, 0, 0), 1e-5f));
    light->setLocation(SbVec3f(0, 3, 0));
    EXPECT_TRUE(light->isLocationSet());
    EXPECT_TRUE(light->getIconTransform()->translation.getValue() == SbVec3f(0, 3, 0));
    EXPECT_EQ(light->getFieldData()->getIndex(light, &light->location), -1)
        << "the location is not one of the written fields";
}

TEST_F(JwIconicObjectTest, FeedbackInFrontPushesTheNodeBack) {
    auto* node = new ZvShape;
    node->geometry.setValue(new ZvBox);
    node->ref();
    nodes.push_back(node);
    auto* feedback = new JwFeedbackObject;
    feedback->setNode(node);
    auto* geometry = new SoSeparator;
    // Held by the test, because the geometry is taken out of the feedback object and added again
    // below.
    geometry->ref();
    geometry->addChild(new SoCube);
    feedback->addOstrelGeometry(geometry);
    ASSERT_EQ(feedback->myOstrelGeomToDraw.getValue(), feedback->getRoot());
    feedback->setDrawInFrontOfNode(TRUE);
    // The node needs work on both sides of its own drawing: the offset that pushes it back is
    // turned on before, and the feedback is drawn after.
    EXPECT_EQ(feedback->getPosition(), JwObject::BEFORE_AND_AFTER);

    auto* root = new SoSeparator;
    root->ref();
    // There is no camera in this scene, so culling is off to keep the separator from dropping its
    // children.
    root->renderCulling.setValue(SoSeparator::OFF);
    root->addChild(node);
    {
        // The recorder has to exist before the action runs, and the block ends it before the
        // feedback is changed. One enable and one disable show that the offset does not stay on
        // for later nodes.
        Recording rec;
        ZvRenderAction action(SbViewportRegion(100, 100));
        action.apply(root);
        EXPECT_EQ(rec.recorder.linesStartingWith("glPolygonOffset(1, 1e-06)").size(), 1u)
            << rec.recorder.text();
        EXPECT_EQ(rec.count("glEnable(GL_POLYGON_OFFSET_FILL)"), 1u);
        EXPECT_EQ(rec.count("glDisable(GL_POLYGON_OFFSET_FILL)"), 1u);
    }
    root->unref();

    feedback->removeOstrelGeometry(geometry);
    // Without geometry the object asks for no turn at all, although drawing in front is still
    // switched on.
    EXPECT_EQ(feedback->getPosition(), JwObject::NONE);
    EXPECT_EQ(feedback->myOstrelGeomToDraw.getValue(), nullptr);
    feedback->addOstrelGeometry(geometry);
    EXPECT_EQ(feedback->getRoot()->getNumChildren(), 2);
    EXPECT_NE(feedback->getRoot()->getChild(0), geometry) << "the reset node comes first";
    geometry->unref();
}

}  // namespace

namespace {

TEST_F(JwIconicObjectTest, ShapeHighlightIsDrawnByAFeedbackObject) {
    auto* transform = new ZvTransform;
    auto* shape = new ZvShape;
    shape->geometry.setValue(new ZvBox);
    transform->addChild(shape);
    transform->ref();
    nodes.push_back(transform);
    // The transform has a single shape, so it can carry the shape object itself and no new
    // transform is put around it.
    ZvNode* wrapper = JwObject::objectify(transform);
    ASSERT_EQ(wrapper, transform);
    auto* object = dynamic_cast<JwShapeObject*>(transform->getObject());
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->locateHighlight(nullptr));
    EXPECT_EQ(object->getHighlightFeedback(), nullptr) << "nothing made for a clear";

    ZvBoxDetail detail;
    detail.setSnapFeature(ZvBoxDetail::FACE_CENTER);
    ASSERT_TRUE(object->locateHighlight(&detail));
    JwFeedbackObject* feedback = object->getHighlightFeedback();
    ASSERT_NE(feedback, nullptr);
    // The transform already carries the shape object, so the feedback object goes on the shape
    // below it.
    EXPECT_EQ(feedback->getNode(), shape);
    EXPECT_EQ(shape->getObject(), feedback);
    EXPECT_TRUE(feedback->isDrawInFrontOfNode());
    EXPECT_EQ(feedback->getPosition(), JwObject::BEFORE_AND_AFTER);

    EXPECT_FALSE(object->locateHighlight(nullptr));
    EXPECT_EQ(feedback->getPosition(), JwObject::NONE);
    EXPECT_EQ(feedback->myOstrelGeomToDraw.getValue(), nullptr);
}

}  // namespace
