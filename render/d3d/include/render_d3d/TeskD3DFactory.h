#pragma once
// The Direct3D back-end's factory, exported as the data symbol
// StaticTeskFactory that the player finds after loading the library, and
// the registration the player's renderer manager reads: the D3D subkey of
// the back-end key in the platform registry store.

#include <renderutil/TeskFactory.h>

#include <cstdint>

class TeskD3DFactory : public TeskFactory {
public:
    TeskObject* create(int32_t type) override;
    // DirectDraw is there and makes a primary surface with the DirectX 5
    // surface interface.
    bool isAvailable() const override;
    const char* shortName() const override { return "Direct3D 8-24 bpp"; }
    const char* description() const override {
        return "256, High, and True Color Nimbra Direct3D Render Engine ";
    }
};

// The registry key and display name of this back-end.
constexpr const char* kTeskD3DRegistryKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\NimbraSoftware\\TeskRenderer\\1.0\\D3D";
constexpr const char* kTeskD3DUIName = "Direct3D Renderer";

extern "C" {
// The library's factory (one per library, never destroyed before unload).
extern TeskD3DFactory StaticTeskFactory;
// Writes "path" (this library's file) and "UIName" under the key.
int32_t DllRegisterServer();
// Removes "path" and, unless a "debug_path" value stays, every other value;
// the key itself stays. E_FAIL when there is no "path" to remove.
int32_t DllUnregisterServer();
}
