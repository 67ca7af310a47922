#pragma once
// The declarations of the standard VRML97 nodes, as EXTERNPROTO texts with
// typed fields and defaults; the scene parses them before any world.

#include <string_view>
#include <vector>

const std::vector<std::string_view>& vpBuiltinTexts();
