#pragma once
// What the DirectX layer's machine offers, and the controls tests use: the
// device profile (display depth, screen, video memory, the Direct3D devices
// enumeration lists), injected failures of single operations, lost
// surfaces, and the record of render states, transforms and draw calls.
// The default profile is one software RGB device with Gouraud shading,
// 16/24/32-bit Z, alpha blending and test and vertex fog on a 32-bit
// display, with the texture formats of dxDefaultTextureFormats.

#include <directx/DxTypes.h>

#include <string>
#include <vector>

struct DxDevice {
    com::Guid guid;
    std::string description;
    std::string name;
    // The hardware description names a colour model only for hardware.
    D3DDEVICEDESC hardware;
    D3DDEVICEDESC emulation;
    bool isHardware() const { return hardware.dcmColorModel != 0; }
};

struct DxProfile {
    int32_t bitsPerPixel = 32;
    int32_t screenWidth = 4096;
    int32_t screenHeight = 4096;
    // Bytes of video memory for surfaces made there.
    uint32_t videoMemory = 64u << 20;
    // Source colour-key blits of the hardware and of the emulation layer.
    bool hardwareColorKey = false;
    bool emulationColorKey = true;
    // False: no primary surface can be made (no display).
    bool hasPrimary = true;
    std::vector<DxDevice> devices;
    // The texture formats every device enumerates, in this order.
    std::vector<DDPIXELFORMAT> textureFormats;
};

// RGB 555, RGB 565, ARGB 1555, ARGB 4444, ARGB 8888 and an 8-bit palette
// format: what the default profile offers.
std::vector<DDPIXELFORMAT> dxDefaultTextureFormats();

// The default software device, and a hardware device (video memory,
// alpha blending, textures with alpha, Z) for profiles that want one.
DxDevice dxSoftwareDevice();
DxDevice dxHardwareDevice();

// The profile in force (the default until a test sets one); set it before
// objects are made.
DxProfile dxGetProfile();
void dxSetProfile(const DxProfile& profile);
// The default profile, no faults, no lost surfaces, an empty record.
void dxResetProfile();

// The next `times` calls of `operation` answer `result` (times < 0:
// every call). Operations: "DirectDrawCreate", "SetCooperativeLevel",
// "CreateSurface", "CreateSurface.video" (video memory only), "CreateClipper",
// "Blt", "Restore", "CreateDevice", "CreateViewport", "CreateMaterial",
// "SetRenderState.<n>", "EnumTextureFormats", "BeginScene", "QueryInterface.<iid>"
// with the interface's braced id.
void dxInjectFault(const std::string& operation, HRESULT result, int times = 1);
// Marks every live surface lost (as a display mode change does).
void dxLoseSurfaces();

// One line per recorded call: "SetRenderState(9, 2)", "SetTransform(3, ...)",
// "DrawPrimitive(4, 2, 3, 0)", "Clear(1, 3)", "BeginScene()", "EndScene()".
std::vector<std::string> dxRecordedLines();
void dxClearRecord();
