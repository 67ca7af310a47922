// The renderer manager over a memory registry: the back-end list, the
// automatic choice, loading factories once per library, and the messages of
// back-ends that cannot serve.

#include "RenderTestSupport.h"

#include <platform/Registry.h>
#include <renderutil/TeskFactory.h>
#include <testsupport/ScratchDir.h>

#include <cstdlib>

namespace {

// Adds nothing to RenderFixture but a suite name. The tests lean on its registry, preferences and
// log, and on an OpenGL entry listed before they add their own.
class YpWin32TeskManagerTest : public RenderFixture {};

TEST_F(YpWin32TeskManagerTest, TheListHoldsUsableEntriesAfterTheAutomaticChoice) {
    testsupport::ScratchDir dir;
    addBackEnd("D3D", kGlPath);  // no capability library says it is there
    addBackEnd("Missing", dir.file("none.so"));
    addBackEnd("Relative", "librender_gl.so");
    addBackEnd("Long", kFakePath, std::string(60, 'n'));
    registry.store.setString(std::string(YpWin32TeskManager::kRendererKey) + "\\NoPath", "UIName",
                             "x");
    YpWin32TeskManager& m = manager();
    // Five keys were written, but only Long is usable; with AUTO at index 0 and the fixture's
    // OpenGL that makes three. D3D, Missing, Relative and NoPath are left out of the list.
    ASSERT_EQ(m.getCount(), 3);
    EXPECT_STREQ(m.getKeyName(0), "AUTO");
    EXPECT_STREQ(m.getUIName(0), "Automatic Renderer Choice");
    EXPECT_STREQ(m.getKeyName(1), "OpenGL");
    EXPECT_STREQ(m.getUIName(1), "OpenGL Renderer");
    // A user-interface name too long for the registry read gives the key's.
    EXPECT_STREQ(m.getKeyName(2), "Long");
    EXPECT_STREQ(m.getUIName(2), "Long");
    EXPECT_EQ(m.getKeyName(3), nullptr);
    EXPECT_EQ(m.hasRenderer("OpenGL"), 1);
    // Key names are compared with case, and AUTO, though listed at index 0, does not count as a
    // renderer of its own.
    EXPECT_EQ(m.hasRenderer("opengl"), 0);
    EXPECT_EQ(m.hasRenderer("AUTO"), 0);
    EXPECT_EQ(m.hasRenderer("D3D"), 0);
    // AUTO has no path of its own; it answers with that of the back-end it stands for.
    EXPECT_STREQ(m.getPath("AUTO"), m.getPath("OpenGL"));
    EXPECT_EQ(m.getPath("Missing"), nullptr);
}

TEST_F(YpWin32TeskManagerTest, NoBackEndKeyIsFatal) {
    registry.store.deleteKey(YpWin32TeskManager::kRendererKey);
    try {
        // The list is read in this call, so the key has to be gone before it. The fatal message
        // arrives as a thrown uint32_t, and FAIL marks the case where nothing is thrown.
        manager();
        FAIL() << "no fatal message";
    } catch (uint32_t id) {
        EXPECT_EQ(id, 1640u);
    }
    EXPECT_TRUE(logged("No Renderers are in registry.  Reinstall required."));
}

// Which back-end "AUTO" stands for, by what is listed and what the Direct3D
// capability library reports (OSMesa's OpenGL is never accelerated).
TEST_F(YpWin32TeskManagerTest, TheAutomaticChoice) {
    struct Case {
        const char* name;
        bool openGL;
        // Passed to fakeSetCaps in this order. {1, 1, 0} is hardware that is there but too weak:
        // with OpenGL listed the choice is OpenGL, without it D3D is taken as the first entry.
        int32_t caps[3];  // available, hardware, sufficient
        bool forced;
        const char* chosen;
    };
    const Case cases[] = {
        {"OpenGL and D3D listed, no capability library", true, {0, 0, 0}, false, "OpenGL"},
        {"D3D with sufficient hardware wins over software OpenGL", true, {1, 1, 1}, false, "D3D"},
        {"forced software rendering takes OpenGL", true, {1, 1, 1}, true, "OpenGL"},
        {"insufficient D3D hardware leaves OpenGL", true, {1, 1, 0}, false, "OpenGL"},
        {"software D3D alone", false, {1, 0, 0}, false, "D3D"},
        {"insufficient D3D alone is the first listed", false, {1, 1, 0}, false, "D3D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty list; otherwise the OpenGL entry of one case would still
        // be there for the cases that want D3D alone.
        registry.store.deleteKey(YpWin32TeskManager::kRendererKey);
        if (c.openGL) reinterpret_cast<int32_t (*)()>(gl->symbol("DllRegisterServer"))();
        addBackEnd("D3D", kFakePath);
        fakeSetCaps(c.caps[0], c.caps[1], c.caps[2]);
        prefs->forceSoftwareRendering = c.forced;
        // A new manager per case, made after the registry, the capabilities and the preference are
        // set. The fake library serves both as the D3D back-end and as the capability library
        // asked about the hardware.
        std::unique_ptr<YpWin32TeskManager> m(YpWin32TeskManager::create(prefs.get(), kFakePath));
        EXPECT_STREQ(m->chooseAutomatic(), c.chosen);
    }
}

// The two real back-ends side by side, the Direct3D one probed by its
// capability library (software Direct3D only, by default).
TEST_F(YpWin32TeskManagerTest, BothBackEndsRegistered) {
    std::unique_ptr<plat::Module> d3d = plat::Module::open(RENDER_D3D_PATH);
    ASSERT_TRUE(d3d);
    auto registerD3D = reinterpret_cast<int32_t (*)()>(d3d->symbol("DllRegisterServer"));
    ASSERT_TRUE(registerD3D && registerD3D() == 0);
    std::unique_ptr<YpWin32TeskManager> m(
        YpWin32TeskManager::create(prefs.get(), RENDER_D3DCAPS_PATH));
    // What the Graphics page lists.
    std::vector<std::string> names;
    for (int i = 0; i < m->getCount(); ++i) names.push_back(m->getUIName(i));
    EXPECT_NE(std::find(names.begin(), names.end(), "Direct3D Renderer"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "OpenGL Renderer"), names.end());
    EXPECT_FALSE(m->isD3DHardwareDetected());

    EXPECT_STREQ(m->chooseAutomatic(), "OpenGL");
    TeskFactory* automatic = m->openByName("AUTO");
    ASSERT_NE(automatic, nullptr);
    EXPECT_STREQ(automatic->shortName(), "OpenGL 8-24 bpp");
    TeskFactory* direct3D = m->openByName("D3D");
    ASSERT_NE(direct3D, nullptr);
    EXPECT_STREQ(direct3D->shortName(), "Direct3D 8-24 bpp");
    EXPECT_EQ(m->getLoadedCount(), 2);
    m->releaseFactory(automatic);
    m->releaseFactory(direct3D);
}

TEST_F(YpWin32TeskManagerTest, WeakDirect3DHardwareIsReported) {
    addBackEnd("D3D", kFakePath);
    fakeSetCaps(1, 1, 0);
    YpWin32TeskManager& m = manager();
    // Present but insufficient hardware makes AUTO pass over D3D and log why. Asking for D3D by
    // name below still opens it, with a different message.
    TeskFactory* viaAuto = m.openByName("AUTO");
    EXPECT_TRUE(
        logged("Direct3D hardware has been detected but its reported capabilities are "
               "not sufficient"));
    TeskFactory* d3d = m.openByName("D3D");
    EXPECT_NE(d3d, nullptr);
    EXPECT_TRUE(logged("The Direct3D hardware's reported capabilities are not sufficient"));
    m.releaseFactory(viaAuto);
    m.releaseFactory(d3d);
}

// A chosen back-end that cannot be loaded gives way to the automatic
// choice; only when that fails too is it fatal.
TEST_F(YpWin32TeskManagerTest, ARendererThatCannotBeLoadedFallsBackToTheAutomaticChoice) {
    // No D3D entry was added in this test, so the preference names a back-end that cannot be
    // loaded and openRenderer has to fall back.
    prefs->setRenderer("D3D");
    plat::GlOffscreenSurface surface(8, 8);
    const YpWindowDescription window(0, 0, 8, 8, &surface, 32);
    TeskFactory* factory = manager().openRenderer(&window);
    ASSERT_NE(factory, nullptr);
    EXPECT_STREQ(factory->shortName(), "OpenGL 8-24 bpp");
    EXPECT_TRUE(logged("Failed to load requested renderer D3D.  Check Installation"));
    EXPECT_TRUE(logged("Choosing a renderer automatically instead of D3D."));
    manager().releaseFactory(factory);
}

TEST_F(YpWin32TeskManagerTest, WindowsShareOneLoadOfALibrary) {
    YpWin32TeskManager& m = manager();
    TeskFactory* first = m.openByName("OpenGL");
    TeskFactory* second = m.openByName("AUTO");
    ASSERT_NE(first, nullptr);
    // Uses are counted per library, not per name. OpenGL and AUTO lead to the same one, so the
    // count goes to 2, and the two releases take it to 1 and then 0, when the library is unloaded.
    EXPECT_EQ(first, second);
    EXPECT_EQ(m.getLoadedCount(), 1);
    EXPECT_EQ(m.getUseCount(first), 2);
    m.releaseFactory(first);
    EXPECT_EQ(m.getUseCount(first), 1);
    m.releaseFactory(second);
    EXPECT_EQ(m.getLoadedCount(), 0);
    m.releaseFactory(second);  // no longer held: ignored
    EXPECT_EQ(m.getLoadedCount(), 0);
}

// Libraries that load but cannot serve are unloaded again.
TEST_F(YpWin32TeskManagerTest, BackEndsThatCannotServe) {
    struct Case {
        const char* name;
        int available, compatible;
        const char* message;
    };
    const Case cases[] = {
        {"not available", 0, 1, "Loaded Tesk library is not workable."},
        {"incompatible", 1, 0,
         "Loaded Tesk library version 170002 incompatible with NimbraPlayer version 160001 ."},
    };
    addBackEnd("Fake", kFakePath);
    // The module that contains std::abort is a real library that can be loaded but has no factory
    // object.
    addBackEnd("NoFactory", plat::moduleFileName(reinterpret_cast<const void*>(&std::abort)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row breaks one condition and leaves the other at 1, so the message shows which
        // check refused the library. The version 0x170002 appears in the message as its
        // hexadecimal digits.
        fakeSet(c.available, c.compatible, 0x170002);
        EXPECT_EQ(manager().openByName("Fake"), nullptr);
        EXPECT_TRUE(logged(c.message));
        EXPECT_EQ(manager().getLoadedCount(), 0);
    }
    EXPECT_EQ(manager().openByName("NoFactory"), nullptr);
    EXPECT_TRUE(logged("Tesk library had no StaticTeskFactory object."));
}

TEST_F(YpWin32TeskManagerTest, TheDispatchOverrideComesFromTheVariableThenTheRegistry) {
    const char* variable = YpWin32TeskManager::kOverrideVariable;
    unsetenv(variable);
    EXPECT_EQ(YpWin32TeskManager::readOpenGLOverride(), 0);
    registry.store.setDWord(YpWin32TeskManager::kOverrideKey, "OverrideDispatch", 2);
    EXPECT_EQ(YpWin32TeskManager::readOpenGLOverride(), 2);
    setenv(variable, "1", 1);
    EXPECT_EQ(YpWin32TeskManager::readOpenGLOverride(), 1);
    // More than one digit does not fit the variable's read.
    setenv(variable, "12", 1);
    // 12 is neither cut to 1 nor taken as 12: the read fails and the registry's 2 answers instead.
    EXPECT_EQ(YpWin32TeskManager::readOpenGLOverride(), 2);
    EXPECT_EQ(manager().setOpenGLOverride(2), 1);
    EXPECT_EQ(manager().setOpenGLOverride(0), 1);
    // setOpenGLOverride wrote its 0 to the registry, which is what is read while the variable
    // holds the unfitting 12.
    EXPECT_EQ(YpWin32TeskManager::readOpenGLOverride(), 0);
    unsetenv(variable);
}

}  // namespace
