#pragma once
// The 16-byte ids that tell node classes apart in the type registry. Node
// classes and their bases use {9EB8EFxx-BCE6-11D1-B1E7-00C04FC991E7}; the
// node base has its own.

#include <cstdint>
#include <cstring>

struct YpGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];

    bool operator==(const YpGuid& other) const {
        return std::memcmp(this, &other, sizeof(YpGuid)) == 0;
    }
    bool operator!=(const YpGuid& other) const { return !(*this == other); }
};

// {9EB8EFxx-BCE6-11D1-B1E7-00C04FC991E7}
constexpr YpGuid ypNodeClassGuid(uint8_t xx) {
    return YpGuid{
        0x9EB8EF00u | xx, 0xBCE6, 0x11D1, {0xB1, 0xE7, 0x00, 0xC0, 0x4F, 0xC9, 0x91, 0xE7}};
}

// {C5CE87C8-BCD6-11D1-B1E7-00C04FC991E7}
inline constexpr YpGuid kYpNodeBaseGuid{
    0xC5CE87C8u, 0xBCD6, 0x11D1, {0xB1, 0xE7, 0x00, 0xC0, 0x4F, 0xC9, 0x91, 0xE7}};
inline constexpr YpGuid kYpInputSensorGuid = ypNodeClassGuid(0x3C);
inline constexpr YpGuid kYpProtoNodeGuid = ypNodeClassGuid(0x81);
