/*
 * Paints a small colour swatch with a drop-down arrow inside a host control and reports clicks on
 * it. Create must succeed before anything can be drawn; after that a resize lays out the swatch
 * and arrow for redraw to use, and the setters ask for a repaint only when their state changes.
 */
#include <assetkit/KxColorSwatchlet.h>

#include <platformgl/Gl.h>
#include <platformui/Controls.h>
#include <scenecore/SoMouseButtonEvent.h>

KxColorSwatchlet::KxColorSwatchlet() { bufferMode_ = 3; }

KxColorSwatchlet::~KxColorSwatchlet() = default;

int KxColorSwatchlet::Create(plat::ui::Window* host) {
    if (host == nullptr) return 0;
    const plat::ui::Rect r = host->rect();
    const plat::ui::Rect inside{4, 4, r.width() - 4, r.height() - 4};
    if (!OpenGLWnd::Create(host, inside, 0)) return 0;
    if (!setContext()) return 0;
    // Only these two kinds of host can be held pressed by processEvent. Any other host leaves a
    // null here, both casts there yield null, and the click still reaches clickedCB_.
    hostButton_ = (dynamic_cast<plat::ui::PushButton*>(host) != nullptr ||
                   dynamic_cast<plat::ui::CheckBox*>(host) != nullptr)
                      ? host
                      : nullptr;
    return 1;
}

void KxColorSwatchlet::setValue(const SbColor& color) {
    // While trivalue_ is on, color_ still holds the last colour, so setting that same colour must
    // go through to turn trivalue_ off.
    if (!trivalue_ && color == color_) return;
    trivalue_ = 0;
    color_ = color;
    updateWindow();
}

void KxColorSwatchlet::enableTrivalue() {
    if (trivalue_) return;
    trivalue_ = 1;
    updateWindow();
}

void KxColorSwatchlet::setReadonly(int readonly) {
    if (readonly == readonly_) return;
    readonly_ = readonly;
    updateWindow();
}

void KxColorSwatchlet::doInitContext() { initFlatContext(); }

void KxColorSwatchlet::doResize(int width, int height) {
    setOrthoProjection();
    w_ = width;
    h_ = height;
    // The origin is at the bottom left, so the arrow points down. At 60 by 20 the swatch ends at
    // 40 and the arrow runs from 43 to 60 at row 19, with its tip at 51, 11.
    swatchRight_ = width - 20;
    arrowLeft_ = width - 17;
    arrowRight_ = width;
    arrowTipX_ = width - 9;
    arrowTop_ = height - 1;
    arrowTipY_ = height - 9;
}

void KxColorSwatchlet::redraw() {
    const SbColor back = getSchemeBackgroundColor();
    gl::ClearColor(back[0], back[1], back[2], 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    const SbColor& fill = trivalue_ ? back : color_;
    gl::Color3f(fill[0], fill[1], fill[2]);
    if (swatchRight_ > 0 && h_ > 0) gl::Rectf(0, 0, float(swatchRight_), float(h_));
    gl::Color3f(0, 0, 0);
    gl::Begin(GL_POINTS);
    gl::Vertex2f(float(arrowTipX_) + 0.5f, float(arrowTipY_) + 0.5f);
    gl::End();
    gl::Begin(GL_TRIANGLES);
    gl::Vertex2f(float(arrowLeft_), float(arrowTop_));
    gl::Vertex2f(float(arrowRight_), float(arrowTop_));
    gl::Vertex2f(float(arrowTipX_), float(arrowTipY_));
    // The inside of the arrow, leaving its black outline.
    gl::Color3f(back[0], back[1], back[2]);
    gl::Vertex2f(float(w_ - 12), float(arrowTop_));
    gl::Vertex2f(float(w_ - 5), float(arrowTop_));
    gl::Vertex2f(float(arrowTipX_), float(h_ - 5));
    gl::End();
    if (readonly_) drawDisabled(0);
    swapBuffers();
}

int KxColorSwatchlet::processEvent(const SoEvent* event) {
    if (!SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1)) return 0;
    // The host stays pressed while the inspector it opens is shown.
    if (auto* push = dynamic_cast<plat::ui::PushButton*>(hostButton_))
        push->setPushed(true);
    else if (auto* check = dynamic_cast<plat::ui::CheckBox*>(hostButton_))
        check->setCheck(1);
    if (clickedCB_ != nullptr) clickedCB_(clickedData_);
    return 1;
}
