/*
 * Keeps a process-wide table of run-time types and converts between names, keys and parents. A
 * type's key is its index in typeData, and nameDict maps a name back to that index, so createType
 * has to advance the vector, the dictionary and nextIndex together. Slot 0 holds the bad type,
 * which lets 0 mean "not found" in the lookups. When a name is unknown, fromName tries to load a
 * module whose initialiser can register the class, then searches again.
 */
#include <scenecore/SoType.h>

#include <scenecore/SbDict.h>

#include <platform/Module.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SoTypeData {
    uint32_t type;
    uint32_t parent;
    SbName name;
    SoType::CreateMethod* createMethod;
};

constexpr int kMaxKey = 0x7fff;

// Both pointers start out null, which is how init and createType tell that the table has yet to be
// built.
std::vector<SoTypeData>* typeData = nullptr;
SbDict* nameDict = nullptr;
int nextIndex = 0;

// Class modules stay loaded for the life of the process.
std::vector<std::unique_ptr<plat::Module>>& loadedModules() {
    static std::vector<std::unique_ptr<plat::Module>> modules;
    return modules;
}

SbDict::Key keyOf(const SbName& name) { return SbDict::keyOf(name.getString()); }

int lookUp(const SbName& name) {
    void* index;
    // The result 0 covers a missing dictionary as well as an unknown name. No registered type has
    // that index, because init gives slot 0 to the bad type.
    if (nameDict == nullptr || !nameDict->find(keyOf(name), index)) return 0;
    return static_cast<int>(reinterpret_cast<intptr_t>(index));
}

// Only a plain identifier can name a module: no path separators, dots or
// anything else that could make a file name reach outside the directory.
bool isPlainIdentifier(const char* name) {
    if (name[0] == '\0' || !SbName::isIdentStartChar(name[0])) return false;
    for (const char* c = name; *c != '\0'; ++c) {
        if (!SbName::isIdentChar(*c)) return false;
    }
    return true;
}

// Loads the class module for `name` from the SO_LOAD_PATH directories only:
// never from the current directory or the dynamic loader's own search, so a
// file being read cannot pull in arbitrary code. Relative entries are skipped
// for the same reason.
bool loadClassModule(const char* name) {
    const char* loadPath = getenv("SO_LOAD_PATH");
    if (loadPath == nullptr || !isPlainIdentifier(name)) return false;

    const std::string fileNames[] = {plat::libraryFileName(name), std::string(name) + ".so"};
    std::unique_ptr<plat::Module> module;
    const char* item = loadPath;
    while (module == nullptr && *item != '\0') {
        // With "/a:lib;/b" the loop tries both file names in /a, skips lib, then tries /b. A
        // separator is stepped over only if there is one, so item cannot pass the terminating
        // zero.
        size_t length = strcspn(item, ":;");
        std::string dir(item, length);
        item += length;
        if (*item != '\0') ++item;
        if (dir.empty() || dir[0] != '/') continue;
        for (const std::string& file : fileNames) {
            module = plat::Module::open(dir + "/" + file);
            if (module != nullptr) break;
        }
    }
    if (module == nullptr) return false;

    std::string entry = std::string("___SO_EXPORT_") + name + "_initClass";
    auto initClass = reinterpret_cast<void (*)()>(module->symbol(entry.c_str()));
    // The module is stored before its initialiser runs, because create methods registered from it
    // point into its code and would dangle if it were unloaded.
    loadedModules().push_back(std::move(module));
    if (initClass == nullptr) return false;
    initClass();
    return true;
}

// The returned pointer aims into the vector, so it must not be kept across a createType call,
// which may make the vector grow and move.
const SoTypeData* dataOf(int key) {
    if (typeData == nullptr || key <= 0 || key >= nextIndex) return nullptr;
    return &(*typeData)[static_cast<size_t>(key)];
}

}  // namespace

void SoType::init() {
    if (typeData != nullptr) return;
    typeData = new std::vector<SoTypeData>;
    typeData->reserve(64);
    nameDict = new SbDict(251);
    typeData->push_back({badType().value_, badType().value_, SbName(), nullptr});
    nextIndex = 1;
}

SoType SoType::createType(SoType parent, const SbName& name, CreateMethod* createMethod,
                          int16_t data) {
    if (typeData == nullptr) init();
    if (nextIndex > kMaxKey) return badType();  // the 15-bit key is exhausted
    if (typeData->size() == typeData->capacity()) typeData->reserve(typeData->capacity() * 2);
    // Key 5 with data 3 gives 0x00050003 plus the public bit. The cast to uint16_t stops negative
    // data from sign-extending into the key: -1 fills just the low 16 bits.
    uint32_t value =
        kPublicBit | (static_cast<uint32_t>(nextIndex) << 16) | static_cast<uint16_t>(data);
    typeData->push_back({value, parent.value_, name, createMethod});
    nameDict->enter(keyOf(name), reinterpret_cast<void*>(static_cast<intptr_t>(nextIndex)));
    ++nextIndex;
    return SoType(value);
}

// The function is replaced in the table, so later instances made through any copy of the type use
// it. An unknown type changes nothing.
SoType SoType::overrideType(SoType existing, CreateMethod* createMethod) {
    if (dataOf(existing.getKey()) != nullptr)
        (*typeData)[static_cast<size_t>(existing.getKey())].createMethod = createMethod;
    return existing;
}

void SoType::reenterName(SoType type) {
    const SoTypeData* entry = dataOf(type.getKey());
    if (entry == nullptr) return;
    nameDict->enter(keyOf(entry->name),
                    reinterpret_cast<void*>(static_cast<intptr_t>(type.getKey())));
}

SoType SoType::fromName(const SbName& name) {
    int index = lookUp(name);
    const char* text = name.getString();
    // "SoCone" is tried again as "Cone". The length test keeps a bare "So" from turning into an
    // empty name.
    if (index == 0 && strlen(text) > 2 && strncmp(text, "So", 2) == 0)
        index = lookUp(SbName(text + 2));
    if (index == 0 && loadClassModule(text)) index = lookUp(name);
    const SoTypeData* entry = dataOf(index);
    // A type hidden by makeInternal is found here but reported as bad.
    if (entry == nullptr || (entry->type & kPublicBit) == 0) return badType();
    return SoType(entry->type);
}

int SoType::getAllDerivedFrom(SoType type, SoTypeList& list, bool includeInternal) {
    int count = 0;
    for (int i = 1; i < nextIndex; ++i) {
        SoType t((*typeData)[static_cast<size_t>(i)].type);
        const bool visible = includeInternal || (t.value_ & kPublicBit) != 0;
        // The type itself counts as derived. Matches are appended to the caller's list, and count
        // covers just the ones added here.
        if (t.getKey() != 0 && visible && t.isDerivedFrom(type)) {
            list.append(t);
            ++count;
        }
    }
    return count;
}

// Slot 0 is included, so the result is 1 straight after init.
int SoType::getNumTypes() { return nextIndex; }

SbName SoType::getName() const {
    const SoTypeData* entry = dataOf(getKey());
    return entry != nullptr ? entry->name : SbName();
}

SoType SoType::getParent() const {
    const SoTypeData* entry = dataOf(getKey());
    return entry != nullptr ? SoType(entry->parent) : badType();
}

// The bit is cleared in this value and in the table, while copies made earlier keep it. Keys do
// not change, so isDerivedFrom, which compares keys, still matches such copies.
void SoType::makeInternal() {
    value_ &= ~kPublicBit;
    if (dataOf(getKey()) != nullptr) (*typeData)[static_cast<size_t>(getKey())].type &= ~kPublicBit;
}

bool SoType::isDerivedFrom(SoType parent) const {
    if (isBad()) return false;
    // Climbs parent by parent, starting with the type itself, until a key matches or a bad type
    // ends the chain.
    for (SoType t = *this; !t.isBad(); t = t.getParent()) {
        if (t.getKey() == parent.getKey()) return true;
    }
    return false;
}

bool SoType::canCreateInstance() const {
    const SoTypeData* entry = dataOf(getKey());
    return entry != nullptr && entry->createMethod != nullptr;
}

void* SoType::createInstance() const {
    const SoTypeData* entry = dataOf(getKey());
    return entry != nullptr && entry->createMethod != nullptr ? entry->createMethod() : nullptr;
}
