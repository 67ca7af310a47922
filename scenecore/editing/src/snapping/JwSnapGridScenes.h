#pragma once
// The snap grids' built-in scenes, embedded from data/draggers at build
// time (null for an unknown name), and the named values read from them.

#include <scenecore/SbColor.h>
#include <scenecore/SbVec3f.h>

#include <cstddef>

const char* snapGridScene(const char* name, size_t* size);

namespace snapgridscene {

// The first value of a named base colour, translation, sphere radius,
// point-set count or point-light switch; FALSE (value kept) when the node
// is missing or of another type.
int color(const char* name, SbColor& value);
int translation(const char* name, SbVec3f& value);
int radius(const char* name, float& value);
int numPoints(const char* name, int& value);
int lightOn(const char* name, int& value);

}  // namespace snapgridscene
