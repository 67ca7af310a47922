/*
 * Checks how a material turns its colours, transparency and texture into appearance bits, render
 * state bits and a number of passes, and what a view sends to OpenGL for it. The tests that read
 * only bits and counts need no view; the others put the material on a recording view, call
 * beginShape and search the recorded lines. Colours set before the texture decide whether the
 * material is lit, and the texture's components then decide the rest. Most checks depend on the
 * recorder being cleared between steps, so that a line found belongs to the step just made.
 */
#include "GlViewFixture.h"

#include <render_gl/TeskGlTexture.h>

namespace {

// A texture of k components (layouts L, LA, RGB, RGBA), 2 × 2.
TeskGlTexture* textureOf(int components, bool binaryAlpha = false) {
    // Sixteen bytes are enough for the largest layout, 2 × 2 pixels of 4 bytes; the smaller
    // layouts need only the first 4, 8 or 12.
    static const uint8_t pixels[16] = {};
    // Indexed by the component count. Entry 0 only fills the place, as callers with 0 components
    // make no texture.
    const int32_t layouts[5] = {0, TESK_PIXELS_L, TESK_PIXELS_LA, TESK_PIXELS_RGB,
                                TESK_PIXELS_RGBA};
    TeskImage image;
    image.pixels = pixels;
    image.width = image.height = 2;
    image.format = binaryAlpha ? TESK_PIXELS_RGBA_BINARY : layouts[components];
    // The reference that comes with the new object passes to the caller, who puts it in a Held at
    // once.
    auto* texture = new TeskGlTexture;
    EXPECT_TRUE(texture->setImage(&image));
    return texture;
}

}  // namespace

TEST(TeskGlMaterialTest, NewMaterialDrawsUnlitWhiteEveryTime) {
    RecordingView v;
    Held<TeskGlMaterial> material(new TeskGlMaterial);
    EXPECT_EQ(material->getAppearanceBits(), 0x11u);
    EXPECT_TRUE(material->isVisible());
    v.view->setMaterial(material.get());
    v.view->beginShape(0xFFFFFFFF, 0xFF);
    EXPECT_EQ(v.lines("glColor4f(").size(), 1u);
    EXPECT_TRUE(v.has("glColor4f(1, 1, 1, 1)"));
    EXPECT_EQ(v.view->appliedState & 0x3F, 0u);
    // Routine 17 marks nothing applied: the next shape sends the colour too.
    v.rec().clear();
    v.view->beginShape(0xFFFFFFFF, 0xFF);
    EXPECT_TRUE(v.has("glColor4f(1, 1, 1, 1)"));
    // Without the alpha bit, routine 16.
    v.rec().clear();
    v.view->beginShape(0xFFFFFFFF, 0xFE);
    EXPECT_EQ(v.rec().lines().back(), "glColor3fv(1 1 1)");
}

TEST(TeskGlMaterialTest, BitsFollowColoursTransparencyAndTexture) {
    struct Case {
        const char* name;
        bool lit;
        float transparency;
        int components;  // 0: no texture
        bool binaryAlpha;
        uint32_t appearance, renderState;
    };
    // Both words are compared whole, so an extra bit fails like a missing one. Neighbouring rows
    // show what one property changes: transparency on a lit material takes the render state from
    // 0x11E to 0x13E, the bit 0x20, and leaves the appearance at 0x17; binary alpha takes 0x35B to
    // 0x3DB, the bit 0x80.
    const Case cases[] = {
        {"unlit", false, 0, 0, false, 0x11, 0x11C},
        {"lit", true, 0, 0, false, 0x17, 0x11E},
        {"lit, transparent", true, 0.5f, 0, false, 0x17, 0x13E},
        {"lit, RGB texture", true, 0, 3, false, 0x5B, 0x31B},
        {"unlit, RGB texture", false, 0, 3, false, 0x71, 0x319},
        {"unlit, luminance", false, 0, 1, false, 0x51, 0x11D},
        {"lit, RGBA texture", true, 0, 4, false, 0x5A, 0x35B},
        {"binary alpha", true, 0, 4, true, 0x5A, 0x3DB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Held<TeskGlMaterial> material(new TeskGlMaterial);
        // Setting a diffuse colour is what makes a material lit, so the unlit rows must not call
        // the setter, not even with white.
        if (c.lit) {
            const float grey[3] = {0.5f, 0.5f, 0.5f};
            material->setDiffuseColor(grey);
        }
        if (c.transparency > 0) material->setTransparency(c.transparency);
        if (c.components) {
            // This Held ends with the block, before the bits are read, so from then on the texture
            // lives by the material's own reference.
            Held<TeskGlTexture> texture(textureOf(c.components, c.binaryAlpha));
            material->setTexture(texture.get());
        }
        EXPECT_EQ(material->getAppearanceBits(), c.appearance);
        EXPECT_EQ(material->getRenderStateBits(), c.renderState);
    }
}

TEST(TeskGlMaterialTest, VisibilityAmbientAndShininess) {
    Held<TeskGlMaterial> material(new TeskGlMaterial);
    material->setTransparency(1);
    EXPECT_FALSE(material->isVisible());
    // A texture with alpha decides for itself.
    Held<TeskGlTexture> rgba(textureOf(4));
    material->setTexture(rgba.get());
    EXPECT_TRUE(material->isVisible());
    Held<TeskGlTexture> rgb(textureOf(3));
    // An RGB texture has no alpha to decide with, so the transparency of 1 counts again and hides
    // the material.
    material->setTexture(rgb.get());
    EXPECT_FALSE(material->isVisible());
    // One reference is the Held's and one the material's. reset() gives the material's back and
    // also undoes the transparency, which is why the material is visible afterwards.
    EXPECT_EQ(rgb->getRefCount(), 2);
    material->reset();
    EXPECT_EQ(rgb->getRefCount(), 1);
    EXPECT_TRUE(material->isVisible());

    // The shininess goes in as a fraction and is kept on OpenGL's scale up to 128: 0.2 × 128 =
    // 25.6.
    material->setShininess(0.2f);
    EXPECT_FLOAT_EQ(material->getShininess(), 25.6f);

    // An explicit ambient colour is kept when the diffuse colour changes;
    // otherwise the ambient follows diffuse × intensity.
    RecordingView v;
    const float ambient[3] = {0.1f, 0.2f, 0.3f}, red[3] = {1, 0, 0};
    // The ambient colour has to be set before the diffuse one here: the other order would not show
    // whether a later diffuse colour overwrites it.
    material->setAmbientColor(ambient);
    material->setDiffuseColor(red);
    v.view->setMaterial(material.get());
    v.view->beginShape(0xFFFFFFFF, 0xFF);
    EXPECT_TRUE(v.has("glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, 0.1 0.2 0.3 1)"));
    Held<TeskGlMaterial> derived(new TeskGlMaterial);
    // Red at intensity 0.5 gives the ambient 0.5 0 0; the alpha of 1 is not scaled.
    derived->setAmbientIntensity(0.5f);
    derived->setDiffuseColor(red);
    v.view->setMaterial(derived.get());
    // Drops what the first material sent, so the ambient line found below can only be the derived
    // one.
    v.rec().clear();
    v.view->beginShape(0xFFFFFFFF, 0xFF);
    EXPECT_TRUE(v.has("glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, 0.5 0 0 1)"));
}

TEST(TeskGlMaterialTest, TexturedHighlightsTakeTwoPassesWhenTheViewAllows) {
    RecordingView v;
    Held<TeskGlMaterial> material(new TeskGlMaterial);
    const float half[3] = {0.5f, 0.5f, 0.5f};
    material->setSpecularColor(half);
    Held<TeskGlTexture> rgb(textureOf(3));
    material->setTexture(rgb.get());
    EXPECT_EQ(material->getPassCount(v.view.get()), 1);
    // The first argument holds the option values and the second the mask of those to change, so
    // the view's other options stay as they are.
    v.view->setRenderOptions(TESK_OPT_MULTIPASS, TESK_OPT_MULTIPASS);
    EXPECT_EQ(material->getPassCount(v.view.get()), 2);
    // A texture with alpha needs no second pass.
    Held<TeskGlTexture> rgba(textureOf(4));
    material->setTexture(rgba.get());
    EXPECT_EQ(material->getPassCount(v.view.get()), 1);

    // The highlight pass: no texture, another token, black diffuse.
    material->setTexture(rgb.get());
    material->setToken(5);
    // selectPass changes the material itself, so the calls have to stand between beginPasses and
    // endPasses: the token 5 reads -1 during the highlight pass and is 5 again after it.
    material->beginPasses();
    material->selectPass(1);
    EXPECT_EQ(material->getToken(), -1);
    EXPECT_EQ(material->getRenderStateBits() & TESK_RS_TEXTURE, 0u);
    EXPECT_EQ(material->getAppearanceBits() & TESK_AP_TEXTURE, 0u);
    material->endPasses();
    EXPECT_EQ(material->getToken(), 5);
}

// Only a lit material's highlights make a second pass: an unlit one's white
// is its colour, and a pass of it over an RGB texture drew the shape white.
TEST(TeskGlMaterialTest, OnlyALitMaterialsHighlightsTakeASecondPass) {
    const float half[3] = {0.5f, 0.5f, 0.5f};
    struct Case {
        const char* name;
        int components;
        // A plain function pointer is enough, as the lambdas capture nothing. Null leaves the
        // material as it was made, unlit.
        void (*colour)(TeskGlMaterial*, const float*);
        bool resetAfter;
        int passes;
    };
    // The emissive colour counts as a highlight just as the specular one does, while a diffuse
    // colour alone makes the material lit and still leaves it at one pass.
    const Case cases[] = {
        {"unlit, RGB", 3, nullptr, false, 1},
        {"unlit, luminance", 1, nullptr, false, 1},
        {"lit diffuse only, RGB", 3,
         [](TeskGlMaterial* m, const float* c) { m->setDiffuseColor(c); }, false, 1},
        {"lit emissive, RGB", 3, [](TeskGlMaterial* m, const float* c) { m->setEmissiveColor(c); },
         false, 2},
        {"specular, then reset", 3,
         [](TeskGlMaterial* m, const float* c) { m->setSpecularColor(c); }, true, 1},
    };
    RecordingView v;
    v.view->setRenderOptions(TESK_OPT_MULTIPASS, TESK_OPT_MULTIPASS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Held<TeskGlMaterial> material(new TeskGlMaterial);
        if (c.colour) c.colour(material.get(), half);
        // reset() has to come before setTexture, because it lets go of the texture too and would
        // leave nothing to highlight.
        if (c.resetAfter) material->reset();
        Held<TeskGlTexture> texture(textureOf(c.components));
        material->setTexture(texture.get());
        EXPECT_EQ(material->getPassCount(v.view.get()), c.passes);
    }
}
