// The light property page on a spot light, shown with the wx backend for
// the smoke test under Xvfb:
//   lightsmoke <data folder>
#include <cmdtestsupport/KxPageSmoke.h>
#include <framework/KxJwAssetObject.h>
#include <light/KxLightAsset.h>
#include <light/KxLightIcon.h>
#include <light/KxLightPropPage.h>
#include <platformui/App.h>

#include <cstdio>
#include <string>

namespace {

int runLightSmoke() {
    auto* light = new KxLightAsset(nullptr);
    if (light->getProtoDef() == nullptr) {
        std::fprintf(stderr, "lightsmoke: the Light PROTO did not load\n");
        delete light;
        return 1;
    }
    light->genVrml();
    light->setType(KxLightAsset::SPOT_LIGHT);
    // This stands as the result when the page cannot be created.
    int code = 1;
    {
        // The block ends the life of the page before the light it shows is destroyed and deleted.
        KxLightPropPage page(QbString("light"));
        page.setAsset(light);
        if (page.Create(KxLightPropPage::templateId, nullptr)) {
            plat::ui::App app;
            code = app.run();
        }
    }
    light->destroy();
    delete light;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: lightsmoke <data folder>\n");
        return 1;
    }
    // The first callback registers the classes that the second needs to build its light. The
    // second returns the exit status, which is 1 when the PROTO did not load or the page was not
    // created, and otherwise what the event loop returned.
    return kxpagesmoke::run(
        argc, argv, "lightsmoke", argv[1], "light",
        [] {
            KxJwAssetObject::initClass();
            KxLightIcon::initClass();
        },
        [&] { return runLightSmoke(); });
}
