/*
 * Keeps the process-wide table of element types. A KxElementType is an index into it, and entry 0
 * stands for the bad type. createType appends an entry, fromName finds one by its stored name, and
 * createInstance calls the function stored with it. The table is built on first use, so static
 * objects can register types in whatever order they are constructed.
 */
#include <basics/QbTaskRegistrar.h>
#include <framework/KxElement.h>
#include <framework/KxElementType.h>

#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
struct KxElementTypeData {
    KxElementType parent;
    QbString name;
    KxCreateElementFunction create = nullptr;
};

// The table lives for the process; never freed, so types stay valid while
// static objects of other modules are destroyed.
struct KxElementTypeTable {
    std::vector<KxElementTypeData> entries;
    std::unordered_map<std::string, uint16_t> byName;
};

KxElementTypeTable* typeTable = nullptr;

KxElementTypeTable& table() {
    if (typeTable == nullptr) KxElementType::init();
    return *typeTable;
}
}  // namespace

void KxElementType::init() {
    // Calling this again drops all registered types, while keys handed out before would then index
    // the new table.
    delete typeTable;
    typeTable = new KxElementTypeTable;
    expandTypeData();
    typeTable->entries.emplace_back();  // the bad type
}

void KxElementType::expandTypeData() {
    typeTable->entries.reserve(typeTable->entries.capacity() + 32);
}

KxElementType KxElementType::createType(KxElementType parent, const char* className,
                                        KxCreateElementFunction create) {
    if (className == nullptr || className[0] == '\0' || className[1] == '\0') {
        std::cerr << "KxElementType::createType: the class name has no two-letter prefix\n";
        return badType();
    }
    KxElementTypeTable& t = table();
    // The size includes the bad type in entry 0, so maxTypes real types fit.
    if (t.entries.size() > maxTypes) {
        std::cerr << "KxElementType::createType: more than " << maxTypes << " types; " << className
                  << " is not registered\n";
        return badType();
    }
    if (t.entries.size() == t.entries.capacity()) expandTypeData();
    const auto key = static_cast<uint16_t>(t.entries.size());
    KxElementTypeData entry;
    entry.parent = parent;
    // The two-letter prefix is cut off, so "KxWire" is stored and found as "Wire";
    // KxElement::write puts this short form in the record.
    entry.name = QbString(className + 2);
    entry.create = create;
    t.entries.push_back(entry);
    // A second class with the same stored name takes over the lookup by name, while the key of the
    // first stays usable.
    t.byName[className + 2] = key;
    return KxElementType(key);
}

KxElementType KxElementType::fromName(const QbString& storedName) {
    KxElementTypeTable& t = table();
    const QbCharString text(storedName);
    auto it = t.byName.find(static_cast<const char*>(text));
    return it == t.byName.end() ? badType() : KxElementType(it->second);
}

const QbString& KxElementType::getName() const { return table().entries[key].name; }

KxElementType KxElementType::getParent() const { return table().entries[key].parent; }

bool KxElementType::isDerivedFrom(KxElementType other) const {
    // A type counts as derived from itself, but the bad type is derived from nothing, not even
    // from itself.
    for (KxElementType t = *this; !t.isBad(); t = t.getParent())
        if (t == other) return true;
    return false;
}

KxElement* KxElementType::createInstance(KxMetaMgr* metaMgr) const {
    // The bad type and types registered without a function give null here.
    KxCreateElementFunction create = table().entries[key].create;
    return create != nullptr ? create(metaMgr) : nullptr;
}

KxStartupTaskRegistrar::KxStartupTaskRegistrar(const char* taskName, void (*function)())
    : name(taskName) {
    QbTaskRegistrar().registerTask(name, 100, QB_TASK_STARTUP, function);
}

KxStartupTaskRegistrar::~KxStartupTaskRegistrar() { QbTaskRegistrar().unregisterTask(name); }
