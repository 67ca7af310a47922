#pragma once
// Shared helpers of the render glue's tests: a memory registry in which the
// OpenGL back-end registered itself (and further entries a test adds), the
// log, preferences on that registry, the renderer manager, and render
// actions on offscreen or recording surfaces.

#include <playercore/YpRenderAction.h>
#include <playercore/YpWin32PrefPanel.h>
#include <playercore/YpWin32TeskManager.h>
#include <playercore/YpWindowDescription.h>

#include <platform/Module.h>
#include <platform/Registry.h>
#include <platformgl/GlOffscreen.h>
#include <platformgl/GlRecorder.h>

#include <playerbase_testing/LogCapture.h>
#include <playerbase_testing/MemoryRegistry.h>

#include <gtest/gtest.h>

#include <testsupport/TestPaths.h>
#include <algorithm>
#include <memory>
#include <string>

// The fake back-end's settings (tests/backend/FakeBackEnd.cpp).
using TeskFakeSet = void (*)(int available, int compatible, uint32_t version);
using TeskFakeSetCaps = void (*)(int32_t available, int32_t hardware, int32_t sufficient);

class RenderFixture : public ::testing::Test {
protected:
    static inline const char* const kGlPath = RENDER_GL_PATH;
    static inline const char* const kFakePath = TESK_FAKE_PATH;

    void SetUp() override {
        gl = plat::Module::open(kGlPath);
        ASSERT_TRUE(gl);
        auto registerServer = reinterpret_cast<int32_t (*)()>(gl->symbol("DllRegisterServer"));
        ASSERT_TRUE(registerServer && registerServer() == 0);
        fake = plat::Module::open(kFakePath);
        ASSERT_TRUE(fake);
        fakeSet = reinterpret_cast<TeskFakeSet>(fake->symbol("teskFakeSet"));
        fakeSetCaps = reinterpret_cast<TeskFakeSetCaps>(fake->symbol("teskFakeSetCaps"));
        fakeSet(1, 1, 0x160001);
        fakeSetCaps(0, 0, 0);
        prefs = std::make_unique<YpWin32PrefPanel>();
    }

    // Lists a back-end under the renderer key.
    void addBackEnd(const std::string& key, const std::string& path,
                    const std::string& uiName = "") {
        const std::string full = std::string(YpWin32TeskManager::kRendererKey) + "\\" + key;
        registry.store.setString(full, "path", path);
        if (!uiName.empty()) registry.store.setString(full, "UIName", uiName);
    }
    // The manager with the fake back-end as the Direct3D capability library.
    YpWin32TeskManager& manager() {
        if (!manager_) manager_.reset(YpWin32TeskManager::create(prefs.get(), kFakePath));
        return *manager_;
    }
    // A render action on a surface of the window's size.
    std::unique_ptr<YpRenderAction> renderAction(plat::GlSurface* surface) {
        const YpWindowDescription window(0, 0, surface->width(), surface->height(), surface, 32);
        return std::make_unique<YpRenderAction>(window, false, &manager(), prefs.get());
    }
    bool logged(const std::string& text) {
        auto lines = log.lines();
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
            return line.second.find(text) != std::string::npos;
        });
    }

    MemoryRegistry registry;
    LogCapture log;
    std::unique_ptr<plat::Module> gl;
    std::unique_ptr<plat::Module> fake;
    TeskFakeSet fakeSet = nullptr;
    TeskFakeSetCaps fakeSetCaps = nullptr;
    std::unique_ptr<YpPrefs> prefs;
    std::unique_ptr<YpWin32TeskManager> manager_;
};
