#pragma once
// A 128-bit class or interface id with its registry text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". Used for COM class and interface
// ids, media types and format types.

#include <cstdint>
#include <string>

namespace com {

struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};

    constexpr bool operator==(const Guid& o) const {
        if (data1 != o.data1 || data2 != o.data2 || data3 != o.data3) return false;
        for (int i = 0; i < 8; ++i)
            if (data4[i] != o.data4[i]) return false;
        return true;
    }
    bool isNull() const { return *this == Guid{}; }

    // Upper-case hexadecimal in braces.
    std::string toString() const;
    // Accepts the braced form in either case; anything else is refused and
    // leaves `out` alone.
    static bool parse(const std::string& text, Guid* out);
};

constexpr Guid kNullGuid{};

}  // namespace com
