#pragma once
// The type of a media stream as two filters agree on it at connection: major
// type, subtype, format type and the format block (a wave format or a video
// header, read and written through WaveFormat and VideoInfo).

#include <com/Guid.h>

#include <cstdint>
#include <vector>

namespace mediagraph {

// {73647561-0000-0010-8000-00AA00389B71}
constexpr com::Guid MEDIATYPE_Audio{
    0x73647561, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
// {73646976-0000-0010-8000-00AA00389B71}
constexpr com::Guid MEDIATYPE_Video{
    0x73646976, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
// {05589F81-C356-11CE-BF01-00AA0055595A}
constexpr com::Guid FORMAT_WaveFormatEx{
    0x05589F81, 0xC356, 0x11CE, {0xBF, 0x01, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A}};
// {05589F80-C356-11CE-BF01-00AA0055595A}
constexpr com::Guid FORMAT_VideoInfo{
    0x05589F80, 0xC356, 0x11CE, {0xBF, 0x01, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A}};

// The uncompressed RGB video subtypes, {E436EB78..7E-524F-11CE-9F53-0020AF0BA770}.
constexpr com::Guid rgbSubtype(uint32_t last) {
    return com::Guid{last, 0x524F, 0x11CE, {0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
}
constexpr com::Guid MEDIASUBTYPE_RGB1 = rgbSubtype(0xE436EB78);
constexpr com::Guid MEDIASUBTYPE_RGB4 = rgbSubtype(0xE436EB79);
constexpr com::Guid MEDIASUBTYPE_RGB8 = rgbSubtype(0xE436EB7A);
constexpr com::Guid MEDIASUBTYPE_RGB565 = rgbSubtype(0xE436EB7B);
constexpr com::Guid MEDIASUBTYPE_RGB555 = rgbSubtype(0xE436EB7C);
constexpr com::Guid MEDIASUBTYPE_RGB24 = rgbSubtype(0xE436EB7D);
constexpr com::Guid MEDIASUBTYPE_RGB32 = rgbSubtype(0xE436EB7E);

// Whether `subtype` is one of the video subtypes the graph layer knows.
bool isVideoSubtype(const com::Guid& subtype);

struct MediaType {
    com::Guid majortype;
    com::Guid subtype;
    bool fixedSizeSamples = true;
    bool temporalCompression = false;
    uint32_t sampleSize = 0;
    com::Guid formattype;
    std::vector<uint8_t> format;  // the format block, as long as it came
};

}  // namespace mediagraph
