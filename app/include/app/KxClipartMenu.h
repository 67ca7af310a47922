#pragma once
// The clip-art menu: project files of the clip-art folder as menu items
// (sub-folders as sub-menus, files sorted by name), each with a command id
// from 15094 up to 15999 whose offset indexes the path list. Built once by
// the child frame; the clip-art insertion command asks for a path by id.

#include <string>
#include <vector>

struct KxClipartItem {
    std::string title;
    int id = 0;                           // 0 for a sub-menu
    std::vector<KxClipartItem> children;  // of a sub-menu
};

class KxClipartMenu {
public:
    static constexpr int firstId = 15094;
    static constexpr int lastId = 15999;

    // Lists `dir`; true when it could be read. Files past the last id are
    // left out.
    bool build(const std::string& dir);
    const std::vector<KxClipartItem>& getItems() const { return items; }
    // The path of item `id`; empty for an id not in the menu.
    std::string getClipartPath(int id) const;
    int getCount() const { return int(paths.size()); }

private:
    void fill(const std::string& dir, std::vector<KxClipartItem>& into);

    std::vector<KxClipartItem> items;
    std::vector<std::string> paths;
};
