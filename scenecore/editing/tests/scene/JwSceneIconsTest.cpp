/*
 * Checks two things about scene icons: hiding and showing them by object type with undo, and where
 * a newly added directional light is placed. The fixture makes a fresh current scene for each test
 * and turns the icons back on afterwards, because icon visibility is asked of the class and so is
 * shared by whatever runs next. The first test drives its changes through commands and counts the
 * undo items they record. The second parses a small world and hands its nodes to the scene.
 */
#include <scenecore/JwBBoxSensorObject.h>
#include <scenecore/JwBoxObject.h>
#include <scenecore/JwDirectionalLightObject.h>
#include <scenecore/JwLightObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwSoundObject.h>
#include <scenecore/JwSpotLightObject.h>
#include <scenecore/JwViewpointObject.h>
#include <scenecore/SoInput.h>
#include <scenecore/ZvDirectionalLight.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>

#include <cstring>

#include "../support/EditingTestSupport.h"

namespace {

class JwSceneIconsTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        scene = makeCurrentScene();
    }
    void TearDown() override {
        // Runs before the base teardown so that a test which stopped early with icons hidden can't
        // affect the next one.
        JwIconicObject::showAllIcons();
        EditingTest::TearDown();
    }
    JwScene* scene = nullptr;
};

TEST_F(JwSceneIconsTest, IconVisibilityChangesAreRecordedOnceAndUndone) {
    struct Case {
        const char* name;
        SoType type;
    };
    for (const Case& c : {Case{"lights", JwLightObject::getClassTypeId()},
                          Case{"spot lights are lights", JwSpotLightObject::getClassTypeId()},
                          Case{"sounds", JwSoundObject::getClassTypeId()},
                          Case{"viewpoints", JwViewpointObject::getClassTypeId()},
                          Case{"proximity", JwProximitySensorObject::getClassTypeId()},
                          Case{"all icons", JwIconicObject::getClassTypeId()}}) {
        SCOPED_TRACE(c.name);
        // Already dirty: the command's only item is the icon change.
        scene->markDirty();
        int answer = FALSE;
        EXPECT_EQ(runInCommand([&] { answer = scene->changeIconVisibility(c.type, FALSE); }), 1);
        EXPECT_TRUE(answer);
        EXPECT_FALSE(JwIconicObject::areAllIconsVisible());
        scene->getUndoBuffer()->undo(1);
        EXPECT_TRUE(JwIconicObject::areAllIconsVisible());
        // Hides the icons again after the undo, so the next command asks for a state that already
        // holds. That request still answers TRUE but records no item.
        runInCommand([&] { scene->changeIconVisibility(c.type, FALSE); });
        EXPECT_EQ(runInCommand([&] { answer = scene->changeIconVisibility(c.type, FALSE); }), 0)
            << "nothing left to hide";
        EXPECT_TRUE(answer);
        JwIconicObject::showAllIcons();
    }
    // A type without icons and the bad type are both refused, whichever visibility is asked for.
    EXPECT_FALSE(scene->changeIconVisibility(JwBoxObject::getClassTypeId(), FALSE));
    EXPECT_FALSE(scene->changeIconVisibility(SoType::badType(), TRUE));
}

TEST_F(JwSceneIconsTest, AnAddedDirectionalLightIsPlacedWhereItsLightEnters) {
    const char* world =
        "#VRML V2.0 utf8\n"
        "Transform { children Shape { geometry Box { size 4 4 4 } } }\n"
        "DirectionalLight { direction 0 0 -1 }\n";
    SoInput in;
    in.setBuffer(world, std::strlen(world));
    ZvFileContext context;
    ZvNode* root = ZvDB::read(&in, &context);
    ASSERT_NE(root, nullptr);
    root->ref();
    SoNodeList nodes;
    auto* group = static_cast<ZvGroup*>(root);
    // The children are copied to the list before the group is emptied, since they can't be reached
    // through it afterwards. The scene then receives them without their former parent.
    for (int i = 0; i < group->getNumChildren(); ++i) nodes.append(group->getChild(i));
    group->removeAllChildren();
    scene->addObjects(nodes, JwScene::ADD_WITHOUT_UNDO);
    JwObjectList lights;
    scene->findObjects(JwDirectionalLightObject::getClassTypeId(), lights);
    ASSERT_EQ(lights.getLength(), 1);
    auto* light = static_cast<JwDirectionalLightObject*>(lights[0]);
    EXPECT_TRUE(light->isLocationSet());
    // The light enters the box's front face at z = 2; a tenth of the box in front of it.
    EXPECT_TRUE(light->location.getValue().equals(SbVec3f(0, 0, 2.4f), 1e-3f))
        << light->location.getValue()[2];
    root->unref();
}

}  // namespace
