#include <platformui/Cursor.h>

#include <platformui/Resources.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace plat::ui {

const Cursor* Cursor::arrow() {
    static const Cursor systemArrow;
    return &systemArrow;
}

const Cursor* Cursor::load(const std::string& module, int id) {
    // Cursors are few and shared by every window: each is read once and kept
    // for the process, so windows may hold plain pointers.
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, std::unique_ptr<Cursor>> loaded;
    std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_pair(module, id);
    if (auto it = loaded.find(key); it != loaded.end()) return it->second.get();

    ResourceStore& store = ResourceStore::instance();
    auto resources = store.load(module, ResourceStore::userLanguage());
    if (!resources || !resources->cursor(id)) resources = store.load(module, "ENU");
    const ImageEntry* entry = resources ? resources->cursor(id) : nullptr;
    if (!entry) return nullptr;
    std::string error;
    auto picture = Image::readPng(entry->file, &error);
    if (!picture) {
        std::fprintf(stderr, "plat::ui::Cursor::load: cursor %d of %s: %s\n", id, module.c_str(),
                     error.c_str());
        return nullptr;
    }
    if (!picture->contains(entry->hotspot.x, entry->hotspot.y)) {
        std::fprintf(stderr, "plat::ui::Cursor::load: cursor %d of %s: hotspot outside\n", id,
                     module.c_str());
        return nullptr;
    }
    std::unique_ptr<Cursor> cursor(new Cursor);
    cursor->image_ = std::move(*picture);
    cursor->hotspot_ = entry->hotspot;
    cursor->module_ = module;
    cursor->id_ = id;
    return loaded.emplace(key, std::move(cursor)).first->second.get();
}

}  // namespace plat::ui
