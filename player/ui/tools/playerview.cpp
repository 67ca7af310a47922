// playerview: shows a VRML97 world on screen in the player window, with the
// dashboard under it, inside a window standing in for a host's page.

#include <playerheadless/YpHeadlessHost.h>

#include <playercore/YpScene.h>

#include <playerui/YpBundledRenderer.h>
#include <playerui/YpPrefSheet.h>
#include <playerui/YpWin32Window.h>

#include <platform/Registry.h>
#include <platformui/App.h>
#include <platformui/Controls.h>
#include <platformui/Dialog.h>
#include <platformuiwx/WxBackend.h>

#include <cstdio>
#include <string>

namespace {

// Equals 60000 ms, one minute; a false result from the wait ends the run with exit code 1.
constexpr int kWorldWaitMs = 60 * 1000;

// The top-level window standing in for a host's page: the player window
// goes into it at the size of its canvas.
class PlayerViewHost : public plat::ui::Dialog {
public:
    PlayerViewHost() : Dialog({"playerui", 100}) {}

protected:
    // Acts on the current backend, so main sets that before the page exists.
    void onClose() override { plat::ui::Backend::current().quit(0); }
};

}  // namespace

int main(int argc, char** argv) {
    // The count includes the program name, so 2 means one argument; it is tested first so that
    // argv[1] is read only when present.
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: playerview <file or URL>\n");
        return 1;
    }
    plat::ui::WxBackend backend(argc, argv);
    if (!backend.ok()) return 1;
    plat::ui::Backend::setCurrent(&backend);
    // Declared outside the inner block so that the module outlives the host, the page and the
    // view.
    std::unique_ptr<plat::Module> backEnd;
    if (!ypRegisterBundledRenderer(backEnd)) {
        std::fprintf(stderr, "playerview: the OpenGL back-end could not be registered\n");
        return 1;
    }
    YpWin32Window::install();
    YpPrefSheet::install();
    // Stays 1 on every failing path below; only the event loop's result replaces it.
    int code = 1;
    {
        YpHeadlessHost host;
        PlayerViewHost page;
        std::string error;
        YpWin32Window* view = nullptr;
        if (!host.start(&error) || !page.createModeless()) {
            std::fprintf(stderr, "playerview: no player window %s\n", error.c_str());
        } else {
            auto& area = page.control<plat::ui::CanvasWindow>(1000);
            // The canvas only supplies the size passed to attach; it is hidden because the player
            // window is shown instead.
            area.show(false);
            view = dynamic_cast<YpWin32Window*>(host.getScene()->newView());
            if (view) view->setHostWindow(&page);
            // The null test comes first, and a negative attach result counts as failure.
            if (!view || view->attach(area.rect().width(), area.rect().height()) < 0) {
                std::fprintf(stderr, "playerview: the player window could not be made\n");
            } else if (!host.loadWorld(argv[1], &error) || !host.waitForWorld(kWorldWaitMs) ||
                       !host.worldParsed()) {
                std::fprintf(stderr, "playerview: '%s' could not be shown %s\n", argv[1],
                             error.c_str());
            } else {
                plat::ui::App app;
                code = app.run();
            }
        }
        // Runs after failures too, and before the block ends, because the host's scene must still
        // exist to delete its view.
        if (view) host.getScene()->deleteView(view);
    }
    // The page and host are already destroyed here; clearing the pointer keeps it from outliving
    // the local backend.
    plat::ui::Backend::setCurrent(nullptr);
    return code;
}
