#pragma once
// The zoom resampler changes the size of a multi-channel raster row by row:
// it reads source rows on demand through the caller's row reader, keeps only
// the rows the current target row needs, and hands out target rows as 16-bit
// values. Both builds carry point sampling (filter 0); the authoring build
// also carries the filtered kinds 1 box, 2 triangle, 3 quadratic, 4 cubic and
// 5 Gaussian. Not for use from several threads at once.

#include <cstdint>

// Reads source row `index` into `row` (components x source width values);
// negative on failure.
using YpZoomRowReader = int32_t (*)(uint16_t* row, int32_t index, void* userData);

enum YpZoomFilterKind : int32_t {
    YpZoomPoint = 0,
    YpZoomBox = 1,
    YpZoomTriangle = 2,
    YpZoomQuadratic = 3,
    YpZoomCubic = 4,
    YpZoomGaussian = 5,
};

// The last failure of any resampler: 501 out of memory, 510 the row reader failed.
extern int32_t zoomError;
constexpr int32_t YpZoomNoMemory = 501;
constexpr int32_t YpZoomReadFailed = 510;

// One target sample's contributing source samples along one axis.
struct YpZoomContrib {
    int32_t count;
    int32_t total;   // sum of the weights
    int32_t offset;  // half the total: rounds the weighted sum
    int16_t* weights;
    int32_t first;  // horizontal: position in the source row; vertical: row index
};

struct YpZoomFilter;

struct YpZoom {
    uint16_t sourceWidth, sourceHeight, targetWidth, targetHeight;
    YpZoomRowReader reader;
    void* userData;
    uint16_t* sourceRow;  // components x source width
    uint16_t* targetRow;  // components x target width
    int32_t components;
    int32_t filter;
    int32_t clamp;
    // Point sampling.
    int32_t* columnMap;  // per target value, its position in the source row; null for equal widths
    int32_t lastRow;
    // Filtered kinds.
    float blur;
    const YpZoomFilter* table;
    YpZoomContrib* horizontal;  // one per target column
    YpZoomContrib* vertical;    // one per target row
    int32_t** ring;             // filtered source rows, oldest first
    int32_t ringSize;
    int32_t held;     // valid rows in the ring
    int32_t nextRow;  // next source row to read
    int32_t* accumulator;
    int32_t minimum, maximum;  // clamping range of the cubic kind
};

YpZoom* newZoom(uint16_t sourceWidth, uint16_t sourceHeight, uint16_t targetWidth,
                uint16_t targetHeight, int32_t minimum, int32_t maximum, YpZoomRowReader reader,
                int32_t components, int32_t filter, float blur);
// Writes components x target width values of target row `row`; 0, or -1
// when the row reader failed.
int32_t zoomRow(YpZoom* zoom, uint16_t* out, int32_t row, void* userData);
void resetZoom(YpZoom* zoom);
void freeZoom(YpZoom* zoom);
