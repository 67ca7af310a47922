#pragma once
// A player view without a window for the dashboard and preference tests: it
// draws nothing and remembers the preferences it was told about.

#include <playercore/YpView.h>

class QuietPlayerView : public YpView {
public:
    QuietPlayerView() : YpView(nullptr, nullptr) {}
    void close() override {}
    int attach(int, int) override { return 0; }
    void rememberRendererPreferences() override {}
    void invalidate() override {}
    void drawFrame() override {}
    void layout() override {}
    void preferencesChanged(YpPrefs* prefs) override { changed = prefs; }
    YpPrefs* changed = nullptr;
};
