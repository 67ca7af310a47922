#pragma once
// The player window of a host without a screen: its render window is an
// offscreen surface of the host's size (32 bits per pixel) that the render
// back-end draws into, read back after every frame, and its dashboard takes
// no room. A paint request renders a frame as a window's paint message
// would; invalidating the window paints it.

#include <playercore/YpSurfaceView.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {
class GlOffscreenSurface;
}
class YpInputDeviceManager;

class YpOffscreenWindow : public YpSurfaceView {
public:
    static YpOffscreenWindow* create(YpScene* scene, YpHostServices* host);
    ~YpOffscreenWindow() override;

    void close() override;
    // 0, or -1 when the size is outside 1 to 4096 per side or no renderer
    // could be opened (the non-rendering fallback included).
    int attach(int width, int height) override;
    void invalidate() override;
    void drawFrame() override;
    void layout() override {}

    // Tells the input devices the render window's size (a transaction, not
    // waited for).
    YpResult sendExtent() override;

    // ---- input, as a window's messages would bring it
    // Each call becomes one transaction at level 14 on the scene's
    // Transaction Manager that carries copies of its values; calls are
    // submitted in order without waiting, from any thread. The answer is the
    // submission's (kYpErrNotRunning without a running manager). Positions
    // are client pixels, y downwards, and may lie outside the window.
    enum Button { kLeftButton = 0, kMiddleButton = 1, kRightButton = 2 };
    // Virtual-key codes of the modifier keys.
    enum { kKeyShift = 16, kKeyControl = 17, kKeyAlt = 18 };
    YpResult injectMouseMove(int x, int y);
    // The button's state becomes 1 (down) or 2 (released); the position and
    // the three states [left, middle, right] go out. A press first sends
    // the modifiers when they changed.
    YpResult injectButtonDown(int button, int x, int y);
    YpResult injectButtonUp(int button, int x, int y);
    // A key down with `repeat` set (the key auto-repeats) is dropped. The
    // modifiers [Alt, Control, Shift] follow the injected keys and go out
    // before the key when they changed.
    YpResult injectKeyDown(int virtualKey, bool repeat);
    YpResult injectKeyUp(int virtualKey);
    // The pointer left the window: its last position, outside the window.
    YpResult injectLeave(int x, int y);
    // The host resized the window: the surface is remade at the new size,
    // the render action hears it, then the input devices. A size the
    // window cannot take (kYpFailure: nothing changes), else the extent's
    // submission.
    YpResult injectResize(int width, int height);
    // The three button states and the modifier mask (4 Alt, 2 Control,
    // 1 Shift) as the window sees them.
    std::array<int32_t, 3> getButtonStates() const;
    int getModifierMask() const;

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
    // The whole window: the last frame with the dashboard's strip under it
    // when the dashboard draws one; its size in width and height.
    std::vector<uint8_t> getWindowPixels(int& width, int& height) const;
    // A pixel of the last frame shown, (0, 0) the top left; zeros outside.
    std::array<uint8_t, 4> getFramePixel(int x, int y) const;
    int getFrameWidth() const { return renderWidth_; }
    int getFrameHeight() const { return renderHeight_; }

private:
    YpOffscreenWindow(YpScene* scene, YpHostServices* host);
    // Remakes the surface and reopens the renderer; the input devices hear
    // the extent afterwards when asked.
    void reopen(bool announceExtent = true);
    void reopenForPreferences() override { reopen(); }
    // Submits fn at level 14 without waiting (input lock held).
    YpResult submitInput(std::function<void(YpInputDeviceManager*)> fn);
    // Sends the modifiers when the mask differs from the last one sent.
    YpResult checkModifiers();
    YpResult submitButtons(int x, int y);
    void readBack();

    // Set by the manager thread's redraw requests, cleared by a paint.
    std::atomic<bool> invalidated_{false};
    std::atomic<bool> autoPaint_{true};
    mutable std::mutex framesMutex_;
    std::condition_variable framesChanged_;
    int paints_ = 0;
    int frameCycles_ = 0;
    int framesShown_ = 0;
    std::vector<uint8_t> frame_;
    // Input state, and the order of submission.
    mutable std::mutex inputMutex_;
    std::array<int32_t, 3> buttons_{0, 0, 0};
    std::vector<int> heldModifierKeys_;
    int sentModifierMask_ = 0;
};
