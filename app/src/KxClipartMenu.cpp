/*
 * Scans a folder tree for project files and builds a nested menu from it, giving each project a
 * command id. The build method clears the old result and the recursive fill does the work,
 * appending to one path list shared by every folder level. An id is the first id plus the
 * project's position in that list, which is how getClipartPath turns a chosen id back into a file.
 */
#include <app/KxClipartMenu.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
bool kxClipartIsProject(const std::string& name) {
    if (name.size() < 3) return false;
    std::string tail = name.substr(name.size() - 3);
    for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == "vlr";
}
}  // namespace

bool KxClipartMenu::build(const std::string& dir) {
    items.clear();
    paths.clear();
    struct stat status {};
    if (::stat(dir.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    fill(dir, items);
    return true;
}

void KxClipartMenu::fill(const std::string& dir, std::vector<KxClipartItem>& into) {
    DIR* folder = ::opendir(dir.c_str());
    // An unreadable folder yields an empty submenu rather than failing the build.
    if (folder == nullptr) return;
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(folder)) names.push_back(entry->d_name);
    ::closedir(folder);
    for (const std::string& name : names) {
        if (name == "." || name == "..") continue;
        const std::string path = dir + "/" + name;
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) continue;
        if (S_ISDIR(status.st_mode)) {
            KxClipartItem sub;
            sub.title = name;
            fill(path, sub.children);
            into.push_back(std::move(sub));
            continue;
        }
        if (!kxClipartIsProject(name)) continue;
        // Command ids past the clip-art range belong to other commands.
        if (firstId + int(paths.size()) > lastId) continue;
        KxClipartItem item;
        item.title = name;
        item.id = firstId + int(paths.size());
        paths.push_back(path);
        // Projects are kept in locale order among themselves; folders have id 0 and are skipped by
        // the search. Ids follow reading order, so they need not rise down the menu.
        auto at = std::find_if(into.begin(), into.end(), [&](const KxClipartItem& other) {
            return other.id != 0 && std::strcoll(other.title.c_str(), name.c_str()) > 0;
        });
        into.insert(at, std::move(item));
    }
}

std::string KxClipartMenu::getClipartPath(int id) const {
    if (id < firstId || id - firstId >= int(paths.size())) return {};
    return paths[std::size_t(id - firstId)];
}
