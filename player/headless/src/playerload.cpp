// playerload: loads a VRML97 world from a file or URL with the player engine,
// waits until it is set, and writes it to standard output; the log goes to
// standard error. Status 0 when a world loaded, else 1.
//
// With --png FILE it draws the world instead, with the player's dashboard
// under it, into a window of --size WxH (default 640x480) and writes that
// picture as a PNG file.

#include <playerheadless/YpHeadlessHost.h>
#include <playerheadless/YpPngWriter.h>

#include <playercore/YpOffscreenWindow.h>

#include <playerui/YpBundledRenderer.h>
#include <playerui/YpWin32ControlPanel.h>

#include <platform/Module.h>
#include <platform/Registry.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kWaitMs = 15 * 60 * 1000;
constexpr int kFrameWaitMs = 60 * 1000;
constexpr int kFetchRounds = 8;

int usage() {
    std::fprintf(
        stderr,
        "usage: playerload [--png FILE [--size WxH] [--renderer OpenGL|D3D]] <file or URL>\n");
    return 1;
}

// "WxH" with both sides 1 to 4096.
bool parseSize(const char* text, int& width, int& height) {
    char tail = 0;
    if (std::sscanf(text, "%dx%d%c", &width, &height, &tail) != 2) return false;
    return width >= 1 && width <= 4096 && height >= 1 && height <= 4096;
}

int writePicture(YpHeadlessHost& host, const std::string& png, int width, int height) {
    std::string error;
    YpOffscreenWindow* window = host.openWindow(width, height, &error);
    if (!window) {
        std::fprintf(stderr, "playerload: no window: %s\n", error.c_str());
        return 1;
    }
    if (!window->paintAndWait(kFrameWaitMs)) {
        std::fprintf(stderr, "playerload: no frame after %d s\n", kFrameWaitMs / 1000);
        return 1;
    }
    // The picture shows what the world's fetches brought, answered or
    // failed: textures and Inlines asked for while drawing too.
    for (int round = 0; round < kFetchRounds && host.fetchesRunning(); ++round) {
        if (!host.waitForFetches(kFrameWaitMs) || !window->paintAndWait(kFrameWaitMs)) {
            std::fprintf(stderr, "playerload: fetches still running after %d s\n",
                         kFrameWaitMs / 1000);
            return 1;
        }
    }
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels = window->getWindowPixels(w, h);
    if (!ypWritePng(png, pixels, w, h, &error)) {
        std::fprintf(stderr, "playerload: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string png, renderer;
    int width = 640, height = 480;
    const char* input = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc && *argv[i + 1]) {
            png = argv[++i];
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (!parseSize(argv[++i], width, height)) {
                std::fprintf(stderr, "playerload: bad size '%s' (WxH, 1 to 4096)\n", argv[i]);
                return 1;
            }
        } else if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) {
            renderer = argv[++i];
            if (renderer != "OpenGL" && renderer != "D3D") {
                std::fprintf(stderr, "playerload: bad renderer '%s' (OpenGL or D3D)\n", argv[i]);
                return 1;
            }
        } else if (argv[i][0] == '-' && argv[i][1] == '-') {
            return usage();
        } else if (!input && *argv[i]) {
            input = argv[i];
        } else {
            return usage();
        }
    }
    if (!input) return usage();

    plat::Registry pictureRegistry("");
    std::unique_ptr<plat::Module> backEnd;
    if (!png.empty()) {
        // The picture is made with default preferences, in a registry that
        // lives only in memory: nothing of the user's is read or written.
        plat::Registry::setInstance(&pictureRegistry);
        if (!ypRegisterBundledRenderer(backEnd)) {
            std::fprintf(stderr, "playerload: the OpenGL back-end could not be registered\n");
            return 1;
        }
        if (!renderer.empty() && !ypChooseRenderer(renderer.c_str())) {
            std::fprintf(stderr, "playerload: the renderer preference could not be stored\n");
            return 1;
        }
        YpWin32ControlPanel::install();
    }
    int status = 0;
    {
        YpHeadlessHost host;
        std::string error;
        if (!host.start(&error) || !host.loadWorld(input, &error)) {
            std::fprintf(stderr, "playerload: %s\n", error.c_str());
            return 1;
        }
        if (!host.waitForWorld(kWaitMs)) {
            std::fprintf(stderr, "playerload: no world after %d s\n", kWaitMs / 1000);
            return 1;
        }
        if (!host.worldParsed()) {
            std::fprintf(stderr, "playerload: '%s' could not be loaded\n", input);
            return 1;
        }
        if (!png.empty()) {
            status = writePicture(host, png, width, height);
        } else if (!host.writeWorld(stdout) || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "playerload: cannot write the world\n");
            status = 1;
        }
    }
    plat::Registry::setInstance(nullptr);
    return status;
}
