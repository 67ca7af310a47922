// The filtered kinds of the resampler: separable filtering with integer
// weights taken from pre-integrated filter tables, a horizontal pass into a
// ring of filtered source rows and a vertical pass over the ring.

#include "YpZoomFilter.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// One filter table: the kind's support and the normalised running sum of its
// kernel at 250 points from -support to +support.
struct YpZoomFilter {
    float support;
    float negSupport;
    float support2;
    float table[250];
};

namespace {

// Must match the array length in YpZoomFilter. 250 points enclose 249 intervals, hence the
// tableLength - 1 in the index arithmetic.
constexpr int32_t tableLength = 250;

// Half the width over which kernel() is non-zero. The tables sample only this range, so a kernel
// and its support have to change together.
float supportOf(int32_t kind) {
    switch (kind) {
        case YpZoomBox: return 0.5f;
        case YpZoomTriangle: return 1.0f;
        case YpZoomQuadratic: return 1.5f;
        case YpZoomCubic: return 2.0f;
        case YpZoomGaussian: return 1.5f;
    }
    return 0.0f;
}

// The intervals are half open so that a point where two pieces meet is counted once. The values
// need no particular sum, because filterTable divides by the total.
double kernel(int32_t kind, double x) {
    switch (kind) {
        case YpZoomBox: return x >= -0.5 && x < 0.5 ? 1.0 : 0.0;
        case YpZoomTriangle:
            if (x >= -1.0 && x < 0.0) return 1.0 + x;
            if (x >= 0.0 && x < 1.0) return 1.0 - x;
            return 0.0;
        case YpZoomQuadratic:
            if (x >= -1.5 && x < -0.5) return (x + 1.5) * (x + 1.5) / 2.0;
            if (x >= -0.5 && x < 0.5) return 0.75 - x * x;
            if (x >= 0.5 && x < 1.5) return (x - 1.5) * (x - 1.5) / 2.0;
            return 0.0;
        // Between 1 and 2 this kernel is negative, about -0.035 at 1.5, so filtered values can
        // overshoot the source range; ypZoomFilterSetup turns on clamping for it.
        case YpZoomCubic: {
            // Mitchell-Netravali with B = C = 1/3.
            const float a3 = 7.0f / 6.0f, a2 = -2.0f, a0 = 8.0f / 9.0f;
            const float b3 = -7.0f / 18.0f, b2 = 2.0f, b1 = -10.0f / 3.0f, b0 = 16.0f / 9.0f;
            const double t = std::fabs(x);
            if (t < 1.0) return a3 * t * t * t + a2 * t * t + a0;
            if (t < 2.0) return b3 * t * t * t + b2 * t * t + b1 * t + b0;
            return 0.0;
        }
        case YpZoomGaussian: {
            // The value of the bell at the support, exp(-(1.5 * 1.5)^2). Subtracting it brings the
            // kernel down to zero at its edges instead of cutting it off with a step.
            const float floor = float(std::exp(-5.0625));
            return std::exp(-(1.5 * x) * (1.5 * x)) - floor;
        }
    }
    return 0.0;
}

// Built on first use and kept for the life of the library.
YpZoomFilter filterTables[6];
bool filterBuilt[6];

// The table returned is shared by all zooms of that kind and must not be freed. Unknown kinds give
// null.
const YpZoomFilter* filterTable(int32_t kind) {
    if (kind < YpZoomBox || kind > YpZoomGaussian) return nullptr;
    YpZoomFilter& f = filterTables[kind];
    if (!filterBuilt[kind]) {
        const float s = supportOf(kind);
        f.support = s;
        f.negSupport = -s;
        f.support2 = s;
        const float step = 2.0f * s / float(tableLength - 1);
        double running[tableLength];
        double sum = 0.0;
        float x = -s;
        for (int32_t k = 0; k < tableLength; ++k) {
            sum += kernel(kind, x);
            running[k] = sum;
            x += step;
        }
        // Dividing by the full sum turns the running sum into a fraction that ends at 1, whatever
        // the kernel's own scale.
        for (int32_t k = 0; k < tableLength; ++k) f.table[k] = float(running[k] / sum);
        f.table[tableLength - 1] = 1.0f;
        filterBuilt[kind] = true;
    }
    return &f;
}

// The kernel's normalised integral from -support to x.
double integral(const YpZoomFilter* f, double x) {
    // Turns x into a fractional table index. For the triangle, with support 1, x = 0 gives 1 * 249
    // / 2 = 124.5, halfway between entries 124 and 125.
    const double e = (x + f->support) * double(tableLength - 1) / (2.0 * f->support);
    if (e < 0.0) return 0.0;
    // Also keeps the read of entry k + 1 below inside the table.
    if (e >= double(tableLength - 1)) return 1.0;
    const int32_t k = int32_t(e);
    return f->table[k] + (f->table[k + 1] - f->table[k]) * (e - k);
}

void freeContribs(YpZoomContrib* list, int32_t n) {
    if (!list) return;
    // Entries not yet filled hold null weights, since the list comes from calloc, so a partly
    // built list can be released here too.
    for (int32_t i = 0; i < n; ++i) std::free(list[i].weights);
    std::free(list);
}

// Contributors of each of the n target samples from a source of a samples;
// positions are multiplied by `stride`. The largest count goes to `largest`.
YpZoomContrib* buildContribs(int32_t a, int32_t n, int32_t stride, const YpZoomFilter* f,
                             double blur, int32_t& largest) {
    auto* list = static_cast<YpZoomContrib*>(std::calloc(size_t(n), sizeof(YpZoomContrib)));
    if (!list) {
        zoomError = YpZoomNoMemory;
        return nullptr;
    }
    const double s = f->support;
    // When reducing, the kernel is measured in target samples so that it spans all the source
    // samples it replaces; otherwise it is measured in source samples.
    const bool reducing = n < a;
    // Half the filter's reach, as a fraction of the whole row or column.
    const double width = reducing ? s * blur / n : s * blur / a;
    // Weights are fixed point, and the ratio cancels the width of the integrated interval.
    // Reducing 8 samples to 4 with the box, each source sample covers half the kernel and weighs
    // about 2048 * 2 * 0.5 = 2048.
    const double scale = reducing ? 2048.0 * a / n : 2048.0 * n / a;
    auto integ = [&](double u, double v) { return integral(f, v / blur) - integral(f, u / blur); };

    largest = 0;
    for (int32_t i = 0; i < n; ++i) {
        const double centre = float((i + 0.5) / n);
        int64_t lo, hi;
        if (reducing) {
            lo = int64_t(std::floor((centre - width) * a + 0.0001));
            // The small bias keeps an edge that falls on a sample boundary from adding a sample.
            // Reducing 8 to 4 with the box and blur 1, target 0 ends at 0.25 * 8 = 2, and
            // floor(1.9999) makes 1 the last contributor.
            hi = int64_t(std::floor((centre + width) * a - 0.0001));
        } else {
            // Here a source sample counts when its centre is within reach of the target interval.
            // Enlarging 2 to 4 with the triangle and blur 1, target 1 gets lo = floor(0.0001) = 0
            // and hi = floor(1.4999) = 1.
            lo = int64_t(std::floor((double(i) / n - width) * a + 0.5001));
            hi = int64_t(std::floor((double(i + 1) / n + width) * a - 0.5 - 0.0001));
        }
        // Contributors outside the source are dropped, not replaced by the edge sample. The
        // remaining weights are divided by their own total, so borders keep their brightness.
        lo = lo < 0 ? 0 : lo > a - 1 ? a - 1 : lo;
        hi = hi < 0 ? 0 : hi > a - 1 ? a - 1 : hi;
        if (hi < lo) hi = lo;

        YpZoomContrib& c = list[i];
        c.count = int32_t(hi - lo + 1);
        // For rows the stride is the component count, making this an index into the row's values;
        // for columns it is 1, making it a source row number.
        c.first = int32_t(lo) * stride;
        c.weights = static_cast<int16_t*>(std::malloc(size_t(c.count) * sizeof(int16_t)));
        if (!c.weights) {
            freeContribs(list, n);
            zoomError = YpZoomNoMemory;
            return nullptr;
        }
        int32_t total = 0;
        for (int64_t p = lo; p <= hi; ++p) {
            double w;
            if (reducing) {
                w = scale * integ((double(p) / a - centre) * n, (double(p + 1) / a - centre) * n);
            } else {
                const double sourceCentre = (p + 0.5) / a;
                w = scale * integ((double(i) / n - sourceCentre) * a,
                                  (double(i + 1) / n - sourceCentre) * a);
            }
            const double rounded = std::floor(w + 0.5);
            // A weight that does not fit its 16 bits would wrap into nonsense.
            if (!(rounded >= -32768.0 && rounded <= 32767.0)) {
                freeContribs(list, n);
                return nullptr;
            }
            c.weights[p - lo] = int16_t(rounded);
            total += int16_t(rounded);
        }
        // The total is the divisor in both passes, so it has to be positive.
        if (total <= 0) {
            freeContribs(list, n);
            return nullptr;
        }
        c.total = total;
        // Half the divisor, added before the integer division to round to nearest: with a total of
        // 4096, a sum of 6144 stands for 1.5 and (6144 + 2048) / 4096 gives 2.
        c.offset = total / 2;
        if (c.count > largest) largest = c.count;
    }
    return list;
}

// Filters one source row horizontally into a row of target width.
void filterRow(const YpZoom* zoom, const uint16_t* source, int32_t* out) {
    const int32_t c = zoom->components;
    for (int32_t j = 0; j < zoom->targetWidth; ++j) {
        const YpZoomContrib& h = zoom->horizontal[j];
        int32_t* dst = out + int64_t(j) * c;
        // A single weight equals its total and would cancel out, so the sample is copied.
        if (h.count == 1) {
            for (int32_t ch = 0; ch < c; ++ch) dst[ch] = source[h.first + ch];
            continue;
        }
        for (int32_t ch = 0; ch < c; ++ch) {
            // One product can reach 32767 * 65535 = 2,147,385,345, so two of them may already
            // exceed 32 bits.
            int64_t sum = h.offset;
            int64_t pos = h.first + ch;
            for (int32_t k = 0; k < h.count; ++k, pos += c)
                sum += int64_t(h.weights[k]) * source[pos];
            dst[ch] = int32_t(sum / h.total);
        }
    }
}

// Narrows the filtered values to 16 bits. Without clamping this relies on the weights not being
// negative, which keeps an average within the range of its inputs.
void output(const YpZoom* zoom, const int32_t* values, uint16_t* out) {
    const int64_t n = int64_t(zoom->components) * zoom->targetWidth;
    for (int64_t v = 0; v < n; ++v) {
        int32_t x = values[v];
        if (zoom->clamp)
            x = x < zoom->minimum ? zoom->minimum : x > zoom->maximum ? zoom->maximum : x;
        out[v] = uint16_t(x);
    }
}

}  // namespace

// On false, whatever was allocated stays attached to zoom for ypZoomFilterFree to release;
// pointers not reached by then must have been null on entry.
bool ypZoomFilterSetup(YpZoom* zoom) {
    // Written as a negated comparison so that a NaN blur is rejected too.
    if (!(zoom->blur > 0.0f) || !std::isfinite(zoom->blur)) return false;
    zoom->table = filterTable(zoom->filter);
    if (!zoom->table) return false;
    zoom->clamp = zoom->filter == YpZoomCubic ? 1 : 0;

    int32_t widest = 0, tallest = 0;
    zoom->horizontal = buildContribs(zoom->sourceWidth, zoom->targetWidth, zoom->components,
                                     zoom->table, zoom->blur, widest);
    if (!zoom->horizontal) return false;
    zoom->vertical =
        buildContribs(zoom->sourceHeight, zoom->targetHeight, 1, zoom->table, zoom->blur, tallest);
    if (!zoom->vertical) return false;

    const size_t rowValues = size_t(zoom->components) * zoom->targetWidth;
    // The ring must hold every source row that one target row can need at once, which is the
    // largest vertical contributor count.
    zoom->ringSize = tallest;
    zoom->ring = static_cast<int32_t**>(std::calloc(size_t(tallest), sizeof(int32_t*)));
    zoom->accumulator = static_cast<int32_t*>(std::calloc(rowValues, sizeof(int32_t)));
    if (!zoom->ring || !zoom->accumulator) {
        zoomError = YpZoomNoMemory;
        return false;
    }
    for (int32_t i = 0; i < tallest; ++i) {
        zoom->ring[i] = static_cast<int32_t*>(std::calloc(rowValues, sizeof(int32_t)));
        if (!zoom->ring[i]) {
            zoomError = YpZoomNoMemory;
            return false;
        }
    }
    return true;
}

// Produces one target row, reading only the source rows the ring lacks. Ascending requests reuse
// the rows that neighbouring target rows share; going back can mean reading source rows again.
// Returns 0, or -1 with zoomError set when the reader fails.
int32_t ypZoomFilterRow(YpZoom* zoom, uint16_t* out, int32_t row) {
    // With one row on each side there is nothing to blend vertically, so the row is read afresh on
    // each call and the ring is left alone.
    if (zoom->sourceHeight == 1 && zoom->targetHeight == 1) {
        if (zoom->reader(zoom->sourceRow, 0, zoom->userData) < 0) {
            zoomError = YpZoomReadFailed;
            return -1;
        }
        filterRow(zoom, zoom->sourceRow, zoom->accumulator);
        output(zoom, zoom->accumulator, out);
        return 0;
    }

    const YpZoomContrib& v = zoom->vertical[row];
    const int32_t first = v.first, m = v.count, size = zoom->ringSize;
    // The ring holds source rows next - held .. next - 1, the newest last.
    if (first < zoom->nextRow - zoom->held || first > zoom->nextRow) {
        // The first row needed has already been dropped, or lies beyond the next one to read. With
        // rows 2 to 5 held and nextRow 6, a first row of 1 or 7 restarts here, while 6 simply
        // reads on.
        zoom->nextRow = first;
        zoom->held = 0;
    }
    while (first + m - 1 >= zoom->nextRow) {
        if (zoom->reader(zoom->sourceRow, zoom->nextRow, zoom->userData) < 0) {
            // Forgetting the held rows makes a later call read its contributors again from the
            // first one.
            zoom->held = 0;
            zoomError = YpZoomReadFailed;
            return -1;
        }
        // Only the pointers move. The oldest row's buffer goes to the end and is overwritten with
        // the new row.
        int32_t* oldest = zoom->ring[0];
        std::memmove(zoom->ring, zoom->ring + 1, size_t(size - 1) * sizeof(int32_t*));
        zoom->ring[size - 1] = oldest;
        filterRow(zoom, zoom->sourceRow, oldest);
        ++zoom->nextRow;
        if (zoom->held < size) ++zoom->held;
    }

    auto ringRow = [&](int32_t sourceRow) {
        // The newest row, nextRow - 1, sits in the last slot. With size 4 and nextRow 6, row 5 is
        // in slot 3 and row 3 in slot 1.
        return zoom->ring[size - (zoom->nextRow - sourceRow)];
    };
    if (m == 1) {
        output(zoom, ringRow(first), out);
        return 0;
    }
    const int64_t n = int64_t(zoom->components) * zoom->targetWidth;
    for (int64_t k = 0; k < n; ++k) {
        int64_t sum = v.offset;
        for (int32_t i = 0; i < m; ++i) sum += int64_t(v.weights[i]) * ringRow(first + i)[k];
        zoom->accumulator[k] = int32_t(sum / v.total);
    }
    output(zoom, zoom->accumulator, out);
    return 0;
}

// Makes the next request read its source rows again, for instance when the reader's data has
// changed. Weights and buffers are kept.
void ypZoomFilterReset(YpZoom* zoom) {
    zoom->nextRow = 0;
    zoom->held = 0;
}

// Relies on targetWidth, targetHeight and ringSize being unchanged since setup, as they give the
// lengths of the lists. Pointers are nulled, so a second call does nothing; the shared filter
// table is left alone.
void ypZoomFilterFree(YpZoom* zoom) {
    freeContribs(zoom->horizontal, zoom->targetWidth);
    freeContribs(zoom->vertical, zoom->targetHeight);
    zoom->horizontal = zoom->vertical = nullptr;
    if (zoom->ring) {
        for (int32_t i = 0; i < zoom->ringSize; ++i) std::free(zoom->ring[i]);
        std::free(zoom->ring);
        zoom->ring = nullptr;
    }
    std::free(zoom->accumulator);
    zoom->accumulator = nullptr;
}
