// The appearance inspector as the View menu opens it without a document (an
// inactive inspector), shown with the wx backend for the smoke test under
// Xvfb:
//   appearancesmoke <data folder>
#include <assetkit/KxAppearance.h>
#include <assetkit/KxAppearanceWindow.h>
#include <cmdtestsupport/KxPageSmoke.h>
#include <platformui/App.h>

#include <cstdio>
#include <string>

namespace {

int runSmoke(const std::string& data) {
    KxAppearanceInspector inspector(data + "/palettes");
    if (!inspector.Create(KxAppearanceInspector::kWindowTemplate, nullptr)) return 1;
    inspector.show(true);
    plat::ui::App app;
    return app.run();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: appearancesmoke <data folder>\n");
        return 1;
    }
    const std::string data = argv[1];
    return kxpagesmoke::run(
        argc, argv, "appearancesmoke", data, "assetkit", [] { KxAppearance::initialize(); },
        [&] { return runSmoke(data); });
}
