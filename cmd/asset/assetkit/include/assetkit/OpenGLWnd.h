#pragma once
// The base of the small GL windows of the appearance dialogs (colour picker,
// swatchlets, palette page): a window with its own rendering context that
// draws into a pixel surface of its size and shows each finished frame. The
// hooks run with the context current; mouse input arrives as toolkit events
// in window pixels with the origin at the bottom left.

#include <platformui/GlWindow.h>
#include <scenecore/SbColor.h>

#include <memory>

class SoEvent;

namespace plat {
class GlContext;
class GlOffscreenSurface;
}  // namespace plat

class OpenGLWnd : public plat::ui::GlWindow {
public:
    OpenGLWnd();
    ~OpenGLWnd() override;

    // Makes the window a child of `parent` at `rect` (the parent's client
    // coordinates), visible; false without a parent.
    virtual bool Create(plat::ui::Window* parent, plat::ui::Rect rect, plat::ui::ControlId id = 0);
    // Gives the window a rendering context of its size, runs doInitContext
    // and doResize; false when no context can be made.
    bool setContext();
    bool hasContext() const { return context_ != nullptr; }
    // Binds the window's context to this thread; false without one.
    bool makeCurrent();
    // A projection in window pixels, origin at the bottom left.
    void setOrthoProjection();
    // Ends the frame: what was drawn becomes the window's picture.
    void swapBuffers();
    // Greys the picture over, the look of a disabled window.
    void drawDisabled(int mode);
    // The background colour of the current colour scheme.
    static SbColor getSchemeBackgroundColor();
    bool isWindowEnabled() const { return enabled(); }

    // Asks for a repaint without erasing, only while the window is visible.
    void updateWindow();
    bool isRedrawPending() const { return redrawPending_; }
    // Runs redraw now when one is pending (a paint does the same); false
    // when nothing was drawn.
    bool paintNow();
    // Pixel width and height of the drawing.
    int drawWidth() const { return width_; }
    int drawHeight() const { return height_; }

protected:
    // Paints the window; the context is current.
    virtual void redraw() {}
    // The drawing size changed; the context is current.
    virtual void doResize(int width, int height);
    // The context was made; the context is current.
    virtual void doInitContext() {}
    // A toolkit mouse event; non-zero when handled.
    virtual int processEvent(const SoEvent* event);

    void onSize(plat::ui::Size size) override;
    void onPaint(plat::ui::Canvas& canvas) override;
    bool onMouse(const plat::ui::MouseEvent& event) override;
    void onDestroy() override;

    // Flat 2D drawing in window pixels: no depth test, lighting or culling.
    void initFlatContext();

    // Kept for the windows that set it; the frames are single buffered here.
    int bufferMode_ = 0;

private:
    friend class OpenGLWndTie;
    bool makeSurface(int width, int height);
    // The parent is going: the window leaves it and keeps its state.
    void parentGone();
    void leaveParent();
    void releaseContext();

    // An owned child of the parent that tells this window when the parent
    // destroys its children, so that the window never names a parent
    // that is gone.
    plat::ui::Window* tie_ = nullptr;
    std::unique_ptr<plat::GlOffscreenSurface> surface_;
    std::unique_ptr<plat::GlContext> context_;
    int width_ = 0, height_ = 0;
    bool redrawPending_ = false;
    bool inRedraw_ = false;
};
