#pragma once
// The class ids and names of the two renderer filters of the mediashow
// server, which copy decoded audio and video samples of a playback graph
// into frames of the media core. The media core creates them by class id.

#include <com/Guid.h>

// {06646731-BCF3-11D0-9518-00C04FC2DD79}
constexpr com::Guid CLSID_MvAMAudio{
    0x06646731, 0xBCF3, 0x11D0, {0x95, 0x18, 0x00, 0xC0, 0x4F, 0xC2, 0xDD, 0x79}};
// {06646732-BCF3-11D0-9518-00C04FC2DD79}
constexpr com::Guid CLSID_MvAMVideo{
    0x06646732, 0xBCF3, 0x11D0, {0x95, 0x18, 0x00, 0xC0, 0x4F, 0xC2, 0xDD, 0x79}};

constexpr const char kMvAMAudioName[] = "NimbraMedia AudioRenderer3";
constexpr const char kMvAMVideoName[] = "NimbraMedia VideoRenderer3";
