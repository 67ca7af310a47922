#pragma once
// The player window of a host without a screen: its render window is an
// offscreen surface of the host's size (32 bits per pixel) that the render
// back-end draws into, read back after every frame, and its dashboard takes
// no room. A paint request renders a frame as a window's paint message
// would; invalidating the window paints it.

#include <playercore/YpView.h>
#include <playercore/YpWindowDescription.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {
class GlOffscreenSurface;
}

class YpOffscreenWindow : public YpView {
public:
    static YpOffscreenWindow* create(YpScene* scene, YpHostServices* host);
    ~YpOffscreenWindow() override;

    void close() override;
    // 0, or -1 when the size is outside 1 to 4096 per side or no renderer
    // could be opened (the non-rendering fallback included).
    int attach(int width, int height) override;
    void rememberRendererPreferences() override;
    void invalidate() override;
    void drawFrame() override;
    void layout() override {}
    // Reopens the renderer when the renderer choice or the software switch
    // changed (not on the Transaction Manager thread).
    void preferencesChanged(YpPrefs* prefs) override;

    // What a paint message does: asks the scene manager for a frame. The
    // frame cycle that paint is (0: none asked for).
    int paint();
    // Paints only when asked (default: every invalidation paints).
    void setAutoPaint(bool on) { autoPaint_ = on; }

    // ---- the frames
    // Frame cycles run (drawn or not) and frames shown.
    int getFrameCycles() const;
    int getFramesShown() const;
    // Waits until at least `cycles` frame cycles ran; false on timeout.
    bool waitForFrameCycles(int cycles, int timeoutMs);
    // Paints and waits for that frame (frames are drawn in the order
    // painted); false on timeout.
    bool paintAndWait(int timeoutMs);
    // The last frame shown: RGBA rows, top row first.
    std::vector<uint8_t> getFramePixels() const;
    // A pixel of the last frame shown, (0, 0) the top left; zeros outside.
    std::array<uint8_t, 4> getFramePixel(int x, int y) const;
    int getFrameWidth() const { return renderWidth_; }
    int getFrameHeight() const { return renderHeight_; }

private:
    YpOffscreenWindow(YpScene* scene, YpHostServices* host);
    YpWindowDescription describe() const;
    bool makeSurface();
    bool openRenderAction();
    bool fallBackToNoRender();
    void reopen();
    void reopenOnManagerThread();
    void readBack();

    std::unique_ptr<plat::GlOffscreenSurface> surface_;
    std::string rememberedRenderer_;
    int rememberedForceSoftware_ = 0;
    bool invalidated_ = false;
    bool autoPaint_ = true;
    mutable std::mutex framesMutex_;
    std::condition_variable framesChanged_;
    int paints_ = 0;
    int frameCycles_ = 0;
    int framesShown_ = 0;
    std::vector<uint8_t> frame_;
};
