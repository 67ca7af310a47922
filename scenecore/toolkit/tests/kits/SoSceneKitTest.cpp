// The standard kits beside the separator kit's parts: appearance, camera,
// light and scene kits, and the separator kit's caching fields.

#include "KitTestSupport.h"

#include <scenecore/SoAppearanceKit.h>
#include <scenecore/SoCameraKit.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoDirectionalLight.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoFont.h>
#include <scenecore/SoLightKit.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoSceneKit.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSeparatorKit.h>
#include <scenecore/SoShapeKit.h>
#include <scenecore/SoSphere.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTexture2.h>
#include <scenecore/SoTransformSeparator.h>

namespace {

// Covers what the appearance, camera, light and scene kits add to the general handling of parts:
// which parts exist from the start, which node types they accept and in what order they stand. The
// scene kit's camera number is checked against the cameras it really has. The last test follows
// the caching fields of a separator kit, which its top separator takes over through field
// connections, also after that separator is replaced.
class SoSceneKitTest : public KitTest {};

TEST_F(SoSceneKitTest, AppearancePartsStandInCatalogOrder) {
    Held kit(new SoAppearanceKit);
    EXPECT_EQ(kit->getChildren()->getLength(), 0);
    EXPECT_TRUE(kit->affectsState());
    // Requested as font, draw style, material; the children must come out as draw style, material,
    // font.
    ASSERT_NE(kit->getPart("font", TRUE), nullptr);
    ASSERT_NE(kit->getPart("drawStyle", TRUE), nullptr);
    SoNode* material = kit->getPart("material", TRUE);
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(material->isOfType(SoMaterial::getClassTypeId()));
    SoChildList* children = kit->getChildren();
    ASSERT_EQ(children->getLength(), 3);
    EXPECT_EQ(children->get(1), material);
    EXPECT_TRUE(children->get(0)->isOfType(SoDrawStyle::getClassTypeId()));
    EXPECT_TRUE(children->get(2)->isOfType(SoFont::getClassTypeId()));
    // The font reaches a shape kit's appearance by name.
    Held shapeKit(new SoShapeKit);
    // A shape kit has no "font" part of its own. The name is found in its appearance kit, which is
    // made along with the font.
    ASSERT_TRUE(shapeKit->set("font { size 20 }"));
    auto* font = static_cast<SoFont*>(shapeKit->getPart("appearance.font", FALSE));
    ASSERT_NE(font, nullptr);
    EXPECT_FLOAT_EQ(font->size.getValue(), 20);
}

TEST_F(SoSceneKitTest, CameraAndLightKitsHoldTheirDefaults) {
    Held camera(new SoCameraKit);
    ASSERT_NE(camera->transformGroup.getValue(), nullptr);
    EXPECT_EQ(camera->transformGroup.getValue()->getTypeId(),
              SoTransformSeparator::getClassTypeId());
    EXPECT_EQ(camera->camera.getValue()->getTypeId(), SoPerspectiveCamera::getClassTypeId());
    // Another kind of camera may replace the default one. The light on the next line is refused,
    // and the orthographic camera stays.
    EXPECT_TRUE(camera->setPart("camera", new SoOrthographicCamera));
    EXPECT_FALSE(camera->setPart("camera", new SoDirectionalLight));
    EXPECT_EQ(camera->camera.getValue()->getTypeId(), SoOrthographicCamera::getClassTypeId());
    // The group exists, as checked above, but it has parts below it and so is not public.
    EXPECT_EQ(camera->getPart("transformGroup", TRUE), nullptr);

    Held light(new SoLightKit);
    EXPECT_EQ(light->light.getValue()->getTypeId(), SoDirectionalLight::getClassTypeId());
    // The light is there from the start, the icon only on request.
    EXPECT_EQ(light->icon.getValue(), nullptr);
    SoNode* icon = light->getPart("icon", TRUE);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTypeId(), SoCube::getClassTypeId());
    // A material is no shape, so the icon part takes more than shapes.
    EXPECT_TRUE(light->setPart("icon", new SoMaterial));
    SoChildList* group = light->transformGroup.getValue()->getChildren();
    ASSERT_EQ(group->getLength(), 2);
    // The light comes before the icon's separator, and the icon sits inside that separator, not
    // directly in the group.
    EXPECT_EQ(group->get(0), light->light.getValue());
    EXPECT_EQ(group->get(1), light->iconSeparator.getValue());
}

TEST_F(SoSceneKitTest, SceneKitShowsOneOfItsCameras) {
    Held kit(new SoSceneKit);
    EXPECT_FALSE(kit->affectsState());
    EXPECT_EQ(kit->getCameraNumber(), 0);
    // There is no camera 1 yet, so the request is ignored and the number stays 0. -1 is accepted
    // without any camera, as it selects none.
    kit->setCameraNumber(1);
    EXPECT_EQ(kit->getCameraNumber(), 0);
    kit->setCameraNumber(-1);
    EXPECT_EQ(kit->getCameraNumber(), -1);

    // Index 1 can only be set if item 0 is there already, so the kit starts out with one camera.
    ASSERT_TRUE(kit->setPart("cameraList[1]", new SoCameraKit));
    kit->setCameraNumber(1);
    EXPECT_EQ(kit->getCameraNumber(), 1);
    // Camera 1 is both shown and last. Removing it moves the number back to 0, as the list part
    // does for its switch.
    ASSERT_TRUE(kit->setPart("cameraList[1]", nullptr));
    EXPECT_EQ(kit->getCameraNumber(), 0);

    EXPECT_TRUE(kit->setPart("childList[0]", new SoShapeKit));
    EXPECT_TRUE(kit->setPart("childList[1]", new SoSeparatorKit));
    // Index 2 is the next free place, so this is refused for the item's type and not for its
    // index. The same holds for lightList[1] below.
    EXPECT_FALSE(kit->setPart("childList[2]", new SoLightKit));
    EXPECT_TRUE(kit->setPart("lightList[0]", new SoLightKit));
    EXPECT_FALSE(kit->setPart("lightList[1]", new SoShapeKit));
}

TEST_F(SoSceneKitTest, TopSeparatorFollowsTheKitsCachingFields) {
    Held kit(new SoSeparatorKit);
    // Set before the top separator exists, so the separator has to pick up the value when it is
    // made.
    kit->renderCaching.setValue(SoSeparatorKit::ON);
    ASSERT_NE(kit->getPart("transform", TRUE), nullptr);
    auto* top = static_cast<SoSeparator*>(kit->topSeparator.getValue());
    EXPECT_EQ(top->renderCaching.getValue(), SoSeparator::ON);
    // A change made after the separator exists must reach it as well.
    kit->pickCulling.setValue(SoSeparatorKit::OFF);
    EXPECT_EQ(top->pickCulling.getValue(), SoSeparator::OFF);

    // A separator put in its place follows instead; the old one lets go.
    Held old(top);
    auto* replacement = new SoSeparator;
    // The top separator isn't public, so plain setPart would refuse it and KitAccess is needed.
    ASSERT_TRUE(KitAccess::setAny(kit.get(), "topSeparator", replacement));
    EXPECT_FALSE(old->renderCaching.isConnected());
    EXPECT_TRUE(replacement->renderCaching.isConnected());
    EXPECT_EQ(replacement->renderCaching.getValue(), SoSeparator::ON);
    kit->renderCaching.setValue(SoSeparatorKit::OFF);
    EXPECT_EQ(replacement->renderCaching.getValue(), SoSeparator::OFF);
    // The old separator keeps the last value it was given, ON, and no longer hears the kit's
    // change to OFF.
    EXPECT_EQ(old->renderCaching.getValue(), SoSeparator::ON);
}

}  // namespace
