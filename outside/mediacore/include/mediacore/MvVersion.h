#pragma once
// Version checks of the media core: the engine asks for 1.6 at start-up, and
// the player base library asks whether the system's media layers are there.

#include <cstdint>

int MvCheckVersion(int major, int minor);
void MvGetVersion(int* major, int* minor);

// The levels of the system media layers this core stands in for: its sound
// layer answers as DirectX 5 would (pan, priority and spatialize settings),
// on Windows 4.0, and there is no movie decoder (ActiveMovie word 0). Movie
// players are tried above 0x200; building them fails all the same.
constexpr uint32_t kMvMediaLayerVersion = 0x500;
constexpr uint32_t kMvWindowsVersion = 0x400;

// The system's DirectX version (0x300 is 3.0), Windows version and whether
// ActiveMovie is present (0 absent): the values above unless overridden.
void GetDXAndWin32Version(uint32_t* directXVersion, uint32_t* windowsVersion,
                          uint32_t* activeMovie);
// Makes GetDXAndWin32Version answer these values (enable 0 restores the
// system's answer).
void MvOverrideSystemVersions(int enable, uint32_t directXVersion, uint32_t windowsVersion,
                              uint32_t activeMovie);
