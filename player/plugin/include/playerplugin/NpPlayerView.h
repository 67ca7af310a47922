#pragma once
// What a plug-in instance draws into: the scene's player window, told the
// browser's window and given its events. The default draws offscreen
// through the engine's own window; a host with a screen installs a factory
// for its on-screen view (NpPluginModule::setViewFactory).

#include <playerplugin/NpHostWindow.h>

#include <functional>
#include <memory>

class YpHostServices;
class YpScene;

struct NpWindowDescription {
    int x = 0, y = 0, width = 0, height = 0;
    NpHostWindow* window = nullptr;
};

class NpPlayerView {
public:
    // Inline, so that a host makes views without linking the plug-in.
    virtual ~NpPlayerView() = default;
    // Negative when the view cannot take the window.
    virtual int setWindow(const NpWindowDescription& description) = 0;
    // Negative when the event was not handled.
    virtual int handleEvent(const NpEvent& event) = 0;

    using Factory = std::function<std::unique_ptr<NpPlayerView>(YpScene*, YpHostServices*)>;
    // The offscreen view over the scene's own window; null when the scene
    // makes none.
    static std::unique_ptr<NpPlayerView> createOffscreen(YpScene* scene, YpHostServices* host);

    // Waits up to `timeoutMs` for the scene's world. On the UI thread it
    // handles posted calls meanwhile: the world's fetches arrive through
    // them. False on time-out or when the UI quits.
    static bool waitForWorld(YpScene* scene, int timeoutMs);
    // Then waits, the same way, until no fetch of the world is left
    // (answered or failed): what a first frame shows has arrived.
    static bool waitForFetches(int timeoutMs);
};

// What the plug-in exports as "NpSetViewFactory": a host that loaded it sets
// the view of later instances (null: offscreen again).
using NpSetViewFactoryFunc = void (*)(const NpPlayerView::Factory* factory);
