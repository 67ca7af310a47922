/*
 * Resamples an image row by row, pulling source rows through the caller's reader and handing out
 * finished rows of 16-bit samples. newZoom checks the sizes and works out the column mapping once,
 * so that zoomRow need only find the source row, fetch it unless it is already held, and copy.
 * Point sampling is done here; in the authoring build the other kinds go to the YpZoomFilter
 * functions. Call resetZoom when the pixels behind the reader have changed, because a held row is
 * otherwise reused.
 */
#include <imagebase/YpZoom.h>

#include "YpZoomFilter.h"

#include <climits>
#include <cstdlib>
#include <cstring>

int32_t zoomError = 0;

namespace {

// The source sample under the centre of target sample i.
int32_t sourceIndex(int32_t i, int32_t target, int32_t source) {
    // Going from 4 samples to 2, i = 0 gives 0.5 / 2 * 4 = 1 and i = 1 gives 3. The clamp below
    // covers a product rounded up to source itself.
    long double v = ((static_cast<long double>(i) + 0.5L) / target) * source;
    int32_t k = int32_t(v);
    return k < source ? k : source - 1;
}

template <class T>
T* allocate(size_t count) {
    // Zeroed memory matters: freeZoom may run on a half-built object, and its unset pointers must
    // be null.
    return static_cast<T*>(std::calloc(count ? count : 1, sizeof(T)));
}

}  // namespace

YpZoom* newZoom(uint16_t sourceWidth, uint16_t sourceHeight, uint16_t targetWidth,
                uint16_t targetHeight, int32_t minimum, int32_t maximum, YpZoomRowReader reader,
                int32_t components, int32_t filter, float blur) {
    if (!sourceWidth || !sourceHeight || !targetWidth || !targetHeight || !reader || components < 1)
        return nullptr;
    // Positions in a row are 32-bit.
    const int64_t widest = sourceWidth > targetWidth ? sourceWidth : targetWidth;
    if (int64_t(components) * widest > INT32_MAX) return nullptr;
#ifndef YP_AUTHORING_BUILD
    if (filter != YpZoomPoint) return nullptr;
#else
    if (filter < YpZoomPoint || filter > YpZoomGaussian) return nullptr;
#endif

    YpZoom* zoom = allocate<YpZoom>(1);
    if (!zoom) {
        zoomError = YpZoomNoMemory;
        return nullptr;
    }
    zoom->sourceWidth = sourceWidth;
    zoom->sourceHeight = sourceHeight;
    zoom->targetWidth = targetWidth;
    zoom->targetHeight = targetHeight;
    zoom->reader = reader;
    zoom->components = components;
    zoom->filter = filter;
    zoom->blur = blur;
    zoom->minimum = minimum;
    zoom->maximum = maximum;
    zoom->lastRow = -1;
    zoom->sourceRow = allocate<uint16_t>(size_t(components) * sourceWidth);
    zoom->targetRow = allocate<uint16_t>(size_t(components) * targetWidth);
    if (!zoom->sourceRow || !zoom->targetRow) {
        freeZoom(zoom);
        zoomError = YpZoomNoMemory;
        return nullptr;
    }

    if (filter == YpZoomPoint) {
        if (sourceWidth != targetWidth) {
            zoom->columnMap = allocate<int32_t>(size_t(components) * targetWidth);
            if (!zoom->columnMap) {
                freeZoom(zoom);
                zoomError = YpZoomNoMemory;
                return nullptr;
            }
            for (int32_t i = 0; i < targetWidth; ++i) {
                int32_t column = sourceIndex(i, targetWidth, sourceWidth);
                // The map holds sample positions, not pixel columns: with 3 components, source
                // column 2 gives entries 6, 7 and 8, so zoomRow gets by with one flat loop.
                for (int32_t ch = 0; ch < components; ++ch)
                    zoom->columnMap[i * components + ch] = column * components + ch;
            }
        }
    } else {
#ifdef YP_AUTHORING_BUILD
        if (!ypZoomFilterSetup(zoom)) {
            freeZoom(zoom);
            return nullptr;
        }
#endif
    }
    resetZoom(zoom);
    return zoom;
}

int32_t zoomRow(YpZoom* zoom, uint16_t* out, int32_t row, void* userData) {
    if (!zoom || !out || row < 0 || row >= zoom->targetHeight) return -1;
    zoom->userData = userData;
#ifdef YP_AUTHORING_BUILD
    if (zoom->filter != YpZoomPoint) return ypZoomFilterRow(zoom, out, row);
#endif
    const int32_t c = zoom->components;
    const int32_t source = sourceIndex(row, zoom->targetHeight, zoom->sourceHeight);
    // Enlarging asks for the same source row several times running: from 2 rows to 4, target rows
    // 0 and 1 both fall on source row 0, and the reader runs once.
    if (source != zoom->lastRow) {
        if (zoom->reader(zoom->sourceRow, source, userData) < 0) {
            // A failed read may have left sourceRow partly overwritten, so it is forgotten and the
            // next call reads again.
            zoom->lastRow = -1;
            zoomError = YpZoomReadFailed;
            return -1;
        }
        zoom->lastRow = source;
        if (zoom->columnMap) {
            const int32_t n = c * zoom->targetWidth;
            for (int32_t i = 0; i < n; ++i)
                zoom->targetRow[i] = zoom->sourceRow[zoom->columnMap[i]];
        }
    }
    std::memcpy(out, zoom->columnMap ? zoom->targetRow : zoom->sourceRow,
                size_t(c) * zoom->targetWidth * sizeof(uint16_t));
    return 0;
}

void resetZoom(YpZoom* zoom) {
    if (!zoom) return;
    zoom->lastRow = -1;
#ifdef YP_AUTHORING_BUILD
    if (zoom->filter != YpZoomPoint) ypZoomFilterReset(zoom);
#endif
}

void freeZoom(YpZoom* zoom) {
    if (!zoom) return;
#ifdef YP_AUTHORING_BUILD
    ypZoomFilterFree(zoom);
#endif
    std::free(zoom->sourceRow);
    std::free(zoom->targetRow);
    std::free(zoom->columnMap);
    std::free(zoom);
}
