#include <assetkit/KxAppearance.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using A = KxAppearance;

TEST(KxAppearanceTest, ADefaultValueKnowsNothing) {
    KxAppearance a;
    EXPECT_EQ(a.getValidFlags(), 0u);
    EXPECT_EQ(a.getChangeableFlags(), 0u);
    EXPECT_EQ(a.getUISettableFlags(), 0u);
    EXPECT_EQ(a.getTrivalueFlags(), A::AllSet);
    EXPECT_EQ(a.getGradientTrivalueFlags(), 7u);
    EXPECT_EQ(a.getGradientsSupported(), 0u);
    EXPECT_EQ(a.getPaletteItem(), -1);
    EXPECT_TRUE(a.getDiffuseColor() == A::mygBlackColor);
    EXPECT_TRUE(a.getTexCenter() == A::mygCenterVector);
}

TEST(KxAppearanceTest, ClearingLeavesValuesButHidesThem) {
    KxAppearance a;
    a.setDiffuseColor(SbColor(1, 0, 0));
    EXPECT_TRUE(a.getDiffuseColor() == SbColor(1, 0, 0));
    EXPECT_EQ(a.getValidFlags() & A::DiffuseColorSet, A::DiffuseColorSet);
    a.clear(A::DiffuseColorSet);
    EXPECT_TRUE(a.getDiffuseColor() == A::mygBlackColor);
    a.setUrl(SbString("file:///tmp/t.png"));
    a.setUrlCopy(1);
    a.clear(A::UrlSet);
    EXPECT_NE(a.getTrivalueFlags() & A::UrlCopySet, 0u);
    EXPECT_EQ(a.isUrlCopy(), 0);
    // Only the exact AllSet resets the page bookkeeping.
    a.setPage(A::PALETTE_PAGE);
    a.setPaletteItem(3);
    a.setPrefersCustomAppearance(1);
    a.clear(0xFFFFFFFFu);
    EXPECT_EQ(a.getPaletteItem(), 3);
    a.clear(A::AllSet);
    EXPECT_EQ(a.getPaletteItem(), -1);
    EXPECT_EQ(a.getPage(), A::NO_PAGE);
    EXPECT_EQ(a.prefersCustomAppearance(), 0);
}

TEST(KxAppearanceTest, GradientsNeedSupportAndAllThreeParts) {
    KxAppearance a;
    a.setGradientType(A::RadialGradient);
    EXPECT_EQ(a.getGradientType(), A::NoGradient);
    a.addGradientSupported(A::RadialGradient);
    EXPECT_EQ(a.isGradientSupported(A::RadialGradient), 1);
    EXPECT_EQ(a.isGradientSupported(A::LinearGradient), 0);
    a.setGradientType(A::RadialGradient);
    EXPECT_EQ(a.getGradientType(), A::RadialGradient);
    EXPECT_EQ(a.getGradientTrivalueFlags(), 6u);
    EXPECT_NE(a.getTrivalueFlags() & A::GradientSet, 0u);
    a.setGradientBLColor(SbColor(1, 1, 0));
    a.setGradientTRColor(SbColor(0, 1, 1));
    EXPECT_EQ(a.getTrivalueFlags() & A::GradientSet, 0u);
    EXPECT_TRUE(a.getGradientTRColor() == SbColor(0, 1, 1));
    EXPECT_TRUE(A::getGradientString(-1) == QbString("None"));
    EXPECT_TRUE(A::getUrlComponentsString(0) == QbString(""));
    EXPECT_TRUE(A::getUrlComponentsString(5) == QbString(""));
    EXPECT_TRUE(A::getUrlComponentsString(3) == QbString("Color"));
}

// A target with a texture and a pasted black diffuse colour.
TEST(KxAppearanceTest, BlackDiffuseOntoATexture) {
    struct Case {
        const char* name;
        uint32_t flags;
        bool changeable;
        SbColor expected;
        bool logs;
    } cases[] = {
        {"colours, diffuse changeable", A::AllColorSet, true, SbColor(0.001f, 0.001f, 0.001f),
         false},
        {"colours, diffuse fixed", A::AllColorSet, false, SbColor(0, 0, 0), true},
        {"everything", A::AllSet, true, SbColor(0, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxAppearance target;
        target.setUrl(SbString("file:///textures/wood.png"));
        target.setDiffuseColor(SbColor(1, 1, 1));
        KxAppearance pasted;
        pasted.setDiffuseColor(SbColor(0, 0, 0));
        pasted.setLit(1);
        if (!c.changeable) {
            // The target's own black diffuse, which its elements do not let change.
            target.setDiffuseColor(SbColor(0, 0, 0));
            target.restrictChangeable(A::DiffuseColorSet);
        }
        testing::internal::CaptureStderr();
        pasted.setPasteFlags(target, c.flags, 0);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(pasted.getDiffuseColor() == c.expected) << pasted.getDiffuseColor()[0];
        EXPECT_EQ(log.find("KxAppearance: Cannot paste black diffuseColor onto texture.") !=
                      std::string::npos,
                  c.logs)
            << log;
    }
}

TEST(KxAppearanceTest, DefaultsAreFilledOnce) {
    A::initialize();
    const KxAppearance& asset = A::mygDefAssetAppearance;
    EXPECT_TRUE(asset.getDiffuseColor() == SbColor(0, 0.48f, 0.8f));
    EXPECT_EQ(asset.isLit(), 1);
    EXPECT_EQ(asset.getPaletteItem(), 17);
    EXPECT_TRUE(asset.getPaletteName() == QbString("Plastic"));
    EXPECT_NE(asset.getTrivalueFlags() & A::TexCenterSet, 0u);
    EXPECT_NE(asset.getTrivalueFlags() & A::UrlCopySet, 0u);
    EXPECT_EQ(asset.getTrivalueFlags() & A::GradientSet, 0u);
    EXPECT_EQ(asset.getGradientsSupported(), 0xFu);
    EXPECT_EQ(A::mygDefEffectAppearance.getPaletteItem(), 10);
    EXPECT_TRUE(A::mygDefTypeAppearance.getDiffuseColor() == asset.getDiffuseColor());
    A::mygDefAssetAppearance.setPaletteItem(5);
    A::initialize();
    EXPECT_EQ(A::mygDefAssetAppearance.getPaletteItem(), 5);
}

}  // namespace
