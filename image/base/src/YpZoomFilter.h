#pragma once
// The filtered kinds of the resampler, present in the authoring build only.

#include <imagebase/YpZoom.h>

// Builds the contributor lists, the ring and the accumulator of a new
// resampler whose filter is set; false when that fails.
bool ypZoomFilterSetup(YpZoom* zoom);
int32_t ypZoomFilterRow(YpZoom* zoom, uint16_t* out, int32_t row);
void ypZoomFilterReset(YpZoom* zoom);
void ypZoomFilterFree(YpZoom* zoom);
