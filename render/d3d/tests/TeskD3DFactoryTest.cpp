// The back-end's outer face: the factory's answers, the availability probe
// and the registration the renderer manager reads.

#include "D3DFixture.h"

#include <platform/Module.h>
#include <platform/Registry.h>
#include <testsupport/ScratchDir.h>

#include <testsupport/TestPaths.h>
#include <climits>
#include <cstdlib>

namespace {

// Checks what a caller meets before any frame is drawn: which object types the factory supports
// and makes, its names and version rule, whether it reports itself available, and what
// registration writes. The probe is steered through the DirectX layer's profile and injected
// faults. Registration goes to a scratch registry that is put in place for that one test.
class TeskD3DFactoryTest : public D3DFixture {};

TEST_F(TeskD3DFactoryTest, SupportedTypesAndWhatIsMadeOfThem) {
    TeskFactory& factory = StaticTeskFactory;
    for (int32_t type = -1; type <= 21; ++type) {
        SCOPED_TRACE(type);
        // The loop runs past both ends of 1 to 19, so -1, 0, 20 and 21 have to be refused along
        // with the four gaps inside.
        const bool supported =
            type >= 1 && type <= 19 && type != 4 && type != 8 && type != 10 && type != 17;
        EXPECT_EQ(factory.supports(type), supported);
    }
    // Type 9 passes supports() above and still gives null, so a caller has to check the pointer
    // even for a supported type.
    EXPECT_EQ(factory.create(9), nullptr);
    for (int32_t type : {TESK_VIEW, TESK_COORD_ARRAY, TESK_NORMAL_ARRAY, TESK_LIGHT,
                         TESK_TEXCOORD_ARRAY, TESK_FOG, TESK_COLOR_ARRAY, TESK_PICK_RAY}) {
        SCOPED_TRACE(type);
        TeskObject* object = factory.create(type);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->getType(), type);
        EXPECT_EQ(object->getRefCount(), 1);
        object->release();
    }
}

TEST_F(TeskD3DFactoryTest, NamesAndVersionRule) {
    TeskFactory& factory = StaticTeskFactory;
    EXPECT_EQ(factory.version(), 0x160001u);
    EXPECT_STREQ(factory.shortName(), "Direct3D 8-24 bpp");
    EXPECT_STREQ(factory.description(), "256, High, and True Color Nimbra Direct3D Render Engine ");
    struct Case {
        uint32_t version;
        bool compatible;
    };
    // The upper 16 bits must equal the factory's 0x16 and the lower ones must not exceed its 1:
    // 0x160000 passes, 0x160002 is too new, and 0x150001 and 0x170000 differ above.
    const Case cases[] = {{0x160000, true},
                          {0x160001, true},
                          {0x160002, false},
                          {0x150001, false},
                          {0x170000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(factory.isCompatible(c.version), c.compatible);
    }
}

TEST_F(TeskD3DFactoryTest, AvailableWhenDirectDrawMakesAPrimarySurface) {
    // The untouched profile passes, so the refusals below come from the conditions set before
    // them.
    EXPECT_TRUE(StaticTeskFactory.isAvailable());
    dxInjectFault("QueryInterface." + IID_IDirectDrawSurface3.toString(), com::E_NOINTERFACE);
    EXPECT_FALSE(StaticTeskFactory.isAvailable());
    dxInjectFault("SetCooperativeLevel", DDERR_GENERIC);
    EXPECT_FALSE(StaticTeskFactory.isAvailable());
    DxProfile p = dxGetProfile();
    p.hasPrimary = false;
    dxSetProfile(p);
    EXPECT_FALSE(StaticTeskFactory.isAvailable());
}

TEST_F(TeskD3DFactoryTest, RegistersUnderTheD3DKey) {
    testsupport::ScratchDir dir{"render-d3d-registry"};
    plat::Registry store{dir.file("registry")};
    // The store lives on this test's stack, so the instance is set back to null before the test
    // ends; otherwise the registry would keep a pointer to a destroyed object.
    plat::Registry::setInstance(&store);
    EXPECT_EQ(DllRegisterServer(), 0);
    std::string path, name;
    EXPECT_TRUE(store.getString(kTeskD3DRegistryKey, "path", &path));
    char resolved[PATH_MAX];
    // The path is stored with links resolved; if realpath fails it returns null and the plain path
    // is compared.
    EXPECT_EQ(path, realpath(RENDER_D3D_PATH, resolved) ? resolved : RENDER_D3D_PATH);
    EXPECT_TRUE(store.getString(kTeskD3DRegistryKey, "UIName", &name));
    EXPECT_EQ(name, "Direct3D Renderer");
    EXPECT_EQ(DllUnregisterServer(), 0);
    EXPECT_FALSE(store.getString(kTeskD3DRegistryKey, "path", &path));
    // Nothing is left to remove the second time, so the call reports failure. The cast lets the
    // negative result compare with the unsigned code.
    EXPECT_EQ(uint32_t(DllUnregisterServer()), 0x80004005u);
    plat::Registry::setInstance(nullptr);
}

}  // namespace
