#pragma once
// The snapping kits' built-in scenes, embedded from data/draggers at build
// time; null for an unknown name.

#include <cstddef>

const char* snapFeedbackGeometry(const char* name, size_t* size);
