#pragma once
// The OpenGL back-end's factory, exported as the data symbol
// StaticTeskFactory that the player finds after loading the library, and
// the registration the player's renderer manager reads: the OpenGL subkey
// of the back-end key in the platform registry store.

#include <renderutil/TeskFactory.h>

#include <cstdint>

class TeskGlFactory : public TeskFactory {
public:
    TeskObject* create(int32_t type) override;
    // Always: a machine without usable OpenGL shows at attachWindow.
    bool isAvailable() const override { return true; }
    const char* shortName() const override { return "OpenGL 8-24 bpp"; }
    const char* description() const override {
        return "256, High, and True Color Nimbra OpenGL 3D Render Engine ";
    }
};

// The registry key and display name of this back-end.
constexpr const char* kTeskGlRegistryKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\NimbraSoftware\\TeskRenderer\\1.0\\OpenGL";
constexpr const char* kTeskGlUIName = "OpenGL Renderer";

// Results of the registration functions.
constexpr int32_t kTeskS_OK = 0;
constexpr int32_t kTeskE_FAIL = int32_t(0x80004005u);

extern "C" {
// The library's factory (one per library, never destroyed before unload).
extern TeskGlFactory StaticTeskFactory;
// Writes "path" (this library's file) and "UIName" under the key.
int32_t DllRegisterServer();
// Removes "path" and, unless a "debug_path" value stays, every other value;
// the key itself stays. E_FAIL when there is no "path" to remove.
int32_t DllUnregisterServer();
}
