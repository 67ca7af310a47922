#pragma once
// The engine's built-in node types: the 61 EXTERNPROTO declarations of the
// node table (resource PROTOS_FILE of playercore), parsed once at start-up.
// Their declaration order fixes the field indices clients see.

#include <playercore/YpResult.h>

#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

class YpNodeType;

class YpBuiltinTypes {
public:
    YpBuiltinTypes();
    ~YpBuiltinTypes();
    YpBuiltinTypes(const YpBuiltinTypes&) = delete;
    YpBuiltinTypes& operator=(const YpBuiltinTypes&) = delete;

    // The process's table, loaded on first use and again on the first use
    // after a clear (an application's shutdown).
    static YpBuiltinTypes& instance();

    // Parses the node table resource: kYpSuccess, or a fatal message (1225
    // incomplete, 1226 internal error, 1227 parse error, 1677 no resource).
    YpResult load();
    // The same on a given text (the node table's form).
    YpResult loadText(const char* text);
    void clear();

    YpNodeType* find(const char* name) const;
    // "Script" is a keyword once the table is loaded.
    bool hasScriptKeyword() const { return loaded_; }
    // The types in the order of the table.
    const std::vector<YpNodeType*>& getTypes() const { return ordered_; }

private:
    std::unordered_map<std::string, YpNodeType*> byName_;
    std::vector<YpNodeType*> ordered_;
    std::atomic<bool> loaded_{false};
};

// The node table text that playercore carries.
const char* ypBuiltinNodesText();
