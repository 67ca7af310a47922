#pragma once
// Handle on the process-wide command registry: one prototype per command id,
// and new commands made as clones of it. The registry lives while any handle
// does; the library itself holds one for its whole life.
#include <basics/QbCmd.h>
#include <basics/QbDictionaryOf.h>

#include <vector>

class QbCmdRegistryHandle {
public:
    QbCmdRegistryHandle();
    QbCmdRegistryHandle(const QbCmdRegistryHandle&) = delete;
    QbCmdRegistryHandle& operator=(const QbCmdRegistryHandle&) = delete;
    ~QbCmdRegistryHandle();

    // Takes ownership; replaces (and deletes) a prototype of the same id.
    void registerCmd(QbCmd* prototype);
    // A clone owned by the caller, or null when nothing is registered.
    QbCmd* create(const QbString& typeName) const;
    bool isMember(const QbString& typeName) const;
    void unregisterCmd(const QbString& typeName);
    // Only when this very object is the registered prototype.
    void unregisterCmd(QbCmd* prototype);
    void unregisterAll();
    // The registered prototypes, still owned by the registry.
    std::vector<const QbCmd*> getPrototypes() const;

    // "<low>@@QbCmd@@<high>" from a 64-bit counter, which then advances.
    static QbString createUniqueID();

protected:
    static uint32_t uniqueLow;
    static uint32_t uniqueHigh;

private:
    static QbDictionaryOf<QbCmdID, QbCmd*>* theCommandDictionary;
    static uint32_t theReferenceCount;
};
