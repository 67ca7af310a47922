#pragma once
// Where the set's own pictures of tool bar buttons and icons live: PNG files
// rendered from data/art into a resource module's images folder.

#include <platformui/Types.h>

#include <optional>
#include <string>

namespace plat::ui {

// The picture of a tool bar button: <module>/images/tool-<id>.png, or
// tool-<id>-24.png at 24 pixels, in the first resource root that has it.
std::optional<std::string> toolArtPath(ControlId id, int pixels,
                                       const std::string& module = "tarnel");
// An icon resource's picture: <module>/images/icon-<id>.png.
std::optional<std::string> iconArtPath(int id, const std::string& module = "tarnel");

}  // namespace plat::ui
