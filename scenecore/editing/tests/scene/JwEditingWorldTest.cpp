
#include <DragSimulator.h>

#include <scenecore/JwDragger.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwPicker.h>
#include <scenecore/JwPointLightObject.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwTransformEditor.h>
#include <scenecore/JwTransformerDragger.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/SbLine.h>
#include <scenecore/SoOffscreenRenderer.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvPointLight.h>
#include <scenecore/ZvRenderAction.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvWriteAction.h>

#include <testsupport/ScratchDir.h>

#include <memory>
#include <string>

#include "../support/EditingTestSupport.h"
#include "../support/WorldFileSupport.h"

namespace {

// A world read into the editable scene, edited with the draggers the
// motion manager hands out, and written back.
class JwEditingWorldTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        ZvDB::setCurrentViewportIndex(0);
        scene = makeCurrentScene();
        // The drags here are free, not on the grid.
        switchOffEditorWorldGrid();
        editor = new JwTransformEditor;
        editor->activate(TRUE);
    }
    void TearDown() override {
        delete editor;
        JwIconicObject::showAllIcons();
        EditingTest::TearDown();
    }
    void readIntoScene(const std::string& text) {
        ZvGroup* read = readWorldFile(dir.write("world.wrl", text));
        ASSERT_NE(read, nullptr);
        SoNodeList nodes;
        for (int i = 0; i < read->getNumChildren(); ++i) nodes.append(read->getChild(i));
        read->removeAllChildren();
        read->unref();
        scene->addObjects(nodes, JwScene::ADD_WITHOUT_UNDO);
    }
    JwObject* selectTopLevel(int index) {
        SoPath* path = scene->getPathToTopLevelObject(index);
        path->ref();
        scene->selectOnly(new JwSelection(path));
        path->unref();
        return scene->getSceneRoot()->getChild(index)->getObject();
    }
    // The first top node of the world written now and read back.
    ZvNode* writeAndReadBack(int index) {
        const std::string written = dir.file("written.wrl");
        EXPECT_TRUE(writeWorldFile(static_cast<JwPicker*>(scene->getSceneRoot()), written));
        if (reread != nullptr) reread->unref();
        reread = readWorldFile(written);
        EXPECT_NE(reread, nullptr);
        return reread != nullptr && reread->getNumChildren() > index ? reread->getChild(index)
                                                                     : nullptr;
    }

    // One motion command along the line, as the draggers run it: the
    // transform editor's records move the selected objects.
    static void moveSelected(const SbVec3f& along, float amount) {
        JwMotionManager* motion = JwManagerManager::getMotionManager();
        runInCommand([&] {
            JwTranslateInLineGesture gesture(SbMatrix::identity(), SbLine(SbVec3f(0, 0, 0), along));
            motion->performGestureStart(&gesture);
            gesture.setMotionAmount(amount);
            motion->performGestureMiddle(&gesture);
            motion->performGestureEnd(&gesture);
        });
    }

    // A 400 by 400 view of the viewer's scene from `eye`, looking at the
    // origin, with the master dragger's screen-size parts brought up to date.
    std::unique_ptr<DragSimulator> viewFrom(const SbVec3f& eye) {
        auto sim = std::make_unique<DragSimulator>("Separator {}", 400, 400);
        auto* camera = static_cast<SoPerspectiveCamera*>(sim->find("PerspectiveCamera"));
        camera->position.setValue(eye);
        camera->pointAt(SbVec3f(0, 0, 0));
        sim->getRoot()->addChild(scene->getViewerSceneRoot());
        if (auto* master =
                dynamic_cast<JwDragger*>(JwManagerManager::getMotionManager()->getMasterDragger()))
            master->updateContextDependentGeometry(1, 1, 1);
        return sim;
    }
    // After a press at `from`: 40 pixels to the right in two steps, released.
    static void slideRightAndRelease(DragSimulator& sim, SbVec2s from) {
        sim.move(SbVec2s(static_cast<short>(from[0] + 20), from[1]));
        sim.move(SbVec2s(static_cast<short>(from[0] + 40), from[1]));
        sim.release(SbVec2s(static_cast<short>(from[0] + 40), from[1]));
    }
    // A press at `at` that the box dragger takes as `handle`, then the slide.
    static void dragHandle(DragSimulator& sim, SbVec2s at, JwTransformerDragger* box,
                           JwTransformerDragger::State handle) {
        ASSERT_TRUE(sim.press(at));
        EXPECT_EQ(box->getCurrentState(), handle);
        slideRightAndRelease(sim, at);
    }
    // The top node `index` of the world written and read back, when it is a T.
    template <typename T>
    T* writeAndReadBackAs(int index) {
        ZvNode* node = writeAndReadBack(index);
        EXPECT_TRUE(node != nullptr && node->isOfType(T::getClassTypeId()))
            << dir.read("written.wrl");
        return node != nullptr && node->isOfType(T::getClassTypeId()) ? static_cast<T*>(node)
                                                                      : nullptr;
    }

    testsupport::ScratchDir dir{"editing-world-drag"};
    JwScene* scene = nullptr;
    JwTransformEditor* editor = nullptr;
    ZvGroup* reread = nullptr;
};

TEST_F(JwEditingWorldTest, MovingTheSelectedBoxAndLightChangesTheWrittenWorld) {
    readIntoScene(
        "#VRML V2.0 utf8\n"
        "Transform { children Shape { geometry Box {} } }\n"
        "PointLight { location 0 4 0 }\n");
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    JwObject* box = selectTopLevel(0);
    ASSERT_NE(box, nullptr);
    SoDragger* tovraBox = motion->getMasterDragger();
    ASSERT_NE(tovraBox, nullptr);
    EXPECT_EQ(static_cast<JwTangibleObject*>(box)->getDragger(), tovraBox);

    moveSelected(SbVec3f(1, 0, 0), 2.0f);
    ZvNode* movedBox = writeAndReadBack(0);
    ASSERT_NE(movedBox, nullptr);
    ASSERT_TRUE(movedBox->isOfType(ZvTransform::getClassTypeId()));
    const SbVec3f t = static_cast<ZvTransform*>(movedBox)->translation.getValue();
    EXPECT_TRUE(t.equals(SbVec3f(2, 0, 0), 1e-4f)) << dir.read("written.wrl");

    // The light is edited through its icon.
    auto* light = dynamic_cast<JwPointLightObject*>(selectTopLevel(1));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getDragger(), tovraBox);
    moveSelected(SbVec3f(0, 0, 1), 1.5f);
    ZvNode* movedLight = writeAndReadBack(1);
    ASSERT_NE(movedLight, nullptr);
    ASSERT_TRUE(movedLight->isOfType(ZvPointLight::getClassTypeId()));
    const SbVec3f location = static_cast<ZvPointLight*>(movedLight)->location.getValue();
    EXPECT_TRUE(location.equals(SbVec3f(0, 4, 1.5f), 1e-4f)) << dir.read("written.wrl");
    EXPECT_TRUE(light->getPointLight()->location.getValue().equals(location, 1e-4f));
    reread->unref();
}

}  // namespace

namespace {

// Pressed where its geometry does not lie on the box's own faces, the
// scene's master dragger grabs and its drag reaches the written world.
TEST_F(JwEditingWorldTest, ASimulatedDragOnTheScenesMasterDraggerChangesTheWrittenWorld) {
    readIntoScene(
        "#VRML V2.0 utf8\n"
        "Transform { children Shape { geometry Box {} } }\n");
    selectTopLevel(0);
    ASSERT_NE(dynamic_cast<JwDragger*>(JwManagerManager::getMotionManager()->getMasterDragger()),
              nullptr);
    std::unique_ptr<DragSimulator> sim = viewFrom(SbVec3f(0, 0, 10));
    // A rotation knob above the box.
    const SbVec2s knob = sim->pixelOf(SbVec3f(0, 1.25f, 0));
    ASSERT_TRUE(sim->press(knob));
    slideRightAndRelease(*sim, knob);
    ZvNode* turned = writeAndReadBack(0);
    ASSERT_NE(turned, nullptr);
    ASSERT_TRUE(turned->isOfType(ZvTransform::getClassTypeId()));
    EXPECT_FALSE(static_cast<ZvTransform*>(turned)->rotation.getValue().equals(
        SbRotation::identity(), 1e-3f))
        << dir.read("written.wrl");
    reread->unref();
}

}  // namespace

namespace {

// A press on the selected box's +X face, where the translator's square and
// the box's own face meet, grabs the translator: the drag moves the box in
// the plane of that face and the written world carries the new translation.
TEST_F(JwEditingWorldTest, DraggingTheBoxByItsFaceTranslatorChangesTheWrittenWorld) {
    readIntoScene(
        "#VRML V2.0 utf8\n"
        "Transform { children Shape { geometry Box {} } }\n");
    selectTopLevel(0);
    auto* tovraBox = dynamic_cast<JwTransformerDragger*>(
        JwManagerManager::getMotionManager()->getMasterDragger());
    ASSERT_NE(tovraBox, nullptr);
    // Seen from the +X side, so the +X face faces the eye.
    std::unique_ptr<DragSimulator> sim = viewFrom(SbVec3f(6, 2, 5));
    dragHandle(*sim, sim->pixelOf(SbVec3f(1, 0.2f, 0.3f)), tovraBox,
               JwTransformerDragger::TRANSLATE_POS_X);
    auto* moved = writeAndReadBackAs<ZvTransform>(0);
    ASSERT_NE(moved, nullptr);
    const SbVec3f t = moved->translation.getValue();
    EXPECT_GT(t.length(), 0.1f) << dir.read("written.wrl");
    EXPECT_NEAR(t[0], 0.0f, 1e-4f) << "a face moves in its own plane";
    reread->unref();
}

}  // namespace

namespace {

// The selected light is dragged by its icon: 40 pixels to the right move
// the light across the view, and the written world holds the new location.
TEST_F(JwEditingWorldTest, DraggingALightsIconChangesTheWrittenLocation) {
    readIntoScene(
        "#VRML V2.0 utf8\n"
        "Transform { children Shape { geometry Box {} } }\n"
        "PointLight { location 3 0 0 }\n");
    auto* light = dynamic_cast<JwPointLightObject*>(selectTopLevel(1));
    ASSERT_NE(light, nullptr);
    auto* tovraBox = dynamic_cast<JwTransformerDragger*>(light->getDragger());
    ASSERT_NE(tovraBox, nullptr);
    std::unique_ptr<DragSimulator> sim = viewFrom(SbVec3f(0, 0, 10));
    // The press on the icon meets the front face of the box around it.
    dragHandle(*sim, sim->pixelOf(SbVec3f(3, 0, 0)), tovraBox,
               JwTransformerDragger::TRANSLATE_POS_Z);
    auto* moved = writeAndReadBackAs<ZvPointLight>(1);
    ASSERT_NE(moved, nullptr);
    const SbVec3f location = moved->location.getValue();
    // 40 pixels at ten units with a 45 degree view are about 0.83 units.
    EXPECT_GT(location[0], 3.6f) << dir.read("written.wrl");
    EXPECT_LT(location[0], 4.0f) << dir.read("written.wrl");
    EXPECT_NEAR(location[1], 0.0f, 1e-3f);
    EXPECT_NEAR(location[2], 0.0f, 1e-4f) << "the icon's front face moves in its own plane";
    EXPECT_TRUE(light->getPointLight()->location.getValue().equals(location, 1e-4f));
    reread->unref();
}

}  // namespace

namespace {

// Drawn offscreen, the light's icon stands at the light's projected position
// in its own magenta; once all icons are hidden that spot shows the
// background again.
TEST_F(JwEditingWorldTest, OffscreenTheLightIconIsDrawnAtTheLightUntilIconsAreHidden) {
    readIntoScene(
        "#VRML V2.0 utf8\n"
        "Transform { children Shape { geometry Box {} } }\n"
        "PointLight { location 3 1 0 }\n");
    constexpr short kSize = 200;
    auto* root = new SoSeparator;
    root->ref();
    auto* camera = new SoPerspectiveCamera;
    camera->position.setValue(0, 0, 10);
    root->addChild(camera);
    root->addChild(scene->getViewerSceneRoot());
    SbVec3f screen;
    camera->getViewVolume(1.0f).projectToScreen(SbVec3f(3, 1, 0), screen);
    const int cx = static_cast<int>(screen[0] * kSize), cy = static_cast<int>(screen[1] * kSize);
    // The icon's pixels near the projected light: red and blue well above green.
    auto iconPixelsAtLight = [&] {
        ZvRenderAction action{SbViewportRegion(kSize, kSize)};
        SoOffscreenRenderer renderer(&action);
        EXPECT_TRUE(renderer.render(root));
        const unsigned char* pixels = renderer.getBuffer();
        int magenta = 0;
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                const unsigned char* p = pixels + (y * kSize + x) * 3;
                magenta += (p[0] > 100 && p[2] > 100 && p[1] < p[0] / 2) ? 1 : 0;
            }
        return magenta;
    };
    EXPECT_GT(iconPixelsAtLight(), 15);
    JwIconicObject::hideAllIcons();
    EXPECT_EQ(iconPixelsAtLight(), 0);
    JwLightObject::showAllIcons();
    EXPECT_GT(iconPixelsAtLight(), 15);
    root->unref();
}

}  // namespace
