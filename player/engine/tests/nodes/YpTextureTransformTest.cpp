/*
 * Checks the matrix a TextureTransform computes and when a drawn Shape hands it to the view. The
 * first test multiplies points through the matrix alone; the others draw a textured Box and read
 * the list of transforms the recording view received, where an entry without a value stands for no
 * transform.
 */
#include "RecordingRender.h"

#include <playercore/YpTextureTransform.h>

#include <gtest/gtest.h>

TEST(YpTextureTransformTest, CoordinatesAreTranslatedCentredRotatedScaledAndMovedBack) {
    struct Case {
        const char* fields;
        std::array<float, 2> in, out;
    } cases[] = {
        {"scale 2 1 center 0.5 0.5", {0.5f, 0.5f}, {1.5f, 0.5f}},
        {"scale 2 1 center 0.5 0.5", {0, 0}, {0.5f, 0}},
        {"translation 1 0 scale 2 2", {0, 0}, {2, 0}},
        {"rotation 1.5707963", {1, 0}, {0, 1}},
        {"rotation 1.5707963 center 1 1", {0, 0}, {-2, 0}},
    };
    // The last case traced: (0, 0) plus the centre is (1, 1), a quarter turn makes it (-1, 1), and
    // taking the centre off again gives (-2, 0). Rotating before adding the centre would give
    // another point.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        NodeScene scene;
        ASSERT_TRUE(scene.load(std::string("DEF T TextureTransform { ") + c.fields + " }"));
        const KqrMatrix& m = static_cast<YpTextureTransform*>(scene.node("T"))->getMatrix();
        KqrVec3f p(c.in[0], c.in[1], 0);
        m.multVecMatrix(p, p);
        EXPECT_NEAR(p.x, c.out[0], 1e-6);
        EXPECT_NEAR(p.y, c.out[1], 1e-6);
    }
}

TEST(YpTextureTransformTest, TheViewGetsTheMatrixOnceAndAgainAfterAChange) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF S Shape { appearance Appearance { textureTransform DEF T "
                   "TextureTransform { translation 0.25 0 } texture PixelTexture { "
                   "image 1 1 3 0xFF0000 } } geometry Box {} }"));
    YpNode* shape = scene.node("S");
    scene.draw(shape);
    scene.draw(shape);
    // Two draws of an unchanged shape leave a single entry, so the second draw did not send the
    // matrix again.
    ASSERT_EQ(scene.view->textureTransforms.size(), 1u);
    EXPECT_EQ(*scene.view->textureTransforms[0], (std::array<float, 6>{1, 0, 0.25f, 0, 1, 0}));
    scene.cascade([&] { sendVec3(scene.node("T"), "scale", 2, 1, 0); });
    scene.draw(shape);
    ASSERT_EQ(scene.view->textureTransforms.size(), 2u);
    // The translation is applied before the scale, so 0.25 becomes 0.5 in the third value.
    EXPECT_EQ(*scene.view->textureTransforms[1], (std::array<float, 6>{2, 0, 0.5f, 0, 1, 0}));
    // The default transform is the identity without any multiplication.
    NodeScene plain;
    ASSERT_TRUE(plain.load("DEF T TextureTransform {}"));
    EXPECT_EQ(static_cast<YpTextureTransform*>(plain.node("T"))->getMatrix(), KqrMatrix());
}

TEST(YpTextureTransformTest, ATransformSetToNullIsForgottenBeforeItsNodeGoes) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF S Shape { appearance DEF A Appearance { texture PixelTexture { "
                   "image 1 1 3 0xFF0000 } } geometry Box {} }"));
    YpNode* appearance = scene.node("A");
    scene.cascade([&] {
        YpNode* transform = scene.createBuiltinNode("TextureTransform");
        sendVec3(transform, "scale", 3, 3, 0);
        sendNode(appearance, "textureTransform", transform);
    });
    scene.draw(scene.node("S"));
    // These are fatal checks because back() on an empty list is undefined, and the later check
    // proves something only if a transform was set first.
    ASSERT_FALSE(scene.view->textureTransforms.empty());
    ASSERT_TRUE(scene.view->textureTransforms.back().has_value());
    // The field held the only reference: the node is freed with it.
    scene.cascade([&] { sendNode(appearance, "textureTransform", nullptr); });
    scene.draw(scene.node("S"));
    EXPECT_FALSE(scene.view->textureTransforms.back().has_value());
}
