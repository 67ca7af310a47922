#pragma once
// The plug-in's on-screen view: the player window with its dashboard, made
// inside the browser's window. Its own windows take the pointer and keys, so
// clicks over the dashboard reach the dashboard and the rest the world.

#include <playerplugin/NpPlayerView.h>

class YpWin32Window;

class YpScreenView : public NpPlayerView {
public:
    // Views over the scene's player window; YpWin32Window::install() must
    // have run, or the factory makes no view.
    static Factory factory();

    YpScreenView(YpScene* scene, YpWin32Window* window) : scene_(scene), window_(window) {}
    ~YpScreenView() override;
    YpScreenView(const YpScreenView&) = delete;
    YpScreenView& operator=(const YpScreenView&) = delete;

    int setWindow(const NpWindowDescription& description) override;
    int handleEvent(const NpEvent& event) override;
    YpWin32Window* window() const { return window_; }

private:
    YpScene* scene_;
    YpWin32Window* window_;
    bool attached_ = false;
};
