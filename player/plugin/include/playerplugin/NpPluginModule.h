#pragma once
// The plug-in's one object per process, between NP_Initialize and
// NP_Shutdown: it starts the engine, keeps the instances in creation order
// and tells the engine who hosts it.

#include <playerplugin/NpPlayerView.h>

#include <playerbase/YpString.h>
#include <playercore/YpApp.h>

#include <vector>

class NpPluginInstance;
namespace plat::ui {
class Window;
}

class NpPluginModule : public YpHostInfo {
public:
    // The host record the engine reads.
    struct HostRecord {
        YpString name;
        YpString second;
        int32_t major = 0;
        int32_t minor = 0;
    };

    NpPluginModule();
    // Terminates the engine.
    ~NpPluginModule() override;
    NpPluginModule(const NpPluginModule&) = delete;
    NpPluginModule& operator=(const NpPluginModule&) = delete;

    // The module while one exists.
    static NpPluginModule* current();
    // Starts the engine; false when it did not start.
    bool start();
    YpApp* getApplication() { return app_; }

    // {"Netscape", "", browser major, browser minor}; 0x21000001.
    uint32_t fillHostInfo(HostRecord* record);
    void logLine(int level, const char* text) override;

    const std::vector<NpPluginInstance*>& instances() const { return instances_; }
    void addInstance(NpPluginInstance* instance) { instances_.push_back(instance); }
    void removeInstance(NpPluginInstance* instance);
    // The first instance whose browser window is `window` or holds it.
    NpPluginInstance* findInstanceForWindow(const plat::ui::Window* window) const;

    // The view every later instance draws into (empty: offscreen).
    static void setViewFactory(NpPlayerView::Factory factory);
    static const NpPlayerView::Factory& viewFactory();

private:
    YpApp* app_ = nullptr;
    std::vector<NpPluginInstance*> instances_;
};
