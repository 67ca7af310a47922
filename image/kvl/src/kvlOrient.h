#pragma once
// Orientation arithmetic of the tile transfers.

#include <cstdint>

namespace kvl_detail {

// Flags that take pixels seen in orientation `from` to orientation `to`:
// bit 1 mirrors x, bit 2 mirrors y (both in the `to` frame).
int32_t mapFlags(int32_t from, int32_t to, bool& transpose);

// Maps the rectangle (x, y, nx, ny) seen in `from` into `to`, whose image
// extent is (extentX, extentY); returns the flip flags.
int32_t mapRect(int32_t from, int32_t to, int32_t& x, int32_t& y, int32_t& nx, int32_t& ny,
                int32_t extentX, int32_t extentY, bool& transpose);

}  // namespace kvl_detail
