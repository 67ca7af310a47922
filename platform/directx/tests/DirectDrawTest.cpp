// DirectDraw of the DirectX layer: surface descriptions by display depth,
// video memory, lost surfaces and the blit into the clipper's window.

#include "DxFixture.h"

#include <platformgl/GlOffscreen.h>

namespace {

class DirectDrawTest : public DxFixture {};

TEST_F(DirectDrawTest, ThePrimarySurfaceDescribesTheDisplay) {
    struct Case {
        const char* name;
        int32_t bits;
        uint32_t flags;
    };
    // The flags are compared for equality, so a palette depth must not report DDPF_RGB as well. 16
    // and 32 bits share their flags and differ only in the bit count.
    const Case cases[] = {
        {"4-bit palette", 4, DDPF_PALETTEINDEXED4},
        {"8-bit palette", 8, DDPF_PALETTEINDEXED8},
        {"16-bit colour", 16, DDPF_RGB},
        {"32-bit colour", 32, DDPF_RGB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile must be in place before the primary surface is made, as its size and depth
        // come from there. Each pass sets the same three fields, so nothing carries over from the
        // case before.
        DxProfile p = dxGetProfile();
        p.bitsPerPixel = c.bits;
        p.screenWidth = 640;
        p.screenHeight = 480;
        dxSetProfile(p);
        IDirectDrawSurface3* primary = nullptr;
        ASSERT_EQ(createPrimary(&primary), DD_OK);
        DDSURFACEDESC desc;
        ASSERT_EQ(primary->GetSurfaceDesc(&desc), DD_OK);
        EXPECT_EQ(desc.dwWidth, 640u);
        EXPECT_EQ(desc.dwHeight, 480u);
        EXPECT_EQ(desc.ddpfPixelFormat.dwFlags, c.flags);
        EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, uint32_t(c.bits));
        primary->Release();
    }
}

TEST_F(DirectDrawTest, SurfacesNeedACooperativeLevelAndSensibleSizes) {
    // A separate object, because the fixture's own already has its cooperative level.
    IDirectDraw* fresh = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &fresh, nullptr), DD_OK);
    IDirectDrawSurface3* s = nullptr;
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    EXPECT_EQ(fresh->CreateSurface(&desc, &s, nullptr), DDERR_NOCOOPERATIVELEVELSET);
    EXPECT_EQ(s, nullptr);
    // The fixture passes a null window with DDSCL_NORMAL and succeeds, so it is the empty flags
    // that are refused here.
    EXPECT_EQ(fresh->SetCooperativeLevel(nullptr, 0), DDERR_INVALIDPARAMS);
    fresh->Release();

    // An empty width and a height of 5000 are both refused as parameters, while a Z depth of 12
    // bits counts as a wrong pixel format. `s` must still be null after all three.
    EXPECT_EQ(createRenderSurface(0, 8, DDSCAPS_SYSTEMMEMORY, &s), DDERR_INVALIDPARAMS);
    EXPECT_EQ(createRenderSurface(8, 5000, DDSCAPS_SYSTEMMEMORY, &s), DDERR_INVALIDPARAMS);
    EXPECT_EQ(createZ(8, 8, 12, DDSCAPS_SYSTEMMEMORY, &s), DDERR_INVALIDPIXELFORMAT);
    EXPECT_EQ(s, nullptr);
}

TEST_F(DirectDrawTest, VideoMemoryRunsOutAndComesBack) {
    DxProfile p = dxGetProfile();
    // A 64 x 64 surface at 4 bytes a pixel takes 16384 bytes. The limit of 16484 holds one and
    // leaves 100 bytes, too few for a second.
    p.videoMemory = 64 * 64 * 4 + 100;
    dxSetProfile(p);
    IDirectDrawSurface3* first = nullptr;
    IDirectDrawSurface3* second = nullptr;
    ASSERT_EQ(createRenderSurface(64, 64, DDSCAPS_VIDEOMEMORY, &first), DD_OK);
    EXPECT_EQ(createRenderSurface(64, 64, DDSCAPS_VIDEOMEMORY, &second), DDERR_OUTOFVIDEOMEMORY);
    // System memory is not counted against the limit.
    EXPECT_EQ(createRenderSurface(64, 64, DDSCAPS_SYSTEMMEMORY, &second), DD_OK);
    second->Release();
    first->Release();
    // Succeeds only if releasing the first surface gave its bytes back.
    ASSERT_EQ(createRenderSurface(64, 64, DDSCAPS_VIDEOMEMORY, &first), DD_OK);
    first->Release();

    // Without a count the fault answers one call: the first small surface fails although there is
    // room, and the next one is made.
    dxInjectFault("CreateSurface.video", DDERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(createRenderSurface(8, 8, DDSCAPS_VIDEOMEMORY, &first), DDERR_OUTOFVIDEOMEMORY);
    ASSERT_EQ(createRenderSurface(8, 8, DDSCAPS_VIDEOMEMORY, &first), DD_OK);
    first->Release();
}

TEST_F(DirectDrawTest, AZBufferAttachesOnceAndOnlyAtItsSize) {
    IDirectDrawSurface3* target = nullptr;
    IDirectDrawSurface3* z = nullptr;
    IDirectDrawSurface3* small = nullptr;
    ASSERT_EQ(createRenderSurface(16, 16, DDSCAPS_SYSTEMMEMORY, &target), DD_OK);
    ASSERT_EQ(createZ(16, 16, 16, DDSCAPS_SYSTEMMEMORY, &z), DD_OK);
    ASSERT_EQ(createZ(8, 8, 16, DDSCAPS_SYSTEMMEMORY, &small), DD_OK);
    // An 8 x 8 Z buffer does not fit the 16 x 16 target; the refusal leaves the target free to
    // take the right one.
    EXPECT_EQ(target->AddAttachedSurface(small), DDERR_INVALIDPARAMS);
    EXPECT_EQ(target->AddAttachedSurface(z), DD_OK);
    EXPECT_EQ(target->AddAttachedSurface(z), DDERR_SURFACEALREADYATTACHED);
    DDSURFACEDESC desc;
    ASSERT_EQ(z->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_EQ(desc.dwZBufferBitDepth, 16u);
    small->Release();
    z->Release();
    target->Release();
}

// A lost surface refuses blits until it is restored; a restore can be made
// to fail for good.
TEST_F(DirectDrawTest, LostSurfacesAreRestored) {
    IDirectDrawSurface3* primary = nullptr;
    IDirectDrawSurface3* target = nullptr;
    ASSERT_EQ(createPrimary(&primary), DD_OK);
    ASSERT_EQ(createRenderSurface(8, 8, DDSCAPS_SYSTEMMEMORY, &target), DD_OK);
    // Without rectangles the blit is refused, even though neither surface is lost yet.
    EXPECT_EQ(primary->Blt(nullptr, target, nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDRECT);
    RECT r{0, 0, 8, 8};
    EXPECT_EQ(primary->Blt(&r, target, &r, DDBLT_WAIT, nullptr), DD_OK);
    dxLoseSurfaces();
    EXPECT_EQ(primary->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(primary->Blt(&r, target, &r, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(primary->Restore(), DD_OK);
    // Restoring the primary is not enough: the source is still lost, and a blit needs both
    // surfaces.
    EXPECT_EQ(primary->Blt(&r, target, &r, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(target->Restore(), DD_OK);
    EXPECT_EQ(primary->Blt(&r, target, &r, DDBLT_WAIT, nullptr), DD_OK);

    dxLoseSurfaces();
    // With -1 the fault does not wear off, so the loop gets the same answer three times and the
    // surface stays lost.
    dxInjectFault("Restore", DDERR_SURFACELOST, -1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(primary->Restore(), DDERR_SURFACELOST);
    EXPECT_EQ(primary->IsLost(), DDERR_SURFACELOST);
    target->Release();
    primary->Release();
}

TEST_F(DirectDrawTest, ThePaletteOfAn8BitDisplay) {
    PALETTEENTRY system[256];
    dxGetSystemPaletteEntries(system);
    EXPECT_EQ(system[255].peRed, 255);
    EXPECT_EQ(system[0].peBlue, 0);
    IDirectDrawPalette* palette = nullptr;
    // The same entries are accepted below, so it is the missing flags that are refused.
    EXPECT_EQ(directDraw->CreatePalette(0, system, &palette, nullptr), DDERR_INVALIDPARAMS);
    ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, system, &palette, nullptr),
              DD_OK);
    PALETTEENTRY back[2];
    // Entries 255 and 256 are asked for, one past the end of the 256. Starting at 254 is the last
    // place where two fit, and back[1] is then entry 255.
    EXPECT_EQ(palette->GetEntries(0, 255, 2, back), DDERR_INVALIDPARAMS);
    ASSERT_EQ(palette->GetEntries(0, 254, 2, back), DD_OK);
    EXPECT_EQ(back[1].peGreen, system[255].peGreen);
    IDirectDrawSurface3* primary = nullptr;
    ASSERT_EQ(createPrimary(&primary), DD_OK);
    // A truecolour display has no use for a palette.
    EXPECT_EQ(primary->SetPalette(palette), DDERR_NOTPALETTIZED);
    primary->Release();
    palette->Release();
}

TEST_F(DirectDrawTest, InjectedFaultsAnswerTheirResultOnce) {
    // The fault is used up by the first call, which leaves `dd` null; the same call then succeeds.
    dxInjectFault("DirectDrawCreate", DDERR_GENERIC);
    IDirectDraw* dd = nullptr;
    EXPECT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DDERR_GENERIC);
    EXPECT_EQ(dd, nullptr);
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
    // The name includes the interface's identifier, so the fault is aimed at requests for
    // IDirectDraw2.
    dxInjectFault("QueryInterface." + IID_IDirectDraw2.toString(), com::E_NOINTERFACE);
    void* second = nullptr;
    EXPECT_EQ(dd->QueryInterface(IID_IDirectDraw2, &second), com::E_NOINTERFACE);
    EXPECT_EQ(second, nullptr);
    dd->Release();
    // The identifier selects a display driver; null means the active one, and an unknown one is
    // refused.
    const com::Guid other{1, 2, 3, {4}};
    EXPECT_EQ(DirectDrawCreate(&other, &dd, nullptr), DDERR_INVALIDPARAMS);
}

}  // namespace
