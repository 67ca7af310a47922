#include "RecordingRender.h"

#include <playercore/YpAppearanceState.h>
#include <playercore/YpShape.h>
#include <playercore/YpTransparentList.h>

#include <gtest/gtest.h>

namespace {
RecordingFaceSet* drawnFaces(YpShape* shape) {
    YpGeometryNode* geometry = shape->getGeometryNode();
    YpGeometryRenderObject* record = geometry ? geometry->getRenderRecord() : nullptr;
    return record ? static_cast<RecordingFaceSet*>(record->getFaceSet()) : nullptr;
}
}  // namespace

TEST(YpShapeTest, TransparentShapesWaitForTheSortedPassWhileTransparencyIsOn) {
    struct Case {
        const char* name;
        const char* appearance;
        uint32_t frameFlags;
        bool deferred;
    } cases[] = {
        {"opaque", "Appearance { material Material {} }", 1, false},
        {"half transparent", "Appearance { material Material { transparency 0.5 } }", 1, true},
        {"RGBA texture", "Appearance { texture PixelTexture { image 2 2 4 1 2 3 4 } }", 1, true},
        {"RGB texture", "Appearance { texture PixelTexture { image 2 2 3 1 2 3 4 } }", 1, false},
        {"transparency off", "Appearance { material Material { transparency 0.5 } }", 0, false},
        {"in the second pass", "Appearance { material Material { transparency 0.5 } }", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderScene scene;
        ASSERT_TRUE(scene.load(std::string("DEF S Shape { appearance ") + c.appearance +
                               " geometry Box {} }"));
        auto* shape = static_cast<YpShape*>(scene.node("S"));
        scene.action.setFrameFlags(c.frameFlags);
        scene.draw(shape);
        EXPECT_EQ(scene.action.getNumDeferred(), c.deferred ? 1 : 0);
        EXPECT_EQ(drawnFaces(shape)->draws, c.deferred ? 0 : 1);
        if (c.deferred) {
            EXPECT_EQ(scene.action.getDeferred(0).shape, shape);
        }
        scene.action.clearDeferred();
    }
}

TEST(YpShapeTest, WithoutUsableGeometryNothingIsDrawnPickedOrCollided) {
    LogCapture capture;
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF A Shape { geometry Material {} } DEF B Shape {}"));
    EXPECT_EQ(capture.count(), 1u);
    EXPECT_TRUE(logged(capture, "Shape has an invalid geometry node"));
    for (const char* name : {"A", "B"}) {
        auto* shape = static_cast<YpShape*>(scene.node(name));
        scene.draw(shape);
        EXPECT_EQ(shape->getGeometryNode(), nullptr);
        EXPECT_TRUE(shape->getBoundingBox().isEmpty());
        YpBox3f box;
        shape->computeBoundingBox(box);
        EXPECT_TRUE(box.isEmpty());
    }
    EXPECT_EQ(scene.factory.made.count(TESK_FACE_SET), 0u);
    EXPECT_EQ(scene.factory.made.count(TESK_MATERIAL), 0u);
}

TEST(YpShapeTest, AShapeWithoutAppearanceDrawsWithADefaultStateOfItsOwn) {
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF S Shape { geometry Sphere {} }"));
    auto* shape = static_cast<YpShape*>(scene.node("S"));
    scene.draw(shape);
    ASSERT_NE(shape->getAppearanceState(), nullptr);
    EXPECT_EQ(scene.view->materials.back(), shape->getAppearanceState()->getMaterialObject());
    EXPECT_EQ(drawnFaces(shape)->draws, 1);
}

TEST(YpShapeTest, AReplacedGeometryChangesLivenessOnceAfterTheCascade) {
    RenderScene scene;
    ASSERT_TRUE(scene.load("DEF S Shape { geometry DEF A Box {} }"));
    auto* shape = static_cast<YpShape*>(scene.node("S"));
    auto* a = static_cast<YpGeometryNode*>(scene.node("A"));
    YpGeometryNode *b = nullptr, *c = nullptr, *d = nullptr;
    scene.cascade([&] {
        for (YpGeometryNode** n : {&b, &c, &d}) {
            *n = static_cast<YpGeometryNode*>(scene.createBuiltinNode("Box"));
            (*n)->ref();
        }
        sendNode(shape, "geometry", b);
        sendNode(shape, "geometry", c);
        EXPECT_EQ(a->getLiveCount(), 1);
        EXPECT_EQ(c->getLiveCount(), 0);
    });
    scene.drain();
    EXPECT_EQ(a->getLiveCount(), 0);
    EXPECT_EQ(b->getLiveCount(), 0);
    EXPECT_EQ(c->getLiveCount(), 1);
    EXPECT_EQ(shape->getGeometryNode(), c);
    // A Shape that is not live takes the new node at once.
    scene.cascade([&] {
        shape->setLive(0);
        sendNode(shape, "geometry", d);
    });
    EXPECT_EQ(shape->getGeometryNode(), d);
    EXPECT_EQ(c->getLiveCount(), 0);
    EXPECT_EQ(d->getLiveCount(), 0);
    // Only the node the field holds now becomes live.
    scene.cascade([&] { shape->setLive(1); });
    EXPECT_EQ(d->getLiveCount(), 1);
    EXPECT_EQ(c->getLiveCount(), 0);
    scene.cascade([&] {
        for (YpGeometryNode* n : {b, c, d}) n->unref();
    });
}

TEST(YpShapeTest, CachesAreRebuiltAfterInvalidationAndForANewRenderer) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF S Shape { appearance Appearance { material Material {} } "
                   "geometry Cone {} }"));
    auto* shape = static_cast<YpShape*>(scene.node("S"));
    scene.draw(shape);
    EXPECT_EQ(scene.factory.made[TESK_FACE_SET], 1);
    EXPECT_EQ(scene.factory.made[TESK_MATERIAL], 1);
    scene.draw(shape);
    EXPECT_EQ(scene.factory.made[TESK_FACE_SET], 1);
    scene.cascade([&] { shape->invalidateCache(); });
    scene.draw(shape);
    EXPECT_EQ(scene.factory.made[TESK_FACE_SET], 2);
    EXPECT_EQ(scene.factory.made[TESK_MATERIAL], 2);
    // The new state loaded the Material again.
    auto* material =
        static_cast<RecordingMaterial*>(shape->getAppearanceState()->getMaterialObject());
    EXPECT_EQ(material->diffuse, (std::array<float, 3>{0.8f, 0.8f, 0.8f}));
    EXPECT_GT(material->token, 0);
    // Another renderer: the caches of the old one are stale, whatever the
    // Shape was told.
    RecordingFactory other;
    auto* view = static_cast<RecordingView*>(other.create(TESK_VIEW));
    scene.action.setRenderer(&other, view);
    view->release();
    scene.draw(shape);
    EXPECT_EQ(other.made[TESK_FACE_SET], 1);
    EXPECT_EQ(other.made[TESK_MATERIAL], 1);
    EXPECT_EQ(drawnFaces(shape)->draws, 1);
    scene.action.setRenderer(&scene.factory, scene.view);
    scene.cascade([&] { shape->invalidateCache(); });
}
