/*
 * Supplies the shared vocabulary of the layer: result codes, bit flags, state numbers and the
 * plain structures passed through its interfaces. Most structures start zeroed, but those with a
 * dwSize fill in their own size and a matrix starts as the identity. Descriptions carry a dwFlags
 * mask naming the members that hold data, so the flag constants and the structures have to be used
 * together.
 */
#pragma once
// Result codes, flags and structures of the DirectDraw and Direct3D layer
// (the DirectX 5 interface as the render back-end calls it), with the
// public API's names and values. Only what the back-end reads or fills is
// here; structures carry just the members it uses.

#include <com/Guid.h>
#include <com/HResult.h>

#include <cstdint>

using HRESULT = com::HRESULT;
using D3DCOLOR = uint32_t;  // 0xAARRGGBB
using D3DMATERIALHANDLE = uint32_t;
using D3DTEXTUREHANDLE = uint32_t;

// DirectDraw's facility 0x876 with the code in the low 16 bits.
constexpr HRESULT makeDDHResult(uint32_t code) { return HRESULT(0x88760000u | code); }

// Both success names are the same zero, so a result can be compared with either.
constexpr HRESULT DD_OK = 0;
constexpr HRESULT D3D_OK = 0;
// These four are the general COM codes under other names, so a caller cannot tell them from the
// same failure reported by COM.
constexpr HRESULT DDERR_GENERIC = com::E_FAIL;
constexpr HRESULT DDERR_UNSUPPORTED = com::E_NOTIMPL;
constexpr HRESULT DDERR_OUTOFMEMORY = com::E_OUTOFMEMORY;
constexpr HRESULT DDERR_INVALIDPARAMS = com::E_INVALIDARG;
// Lies outside facility 0x876: it is COM's own not-initialised code, so it is written out in full.
constexpr HRESULT DDERR_NOTINITIALIZED = HRESULT(0x800401F0u);
// The code is or-ed into the low half: 5 gives 0x88760005 and 450, a lost surface, gives
// 0x887601C2.
constexpr HRESULT DDERR_ALREADYINITIALIZED = makeDDHResult(5);
constexpr HRESULT DDERR_INVALIDCAPS = makeDDHResult(100);
constexpr HRESULT DDERR_INVALIDOBJECT = makeDDHResult(130);
constexpr HRESULT DDERR_INVALIDPIXELFORMAT = makeDDHResult(145);
constexpr HRESULT DDERR_INVALIDRECT = makeDDHResult(150);
constexpr HRESULT DDERR_NOCOOPERATIVELEVELSET = makeDDHResult(212);
constexpr HRESULT DDERR_NOTFOUND = makeDDHResult(255);
constexpr HRESULT DDERR_NOZBUFFERHW = makeDDHResult(340);
constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = makeDDHResult(380);
constexpr HRESULT DDERR_SURFACEALREADYATTACHED = makeDDHResult(410);
constexpr HRESULT DDERR_SURFACEBUSY = makeDDHResult(430);
constexpr HRESULT DDERR_SURFACELOST = makeDDHResult(450);
constexpr HRESULT DDERR_WASSTILLDRAWING = makeDDHResult(540);
constexpr HRESULT DDERR_PRIMARYSURFACEALREADYEXISTS = makeDDHResult(564);
constexpr HRESULT DDERR_NOCLIPPERATTACHED = makeDDHResult(568);
constexpr HRESULT DDERR_NOTPALETTIZED = makeDDHResult(589);
constexpr HRESULT DDERR_NOCOLORKEY = makeDDHResult(215);
constexpr HRESULT DDERR_NOTLOCKED = makeDDHResult(584);
// The Direct3D codes share facility 0x876 with the DirectDraw ones, so a new code must not reuse a
// number from either group.
constexpr HRESULT D3DERR_TEXTURE_LOAD_FAILED = makeDDHResult(731);
constexpr HRESULT D3DERR_TEXTURE_BADSIZE = makeDDHResult(732);
constexpr HRESULT D3DERR_INVALID_DEVICE = makeDDHResult(705);
constexpr HRESULT D3DERR_INITFAILED = makeDDHResult(706);
constexpr HRESULT D3DERR_INVALIDPRIMITIVETYPE = makeDDHResult(736);
constexpr HRESULT D3DERR_INVALIDVERTEXTYPE = makeDDHResult(737);
constexpr HRESULT D3DERR_SCENE_IN_SCENE = makeDDHResult(760);
constexpr HRESULT D3DERR_SCENE_NOT_IN_SCENE = makeDDHResult(761);
constexpr HRESULT D3DERR_NOVIEWPORTS = makeDDHResult(780);
constexpr HRESULT D3DERR_VIEWPORTHASNODEVICE = makeDDHResult(782);

// DirectDraw surface capabilities.
constexpr uint32_t DDSCAPS_OFFSCREENPLAIN = 0x40;
// Bits to combine: a texture in video memory is 0x1000 | 0x4000 = 0x5000.
constexpr uint32_t DDSCAPS_PRIMARYSURFACE = 0x200;
constexpr uint32_t DDSCAPS_SYSTEMMEMORY = 0x800;
constexpr uint32_t DDSCAPS_TEXTURE = 0x1000;
constexpr uint32_t DDSCAPS_3DDEVICE = 0x2000;
constexpr uint32_t DDSCAPS_VIDEOMEMORY = 0x4000;
constexpr uint32_t DDSCAPS_ZBUFFER = 0x20000;
constexpr uint32_t DDSCAPS_ALLOCONLOAD = 0x4000000;

// Which members of a surface description are valid.
constexpr uint32_t DDSD_CAPS = 0x1;
constexpr uint32_t DDSD_HEIGHT = 0x2;
constexpr uint32_t DDSD_WIDTH = 0x4;
constexpr uint32_t DDSD_PITCH = 0x8;
// A Z buffer described by caps, size and depth carries 0x1 | 0x2 | 0x4 | 0x40 = 0x47.
constexpr uint32_t DDSD_ZBUFFERBITDEPTH = 0x40;
constexpr uint32_t DDSD_PIXELFORMAT = 0x1000;

// Pixel format flags.
constexpr uint32_t DDPF_ALPHAPIXELS = 0x1;
// Differs from DDPF_ALPHAPIXELS, which is added to a colour format: RGB with alpha is 0x40 | 0x1 =
// 0x41.
constexpr uint32_t DDPF_ALPHA = 0x2;
constexpr uint32_t DDPF_PALETTEINDEXEDTO8 = 0x10;
// The palette bits do not rise with the depth (8 bits is 0x20, 1 bit is 0x800), so a flag cannot
// be computed from a bit count.
constexpr uint32_t DDPF_PALETTEINDEXED4 = 0x8;
constexpr uint32_t DDPF_PALETTEINDEXED8 = 0x20;
constexpr uint32_t DDPF_RGB = 0x40;
constexpr uint32_t DDPF_ZBUFFER = 0x400;
constexpr uint32_t DDPF_PALETTEINDEXED1 = 0x800;
constexpr uint32_t DDPF_PALETTEINDEXED2 = 0x1000;

// Bit depths a device renders to or keeps Z in.
constexpr uint32_t DDBD_1 = 0x4000;
// The bits fall as the depth rises, so masks must be tested bit by bit and not compared by size. A
// device with 16, 24 and 32 bits reports 0x400 | 0x200 | 0x100 = 0x700.
constexpr uint32_t DDBD_2 = 0x2000;
constexpr uint32_t DDBD_4 = 0x1000;
constexpr uint32_t DDBD_8 = 0x800;
constexpr uint32_t DDBD_16 = 0x400;
constexpr uint32_t DDBD_24 = 0x200;
constexpr uint32_t DDBD_32 = 0x100;

constexpr uint32_t DDSCL_NORMAL = 0x8;
constexpr uint32_t DDBLT_WAIT = 0x1000000;
constexpr uint32_t DDLOCK_WAIT = 0x1;
// SetColorKey: the key of a blit's (or texture's) source.
constexpr uint32_t DDCKEY_SRCBLT = 0x8;
// A capability bit for DDCAPS::dwCKeyCaps. It is not interchangeable with DDCKEY_SRCBLT, the flag
// passed to SetColorKey.
constexpr uint32_t DDCKEYCAPS_SRCBLT = 0x200;
// Flags for CreatePalette: an 8-bit palette with all 256 entries usable is 0x4 | 0x40 = 0x44.
constexpr uint32_t DDPCAPS_8BIT = 0x4;
constexpr uint32_t DDPCAPS_ALLOW256 = 0x40;
// A palette entry Direct3D must leave alone.
constexpr uint8_t D3DPAL_READONLY = 0x40;

// Colour models of a device.
constexpr uint32_t D3DCOLOR_MONO = 1;
// DxDevice::isHardware treats a non-zero model in the hardware description as hardware, so neither
// model may be 0.
constexpr uint32_t D3DCOLOR_RGB = 2;

// Which members of a device description are valid.
constexpr uint32_t D3DDD_COLORMODEL = 0x1;
constexpr uint32_t D3DDD_DEVCAPS = 0x2;
// Covers dpcTriCaps; dpcLineCaps has no flag here.
constexpr uint32_t D3DDD_TRICAPS = 0x40;
constexpr uint32_t D3DDD_DEVICERENDERBITDEPTH = 0x80;
constexpr uint32_t D3DDD_DEVICEZBUFFERBITDEPTH = 0x100;

constexpr uint32_t D3DDEVCAPS_TEXTURESYSTEMMEMORY = 0x100;
constexpr uint32_t D3DDEVCAPS_TEXTUREVIDEOMEMORY = 0x200;
constexpr uint32_t D3DDEVCAPS_TEXTURENONLOCALVIDMEM = 0x1000;

// Bits of D3DPRIMCAPS::dwRasterCaps. Vertex and table fog are separate abilities, so having one
// says nothing of the other.
constexpr uint32_t D3DPRASTERCAPS_DITHER = 0x1;
constexpr uint32_t D3DPRASTERCAPS_PAT = 0x8;
constexpr uint32_t D3DPRASTERCAPS_ZTEST = 0x10;
constexpr uint32_t D3DPRASTERCAPS_FOGVERTEX = 0x80;
constexpr uint32_t D3DPRASTERCAPS_FOGTABLE = 0x100;
constexpr uint32_t D3DPRASTERCAPS_STIPPLE = 0x200;

constexpr uint32_t D3DPCMPCAPS_GREATER = 0x10;

// Bits for dwSrcBlendCaps and dwDestBlendCaps, not the values to send with the blend render
// states.
constexpr uint32_t D3DPBLENDCAPS_SRCALPHA = 0x10;
constexpr uint32_t D3DPBLENDCAPS_INVSRCALPHA = 0x20;

constexpr uint32_t D3DPSHADECAPS_COLORFLATRGB = 0x2;
constexpr uint32_t D3DPSHADECAPS_COLORGOURAUDRGB = 0x8;
// Blended and stippled alpha are reported separately, for flat and for Gouraud shading.
constexpr uint32_t D3DPSHADECAPS_ALPHAFLATBLEND = 0x1000;
constexpr uint32_t D3DPSHADECAPS_ALPHAFLATSTIPPLED = 0x2000;
constexpr uint32_t D3DPSHADECAPS_ALPHAGOURAUDBLEND = 0x4000;
constexpr uint32_t D3DPSHADECAPS_ALPHAGOURAUDSTIPPLED = 0x8000;
constexpr uint32_t D3DPSHADECAPS_FOGGOURAUD = 0x80000;

constexpr uint32_t D3DPTEXTURECAPS_PERSPECTIVE = 0x1;
// This bit and SQUAREONLY state limits on texture sizes, while the others here state abilities, so
// a set bit is not always good news.
constexpr uint32_t D3DPTEXTURECAPS_POW2 = 0x2;
constexpr uint32_t D3DPTEXTURECAPS_ALPHA = 0x4;
constexpr uint32_t D3DPTEXTURECAPS_TRANSPARENCY = 0x8;
constexpr uint32_t D3DPTEXTURECAPS_SQUAREONLY = 0x20;

constexpr uint32_t D3DPTBLENDCAPS_MODULATE = 0x2;

// Render states (the subset the back-end sends).
enum D3DRENDERSTATETYPE : uint32_t {
    // The value is a handle from IDirect3DTexture2::GetHandle, not a pointer.
    D3DRENDERSTATE_TEXTUREHANDLE = 1,
    D3DRENDERSTATE_TEXTUREPERSPECTIVE = 4,
    D3DRENDERSTATE_WRAPU = 5,
    D3DRENDERSTATE_WRAPV = 6,
    D3DRENDERSTATE_ZENABLE = 7,
    D3DRENDERSTATE_SHADEMODE = 9,
    D3DRENDERSTATE_ZWRITEENABLE = 14,
    D3DRENDERSTATE_ALPHATESTENABLE = 15,
    D3DRENDERSTATE_TEXTUREMAG = 17,
    D3DRENDERSTATE_TEXTUREMIN = 18,
    D3DRENDERSTATE_SRCBLEND = 19,
    D3DRENDERSTATE_DESTBLEND = 20,
    D3DRENDERSTATE_TEXTUREMAPBLEND = 21,
    D3DRENDERSTATE_CULLMODE = 22,
    D3DRENDERSTATE_ALPHAREF = 24,
    D3DRENDERSTATE_ALPHAFUNC = 25,
    D3DRENDERSTATE_DITHERENABLE = 26,
    D3DRENDERSTATE_ALPHABLENDENABLE = 27,
    D3DRENDERSTATE_FOGENABLE = 28,
    D3DRENDERSTATE_SPECULARENABLE = 29,
    D3DRENDERSTATE_STIPPLEDALPHA = 33,
    D3DRENDERSTATE_FOGCOLOR = 34,
    D3DRENDERSTATE_FOGTABLEMODE = 35,
    // State values are 32-bit integers, so the public API passes the fog distances and density as
    // the bits of a float: 1.0f is sent as 0x3F800000.
    D3DRENDERSTATE_FOGTABLESTART = 36,
    D3DRENDERSTATE_FOGTABLEEND = 37,
    D3DRENDERSTATE_FOGTABLEDENSITY = 38,
    D3DRENDERSTATE_STIPPLEENABLE = 39,
    D3DRENDERSTATE_COLORKEYENABLE = 41,
    // Listed out of numeric order; the number is what counts, and it appears in the recorded
    // lines.
    D3DRENDERSTATE_FLUSHBATCH = 50,
    D3DRENDERSTATE_TEXTUREADDRESSU = 44,
    D3DRENDERSTATE_TEXTUREADDRESSV = 45,
    // The states from 64 to 95 are one block of 32; those between the two named ends are reached
    // as 64 + n.
    D3DRENDERSTATE_STIPPLEPATTERN00 = 64,
    D3DRENDERSTATE_STIPPLEPATTERN31 = 95,
};
// The highest render-state number a device keeps.
constexpr uint32_t kD3DRenderStateCount = 96;

// Numbering starts at 1, so an array indexed by these values needs room for 3 or an offset.
enum D3DTRANSFORMSTATETYPE : uint32_t {
    D3DTRANSFORMSTATE_WORLD = 1,
    D3DTRANSFORMSTATE_VIEW = 2,
    D3DTRANSFORMSTATE_PROJECTION = 3,
};

// The type decides how the vertex count is used: 6 vertices make 2 triangles as a list, but 4 as a
// strip or a fan.
enum D3DPRIMITIVETYPE : uint32_t {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

// DrawPrimitive takes D3DVT_LVERTEX alone, so the recorded line "DrawPrimitive(4, 2, 3, 0)" is a
// triangle list of 3 lit vertices with no flags.
enum D3DVERTEXTYPE : uint32_t { D3DVT_VERTEX = 1, D3DVT_LVERTEX = 2, D3DVT_TLVERTEX = 3 };

// The two bits combine: "Clear(1, 3)" in the record clears colour and Z over one rectangle.
constexpr uint32_t D3DCLEAR_TARGET = 0x1;
constexpr uint32_t D3DCLEAR_ZBUFFER = 0x2;

// Value of D3DRENDERSTATE_FOGTABLEMODE.
constexpr uint32_t D3DFOG_NONE = 0;
constexpr uint32_t D3DFOG_EXP = 1;
constexpr uint32_t D3DFOG_EXP2 = 2;
constexpr uint32_t D3DFOG_LINEAR = 3;

// Values of D3DRENDERSTATE_TEXTUREMAG and TEXTUREMIN.
constexpr uint32_t D3DFILTER_NEAREST = 1;
constexpr uint32_t D3DFILTER_LINEAR = 2;
// Values of D3DRENDERSTATE_TEXTUREADDRESSU and V.
constexpr uint32_t D3DTADDRESS_WRAP = 1;
// The values are not consecutive: 2 has no name here.
constexpr uint32_t D3DTADDRESS_CLAMP = 3;

struct RECT {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct POINT {
    int32_t x = 0, y = 0;
};
// Holds two corners, not a corner and a size: the width is x2 - x1.
struct D3DRECT {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct PALETTEENTRY {
    uint8_t peRed = 0, peGreen = 0, peBlue = 0, peFlags = 0;
};

// The masks place each channel in the pixel. RGB 565 has dwRGBBitCount 16 and masks 0xF800, 0x07E0
// and 0x001F, with the alpha mask left at 0.
struct DDPIXELFORMAT {
    uint32_t dwSize = sizeof(DDPIXELFORMAT);
    uint32_t dwFlags = 0;
    uint32_t dwRGBBitCount = 0;  // also the Z depth of a Z buffer
    uint32_t dwRBitMask = 0, dwGBitMask = 0, dwBBitMask = 0, dwRGBAlphaBitMask = 0;
};

// A colour key: pixels from low to high (inclusive) are transparent.
struct DDCOLORKEY {
    // A single key colour has the same value in both members. The default of 0 and 0 is itself a
    // key, matching pixels of value 0, and does not mean no key.
    uint32_t dwColorSpaceLowValue = 0;
    uint32_t dwColorSpaceHighValue = 0;
};

struct DDSCAPS {
    uint32_t dwCaps = 0;
};

// Used both to request a surface and to report on one. A filled member counts only if its DDSD bit
// is in dwFlags, so set the two together.
struct DDSURFACEDESC {
    uint32_t dwSize = sizeof(DDSURFACEDESC);
    uint32_t dwFlags = 0;
    uint32_t dwHeight = 0;
    uint32_t dwWidth = 0;
    // Bytes from one row to the next, so row y starts at lpSurface + y * lPitch. Do not work it
    // out from the width, since rows may be padded.
    int32_t lPitch = 0;
    uint32_t dwZBufferBitDepth = 0;
    void* lpSurface = nullptr;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
};

// DirectDraw capabilities of the hardware or of the emulation layer.
struct DDCAPS {
    uint32_t dwSize = sizeof(DDCAPS);
    uint32_t dwCaps = 0;
    uint32_t dwCKeyCaps = 0;
    uint32_t dwVidMemTotal = 0;
    uint32_t dwVidMemFree = 0;
};

// Each caps member takes bits from its own family of constants; the same number means something
// else in another member.
struct D3DPRIMCAPS {
    uint32_t dwSize = sizeof(D3DPRIMCAPS);
    uint32_t dwMiscCaps = 0;
    uint32_t dwRasterCaps = 0;
    uint32_t dwZCmpCaps = 0;
    uint32_t dwSrcBlendCaps = 0;
    uint32_t dwDestBlendCaps = 0;
    uint32_t dwAlphaCmpCaps = 0;
    uint32_t dwShadeCaps = 0;
    uint32_t dwTextureCaps = 0;
    uint32_t dwTextureFilterCaps = 0;
    uint32_t dwTextureBlendCaps = 0;
    uint32_t dwTextureAddressCaps = 0;
    uint32_t dwStippleWidth = 0;
    uint32_t dwStippleHeight = 0;
};

struct D3DDEVICEDESC {
    uint32_t dwSize = sizeof(D3DDEVICEDESC);
    uint32_t dwFlags = 0;
    // Zero in the hardware description marks a software device, so it must stay zero there for
    // one.
    uint32_t dcmColorModel = 0;
    uint32_t dwDevCaps = 0;
    D3DPRIMCAPS dpcLineCaps;
    D3DPRIMCAPS dpcTriCaps;
    uint32_t dwDeviceRenderBitDepth = 0;
    uint32_t dwDeviceZBufferBitDepth = 0;
    uint32_t dwMinTextureWidth = 0, dwMinTextureHeight = 0;
    uint32_t dwMaxTextureWidth = 0, dwMaxTextureHeight = 0;
};

struct D3DCOLORVALUE {
    float r = 0, g = 0, b = 0, a = 0;
};

struct D3DMATERIAL {
    uint32_t dwSize = sizeof(D3DMATERIAL);
    D3DCOLORVALUE diffuse, ambient, specular, emissive;
    float power = 0;
    D3DTEXTUREHANDLE hTexture = 0;
    uint32_t dwRampSize = 0;
};

// A default viewport has no size and an empty depth range, so the caller has to fill it before
// use.
struct D3DVIEWPORT2 {
    uint32_t dwSize = sizeof(D3DVIEWPORT2);
    uint32_t dwX = 0, dwY = 0, dwWidth = 0, dwHeight = 0;
    float dvClipX = 0, dvClipY = 0, dvClipWidth = 0, dvClipHeight = 0;
    float dvMinZ = 0, dvMaxZ = 0;
};

// Row vectors: a point is p·M.
struct D3DMATRIX {
    // With row vectors the translation is in m[3][0] to m[3][2], and transforms combine from left
    // to right: world, then view, then projection.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

// A vertex the caller has lit: untransformed position, colour, specular
// and texture coordinates (32 bytes).
struct D3DLVERTEX {
    float x = 0, y = 0, z = 0;
    // Keeps the colour at byte 16, after three floats and this word.
    uint32_t dwReserved = 0;
    D3DCOLOR color = 0;
    D3DCOLOR specular = 0;
    float tu = 0, tv = 0;
};
// DrawPrimitive gets vertices as an untyped pointer and a count, so a change in size would make
// caller and device step through the array differently.
static_assert(sizeof(D3DLVERTEX) == 32);
