/*
 * Keeps named string, integer and floating-point settings in one process-wide store that the
 * instances share, and mirrors it to a registry key. At start-up one task creates the process-wide
 * handle, others put factory values into the store through it, and a last one loads the saved user
 * values and merges them with that factory set. The tasks must run in this order, since the
 * factory set is simply what the store holds when the last one begins. Later changes stay in
 * memory until saveRepository runs, which the last instance's destructor also calls once the store
 * has been loaded.
 */
#include <basics/QbTaskRegistrar.h>
#include <managers/KxAppDefaultMgr.h>
#include <platform/Registry.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <vector>

namespace {
void registerDefaultsTask(const char* name, uint32_t priority, void (*function)()) {
    QbTaskRegistrar().registerTask(QbString(name), priority, QB_TASK_STARTUP, function);
}

// One start-up task for as long as the library is loaded.
struct DefaultsTaskRegistrar {
    // Keeps the pointer, not a copy, so taskName must outlive this object, as string literals do;
    // the destructor needs it to unregister the task.
    DefaultsTaskRegistrar(const char* taskName, uint32_t priority, void (*function)())
        : name(taskName) {
        registerDefaultsTask(taskName, priority, function);
    }
    ~DefaultsTaskRegistrar() { QbTaskRegistrar().unregisterTask(QbString(name)); }
    DefaultsTaskRegistrar(const DefaultsTaskRegistrar&) = delete;
    DefaultsTaskRegistrar& operator=(const DefaultsTaskRegistrar&) = delete;
    const char* name;
};

const char* const kCommandStackLimit = "Managers Command Stack Limit";

std::string nameOf(const QbString& name) {
    const QbCharString text(name);
    return std::string(static_cast<const char*>(text));
}

// A name sits in at most one of the three tables, because each setValue erases it from the other
// two and a registry value has a single type.
struct DefaultsTables {
    std::map<std::string, QbString> strings;
    std::map<std::string, long> ints;
    std::map<std::string, double> floats;

    void clear() {
        strings.clear();
        ints.clear();
        floats.clear();
    }
};

// The order of these statics is the order of start-up registration, and
// their reverse the order of unload: the bookmark handle saves the store
// while the tables still exist.
DefaultsTaskRegistrar setDefaultsRegistrar("FuncSetKxManagersDefaults", 11, &SetKxManagersDefaults);
DefaultsTables store;
uint32_t referenceCount = 0;
// Set by loadRepository when its key does not exist; updateFromFactoryDefaults reads it right
// after loading to tell a first run from a later one.
bool initializeFactoryDefaults = false;
// Whether the store holds what the registry had; an empty store that never
// was loaded must not overwrite the user's values.
bool storeLoaded = false;
// The key that load and save work on. Code that points it at the factory key sets it back before
// returning, so that ordinary saves go to the user's values.
const char* currentKey = KxAppDefaultMgr::applicationDefaultsKey;
}  // namespace

const char* const KxAppDefaultMgr::gMyName = "KxAppDefaultMgr";
const char* const KxAppDefaultMgr::applicationDefaultsKey =
    "HKEY_CURRENT_USER\\Software\\NimbraSoftware\\NimbraVelora\\1.0\\Application Defaults";
const char* const KxAppDefaultMgr::factoryDefaultsKey =
    "HKEY_CURRENT_USER\\Software\\NimbraSoftware\\NimbraVelora\\1.0\\Factory Defaults";
QbPtrTo<KxAppDefaultMgr> KxAppDefaultMgr::mygBookmarkInstance;

namespace {
DefaultsTaskRegistrar initRegistrar("FuncInitAppDefaultMgr", 1, &InitAppDefaultMgr);
DefaultsTaskRegistrar updateRegistrar("FuncKxAppDefaultMgr::updateFromFactoryDefaults", 20,
                                      &KxAppDefaultMgr::updateFromFactoryDefaults);

struct StoredValue {
    std::string name;
    plat::Registry::Type type;
    std::string text;
    uint32_t word = 0;
    std::vector<uint8_t> bytes;
};

std::vector<StoredValue> snapshot(const plat::Registry& registry, const std::string& key) {
    std::vector<StoredValue> values;
    for (const std::string& name : registry.valueNames(key)) {
        StoredValue v{name, registry.valueType(key, name), {}, 0, {}};
        registry.getString(key, name, &v.text);
        registry.getDWord(key, name, &v.word);
        registry.getBinary(key, name, &v.bytes);
        values.push_back(std::move(v));
    }
    return values;
}

void restore(plat::Registry& registry, const std::string& key,
             const std::vector<StoredValue>& values) {
    registry.deleteKey(key);
    registry.createKey(key);
    for (const StoredValue& v : values) {
        switch (v.type) {
            case plat::Registry::Type::String: registry.setString(key, v.name, v.text); break;
            case plat::Registry::Type::DWord: registry.setDWord(key, v.name, v.word); break;
            case plat::Registry::Type::Binary: registry.setBinary(key, v.name, v.bytes); break;
            case plat::Registry::Type::None: break;
        }
    }
}

void putStore(plat::Registry& registry, const std::string& key) {
    for (const auto& [name, value] : store.strings) {
        const QbCharString text(value);
        registry.setString(key, name, static_cast<const char*>(text));
    }
    // The sign survives the unsigned word: -1 is stored as 4294967295, and loadRepository casts it
    // back through int32_t to -1.
    for (const auto& [name, value] : store.ints)
        registry.setDWord(key, name, static_cast<uint32_t>(static_cast<int32_t>(value)));
    for (const auto& [name, value] : store.floats) {
        std::vector<uint8_t> bytes(sizeof(double));
        std::memcpy(bytes.data(), &value, sizeof(double));
        registry.setBinary(key, name, bytes);
    }
}

// Keeps of `tables` only the names that `factory` has with the same type;
// adds the factory names that are missing with their factory values.
template <class T>
void mergeTable(std::map<std::string, T>& tables, const std::map<std::string, T>& factory) {
    // With saved {a=5, old=1} and factory {a=200, b=3}, this loop drops old and the next adds b,
    // leaving {a=5, b=3}. A name whose type changed drops out of its former table here and enters
    // the new one with its factory value when that table is merged.
    for (auto it = tables.begin(); it != tables.end();)
        it = factory.count(it->first) ? std::next(it) : tables.erase(it);
    for (const auto& [name, value] : factory)
        if (!tables.count(name)) tables[name] = value;
}
}  // namespace

KxAppDefaultMgr::KxAppDefaultMgr(KxMetaMgr* mgr) : KxMgr(mgr) { ++referenceCount; }

KxAppDefaultMgr::~KxAppDefaultMgr() {
    if (--referenceCount != 0) return;
    if (storeLoaded) saveRepository();
    store.clear();
    storeLoaded = false;
}

uint32_t KxAppDefaultMgr::getReferenceCount() { return referenceCount; }

bool KxAppDefaultMgr::isMember(const QbString& name) const {
    const std::string key = nameOf(name);
    return store.strings.count(key) || store.ints.count(key) || store.floats.count(key);
}

// Numbers come back as right-aligned text: 200 gives 17 blanks and then 200, and 1.5 gives 18
// blanks and then 1.500000.
QbString KxAppDefaultMgr::getValue(const QbString& name) {
    const std::string key = nameOf(name);
    if (auto it = store.strings.find(key); it != store.strings.end()) return it->second;
    char buffer[400];
    if (auto it = store.ints.find(key); it != store.ints.end()) {
        std::snprintf(buffer, sizeof buffer, "%20ld", it->second);
        return QbString(buffer);
    }
    if (auto it = store.floats.find(key); it != store.floats.end()) {
        std::snprintf(buffer, sizeof buffer, "%26lf", it->second);
        return QbString(buffer);
    }
    return QbString();
}

// No conversion takes place: a name held as a string or float gives 0, just as an unknown name
// does, so a 0 alone does not show that the name is set.
long KxAppDefaultMgr::getIntValue(const QbString& name) const {
    auto it = store.ints.find(nameOf(name));
    return it != store.ints.end() ? it->second : 0;
}

double KxAppDefaultMgr::getFloatValue(const QbString& name) const {
    auto it = store.floats.find(nameOf(name));
    return it != store.floats.end() ? it->second : 0.0;
}

void KxAppDefaultMgr::setValue(const QbString& name, double value) {
    const std::string key = nameOf(name);
    store.strings.erase(key);
    store.ints.erase(key);
    store.floats[key] = value;
}

// Values outside the 32-bit range wrap at once, so the store already holds what a reload would
// give: where long has 64 bits, 4294967295 becomes -1.
void KxAppDefaultMgr::setValue(const QbString& name, long value) {
    const std::string key = nameOf(name);
    store.strings.erase(key);
    store.floats.erase(key);
    // Stored as a 32-bit registry word.
    store.ints[key] = static_cast<long>(static_cast<int32_t>(value));
}

void KxAppDefaultMgr::setValue(const QbString& name, const QbString& value) {
    const std::string key = nameOf(name);
    store.ints.erase(key);
    store.floats.erase(key);
    store.strings[key] = value;
}

bool KxAppDefaultMgr::saveRepository() const {
    plat::Registry& registry = plat::Registry::instance();
    const std::string key = currentKey;
    const std::vector<StoredValue> previous = snapshot(registry, key);
    const bool existed = registry.keyExists(key);
    // All changes reach the file in one write, or none does.
    registry.setAutoSave(false);
    // Starting from an empty key drops names that are no longer in the store, which putStore alone
    // would leave behind.
    registry.deleteKey(key);
    registry.createKey(key);
    putStore(registry, key);
    std::string error;
    const bool saved = registry.save(&error);
    // The registry in memory already holds the new values here, so a failed write must put the old
    // ones back, or remove the key if there was none before. The store itself keeps the new
    // values, and a later save can try them again.
    if (!saved) {
        if (existed)
            restore(registry, key, previous);
        else
            registry.deleteKey(key);
        std::cerr << "KxAppDefaultMgr::saveRepository: the defaults were not stored (" << error
                  << "); the previous ones are kept\n";
    }
    // Comes after the roll-back, so that the single steps of restore do not each cause a write.
    registry.setAutoSave(true);
    return saved;
}

void KxAppDefaultMgr::loadRepository() {
    store.clear();
    storeLoaded = true;
    plat::Registry& registry = plat::Registry::instance();
    const std::string key = currentKey;
    if (!registry.keyExists(key)) {
        registry.createKey(key);
        initializeFactoryDefaults = true;
        return;
    }
    initializeFactoryDefaults = false;
    for (const std::string& name : registry.valueNames(key)) {
        switch (registry.valueType(key, name)) {
            case plat::Registry::Type::String: {
                std::string text;
                if (registry.getString(key, name, &text))
                    store.strings[name] = QbString(text.c_str());
                break;
            }
            case plat::Registry::Type::DWord: {
                uint32_t word = 0;
                if (registry.getDWord(key, name, &word))
                    store.ints[name] = static_cast<long>(static_cast<int32_t>(word));
                break;
            }
            case plat::Registry::Type::Binary: {
                // Only the 8-byte doubles this store writes; anything else is skipped.
                std::vector<uint8_t> bytes;
                if (registry.getBinary(key, name, &bytes) && bytes.size() == sizeof(double)) {
                    double value = 0.0;
                    std::memcpy(&value, bytes.data(), sizeof(double));
                    store.floats[name] = value;
                }
                break;
            }
            case plat::Registry::Type::None: break;
        }
    }
}

void KxAppDefaultMgr::resetToFactoryDefaults(const QbString&) {
    KxAppDefaultMgr* handle = mygBookmarkInstance.get() ? mygBookmarkInstance.get() : this;
    currentKey = factoryDefaultsKey;
    handle->loadRepository();
    // Must be set back before the save, which would otherwise write to the factory key and leave
    // the user's key as it was.
    currentKey = applicationDefaultsKey;
    handle->saveRepository();
}

// Writes to the same live store as setValue; the value counts as a factory default only if set
// before updateFromFactoryDefaults copies the store. Without the process-wide handle the call does
// nothing.
void KxAppDefaultMgr::setFactoryDefault(const QbString& name, const QbString& value) {
    if (mygBookmarkInstance.get()) mygBookmarkInstance.get()->setValue(name, value);
}

void KxAppDefaultMgr::setFactoryDefault(const QbString& name, long value) {
    if (mygBookmarkInstance.get()) mygBookmarkInstance.get()->setValue(name, value);
}

void KxAppDefaultMgr::setFactoryDefault(const QbString& name, double value) {
    if (mygBookmarkInstance.get()) mygBookmarkInstance.get()->setValue(name, value);
}

void KxAppDefaultMgr::updateFromFactoryDefaults() {
    KxAppDefaultMgr* handle = mygBookmarkInstance.get();
    if (handle == nullptr) {
        std::cerr << "KxAppDefaultMgr::updateFromFactoryDefaults: no process-wide handle\n";
        return;
    }
    // Copied first because loadRepository clears the store, which until now held the factory
    // values from the start-up tasks.
    const DefaultsTables factory = store;
    currentKey = applicationDefaultsKey;
    handle->loadRepository();
    // On a first run the factory set goes to both keys; the copy under the factory key is what
    // resetToFactoryDefaults loads later.
    if (initializeFactoryDefaults) {
        store = factory;
        currentKey = factoryDefaultsKey;
        handle->saveRepository();
        currentKey = applicationDefaultsKey;
        handle->saveRepository();
        initializeFactoryDefaults = false;
        return;
    }
    mergeTable(store.strings, factory.strings);
    mergeTable(store.ints, factory.ints);
    mergeTable(store.floats, factory.floats);
    handle->saveRepository();
}

void InitAppDefaultMgr() { KxAppDefaultMgr::mygBookmarkInstance = new KxAppDefaultMgr(nullptr); }

void SetKxManagersDefaults() {
    // The L suffix picks the long overload; a plain 200 would convert equally well to long and to
    // double.
    KxAppDefaultMgr::setFactoryDefault(QbString(kCommandStackLimit), 200L);
}
