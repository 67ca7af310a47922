/*
 * Finds the PNG files for tool buttons and icons by id in a module's images folder, taking the
 * first resource root that has one.
 */
#include <platformui/Resources.h>
#include <platformui/ToolArt.h>

#include <filesystem>

namespace plat::ui {
namespace {

std::optional<std::string> find(const std::string& module, const std::string& file) {
    // Module names come from our own layout files; still, no path may leave the root.
    if (module.empty() || module.find('/') != std::string::npos ||
        module.find("..") != std::string::npos)
        return std::nullopt;
    for (const std::string& root : ResourceStore::instance().roots()) {
        const std::string path = root + "/" + module + "/images/" + file;
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> toolArtPath(ControlId id, int pixels, const std::string& module) {
    if (id <= 0) return std::nullopt;
    // Only 24 pixels has a name of its own: id 57 gives tool-57-24.png at 24 and tool-57.png at
    // any other size, with no fallback between them.
    return find(module, "tool-" + std::to_string(id) + (pixels == 24 ? "-24" : "") + ".png");
}

std::optional<std::string> iconArtPath(int id, const std::string& module) {
    if (id <= 0) return std::nullopt;
    return find(module, "icon-" + std::to_string(id) + ".png");
}

}  // namespace plat::ui
