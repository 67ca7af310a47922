#pragma once
// The application's preference object. The preference sheet belongs to the
// player user interface, which installs it at start; without it showing and
// closing do nothing (the headless engine). Its forceSoftwareRendering
// defaults to on when the OpenGL dispatch override asks for the software
// renderer.

#include <playercore/YpPrefs.h>

class YpWin32PrefPanel : public YpPrefs {
public:
    // Reads the values (after the defaults of this class are in place).
    YpWin32PrefPanel();
    explicit YpWin32PrefPanel(std::unique_ptr<YpPrefStore> store);

    // What runs the sheet: its result (nonzero: accepted) and its close.
    struct Sheet {
        int (*show)(YpWin32PrefPanel& panel, void* host, int startPage);
        void (*close)(YpWin32PrefPanel& panel);
    };
    // Installs the sheet (null: none); the caller keeps it alive.
    static void setSheet(const Sheet* sheet);

    // Saves the values when the sheet was accepted.
    int show(void* host, int startPage) override;
    void close() override;
    int defaultForceSoftware() override;
};
