// render_d3dcaps answers from the layer's profile what the renderer
// manager asks before it loads a back-end.

#include "DxFixture.h"

#include <platform/Module.h>
#include <testsupport/TestPaths.h>

namespace {

using GetRendererCapsFunction = void (*)(int32_t*, int32_t*, int32_t*, int32_t*);

TEST(RendererCapsTest, AvailableHardwareAndSufficientByProfile) {
    // `caps` must outlive the calls through `get`, since closing the module would unload the
    // function.
    std::unique_ptr<plat::Module> caps = plat::Module::open(RENDER_D3DCAPS_PATH);
    ASSERT_TRUE(caps);
    auto get = reinterpret_cast<GetRendererCapsFunction>(caps->symbol("GetRendererCaps"));
    ASSERT_NE(get, nullptr);

    DxDevice noAlphaTextures = dxHardwareDevice();
    // Takes away a single capability, so a changed answer can only come from it.
    noAlphaTextures.hardware.dpcTriCaps.dwTextureCaps &= ~D3DPTEXTURECAPS_ALPHA;
    DxDevice noZ = dxHardwareDevice();
    noZ.hardware.dwDeviceZBufferBitDepth = 0;
    struct Case {
        const char* name;
        bool primary;
        std::vector<DxDevice> devices;
        int32_t expected[3];
    };
    // The expected values are available, hardware and sufficient. Lacking alpha textures or Z
    // costs only the last one, while a display without a primary surface makes all three 0,
    // however good the device.
    const Case cases[] = {
        {"software only", true, {dxSoftwareDevice()}, {1, 0, 0}},
        {"good hardware", true, {dxHardwareDevice(), dxSoftwareDevice()}, {1, 1, 1}},
        {"hardware without alpha textures", true, {noAlphaTextures}, {1, 1, 0}},
        {"hardware without Z", true, {noZ}, {1, 1, 0}},
        {"no display", false, {dxHardwareDevice()}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dxResetProfile();
        DxProfile p = dxGetProfile();
        p.hasPrimary = c.primary;
        p.devices = c.devices;
        dxSetProfile(p);
        // -1 is none of the expected answers, so a value left unwritten shows up. The fourth is
        // received but not compared.
        int32_t got[4] = {-1, -1, -1, -1};
        get(&got[0], &got[1], &got[2], &got[3]);
        EXPECT_EQ(got[0], c.expected[0]);
        EXPECT_EQ(got[1], c.expected[1]);
        EXPECT_EQ(got[2], c.expected[2]);
    }
    // This test does not use DxFixture, so it restores the shared profile itself.
    dxResetProfile();
}

}  // namespace
