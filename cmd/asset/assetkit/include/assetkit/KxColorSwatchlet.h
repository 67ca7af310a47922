#pragma once
// A colour swatch drawn inside a push button, with a small down arrow at
// its top right. It shows one colour, or the background when the colour is
// mixed among several objects, and reports clicks to its host.

#include <assetkit/OpenGLWnd.h>

class KxColorSwatchlet : public OpenGLWnd {
public:
    using ClickedCB = void(void* data);

    KxColorSwatchlet();
    ~KxColorSwatchlet() override;

    // Fills the host (normally the button holding the swatch) less 4 pixels
    // on every side; 0 on failure.
    int Create(plat::ui::Window* host);
    using OpenGLWnd::Create;

    void setClickedCallback(ClickedCB* callback, void* data) {
        clickedCB_ = callback;
        clickedData_ = data;
    }
    // Leaves the mixed state; repaints when the colour or the state changed.
    void setValue(const SbColor& color);
    const SbColor& getValue() const { return color_; }
    // Shows no single colour until the next setValue.
    void enableTrivalue();
    bool isTrivalue() const { return trivalue_ != 0; }
    // Read-only only changes the look.
    void setReadonly(int readonly);
    int isReadonly() const { return readonly_; }
    plat::ui::Window* hostButton() const { return hostButton_; }

protected:
    void redraw() override;
    void doResize(int width, int height) override;
    void doInitContext() override;
    int processEvent(const SoEvent* event) override;

private:
    SbColor color_{1, 1, 1};
    int trivalue_ = 0;
    int readonly_ = 0;
    // Width, height, swatch right edge, arrow left and right, arrow tip x,
    // arrow top and tip y.
    int w_ = 0, h_ = 0, swatchRight_ = 0, arrowLeft_ = 0, arrowRight_ = 0, arrowTipX_ = 0;
    int arrowTop_ = 0, arrowTipY_ = 0;
    plat::ui::Window* hostButton_ = nullptr;
    ClickedCB* clickedCB_ = nullptr;
    void* clickedData_ = nullptr;
};
