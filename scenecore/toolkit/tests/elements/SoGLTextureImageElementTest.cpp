/*
 * Checks how an image becomes a GL texture: how it is resized, which filters and mipmap levels its
 * quality gives, and whether it lands in a texture object or in the display list being built.
 * Images are passed to the element inside a render action, and the recorded GL calls are compared.
 * A test that gets an object holds it with ref and releases it with unref while the state still
 * exists; it can hand the object in again to skip the upload.
 */
#include "RenderTestSupport.h"

#include <scenecore/SoGLDisplayList.h>
#include <scenecore/SoGLTextureImageElement.h>

#include <cstdio>

namespace {

using Lines = std::vector<std::string>;

class SoGLTextureImageElementTest : public RenderTest {
protected:
    // Loads a w x h image of `components` at `quality`; answers the object made.
    SoGLDisplayList* load(SoGLRenderAction* a, int w, int h, int components, float quality,
                          const unsigned char* bytes, SoGLDisplayList* object = nullptr) {
        // The wraps differ, repeat across and clamp down, so a mix-up of the two would show in the
        // recorded parameters. A null object asks the element to make one.
        return SoGLTextureImageElement::set(a->getState(), a->getCurPathTail(),
                                            SbVec2s(static_cast<short>(w), static_cast<short>(h)),
                                            components, bytes, quality, GL_REPEAT, GL_CLAMP,
                                            GL_MODULATE, SbColor(0, 0, 0), object);
    }

    Recording gl;
};

// Writes bytes the way the recorder prints them, two hex digits each with spaces between: {0, 80}
// gives "00 50".
std::string hexBytes(const std::vector<unsigned char>& bytes) {
    std::string text;
    // Room for a space, two digits and the closing zero.
    char pair[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(pair, sizeof pair, i ? " %02x" : "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

}  // namespace

TEST_F(SoGLTextureImageElementTest, ImagesAreSizedForOpenGLAndLoadedIntoATextureObject) {
    // The low limit forces the height of 100 to shrink to 64.
    gl.recorder.setValue(GL_MAX_TEXTURE_SIZE, {64});
    // 3 x 100 RGB: texel (x, y) is (80 x, y, 0).
    std::vector<unsigned char> image;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 3; ++x)
            image.insert(image.end(),
                         {static_cast<unsigned char>(80 * x), static_cast<unsigned char>(y), 0});
    renderFn([&](SoGLRenderAction* a) {
        gl.take();
        SoGLDisplayList* object = load(a, 3, 100, 3, 0.5f, image.data());
        ASSERT_NE(object, nullptr);
        // The reference keeps the object alive for the second load below.
        object->ref();
        Lines lines = gl.take();
        EXPECT_EQ(lines.front(), "glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE)");
        std::vector<std::string> params = gl.recorder.linesStartingWith("glTexParameteri(");
        EXPECT_EQ(lines[lines.size() - 2],
                  "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP)");
        // Width 3 becomes 32 and height 100 the maximum, nearest texel each:
        // a row holds 11 texels of column 0, 10 of column 1, then column 2;
        // row 1 samples source row 1.
        std::vector<unsigned char> shown;
        // The recorded line shows only the first 128 bytes. Texels add three bytes each, so the
        // loop stops after 43 of them, at 129 bytes, with all of row 0 and 11 texels of row 1, and
        // the extra byte is then cut off.
        for (int i = 0; shown.size() < 128; ++i) {
            int x = i % 32, y = i / 32;
            shown.insert(shown.end(), {static_cast<unsigned char>(x < 11   ? 0
                                                                  : x < 21 ? 80
                                                                           : 160),
                                       static_cast<unsigned char>(y * 100 / 64), 0});
        }
        shown.resize(128);
        EXPECT_EQ(lines.back(),
                  "glTexImage2D(GL_TEXTURE_2D, 0, 3, 32, 64, 0, GL_RGB, "
                  "GL_UNSIGNED_BYTE, " +
                      hexBytes(shown) + " ...)");
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST)"),
                  lines.end());

        // Given the object back, the element only binds it.
        EXPECT_EQ(load(a, 3, 100, 3, 0.5f, image.data(), object), object);
        EXPECT_EQ(gl.count("glTexImage2D("), 0u);
        EXPECT_EQ(gl.take().back(), "glBindTexture(GL_TEXTURE_2D, 1)");
        object->unref(a->getState());
    });
}

TEST_F(SoGLTextureImageElementTest, QualityChoosesTheFiltersAndMipmaps) {
    struct Case {
        const char* name;
        int side;
        float quality;
        const char* minFilter;
        const char* magFilter;
        // Expected glTexImage2D calls, one for each mipmap level: side 64 halves through 32, 16,
        // 8, 4 and 2 to 1, which makes 7, and side 16 makes 5. The small image has its levels
        // loaded although its filters stay nearest.
        size_t levels;
    };
    const Case cases[] = {
        {"low", 64, 0.5f, "GL_NEAREST", "GL_NEAREST", 1},
        {"linear", 64, 0.6f, "GL_LINEAR", "GL_NEAREST", 1},
        {"mipmapped", 64, 0.75f, "GL_NEAREST_MIPMAP_LINEAR", "GL_LINEAR", 7},
        {"best", 64, 0.95f, "GL_LINEAR_MIPMAP_LINEAR", "GL_LINEAR", 7},
        {"small keeps nearest", 16, 0.95f, "GL_NEAREST", "GL_NEAREST", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> image(static_cast<size_t>(c.side * c.side * 4), 0x80);
        renderFn([&](SoGLRenderAction* a) {
            gl.take();
            // No object is passed, so each case uploads its image afresh instead of binding an
            // earlier one.
            SoGLDisplayList* object = load(a, c.side, c.side, 4, c.quality, image.data());
            object->ref();
            EXPECT_EQ(
                gl.count(std::string("glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, ") +
                         c.minFilter + ")"),
                1u);
            EXPECT_EQ(
                gl.count(std::string("glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, ") +
                         c.magFilter + ")"),
                1u);
            EXPECT_EQ(gl.count("glTexImage2D("), c.levels);
            object->unref(a->getState());
        });
    }
}

TEST_F(SoGLTextureImageElementTest, InsideACacheTheImageGoesIntoTheList) {
    std::vector<unsigned char> image(16 * 16 * 3, 0x40);
    SoGLDisplayList* made = nullptr;
    Graph<> g;
    auto* cached = g.add(new CachingGroup(2, FALSE));
    // The load has to run below the caching group, so that it happens while a list is being built.
    cached->addChild(new FnNode([&](SoGLRenderAction* a) {
        made = SoGLTextureImageElement::set(a->getState(), a->getCurPathTail(), SbVec2s(16, 16), 3,
                                            image.data(), 0.5f, GL_REPEAT, GL_REPEAT, GL_MODULATE,
                                            SbColor(0, 0, 0), nullptr);
    }));
    SoGLRenderAction action(SbViewportRegion(100, 100));
    action.setCacheContext(uniqueContext());
    action.apply(g.root);
    // No object is made: texture 0, GL's default, is bound instead, and no texture name is
    // generated.
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(gl.recorder.linesStartingWith("glBindTexture("),
              Lines{"glBindTexture(GL_TEXTURE_2D, 0)"});
    EXPECT_EQ(gl.count("glGenTextures("), 0u);
}
