/*
 * Draws a square of two triangles under different bindings, materials and options, and checks the
 * recorded GL calls. The tests cover the choice of drawing routine, the split into two passes, and
 * the cases where a draw must send no geometry. Expected counts follow from the square: 2 faces, 6
 * corners, 4 shared points.
 */
#include "GlViewFixture.h"

#include <render_gl/TeskGlTexture.h>

#include <algorithm>

namespace {

const float kGrey[3] = {0.5f, 0.5f, 0.5f};

// Four corner colours and normals for the square.
struct Attributes {
    // These vectors are declared before the array objects that are given their data, so they are
    // destroyed after those are released.
    std::vector<float> colors{1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0};
    std::vector<float> normals{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    std::vector<float> texCoords{0, 0, 1, 0, 1, 1, 0, 1};
    Held<TeskColorArray> colorArray{new TeskColorArray};
    Held<TeskNormalArray> normalArray{new TeskNormalArray};
    Held<TeskTexCoordArray> texArray{new TeskTexCoordArray};
    Attributes() {
        colorArray->setData(colors.data(), 4);
        normalArray->setData(normals.data(), 4);
        texArray->setData(texCoords.data(), 4);
    }
};

// The caller takes over the new object's reference and has to release it, which the tests do with
// Held. The pixels are static, so they outlive the texture.
TeskGlTexture* luminanceTexture() {
    static const uint8_t pixels[4] = {255, 255, 255, 255};
    TeskImage image;
    image.pixels = pixels;
    image.width = image.height = 2;
    image.format = TESK_PIXELS_L;
    auto* texture = new TeskGlTexture;
    texture->setImage(&image);
    return texture;
}

}  // namespace

// Each case gets its own view and square, because a face set remembers bindings from earlier draws
// and these change the routine it picks.
TEST(TeskGlFaceSetTest, RoutineFollowsBindingsAndRenderState) {
    struct Case {
        const char* name;
        bool lit;
        bool textured;
        uint32_t flags;  // colours and normals per vertex
        bool colors, normals, texCoords;
        bool litBefore;  // drawn lit once first: its bindings stay
        int32_t routine;
    };
    const uint32_t perVertexColors = TESK_FACE_COLOR_PER_VERTEX;
    const uint32_t perVertexBoth = TESK_FACE_COLOR_PER_VERTEX | TESK_FACE_NORMAL_PER_VERTEX;
    // The second and fourth cases have the same flags and arrays and are both unlit. Drawn lit
    // first, the set stays with immediate calls and reports 12; drawn fresh, it uses arrays and
    // reports 44. Below, routines from 32 up are expected to call glDrawElements and lower ones to
    // send each vertex. A normal per face needs the second way when lit, since a vertex array has
    // one normal per point, not per triangle.
    const Case cases[] = {
        {"face normals, vertex colours, lit", true, false, perVertexColors, true, true, false,
         false, 14},
        {"the same drawn unlit: normals dropped", false, false, perVertexColors, true, true, false,
         true, 12},
        {"compact lists with normals and texture", true, true, perVertexBoth, false, true, true,
         false, 51},
        {"vertex colours only, unlit: compact", false, false, perVertexColors, true, true, false,
         false, 44},
        {"plain vertices, unlit", false, false, perVertexBoth, false, false, false, false, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingView v;
        Square square;
        Attributes a;
        // The second argument names both bits, so a bit missing from c.flags is cleared instead of
        // keeping its default.
        square.faces->setFlags(c.flags, TESK_FACE_COLOR_PER_VERTEX | TESK_FACE_NORMAL_PER_VERTEX);
        if (c.colors) square.faces->setColors(a.colorArray.get());
        if (c.normals) {
            // Per face: one normal for each of the two triangles.
            square.faces->setNormals(a.normalArray.get());
        }
        if (c.texCoords) square.faces->setTexCoords(a.texArray.get());
        Held<TeskGlMaterial> material(new TeskGlMaterial);
        // The diffuse colour is what makes the material lit; without it the square is drawn unlit.
        if (c.lit) material->setDiffuseColor(kGrey);
        Held<TeskGlTexture> texture(c.textured ? luminanceTexture() : nullptr);
        if (c.textured) {
            // 2 × 2 pixels of 3 bytes make 12. This image takes the place of the luminance one
            // before the first draw.
            static const uint8_t rgb[12] = {};
            TeskImage image;
            image.pixels = rgb;
            image.width = image.height = 2;
            image.format = TESK_PIXELS_RGB;
            texture->setImage(&image);
            material->setTexture(texture.get());
        }
        if (c.litBefore) {
            Held<TeskGlMaterial> lit(new TeskGlMaterial);
            lit->setDiffuseColor(kGrey);
            v.view->setMaterial(lit.get());
            square.faces->draw(v.view.get());
            // Drops the calls of the lit draw, so that the counts below cover only the second one.
            v.rec().clear();
        }
        v.view->setMaterial(material.get());
        ASSERT_TRUE(square.faces->draw(v.view.get()));
        EXPECT_EQ(square.faces->getLastRoutine(), c.routine);
        if (c.routine >= 32) {
            // The -1 that ends each face is gone: 0 1 2 -1 0 2 3 -1 becomes two triangles with 6
            // indices.
            EXPECT_TRUE(v.has("glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, 0 1 2 0 2 3)"));
            // Normals are sent only for lighting: the fourth case has a normal array but is unlit,
            // so 0 pointers are expected.
            EXPECT_EQ(v.lines("glNormalPointer(").size(), c.normals && c.lit ? 1u : 0u);
            EXPECT_EQ(v.lines("glColorPointer(").size(), c.colors ? 1u : 0u);
            EXPECT_EQ(v.lines("glTexCoordPointer(").size(), c.texCoords ? 1u : 0u);
        } else {
            // Immediate: a colour at each of the 6 corners (after the unlit
            // material's own), a normal per triangle.
            EXPECT_EQ(v.lines("glColor4f(").size(), c.lit ? 6u : 7u);
            EXPECT_EQ(v.lines("glNormal3fv(").size(), c.lit ? 2u : 0u);
            EXPECT_EQ(v.lines("glVertex3fv(").size(), 6u);
        }
    }
}

// The first pass draws the corners in black, so that only the highlights give light, and the
// second adds the textured colours on top. The test cuts the record in two at the blend call that
// switches to adding, then checks each part by itself.
TEST(TeskGlFaceSetTest, SecondPassAddsRealColoursOverBlackOnes) {
    RecordingView v;
    v.view->setRenderOptions(TESK_OPT_MULTIPASS, TESK_OPT_MULTIPASS);
    Square square;
    Attributes a;
    square.faces->setColors(a.colorArray.get());
    // Lit, highlights and a texture without alpha: two passes.
    Held<TeskGlMaterial> material(new TeskGlMaterial);
    material->setDiffuseColor(kGrey);
    material->setSpecularColor(kGrey);
    Held<TeskGlTexture> texture(luminanceTexture());
    material->setTexture(texture.get());
    v.view->setMaterial(material.get());
    ASSERT_TRUE(square.faces->draw(v.view.get()));

    const std::vector<std::string>& lines = v.rec().lines();
    auto additive = std::find(lines.begin(), lines.end(), "glBlendFunc(GL_SRC_ALPHA, GL_ONE)");
    // Has to stop the test here: the ranges below start or end at this iterator.
    ASSERT_NE(additive, lines.end());
    // Collects the colour calls of one part of the record. rfind with position 0 can match only at
    // the start of a line, so it works as a prefix test.
    auto colours = [](auto from, auto to) {
        std::vector<std::string> found;
        std::copy_if(from, to, std::back_inserter(found),
                     [](const std::string& l) { return l.rfind("glColor4f(", 0) == 0; });
        return found;
    };
    std::vector<std::string> first = colours(lines.begin(), additive);
    std::vector<std::string> second = colours(additive, lines.end());
    ASSERT_EQ(first.size(), 6u);
    for (const std::string& l : first) EXPECT_EQ(l, "glColor4f(0, 0, 0, 1)");
    ASSERT_EQ(second.size(), 6u);
    // The first corner uses point 0, whose colour in Attributes is red.
    EXPECT_EQ(second[0], "glColor4f(1, 0, 0, 1)");
    // The highlight pass sends no texture coordinates; the second does.
    EXPECT_EQ(std::count_if(lines.begin(), additive,
                            [](const std::string& l) { return l.rfind("glTexCoord2fv(", 0) == 0; }),
              0);
    EXPECT_GT(std::count_if(additive, lines.end(),
                            [](const std::string& l) { return l.rfind("glTexCoord2fv(", 0) == 0; }),
              0);
    EXPECT_TRUE(v.has("glDepthFunc(GL_LESS)"));
    // The pass number is back at 0, so the next draw with this material starts from the first
    // pass.
    EXPECT_EQ(material->getCurrentPass(), 0);
}

// The three attempts share one view and one square, and each removes the obstacle of the one
// before, so that only the newly added one can stop the draw.
TEST(TeskGlFaceSetTest, NothingIsDrawnThatCannotBe) {
    RecordingView v;
    Held<TeskGlMaterial> material(new TeskGlMaterial);
    Square square;
    // No current material: nothing.
    EXPECT_FALSE(square.faces->draw(v.view.get()));
    // Without a material not even a state call is made. The later attempts check only the calls
    // that send geometry.
    EXPECT_TRUE(v.rec().lines().empty());
    // An invisible material: nothing.
    material->setTransparency(1);
    v.view->setMaterial(material.get());
    EXPECT_FALSE(square.faces->draw(v.view.get()));
    EXPECT_TRUE(v.lines("glBegin(").empty());
    // Coordinates whose indices do not fit: the set does not prepare.
    material->setTransparency(0);
    // The square has 4 points, so the valid indices are 0 to 3 and 9 points past the end.
    square.index[1] = 9;
    square.faces->setCoordIndex(square.index.data(), int32_t(square.index.size()));
    square.faces->draw(v.view.get());
    EXPECT_TRUE(v.lines("glBegin(").empty());
    EXPECT_TRUE(v.lines("glDrawElements(").empty());
    // No routine was used. The value is -1 because 0 and up are left for routine numbers.
    EXPECT_EQ(square.faces->getLastRoutine(), -1);
}
