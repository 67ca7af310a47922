/*
 * Keeps preferences as typed values under one registry key, which the constructor opens or
 * creates. Reads fall back to the caller's default and answer whether a value was found; writes
 * answer whether it was stored.
 */
#include <playerbase/YpPrefStore.h>

#include <platform/Registry.h>

#include <new>
#include <string>

YpPrefStore::YpPrefStore(const char* setName) : setName_(setName) {}
YpPrefStore::~YpPrefStore() = default;

namespace {
plat::Registry& registry() { return plat::Registry::instance(); }
}  // namespace

YpWin32Prefs::YpWin32Prefs(const char* setName) : YpPrefStore(setName) {
    // An existing key is used unchanged; one that cannot be made leaves the
    // store closed.
    open_ = registry().keyExists(kKey) || registry().createKey(kKey);
}

YpWin32Prefs* YpWin32Prefs::create(const char* setName) {
    // Null means no memory. A store whose key could not be opened is still returned; its reads
    // give defaults and its writes fail.
    return new (std::nothrow) YpWin32Prefs(setName);
}

YpWin32Prefs::~YpWin32Prefs() = default;

bool YpWin32Prefs::readDWord(const YpString& name, uint32_t* out) {
    // The type is checked first, so a text stored under this name counts as not found.
    if (!open_ || registry().valueType(kKey, name.getString()) != plat::Registry::Type::DWord)
        return false;
    return registry().getDWord(kKey, name.getString(), out);
}

int YpWin32Prefs::getBool(const YpString& name, int* out, int defaultValue) {
    uint32_t value = 0;
    const bool found = readDWord(name, &value);
    // A null out asks only whether the value exists. Any stored number but 0 reads as 1.
    if (out) *out = found ? value != 0 : defaultValue;
    return found;
}

int YpWin32Prefs::getInt(const YpString& name, int32_t* out, int32_t defaultValue) {
    uint32_t value = 0;
    const bool found = readDWord(name, &value);
    if (out) *out = found ? static_cast<int32_t>(value) : defaultValue;
    return found;
}

int YpWin32Prefs::getString(const YpString& name, YpString& out, const YpString& defaultValue) {
    std::string value;
    const bool found =
        open_ && registry().valueType(kKey, name.getString()) == plat::Registry::Type::String &&
        registry().getString(kKey, name.getString(), &value);
    out = found ? value.c_str() : defaultValue.getString();
    return found;
}

int YpWin32Prefs::setBool(const YpString& name, int value) {
    return open_ && registry().setDWord(kKey, name.getString(), value ? 1 : 0);
}

int YpWin32Prefs::setInt(const YpString& name, int32_t value) {
    // The bits are kept: -1 is stored as 0xFFFFFFFF and getInt casts it back to -1.
    return open_ && registry().setDWord(kKey, name.getString(), static_cast<uint32_t>(value));
}

int YpWin32Prefs::setString(const YpString& name, const YpString& value) {
    return open_ && registry().setString(kKey, name.getString(), value.getString());
}
