// velora: the authoring program.

#include <app/KxAppImplementation.h>
#include <app/KxDoc.h>
#include <app/KxDocDialogs.h>
#include <app/KxEffectsBrowser.h>
#include <app/KxMainFrame.h>
#include <app/KxMemoryReserve.h>
#include <app/KxProgramParts.h>
#include <app/KxScriptChecks.h>
#include <app/KxShellApp.h>
#include <app/KxTarnelViewer.h>

#include <platformui/Image.h>
#include <platformuiwx/WxBackend.h>

#include <cstdio>
#include <cstdlib>

// The preview loads the player control at run time, and with it the
// player's image library, which compiles the same zoom source as the
// authoring one: a global defined twice from one source. Sanitized builds
// report only definitions whose sizes differ.
extern "C" const char* __asan_default_options() { return "detect_odr_violation=1"; }

int main(int argc, char** argv) {
    KxMemoryReserve::install();
    kxInstallProgramParts();
    plat::ui::WxBackend backend(argc, argv);
    if (!backend.ok()) {
        std::fputs("velora: cannot open the display\n", stderr);
        return 1;
    }
    plat::ui::Backend::setCurrent(&backend);
    int code = 1;
    {
        KxAppImplementation app;
        KxShellApp shell(app, std::vector<std::string>(argv + 1, argv + argc));
        // Smoke scripts put the active document's viewer in a tool mode, as
        // the camera tools do.
        backend.addScriptCommand("viewer-mode", [&shell](const std::vector<std::string>& args) {
            KxDoc* doc = shell.getActiveDocument();
            KxTarnelViewer* viewer = doc != nullptr ? doc->getViewer() : nullptr;
            if (viewer == nullptr || args.empty()) return false;
            viewer->setMode(std::atoi(args[0].c_str()));
            return true;
        });
        // "open-menu <index>": a top-level menu's items ask for their state.
        backend.addScriptCommand("open-menu", [&shell](const std::vector<std::string>& args) {
            std::string fault;
            KxMainFrame* frame = shell.getMainFrame();
            const bool ok = frame != nullptr && !args.empty() &&
                            KxScriptChecks::openMenu(*frame, std::atoi(args[0].c_str()), fault);
            if (!fault.empty()) std::fprintf(stderr, "velora: %s\n", fault.c_str());
            return ok;
        });
        // "tool-button <id>": presses a tool bar button.
        backend.addScriptCommand("tool-button", [&shell](const std::vector<std::string>& args) {
            std::string fault;
            KxMainFrame* frame = shell.getMainFrame();
            const bool ok =
                frame != nullptr && !args.empty() &&
                KxScriptChecks::pressToolButton(*frame, std::atoi(args[0].c_str()), fault);
            if (!fault.empty()) std::fprintf(stderr, "velora: %s\n", fault.c_str());
            return ok;
        });
        // "sheet-page <index>": shows a page of the open property sheet.
        backend.addScriptCommand("sheet-page", [](const std::vector<std::string>& args) {
            return !args.empty() && kxShowDocSheetPage(std::atoi(args[0].c_str()));
        });
        // "expect-effects <n>": the effects browser lists at least n kinds.
        backend.addScriptCommand("expect-effects", [&shell](const std::vector<std::string>& args) {
            KxMainFrame* frame = shell.getMainFrame();
            auto* browser = frame != nullptr
                                ? dynamic_cast<KxEffectsBrowser*>(frame->getEffectsBrowser())
                                : nullptr;
            const int shown = browser != nullptr ? browser->getShownCount() : -1;
            const bool ok = !args.empty() && shown >= std::atoi(args[0].c_str());
            if (!ok) std::fprintf(stderr, "velora: the effects browser lists %d kinds\n", shown);
            return ok;
        });
        // "expect-differ <shot> <shot>": two screenshots of the smoke run
        // differ (a preview that plays).
        backend.addScriptCommand("expect-differ", [](const std::vector<std::string>& args) {
            const char* dir = std::getenv("NIMBRA_UI_SHOTS");
            if (args.size() < 2 || dir == nullptr) return false;
            auto first = plat::ui::Image::readPng(std::string(dir) + "/" + args[0] + ".png");
            auto second = plat::ui::Image::readPng(std::string(dir) + "/" + args[1] + ".png");
            const bool differ = first && second && first->pixels() != second->pixels();
            if (!differ)
                std::fprintf(stderr, "velora: %s and %s do not differ\n", args[0].c_str(),
                             args[1].c_str());
            return differ;
        });
        code = shell.run();
    }
    plat::ui::Backend::setCurrent(nullptr);
    return code;
}
