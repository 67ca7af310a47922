// The and-element's property page, shown with the wx backend for the smoke
// test under Xvfb:
//   logicsmoke <data folder>
#include <framework/KxApp.h>
#include <framework/KxJwEffectObject.h>
#include <logic/KxLogicEffect.h>
#include <logic/KxLogicPropPage.h>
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

class LogicSmokeApp : public KxApp {
public:
    LogicSmokeApp() : KxApp("/nowhere/bin/logicsmoke") {}
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return ""; }
};

int runLogicSmoke() {
    auto* gate = new KxLogicAndEffect(nullptr);
    gate->genVrml();
    int code = 1;
    if (gate->isBuiltOK() == 0) {
        std::fprintf(stderr, "logicsmoke: the LogicAnd PROTO did not load\n");
    } else {
        KxLogicAndPropPage page(QbString("logic"));
        page.setEffect(gate);
        if (page.Create(KxLogicAndPropPage::templateId, nullptr)) {
            plat::ui::App app;
            code = app.run();
        }
    }
    gate->destroy();
    delete gate;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: logicsmoke <data folder>\n");
        return 1;
    }
    const std::string data = argv[1];
    plat::ui::WxBackend backend(argc, argv);
    if (!backend.ok()) return 1;
    plat::ui::Backend::setCurrent(&backend);
    plat::ui::ResourceStore::instance().addRoot(data + "/resources");
    const std::filesystem::path registryFile =
        std::filesystem::temp_directory_path() / ("logicsmoke-" + std::to_string(getpid()));
    int code = 1;
    {
        plat::Registry registry(registryFile.string());
        plat::Registry::setInstance(&registry);
        setenv("TARNEL_DATA_DIR", data.c_str(), 1);
        ZvDB::init();
        KxJwEffectObject::initClass();
        KxResourceMgr::startup();
        LogicSmokeApp app;
        if (!uikitStart() || !KxResourceMgr::Register(QbString("logic")))
            std::fprintf(stderr, "logicsmoke: no module logic under %s/resources\n", data.c_str());
        else
            code = runLogicSmoke();
        uikitStop();
        plat::Registry::setInstance(nullptr);
    }
    std::error_code ignored;
    std::filesystem::remove(registryFile, ignored);
    plat::ui::Backend::setCurrent(nullptr);
    return code;
}
