// Direct3D of the DirectX layer: the profile's devices, a device drawing
// into its render surface with Mesa, shown in a window through the
// primary surface, and the record of its calls.

#include "DxFixture.h"

#include <platformgl/GlOffscreen.h>

#include <string>
#include <vector>

namespace {

// Filled by d3dTestCollect; names[i] and hardware[i] describe the same device, in the order of
// enumeration.
struct Enumerated {
    std::vector<std::string> names;
    std::vector<bool> hardware;
};

// EnumDevices calls this once for each device and passes back the Enumerated given as `context`. A
// device counts as hardware when its first description has a nonzero colour model; the second
// description is not looked at.
HRESULT d3dTestCollect(com::Guid*, const char*, const char* name, D3DDEVICEDESC* hw, D3DDEVICEDESC*,
                       void* context) {
    auto* e = static_cast<Enumerated*>(context);
    e->names.push_back(name);
    e->hardware.push_back(hw->dcmColorModel != 0);
    // 1 is D3DENUMRET_OK and asks for the next device; 0 would end the enumeration after the
    // first.
    return 1;
}

// A render surface with Z, its device, a viewport over it and a
// background material; the primary surface shows in `window`.
class Direct3DTest : public DxFixture {
protected:
    // Each step needs the ones before it: the clipper needs a window, the device a render surface
    // with its Z buffer, the viewport a device. Returns void because the ASSERT macros cannot be
    // used in a function that returns a value.
    void build(int w, int h) {
        ASSERT_EQ(createPrimary(&primary), DD_OK);
        ASSERT_EQ(DirectDrawCreateClipper(0, &clipper, nullptr), DD_OK);
        ASSERT_EQ(clipper->SetHWnd(0, &window), DD_OK);
        ASSERT_EQ(primary->SetClipper(clipper), DD_OK);
        // System memory, because the software device created below refuses a render surface in
        // video memory.
        ASSERT_EQ(createRenderSurface(w, h, DDSCAPS_SYSTEMMEMORY, &target), DD_OK);
        IDirectDrawSurface3* z = nullptr;
        ASSERT_EQ(createZ(w, h, 16, DDSCAPS_SYSTEMMEMORY, &z), DD_OK);
        ASSERT_EQ(target->AddAttachedSurface(z), DD_OK);
        // From here on Z is reached only through `target`, so TearDown has no pointer of its own
        // to release for it.
        z->Release();
        d3d = direct3D();
        ASSERT_EQ(d3d->CreateDevice(dxSoftwareDevice().guid, target, &device), DD_OK);
        ASSERT_EQ(d3d->CreateViewport(&viewport, nullptr), DD_OK);
        ASSERT_EQ(device->AddViewport(viewport), DD_OK);
        D3DVIEWPORT2 v;
        v.dwWidth = uint32_t(w);
        v.dwHeight = uint32_t(h);
        // The clip volume runs from x = -1 to -1 + 2 = 1 and from y = 1 at the top down to 1 - 2 =
        // -1. With identity transforms, a vertex at 1 or -1 therefore lies exactly on an edge of
        // the viewport.
        v.dvClipX = -1;
        v.dvClipY = 1;
        v.dvClipWidth = 2;
        v.dvClipHeight = 2;
        v.dvMinZ = -1;
        v.dvMaxZ = 1;
        ASSERT_EQ(viewport->SetViewport2(&v), DD_OK);
        // A viewport has to be added to the device before it can be made the current one.
        ASSERT_EQ(device->SetCurrentViewport(viewport), DD_OK);
        ASSERT_EQ(d3d->CreateMaterial(&background, nullptr), DD_OK);
    }
    // Needs build() first, since the material handle is made for `device`. Components run from 0
    // to 1, and the colour shows only after the next Clear of the target.
    void setBackground(float r, float g, float b) {
        D3DMATERIAL m;
        m.diffuse = {r, g, b, 1};
        m.dwRampSize = 1;
        ASSERT_EQ(background->SetMaterial(&m), DD_OK);
        D3DMATERIALHANDLE handle = 0;
        ASSERT_EQ(background->GetHandle(device, &handle), DD_OK);
        ASSERT_EQ(viewport->SetBackground(handle), DD_OK);
    }
    // Source and destination are the same rectangle, so nothing is scaled and the picture lands in
    // the window's top left corner. An 8 x 8 target in the 32 x 32 window fills rows 24 to 31 as
    // pixel() counts them.
    HRESULT show(int w, int h) {
        RECT r{0, 0, w, h};
        return primary->Blt(&r, target, &r, DDBLT_WAIT, nullptr);
    }
    // Objects go before the ones they were made from or draw into, and the base class releases the
    // DirectDraw object last. Null members are skipped, so tests that never call build() can end
    // here too.
    void TearDown() override {
        for (com::IUnknown* p : std::initializer_list<com::IUnknown*>{
                 background, viewport, device, d3d, target, clipper, primary})
            if (p) p->Release();
        DxFixture::TearDown();
    }

    // Destroyed with the fixture, after TearDown has released the clipper that points at it.
    plat::GlOffscreenSurface window{32, 32};
    // This and the pointers below each hold one reference that TearDown gives up. A test that
    // releases one itself must set it to null or fill it again, or it would be released twice.
    IDirectDrawSurface3* primary = nullptr;
    IDirectDrawClipper* clipper = nullptr;
    IDirectDrawSurface3* target = nullptr;
    IDirect3D2* d3d = nullptr;
    IDirect3DDevice2* device = nullptr;
    IDirect3DViewport2* viewport = nullptr;
    IDirect3DMaterial2* background = nullptr;
};

TEST_F(Direct3DTest, TheProfileDecidesWhatIsEnumerated) {
    Enumerated byDefault;
    d3d = direct3D();
    ASSERT_EQ(d3d->EnumDevices(d3dTestCollect, &byDefault), DD_OK);
    // The profile set by the fixture offers the software device alone.
    EXPECT_EQ(byDefault.names, std::vector<std::string>{"RGB Emulation"});
    d3d->Release();

    DxProfile p = dxGetProfile();
    // Put in front, since the enumeration is expected to follow the order of the profile's list.
    p.devices.insert(p.devices.begin(), dxHardwareDevice());
    dxSetProfile(p);
    Enumerated both;
    d3d = direct3D();
    ASSERT_EQ(d3d->EnumDevices(d3dTestCollect, &both), DD_OK);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(both.names, (std::vector<std::string>{"Direct3D HAL", "RGB Emulation"}));
    EXPECT_EQ(both.hardware, (std::vector<bool>{true, false}));
}

TEST_F(Direct3DTest, DevicesRenderOnlyIntoTheirKindOfMemory) {
    DxProfile p = dxGetProfile();
    p.devices.push_back(dxHardwareDevice());
    dxSetProfile(p);
    d3d = direct3D();
    IDirectDrawSurface3* system = nullptr;
    IDirectDrawSurface3* video = nullptr;
    ASSERT_EQ(createRenderSurface(8, 8, DDSCAPS_SYSTEMMEMORY, &system), DD_OK);
    ASSERT_EQ(createRenderSurface(8, 8, DDSCAPS_VIDEOMEMORY, &video), DD_OK);
    const com::Guid hw = dxHardwareDevice().guid, sw = dxSoftwareDevice().guid;
    // Both devices are in the profile, so only the kind of memory is wrong here: hardware wants
    // video memory, software wants system memory.
    EXPECT_EQ(d3d->CreateDevice(hw, system, &device), DDERR_INVALIDCAPS);
    EXPECT_EQ(d3d->CreateDevice(sw, video, &device), DDERR_INVALIDCAPS);
    // The surface would suit the software device, but no device of the profile has this
    // identifier, which gives a different error.
    EXPECT_EQ(d3d->CreateDevice(com::Guid{7, 7, 7, {7}}, system, &device), D3DERR_INVALID_DEVICE);
    ASSERT_EQ(d3d->CreateDevice(hw, video, &device), DD_OK);
    device->Release();
    // Keeps TearDown from releasing the device a second time.
    device = nullptr;
    system->Release();
    video->Release();
}

// The background clear of a viewport reaches the window through a blit of
// the render surface to the primary surface.
TEST_F(Direct3DTest, AClearShowsInTheWindow) {
    build(32, 32);
    setBackground(0.2f, 0.4f, 0.6f);
    D3DRECT all{0, 0, 32, 32};
    ASSERT_EQ(viewport->Clear(1, &all, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), DD_OK);
    ASSERT_EQ(show(32, 32), DD_OK);
    // The blit covers the whole window, so the choice of point does not matter. The expected bytes
    // are the background times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153.
    auto p = window.pixel(5, 20);
    EXPECT_EQ(p[0], 51);
    EXPECT_EQ(p[1], 102);
    EXPECT_EQ(p[2], 153);
}

// The part of a blit outside the window is dropped; the rest lands at its
// place (surface rows count from the top, the window's pixel() from the
// bottom).
TEST_F(Direct3DTest, BlitsAreClippedToTheWindow) {
    build(32, 32);
    setBackground(1, 0, 0);
    D3DRECT all{0, 0, 32, 32};
    ASSERT_EQ(viewport->Clear(1, &all, D3DCLEAR_TARGET), DD_OK);
    RECT src{0, 0, 16, 16};
    // Columns 24 to 39 cross the right edge at 32, so 8 of the 16 columns remain. Rows 0 to 15
    // from the top are rows 31 down to 16 for pixel(), which makes row 15 the first one below the
    // blit.
    RECT dest{24, 0, 40, 16};
    ASSERT_EQ(primary->Blt(&dest, target, &src, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(window.pixel(30, 31)[0], 255);  // top row, inside
    EXPECT_EQ(window.pixel(23, 31)[0], 0);    // left of the blit
    EXPECT_EQ(window.pixel(30, 15)[0], 0);    // below it
}

TEST_F(Direct3DTest, DrawPrimitiveDrawsLitVerticesAndIsRecorded) {
    build(32, 32);
    setBackground(0, 0, 0);
    // Drops what the set-up may have recorded, so that the expected list can start with the Clear
    // below.
    dxClearRecord();
    D3DRECT all{0, 0, 32, 32};
    ASSERT_EQ(viewport->Clear(1, &all, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), DD_OK);
    D3DLVERTEX v[3];
    // One triangle covers the whole viewport: its long side runs from (3, -1) to (-1, 3) along x +
    // y = 2 and so just touches the corner (1, 1).
    v[0].x = -1, v[0].y = -1;
    v[1].x = 3, v[1].y = -1;
    v[2].x = -1, v[2].y = 3;
    for (D3DLVERTEX& x : v) x.color = 0xFF00FF00;
    // Drawing outside a scene is refused, yet the call still appears in the record.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, D3DVT_LVERTEX, v, 3, 0),
              D3DERR_SCENE_NOT_IN_SCENE);
    ASSERT_EQ(device->BeginScene(), DD_OK);
    EXPECT_EQ(device->BeginScene(), D3DERR_SCENE_IN_SCENE);
    ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_SHADEMODE, 1), DD_OK);
    // Refused for its vertex type although a scene is open; this call is recorded as well.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, D3DVT_VERTEX, v, 3, 0),
              D3DERR_INVALIDVERTEXTYPE);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, D3DVT_LVERTEX, v, 3, 0), DD_OK);
    ASSERT_EQ(device->EndScene(), DD_OK);
    ASSERT_EQ(show(32, 32), DD_OK);
    auto p = window.pixel(16, 16);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 255);
    // The numbers are the raw arguments. Clear(1, 3) is one rectangle with target and Z flags, 1 |
    // 2 = 3; DrawPrimitive(4, 2, 3, 0) is a triangle list of lit vertices, three of them, without
    // flags. The two refused draws have their lines, while the refused second BeginScene and the
    // blit in show() have none.
    const std::vector<std::string> expected = {
        "Clear(1, 3)",          "DrawPrimitive(4, 2, 3, 0)", "BeginScene()",
        "SetRenderState(9, 1)", "DrawPrimitive(4, 1, 3, 0)", "DrawPrimitive(4, 2, 3, 0)",
        "EndScene()",
    };
    EXPECT_EQ(dxRecordedLines(), expected);
}

TEST_F(Direct3DTest, RefusedStatesAndLostTargets) {
    build(8, 8);
    // The 28 in the name is the number of D3DRENDERSTATE_FOGENABLE, so the fault is tied to that
    // state. The count -1 makes it last, which the repeated call below checks.
    dxInjectFault("SetRenderState.28", DDERR_INVALIDPARAMS, -1);
    EXPECT_EQ(device->SetRenderState(D3DRENDERSTATE_FOGENABLE, 1), DDERR_INVALIDPARAMS);
    EXPECT_EQ(device->SetRenderState(D3DRENDERSTATE_FOGENABLE, 1), DDERR_INVALIDPARAMS);
    // No fault is injected for 200; the number itself is refused.
    EXPECT_EQ(device->SetRenderState(D3DRENDERSTATETYPE(200), 1), DDERR_INVALIDPARAMS);
    // Starts at 7 so that the 0 below proves that GetRenderState wrote it, and that the refused
    // calls left fog off.
    uint32_t value = 7;
    ASSERT_EQ(device->GetRenderState(D3DRENDERSTATE_FOGENABLE, &value), DD_OK);
    EXPECT_EQ(value, 0u);
    dxLoseSurfaces();
    D3DRECT all{0, 0, 8, 8};
    // The render surface is lost along with the others, and both the viewport and the device
    // report it.
    EXPECT_EQ(viewport->Clear(1, &all, D3DCLEAR_TARGET), DDERR_SURFACELOST);
    EXPECT_EQ(device->BeginScene(), DDERR_SURFACELOST);
}

TEST_F(Direct3DTest, TheDeviceOffersTextureFormats) {
    build(8, 8);
    int count = 0, withAlpha = 0;
    // The callback is a plain function pointer, so the lambda can capture nothing and reaches the
    // two counters through its context.
    struct Count {
        int* all;
        int* alpha;
    } counts{&count, &withAlpha};
    auto collect = [](DDSURFACEDESC* desc, void* context) -> HRESULT {
        auto* c = static_cast<Count*>(context);
        ++*c->all;
        if (desc->ddpfPixelFormat.dwFlags & DDPF_ALPHAPIXELS) ++*c->alpha;
        // Asks for the next format; 0 would stop the count at one.
        return 1;
    };
    ASSERT_EQ(device->EnumTextureFormats(collect, &counts), DD_OK);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(withAlpha, 3);
}

// A 1 x 1 RGB 565 texture of `pixel` in system memory, with `key` as its
// source colour key when given.
IDirectDrawSurface3* d3dTestTexture(IDirectDraw2* dd, uint16_t pixel, const DDCOLORKEY* key,
                                    uint32_t memory = DDSCAPS_SYSTEMMEMORY) {
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = desc.dwHeight = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE | memory;
    // Entry 1 is the RGB 565 format. The callers' pixel words depend on it: 0xF800 is full red and
    // 0x07E0 full green.
    desc.ddpfPixelFormat = dxDefaultTextureFormats()[1];
    IDirectDrawSurface3* s = nullptr;
    EXPECT_EQ(dd->CreateSurface(&desc, &s, nullptr), DD_OK);
    // EXPECT does not leave the function, so a failed creation returns null here and the callers
    // check for it.
    if (!s) return nullptr;
    DDSURFACEDESC locked;
    EXPECT_EQ(s->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
    // A second Lock is refused while the first is held. The write below relies on `locked` still
    // describing the first one.
    EXPECT_EQ(s->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    // One 16-bit pixel takes 2 bytes, so the row has no padding.
    EXPECT_EQ(locked.lPitch, 2);
    *static_cast<uint16_t*>(locked.lpSurface) = pixel;
    EXPECT_EQ(s->Unlock(nullptr), DD_OK);
    if (key) {
        EXPECT_EQ(s->SetColorKey(DDCKEY_SRCBLT, const_cast<DDCOLORKEY*>(key)), DD_OK);
    }
    // The caller owns the reference and has to release it.
    return s;
}

// Two triangles over the whole viewport (identity transforms).
void d3dTestQuad(IDirect3DDevice2* device, D3DCOLOR colour, D3DCOLOR specular) {
    D3DLVERTEX v[6];
    // The triangles share the diagonal from (-1, -1) to (1, 1) and run the same way round.
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 6; ++i) {
        v[i].x = corners[i][0];
        v[i].y = corners[i][1];
        v[i].color = colour;
        v[i].specular = specular;
        // The middle of the 1 x 1 texture, so the whole quad samples its single pixel.
        v[i].tu = v[i].tv = 0.5f;
    }
    // Succeeds only between BeginScene and EndScene.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, D3DVT_LVERTEX, v, 6, 0), D3D_OK);
}

// Texturing modulates the colour, the specular is added after it and the
// fog byte blends towards the fog colour; a pixel equal to the colour key
// has alpha 0 and fails the alpha test.
TEST_F(Direct3DTest, LitVerticesDrawTexturedWithSpecularFogAndColourKey) {
    build(8, 8);
    setBackground(0, 0, 0);
    IDirectDrawSurface3* red = d3dTestTexture(directDraw, 0xF800, nullptr);
    // Low and high bound are equal, so the key matches pure green alone.
    DDCOLORKEY key{0x07E0, 0x07E0};
    IDirectDrawSurface3* keyed = d3dTestTexture(directDraw, 0x07E0, &key);
    ASSERT_TRUE(red && keyed);
    IDirect3DTexture2* texture = nullptr;
    ASSERT_EQ(red->QueryInterface(IID_IDirect3DTexture2, reinterpret_cast<void**>(&texture)),
              DD_OK);
    D3DTEXTUREHANDLE redHandle = 0, keyedHandle = 0;
    ASSERT_EQ(texture->GetHandle(device, &redHandle), DD_OK);
    // Only the texture interface goes; the handle stays usable because `red` is held until the end
    // of the test.
    texture->Release();
    ASSERT_EQ(keyed->QueryInterface(IID_IDirect3DTexture2, reinterpret_cast<void**>(&texture)),
              DD_OK);
    ASSERT_EQ(texture->GetHandle(device, &keyedHandle), DD_OK);
    texture->Release();
    EXPECT_NE(redHandle, keyedHandle);

    struct Case {
        const char* name;
        D3DTEXTUREHANDLE texture;
        bool fog;
        D3DCOLOR colour, specular;
        uint8_t expected[3];
    };
    // First case: 0x80 is 128, times the red texel gives (128, 0, 0), and the blue specular makes
    // (128, 0, 255). Second: 0x80 + 0x40 is 128 + 64 = 192. The fog byte is the specular's top
    // byte: 0x00 gives the fog colour alone, 0xFF leaves the colour as it was. In the last case
    // the background stays black, since the keyed pixel is never written.
    const Case cases[] = {
        {"modulated, specular added", redHandle, false, 0xFF808080, 0xFF0000FF, {128, 0, 255}},
        {"untextured sum", 0, false, 0xFF800000, 0xFF400000, {192, 0, 0}},
        {"full fog colour", redHandle, true, 0xFFFFFFFF, 0x000000FF, {0, 255, 0}},
        {"untextured, no fog", 0, true, 0xFF0000FF, 0xFF000000, {0, 0, 255}},
        {"colour key fails the alpha test", keyedHandle, false, 0xFFFFFFFF, 0xFF000000, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(device->BeginScene(), DD_OK);
        D3DRECT all{0, 0, 8, 8};
        ASSERT_EQ(viewport->Clear(1, &all, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), DD_OK);
        // States persist on the device, so each case sets all that it depends on. Z is off, which
        // leaves the alpha test as the one check that can reject the quad.
        device->SetRenderState(D3DRENDERSTATE_ZENABLE, 0);
        device->SetRenderState(D3DRENDERSTATE_TEXTUREHANDLE, c.texture);
        device->SetRenderState(D3DRENDERSTATE_FOGENABLE, c.fog);
        device->SetRenderState(D3DRENDERSTATE_FOGCOLOR, 0xFF00FF00);
        device->SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, 1);
        // 5 is D3DCMP_GREATER: a pixel is kept when its alpha is above the reference. The opaque
        // quads pass, and the keyed texel with alpha 0 does not.
        device->SetRenderState(D3DRENDERSTATE_ALPHAFUNC, 5);
        device->SetRenderState(D3DRENDERSTATE_ALPHAREF, 0x8000);
        d3dTestQuad(device, c.colour, c.specular);
        ASSERT_EQ(device->EndScene(), DD_OK);
        ASSERT_EQ(show(8, 8), DD_OK);
        // The 8 x 8 picture fills window rows 24 to 31, so row 27 is row 31 - 27 = 4 from the top,
        // the middle of the quad.
        auto p = window.pixel(4, 27);
        // The tolerance of 2 leaves room for rounding in modulation and blending.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.expected[k], 2) << "channel " << k;
    }
    red->Release();
    keyed->Release();
}

// Load copies pixels and key between textures of one size and format; a
// handle dies with its surface.
TEST_F(Direct3DTest, TexturesLoadIntoEachOther) {
    build(8, 8);
    DDCOLORKEY key{5, 5};
    IDirectDrawSurface3* system = d3dTestTexture(directDraw, 0x1234, &key);
    // Starts with pixel 0 and no key, so both values read back below must have come from Load.
    IDirectDrawSurface3* other = d3dTestTexture(directDraw, 0, nullptr);
    ASSERT_TRUE(system && other);
    IDirect3DTexture2 *from = nullptr, *to = nullptr;
    ASSERT_EQ(system->QueryInterface(IID_IDirect3DTexture2, reinterpret_cast<void**>(&from)),
              DD_OK);
    ASSERT_EQ(other->QueryInterface(IID_IDirect3DTexture2, reinterpret_cast<void**>(&to)), DD_OK);
    EXPECT_EQ(to->Load(nullptr), DDERR_INVALIDPARAMS);
    // Load is called on the destination and takes the source.
    ASSERT_EQ(to->Load(from), D3D_OK);
    DDSURFACEDESC locked;
    ASSERT_EQ(other->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(*static_cast<uint16_t*>(locked.lpSurface), 0x1234);
    other->Unlock(nullptr);
    DDCOLORKEY copied;
    ASSERT_EQ(other->GetColorKey(DDCKEY_SRCBLT, &copied), DD_OK);
    EXPECT_EQ(copied.dwColorSpaceLowValue, 5u);
    // The lock was already given up above, so one more Unlock is an error.
    EXPECT_EQ(other->Unlock(nullptr), DDERR_NOTLOCKED);
    // A render surface is no texture.
    IDirect3DTexture2* none = nullptr;
    // createRenderSurface does not ask for DDSCAPS_TEXTURE, so the interface is refused.
    EXPECT_NE(target->QueryInterface(IID_IDirect3DTexture2, reinterpret_cast<void**>(&none)),
              DD_OK);
    from->Release();
    to->Release();
    system->Release();
    other->Release();
}

}  // namespace
