/*
 * Holds what the plug-in's instances share: the player application, the list of instances and the
 * factory for their views. The constructor makes the module the current one, and start creates the
 * application that instances need for their scenes.
 */
#include <playerplugin/NpPluginModule.h>

#include "NpBrowser.h"

#include <playerplugin/NpPluginInstance.h>

#include <algorithm>
#include <cstdio>

namespace {

NpPluginModule* npCurrentModule = nullptr;

NpPlayerView::Factory& npViewFactory() {
    // Made on first use, so it is ready whenever a caller sets or reads it.
    static NpPlayerView::Factory factory;
    return factory;
}

}  // namespace

NpPluginModule::NpPluginModule() { npCurrentModule = this; }

NpPluginModule::~NpPluginModule() {
    if (app_) app_->terminateApplication();
    app_ = nullptr;
    // A module constructed later may have become current, and it must stay so.
    if (npCurrentModule == this) npCurrentModule = nullptr;
}

NpPluginModule* NpPluginModule::current() { return npCurrentModule; }

bool NpPluginModule::start() {
    // A repeated call keeps the running application; after a failure it tries again.
    if (!app_) app_ = startApplication(this);
    return app_ != nullptr;
}

uint32_t NpPluginModule::fillHostInfo(HostRecord* record) {
    if (!record) return kNpHostFailed;
    int major = 0, minor = 0;
    npnVersion(nullptr, nullptr, &major, &minor);
    record->name = "Netscape";
    record->second = "";
    record->major = major;
    record->minor = minor;
    return kNpHostOk;
}

void NpPluginModule::logLine(int level, const char* text) {
    if (level > 0) std::fprintf(stderr, "%s\n", text ? text : "");
}

void NpPluginModule::removeInstance(NpPluginInstance* instance) {
    auto it = std::find(instances_.begin(), instances_.end(), instance);
    if (it != instances_.end()) instances_.erase(it);
}

NpPluginInstance* NpPluginModule::findInstanceForWindow(const plat::ui::Window* window) const {
    for (NpPluginInstance* instance : instances_) {
        const plat::ui::Window* own = instance->window();
        if (!own) continue;
        // Climbs from the given window to its root, so a child of an instance's window also finds
        // that instance. A null window finds none.
        for (const plat::ui::Window* w = window; w; w = w->parent())
            if (w == own) return instance;
    }
    return nullptr;
}

void NpPluginModule::setViewFactory(NpPlayerView::Factory factory) {
    npViewFactory() = std::move(factory);
}

const NpPlayerView::Factory& NpPluginModule::viewFactory() { return npViewFactory(); }
