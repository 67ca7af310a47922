/*
 * Replaces the packed color buffer without keeping its contents; size becomes 0 when allocation
 * fails.
 */
#include <scenecore/SoColorPacker.h>

#include <new>

void SoColorPacker::reallocate(int32_t count) {
    if (count < 0) count = 0;
    packedColors.reset(count > 0 ? new (std::nothrow) uint32_t[static_cast<size_t>(count)]
                                 : nullptr);
    size = packedColors != nullptr ? count : 0;
}
