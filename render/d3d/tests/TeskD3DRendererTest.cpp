// The renderer through its view: device choice by profile, the initial
// render states, resizes that move between hardware and software, and
// frames presented into the window, lost surfaces included.

#include "D3DFixture.h"

#include <cstring>

namespace {

// Attaches views to offscreen windows under varied device profiles and injected DirectX faults,
// and checks which device is chosen, what is logged and what reaches the window. Set-up runs in
// steps, each with its own message number from 101 to 105, and a failed step makes attachWindow
// return 999. Later tests resize, draw and present through a renderer already set up. The profile
// and the faults must be in place before the call they are to affect.
class TeskD3DRendererTest : public D3DFixture {};

// Differs from the RGB emulation in its GUID and names alone. Its capabilities are the same, so
// when it is passed over that cannot be for something it lacks.
DxDevice d3dTestMmxDevice() {
    DxDevice d = dxSoftwareDevice();
    d.guid.data1 ^= 1;
    d.description = "Microsoft Direct3D MMX Emulation";
    d.name = "MMX Emulation";
    return d;
}

TEST_F(TeskD3DRendererTest, DeviceChoice) {
    // Each of these devices departs from a stock one in a single capability, so a refusal can be
    // traced to it. This one has the monochrome colour model.
    DxDevice rampOnly = dxSoftwareDevice();
    rampOnly.emulation.dcmColorModel = D3DCOLOR_MONO;
    DxDevice noGouraud = dxSoftwareDevice();
    noGouraud.emulation.dpcTriCaps.dwShadeCaps &= ~D3DPSHADECAPS_COLORGOURAUDRGB;
    // Can render to 32-bit surfaces and no others, which rules it out on the 16-bit desktop below.
    DxDevice hardwareNo16 = dxHardwareDevice();
    hardwareNo16.hardware.dwDeviceRenderBitDepth = DDBD_32;
    DxDevice eightBit = dxSoftwareDevice();
    // Adds 8 bits to the depths the device already has; without this, the 8-bit desktop finds no
    // device.
    eightBit.emulation.dwDeviceRenderBitDepth |= DDBD_8;
    struct Case {
        const char* name;
        std::vector<DxDevice> devices;
        int32_t bits = 32;
        bool allowHardware = true;
        uint32_t videoMemory = 64u << 20;
        int32_t message = 0;  // 0: set up
        const char* device = "";
    };
    const char* sw = "Microsoft Direct3D RGB Emulation";
    // A 64 × 64 surface at 32 bits takes 16384 bytes, so 1000 bytes of video memory cannot hold
    // even one and the choice falls to software. A lack of usable devices ends in message 104. The
    // 4-bit desktop fails a step earlier, at the primary surface, with 103.
    const Case cases[] = {
        {"software only", {dxSoftwareDevice()}, 32, true, 64u << 20, 0, sw},
        {"hardware and software",
         {dxHardwareDevice(), dxSoftwareDevice()},
         32,
         true,
         64u << 20,
         0,
         "Direct3D HAL"},
        {"hardware not allowed",
         {dxHardwareDevice(), dxSoftwareDevice()},
         32,
         false,
         64u << 20,
         0,
         sw},
        {"hardware surfaces do not fit",
         {dxHardwareDevice(), dxSoftwareDevice()},
         32,
         true,
         1000,
         0,
         sw},
        {"an MMX device is passed over",
         {dxSoftwareDevice(), d3dTestMmxDevice()},
         32,
         true,
         64u << 20,
         0,
         sw},
        {"16-bit desktop, hardware renders 32 only",
         {hardwareNo16, dxSoftwareDevice()},
         16,
         true,
         64u << 20,
         0,
         sw},
        {"8-bit palette desktop", {eightBit}, 8, true, 64u << 20, 0, sw},
        {"8-bit desktop, no device renders 8 bits",
         {dxSoftwareDevice()},
         8,
         true,
         64u << 20,
         104,
         ""},
        {"only MMX", {d3dTestMmxDevice()}, 32, true, 64u << 20, 104, ""},
        {"only ramp", {rampOnly}, 32, true, 64u << 20, 104, ""},
        {"no Gouraud RGB", {noGouraud}, 32, true, 64u << 20, 104, ""},
        {"no devices", {}, 32, true, 64u << 20, 104, ""},
        {"4-bit desktop", {dxSoftwareDevice()}, 4, true, 64u << 20, 103, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDevices(c.devices, c.bits);
        // Read after setDevices, so that writing it back keeps the case's devices and depth and
        // changes the video memory alone.
        DxProfile p = dxGetProfile();
        p.videoMemory = c.videoMemory;
        dxSetProfile(p);
        // The views share one logger, so messages of the case before have to go first.
        logger.entries.clear();
        TeskD3DView* v = makeView();
        const int32_t result = v->attachWindow(&window, 0, c.allowHardware);
        if (c.message == 0) {
            ASSERT_EQ(result, 0);
            EXPECT_TRUE(logger.entries.empty());
            const char* device = nullptr;
            const char* renderer = nullptr;
            const char* third = nullptr;
            v->getDriverInfo(&device, &renderer, &third);
            EXPECT_STREQ(device, c.device);
            EXPECT_STREQ(renderer, "DirectX 5 Direct3D Renderer");
            EXPECT_STREQ(third, " ");
        } else {
            // The return value is the same for any failed step; the logged number tells which one
            // it was.
            EXPECT_EQ(result, 999);
            ASSERT_EQ(logger.entries.size(), 1u);
            EXPECT_EQ(logger.entries[0].number, c.message);
            EXPECT_EQ(logger.entries[0].severity, 3);
            EXPECT_FALSE(v->getRenderer()->isReady());
        }
    }
    // Reads what the last case left in the logger, so the 4-bit desktop has to stay at the end of
    // the table.
    EXPECT_EQ(logger.entries[0].text, "D3D Renderer could not initialize the primary surface");
    EXPECT_TRUE(warned("1, 2, or 4 bit machine."));
}

TEST_F(TeskD3DRendererTest, SetUpFailuresReachTheLogger) {
    struct Case {
        const char* name;
        const char* operation;
        int32_t message;
        const char* text;
    };
    // One fault for each step in the order of set-up. The number that comes out shows that the
    // earlier steps passed and that set-up stopped there, with a single message.
    const Case cases[] = {
        {"interfaces", "SetCooperativeLevel", 102, "D3D Renderer could not initialize interfaces"},
        {"clipper", "CreateClipper", 103, "D3D Renderer could not initialize the primary surface"},
        {"device", "CreateDevice", 104,
         "D3D Renderer could not initialize HW or SW render surfaces"},
        {"formats", "EnumTextureFormats", 105, "D3D Renderer could not enumerate texture formats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logger.entries.clear();
        dxInjectFault(c.operation, DDERR_GENERIC);
        EXPECT_EQ(makeView()->attachWindow(&window, 0, true), 999);
        ASSERT_EQ(logger.entries.size(), 1u);
        EXPECT_EQ(logger.entries[0].number, c.message);
        EXPECT_EQ(logger.entries[0].text, c.text);
    }

    logger.entries.clear();
    // A library that cannot be loaded stops set-up before the interfaces, with message 101.
    // TearDown sets the name back to null for the tests that follow.
    TeskD3DRenderer::setDirectDrawLibrary("nimbra_missing_ddraw");
    EXPECT_EQ(makeView()->attachWindow(&window, 0, true), 999);
    ASSERT_EQ(logger.entries.size(), 1u);
    EXPECT_EQ(logger.entries[0].number, 101);
    EXPECT_EQ(logger.entries[0].text, "D3D Renderer requires DirectX 5 or greater");
    EXPECT_NE(
        std::find(debugLines.begin(), debugLines.end(), "D3D: Couldn't LoadLibrary DDraw\r\n"),
        debugLines.end());
}

TEST_F(TeskD3DRendererTest, InitialRenderStatesInTheirOrder) {
    // Cleared before the view is made, so the list starts with the first state that set-up writes.
    dxClearRecord();
    TeskD3DView* v = makeView();
    ASSERT_EQ(v->attachWindow(&window, 0, true), 0);
    // Up to the view's own render-state reset that follows the set-up.
    std::vector<std::string> states = recorded("SetRenderState(");
    // State number, then value. The order is part of the check, so moving a call in the set-up
    // fails the test even if the final states are the same.
    const std::vector<std::string> expected = {
        "SetRenderState(9, 2)",  "SetRenderState(22, 1)",     "SetRenderState(7, 1)",
        "SetRenderState(14, 1)", "SetRenderState(26, 1)",     "SetRenderState(15, 0)",
        "SetRenderState(25, 5)", "SetRenderState(24, 32768)", "SetRenderState(41, 1)",
        "SetRenderState(29, 1)", "SetRenderState(19, 5)",     "SetRenderState(20, 6)",
        "SetRenderState(28, 0)", "SetRenderState(34, 0)",     "SetRenderState(35, 0)",
        "SetRenderState(27, 0)", "SetRenderState(21, 2)",     "SetRenderState(4, 1)",
        "SetRenderState(44, 1)", "SetRenderState(45, 1)",     "SetRenderState(5, 0)",
        "SetRenderState(6, 0)",  "SetRenderState(18, 1)",     "SetRenderState(17, 1)",
    };
    // More states may follow from the view's reset, so the list is cut to the expected 24. The
    // check comes first because resize would pad a shorter list with empty strings.
    ASSERT_GE(states.size(), expected.size());
    states.resize(expected.size());
    EXPECT_EQ(states, expected);
    EXPECT_EQ(recorded("SetTransform(1,").size(), 1u);
    EXPECT_EQ(recorded("SetTransform(2,").size(), 1u);
}

// What the capabilities of a device make of its record.
TEST_F(TeskD3DRendererTest, RecordAnalysis) {
    struct Case {
        const char* name;
        uint32_t shadeCaps, rasterCaps;
        int32_t fogMode;
        uint32_t transparency, stippleTransparency;
        bool hasTransparency;
    };
    const uint32_t fog = D3DPSHADECAPS_FOGGOURAUD, blend = D3DPSHADECAPS_ALPHAGOURAUDBLEND,
                   stippled = D3DPSHADECAPS_ALPHAFLATSTIPPLED;
    // Fog needs the Gouraud fog capability; then vertex fog (2) wins over table fog (1).
    // Transparency prefers blending (27), while stippled transparency takes stippled alpha (33) or
    // stipple (39) where the device has it and falls back to blending. The last case still holds
    // 33 in both, so hasTransparency has to be read before either state.
    const Case cases[] = {
        {"vertex and table fog", fog | blend, D3DPRASTERCAPS_FOGVERTEX | D3DPRASTERCAPS_FOGTABLE, 2,
         27, 27, true},
        {"table fog", fog | blend, D3DPRASTERCAPS_FOGTABLE, 1, 27, 27, true},
        {"no Gouraud fog", blend, D3DPRASTERCAPS_FOGVERTEX, 0, 27, 27, true},
        {"blend and stippled alpha", blend | stippled, 0, 0, 27, 33, true},
        {"blend and stipple", blend, D3DPRASTERCAPS_STIPPLE, 0, 27, 39, true},
        {"stippled alpha only", stippled, 0, 0, 33, 33, true},
        {"stipple only", 0, D3DPRASTERCAPS_STIPPLE, 0, 39, 39, true},
        {"no transparency", 0, 0, 0, 33, 33, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxDevice d = dxSoftwareDevice();
        // The Gouraud colour bit stays set in each case, since a device without it is refused with
        // 104 and would leave no record to look at.
        d.emulation.dpcTriCaps.dwShadeCaps = D3DPSHADECAPS_COLORGOURAUDRGB | c.shadeCaps;
        d.emulation.dpcTriCaps.dwRasterCaps = D3DPRASTERCAPS_ZTEST | c.rasterCaps;
        setDevices({d});
        TeskD3DView* v = makeView();
        ASSERT_EQ(v->attachWindow(&window, 0, true), 0);
        const TeskD3DDeviceRecord* r = v->getRenderer()->getRecordInUse();
        EXPECT_EQ(r->fogMode, c.fogMode);
        EXPECT_EQ(v->getFogMode(), c.fogMode);
        EXPECT_EQ(r->transparencyState, c.transparency);
        EXPECT_EQ(r->stippleTransparencyState, c.stippleTransparency);
        EXPECT_EQ(r->hasTransparency, c.hasTransparency);
        EXPECT_EQ(r->textureInVideoMemory, 0);
        EXPECT_FALSE(r->isHardware);
    }
}

TEST_F(TeskD3DRendererTest, ResizeMovesBetweenHardwareAndSoftware) {
    setDevices({dxHardwareDevice(), dxSoftwareDevice()});
    TeskD3DView* v = attachedView();
    TeskD3DRenderer* r = v->getRenderer();
    ASSERT_TRUE(r->getRecordInUse()->isHardware);

    // Fails the video memory surface alone, so the resize to 80 has to succeed by moving to
    // software.
    dxInjectFault("CreateSurface.video", DDERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(v->setWindowSize(80, 80, 0, 0), 0);
    EXPECT_FALSE(r->getRecordInUse()->isHardware);
    EXPECT_TRUE(r->isReady());

    // Growing keeps software; shrinking tries hardware again.
    EXPECT_EQ(v->setWindowSize(96, 96, 0, 0), 0);
    EXPECT_FALSE(r->getRecordInUse()->isHardware);
    // 48 is below the present 96, which is what makes the renderer try hardware again.
    EXPECT_EQ(v->setWindowSize(48, 48, 0, 0), 0);
    EXPECT_TRUE(r->getRecordInUse()->isHardware);
    EXPECT_EQ(r->getWindowRect().right, 48);

    // Memory short for both: the old size is kept, with software.
    dxInjectFault("CreateSurface", DDERR_OUTOFVIDEOMEMORY, 2);
    // The two faults use up the hardware and the software attempt at 200. The answer is still
    // true, because the renderer works on at 48: true means usable, not that the new size was
    // taken.
    EXPECT_TRUE(r->resize(200, 200));
    EXPECT_EQ(r->getWindowRect().right, 48);
    EXPECT_FALSE(r->getRecordInUse()->isHardware);

    dxInjectFault("CreateDevice", DDERR_GENERIC);
    // Without a device there is nothing to fall back to: the view answers 1, and the renderer
    // stays unready and refuses later resizes.
    EXPECT_EQ(v->setWindowSize(32, 32, 0, 0), 1);
    EXPECT_FALSE(r->isReady());
    EXPECT_FALSE(r->resize(64, 64));
}

TEST_F(TeskD3DRendererTest, ANullClientAreaGetsTheSmallestSurface) {
    // A window without any area must not make attaching fail; the surface takes the system's
    // minimum window size instead.
    plat::GlOffscreenSurface empty(0, 0);
    TeskD3DView* v = makeView();
    ASSERT_EQ(v->attachWindow(&empty, 0, true), 0);
    const RECT& rect = v->getRenderer()->getWindowRect();
    EXPECT_EQ(rect.right - rect.left, dxGetWindowMetrics().minWidth);
    EXPECT_EQ(rect.bottom - rect.top, dxGetWindowMetrics().minHeight);
}

// The frame reaches the window with the background colour: 0.2, 0.4, 0.6
// become 51, 102, 153, as the OpenGL view's pixel test has them.
TEST_F(TeskD3DRendererTest, AFrameShowsTheBackgroundInTheWindow) {
    TeskD3DView* v = attachedView();
    const float colour[3] = {0.2f, 0.4f, 0.6f};
    // Set before startRender, as starting the frame is what clears to this colour.
    v->getRenderer()->setBackgroundColor(colour);
    ASSERT_TRUE(v->startRender());
    ASSERT_TRUE(v->finishRender());
    // Two opposite corners and the centre, so a picture that is shifted or too small would be
    // noticed.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{32, 32}, std::pair{63, 63}}) {
        auto p = window.pixel(x, y);
        EXPECT_EQ(p[0], 51);
        EXPECT_EQ(p[1], 102);
        EXPECT_EQ(p[2], 153);
    }
    // finishRender has already ended the scene, so this call finds none open and has to warn.
    v->getRenderer()->endScene();
    EXPECT_TRUE(warned("EndScene with no BeginScene"));
}

// A surface lost once is restored and the frame shows; one that stays
// lost, or a blitter that stays busy, ends the frame with false after a
// few tries instead of holding the drawing thread.
TEST_F(TeskD3DRendererTest, PresentRetriesLostSurfacesAFewTimes) {
    TeskD3DView* v = attachedView();
    TeskD3DRenderer* r = v->getRenderer();
    const float red[3] = {1, 0, 0};
    r->setBackgroundColor(red);
    ASSERT_TRUE(v->startRender());
    // Lost between drawing and presenting, so it is finishRender that has to restore the surfaces
    // and still show red.
    dxLoseSurfaces();
    EXPECT_TRUE(v->finishRender());
    EXPECT_EQ(window.pixel(10, 10)[0], 255);

    dxLoseSurfaces();
    // A count of -1 keeps the fault in force until it is replaced; the later calls with a count of
    // 0 take it away.
    dxInjectFault("Restore", DDERR_SURFACELOST, -1);
    debugLines.clear();
    EXPECT_FALSE(r->present());
    // Guards back() below, which has no defined result on an empty list.
    ASSERT_FALSE(debugLines.empty());
    EXPECT_EQ(debugLines.back().rfind("D3D: DD/D3D Error = DDERR_SURFACELOST", 0), 0u);
    dxInjectFault("Restore", DD_OK, 0);
    // Brings the surfaces back, so that the Blt part below meets a busy blitter and not a lost
    // surface.
    EXPECT_EQ(r->restoreSurfaces(), DD_OK);

    dxInjectFault("Blt", DDERR_WASSTILLDRAWING, -1);
    // The blitter never becomes free here, so returning at all shows that the tries are limited.
    EXPECT_FALSE(r->present());
    dxInjectFault("Blt", DD_OK, 0);
    // One failure fewer than the number of attempts: the last try succeeds, so present has to use
    // all of them before it gives up.
    dxInjectFault("Blt", DDERR_SURFACEBUSY, TeskD3DRenderer::kPresentAttempts - 1);
    EXPECT_TRUE(r->present());
    EXPECT_TRUE(v->redraw());
}

}  // namespace
