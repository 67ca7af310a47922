// Direct3D textures: the stored forms of the source layouts, the format
// choice, registration limits, alpha without an alpha test, eviction of
// the least recently bound texture and locked streaming textures.

#include "D3DFixture.h"

#include <render_d3d/TeskD3DTexture.h>

#include <cstring>

namespace {

// Checks the texture objects made by the factory from two sides: the converted bytes a texture
// holds, and what reaches the renderer in format choices, table indices, cached texture handle and
// loaded flags. Tests that need other capabilities or less video memory set them before they call
// attachedView. Textures then go to the renderer either through use or by registerTexture and
// bindTexture called directly. This clock reads a double through its context, so the eviction test
// sets the time by assigning to a local variable.
double d3dTestClock(void* context) { return *static_cast<double*>(context); }

class TeskD3DTextureTest : public D3DFixture {
protected:
    // Callers pass temporary vectors that die with the calling statement, so the pixels may be
    // needed only during setImage. The check is EXPECT_TRUE because ASSERT macros cannot be used
    // in a function that returns a value; a texture whose image was refused is still kept for
    // release.
    TeskD3DTexture* texture(const std::vector<uint8_t>& pixels, int w, int h, int layout,
                            int threshold = 128) {
        auto* t = static_cast<TeskD3DTexture*>(StaticTeskFactory.create(TESK_TEXTURE));
        TeskImage image;
        image.pixels = pixels.data();
        image.width = w;
        image.height = h;
        image.format = layout;
        image.threshold = threshold;
        EXPECT_TRUE(t->setImage(&image));
        textures_.push_back(t);
        return t;
    }
    void TearDown() override {
        for (TeskD3DTexture* t : textures_) t->release();
        D3DFixture::TearDown();
    }
    // The 16-bit pixel at `index` of the texture's system surface.
    static uint16_t surfacePixel(TeskD3DTexture* t, int index) {
        DDSURFACEDESC desc;
        EXPECT_EQ(t->systemSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        uint16_t p = 0;
        // The offset is two bytes per pixel with no pitch added, so the index is good only within
        // the first row.
        std::memcpy(&p, static_cast<uint8_t*>(desc.lpSurface) + index * 2, 2);
        t->systemSurface->Unlock(nullptr);
        return p;
    }
    // The change is a plain function pointer, so a lambda passed here cannot capture. The altered
    // software device becomes the only one listed.
    void setTriCaps(void (*change)(D3DPRIMCAPS&)) {
        DxDevice d = dxSoftwareDevice();
        change(d.emulation.dpcTriCaps);
        setDevices({d});
    }
    // Holds one reference to each texture, given back in TearDown even when an ASSERT ends a test
    // early.
    std::vector<TeskD3DTexture*> textures_;
};

TEST_F(TeskD3DTextureTest, SourceLayoutsAreStoredAsTheirComponents) {
    struct Case {
        const char* name;
        int layout;
        std::vector<uint8_t> pixel;
        std::vector<uint8_t> stored;
    };
    // With the helper's threshold of 128 the cut is inclusive: alpha 128 is stored as 255 and 127
    // as 0. Keying looks at colour alone, so black with a fourth byte of 77 turns transparent
    // while a blue of 1 stays opaque.
    const Case cases[] = {
        {"ARGB reordered", 3, {9, 1, 2, 3}, {1, 2, 3, 9}},
        {"ARGB binary, alpha 200", 6, {200, 1, 2, 3}, {1, 2, 3, 255}},
        {"ARGB binary, alpha 100", 6, {100, 1, 2, 3}, {1, 2, 3, 0}},
        {"BGRX keyed black", 9, {0, 0, 0, 77}, {0, 0, 0, 0}},
        {"BGRX keyed almost black", 9, {1, 0, 0, 0}, {0, 0, 1, 255}},
        {"BGR", 10, {1, 2, 3}, {3, 2, 1}},
        {"BGRA binary", 11, {1, 2, 3, 128}, {3, 2, 1, 255}},
        {"packed", 12, {0xFF}, {0, 28, 248}},
        {"packed keyed zero", 13, {0}, {0, 0, 0, 0}},
        {"grey alpha binary", 7, {50, 127}, {50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TeskD3DTexture* t = texture(c.pixel, 1, 1, c.layout);
        // Must stop the test on a mismatch, since the next line reads stored.size() bytes from the
        // texture's data.
        ASSERT_EQ(t->getComponents(), int(c.stored.size()));
        EXPECT_EQ(std::vector<uint8_t>(t->getData(), t->getData() + c.stored.size()), c.stored);
    }
    // Refused images leave the texture empty.
    auto* t = static_cast<TeskD3DTexture*>(StaticTeskFactory.create(TESK_TEXTURE));
    const uint8_t pixel[4] = {};
    // In order: a layout number above those used here, a zero width, null pixels and 16384 ×
    // 16384. The last must be refused before pixels are read, because the array has only four
    // bytes.
    for (TeskImage bad :
         {TeskImage{pixel, 1, 1, 0, 14, 128}, TeskImage{pixel, 0, 1, 0, 1, 128},
          TeskImage{nullptr, 1, 1, 0, 1, 128}, TeskImage{pixel, 1 << 14, 1 << 14, 0, 1, 128}}) {
        EXPECT_FALSE(t->setImage(&bad));
        EXPECT_EQ(t->getData(), nullptr);
    }
    t->release();
}

// The default formats (555, 565, 1555, 4444, 8888, palette) give 565 for
// opaque, 1555 for binary and 4444 for graded alpha.
TEST_F(TeskD3DTextureTest, TheDefaultProfileChoosesThreeSixteenBitFormats) {
    TeskD3DView* view = attachedView();
    const TeskD3DDeviceRecord* r = view->getRenderer()->getRecordInUse();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->textureFormats.size(), 6u);
    // The values are positions in the device's format list counted from 0, so 1 is 565, 2 is 1555
    // and 3 is 4444.
    EXPECT_EQ(r->opaqueFormat, 1);
    EXPECT_EQ(r->binaryFormat, 2);
    EXPECT_EQ(r->alphaFormat, 3);
    EXPECT_FALSE(r->keyTransparency);
    // Without a 1-bit alpha format a colour-keying device keys the opaque one.
    TeskD3DDeviceRecord keyed;
    keyed.canColorKey = true;
    keyed.formats = {dxDefaultTextureFormats()[0], dxDefaultTextureFormats()[4]};
    TeskD3DRenderer::chooseTextureFormats(keyed);
    // The list is now 555 at 0 and 8888 at 1. Binary alpha shares entry 0 with opaque and relies
    // on the key, while graded alpha still gets real alpha bits.
    EXPECT_EQ(keyed.binaryFormat, 0);
    EXPECT_EQ(keyed.opaqueFormat, 0);
    EXPECT_EQ(keyed.alphaFormat, 1);
    EXPECT_TRUE(keyed.keyTransparency);
}

TEST_F(TeskD3DTextureTest, APowerOfTwoDeviceRefusesOtherSizesAndDrawsUntextured) {
    setTriCaps([](D3DPRIMCAPS& c) { c.dwTextureCaps |= D3DPTEXTURECAPS_POW2; });
    TeskD3DView* view = attachedView();
    TeskD3DTexture* odd = texture(std::vector<uint8_t>(100 * 64 * 3, 9), 100, 64, 1);
    // A width of 100 is not a power of two, though the height of 64 is; one bad side is enough for
    // -1.
    EXPECT_EQ(view->getRenderer()->registerTexture(odd), -1);
    EXPECT_EQ(odd->use(view), 0);
    EXPECT_EQ(odd->tableIndex, -1);
    EXPECT_EQ(view->getRenderer()->getCachedState(D3DRENDERSTATE_TEXTUREHANDLE), 0u);
    TeskD3DTexture* square = texture(std::vector<uint8_t>(64 * 64 * 3, 9), 64, 64, 1);
    EXPECT_EQ(square->use(view), 1);
    EXPECT_NE(view->getRenderer()->getCachedState(D3DRENDERSTATE_TEXTUREHANDLE), 0u);
}

// Without an alpha test, alpha above the reference (127.5) is full and the
// rest 0; the last transparent pixel is the colour key.
TEST_F(TeskD3DTextureTest, WithoutAlphaTestAlphaIsAllOrNothing) {
    setTriCaps([](D3DPRIMCAPS& c) { c.dwAlphaCmpCaps = 0; });
    TeskD3DView* view = attachedView();
    // The alphas 128 and 127 lie on either side of 127.5, so the two pixels must part.
    TeskD3DTexture* t = texture({255, 255, 255, 128, 255, 255, 255, 127}, 2, 1, 2);
    t->tableIndex = view->getRenderer()->registerTexture(t);
    ASSERT_GE(t->tableIndex, 0);
    // The mask takes the top four bits, which are the alpha of a 4444 pixel: 15 for the first
    // pixel, 0 for the second.
    EXPECT_EQ(surfacePixel(t, 0) & 0xF000, 0xF000);
    EXPECT_EQ(surfacePixel(t, 1) & 0xF000, 0);
    EXPECT_EQ(t->colorKey, surfacePixel(t, 1));
}

TEST_F(TeskD3DTextureTest, BindingAFourthTextureEvictsTheOneBoundLongestAgo) {
    DxProfile p = dxGetProfile();
    p.devices = {dxHardwareDevice(), dxSoftwareDevice()};
    // The render surface, its Z buffer and three 256 × 256 RGB 565 textures.
    p.videoMemory = 64 * 64 * 4 * 2 + 3 * 256 * 256 * 2 + 1000;
    dxSetProfile(p);
    TeskD3DView* view = attachedView();
    TeskD3DRenderer* renderer = view->getRenderer();
    ASSERT_TRUE(renderer->getRecordInUse()->isHardware);
    double clock = 0;
    renderer->setClock(d3dTestClock, &clock);
    std::vector<TeskD3DTexture*> t;
    for (int i = 0; i < 4; ++i) {
        t.push_back(texture(std::vector<uint8_t>(256 * 256 * 3, uint8_t(i)), 256, 256, 1));
        t[i]->tableIndex = renderer->registerTexture(t[i]);
        // The index must equal i, because the calls below bind by number and then look at t[i].
        ASSERT_EQ(t[i]->tableIndex, i);
    }
    for (int i = 0; i < 3; ++i) {
        clock = i + 1;
        ASSERT_TRUE(renderer->bindTexture(i)) << i;
    }
    clock = 4;
    ASSERT_TRUE(renderer->bindTexture(3));
    EXPECT_FALSE(t[0]->loaded);
    EXPECT_TRUE(t[1]->loaded && t[2]->loaded && t[3]->loaded);
    // The binding times are now 2, 3 and 4 for textures 1, 2 and 3, so bringing back texture 0
    // pushes out texture 1.
    clock = 5;
    ASSERT_TRUE(renderer->bindTexture(0));
    EXPECT_FALSE(t[1]->loaded);
    EXPECT_TRUE(t[0]->loaded);
}

// After a display change the textures' surfaces come back and load again.
TEST_F(TeskD3DTextureTest, LostTexturesLoadAgainAfterARestore) {
    setDevices({dxHardwareDevice(), dxSoftwareDevice()});
    TeskD3DView* view = attachedView();
    TeskD3DTexture* t = texture(std::vector<uint8_t>(8 * 8 * 3, 50), 8, 8, 1);
    ASSERT_EQ(t->use(view), 1);
    ASSERT_TRUE(t->loaded);
    dxLoseSurfaces();
    ASSERT_EQ(view->getRenderer()->restoreSurfaces(), DD_OK);
    // A restored DirectDraw surface comes back without its contents, so the flag has to fall until
    // the next use uploads the pixels again.
    EXPECT_FALSE(t->loaded);
    EXPECT_EQ(t->use(view), 1);
    EXPECT_TRUE(t->loaded);
}

TEST_F(TeskD3DTextureTest, ALockedStreamingTextureLeavesThePreviousOneCurrent) {
    TeskD3DView* view = attachedView();
    TeskD3DTexture* still = texture(std::vector<uint8_t>(4 * 4 * 3, 200), 4, 4, 1);
    ASSERT_EQ(still->use(view), 1);
    const uint32_t handle = view->getRenderer()->getCachedState(D3DRENDERSTATE_TEXTUREHANDLE);
    auto* movie = static_cast<TeskD3DTexture*>(StaticTeskFactory.create(TESK_TEXTURE));
    // Added before the first ASSERT that follows, so an early return still releases it.
    textures_.push_back(movie);
    TeskImage frame;
    frame.width = frame.height = 4;
    frame.format = 8;  // BGRA, converted at unlock
    ASSERT_TRUE(movie->allocate(&frame));
    uint8_t* pixels = nullptr;
    ASSERT_TRUE(movie->lock(&pixels));
    pixels[0] = 7;  // blue of the first pixel
    // While locked, use returns 0 and changes neither the bound texture nor the cached handle, so
    // drawing goes on with the earlier image.
    EXPECT_EQ(movie->use(view), 0);
    EXPECT_EQ(view->boundTexture, still);
    EXPECT_EQ(view->getRenderer()->getCachedState(D3DRENDERSTATE_TEXTUREHANDLE), handle);
    ASSERT_TRUE(movie->unlock());
    // Unlocking turned BGRA into RGBA, which moves the blue written at byte 0 to byte 2.
    EXPECT_EQ(movie->getData()[2], 7);
    EXPECT_EQ(movie->use(view), 1);
    EXPECT_EQ(view->boundTexture, movie);
}

}  // namespace
