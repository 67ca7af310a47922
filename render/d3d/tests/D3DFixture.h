#pragma once
// Shared set-up of the Direct3D back-end's tests: the DirectX layer's
// default profile, the debug lines and warnings the back-end writes, a
// logger, and views made by the factory on a 64 × 64 offscreen window.

#include <render_d3d/TeskD3DFactory.h>
#include <render_d3d/TeskD3DLog.h>
#include <render_d3d/TeskD3DView.h>

#include <directx/DxProfile.h>
#include <platformgl/GlOffscreen.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

struct D3DLogged {
    int32_t number, severity;
    std::string text;
};

class D3DTestLogger : public TeskLogger {
public:
    void log(int32_t number, int32_t severity, TeskView*, const char* text) override {
        entries.push_back({number, severity, text ? text : ""});
    }
    std::vector<D3DLogged> entries;
};

class D3DFixture : public ::testing::Test {
protected:
    static inline std::vector<std::string> debugLines;
    static inline std::vector<std::string> warnings;

    void SetUp() override {
        dxResetProfile();
        debugLines.clear();
        warnings.clear();
        teskD3DSetDebugOutput([](const char* line) { debugLines.push_back(line); });
        teskD3DSetWarningHook([](const char* text) { warnings.push_back(text); });
    }
    void TearDown() override {
        for (TeskD3DView* v : views_) v->release();
        teskD3DSetDebugOutput(nullptr);
        teskD3DSetWarningHook(nullptr);
        TeskD3DRenderer::setDirectDrawLibrary(nullptr);
        dxResetProfile();
    }
    void setDevices(std::vector<DxDevice> devices, int32_t bitsPerPixel = 32) {
        DxProfile p = dxGetProfile();
        p.devices = std::move(devices);
        p.bitsPerPixel = bitsPerPixel;
        dxSetProfile(p);
    }
    // A view of the factory with the test's logger; released by TearDown.
    TeskD3DView* makeView() {
        auto* v = static_cast<TeskD3DView*>(StaticTeskFactory.create(1));
        v->setLogger(&logger);
        views_.push_back(v);
        return v;
    }
    // A view attached to `window` at its size.
    TeskD3DView* attachedView(bool allowHardware = true) {
        TeskD3DView* v = makeView();
        EXPECT_EQ(v->attachWindow(&window, 0, allowHardware), 0);
        EXPECT_EQ(v->setWindowSize(uint32_t(window.width()), uint32_t(window.height()), 0, 0), 0);
        return v;
    }
    bool warned(const std::string& text) const {
        return std::find(warnings.begin(), warnings.end(), text) != warnings.end();
    }
    // Recorded calls that start with `prefix`.
    static std::vector<std::string> recorded(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& line : dxRecordedLines())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

    D3DTestLogger logger;
    plat::GlOffscreenSurface window{64, 64};

private:
    std::vector<TeskD3DView*> views_;
};
