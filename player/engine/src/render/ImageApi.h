#pragma once
// The image API for the engine's sources. Its result enum and the engine's
// YpResult share a name, so the API's enum is renamed for the engine; its
// functions answer plain integers either way.

#define YpResult YpImageResult
#include <imagebase/YpImage.h>
#undef YpResult

#include <string>

// Reads an image file into image, one read at a time in the process: the
// image library loads its format database and modules on first use without
// a lock of its own, and fetches end on several threads at once.
int32_t ypReadImageFile(YpImage& image, const std::string& path);
