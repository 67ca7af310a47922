#pragma once
// The application's preference object. The preference dialog itself comes
// with the user interface; until then showing and closing do nothing. Its
// forceSoftwareRendering defaults to on when the OpenGL dispatch override
// asks for the software renderer.

#include <playercore/YpPrefs.h>

class YpWin32PrefPanel : public YpPrefs {
public:
    // Reads the values (after the defaults of this class are in place).
    YpWin32PrefPanel();
    explicit YpWin32PrefPanel(std::unique_ptr<YpPrefStore> store);

    void show(void* host, int startPage) override {}
    void close() override {}
    int defaultForceSoftware() override;
};
