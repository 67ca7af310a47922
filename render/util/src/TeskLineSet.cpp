/*
 * Turns an index list, in which negative entries end polylines, into a table holding each
 * polyline's count ahead of its indices, with a matching colour table. The setters store their
 * input and set dirty_; prepare then validates the indices and rebuilds the tables, so it has to
 * run before they are read. Index lists are kept as bare pointers: they must outlive their use
 * here, and a change made in place goes unnoticed until something sets dirty_.
 */
#include <renderutil/TeskLineSet.h>

TeskLineSet::TeskLineSet() : TeskObject(TESK_LINE_SET) {}

TeskLineSet::~TeskLineSet() { TeskLineSet::releaseArrays(); }

// The index pointers are kept, but prepare returns false until coordinates are set again.
void TeskLineSet::releaseArrays() {
    dirty_ = true;
    teskAssign(coordArray_, static_cast<TeskCoordArray*>(nullptr));
    teskAssign(colorArray_, static_cast<TeskColorArray*>(nullptr));
    polylines_.clear();
    colorTable_.clear();
    coordData_ = nullptr;
    colorData_ = nullptr;
    coordCount_ = 0;
    polylineCount_ = 0;
}

void TeskLineSet::setCoordIndex(const int32_t* indices, int32_t count) {
    dirty_ = true;
    coordIndex_ = indices;
    coordIndexCount_ = indices && count > 0 ? count : 0;
}

void TeskLineSet::setCoords(TeskCoordArray* coords) {
    dirty_ = true;
    teskAssign(coordArray_, coords);
    coordData_ = coords ? coords->getData() : nullptr;
    coordCount_ = coords ? coords->getCount() : 0;
}

void TeskLineSet::setColors(TeskColorArray* colors) {
    dirty_ = true;
    teskAssign(colorArray_, colors);
    colorData_ = colors ? colors->getData() : nullptr;
}

void TeskLineSet::setColorIndex(const int32_t* indices, int32_t count) {
    dirty_ = true;
    colorIndex_ = indices;
    colorIndexCount_ = indices && count > 0 ? count : 0;
}

bool TeskLineSet::setFlags(uint32_t value, uint32_t mask) {
    dirty_ = true;
    flags_ = (flags_ & ~mask) | (value & mask);
    return true;
}

// Colour checks; false switches colours off.
bool TeskLineSet::checkColors(int32_t largestIndex) {
    int32_t colorCount = colorArray_ ? colorArray_->getCount() : 0;
    if (flags_ & TESK_LINE_COLOR_PER_VERTEX) {
        // The coordinate list stands in for the missing colour list, so the largest coordinate
        // index must also be a valid colour. buildColorTable relies on colorIndex_ being set here,
        // as it doesn't test for null in this mode.
        if (!colorIndex_) {
            colorIndex_ = coordIndex_;
            colorIndexCount_ = coordIndexCount_;
            return largestIndex < colorCount;
        }
        if (colorIndexCount_ < coordIndexCount_) return false;
        for (int32_t p = 0; p < coordIndexCount_; ++p) {
            // The lists run in parallel. A negative colour index is accepted only where the
            // coordinate list has a terminator.
            int32_t c = colorIndex_[p];
            if (c >= colorCount || (coordIndex_[p] >= 0 && c < 0)) return false;
        }
        return true;
    }
    if (!colorIndex_) return colorCount >= polylineCount_;
    if (colorIndexCount_ < polylineCount_) return false;
    for (int32_t j = 0; j < polylineCount_; ++j)
        if (colorIndex_[j] < 0 || colorIndex_[j] >= colorCount) return false;
    return true;
}

bool TeskLineSet::prepare() {
    // The array may have been given new data since it was set here.
    if (coordArray_ &&
        (coordArray_->getData() != coordData_ || coordArray_->getCount() != coordCount_)) {
        coordData_ = coordArray_->getData();
        coordCount_ = coordArray_->getCount();
        dirty_ = true;
    }
    if (!coordIndex_ || !coordData_ || coordIndexCount_ <= 0 || coordCount_ <= 0) return false;
    // Without changes the earlier verdict stands, so a list with an index out of range keeps
    // failing without another scan.
    if (!dirty_) return !badIndex_;

    dirty_ = false;
    badIndex_ = false;
    polylineCount_ = 0;
    int32_t largest = -1;
    for (int32_t p = 0; p < coordIndexCount_; ++p) {
        int32_t i = coordIndex_[p];
        if (i >= coordCount_) {
            badIndex_ = true;
            return false;
        }
        if (i < 0)
            ++polylineCount_;
        else if (i > largest)
            largest = i;
    }
    // The last polyline may lack a terminator.
    if (coordIndex_[coordIndexCount_ - 1] >= 0) ++polylineCount_;

    // Has to follow the counting loop, because the per-polyline checks use polylineCount_.
    if (colorData_ && !checkColors(largest)) colorData_ = nullptr;

    if (!polylines_.grow(coordIndexCount_ + polylineCount_ + 1)) {
        polylineCount_ = 0;
        return false;
    }
    // Counts go into the slot before each polyline (the previous terminator's).
    int32_t* table = polylines_.data();
    // The indices 0, 1, 2, -1, 3, 4 become 3, 0, 1, 2, 2, 3, 4. Each entry moves up by one place,
    // which frees slot 0 for the first count.
    int32_t countSlot = 0, count = 0;
    for (int32_t p = 0; p < coordIndexCount_; ++p) {
        int32_t i = coordIndex_[p];
        if (i < 0) {
            table[countSlot] = count;
            countSlot = p + 1;
            count = 0;
        } else {
            table[p + 1] = i;
            ++count;
        }
    }
    // Closes an unterminated polyline; after a trailing terminator it writes a zero count into the
    // slot behind it.
    table[countSlot] = count;

    if (colorData_ && !buildColorTable()) colorData_ = nullptr;
    return true;
}

// Per vertex, the table has the same layout as polylines_, so a colour index sits at the position
// of its coordinate index. Otherwise there is one entry per polyline, its own number if no colour
// list is set.
bool TeskLineSet::buildColorTable() {
    if (flags_ & TESK_LINE_COLOR_PER_VERTEX) {
        if (!colorTable_.grow(polylines_.getCount())) return false;
        int32_t* table = colorTable_.data();
        int32_t countSlot = 0, count = 0;
        for (int32_t p = 0; p < coordIndexCount_; ++p) {
            if (coordIndex_[p] < 0) {
                table[countSlot] = count;
                countSlot = p + 1;
                count = 0;
            } else {
                table[p + 1] = colorIndex_[p];
                ++count;
            }
        }
        table[countSlot] = count;
        return true;
    }
    if (!colorTable_.grow(polylineCount_ > 0 ? polylineCount_ : 1)) return false;
    for (int32_t j = 0; j < polylineCount_; ++j) colorTable_[j] = colorIndex_ ? colorIndex_[j] : j;
    return true;
}
