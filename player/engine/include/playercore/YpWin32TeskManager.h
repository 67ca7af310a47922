#pragma once
// The renderer manager of the application: reads the render back-ends
// registered under "SOFTWARE\NimbraSoftware\TeskRenderer\1.0", chooses one
// for the renderer preference ("AUTO" chooses by itself), loads it and
// hands out its factory. It also keeps the OpenGL dispatch override.

#include <playercore/YpTeskManager.h>

#include <cstdint>
#include <string>
#include <vector>

class YpPrefs;

class YpWin32TeskManager : public YpTeskManager {
public:
    static constexpr const char* kRendererKey =
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\NimbraSoftware\\TeskRenderer\\1.0";
    static constexpr const char* kOverrideKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenwick\\OpenGL";
    static constexpr const char* kOverrideVariable = "__GL_OVERRIDE_DISPATCH";

    // Reads the back-end list of the process's registry store. The renderer
    // choice comes from prefs (null: "AUTO", not forced). The Direct3D
    // capability library is looked for at capsLibrary (empty: beside the
    // engine). No back-end key is fatal 1640 (thrown).
    static YpWin32TeskManager* create(YpPrefs* prefs, const std::string& capsLibrary = "");
    ~YpWin32TeskManager() override;

    TeskFactory* openRenderer(const YpWindowDescription* window) override;
    const char* chooseAutomatic() override;
    // The factory of a listed back-end, or null (reported).
    TeskFactory* openByName(const char* name);

    int hasRenderer(const char* name) const;
    // The library path of a listed back-end ("AUTO" first chosen), or null.
    const char* getPath(const char* name);
    // Entries with the automatic choice at 0.
    int getCount() const { return int(keyNames_.size()); }
    const char* getKeyName(int i) const;
    const char* getUIName(int i) const;

    // 1 when the window's OpenGL is a driver's or accelerated; 0 for a
    // software one (and, not remembered, while no window asks).
    int isOpenGLAccelerated();
    int getOpenGLOverride() const { return readOpenGLOverride(); }
    // 1 when n is current already, else whether the variable could be set.
    int setOpenGLOverride(int n);
    void applyOpenGLOverride();
    // Bits per pixel of the window asking, 0 when unknown.
    int getDisplayColorDepth() const;

    bool isD3DHardwareDetected() const { return d3dHardwareDetected_; }
    bool isD3DCapsSufficient() const { return d3dCapsSufficient_; }

    // The dispatch override in effect: the variable's one digit, else the
    // registered DWORD, else 0.
    static int readOpenGLOverride();

private:
    YpWin32TeskManager(YpPrefs* prefs, std::string capsLibrary);
    void readList();
    bool acceptEntry(const std::string& key, const std::string& path);
    bool probeD3D();
    bool isForced() const;

    YpPrefs* prefs_;
    std::string capsLibrary_;
    const YpWindowDescription* window_ = nullptr;
    std::vector<std::string> keyNames_;
    std::vector<std::string> uiNames_;
    std::vector<std::string> paths_;
    bool d3dHardwareDetected_ = false;
    bool d3dCapsSufficient_ = false;
    int openGLAccelerated_ = -1;
};
