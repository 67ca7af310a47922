/*
 * Exercises the appearance value without a document: what its setters, clear, paste and texture
 * probing do to the fields and to the flag words that describe them. A field that is not valid is
 * trivalue, and its getter then answers with a default, so many checks read the flags and the
 * getter together. The texture tests write real files to a scratch directory, because the
 * capabilities follow from what the image contains. The default appearances are static, so a
 * change made to them in one test is visible to those that run later in the same process.
 */
#include <assetkit/KxAppearance.h>
#include <basics/QbTaskRegistrar.h>
#include <gtest/gtest.h>
#include <imageload/YpImage.h>
#include <testsupport/ScratchDir.h>

#include <vector>

#include <string>

namespace {

using A = KxAppearance;

// A new value has no field valid, changeable or settable, and each field is trivalue. Getters can
// still be called and answer with fixed defaults, such as black, the centre vector or palette item
// -1.
TEST(KxAppearanceTest, ADefaultValueKnowsNothing) {
    KxAppearance a;
    EXPECT_EQ(a.getValidFlags(), 0u);
    EXPECT_EQ(a.getChangeableFlags(), 0u);
    EXPECT_EQ(a.getUISettableFlags(), 0u);
    EXPECT_EQ(a.getTrivalueFlags(), A::AllSet);
    // One bit each for the gradient type and its two colours: 1 + 2 + 4 = 7.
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
    // The getter goes by the valid flag, so after the clear it answers black although red was set.
    a.clear(A::DiffuseColorSet);
    EXPECT_TRUE(a.getDiffuseColor() == A::mygBlackColor);
    a.setUrl(SbString("file:///tmp/t.png"));
    a.setUrlCopy(1);
    // The copy flag means nothing without a url, so clearing the url makes it trivalue as well and
    // isUrlCopy falls back to 0.
    a.clear(A::UrlSet);
    EXPECT_NE(a.getTrivalueFlags() & A::UrlCopySet, 0u);
    EXPECT_EQ(a.isUrlCopy(), 0);
    // Only the exact AllSet resets the page bookkeeping.
    a.setPage(A::PALETTE_PAGE);
    a.setPaletteItem(3);
    a.setPrefersCustomAppearance(1);
    // This mask contains the bits of AllSet and more, yet the palette item stays 3: the reset
    // tests for equality, not for the bits being present.
    a.clear(0xFFFFFFFFu);
    EXPECT_EQ(a.getPaletteItem(), 3);
    a.clear(A::AllSet);
    EXPECT_EQ(a.getPaletteItem(), -1);
    EXPECT_EQ(a.getPage(), A::NO_PAGE);
    EXPECT_EQ(a.prefersCustomAppearance(), 0);
}

TEST(KxAppearanceTest, GradientsNeedSupportAndAllThreeParts) {
    KxAppearance a;
    // Setting a type that has not been added as supported is ignored, so support has to be added
    // first.
    a.setGradientType(A::RadialGradient);
    EXPECT_EQ(a.getGradientType(), A::NoGradient);
    a.addGradientSupported(A::RadialGradient);
    EXPECT_EQ(a.isGradientSupported(A::RadialGradient), 1);
    EXPECT_EQ(a.isGradientSupported(A::LinearGradient), 0);
    a.setGradientType(A::RadialGradient);
    EXPECT_EQ(a.getGradientType(), A::RadialGradient);
    // Setting the type removes bit 1 from 7 and leaves 6, the two colours. The gradient as a whole
    // stays trivalue until both of those are set too.
    EXPECT_EQ(a.getGradientTrivalueFlags(), 6u);
    EXPECT_NE(a.getTrivalueFlags() & A::GradientSet, 0u);
    a.setGradientBLColor(SbColor(1, 1, 0));
    a.setGradientTRColor(SbColor(0, 1, 1));
    EXPECT_EQ(a.getTrivalueFlags() & A::GradientSet, 0u);
    EXPECT_TRUE(a.getGradientTRColor() == SbColor(0, 1, 1));
    // Numbers without a name get a fallback: -1 gives the gradient name "None", while the
    // component counts 0 and 5 give an empty string.
    EXPECT_TRUE(A::getGradientString(-1) == QbString("None"));
    EXPECT_TRUE(A::getUrlComponentsString(0) == QbString(""));
    EXPECT_TRUE(A::getUrlComponentsString(5) == QbString(""));
    EXPECT_TRUE(A::getUrlComponentsString(3) == QbString("Color"));
}

// A target with a texture and a pasted black diffuse colour.
TEST(KxAppearanceTest, BlackDiffuseOntoATexture) {
    // Pasting colours alone lifts black to 0.001 per channel if the target's diffuse colour may
    // change. If it may not, the black stays and a warning is logged. A paste of AllSet keeps the
    // black and logs nothing.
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
        // gtest allows one stderr capture at a time, so each case ends its own before the next one
        // starts.
        testing::internal::CaptureStderr();
        // The call adjusts the pasted value to suit the target, so the result is read from pasted
        // and not from target.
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
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncSetKxAppearanceDefaults")));
    SetKxAppearanceDefaults();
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
    // The item was filled in as 17. If the second initialize filled the defaults again, the 5 set
    // here would be lost.
    A::mygDefAssetAppearance.setPaletteItem(5);
    A::initialize();
    EXPECT_EQ(A::mygDefAssetAppearance.getPaletteItem(), 5);
}

}  // namespace

namespace {

// Textures of each component count decide which material fields the
// inspector may offer.
TEST(KxAppearanceTextureTest, TheTexturesComponentsDecideTheCapabilities) {
    testsupport::ScratchDir dir{"appearance"};
    // A texture with colour takes diffuse and gradient out of the inspector's hands, and one with
    // alpha takes transparency. YpRGB therefore loses the first two and keeps transparency. The
    // texture scale stays settable for all four formats.
    struct Case {
        int32_t colorFormat;
        bool diffuse, transparency, gradient, transform;
    } cases[] = {{YpLuminance, true, true, true, true},
                 {YpLuminanceAlpha, true, false, true, true},
                 {YpRGB, false, true, false, true},
                 {YpRGBA, false, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colorFormat);
        const std::string path = dir.file("tex" + std::to_string(c.colorFormat) + ".png");
        // 8 * 8 * 4 = 256 bytes are enough for the widest format; the narrower ones use just the
        // front of the buffer.
        std::vector<unsigned char> pixels(8 * 8 * 4, 128);
        YpImage image(YpRenderBottomUp, pixels.data(), 8, 8, c.colorFormat, 1);
        ASSERT_EQ(image.writeImage(path), YpSuccess);
        KxAppearance a;
        // A new appearance has no UI-settable flags, so the fields are set first. A flag missing
        // at the end was then taken away by the texture.
        a.setDiffuseColor(SbColor(1, 1, 1));
        a.setTransparency(0.5f);
        a.setTexScale(SbVec2f(2, 2));
        a.addGradientSupported(KxAppearance::VerticalGradient);
        ASSERT_EQ(a.setUrlFile(SbString(path.c_str())), 1);
        // The url has to be in place by now, since the component count of its texture decides
        // which flags remain.
        a.updateCapabilities();
        EXPECT_EQ(a.getUrlComponents(), c.colorFormat);
        EXPECT_EQ(a.getUrlWidth(), 8);
        const uint32_t ui = a.getUISettableFlags();
        EXPECT_EQ((ui & KxAppearance::DiffuseColorSet) != 0, c.diffuse);
        EXPECT_EQ((ui & KxAppearance::TransparencySet) != 0, c.transparency);
        EXPECT_EQ((ui & KxAppearance::GradientSet) != 0, c.gradient);
        EXPECT_EQ((ui & KxAppearance::TexScaleSet) != 0, c.transform);
    }
}

TEST(KxAppearanceTextureTest, AnUnreadableTextureIsProbedOnce) {
    testsupport::ScratchDir dir{"appearance"};
    const std::string path = dir.write("broken.png", "not an image");
    KxAppearance a;
    // Setting the url succeeds because the path can be converted; the contents are not looked at
    // until a getter asks for the components or the size.
    ASSERT_EQ(a.setUrlFile(SbString(path.c_str())), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(a.getUrlComponents(), 0);
    EXPECT_EQ(a.getUrlWidth(), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    // Two getters ran inside the capture, so a second probe would have logged this line twice. The
    // search from at + 1 looks for that repeat.
    const std::string line = "KxAppearance: Unable to read texture via YpImage:\n   " + path;
    const size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << log;
    // Probed once: asking again reads nothing.
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << log;
    // A name that is no local path cannot become a URL.
    testing::internal::CaptureStderr();
    EXPECT_EQ(a.setUrlFile(SbString("relative/name.png")), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("KxAppearance: Failed to convert"),
              std::string::npos);
}

}  // namespace
