#pragma once
// The image API for the engine's sources. Its result enum and the engine's
// YpResult share a name, so the API's enum is renamed for the engine; its
// functions answer plain integers either way.

#define YpResult YpImageResult
#include <imagebase/YpImage.h>
#undef YpResult
