/*
 * Checks how a texture reaches OpenGL and how a texture transform maps coordinates. The texture
 * tests render one small scene repeatedly, change one thing between frames and count the
 * glTexImage2D calls to see whether the image was sent again or only bound. The transform test
 * maps points through the matrix found during rendering and through the one from
 * SoGetMatrixAction, which must agree. The quality is passed by pointer, so a test can change it
 * without touching the scene.
 */
#include <scenecore/SbMatrix.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoTextureMatrixElement.h>
#include <scenecore/SoTextureQualityElement.h>
#include <scenecore/ZvPixelTexture.h>
#include <scenecore/ZvTextureTransform.h>

#include "AppearanceTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

class ZvTextureTest : public AppearanceTest {
protected:
    // A shape textured by `texture`, after a node that sets the texture quality.
    ZvPixelTexture* texturedScene(Graph<>& scene, float* quality) {
        // The function reads `*quality` at each render, so the caller's variable must live as long
        // as the scene is rendered. The texture returned belongs to the scene and carries no
        // reference for the caller.
        scene.add(new FnNode([quality](SoGLRenderAction* a) {
            SoTextureQualityElement::set(a->getState(), *quality);
        }));
        ZvShape* shape = scene.add(shapeWith(material(SbColor(1, 1, 1))));
        auto* texture = new ZvPixelTexture;
        texture->image.setValue(SbVec2s(2, 2), 3, kRgb);
        static_cast<ZvAppearance*>(shape->appearance.getValue())->texture.setValue(texture);
        return texture;
    }

    // Lasts for the whole test: a replayed display list would hide the texture calls being
    // counted.
    NoRenderCaches noCaches;
    Recording gl;
};

TEST_F(ZvTextureTest, TexturingNeedsAnImageAndAPositiveQuality) {
    struct Case {
        const char* name;
        bool image;
        float quality;
        bool textured;
    } cases[] = {
        {"image", true, 0.5f, true},
        {"no image", false, 0.5f, false},
        {"quality 0", true, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph<> scene;
        float quality = c.quality;
        ZvPixelTexture* texture = texturedScene(scene, &quality);
        if (!c.image) texture->image.setValue(SbVec2s(0, 0), 0, nullptr);
        // Whether there is an image does not depend on the quality: in the case of quality 0 it is
        // there but is not sent.
        EXPECT_EQ(texture->hasImage() != FALSE, c.image);
        const Lines lines = render(gl, scene.root);
        EXPECT_EQ(contains(lines, "glEnable(GL_TEXTURE_2D)"), c.textured);
        EXPECT_EQ(countPrefix(lines, "glTexImage2D(") > 0, c.textured);
        // Without a texture the material's own diffuse colour is used.
        EXPECT_TRUE(contains(lines, "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 1 1 1 1)"));
    }
}

// Each step changes one thing and renders again. One glTexImage2D means the texture was rebuilt,
// none means it was reused.
TEST_F(ZvTextureTest, TheTextureObjectIsKeptUntilAFieldContextOrQualityChanges) {
    Graph<> scene;
    float quality = 0.5f;
    ZvPixelTexture* texture = texturedScene(scene, &quality);
    // Using the same options for several renders keeps them in one cache context.
    RenderOptions options;

    Lines lines = render(gl, scene.root, options);
    EXPECT_EQ(countPrefix(lines, "glTexImage2D("), 1u);
    EXPECT_TRUE(contains(lines, "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT)"));
    ASSERT_NE(texture->getDisplayList(), nullptr);

    lines = render(gl, scene.root, options);
    EXPECT_EQ(countPrefix(lines, "glTexImage2D("), 0u);
    // The second frame only binds the object it already has.
    EXPECT_EQ(countPrefix(lines, "glBindTexture("), 1u);

    texture->repeatS.setValue(FALSE);
    // The change of the field drops the object at once, not only at the next render.
    EXPECT_EQ(texture->getDisplayList(), nullptr);
    lines = render(gl, scene.root, options);
    EXPECT_EQ(countPrefix(lines, "glTexImage2D("), 1u);
    EXPECT_TRUE(contains(lines, "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP)"));
    EXPECT_TRUE(contains(lines, "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT)"));

    // Texture objects belong to a context, so another one must send the image again although
    // nothing in the scene has changed.
    RenderOptions otherContext;
    lines = render(gl, scene.root, otherContext);
    EXPECT_EQ(countPrefix(lines, "glTexImage2D("), 1u);

    // A higher quality adds mipmap levels; level 0 is sent once.
    quality = 0.9f;
    lines = render(gl, scene.root, otherContext);
    // The prefix includes the level, so the added mipmap levels are not counted.
    EXPECT_EQ(countPrefix(lines, "glTexImage2D(GL_TEXTURE_2D, 0,"), 1u);
    lines = render(gl, scene.root, otherContext);
    EXPECT_EQ(countPrefix(lines, "glTexImage2D("), 0u);
}

TEST_F(ZvTextureTest, APixelTextureHoldsItsImageWhenCopied) {
    auto* texture = new ZvPixelTexture;
    texture->ref();
    texture->image.setValue(SbVec2s(2, 2), 3, kRgb);
    EXPECT_EQ(texture->getSize(), SbVec2s(2, 2));
    EXPECT_EQ(texture->getNumComponents(), 3);

    auto* copy = static_cast<ZvPixelTexture*>(texture->copy());
    copy->ref();
    EXPECT_EQ(copy->getNumComponents(), 3);
    ASSERT_TRUE(copy->hasImage());
    // The copy shows its own field's bytes, not the source's.
    SbVec2s size;
    int components;
    EXPECT_EQ(copy->getImageBytes(), copy->image.getValue(size, components));
    copy->unref();

    // Only images with alpha may show what lies behind.
    static const unsigned char kBytes[16] = {};
    // Two and four are the component counts with an alpha channel, and the sixteen bytes suffice
    // for each of the four.
    for (int n = 1; n <= 4; ++n) {
        texture->image.setValue(SbVec2s(2, 2), n, kBytes);
        EXPECT_EQ(texture->mayBeTransparent(), n == 2 || n == 4) << n << " components";
    }
    texture->unref();
}

// Order: translate, add the centre, rotate, scale, subtract the centre. Turning (1, 0.5) by 90
// degrees about (0.5, 0.5) goes through (1.5, 1) and (-1, 1.5) to (-1.5, 1). Scaling (1, 0) by 2
// about 0.5 gives 1.5 * 2 - 0.5 = 2.5.
TEST_F(ZvTextureTest, TheTextureTransformMapsCoordinatesInTheVrmlOrder) {
    struct Case {
        const char* name;
        SbVec2f translation, scale, center;
        float rotation;
        SbVec2f from, to;
    } cases[] = {
        {"translate and scale", {0.5f, 0}, {2, 2}, {0, 0}, 0.0f, {0, 0}, {1, 0}},
        {"turn about the centre",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         float(M_PI / 2),
         {1, 0.5f},
         {-1.5f, 1}},
        {"scale about the centre", {0, 0}, {2, 1}, {0.5f, 0}, 0.0f, {1, 0}, {2.5f, 0}},
        {"defaults", {0, 0}, {1, 1}, {0, 0}, 0.0f, {0.3f, 0.7f}, {0.3f, 0.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph<> scene;
        auto* transform = scene.add(new ZvTextureTransform);
        // Only differing values are set, because setting a field clears its default flag even when
        // the value stays the same.
        if (c.translation != SbVec2f(0, 0)) transform->translation.setValue(c.translation);
        if (c.scale != SbVec2f(1, 1)) transform->scale.setValue(c.scale);
        if (c.center != SbVec2f(0, 0)) transform->center.setValue(c.center);
        if (c.rotation != 0.0f) transform->rotation.setValue(c.rotation);
        const bool defaults = transform->translation.isDefault() && transform->scale.isDefault() &&
                              transform->center.isDefault() && transform->rotation.isDefault();
        SbMatrix rendered;
        scene.add(new FnNode([&rendered](SoGLRenderAction* a) {
            rendered = SoTextureMatrixElement::get(a->getState());
        }));
        const Lines lines = render(gl, scene.root);
        // With all fields at their defaults no texture matrix is sent at all.
        EXPECT_EQ(countPrefix(lines, "glMatrixMode(GL_TEXTURE)") == 0, defaults);

        SoGetMatrixAction action(SbViewportRegion(64, 64));
        action.apply(transform);
        SbMatrix product = action.getTextureMatrix();
        // The action builds the inverse separately, so the product shows whether the two still
        // match.
        product.multRight(action.getTextureInverse());
        EXPECT_TRUE(product.equals(SbMatrix::identity(), 1e-5f));
        for (const SbMatrix& m : {rendered, action.getTextureMatrix()}) {
            SbVec3f mapped;
            m.multVecMatrix(SbVec3f(c.from[0], c.from[1], 0), mapped);
            EXPECT_NEAR(mapped[0], c.to[0], 1e-5f);
            EXPECT_NEAR(mapped[1], c.to[1], 1e-5f);
        }
    }
}
