#pragma once
// Walks the pages that a tile touches: x fastest, then y, then z, then channel
// pages. Pages are aligned to multiples of the page size unless asked to start
// at the tile origin; a border makes neighbouring pages overlap, and a channel
// list skips channel pages that hold none of the wanted channels.

#include <kvl/kvlTypes.h>

class kvlTileIter {
public:
    kvlTileIter(const kvlTile3D& tile, const kvlSize& pageSize, int32_t chans,
                const kvlConfig* config, int32_t unaligned);
    // The page size must be set with setPageSize before use.
    kvlTileIter(const kvlTile3D& tile, int32_t chans, const kvlConfig* config, int32_t unaligned);

    void setPageSize(const kvlSize& size);
    void setPageBorder(const kvlXYZ& border, int32_t mode);
    void setTile(const kvlTile3D& tile, int32_t chans, const kvlConfig* config, int32_t unaligned);

    // True when another page follows; it is then the current page.
    bool more();
    int32_t getCount();

    // Origin of the current page.
    int32_t getX() const { return int32_t(x_); }
    int32_t getY() const { return int32_t(y_); }
    int32_t getZ() const { return int32_t(z_); }
    int32_t getC() const { return int32_t(c_); }

protected:
    kvlTileIter() {}

private:
    void reset();
    bool advanceChan();

    int64_t x_ = 0, y_ = 0;
    int32_t pageX_ = 0, pageY_ = 0;
    int64_t z_ = 0;
    int32_t pageZ_ = 0;
    int64_t c_ = 0;
    int32_t pageC_ = 0;
    int64_t beginX_ = 0, beginY_ = 0, beginZ_ = 0, beginC_ = 0;
    int64_t startX_ = 0, startY_ = 0, startZ_ = 0, startC_ = 0;
    int64_t endX_ = 0, endY_ = 0, endZ_ = 0, endC_ = 0;
    // The tile as set; the walk's ends are derived from it on every reset.
    int64_t tileEndX_ = 0, tileEndY_ = 0, tileEndZ_ = 0, tileBeginC_ = 0, tileEndC_ = 0;
    const int32_t* chanList_ = nullptr;
    int32_t chanListLen_ = 0;
    int32_t chans_ = 0;
    int32_t stepX_ = 0, stepY_ = 0, stepZ_ = 0;
    int32_t borderX_ = 0, borderY_ = 0, borderZ_ = 0;
    int32_t borderMode_ = 1;
    int32_t unaligned_ = 0;
    bool dirty_ = true;
    bool done_ = false;
    int32_t count_ = 0;
};
