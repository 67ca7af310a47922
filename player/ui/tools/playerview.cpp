// playerview: shows a VRML97 world on screen in a player window, with the
// dashboard under it. Frames are drawn offscreen on the scene's transaction
// thread and the window shows them.

#include <playerheadless/YpHeadlessHost.h>

#include <playercore/YpControlPanel.h>
#include <playercore/YpOffscreenWindow.h>

#include <playerui/YpBundledRenderer.h>
#include <playerui/YpPrefSheet.h>
#include <playerui/YpWin32ControlPanel.h>

#include <platform/Registry.h>
#include <platformui/App.h>
#include <platformui/Canvas.h>
#include <platformui/Dialog.h>
#include <platformuiwx/WxBackend.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kWorldWaitMs = 60 * 1000;
constexpr int kFrameTimer = 1, kFrameMs = 100;

class PlayerViewWindow : public plat::ui::Dialog {
public:
    explicit PlayerViewWindow(YpHeadlessHost& host) : Dialog({"playerui", 100}), host_(host) {}

    bool open(std::string* error) {
        if (!createModeless()) {
            *error = "the window's layout is missing";
            return false;
        }
        auto& canvas = control<plat::ui::CanvasWindow>(1000);
        const plat::ui::Rect area = canvas.rect();
        window_ = host_.openWindow(area.width(), area.height(), error);
        if (!window_) return false;
        canvas.setPaintHandler([this](plat::ui::Canvas& c) { present(c); });
        canvas.setMouseHandler([this](const plat::ui::MouseEvent& e) { return mouse(e); });
        window_->paint();
        setTimer(kFrameTimer, kFrameMs);
        return true;
    }

protected:
    void onTimer(int id) override {
        if (id != kFrameTimer || !window_) return;
        window_->paint();
        control<plat::ui::CanvasWindow>(1000).invalidate();
    }
    void onClose() override { plat::ui::Backend::current().quit(0); }

private:
    // The last frame with the dashboard under it.
    void present(plat::ui::Canvas& canvas) {
        int w = 0, h = 0;
        const std::vector<uint8_t> rgba = window_->getWindowPixels(w, h);
        if (w <= 0 || h <= 0 || rgba.size() < size_t(w) * size_t(h) * 4) return;
        plat::ui::Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
                image.setPixel(x, y, plat::ui::Colour(p[0] | p[1] << 8 | p[2] << 16));
            }
        canvas.maskedImage(image, plat::ui::Image(w, h, 0), {0, 0});
    }
    // Below the frame the pointer is the dashboard's, above it the world's.
    bool mouse(const plat::ui::MouseEvent& e) {
        const int frameHeight = window_->getFrameHeight();
        using plat::ui::MouseAction;
        if (e.at.y >= frameHeight) {
            YpControlPanel* d = window_->getControlPanel();
            const int y = e.at.y - frameHeight;
            if (e.action == MouseAction::Move) d->onMouseMove(e.at.x, y);
            if (e.action == MouseAction::LeftDown) d->onButtonDown(e.at.x, y);
            if (e.action == MouseAction::LeftUp) d->onButtonUp(e.at.x, y);
            if (e.action == MouseAction::LeftDouble) d->onDoubleClick(e.at.x, y);
            return true;
        }
        if (e.action == MouseAction::Move) window_->injectMouseMove(e.at.x, e.at.y);
        if (e.action == MouseAction::LeftDown)
            window_->injectButtonDown(YpOffscreenWindow::kLeftButton, e.at.x, e.at.y);
        if (e.action == MouseAction::LeftUp)
            window_->injectButtonUp(YpOffscreenWindow::kLeftButton, e.at.x, e.at.y);
        return true;
    }

    YpHeadlessHost& host_;
    YpOffscreenWindow* window_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: playerview <file or URL>\n");
        return 1;
    }
    plat::ui::WxBackend backend(argc, argv);
    if (!backend.ok()) return 1;
    plat::ui::Backend::setCurrent(&backend);
    std::unique_ptr<plat::Module> backEnd;
    if (!ypRegisterBundledRenderer(backEnd)) {
        std::fprintf(stderr, "playerview: the OpenGL back-end could not be registered\n");
        return 1;
    }
    YpWin32ControlPanel::install();
    YpPrefSheet::install();
    int code = 1;
    {
        YpHeadlessHost host;
        std::string error;
        if (!host.start(&error) || !host.loadWorld(argv[1], &error) ||
            !host.waitForWorld(kWorldWaitMs) || !host.worldParsed()) {
            std::fprintf(stderr, "playerview: '%s' could not be shown %s\n", argv[1],
                         error.c_str());
        } else {
            PlayerViewWindow window(host);
            if (!window.open(&error)) {
                std::fprintf(stderr, "playerview: %s\n", error.c_str());
            } else {
                plat::ui::App app;
                code = app.run();
            }
        }
    }
    plat::ui::Backend::setCurrent(nullptr);
    return code;
}
