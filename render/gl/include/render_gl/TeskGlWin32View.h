#pragma once
// The view the OpenGL back-end's factory makes: TeskGlView with the context
// side. attachWindow takes a platform GL surface (an offscreen buffer now, a
// window later) and makes an RGBA context with at least 24 depth bits there.
// Only RGBA formats exist, so the palette operations do nothing.

#include <render_gl/TeskGlView.h>

#include <memory>
#include <string>

class TeskFactory;

namespace plat {
class GlContext;
class GlSurface;
}  // namespace plat

class TeskGlWin32View : public TeskGlView {
public:
    // Texts the player's logger receives with code 1 when a context cannot
    // be made (kind 4) or made current (kind 3).
    static constexpr const char* kCreateContextError = "Renderer CreateContext error";
    static constexpr const char* kMakeCurrentError = "Renderer MakeCurrent error";

    explicit TeskGlWin32View(TeskFactory* factory);
    ~TeskGlWin32View() override;

    // `window` is a plat::GlSurface. 0 when the view is ready; -1 (reported
    // to the logger) when no context could be made or made current.
    int32_t attachWindow(void* window, uint32_t reserved, bool allowHardware) override;
    int32_t setWindowSize(uint32_t width, uint32_t height, int32_t x, int32_t y) override;
    int32_t getMaxLights() override { return lightLimit_; }
    // The driver's texts, valid while the view lives; answers the extensions.
    const char* getDriverInfo(const char** renderer, const char** vendor,
                              const char** version) override;
    int32_t paletteChanged(void*) override { return 0; }
    int32_t queryNewPalette() override { return 0; }
    int32_t realizePalette() override { return 0; }
    void updatePalette() override {}

    bool makeCurrent() override;
    bool releaseCurrent() override;
    bool isCurrent() const override;
    bool isReady() const override { return ready_; }
    bool swapBuffers() override;

    TeskFactory* getFactory() const { return factory_; }

private:
    void releaseContext();

    plat::GlSurface* surface_ = nullptr;
    std::unique_ptr<plat::GlContext> context_;
    bool ready_ = false;
    TeskFactory* factory_;
    int32_t lightLimit_ = 8;
    std::string renderer_, vendor_, version_, extensions_;
};
