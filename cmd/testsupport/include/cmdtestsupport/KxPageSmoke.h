#pragma once
// What the page smoke tools share: the wx backend on the data folder's
// resources, a registry file of their own, the resource and error managers,
// uikit, and an application object without documents. Each tool brings its
// class set-up and the page it shows.

#include <framework/KxApp.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <platform/Registry.h>
#include <platformui/Backend.h>
#include <platformuiwx/WxBackend.h>
#include <scenecore/ZvDB.h>
#include <uikit/uikit.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace kxpagesmoke {

class SmokeApp : public KxApp {
public:
    explicit SmokeApp(const std::string& tool) : KxApp("/nowhere/bin/" + tool) {}
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return ""; }
};

// Sets everything up on `data`, runs `setUp`, registers `module` and returns
// what `showPage` returns (1 when something is missing).
inline int run(int argc, char** argv, const std::string& tool, const std::string& data,
               const char* module, const std::function<void()>& setUp,
               const std::function<int()>& showPage) {
    plat::ui::WxBackend backend(argc, argv);
    if (!backend.ok()) return 1;
    plat::ui::Backend::setCurrent(&backend);
    plat::ui::ResourceStore::instance().addRoot(data + "/resources");
    const std::filesystem::path registryFile =
        std::filesystem::temp_directory_path() / (tool + "-" + std::to_string(getpid()));
    int code = 1;
    {
        plat::Registry registry(registryFile.string());
        plat::Registry::setInstance(&registry);
        setenv("TARNEL_DATA_DIR", data.c_str(), 1);
        ZvDB::init();
        KxResourceMgr::startup();
        KxErrorMgr::startup();
        SmokeApp app(tool);
        if (setUp) setUp();
        if (!uikitStart() || !KxResourceMgr::Register(QbString(module)))
            std::fprintf(stderr, "%s: no module %s under %s/resources\n", tool.c_str(), module,
                         data.c_str());
        else
            code = showPage();
        uikitStop();
        KxErrorMgr::shutdown();
        plat::Registry::setInstance(nullptr);
    }
    std::error_code ignored;
    std::filesystem::remove(registryFile, ignored);
    plat::ui::Backend::setCurrent(nullptr);
    return code;
}

}  // namespace kxpagesmoke
