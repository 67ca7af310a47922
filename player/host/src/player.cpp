// player: a VRML97 world in the player plug-in, hosted as a browser would.
// On screen it shows the world in a window with its dashboard; with
// --headless --png it writes the first frame after loading and exits.
// --applet starts a Java applet class beside the world once it is loaded.

#include <playerhost/YpPlayerHost.h>
#include <playerhost/YpScreenView.h>

#include <playerheadless/YpPngWriter.h>
#include <playerui/YpBundledRenderer.h>
#include <playerui/YpWin32ControlPanel.h>
#include <playerui/YpWin32Window.h>

#include <platform/Module.h>
#include <platform/Registry.h>
#include <platformui/App.h>
#include <platformui/Controls.h>
#include <platformui/Dialog.h>
#include <platformuiwx/WxBackend.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kSettleSeconds = 60;

int usage() {
    std::fprintf(stderr,
                 "usage: player [--headless] [--png FILE] [--size WxH] [--no-dashboard]\n"
                 "              [--renderer OpenGL|D3D] [--background #RRGGBB]\n"
                 "              [--applet FILE.class [--param NAME=VALUE]...]\n"
                 "              <world.wrl or URL>\n");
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

// The player's window: the plug-in's area in place of the layout's canvas;
// the player window with its dashboard goes into it.
class PlayerWindow : public plat::ui::Dialog {
public:
    PlayerWindow() : Dialog({"playerui", 100}) {}

    // The area at the canvas's place and size; null when the layout has none.
    NpHostWindow* open() {
        if (!createModeless()) return nullptr;
        auto& canvas = control<plat::ui::CanvasWindow>(1000);
        canvas.show(false);
        auto& area = addChild(std::make_unique<NpHostWindow>());
        area.setRect(canvas.rect());
        area_ = static_cast<NpHostWindow*>(&area);
        return area_;
    }
    // Called with the area's new size as the window grows or shrinks.
    std::function<void(int, int)> resized;

protected:
    void onClose() override { plat::ui::Backend::current().quit(0); }
    // The area fills the window, as the canvas it stands for did.
    void onSize(plat::ui::Size size) override {
        Dialog::onSize(size);
        if (!area_ || size.width < 1 || size.height < 1) return;
        area_->setRect({0, 0, size.width, size.height});
        if (resized) resized(size.width, size.height);
    }

private:
    NpHostWindow* area_ = nullptr;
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

// Starts the applets beside the loaded world, with the same parameters each.
bool startApplets(YpPlayerHost& host, const std::vector<std::string>& applets,
                  const std::vector<std::pair<std::string, std::string>>& parameters) {
    for (const std::string& applet : applets) {
        std::string error;
        if (!host.startApplet(applet, parameters, &error)) {
            std::fprintf(stderr, "player: %s\n", error.c_str());
            return false;
        }
    }
    // What the applets asked of the world settles before the first frame.
    if (!applets.empty()) host.settle(kSettleSeconds);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::string png, renderer;
    YpPlayerHost::Options options;
    // Java Scripts run on the system's Java, when one is found.
    options.java = true;
    const char* input = nullptr;
    std::vector<std::string> applets;
    std::vector<std::pair<std::string, std::string>> parameters;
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
        } else if (std::strcmp(a, "--renderer") == 0 && i + 1 < argc) {
            renderer = argv[++i];
            if (renderer != "OpenGL" && renderer != "D3D") {
                std::fprintf(stderr, "player: bad renderer '%s' (OpenGL or D3D)\n", argv[i]);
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
        } else if (std::strcmp(a, "--applet") == 0 && i + 1 < argc && *argv[i + 1]) {
            applets.emplace_back(argv[++i]);
        } else if (std::strcmp(a, "--param") == 0 && i + 1 < argc) {
            const std::string pair = argv[++i];
            const size_t equals = pair.find('=');
            if (equals == std::string::npos || equals == 0) {
                std::fprintf(stderr, "player: bad applet parameter '%s' (NAME=VALUE)\n",
                             pair.c_str());
                return 1;
            }
            parameters.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
        } else if (a[0] == '-' && a[1] == '-') {
            return usage();
        } else if (!input && *a) {
            input = a;
        } else {
            return usage();
        }
    }
    if (!input || (!png.empty() && !headless) || (!parameters.empty() && applets.empty()))
        return usage();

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
    if (!renderer.empty() && !ypChooseRenderer(renderer.c_str())) {
        std::fprintf(stderr, "player: the renderer preference could not be stored\n");
        return 1;
    }
    if (headless) {
        YpWin32ControlPanel::install();
    } else {
        YpWin32Window::install();
        options.view = YpScreenView::factory();
    }

    int status = 1;
    {
        // The window outlives the host: the plug-in's view lives in it until
        // the instance goes.
        std::unique_ptr<PlayerWindow> window;
        NpHostWindow* area = nullptr;
        if (!headless) {
            window = std::make_unique<PlayerWindow>();
            area = window->open();
        }
        YpPlayerHost host(options);
        std::string error;
        if (!headless && !area) {
            std::fprintf(stderr, "player: the window's layout is missing\n");
        } else if (!host.start(&error) || (area && !host.attachWindow(&error, area)) ||
                   !host.open(input, &error)) {
            // On screen the window comes first, as on a page: the dashboard
            // then hears the world arrive.
            std::fprintf(stderr, "player: %s\n", error.c_str());
        } else if (!host.settle(kSettleSeconds) || !host.worldLoaded()) {
            std::fprintf(stderr, "player: '%s' could not be loaded\n", input);
        } else if (!startApplets(host, applets, parameters)) {
        } else if (!area && !host.attachWindow(&error)) {
            std::fprintf(stderr, "player: %s\n", error.c_str());
        } else if (headless) {
            status = png.empty() ? 0 : writePicture(host, png);
        } else {
            window->resized = [&host](int width, int height) { host.resizeWindow(width, height); };
            plat::ui::App app;
            status = app.run();
            window->resized = nullptr;
        }
    }
    plat::Registry::setInstance(nullptr);
    plat::ui::Backend::setCurrent(nullptr);
    return status;
}
