/*
 * Tests image placards and background images against a real picture of 640 by 480 pixels. The
 * image tests load it through setUrl and then compare the pixel size, the stored width and height,
 * the scale and the URL, both after a good read and after a failed one. The background tests cover
 * the placement that setCamera computes and the rule that one background shows at a time.
 * Visibility is read from the choice field, where -1 means hidden.
 */
#include <managers/KxDocPropertiesMgr.h>
#include <placard/KxBackgroundImageAsset.h>
#include <placard/KxImageAsset.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SoMFString.h>
#include <testsupport/TestPaths.h>

#include <cmath>
#include <string>

#include "PlacardFixture.h"

namespace {

class KxImageAssetTest : public PlacardFixture {
protected:
    static QbString photo() {
        return QbString((std::string(NIMBRA_TEST_DIR) + "/media/photo.png").c_str());
    }
    // A missing url field and an empty list both come back as an empty string, so a caller can't
    // tell them apart.
    static std::string urlOf(KxAsset* asset) {
        const auto* urls = fieldOf<SoMFString>(asset, "url");
        return urls != nullptr && urls->getNum() > 0 ? std::string((*urls)[0].getString()) : "";
    }
};

// The larger side is stored as 72 and the scale carries the rest: 480 * 72 / 640 = 54 for the
// height, and 640 / 72 = 8.89 for the scale. getWidth multiplies the two back to 640.
TEST_F(KxImageAssetTest, ImageSizesThePlacardFromItsPixels) {
    KxImageAsset* image = build<KxImageAsset>();
    ASSERT_EQ(image->setUrl(photo(), &meta), 1);
    EXPECT_EQ(image->getTexWidth(), 640u);
    EXPECT_EQ(image->getTexHeight(), 480u);
    EXPECT_NEAR(image->getWidth(), 640, 1e-3);
    EXPECT_NEAR(image->getHeight(), 480, 1e-3);
    EXPECT_FLOAT_EQ(floatOf(image, "width"), 72);
    EXPECT_FLOAT_EQ(floatOf(image, "height"), 54);
    EXPECT_NEAR(image->getScaleTransform()->scale.getValue()[0], 640.0f / 72, 1e-4);
    EXPECT_NE(urlOf(image).find("photo.png"), std::string::npos);
    EXPECT_EQ(image->getNumTextureComponents(), 3u);
    // The 4:3 image: texScale from the fit, the texture over the whole width.
    SbVec2f texScale;
    image->getPropertyTable().getValue(QbString("texScale"), texScale);
    EXPECT_TRUE(texScale.equals(SbVec2f(1, 4.0f / 3), 1e-10f));

    // The same file again, after the user resized it, keeps that size.
    image->setSize(320, 240);
    // Reading the same URL again must not put 640 by 480 back over the size the user chose.
    ASSERT_EQ(image->setUrl(photo(), &meta), 1);
    EXPECT_NEAR(image->getWidth(), 320, 1e-3);
}

TEST_F(KxImageAssetTest, UnreadableImagePostsAndChangesNothing) {
    plat::ui::testing::Harness harness;
    harness.prompts().expect({"placard", 47});
    KxImageAsset* image = build<KxImageAsset>();
    image->setSize(100, 50);
    const QbString missing((std::string(NIMBRA_TEST_DIR) + "/media/missing.png").c_str());
    // Never read an image: no size to take, the placard keeps its own.
    EXPECT_EQ(image->setUrl(missing, &meta), 0);
    EXPECT_EQ(harness.prompts().shown().size(), 1u);
    EXPECT_EQ(urlOf(image), "");
    EXPECT_NEAR(image->getWidth(), 100, 1e-3);
    EXPECT_NEAR(image->getHeight(), 50, 1e-3);
    // Dividing by the size of an image that was never read, 0 by 0, would leave NaN in the field,
    // so this is checked apart from getWidth.
    EXPECT_FALSE(std::isnan(floatOf(image, "width")));
    EXPECT_EQ(image->hasTexture(), 0);

    // After a good read, a failed one keeps the image, its URL and size.
    ASSERT_EQ(image->setUrl(photo(), &meta), 1);
    const std::string held = urlOf(image);
    harness.prompts().expect({"placard", 47});
    EXPECT_EQ(image->setUrl(missing, &meta), 0);
    EXPECT_EQ(urlOf(image), held);
    EXPECT_EQ(image->getTexWidth(), 640u);
    EXPECT_NEAR(image->getWidth(), 640, 1e-3);
    harness.prompts().verify();
}

TEST_F(KxImageAssetTest, WhatEffectsMayChange) {
    KxImageAsset* image = build<KxImageAsset>();
    KxBackgroundImageAsset* backdrop = build<KxBackgroundImageAsset>();
    ASSERT_EQ(image->setUrl(photo(), &meta), 1);
    for (int attribute = 0; attribute <= 24; ++attribute) {
        SCOPED_TRACE(attribute);
        // These seven attribute numbers are refused by the image placard and the other eighteen
        // are allowed, while the background refuses all twenty-five.
        const bool imageOwns = attribute == 4 || attribute == 8 ||
                               (attribute >= 9 && attribute <= 11) || attribute == 18 ||
                               attribute == 24;
        EXPECT_EQ(image->okToChange(KxAsset::Attributes(attribute)), imageOwns ? 0 : 1);
        EXPECT_EQ(backdrop->okToChange(KxAsset::Attributes(attribute)), 0);
    }
    // A colour image hides the colour; an image placard never offers it.
    EXPECT_EQ(image->okToSet(KxAsset::ATTR_COLOR), 0);
    EXPECT_EQ(image->okToSet(KxAsset::ATTR_TEXTURE), 0);
    EXPECT_EQ(image->okToSet(KxAsset::ATTR_POSITION), 1);
    EXPECT_EQ(image->prefersCustomAppearance(), 1);
    EXPECT_FALSE(backdrop->isTangible());
    EXPECT_EQ(image->getDefaultName(), QbString("Image"));
    EXPECT_EQ(backdrop->getDefaultName(), QbString("Background Image"));
}

TEST_F(KxImageAssetTest, BackgroundImageFillsTheDefaultView) {
    KxBackgroundImageAsset* backdrop = build<KxBackgroundImageAsset>();
    // Without a camera the quad is built but neither moved nor scaled.
    backdrop->updateGeometry();
    EXPECT_EQ(fieldOf<SoMFVec3f>(backdrop, "coord")->getNum(), 4);
    EXPECT_TRUE(backdrop->getTransform()->translation.getValue().equals(SbVec3f(0, 0, 0), 0));

    // The camera stands at z = 10 and the quad goes to z = -100, which is the distance of 110 used
    // below. The window of 200 by 150 gives the aspect of 4 / 3.
    backdrop->setCamera(0.785398f, SbVec3f(0, 0, 10), 200, 150);
    EXPECT_TRUE(backdrop->getTransform()->translation.getValue().equals(SbVec3f(0, 0, -100), 0));
    const float alphaY = 0.392699f;
    const float alphaX = std::atan(std::tan(alphaY) * 4.0f / 3.0f);
    // Half the vertical angle has a tangent of 0.4142, times 4 / 3 is 0.5523, and times 110 is
    // 60.75, half the view's width at the quad. Dividing by 0.5, the half width of an unscaled
    // quad, gives a scale of about 121.5.
    const float expected = std::tan(alphaX) * 110.0f / 0.5f;
    const SbVec3f s = backdrop->getScaleTransform()->scale.getValue();
    EXPECT_NEAR(s[0], expected, 1e-3);
    EXPECT_NEAR(s[1], expected, 1e-3);
    EXPECT_FLOAT_EQ(s[2], 1.0f);
}

TEST_F(KxImageAssetTest, OneBackgroundImageShowsAtATime) {
    auto* first = buildInDocument<KxBackgroundImageAsset>();
    auto* second = buildInDocument<KxBackgroundImageAsset>();
    // The asset manager knows the class by this name.
    EXPECT_EQ(KxBackgroundImageAsset::getClassTypeId().getName(), QbString("BackgroundImageAsset"));
    first->setVisibility(1);
    // Showing the second must hide the first without a call on the first.
    second->setVisibility(1);
    EXPECT_EQ(intOf(first, "choice"), -1);
    EXPECT_NE(intOf(second, "choice"), -1);

    // Selecting both shows the one selected first (the list holds the most
    // recent first).
    first->addCallbacks();
    second->addCallbacks();
    // Selecting the first alone and then both makes it the older selection, so it stands last in
    // the list and is the one that has to show.
    select({first});
    select({second, first});
    EXPECT_NE(intOf(first, "choice"), -1);
    EXPECT_EQ(intOf(second, "choice"), -1);
    first->removeCallbacks();
    second->removeCallbacks();
}

}  // namespace
