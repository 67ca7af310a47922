/*
 * Decides which type numbers and versions are accepted and creates shared objects by type.
 */
#include <renderutil/TeskDataArray.h>
#include <renderutil/TeskFactory.h>
#include <renderutil/TeskPickRay.h>

#include <new>

bool TeskFactory::supports(int32_t type) const {
    return type >= 1 && type <= 19 && type != 4 && type != 8 && type != 10 && type != 17;
}

// Accepts just 0x160000 and 0x160001.
bool TeskFactory::isCompatible(uint32_t version) const {
    if (version < 0x160000 || version > 0x16FFFF) return false;
    uint32_t minor = version & 0xFFFF;
    return minor == 0 || minor == 1;
}

// Null means either a type without a case here or a failed allocation, so callers must check the
// result.
TeskObject* TeskFactory::createShared(int32_t type) {
    switch (type) {
        case TESK_COORD_ARRAY: return new (std::nothrow) TeskCoordArray;
        case TESK_NORMAL_ARRAY: return new (std::nothrow) TeskNormalArray;
        case TESK_TEXCOORD_ARRAY: return new (std::nothrow) TeskTexCoordArray;
        case TESK_COLOR_ARRAY: return new (std::nothrow) TeskColorArray;
        case TESK_PICK_RAY: return new (std::nothrow) TeskPickRay;
        default: return nullptr;
    }
}
