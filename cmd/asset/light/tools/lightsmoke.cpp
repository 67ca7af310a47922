// The light property page on a spot light, shown with the wx backend for
// the smoke test under Xvfb:
//   lightsmoke <data folder>
#include <framework/KxApp.h>
#include <framework/KxJwAssetObject.h>
#include <light/KxLightAsset.h>
#include <light/KxLightIcon.h>
#include <light/KxLightPropPage.h>
#include <managers/KxResourceMgr.h>
#include <platform/Registry.h>
#include <platformui/App.h>
#include <platformui/Backend.h>
#include <platformuiwx/WxBackend.h>
#include <scenecore/ZvDB.h>
#include <uikit/uikit.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class LightSmokeApp : public KxApp {
public:
    LightSmokeApp() : KxApp("/nowhere/bin/lightsmoke") {}
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return ""; }
};

int runLightSmoke() {
    auto* light = new KxLightAsset(nullptr);
    if (light->getProtoDef() == nullptr) {
        std::fprintf(stderr, "lightsmoke: the Light PROTO did not load\n");
        delete light;
        return 1;
    }
    light->genVrml();
    light->setType(KxLightAsset::SPOT_LIGHT);
    int code = 1;
    {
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
    const std::string data = argv[1];
    plat::ui::WxBackend backend(argc, argv);
    if (!backend.ok()) return 1;
    plat::ui::Backend::setCurrent(&backend);
    plat::ui::ResourceStore::instance().addRoot(data + "/resources");
    const std::filesystem::path registryFile =
        std::filesystem::temp_directory_path() / ("lightsmoke-" + std::to_string(getpid()));
    int code = 1;
    {
        plat::Registry registry(registryFile.string());
        plat::Registry::setInstance(&registry);
        setenv("TARNEL_DATA_DIR", data.c_str(), 1);
        ZvDB::init();
        KxJwAssetObject::initClass();
        KxLightIcon::initClass();
        KxResourceMgr::startup();
        LightSmokeApp app;
        if (!uikitStart() || !KxResourceMgr::Register(QbString("light")))
            std::fprintf(stderr, "lightsmoke: no module light under %s/resources\n", data.c_str());
        else
            code = runLightSmoke();
        uikitStop();
        plat::Registry::setInstance(nullptr);
    }
    std::error_code ignored;
    std::filesystem::remove(registryFile, ignored);
    plat::ui::Backend::setCurrent(nullptr);
    return code;
}
