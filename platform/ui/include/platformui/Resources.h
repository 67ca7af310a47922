#pragma once
// Per-language resource modules: string tables and layouts (dialogs, menus,
// accelerators, icons, cursors, bitmaps) read from
// data/resources/<module>/<LANG>.strings and <LANG>.ui.

#include <platformui/Image.h>
#include <platformui/Types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat::ui {

struct ControlTemplate {
    std::string kind;  // ltext, rtext, ctext, edit, push, defpush, check, auto3state, radio, group,
                       // combo, spin, slider, scroll, list, place
    ControlId id = -1;
    std::string text;
    Rect dlu;  // dialog units
    std::vector<std::string> flags;
    bool has(const std::string& flag) const;
};

struct DialogTemplate {
    std::string name;
    std::string style;  // dialog, page, popup, child
    std::string caption;
    Rect dlu;
    std::string fontFace;
    int fontSize = 8;
    std::vector<std::string> flags;
    std::vector<ControlTemplate> controls;
    bool has(const std::string& flag) const;
    const ControlTemplate* control(ControlId id) const;
};

struct MenuItem {
    enum Kind { Item, Separator, Popup } kind = Item;
    ControlId id = 0;
    std::string text;
    std::vector<MenuItem> items;  // of a pop-up
};

struct Accelerator {
    Key key = Key::None;
    uint32_t ch = 0;
    Mods mods;
    ControlId command = 0;
};

struct ImageEntry {
    std::string file;  // full path
    Point hotspot;
};

class ResourceModule {
public:
    ResourceModule(std::string name, std::string language, std::string folder);
    const std::string& name() const { return name_; }
    const std::string& language() const { return language_; }
    const std::string& folder() const { return folder_; }

    // Reads <folder>/<LANG>.strings and .ui; false with `error` on a malformed
    // line (the file and line are named). A missing .ui is no error.
    bool read(std::string* error);

    // The string, or nullopt when absent.
    std::optional<std::string> string(unsigned id) const;
    std::shared_ptr<const DialogTemplate> dialog(const std::string& name) const;
    std::shared_ptr<const DialogTemplate> dialog(int id) const {
        return dialog(std::to_string(id));
    }
    // The names of its dialogs and pages, upper-case.
    std::vector<std::string> dialogNames() const;
    const MenuItem* menu(int id) const;
    // A tool bar: its buttons as items, separators between them.
    const MenuItem* toolbar(int id) const;
    const std::vector<Accelerator>* accelerators(int id) const;
    const ImageEntry* bitmap(const std::string& name) const;
    const ImageEntry* cursor(int id) const;
    const ImageEntry* icon(const std::string& name) const;
    // The path of a raw resource file (built-in scenes, declarations).
    std::optional<std::string> raw(const std::string& name) const;
    // A bitmap resource decoded; null when absent or unreadable.
    std::unique_ptr<Image> loadBitmap(const std::string& name) const;

private:
    bool readStrings(const std::string& path, std::string* error);
    bool readLayouts(const std::string& path, std::string* error);

    std::string name_, language_, folder_;
    std::map<unsigned, std::string> strings_;
    std::map<std::string, std::shared_ptr<DialogTemplate>> dialogs_;  // upper-case names
    std::map<int, MenuItem> menus_, toolbars_;
    std::map<int, std::vector<Accelerator>> accels_;
    std::map<std::string, ImageEntry> bitmaps_, icons_, raws_;
    std::map<int, ImageEntry> cursors_;
};

class ResourceStore {
public:
    static ResourceStore& instance();

    // Folders holding <module>/<LANG>.* trees, searched in order; the data
    // directory's resources come first.
    void setRoots(std::vector<std::string> roots);
    const std::vector<std::string>& roots() const { return roots_; }
    void addRoot(std::string root);

    // The module in that language; null when its files are missing. A
    // malformed file is also null, with the reason on standard error.
    std::shared_ptr<const ResourceModule> load(const std::string& module,
                                               const std::string& language);
    // Whether <module>/<LANG>.strings or .ui exists, without reading it.
    bool exists(const std::string& module, const std::string& language) const;
    void clearCache();

    // The three-letter code of the user's language from LANG: de_DE gives
    // DEU, en_GB ENG, anything else ENU.
    static std::string userLanguage();

    // The module resources are taken from by default (MFC's resource handle).
    static void setCurrent(std::shared_ptr<const ResourceModule> module);
    static std::shared_ptr<const ResourceModule> current();

private:
    ResourceStore();
    std::vector<std::string> roots_;
    std::map<std::string, std::shared_ptr<const ResourceModule>> cache_;
};

// Makes a module current for a scope and restores the previous one.
class ResourceScope {
public:
    explicit ResourceScope(std::shared_ptr<const ResourceModule> module);
    ~ResourceScope();
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    std::shared_ptr<const ResourceModule> saved_;
};

// Turns C escapes (\n \t \\ \" \0 \xNN) into their characters.
std::string unescape(const std::string& text);

}  // namespace plat::ui
