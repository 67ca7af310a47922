#pragma once
// The effect menu of the main program: a fixed table from each effect
// command id to the class name of the effect it applies, and the six most
// recently applied effects for the commands that repeat one. The documents'
// effect commands and the effects browser use it.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

class KxMetaMgr;
struct KxEffectType;

class KxEffectMenuMap {
public:
    // Command ids of this range are effect commands, listed or not.
    static constexpr unsigned long kFirstId = 14000, kLastId = 14999;
    static constexpr size_t kRecentCount = 6;

    KxEffectMenuMap();

    // True and `out` := the class name when the id is in the table;
    // otherwise false and `out` untouched.
    bool getEffectName(unsigned long id, std::string& out) const;
    // Puts the name first, once; the oldest goes past six entries.
    void addRecentEffect(const std::string& className);
    // Null past the last entry.
    const std::string* getRecentEffect(size_t index) const;
    // The display name of the entry's effect type; nothing past the last
    // entry, "" for a type no library registers.
    std::optional<std::string> getRecentEffectLabel(size_t index) const;
    const std::vector<std::string>& getRecentEffects() const { return recent; }
    const std::map<unsigned long, std::string>& getTable() const { return table; }

    // The display name of a registered effect type, from its module's
    // strings; its class name when the string is missing, "" when no type
    // of that name is registered.
    static std::string displayName(const std::string& className);

private:
    std::map<unsigned long, std::string> table;
    std::vector<std::string> recent;
};

// The main frame's effect menu table, for the program's life.
KxEffectMenuMap& kxEffectMenuMap();

// Whether something is selected in the document of `meta` and the type's
// test accepts every selected asset and the asset of every selected effect;
// a selected effect without an asset makes it false. Other elements are
// skipped.
bool forEachSelectedAsset(const KxEffectType* type, KxMetaMgr* meta);
