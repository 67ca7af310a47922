// player: a VRML97 world in the player plug-in, hosted as a browser would.
// On screen it shows the world in a window with its dashboard; with
// --headless --png it writes the first frame after loading and exits.

#include <playerhost/YpPlayerHost.h>

#include <playerheadless/YpPngWriter.h>
#include <playerui/YpBundledRenderer.h>
#include <playerui/YpWin32ControlPanel.h>

#include <platform/Module.h>
#include <platform/Registry.h>
#include <platformui/App.h>
#include <platformui/Canvas.h>
#include <platformui/Controls.h>
#include <platformui/Dialog.h>
#include <platformui/Image.h>
#include <platformuiwx/WxBackend.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr double kSettleSeconds = 60;
constexpr int kFrameTimer = 1, kFrameMs = 100;

int usage() {
    std::fprintf(stderr,
                 "usage: player [--headless] [--png FILE] [--size WxH] [--no-dashboard]\n"
                 "              [--background #RRGGBB] <world.wrl or URL>\n");
    return 1;
}

bool parseSize(const char* text, int& width, int& height) {
    char tail = 0;
    if (std::sscanf(text, "%dx%d%c", &width, &height, &tail) != 2) return false;
    return width >= 1 && width <= 4096 && height >= 1 && height <= 4096;
}

bool isColour(const char* text) {
    if (text[0] != '#' || std::strlen(text) != 7) return false;
    for (const char* p = text + 1; *p; ++p)
        if (!std::isxdigit(static_cast<unsigned char>(*p))) return false;
    return true;
}

// The player's window: the plug-in's frames with the dashboard under them,
// repainted on a timer; the pointer goes to the plug-in's window.
class PlayerWindow : public plat::ui::Dialog {
public:
    explicit PlayerWindow(YpPlayerHost& host) : Dialog({"playerui", 100}), host_(host) {}

    bool open() {
        if (!createModeless()) return false;
        auto& canvas = control<plat::ui::CanvasWindow>(1000);
        canvas.setPaintHandler([this](plat::ui::Canvas& c) { present(c); });
        canvas.setMouseHandler(
            [this](const plat::ui::MouseEvent& e) { return host_.window().userMouse(e); });
        host_.paint();
        setTimer(kFrameTimer, kFrameMs);
        return true;
    }

protected:
    void onTimer(int id) override {
        if (id != kFrameTimer) return;
        host_.paint();
        control<plat::ui::CanvasWindow>(1000).invalidate();
    }
    void onClose() override { plat::ui::Backend::current().quit(0); }

private:
    void present(plat::ui::Canvas& canvas) {
        const YpHostWindow& w = host_.window();
        const int width = w.frameWidth(), height = w.frameHeight();
        const std::vector<uint8_t>& rgba = w.frame();
        if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return;
        plat::ui::Image image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
                image.setPixel(x, y, plat::ui::Colour(p[0] | p[1] << 8 | p[2] << 16));
            }
        canvas.maskedImage(image, plat::ui::Image(width, height, 0), {0, 0});
    }

    YpPlayerHost& host_;
};

int writePicture(YpPlayerHost& host, const std::string& png) {
    if (!host.paint()) {
        std::fprintf(stderr, "player: no frame\n");
        return 1;
    }
    std::string error;
    const YpHostWindow& w = host.window();
    if (!ypWritePng(png, w.frame(), w.frameWidth(), w.frameHeight(), &error)) {
        std::fprintf(stderr, "player: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::string png;
    YpPlayerHost::Options options;
    const char* input = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(a, "--png") == 0 && i + 1 < argc && *argv[i + 1]) {
            png = argv[++i];
        } else if (std::strcmp(a, "--size") == 0 && i + 1 < argc) {
            if (!parseSize(argv[++i], options.width, options.height)) {
                std::fprintf(stderr, "player: bad size '%s' (WxH, 1 to 4096)\n", argv[i]);
                return 1;
            }
        } else if (std::strcmp(a, "--no-dashboard") == 0) {
            options.embed.emplace_back("vrml-dashboard", "false");
        } else if (std::strcmp(a, "--background") == 0 && i + 1 < argc) {
            if (!isColour(argv[++i])) {
                std::fprintf(stderr, "player: bad colour '%s' (#RRGGBB)\n", argv[i]);
                return 1;
            }
            options.embed.emplace_back("vrml-background-color", argv[i]);
        } else if (a[0] == '-' && a[1] == '-') {
            return usage();
        } else if (!input && *a) {
            input = a;
        } else {
            return usage();
        }
    }
    if (!input || (!png.empty() && !headless)) return usage();

    std::unique_ptr<plat::ui::WxBackend> screen;
    if (!headless) {
        screen = std::make_unique<plat::ui::WxBackend>(argc, argv);
        if (!screen->ok()) return 1;
        plat::ui::Backend::setCurrent(screen.get());
    }
    // A picture is made with default preferences in a registry that lives
    // only in memory: nothing of the user's is read or written.
    plat::Registry pictureRegistry("");
    if (!png.empty()) plat::Registry::setInstance(&pictureRegistry);
    std::unique_ptr<plat::Module> backEnd;
    if (!ypRegisterBundledRenderer(backEnd)) {
        std::fprintf(stderr, "player: the OpenGL back-end could not be registered\n");
        return 1;
    }
    YpWin32ControlPanel::install();

    int status = 1;
    {
        YpPlayerHost host(options);
        std::string error;
        if (!host.start(&error) || !host.open(input, &error)) {
            std::fprintf(stderr, "player: %s\n", error.c_str());
        } else if (!host.settle(kSettleSeconds) || !host.worldLoaded()) {
            std::fprintf(stderr, "player: '%s' could not be loaded\n", input);
        } else if (!host.attachWindow(&error)) {
            std::fprintf(stderr, "player: %s\n", error.c_str());
        } else if (headless) {
            status = png.empty() ? 0 : writePicture(host, png);
        } else {
            PlayerWindow window(host);
            if (window.open()) {
                plat::ui::App app;
                status = app.run();
            } else {
                std::fprintf(stderr, "player: the window's layout is missing\n");
            }
        }
    }
    plat::Registry::setInstance(nullptr);
    plat::ui::Backend::setCurrent(nullptr);
    return status;
}
