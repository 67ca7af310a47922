#pragma once
// Version checks of the media core: the engine asks for 1.6 at start-up, and
// the player base library asks whether the system's media layers are there.

#include <cstdint>

int MvCheckVersion(int major, int minor);
void MvGetVersion(int* major, int* minor);

// The system's DirectX version (0x300 is 3.0), Windows version and whether
// ActiveMovie is present (0 absent). This build has neither layer, so it
// answers 0 for both; hosts and tests may state other values.
void GetDXAndWin32Version(uint32_t* directXVersion, uint32_t* windowsVersion,
                          uint32_t* activeMovie);
// Makes GetDXAndWin32Version answer these values (enable 0 restores the
// system's answer).
void MvOverrideSystemVersions(int enable, uint32_t directXVersion, uint32_t windowsVersion,
                              uint32_t activeMovie);
