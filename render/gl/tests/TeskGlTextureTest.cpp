/*
 * Checks how a texture takes in an image, converts it to a layout OpenGL accepts and sends it when
 * a view uses it. Images come in two ways: setImage converts a whole image at once and lets its
 * pixels go after the upload, while allocate, lock and unlock keep one buffer for a stream of
 * frames. In both, OpenGL is reached only in use(), so conversions are tested without a view and
 * uploads through the recorded calls. The listener and the recorder show that use() does its extra
 * work once per new image.
 */
#include "GlViewFixture.h"

#include <render_gl/TeskGlTexture.h>

namespace {

// The image only points into the vector, so the vector has to live until setImage has read it; a
// temporary must not be passed.
TeskImage imageOf(const std::vector<uint8_t>& pixels, int32_t width, int32_t height, int32_t format,
                  int32_t threshold = 128) {
    TeskImage image;
    image.pixels = pixels.data();
    image.width = width;
    image.height = height;
    image.rowBytes = width;
    image.format = format;
    image.threshold = threshold;
    return image;
}

struct CountingListener : TeskUseListener {
    std::vector<int32_t> told;
    void notify(int32_t what) override { told.push_back(what); }
};

}  // namespace

TEST(TeskGlTextureTest, LayoutsConvertIntoWhatOpenGLTakes) {
    struct Case {
        const char* name;
        int32_t format;
        std::vector<uint8_t> source;  // two pixels
        int components;
        GLenum glFormat;
        std::vector<uint8_t> converted;
    };
    // In the packed layout the top three bits of a byte are green, times 4, and the low five are
    // blue, times 8: 0xFF gives 7 × 4 = 28 and 31 × 8 = 248, and 0x21 gives 4 and 8. In the keyed
    // BGRX row the fourth source byte, 9, is ignored: alpha comes from the colour, 0 for black and
    // 255 for the rest.
    const Case cases[] = {
        {"luminance", TESK_PIXELS_L, {7, 9}, 1, GL_LUMINANCE, {7, 9}},
        {"ARGB reordered",
         TESK_PIXELS_ARGB,
         {1, 2, 3, 4, 5, 6, 7, 8},
         4,
         GL_RGBA,
         {2, 3, 4, 1, 6, 7, 8, 5}},
        {"threshold 128: 127 clear, 128 opaque",
         TESK_PIXELS_ARGB_BINARY,
         {127, 1, 2, 3, 128, 4, 5, 6},
         4,
         GL_RGBA,
         {1, 2, 3, 0, 4, 5, 6, 255}},
        {"binary luminance-alpha",
         TESK_PIXELS_LA_BINARY,
         {9, 200, 9, 3},
         2,
         GL_LUMINANCE_ALPHA,
         {9, 255, 9, 0}},
        {"BGRA without the extension",
         TESK_PIXELS_BGRA,
         {1, 2, 3, 4, 5, 6, 7, 8},
         4,
         GL_RGBA,
         {3, 2, 1, 4, 7, 6, 5, 8}},
        {"keyed black is clear",
         TESK_PIXELS_BGRX_KEYED,
         {0, 0, 0, 9, 1, 0, 0, 9},
         4,
         GL_RGBA,
         {0, 0, 0, 0, 0, 0, 1, 255}},
        {"BGR", TESK_PIXELS_BGR, {1, 2, 3, 4, 5, 6}, 3, GL_RGB, {3, 2, 1, 6, 5, 4}},
        {"packed green and blue",
         TESK_PIXELS_PACKED_GB,
         {0xFF, 0x21},
         3,
         GL_RGB,
         {0, 28, 248, 0, 4, 8}},
        {"packed, 0 clear",
         TESK_PIXELS_PACKED_GB_KEYED,
         {0, 0x21},
         4,
         GL_RGBA,
         {0, 0, 0, 0, 0, 4, 8, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Held<TeskGlTexture> texture(new TeskGlTexture);
        TeskImage image = imageOf(c.source, 2, 1, c.format);
        // No view is passed, so the conversion cannot wait for OpenGL: the components, format and
        // pixels are settled when setImage returns.
        ASSERT_TRUE(texture->setImage(&image));
        EXPECT_EQ(texture->getComponents(), c.components);
        EXPECT_EQ(texture->getPixelFormat(), c.glFormat);
        EXPECT_EQ(texture->getPixels(), c.converted);
    }
}

TEST(TeskGlTextureTest, RefusesWhatItCannotHold) {
    // Only 16 bytes stand behind sizes that claim gigabytes, so an image has to be refused by its
    // numbers before any pixel is read.
    static const std::vector<uint8_t> pixels(16, 0);
    struct Case {
        const char* name;
        int32_t width, height, format;
        bool nullPixels;
    };
    // The last row is the smallest square over the limit: 46341 × 46341 = 2147488281, above
    // 2147483647, while 46340 × 46340 = 2147395600 would fit. It does not wrap to 0, so a test for
    // zero alone would miss it.
    const Case cases[] = {
        {"refused layout 11", 2, 2, TESK_PIXELS_REFUSED, false},
        {"layout above 13", 2, 2, 14, false},
        {"negative layout", 2, 2, -1, false},
        {"zero width", 0, 2, TESK_PIXELS_RGB, false},
        {"negative height", 2, -2, TESK_PIXELS_RGB, false},
        {"no pixels", 2, 2, TESK_PIXELS_RGB, true},
        // 65536 × 65536 × 4 bytes wraps to 0 in 32 bits.
        {"more than 2^31 - 1 bytes", 65536, 65536, TESK_PIXELS_RGBA, false},
        {"just over 2^31 - 1 bytes", 46341, 46341, TESK_PIXELS_L, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Held<TeskGlTexture> texture(new TeskGlTexture);
        TeskImage image = imageOf(pixels, c.width, c.height, c.format);
        if (c.nullPixels) image.pixels = nullptr;
        EXPECT_FALSE(texture->setImage(&image));
        EXPECT_EQ(texture->getComponents(), 0);
        EXPECT_TRUE(texture->getPixels().empty());
        // allocate() takes only the size and layout from the image, so missing pixels are no
        // reason for it to refuse.
        if (!c.nullPixels) {
            EXPECT_FALSE(texture->allocate(&image));
        }
        // After a refusal there is no buffer to hand out, so lock() has to fail and not give a
        // pointer.
        uint8_t* buffer = nullptr;
        EXPECT_FALSE(texture->lock(&buffer));
    }
    Held<TeskGlTexture> texture(new TeskGlTexture);
    EXPECT_FALSE(texture->setImage(nullptr));
    EXPECT_FALSE(texture->allocate(nullptr));
}

TEST(TeskGlTextureTest, FilterFollowsSizeAlphaAndTheViewsHint) {
    struct Case {
        const char* name;
        int32_t width, height, format;
        uint32_t filterOption;
        GLint filter;
    };
    // The second row alone gets GL_LINEAR. Each other row differs from it in one thing: the width,
    // the view's hint or the alpha.
    const Case cases[] = {
        {"narrow under GL_NICEST", 16, 64, TESK_PIXELS_RGB, TESK_OPT_FILTER_BEST, GL_NEAREST},
        {"large under GL_NICEST", 64, 64, TESK_PIXELS_RGB, TESK_OPT_FILTER_BEST, GL_LINEAR},
        {"large under GL_FASTEST", 64, 64, TESK_PIXELS_RGB, TESK_OPT_FILTER_FASTEST, GL_NEAREST},
        {"binary alpha under GL_NICEST", 64, 64, TESK_PIXELS_RGBA_BINARY, TESK_OPT_FILTER_BEST,
         GL_NEAREST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingView v;
        v.view->setRenderOptions(c.filterOption, TESK_OPT_FILTER_MASK);
        // Four bytes a pixel are enough for any layout in the table, so the RGB rows simply leave
        // some unread.
        std::vector<uint8_t> pixels(size_t(c.width) * c.height * 4, 0);
        Held<TeskGlTexture> texture(new TeskGlTexture);
        TeskImage image = imageOf(pixels, c.width, c.height, c.format);
        ASSERT_TRUE(texture->setImage(&image));
        // The answer is 1 when a texture was bound; with no image yet it is 0.
        EXPECT_EQ(texture->use(v.view.get()), 1);
        std::string name = c.filter == GL_LINEAR ? "GL_LINEAR" : "GL_NEAREST";
        EXPECT_TRUE(v.has("glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, " + name + ")"));
        EXPECT_TRUE(v.has("glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, " + name + ")"));
        EXPECT_EQ(v.view->boundTexture, texture.get());
    }
}

TEST(TeskGlTextureTest, UploadsOnceThenOnlyNewImages) {
    RecordingView v;
    // Declared before the texture, which keeps a plain pointer to it, so that it is destroyed
    // after the texture.
    CountingListener listener;
    Held<TeskGlTexture> texture(new TeskGlTexture);
    texture->setUseListener(&listener);
    // Nothing to bind yet: nothing happens beyond telling the listener.
    EXPECT_EQ(texture->use(v.view.get()), 0);
    EXPECT_TRUE(v.rec().lines().empty());
    // A second use without a new image tells the listener nothing, so one 8 is on the list and not
    // two.
    texture->use(v.view.get());
    EXPECT_EQ(listener.told, std::vector<int32_t>{8});

    std::vector<uint8_t> red{255, 0, 0, 255, 0, 0};
    TeskImage image = imageOf(red, 2, 1, TESK_PIXELS_RGB);
    ASSERT_TRUE(texture->setImage(&image));
    texture->use(v.view.get());
    EXPECT_TRUE(v.has("glBindTexture(GL_TEXTURE_2D, 1)"));
    EXPECT_TRUE(v.has("glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT)"));
    EXPECT_TRUE(v.has("glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT)"));
    EXPECT_TRUE(
        v.has("glTexImage2D(GL_TEXTURE_2D, 0, 3, 2, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, "
              "ff 00 00 ff 00 00)"));
    // In OpenGL now: the pixels are let go.
    EXPECT_TRUE(texture->getPixels().empty());
    // Each new image is news to the listener once.
    EXPECT_EQ(listener.told, (std::vector<int32_t>{8, 8}));

    // Repeat changes wait for the next upload; a plain bind sends nothing.
    texture->setRepeat(false, true);
    // Cleared so that the comparison below sees one use() and nothing else: the bind and its error
    // check, with no parameters and no image.
    v.rec().clear();
    texture->use(v.view.get());
    EXPECT_EQ(v.rec().lines(),
              (std::vector<std::string>{"glBindTexture(GL_TEXTURE_2D, 1)", "glGetError()"}));
    // A second image reaches the same texture object.
    std::vector<uint8_t> green{0, 255, 0, 0, 255, 0};
    image = imageOf(green, 2, 1, TESK_PIXELS_RGB);
    ASSERT_TRUE(texture->setImage(&image));
    v.rec().clear();
    texture->use(v.view.get());
    // setRepeat(false, true) switched off repeating along S only; the change made earlier shows
    // now because this use uploads.
    EXPECT_TRUE(v.has("glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP)"));
    EXPECT_TRUE(
        v.has("glTexImage2D(GL_TEXTURE_2D, 0, 3, 2, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, "
              "00 ff 00 00 ff 00)"));
    EXPECT_TRUE(v.lines("glGenTextures(").empty());
    EXPECT_EQ(listener.told.size(), 3u);
}

TEST(TeskGlTextureTest, FailedUploadKeepsThePixels) {
    RecordingView v;
    Held<TeskGlTexture> texture(new TeskGlTexture);
    std::vector<uint8_t> grey{128, 128, 128, 128};
    TeskImage image = imageOf(grey, 2, 2, TESK_PIXELS_L);
    ASSERT_TRUE(texture->setImage(&image));
    // glGenTextures, glBindTexture and the upload each ask for errors; the
    // upload's answer is the out-of-memory one.
    v.rec().pushError(GL_NO_ERROR);
    v.rec().pushError(GL_NO_ERROR);
    v.rec().pushError(GL_OUT_OF_MEMORY);
    texture->use(v.view.get());
    // The 2 × 2 luminance image takes 4 bytes and all are still there. After a successful upload
    // the list would be empty.
    EXPECT_EQ(texture->getPixels().size(), 4u);
}

TEST(TeskGlTextureTest, StreamingFramesConvertInPlace) {
    RecordingView v;
    // Set before allocate, which settles the pixel format: the BGRA texture below already reports
    // GL_BGRA_EXT before any use().
    v.rec().setString(GL_EXTENSIONS, "GL_EXT_bgra");
    Held<TeskGlTexture> texture(new TeskGlTexture);
    // An empty vector is enough, since allocate() needs no source pixels; the frames are written
    // through lock().
    std::vector<uint8_t> none;
    TeskImage image = imageOf(none, 2, 1, TESK_PIXELS_PACKED_GB);
    ASSERT_TRUE(texture->allocate(&image));
    uint8_t* buffer = nullptr;
    ASSERT_TRUE(texture->lock(&buffer));
    // The player writes a frame in the source layout: one byte a pixel.
    buffer[0] = 0xFF;
    buffer[1] = 0x21;
    // unlock() converts the frame where it lies: 2 source bytes become 6 in the same buffer, so
    // the second pixel must not be overwritten before it is read.
    ASSERT_TRUE(texture->unlock());
    EXPECT_EQ(texture->getPixels(), (std::vector<uint8_t>{0, 28, 248, 0, 4, 8}));
    texture->use(v.view.get());
    EXPECT_EQ(v.lines("glTexImage2D(").size(), 1u);
    // The next frame goes into the same object, and the buffer stays.
    buffer[0] = 0;
    buffer[1] = 0;
    texture->unlock();
    v.rec().clear();
    texture->use(v.view.get());
    // The storage exists since the first frame, so later frames replace its contents and do not
    // allocate it anew.
    EXPECT_EQ(v.lines("glTexSubImage2D(").size(), 1u);
    EXPECT_EQ(texture->getPixels().size(), 6u);

    // With GL_EXT_bgra a BGRA stream goes to OpenGL unconverted.
    Held<TeskGlTexture> bgra(new TeskGlTexture);
    image = imageOf(none, 1, 1, TESK_PIXELS_BGRA);
    ASSERT_TRUE(bgra->allocate(&image));
    EXPECT_EQ(bgra->getPixelFormat(), GLenum(GL_BGRA_EXT));
    bgra->lock(&buffer);
    buffer[0] = 1;
    buffer[2] = 3;
    bgra->unlock();
    // Bytes 1 and 3 were never written and are still expected to be 0, so allocate() has to hand
    // out a cleared buffer.
    EXPECT_EQ(bgra->getPixels(), (std::vector<uint8_t>{1, 0, 3, 0}));
}
