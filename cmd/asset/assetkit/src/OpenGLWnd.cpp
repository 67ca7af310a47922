#include <assetkit/OpenGLWnd.h>

#include <platformgl/Gl.h>
#include <platformgl/GlOffscreen.h>
#include <platformui/Backend.h>
#include <platformui/Services.h>
#include <scenecore/SoButtonEvent.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>

#include <algorithm>

// Lives in the parent as an owned child; the parent's destruction of its
// children reaches it while the parent is still whole.
class OpenGLWndTie : public plat::ui::Window {
public:
    explicit OpenGLWndTie(OpenGLWnd& wnd) : wnd_(&wnd) {
        show(false);
        setRefuseFocus(true);
    }
    ~OpenGLWndTie() override {
        if (wnd_ != nullptr) wnd_->parentGone();
    }
    void release() { wnd_ = nullptr; }

private:
    OpenGLWnd* wnd_;
};

// The toolkit's event classes must be known before the first mouse event.
OpenGLWnd::OpenGLWnd() { SoDB::init(); }

OpenGLWnd::~OpenGLWnd() {
    releaseContext();
    leaveParent();
}

void OpenGLWnd::leaveParent() {
    if (tie_ != nullptr) {
        static_cast<OpenGLWndTie*>(tie_)->release();
        plat::ui::Window* tie = tie_;
        tie_ = nullptr;
        if (parent() != nullptr) parent()->destroyChild(*tie);
    }
    parentGone();
}

bool OpenGLWnd::Create(plat::ui::Window* parent, plat::ui::Rect rect, plat::ui::ControlId) {
    if (parent == nullptr) return false;
    if (this->parent() != parent) {
        leaveParent();
        parent->attachChild(*this);
        tie_ = &parent->addChild(std::make_unique<OpenGLWndTie>(*this));
    }
    setRect(rect);
    show(true);
    // A window made inside a live dialog is live at once, as its controls.
    if (parent->live()) setLive(true);
    return true;
}

void OpenGLWnd::parentGone() {
    if (tie_ != nullptr) static_cast<OpenGLWndTie*>(tie_)->release();
    tie_ = nullptr;
    setLive(false);
    if (parent() != nullptr) parent()->detachChild(*this);
}

void OpenGLWnd::releaseContext() {
    if (context_ != nullptr) context_->releaseCurrent();
    context_.reset();
    surface_.reset();
}

// The surface has the drawing's size; a side below 1 counts as 1 so that a
// collapsed window still has a context.
bool OpenGLWnd::makeSurface(int width, int height) {
    releaseContext();
    const int w = std::clamp(width, 1, plat::GlOffscreenSurface::kMaxSide);
    const int h = std::clamp(height, 1, plat::GlOffscreenSurface::kMaxSide);
    surface_ = std::make_unique<plat::GlOffscreenSurface>(w, h);
    context_ = surface_->createContext(plat::GlFormat{});
    if (context_ == nullptr || !context_->makeCurrent()) {
        releaseContext();
        return false;
    }
    return true;
}

bool OpenGLWnd::setContext() {
    width_ = std::max(rect().width(), 0);
    height_ = std::max(rect().height(), 0);
    if (!makeSurface(width_, height_)) return false;
    doInitContext();
    doResize(width_, height_);
    redrawPending_ = true;
    context_->releaseCurrent();
    return true;
}

bool OpenGLWnd::makeCurrent() { return context_ != nullptr && context_->makeCurrent(); }

void OpenGLWnd::setOrthoProjection() {
    gl::Viewport(0, 0, std::max(width_, 1), std::max(height_, 1));
    gl::MatrixMode(GL_PROJECTION);
    gl::LoadIdentity();
    gl::Ortho(0, std::max(width_, 1), 0, std::max(height_, 1), -1, 1);
    gl::MatrixMode(GL_MODELVIEW);
    gl::LoadIdentity();
}

void OpenGLWnd::initFlatContext() {
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_LIGHTING);
    gl::Disable(GL_CULL_FACE);
    setOrthoProjection();
}

void OpenGLWnd::swapBuffers() {
    if (context_ == nullptr || !context_->isCurrent()) return;
    context_->swapBuffers();
    present(surface_->readRows(), surface_->width(), surface_->height());
}

void OpenGLWnd::drawDisabled(int) {
    // A half-transparent veil of the background over the picture.
    const SbColor back = getSchemeBackgroundColor();
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::Color4f(back[0], back[1], back[2], 0.6f);
    gl::Begin(GL_QUADS);
    gl::Vertex2f(0, 0);
    gl::Vertex2f(float(width_), 0);
    gl::Vertex2f(float(width_), float(height_));
    gl::Vertex2f(0, float(height_));
    gl::End();
    gl::Disable(GL_BLEND);
}

SbColor OpenGLWnd::getSchemeBackgroundColor() {
    const plat::ui::Colour c =
        plat::ui::Backend::current().screen().systemColour(plat::ui::sys::BtnFace);
    return SbColor(plat::ui::red(c) / 255.0f, plat::ui::green(c) / 255.0f,
                   plat::ui::blue(c) / 255.0f);
}

void OpenGLWnd::updateWindow() {
    if (!visible()) return;
    redrawPending_ = true;
    invalidate();
}

bool OpenGLWnd::paintNow() {
    if (!redrawPending_ || inRedraw_ || !makeCurrent()) return false;
    redrawPending_ = false;
    inRedraw_ = true;
    redraw();
    inRedraw_ = false;
    context_->releaseCurrent();
    return true;
}

void OpenGLWnd::doResize(int, int) { setOrthoProjection(); }

int OpenGLWnd::processEvent(const SoEvent*) { return 0; }

void OpenGLWnd::onSize(plat::ui::Size size) {
    if (context_ == nullptr) return;
    const int w = std::max(size.width, 0), h = std::max(size.height, 0);
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    // The offscreen surface has a fixed size: a new size needs a new one,
    // and a new context set up again.
    if (!makeSurface(width_, height_)) return;
    doInitContext();
    doResize(width_, height_);
    redrawPending_ = true;
    context_->releaseCurrent();
    invalidate();
}

void OpenGLWnd::onPaint(plat::ui::Canvas& canvas) {
    paintNow();
    GlWindow::onPaint(canvas);
}

bool OpenGLWnd::onMouse(const plat::ui::MouseEvent& event) {
    // Window pixels from the top left become toolkit pixels from the bottom
    // left.
    const SbVec2s at(short(std::clamp(event.at.x, -32768, 32767)),
                     short(std::clamp(height_ - 1 - event.at.y, -32768, 32767)));
    int handled = 0;
    switch (event.action) {
        case plat::ui::MouseAction::Move: {
            SoLocation2Event motion;
            motion.setPosition(at);
            handled = processEvent(&motion);
            break;
        }
        case plat::ui::MouseAction::LeftDown:
        case plat::ui::MouseAction::LeftUp: {
            const bool down = event.action == plat::ui::MouseAction::LeftDown;
            SoMouseButtonEvent button;
            button.setButton(SoMouseButtonEvent::BUTTON1);
            button.setState(down ? SoButtonEvent::DOWN : SoButtonEvent::UP);
            button.setPosition(at);
            // A drag goes on outside the window until the release.
            if (down)
                captureMouse();
            else
                releaseMouse();
            handled = processEvent(&button);
            break;
        }
        default: break;
    }
    return handled != 0;
}

void OpenGLWnd::onDestroy() { releaseContext(); }
