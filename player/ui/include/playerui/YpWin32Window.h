#pragma once
// The on-screen player window: inside the host's window it makes a parent
// window holding the render window (frames drawn offscreen on the scene's
// Transaction Manager thread and presented to it) and the drawn dashboard
// under it, turns the pointer over the render window into input-device
// events, draws the navigation feedback, and rebuilds its windows and
// renderer when the renderer preference changes. Hosts make it through the
// scene's newView once install() ran.

#include <playercore/YpResult.h>
#include <playercore/YpSurfaceView.h>

#include <platformui/Types.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace plat {
class GlOffscreenSurface;
}
namespace plat::ui {
class GlWindow;
class Window;
}  // namespace plat::ui
class YpInputDeviceManager;
class YpRenderWindow;

class YpWin32Window : public YpSurfaceView {
public:
    // The render window's paint message and pointer-leave timer.
    static constexpr unsigned kPaintMessage = 1025;
    static constexpr int kLeaveTimer = 1000;
    static constexpr int kLeaveMs = 100;

    // A window for the scene (its windows come with attach); null when the
    // view cannot be made (the fatal message was shown).
    static YpWin32Window* create(YpScene* scene, YpHostServices* host);
    // New scenes' views are these windows, with the drawn dashboard.
    static void install();
    ~YpWin32Window() override;

    // The host's window the player window goes into (not owned); attach
    // without one fails.
    void setHostWindow(plat::ui::Window* host) { hostWindow_ = host; }
    plat::ui::Window* hostWindow() const { return hostWindow_; }

    // Makes the parent, dashboard and render windows of the host's size and
    // the render action: the dashboard's attach result, or -1 without a host
    // window, with a size outside 1 to 4096 or without any renderer.
    int attach(int width, int height) override;
    void close() override;
    // The render window asks for a frame (any thread).
    void invalidate() override;
    void drawFrame() override;
    // Render window above, dashboard (its panelHeight) below, less the insets.
    void layout() override;
    YpResult sendExtent() override;

    // The host's window changed size: the parent window follows.
    void hostResized(int width, int height);
    // Rebuilds the windows and the renderer (UI thread): the Transaction
    // Manager lets the renderer go and waits while the windows are remade.
    void reopen();
    void reopenForPreferences() override { reopen(); }

    // Dashboard client coordinates to render-window client coordinates.
    plat::ui::Point dashboardToRenderWindow(int x, int y) const;
    // XOR-like marks over the frame: drawing the same twice erases it. The
    // band is a line and its copy one pixel down and right; the crosshair is
    // four arms from 2 to 7 pixels off the centre.
    void drawRubberBand(int x1, int y1, int x2, int y2);
    void drawCrosshair(int x, int y);

    // A dashboard drag: the input devices get a press (1), a move (2) or a
    // release (0) of the left button at a dashboard point.
    void dragInput(int kind, int x, int y);

    // The Win32 virtual-key code the input devices know a key by; 0 for keys
    // they do not take.
    static int virtualKeyOf(const plat::ui::KeyEvent& e);

    plat::ui::Window* parentWindow() const { return parent_; }
    plat::ui::GlWindow* renderWindow() const;
    // Frames drawn and presented; waits until `frames` were (false on
    // timeout).
    int framesShown() const;
    // What the last frame shows over its bottom left while the navigation
    // asks for the frame rate ("" otherwise): "%5.1f fps ", then the frame's
    // time in milliseconds when that is asked for too.
    std::string frameText() const;
    bool waitForFrames(int frames, int timeoutMs);
    // Render-window states of the left, middle and right buttons (0 never
    // pressed, 1 down, 2 released).
    std::array<int32_t, 3> buttonStates() const { return buttons_; }

private:
    friend class YpRenderWindow;
    YpWin32Window(YpScene* scene, YpHostServices* host);

    bool makeWindows();
    void destroyWindows();
    // A render-window size change: a new surface for the renderer, then the
    // render action and the input devices hear the size.
    void renderResized(int width, int height);
    // What the render window's paint message does: asks for a frame.
    void paint();
    // The render window's pointer (UI thread).
    void mouse(const plat::ui::MouseEvent& event);
    void pointerLeft();
    // The render window's keys (UI thread); whether they were taken.
    bool key(const plat::ui::KeyEvent& e);
    // Submits fn to the input devices at level 14 without waiting.
    YpResult toInputDevices(std::function<void(YpInputDeviceManager*)> fn);
    YpResult sendButtons(int x, int y);
    void sendModifiers(const plat::ui::Mods& mods);

    plat::ui::Window* hostWindow_ = nullptr;
    plat::ui::Window* parent_ = nullptr;  // owned by the host window
    YpRenderWindow* render_ = nullptr;    // owned by the parent
    // Guards render_ for the threads that present to it or invalidate it.
    mutable std::mutex windowMutex_;
    std::atomic<bool> invalidated_{false};
    // Set while reopen remakes the windows: the manager thread waits then.
    bool rebuilding_ = false;
    bool layingOut_ = false;
    std::array<int32_t, 3> buttons_{0, 0, 0};
    int sentModifiers_ = 0;
    plat::ui::Point lastPointer_;
    bool pointerInside_ = false;
    mutable std::mutex framesMutex_;
    std::condition_variable framesChanged_;
    int framesShown_ = 0;
    std::string frameText_;
};
