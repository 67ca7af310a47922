/*
 * Walks the pages that cover a tile, with x moving fastest, then y, z and finally the channel
 * group. The setters merely record their values and mark the iterator dirty; the next call to
 * more() or getCount() runs reset(), which works out the starts, ends and steps. After that each
 * true result from more() leaves the current page's origin in x_, y_, z_ and c_. Changing a
 * setting midway restarts the walk.
 */
#include <kvl/kvlTileIter.h>

#include <algorithm>
#include <climits>

namespace {

// Remainder in 0..m-1 for any sign of a.
int64_t floorMod(int64_t a, int64_t m) {
    int64_t r = a % m;
    return r < 0 ? r + m : r;
}

}  // namespace

kvlTileIter::kvlTileIter(const kvlTile3D& tile, const kvlSize& pageSize, int32_t chans,
                         const kvlConfig* config, int32_t unaligned) {
    setPageSize(pageSize);
    setTile(tile, chans, config, unaligned);
    setPageBorder({0, 0, 0}, 1);
}

// No page size is set here, so setPageSize has to be called before the walk starts.
kvlTileIter::kvlTileIter(const kvlTile3D& tile, int32_t chans, const kvlConfig* config,
                         int32_t unaligned) {
    setTile(tile, chans, config, unaligned);
    setPageBorder({0, 0, 0}, 1);
}

void kvlTileIter::setPageSize(const kvlSize& size) {
    pageX_ = size.x;
    pageY_ = size.y;
    pageZ_ = size.z;
    pageC_ = size.c;
    dirty_ = true;
}

void kvlTileIter::setPageBorder(const kvlXYZ& border, int32_t mode) {
    borderX_ = border.x;
    borderY_ = border.y;
    borderZ_ = border.z;
    borderMode_ = mode;
    dirty_ = true;
}

void kvlTileIter::setTile(const kvlTile3D& tile, int32_t chans, const kvlConfig* config,
                          int32_t unaligned) {
    beginX_ = tile.x;
    // The sum is done in 64 bits because position plus size can exceed the 32-bit range.
    tileEndX_ = int64_t(tile.x) + tile.nx;
    beginY_ = tile.y;
    tileEndY_ = int64_t(tile.y) + tile.ny;
    beginZ_ = tile.z;
    tileEndZ_ = int64_t(tile.z) + tile.nz;
    chans_ = chans;
    if (config && config->chanList) {
        // Only the pointer is kept, so the list must stay alive and unchanged while the iterator
        // is in use.
        chanList_ = config->chanList;
        chanListLen_ = config->chans > 0 ? config->chans : chans;
    } else {
        chanList_ = nullptr;
        chanListLen_ = 0;
        int64_t c0 = config ? config->firstChan : 0;
        int64_t n = config && config->chans >= 1 ? config->chans : chans;
        tileBeginC_ = c0;
        tileEndC_ = c0 + n;
    }
    unaligned_ = unaligned;
    dirty_ = true;
}

// Moves to the next group of pageC_ channels. With a channel list, groups that hold none of the
// listed channels are skipped: for groups of 2 and the list 0, 5, the group 2-3 is passed over.
bool kvlTileIter::advanceChan() {
    c_ += pageC_;
    while (c_ < endC_) {
        if (!chanList_) return true;
        for (int32_t i = 0; i < chanListLen_; ++i)
            if (chanList_[i] >= c_ && chanList_[i] < c_ + pageC_) return true;
        c_ += pageC_;
    }
    return false;
}

void kvlTileIter::reset() {
    dirty_ = false;
    done_ = false;
    count_ = 0;
    // The ends are copied because the border handling below may shorten them, and a later reset
    // needs the tile's own values.
    endX_ = tileEndX_;
    endY_ = tileEndY_;
    endZ_ = tileEndZ_;
    beginC_ = tileBeginC_;
    endC_ = tileEndC_;
    // Neighbouring pages overlap by two borders, so a page of 64 with a border of 2 advances by
    // 60. A step below 1 would never reach the end and is treated as an empty walk.
    stepX_ = pageX_ - 2 * borderX_;
    stepY_ = pageY_ - 2 * borderY_;
    stepZ_ = pageZ_ - 2 * borderZ_;
    if (beginX_ >= endX_ || beginY_ >= endY_ || beginZ_ >= endZ_ || stepX_ < 1 || stepY_ < 1 ||
        stepZ_ < 1 || pageC_ < 1) {
        done_ = true;
        return;
    }

    if (chanList_) {
        beginC_ = chans_;
        endC_ = 0;
        for (int32_t i = 0; i < chanListLen_; ++i) {
            int64_t e = chanList_[i];
            if (e < 0) continue;
            // Rounds each listed channel down to the start of its group. With groups of 4, the
            // list 1, 6 gives the groups at 0 and 4, so the range becomes 0 to 8.
            int64_t a = e - e % pageC_;
            beginC_ = std::min(beginC_, a);
            endC_ = std::max(endC_, a + pageC_);
        }
    }

    if (unaligned_) {
        startX_ = beginX_;
        startY_ = beginY_;
        startZ_ = beginZ_;
        startC_ = beginC_;
    } else {
        // Page origins lie at multiples of the step, less the border. With a step of 60 and a
        // border of 2, a tile starting at 100 has 102 mod 60 = 42, so the first page starts at 58.
        startX_ = beginX_ - floorMod(beginX_ + borderX_, stepX_);
        startY_ = beginY_ - floorMod(beginY_ + borderY_, stepY_);
        startZ_ = beginZ_ - floorMod(beginZ_ + borderZ_, stepZ_);
        startC_ = beginC_ - floorMod(beginC_, pageC_);
    }
    // In this mode a page counts even if the tile touches only its border. With the same sizes, a
    // tile starting at 59 lies in the four pixels that the pages at 58 and -2 share, so the walk
    // backs up to -2.
    if (borderMode_) {
        if (startX_ + 2 * borderX_ > beginX_) startX_ -= stepX_;
        if (startY_ + 2 * borderY_ > beginY_) startY_ -= stepY_;
        if (startZ_ + 2 * borderZ_ > beginZ_) startZ_ -= stepZ_;
    } else {
        // Here a last page that would add nothing but overlap is dropped. With a start of 58 and
        // an end of 120, the end becomes 116, so the page at 118 is not visited; the page at 58
        // already reaches 121.
        if (startX_ + stepX_ < endX_) endX_ -= 2 * borderX_;
        if (startY_ + stepY_ < endY_) endY_ -= 2 * borderY_;
        if (startZ_ + stepZ_ < endZ_) endZ_ -= 2 * borderZ_;
    }

    // x_ starts one step early because more() advances before it tests. c_ does too, but the
    // advanceChan call below moves it onto the first group at once.
    x_ = startX_ - stepX_;
    y_ = startY_;
    z_ = startZ_;
    c_ = startC_ - pageC_;
    if (!advanceChan() || startX_ >= endX_ || startY_ >= endY_ || startZ_ >= endZ_) {
        done_ = true;
        return;
    }
    // Each factor is a division rounded up: a span of 130 with a step of 64 gives 129 / 64 + 1 = 3
    // pages.
    int64_t n = ((endC_ - startC_ - 1) / pageC_ + 1) * ((endX_ - startX_ - 1) / stepX_ + 1) *
                ((endY_ - startY_ - 1) / stepY_ + 1) * ((endZ_ - startZ_ - 1) / stepZ_ + 1);
    count_ = int32_t(std::min<int64_t>(n, INT_MAX));
}

// Works like an odometer: an axis that passes its end returns to its start and moves the next one
// on. Once finished it keeps returning false until a setter marks the iterator dirty.
bool kvlTileIter::more() {
    if (dirty_) reset();
    if (done_) return false;
    x_ += stepX_;
    if (x_ < endX_) return true;
    x_ = startX_;
    y_ += stepY_;
    if (y_ < endY_) return true;
    y_ = startY_;
    z_ += stepZ_;
    if (z_ < endZ_) return true;
    z_ = startZ_;
    if (advanceChan()) return true;
    done_ = true;
    return false;
}

// Can be called before or during the walk; it resets only when a setting has changed, so the
// position is otherwise kept.
int32_t kvlTileIter::getCount() {
    if (dirty_) reset();
    return count_;
}
