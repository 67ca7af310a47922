/*
 * Checks the renderer's factory both as the object linked into the test and as one found in a
 * loaded module. The first two tests cover the object types it makes, its names and the versions
 * it accepts. The others register and unregister the renderer in a scratch registry, which must be
 * in place before DllRegisterServer is called, so that the process's own store is left alone.
 */
#include <render_gl/TeskGlFactory.h>

#include <platform/Module.h>
#include <platform/Registry.h>
#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <testsupport/TestPaths.h>
#include <climits>
#include <cstdlib>

TEST(TeskGlFactoryTest, MakesEachSupportedTypeAndRefusesTheRest) {
    TeskFactory& factory = StaticTeskFactory;
    // Runs past both ends of the range 1 to 19, so -1, 0, 20 and 21 are tried and must be refused.
    // Of the 19 inside, 15 are supported and 14 are made.
    for (int32_t type = -1; type <= 21; ++type) {
        SCOPED_TRACE(type);
        bool supported =
            type >= 1 && type <= 19 && type != 4 && type != 8 && type != 10 && type != 17;
        EXPECT_EQ(factory.supports(type), supported);
        TeskObject* object = factory.create(type);
        // Type 9 is reported as supported, yet never made.
        bool made = supported && type != 9;
        ASSERT_EQ(object != nullptr, made);
        if (!object) continue;
        EXPECT_EQ(object->getType(), type);
        EXPECT_EQ(object->getRefCount(), 1);
        // A new object comes with one reference that belongs to the caller, and this gives it
        // back.
        object->release();
    }
}

TEST(TeskGlFactoryTest, NamesAndVersionRule) {
    TeskFactory& factory = StaticTeskFactory;
    EXPECT_EQ(factory.version(), 0x160001u);
    EXPECT_TRUE(factory.isAvailable());
    EXPECT_STREQ(factory.shortName(), "OpenGL 8-24 bpp");
    EXPECT_STREQ(factory.description(),
                 "256, High, and True Color Nimbra OpenGL 3D Render Engine ");
    struct Case {
        uint32_t version;
        bool compatible;
    };
    // The upper 16 bits must equal the factory's 0x16 and the lower 16 may not exceed its 1. So
    // 0x160000 passes, 0x160002 and 0x16FFFF are too new, and 0x15FFFF fails although it is the
    // smaller number.
    const Case cases[] = {{0x160000, true},  {0x160001, true},  {0x160002, false},
                          {0x15FFFF, false}, {0x170000, false}, {0x16FFFF, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(factory.isCompatible(c.version), c.compatible);
    }
}

namespace {

// The process's registry store replaced by one in a scratch folder.
struct ScratchRegistry {
    // The folder is declared before the store, which takes its file path from it. The destructor
    // body runs before the members go, so the process never keeps a pointer to a destroyed store.
    testsupport::ScratchDir dir{"render-gl-registry"};
    plat::Registry store{dir.file("registry")};
    ScratchRegistry() { plat::Registry::setInstance(&store); }
    ~ScratchRegistry() { plat::Registry::setInstance(nullptr); }
};

std::string realPath(const char* path) {
    char resolved[PATH_MAX];
    // A path that cannot be resolved is returned as it came.
    return realpath(path, resolved) ? resolved : path;
}

}  // namespace

TEST(TeskGlFactoryTest, RegistersAndLoadsThroughTheRegistry) {
    ScratchRegistry r;
    ASSERT_EQ(DllRegisterServer(), kTeskS_OK);
    std::string path, name;
    ASSERT_TRUE(r.store.getString(kTeskGlRegistryKey, "path", &path));
    EXPECT_EQ(path, realPath(RENDER_GL_PATH));
    ASSERT_TRUE(r.store.getString(kTeskGlRegistryKey, "UIName", &name));
    EXPECT_EQ(name, "OpenGL Renderer");

    // What the player does: load the registered path, take the factory.
    std::string error;
    auto module = plat::Module::open(path, &error);
    ASSERT_TRUE(module) << error;
    // The symbol is the address of the factory object itself, not of a pointer to it. The factory
    // lives in the module, so it may be used only while module is open.
    auto* factory = static_cast<TeskFactory*>(module->symbol("StaticTeskFactory"));
    ASSERT_NE(factory, nullptr);
    EXPECT_TRUE(factory->isAvailable());
    EXPECT_TRUE(factory->isCompatible(0x160001));
    EXPECT_STREQ(factory->shortName(), "OpenGL 8-24 bpp");

    // The saved file holds the values too.
    plat::Registry reread(r.store.filePath());
    ASSERT_TRUE(reread.load());
    EXPECT_TRUE(reread.getString(kTeskGlRegistryKey, "UIName", &name));
}

// Unregistering has two outcomes. While "debug_path" exists only "path" is removed; otherwise all
// values go, even "other", which the registration did not write.
TEST(TeskGlFactoryTest, UnregisterKeepsADeveloperKey) {
    ScratchRegistry r;
    ASSERT_EQ(DllRegisterServer(), kTeskS_OK);
    ASSERT_TRUE(r.store.setString(kTeskGlRegistryKey, "debug_path", "/opt/dev/librender_gl.so"));
    EXPECT_EQ(DllUnregisterServer(), kTeskS_OK);
    EXPECT_EQ(r.store.valueNames(kTeskGlRegistryKey),
              (std::vector<std::string>{"UIName", "debug_path"}));
    // "path" is gone: a second unregister fails.
    EXPECT_EQ(DllUnregisterServer(), kTeskE_FAIL);
    EXPECT_EQ(uint32_t(kTeskE_FAIL), 0x80004005u);

    // Without "debug_path" every value goes, the key stays.
    ASSERT_TRUE(r.store.deleteValue(kTeskGlRegistryKey, "debug_path"));
    // Brings "path" back, without which the next unregister would fail like the one above.
    ASSERT_EQ(DllRegisterServer(), kTeskS_OK);
    ASSERT_TRUE(r.store.setDWord(kTeskGlRegistryKey, "other", 7));
    EXPECT_EQ(DllUnregisterServer(), kTeskS_OK);
    EXPECT_TRUE(r.store.keyExists(kTeskGlRegistryKey));
    EXPECT_TRUE(r.store.valueNames(kTeskGlRegistryKey).empty());
}
