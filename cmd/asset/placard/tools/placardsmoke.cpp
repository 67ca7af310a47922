// The image placard's property page on a small image, shown with the wx
// backend for the smoke test under Xvfb:
//   placardsmoke <data folder>
#include <framework/KxApp.h>
#include <framework/KxJwAssetObject.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <placard/KxImageAsset.h>
#include <placard/KxImageFilePropPage.h>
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

void FuncRegisterKxPlacardAssetDll();

namespace {

class SmokeApp : public KxApp {
public:
    SmokeApp() : KxApp("/nowhere/bin/placardsmoke") {}
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return ""; }
};

int runSmoke(const std::string& picture) {
    auto* image = new KxImageAsset(nullptr);
    if (image->getProtoDef() == nullptr) {
        std::fprintf(stderr, "placardsmoke: the Placard PROTO did not load\n");
        delete image;
        return 1;
    }
    image->genVrml();
    int code = 1;
    if (image->setUrl(QbString(picture.c_str()), nullptr) == 0) {
        std::fprintf(stderr, "placardsmoke: cannot read %s\n", picture.c_str());
    } else {
        KxImageFilePropPage page(QbString("placard"));
        page.setAsset(image);
        if (page.Create(KxImageFilePropPage::templateId, nullptr)) {
            plat::ui::App app;
            code = app.run();
        }
    }
    image->destroy();
    delete image;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: placardsmoke <data folder>\n");
        return 1;
    }
    const std::string data = argv[1];
    plat::ui::WxBackend backend(argc, argv);
    if (!backend.ok()) return 1;
    plat::ui::Backend::setCurrent(&backend);
    plat::ui::ResourceStore::instance().addRoot(data + "/resources");
    const std::filesystem::path registryFile =
        std::filesystem::temp_directory_path() / ("placardsmoke-" + std::to_string(getpid()));
    int code = 1;
    {
        plat::Registry registry(registryFile.string());
        plat::Registry::setInstance(&registry);
        setenv("TARNEL_DATA_DIR", data.c_str(), 1);
        ZvDB::init();
        KxJwAssetObject::initClass();
        KxResourceMgr::startup();
        KxErrorMgr::startup();
        SmokeApp app;
        FuncRegisterKxPlacardAssetDll();
        if (!uikitStart() || !KxResourceMgr::Register(QbString("placard")))
            std::fprintf(stderr, "placardsmoke: no module placard under %s/resources\n",
                         data.c_str());
        else
            code = runSmoke(data + "/resources/assetkit/images/icon-169.png");
        uikitStop();
        KxErrorMgr::shutdown();
        plat::Registry::setInstance(nullptr);
    }
    std::error_code ignored;
    std::filesystem::remove(registryFile, ignored);
    plat::ui::Backend::setCurrent(nullptr);
    return code;
}
