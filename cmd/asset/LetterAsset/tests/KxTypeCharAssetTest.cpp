/*
 * Checks how one character's format becomes geometry, colours, texture coordinates and a choice of
 * what to display. The outline supplies the front face, the profile says how many rings of points
 * to extrude from it, and the results land in fields of the asset's property table, where the
 * tests read them. Later changes come in through setFormat, setUrl or table values followed by an
 * update call such as appearanceChanged. The asset must be destroyed before the shared prototype
 * definition is released.
 */
#include <LetterAsset/KxTypeCharAsset.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxMetaMgr.h>
#include <imageload/YpImage.h>
#include <managers/KxAssetMgr.h>
#include <scenecore/SbColor.h>
#include <scenecore/SbString.h>
#include <scenecore/SoMFColor.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/ZvTransform.h>

#include <cmath>

#include "LetterAssetFixture.h"

namespace {

class KxTypeCharAssetTest : public LetterAssetTest {
protected:
    void SetUp() override {
        LetterAssetTest::SetUp();
        KxJwAssetObject::initClass();
    }
    // The order matters: the characters go first, then the prototype definition they share, then
    // what the base fixture set up.
    void TearDown() override {
        for (KxTypeCharAsset* asset : assets) {
            asset->destroy();
            delete asset;
        }
        KxTypeCharAsset::releaseProtoDef();
        LetterAssetTest::TearDown();
    }
    // The fixture owns the asset from here on, so a test must not delete it. It has no manager,
    // and genVrml fills it from the format.
    KxTypeCharAsset* make(const KxTypeFormat& format) {
        auto* asset = new KxTypeCharAsset(nullptr);
        assets.push_back(asset);
        asset->genVrml(format);
        return asset;
    }
    static KxTypeFormat letter(unsigned long character, KxProfileType profile) {
        KxTypeFormat format;
        format.setFontAttribs(QbString("Arial"), QbString("Regular"), QbString("Western"));
        format.setCharacter(character);
        format.setProfileType(profile);
        return format;
    }
    template <class Field>
    static Field* field(KxTypeCharAsset* asset, const char* name) {
        // Gives null when the table has no such field or when the field is of another type.
        return dynamic_cast<Field*>(asset->getPropertyTable().getField(QbString(name)));
    }
    std::vector<KxTypeCharAsset*> assets;
};

// An unbevelled prism: front, two triangles per contour edge between the two
// rings, and the front reversed on the back ring.
TEST_F(KxTypeCharAssetTest, AFlatProfileExtrudesAPrism) {
    KxTypeCharAsset* asset = make(letter(U'O', PROFILE_FLAT));
    const KxOutlineInfo& outline = asset->getFormat().getOutlineInfo();
    // N is the number of outline points and K the number of entries in the front's triangle list,
    // separators included.
    const int N = outline.getCoordField()->getNum();
    const int K = outline.getCoordIndexField()->getNum();
    const SoMFInt32& edges = *outline.getEdgeCoordIndexField();
    int edgeCount = 0;
    // A closed contour has as many edges as points, so counting the entries other than -1 gives
    // the number of side walls.
    for (int i = 0; i < edges.getNum(); ++i) edgeCount += edges[i] != -1;
    auto* coord = field<SoMFVec3f>(asset, "coord");
    auto* coordIndex = field<SoMFInt32>(asset, "coordIndex");
    ASSERT_TRUE(coord && coordIndex);
    ASSERT_GT(N, 0);
    EXPECT_EQ(coord->getNum(), 2 * N);
    // Front, sides and back: each edge takes two triangles of 4 entries. A square outline would
    // have K = 8 and 4 edges, giving 8 + 32 + 8 = 48.
    EXPECT_EQ(coordIndex->getNum(), K + 2 * 4 * edgeCount + K);
    for (int i = 0; i < N; ++i) {
        EXPECT_EQ((*coord)[i][2], 0.0f);
        // The flat profile has two points and so two rings: the first at z = 0, the second 0.5
        // behind it with the same x.
        EXPECT_FLOAT_EQ((*coord)[N + i][2], -0.5f);
        EXPECT_EQ((*coord)[N + i][0], (*coord)[i][0]);
    }
    // The back face: the front's first triangle, reversed and moved to ring 1.
    const int last = coordIndex->getNum();
    EXPECT_EQ((*coordIndex)[last - 1], -1);
    EXPECT_EQ((*coordIndex)[last - 2], (*coordIndex)[0] + N);
    EXPECT_EQ((*coordIndex)[last - 3], (*coordIndex)[1] + N);
    EXPECT_EQ((*coordIndex)[last - 4], (*coordIndex)[2] + N);
    float crease = 0;
    asset->getPropertyTable().getValue(QbString("creaseAngle"), crease);
    // The crease angle is 30 degrees in radians.
    EXPECT_NEAR(crease, M_PI / 6, 1e-6);
    int flat = -1;
    asset->getPropertyTable().getValue(QbString("isFlat"), flat);
    EXPECT_EQ(flat, 0);
    // An estimate rather than an exact count: K is divided by 3 and the edge list is counted with
    // its separators.
    EXPECT_EQ(asset->getApproxPolygons(), 2 * (K / 3) + 2 * edges.getNum());
}

TEST_F(KxTypeCharAssetTest, ABevelMovesOnlyTheInnerRings) {
    KxTypeCharAsset* asset = make(letter(U'I', PROFILE_BEVEL));
    const int N = asset->getFormat().getOutlineInfo().getCoordField()->getNum();
    auto* coord = field<SoMFVec3f>(asset, "coord");
    // The bevel profile has 4 points, hence 4 rings of N points each. Rings 0 and 3 keep the
    // outline, ring 1 is pushed outwards.
    ASSERT_EQ(coord->getNum(), 4 * N);
    float front = 0, ring1 = 0;
    for (int i = 0; i < N; ++i) {
        EXPECT_EQ((*coord)[3 * N + i][0], (*coord)[i][0]);
        front = std::max(front, (*coord)[i][0]);
        ring1 = std::max(ring1, (*coord)[N + i][0]);
    }
    // The bevel stands out by the profile scale.
    EXPECT_NEAR(ring1 - front, 0.02f, 0.005f);
    float crease = -1;
    asset->getPropertyTable().getValue(QbString("creaseAngle"), crease);
    EXPECT_GT(crease, 0.0f);
}

// Without a profile there is one ring only, the outline itself, and isFlat is set.
TEST_F(KxTypeCharAssetTest, NoProfileGivesFlatTextFromTheOutline) {
    KxTypeFormat format = letter(U'A', PROFILE_NONE);
    format.setOneSided(true);
    KxTypeCharAsset* asset = make(format);
    int flat = 0, oneSided = 0;
    asset->getPropertyTable().getValue(QbString("isFlat"), flat);
    asset->getPropertyTable().getValue(QbString("oneSided"), oneSided);
    EXPECT_EQ(flat, 1);
    EXPECT_EQ(oneSided, 1);
    EXPECT_EQ(field<SoMFVec3f>(asset, "coord")->getNum(),
              asset->getFormat().getOutlineInfo().getCoordField()->getNum());
    // A size-only change rescales without touching the geometry.
    KxTypeFormat size(KxTypeFormat::FontSizeValid);
    // The mask marks only the size as valid, so the other attributes of this format are not
    // applied.
    size.setFontSize(24);
    asset->setFormat(size, false);
    // Size is a scale on x and y while z stays 1, and the reported width grows by the same factor
    // of 24.
    EXPECT_EQ(asset->getScaleTransform()->scale.getValue(), SbVec3f(24, 24, 1));
    EXPECT_FLOAT_EQ(asset->getCharacterWidth(),
                    asset->getFormat().getOutlineInfo().getCharacterWidth() * 24);
}

TEST_F(KxTypeCharAssetTest, GradientColoursFollowTheAxis) {
    KxTypeCharAsset* asset = make(letter(U'A', PROFILE_NONE));
    KxPropertyTable& table = asset->getPropertyTable();
    auto* coord = field<SoMFVec3f>(asset, "coord");
    // Replaces the letter's points with three that differ only in y: one above the gradient, one
    // below it and one halfway.
    coord->setNum(0);
    coord->set1Value(0, 0, 12, 0);
    coord->set1Value(1, 0, -3, 0);
    coord->set1Value(2, 0, 5, 0);
    // Direction 1 runs along y. With a span from 0 to 10, y = 12 and y = -3 are held to the ends
    // and take pure blue and pure red, while y = 5 gives an even mix.
    table.setValue(QbString("gradientDirection"), 1);
    table.setValue(QbString("gradientStart"), SbVec2f(0, 0));
    table.setValue(QbString("gradientEnd"), SbVec2f(0, 10));
    table.setValue(QbString("bottomOrLeftGradColor"), SbColor(1, 0, 0));
    table.setValue(QbString("topOrRightGradColor"), SbColor(0, 0, 1));
    asset->appearanceChanged();
    auto* color = field<SoMFColor>(asset, "color");
    ASSERT_EQ(color->getNum(), 3);
    EXPECT_TRUE((*color)[0] == SbColor(0, 0, 1));
    EXPECT_TRUE((*color)[1] == SbColor(1, 0, 0));
    EXPECT_TRUE((*color)[2] == SbColor(0.5f, 0, 0.5f));
    // Start equal to end on the axis: every point takes c0.
    table.setValue(QbString("gradientEnd"), SbVec2f(0, 0));
    asset->appearanceChanged();
    // With a span of 0 there is nothing to divide by, so the position along the gradient counts as
    // 0.
    EXPECT_TRUE((*color)[0] == SbColor(1, 0, 0));
    int choice = -1;
    table.getValue(QbString("choice"), choice);
    EXPECT_EQ(choice, 2);
}

// Text drawn by the viewer holds plain ASCII only: 0xE9 gives an empty string, and 0x141 comes out
// as its low byte 0x41, the letter A.
TEST_F(KxTypeCharAssetTest, ViewerTextCarriesOnlyPrintableAscii) {
    struct Case {
        unsigned long character;
        const char* text;
    } cases[] = {{0x41, "A"}, {0xE9, ""}, {0x141, "A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        KxTypeFormat format = letter(c.character, PROFILE_NONE);
        format.setVrmlTextFlag(true);
        format.setFontStyle(QbString("Bold Italic"));
        KxTypeCharAsset* asset = make(format);
        // The starting value tells an empty string that was written apart from one that was never
        // touched.
        SbString text("unset"), style;
        asset->getPropertyTable().get1Value(QbString("textString"), 0, text);
        asset->getPropertyTable().getValue(QbString("fontStyle"), style);
        EXPECT_STREQ(text.getString(), c.text);
        EXPECT_STREQ(style.getString(), "BOLDITALIC");
        EXPECT_TRUE(asset->hasClientSideFonts());
    }
}

TEST_F(KxTypeCharAssetTest, HiddenCharactersStayHidden) {
    KxTypeCharAsset* asset = make(letter(U'A', PROFILE_FLAT));
    asset->setVisibility(0);
    KxTypeFormat text(KxTypeFormat::VrmlTextFlagValid);
    text.setVrmlTextFlag(true);
    asset->setFormat(text, false);
    int choice = 0;
    asset->getPropertyTable().getValue(QbString("choice"), choice);
    // A switch set to -1 shows none of its children. The format change must not undo that, though
    // the new choice is remembered.
    EXPECT_EQ(choice, -1);
    asset->setVisibility(1);
    asset->getPropertyTable().getValue(QbString("choice"), choice);
    // Showing the character again selects viewer text, the form chosen while it was hidden.
    EXPECT_EQ(choice, 4);
}

// No TrueType face at all: the character is made, with no geometry.
TEST_F(KxTypeCharAssetTest, AnEmptyCatalogueStillBuildsAnEmptyCharacter) {
    KxOutlineInfo::setFaceSource([] { return std::vector<plat::InstalledFace>{}; });
    KxTypeFormat format = letter(U'W', PROFILE_BEVEL);
    // Precision is part of the outline's key and no other test here sets one, so this outline is
    // not shared with theirs.
    format.setOutlinePrecision(92);
    KxTypeCharAsset* asset = make(format);
    EXPECT_EQ(field<SoMFVec3f>(asset, "coord")->getNum(), 0);
    EXPECT_EQ(field<SoMFInt32>(asset, "coordIndex")->getNum(), 0);
    EXPECT_EQ(asset->getCharacterWidth(), 0.0f);
    EXPECT_EQ(asset->getApproxPolygons(), 0);
}

// What may be set depends on the asset's state: unlit text loses transparency, while texture
// attributes need a texture first.
TEST_F(KxTypeCharAssetTest, CapabilitiesFollowLightingAndText) {
    KxTypeCharAsset* asset = make(letter(U'A', PROFILE_FLAT));
    EXPECT_EQ(asset->okToSet(KxAsset::ATTR_TRANSPARENCY), 1);
    EXPECT_EQ(asset->okToSet(KxAsset::ATTR_COLOR), 1);
    EXPECT_EQ(asset->okToSet(KxAsset::ATTR_TEXTURE), 0);
    EXPECT_EQ(asset->okToSet(KxAsset::Attributes(18)), 1);
    asset->getPropertyTable().setValue(QbString("lit"), 0);
    // The capabilities are worked out again from the lit value just stored in the table.
    asset->updateCapabilities();
    EXPECT_EQ(asset->okToSet(KxAsset::ATTR_TRANSPARENCY), 0);
    EXPECT_EQ(asset->okToSet(KxAsset::ATTR_APPEARANCE_5), 0);
    // An unreadable texture leaves the asset as it was.
    EXPECT_EQ(asset->setUrl(QbString("/nonexistent/texture.png"), nullptr), 0);
    EXPECT_EQ(asset->hasTexture(), 0);
}

// A texture takes over what its pixels carry. RGBA brings colour and transparency, RGB brings
// colour only, and luminance leaves both to be set on the asset.
TEST_F(KxTypeCharAssetTest, TexturesDecideColourAndTransparency) {
    KxTypeCharAsset* asset = make(letter(U'E', PROFILE_NONE));
    struct Case {
        int32_t colorFormat;
        int transparency, color, flatText;
    } cases[] = {{YpRGBA, 0, 0, 0}, {YpRGB, 1, 0, 0}, {YpLuminance, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colorFormat);
        const std::string path = scratch.file("t" + std::to_string(c.colorFormat) + ".png");
        // 64 bytes cover 4 by 4 pixels with four channels. The formats with fewer channels need
        // only the beginning of the buffer.
        std::vector<unsigned char> pixels(4 * 4 * 4, 90);
        YpImage image(YpRenderBottomUp, pixels.data(), 4, 4, c.colorFormat, 1);
        ASSERT_EQ(image.writeImage(path), YpSuccess);
        // One asset loads all three in turn, so every load must replace the capabilities left by
        // the one before.
        ASSERT_EQ(asset->setUrl(QbString(path.c_str()), nullptr), 1);
        EXPECT_EQ(asset->hasTexture(), 1);
        EXPECT_EQ(asset->okToSet(KxAsset::ATTR_TRANSPARENCY), c.transparency);
        EXPECT_EQ(asset->okToSet(KxAsset::ATTR_COLOR), c.color);
        EXPECT_EQ(asset->okToSet(KxAsset::Attributes(18)), c.flatText);
        EXPECT_EQ(asset->okToSet(KxAsset::ATTR_TEXTURE), 1);
    }
    // Texture coordinates span the gradient box; a zero-width axis gives 0.
    KxPropertyTable& table = asset->getPropertyTable();
    table.setValue(QbString("gradientStart"), SbVec2f(0, 0));
    table.setValue(QbString("gradientEnd"), SbVec2f(0, 2));
    // Texture coordinates are kept until marked dirty; the next appearanceChanged then computes
    // them from the new box. With a height of 2, a point at y = 0.5 gets 0.25.
    asset->setTextureCoordsDirty();
    asset->appearanceChanged();
    auto* coord = field<SoMFVec3f>(asset, "coord");
    auto* texCoord = field<SoMFVec2f>(asset, "texCoord");
    ASSERT_EQ(texCoord->getNum(), coord->getNum());
    for (int i = 0; i < coord->getNum(); ++i) {
        EXPECT_EQ((*texCoord)[i][0], 0.0f);
        EXPECT_FLOAT_EQ((*texCoord)[i][1], (*coord)[i][1] / 2);
    }
    // A failed read keeps the texture it had.
    EXPECT_EQ(asset->setUrl(QbString(scratch.write("bad.png", "no image").c_str()), nullptr), 0);
    EXPECT_EQ(asset->hasTexture(), 1);
    // Colour can still be set because the luminance texture, loaded last, is the one that stayed.
    EXPECT_EQ(asset->okToSet(KxAsset::ATTR_COLOR), 1);
}

// A field flagged as default is left out when nodes are written. Saving a copy clears the flag for
// the duration of the write and sets it again afterwards, while a plain save leaves the geometry
// out, since the format is enough to build it again.
TEST_F(KxTypeCharAssetTest, GeometryIsWrittenOnlyForCopies) {
    KxTypeCharAsset* asset = make(letter(U'A', PROFILE_FLAT));
    SoField* coord = asset->getPropertyTable().getField(QbString("coord"));
    EXPECT_TRUE(coord->isDefault());
    asset->preWrite(KxElement::SAVE_COPY);
    EXPECT_FALSE(coord->isDefault());
    asset->postWrite(KxElement::SAVE_COPY);
    EXPECT_TRUE(coord->isDefault());
    asset->preWrite(KxElement::SAVE);
    EXPECT_TRUE(coord->isDefault());
    asset->postWrite(KxElement::SAVE);
    // The record ends with the character's format.
    QbString out;
    asset->write(out);
    // Copied into a std::string at once, because the converted text belongs to a temporary that
    // ends with the statement.
    const std::string text(static_cast<const char*>(QbCharString(out)));
    const std::string format(static_cast<const char*>(QbCharString(asset->getFormat().write())));
    ASSERT_GE(text.size(), format.size() + 1);
    // The one extra character is the space written after the format.
    EXPECT_EQ(text.substr(text.size() - format.size() - 1), format + " ");
}

}  // namespace

namespace {

using KxTypeCharAssetCallbackTest = LetterAssetTest;

// The manager announces every appearance change to its listeners along with the asset concerned,
// so a character has to ignore announcements about others.
TEST_F(KxTypeCharAssetCallbackTest, OnlyItsOwnAppearanceChangeRecolours) {
    KxJwAssetObject::initClass();
    KxMetaMgr meta;
    KxAssetMgr assets(&meta);
    ASSERT_NE(meta.getAssetMgr(), nullptr);
    auto* asset = new KxTypeCharAsset(&meta);
    auto* other = new KxTypeCharAsset(&meta);
    KxTypeFormat format;
    format.setFontAttribs(QbString("Arial"), QbString("Regular"), QbString("Western"));
    format.setCharacter(U'L');
    asset->genVrml(format);
    other->genVrml(format);
    // Only this asset listens; the other one serves as the subject of a foreign announcement.
    asset->addCallbacks();
    KxPropertyTable& table = asset->getPropertyTable();
    table.setValue(QbString("diffuseColor"), SbColor(1, 0, 1));
    auto* color = dynamic_cast<SoMFColor*>(table.getField(QbString("color")));
    ASSERT_NE(color, nullptr);
    ASSERT_GT(color->getNum(), 0);
    assets.invokeAppearanceChangedCallbacks(other);
    // Still the old colour: neither the table write nor the announcement about the other asset
    // recomputed the points' colours.
    EXPECT_FALSE((*color)[0] == SbColor(1, 0, 1));
    assets.invokeAppearanceChangedCallbacks(asset);
    EXPECT_TRUE((*color)[0] == SbColor(1, 0, 1));
    // Unregisters before the asset is deleted, so that the manager, which lives until the end of
    // the test, keeps no callback into it.
    asset->removeCallbacks();
    for (KxTypeCharAsset* a : {asset, other}) {
        a->destroy();
        delete a;
    }
    KxTypeCharAsset::releaseProtoDef();
}

}  // namespace
