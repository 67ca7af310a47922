/*
 * Reads resource modules from text files and keeps them for lookup. The store searches its roots
 * for a module and language, lets the module parse the .strings and .ui files it finds, and caches
 * the result under both names. Layouts are parsed line by line: each line is split into tokens,
 * and the block that is open decides what they mean. Separately, one current module is kept for
 * the whole process, which ResourceScope swaps and puts back.
 */
#include <platformui/Resources.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace plat::ui {

namespace fs = std::filesystem;

namespace {

std::string upper(std::string s) {
    // toupper takes only unsigned char values or EOF, so bytes above 127 must not reach it as
    // negative numbers.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// One line of a layout file split into words and quoted texts.
struct Token {
    std::string text;
    // Tells a text from a bare word: readRect refuses quoted numbers, and a control's optional
    // text is recognised by it.
    bool quoted = false;
};

// Fails only on a quote that is never closed. why is written without a check then, so it must
// point to a string, unlike the error pointers of the readers, which may be null.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string* why) {
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // A # starts a comment only where a new word could begin; within a word or a quoted text
        // it is kept.
        if (line[i] == '#') break;
        Token t;
        if (line[i] == '"') {
            std::string raw;
            ++i;
            while (i < line.size() && line[i] != '"') {
                // Copies the backslash along with the character after it, so an escaped quote
                // doesn't end the text. unescape turns the pair into one character afterwards.
                if (line[i] == '\\' && i + 1 < line.size()) raw += line[i++];
                raw += line[i++];
            }
            if (i >= line.size()) {
                *why = "unterminated text";
                return false;
            }
            ++i;
            t.text = unescape(raw);
            t.quoted = true;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return true;
}

bool toInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // Base 0 reads 0x1F as 31 and 010 as 8. The whole word must be used up, and values beyond a
    // million either way are refused; out is untouched on failure.
    long v = std::strtol(s.c_str(), &end, 0);
    if (*end || v < -1000000 || v > 1000000) return false;
    out = int(v);
    return true;
}

// Reads four numbers from tokens[at..at+3].
bool readRect(const std::vector<Token>& t, size_t at, Rect& r) {
    int v[4];
    if (t.size() < at + 4) return false;
    for (int k = 0; k < 4; ++k)
        if (t[at + size_t(k)].quoted || !toInt(t[at + size_t(k)].text, v[k])) return false;
    // The last two numbers are width and height and may not be negative, while the position may.
    if (v[2] < 0 || v[3] < 0) return false;
    r = Rect::xywh(v[0], v[1], v[2], v[3]);
    return true;
}

// Strips modifiers in front of each plus sign, then takes the rest as a key name or a single
// character: ctrl+shift+f1 sets two modifiers and F1. On failure, modifiers already read remain
// set in a.
bool parseAccel(const std::string& keys, Accelerator& a) {
    std::string rest = keys;
    for (;;) {
        size_t plus = rest.find('+');
        // A plus with nothing after it is the key itself: CTRL++ loses CTRL and its plus, and the
        // remaining + becomes the character.
        if (plus == std::string::npos || plus + 1 >= rest.size()) break;
        std::string mod = upper(rest.substr(0, plus));
        if (mod == "CTRL")
            a.mods.ctrl = true;
        else if (mod == "SHIFT")
            a.mods.shift = true;
        else if (mod == "ALT")
            a.mods.alt = true;
        else
            return false;
        rest = rest.substr(plus + 1);
    }
    static const std::pair<const char*, Key> names[] = {
        {"RETURN", Key::Return}, {"TAB", Key::Tab},       {"ESCAPE", Key::Escape},
        {"BACK", Key::Back},     {"DELETE", Key::Delete}, {"INSERT", Key::Insert},
        {"LEFT", Key::Left},     {"RIGHT", Key::Right},   {"UP", Key::Up},
        {"DOWN", Key::Down},     {"HOME", Key::Home},     {"END", Key::End},
        {"PGUP", Key::PageUp},   {"PGDN", Key::PageDown}, {"SPACE", Key::Space},
        {"F1", Key::F1},         {"F10", Key::F10},       {"F11", Key::F11}};
    for (auto& [n, k] : names)
        if (upper(rest) == n) {
            a.key = k;
            return true;
        }
    if (rest.size() == 1) {
        a.key = Key::Char;
        // Stored in upper case, so ctrl+s and CTRL+S give the same accelerator.
        a.ch = uint32_t(std::toupper(static_cast<unsigned char>(rest[0])));
        return true;
    }
    return false;
}

}  // namespace

std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        char c = text[++i];
        switch (c) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '0': out += '\0'; break;
            case 'x': {
                // Takes at most two hex digits, so \x41B gives A followed by a plain B. Without a
                // digit after the x, v stays 0 and a zero character is added.
                int v = 0, n = 0;
                while (n < 2 && i + 1 < text.size() &&
                       std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
                    char h = text[++i];
                    v = v * 16 + (std::isdigit(static_cast<unsigned char>(h))
                                      ? h - '0'
                                      : std::tolower(static_cast<unsigned char>(h)) - 'a' + 10);
                    ++n;
                }
                out += char(v);
                break;
            }
            // Handles \" and \\, and also unknown escapes, which just lose their backslash.
            default: out += c;
        }
    }
    return out;
}

bool ControlTemplate::has(const std::string& flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

bool DialogTemplate::has(const std::string& flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

const ControlTemplate* DialogTemplate::control(ControlId id) const {
    // If an id occurs twice, the control listed first is returned.
    for (const ControlTemplate& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

// ---- module ----

ResourceModule::ResourceModule(std::string name, std::string language, std::string folder)
    : name_(std::move(name)), language_(std::move(language)), folder_(std::move(folder)) {}

// Either file may be absent and is then skipped. The first error ends the reading; what was read
// up to then stays in the module, which load throws away.
bool ResourceModule::read(std::string* error) {
    std::string base = folder_ + "/" + language_;
    std::error_code ec;
    if (fs::exists(base + ".strings", ec) && !readStrings(base + ".strings", error)) return false;
    if (fs::exists(base + ".ui", ec) && !readLayouts(base + ".ui", error)) return false;
    return true;
}

bool ResourceModule::readStrings(const std::string& path, std::string* error) {
    std::ifstream in(path);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // getline keeps the carriage return of files with Windows line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        char* end = nullptr;
        unsigned long id = std::strtoul(line.c_str(), &end, 0);
        // The number must run right up to the tab, so 12x before a tab is refused. The range check
        // matters where unsigned long has 64 bits, since ids are cut to unsigned below.
        if (tab == std::string::npos || end != line.c_str() + tab || id > 0xFFFFFFFFul) {
            if (error) *error = path + ":" + std::to_string(n) + ": expected <id><TAB><text>";
            return false;
        }
        // A repeated id replaces the earlier text. Only the first tab separates, so the text may
        // hold more of them.
        strings_[unsigned(id)] = unescape(line.substr(tab + 1));
    }
    return true;
}

// At most one kind of block is open at a time: a dialog, a menu or tool bar with its nested
// popups, or an accelerator table. New blocks and image entries are recognised only when none is
// open. On failure, error gets the path, the line number and the reason.
bool ResourceModule::readLayouts(const std::string& path, std::string* error) {
    std::ifstream in(path);
    std::string line, why;
    std::vector<Token> t;
    int n = 0;
    std::shared_ptr<DialogTemplate> dialog;
    // The last pointer is the popup being filled. Items are added only to that one, so the vectors
    // holding the outer popups don't reallocate and the pointers stay valid.
    std::vector<MenuItem*> menuStack;
    std::vector<Accelerator>* accel = nullptr;
    auto fail = [&](const std::string& message) {
        if (error) *error = path + ":" + std::to_string(n) + ": " + message;
        return false;
    };
    auto image = [&](const Token& file) { return folder_ + "/images/" + file.text; };
    while (std::getline(in, line)) {
        ++n;
        if (!tokenize(line, t, &why)) return fail(why);
        if (t.empty()) continue;
        const std::string& word = t[0].text;
        // In a menu, end closes the innermost popup first: a menu with one popup needs two.
        if (word == "end") {
            if (dialog)
                dialog.reset();
            else if (!menuStack.empty())
                menuStack.pop_back();
            else if (accel)
                accel = nullptr;
            else
                return fail("'end' without a block");
        } else if (dialog) {
            ControlTemplate c;
            c.kind = word;
            if (t.size() < 2 || !toInt(t[1].text, c.id)) return fail("expected a control id");
            // The text is optional, so the rectangle starts at token 2 or 3. With a text, tokens 3
            // to 6 are the rectangle and flags begin at 7. Neither the kind nor the flags are
            // checked here.
            size_t at = 2;
            if (t.size() > at && t[at].quoted) c.text = t[at++].text;
            if (!readRect(t, at, c.dlu)) return fail("expected x y width height");
            for (size_t k = at + 4; k < t.size(); ++k) c.flags.push_back(t[k].text);
            dialog->controls.push_back(std::move(c));
        } else if (!menuStack.empty()) {
            MenuItem item;
            if (word == "sep") {
                item.kind = MenuItem::Separator;
            } else if (word == "item" && t.size() >= 3 && toInt(t[1].text, item.id)) {
                item.text = t[2].text;
            } else if (word == "popup" && t.size() >= 2) {
                item.kind = MenuItem::Popup;
                item.text = t[1].text;
            } else {
                return fail("expected item, sep or popup");
            }
            menuStack.back()->items.push_back(std::move(item));
            // The address is taken from the parent's list, not from item, which was moved from and
            // ends with this branch.
            if (menuStack.back()->items.back().kind == MenuItem::Popup)
                menuStack.push_back(&menuStack.back()->items.back());
        } else if (accel) {
            Accelerator a;
            if (t.size() != 2 || !parseAccel(t[0].text, a) || !toInt(t[1].text, a.command))
                return fail("expected <keys> <command>");
            accel->push_back(a);
        } else if (word == "dialog") {
            // dialog <name> <style> "caption" x y w h font "face" size [flags]
            if (t.size() < 11 || !t[3].quoted || t[8].text != "font")
                return fail(
                    "expected dialog <name> <style> \"caption\" x y w h font \"face\" size");
            dialog = std::make_shared<DialogTemplate>();
            dialog->name = t[1].text;
            dialog->style = t[2].text;
            dialog->caption = t[3].text;
            if (!readRect(t, 4, dialog->dlu) || !toInt(t[10].text, dialog->fontSize))
                return fail("bad dialog geometry or font size");
            dialog->fontFace = t[9].text;
            for (size_t k = 11; k < t.size(); ++k) dialog->flags.push_back(t[k].text);
            // Stored before its controls are read; later lines fill the same object through the
            // shared pointer, and end only lets go of it. A second dialog of the same name,
            // whatever its case, replaces the first.
            dialogs_[upper(dialog->name)] = dialog;
        } else if (word == "menu" || word == "toolbar") {
            // A tool bar lists its buttons as items (the text is the tip).
            int id = 0;
            if (t.size() != 2 || !toInt(t[1].text, id)) return fail("expected " + word + " <id>");
            auto& table = word == "menu" ? menus_ : toolbars_;
            // Starts a fresh root, so a repeated id drops the menu read earlier.
            table[id] = MenuItem{MenuItem::Popup, id, "", {}};
            menuStack.push_back(&table[id]);
        } else if (word == "accel") {
            int id = 0;
            if (t.size() != 2 || !toInt(t[1].text, id)) return fail("expected accel <id>");
            // Unlike a menu, a repeated id adds to the table already there.
            accel = &accels_[id];
        } else if (word == "cursor") {
            int id = 0;
            ImageEntry e;
            if (t.size() != 6 || !toInt(t[1].text, id) || !t[2].quoted || t[3].text != "hotspot" ||
                !toInt(t[4].text, e.hotspot.x) || !toInt(t[5].text, e.hotspot.y))
                return fail("expected cursor <id> \"file\" hotspot x y");
            e.file = image(t[2]);
            cursors_[id] = e;
        } else if (word == "icon" || word == "bitmap" || word == "raw") {
            if (t.size() != 3 || !t[2].quoted) return fail("expected " + word + " <name> \"file\"");
            ImageEntry e;
            // Raw files lie beside the layout files, pictures in the images folder below them.
            e.file = word == "raw" ? folder_ + "/" + t[2].text : image(t[2]);
            (word == "icon" ? icons_ : word == "bitmap" ? bitmaps_ : raws_)[upper(t[1].text)] = e;
        } else {
            return fail("unknown entry '" + word + "'");
        }
    }
    // A block still open at the end of the file is an error, reported with the number of the last
    // line.
    if (dialog || !menuStack.empty() || accel) return fail("block not ended");
    return true;
}

std::optional<std::string> ResourceModule::string(unsigned id) const {
    auto it = strings_.find(id);
    if (it == strings_.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<const DialogTemplate> ResourceModule::dialog(const std::string& name) const {
    auto it = dialogs_.find(upper(name));
    return it == dialogs_.end() ? nullptr : it->second;
}

// Returns the map keys, so the names are in upper case and not as written in the file.
std::vector<std::string> ResourceModule::dialogNames() const {
    std::vector<std::string> names;
    for (const auto& [name, t] : dialogs_) names.push_back(name);
    return names;
}

// The result points into this module and is valid only while the module lives, so callers must
// hold on to the shared pointer from load. The other lookups that return pointers work the same
// way.
const MenuItem* ResourceModule::menu(int id) const {
    auto it = menus_.find(id);
    return it == menus_.end() ? nullptr : &it->second;
}

const MenuItem* ResourceModule::toolbar(int id) const {
    auto it = toolbars_.find(id);
    return it == toolbars_.end() ? nullptr : &it->second;
}

const std::vector<Accelerator>* ResourceModule::accelerators(int id) const {
    auto it = accels_.find(id);
    return it == accels_.end() ? nullptr : &it->second;
}

const ImageEntry* ResourceModule::bitmap(const std::string& name) const {
    auto it = bitmaps_.find(upper(name));
    return it == bitmaps_.end() ? nullptr : &it->second;
}

const ImageEntry* ResourceModule::cursor(int id) const {
    auto it = cursors_.find(id);
    return it == cursors_.end() ? nullptr : &it->second;
}

const ImageEntry* ResourceModule::icon(const std::string& name) const {
    auto it = icons_.find(upper(name));
    return it == icons_.end() ? nullptr : &it->second;
}

// Gives the path of the file, not its contents; nothing is opened here.
std::optional<std::string> ResourceModule::raw(const std::string& name) const {
    auto it = raws_.find(upper(name));
    if (it == raws_.end()) return std::nullopt;
    return it->second.file;
}

std::unique_ptr<Image> ResourceModule::loadBitmap(const std::string& name) const {
    const ImageEntry* e = bitmap(name);
    return e ? Image::readPng(e->file) : nullptr;
}

// ---- store ----

namespace {
// Guards only the pointer below. current returns a copy, which keeps the module alive after the
// lock is released, even if another one is set meanwhile.
std::mutex currentModuleMutex;
std::shared_ptr<const ResourceModule> currentModule;
}  // namespace

ResourceStore::ResourceStore() : roots_{NIMBRA_DATA_DIR "/resources"} {}

ResourceStore& ResourceStore::instance() {
    static ResourceStore store;
    return store;
}

void ResourceStore::setRoots(std::vector<std::string> roots) {
    roots_ = std::move(roots);
    // Cached modules may come from roots that no longer apply. Callers still holding one keep it
    // through their shared pointer.
    cache_.clear();
}

void ResourceStore::addRoot(std::string root) {
    // Roots are searched in order, so a new one at the end supplies only what the earlier ones
    // lack. One already listed keeps its place.
    if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) roots_.push_back(root);
    cache_.clear();
}

void ResourceStore::clearCache() { cache_.clear(); }

bool ResourceStore::exists(const std::string& module, const std::string& language) const {
    std::error_code ec;
    for (const std::string& root : roots_) {
        std::string base = root + "/" + module + "/" + language;
        if (fs::exists(base + ".strings", ec) || fs::exists(base + ".ui", ec)) return true;
    }
    return false;
}

std::shared_ptr<const ResourceModule> ResourceStore::load(const std::string& module,
                                                          const std::string& language) {
    // Names come from code, never from input; still, nothing may leave the roots.
    if (module.empty() || module.find('/') != std::string::npos || module.find("..") == 0 ||
        language.empty() || language.find('/') != std::string::npos)
        return nullptr;
    // Neither part can contain a slash after the check above, so two different pairs can't share a
    // key.
    std::string key = module + "/" + language;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    // With an error code, exists reports a file system error as false instead of throwing.
    std::error_code ec;
    for (const std::string& root : roots_) {
        std::string folder = root + "/" + module;
        std::string base = folder + "/" + language;
        if (!fs::exists(base + ".strings", ec) && !fs::exists(base + ".ui", ec)) continue;
        auto m = std::make_shared<ResourceModule>(module, language, folder);
        std::string error;
        // A parse error ends the search, so later roots are not tried. Nothing is cached, and the
        // next call reads the files again.
        if (!m->read(&error)) {
            std::fprintf(stderr, "plat::ui::ResourceStore::load: %s\n", error.c_str());
            return nullptr;
        }
        cache_[key] = m;
        return m;
    }
    return nullptr;
}

std::string ResourceStore::userLanguage() {
    const char* lang = std::getenv("LANG");
    std::string l = lang ? lang : "";
    // Only the start is compared, so de_DE.UTF-8 gives DEU. Other values, de_AT among them, and an
    // unset LANG give ENU.
    if (l.rfind("de_DE", 0) == 0) return "DEU";
    if (l.rfind("en_GB", 0) == 0) return "ENG";
    return "ENU";
}

void ResourceStore::setCurrent(std::shared_ptr<const ResourceModule> module) {
    std::lock_guard<std::mutex> lock(currentModuleMutex);
    currentModule = std::move(module);
}

std::shared_ptr<const ResourceModule> ResourceStore::current() {
    std::lock_guard<std::mutex> lock(currentModuleMutex);
    return currentModule;
}

// The old module is fetched before setCurrent replaces it, and the destructor puts it back, so
// nested scopes must end in reverse order. The change is seen by all threads, not just this one.
ResourceScope::ResourceScope(std::shared_ptr<const ResourceModule> module)
    : saved_(ResourceStore::current()) {
    ResourceStore::setCurrent(std::move(module));
}

ResourceScope::~ResourceScope() { ResourceStore::setCurrent(std::move(saved_)); }

}  // namespace plat::ui
