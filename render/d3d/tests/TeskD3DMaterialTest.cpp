// Direct3D materials: leaving the pristine values, the ambient colour, the
// drawable flag, the derived bits and the skipped second apply.

#include "D3DFixture.h"

#include <render_d3d/TeskD3DMaterial.h>
#include <render_d3d/TeskD3DTexture.h>

namespace {

using TeskD3DMaterialTest = D3DFixture;

TEST_F(TeskD3DMaterialTest, SettersLeaveThePristineValuesAndKeepExplicitAmbient) {
    TeskD3DMaterial m;
    EXPECT_TRUE(m.isPristine());
    EXPECT_EQ(m.getRenderStateBits() & 0x002, 0u);  // unlit white
    m.setTransparency(0.5f);
    EXPECT_FALSE(m.isPristine());
    EXPECT_FLOAT_EQ(m.getDiffuse()[0], 0.8f);
    EXPECT_FLOAT_EQ(m.getAlpha(), 0.5f);
    EXPECT_NE(m.getRenderStateBits() & 0x20, 0u);
    EXPECT_NE(m.getRenderStateBits() & 0x002, 0u);  // lit now

    const float grey[3] = {0.1f, 0.1f, 0.1f}, red[3] = {1, 0, 0};
    m.setAmbientColor(grey);
    m.setDiffuseColor(red);
    EXPECT_FLOAT_EQ(m.getAmbient()[0], 0.1f);
    EXPECT_FLOAT_EQ(m.getAmbient()[1], 0.1f);

    TeskD3DMaterial negative;
    negative.setDiffuseColor(red);
    negative.setAmbientIntensity(-3);
    EXPECT_EQ(negative.getAmbientIntensity(), 0);
    EXPECT_EQ(negative.getAmbient()[0], 0);
}

TEST_F(TeskD3DMaterialTest, AFullyTransparentMaterialDrawsOnlyWithAnAlphaTexture) {
    TeskD3DMaterial m;
    m.setTransparency(1);
    EXPECT_FALSE(m.isDrawable());
    auto* texture = static_cast<TeskD3DTexture*>(StaticTeskFactory.create(TESK_TEXTURE));
    const uint8_t rgba[4] = {1, 2, 3, 4};
    TeskImage image{rgba, 1, 1, 0, TESK_PIXELS_RGBA, 128};
    ASSERT_TRUE(texture->setImage(&image));
    m.setTexture(texture);
    texture->release();
    EXPECT_TRUE(m.isDrawable());
    // An alpha texture asks for the alpha test and texture colour.
    EXPECT_EQ(m.getRenderStateBits() & 0x241, 0x241u);
    m.setTexture(nullptr);
    EXPECT_FALSE(m.isDrawable());
}

// The second apply of the same material finds every part applied and
// writes nothing into the view.
TEST_F(TeskD3DMaterialTest, ApplyingTheSameMaterialTwiceWritesNothingTheSecondTime) {
    TeskD3DView* view = attachedView();
    auto* m = static_cast<TeskD3DMaterial*>(StaticTeskFactory.create(TESK_MATERIAL));
    const float red[3] = {1, 0, 0};
    m->setDiffuseColor(red);
    m->setToken(5);
    view->setMaterial(m);
    view->beginShape(0x3FF, 0xFF);
    EXPECT_EQ(view->diffuse[0], 1);
    EXPECT_EQ(view->diffuse[1], 0);
    EXPECT_EQ(view->loadedMaterialToken, 5);
    view->diffuse[1] = 0.5f;
    view->ambient[0] = 0.5f;
    view->beginShape(0x3FF, 0xFF);
    EXPECT_EQ(view->diffuse[1], 0.5f);
    EXPECT_EQ(view->ambient[0], 0.5f);
    // A changed material is sent again.
    m->setToken(5);
    view->beginShape(0x3FF, 0xFF);
    EXPECT_EQ(view->diffuse[1], 0);
    view->setMaterial(nullptr);
    m->release();
}

}  // namespace
