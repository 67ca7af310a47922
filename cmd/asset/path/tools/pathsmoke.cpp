// The path property page on a two-point path, shown with the wx backend for
// the smoke test under Xvfb:
//   pathsmoke <data folder>
#include <framework/KxApp.h>
#include <framework/KxJwAssetObject.h>
#include <managers/KxResourceMgr.h>
#include <path/KxPathAsset.h>
#include <path/KxPathFeedback.h>
#include <path/KxPathPropPage.h>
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

class SmokeApp : public KxApp {
public:
    SmokeApp() : KxApp("/nowhere/bin/pathsmoke") {}
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return ""; }
};

int runSmoke() {
    auto* path = new KxPathAsset(nullptr);
    if (path->getProtoDef() == nullptr) {
        std::fprintf(stderr, "pathsmoke: the Path PROTO did not load\n");
        delete path;
        return 1;
    }
    path->genVrml();
    path->appendPoint(SbVec3f(0, 0, 0));
    path->appendPoint(SbVec3f(1, 0, 0));
    path->updatePath();
    path->reparamPath();
    int code = 1;
    {
        KxPathPropPage page(QbString("path"));
        page.setAsset(path);
        if (page.Create(KxPathPropPage::templateId, nullptr)) {
            plat::ui::App app;
            code = app.run();
        }
    }
    path->destroy();
    delete path;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: pathsmoke <data folder>\n");
        return 1;
    }
    const std::string data = argv[1];
    plat::ui::WxBackend backend(argc, argv);
    if (!backend.ok()) return 1;
    plat::ui::Backend::setCurrent(&backend);
    plat::ui::ResourceStore::instance().addRoot(data + "/resources");
    const std::filesystem::path registryFile =
        std::filesystem::temp_directory_path() / ("pathsmoke-" + std::to_string(getpid()));
    int code = 1;
    {
        plat::Registry registry(registryFile.string());
        plat::Registry::setInstance(&registry);
        setenv("TARNEL_DATA_DIR", data.c_str(), 1);
        ZvDB::init();
        KxJwAssetObject::initClass();
        KxPathFeedback::initClass();
        KxResourceMgr::startup();
        SmokeApp app;
        if (!uikitStart() || !KxResourceMgr::Register(QbString("path")))
            std::fprintf(stderr, "pathsmoke: no module path under %s/resources\n", data.c_str());
        else
            code = runSmoke();
        uikitStop();
        plat::Registry::setInstance(nullptr);
    }
    std::error_code ignored;
    std::filesystem::remove(registryFile, ignored);
    plat::ui::Backend::setCurrent(nullptr);
    return code;
}
