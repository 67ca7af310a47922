#include <basics/QbCmdRegistryHandle.h>

#include "QbSharedRegistry.h"

#include <cstdio>

QbDictionaryOf<QbCmdID, QbCmd*>* QbCmdRegistryHandle::theCommandDictionary = nullptr;
uint32_t QbCmdRegistryHandle::theReferenceCount = 0;
uint32_t QbCmdRegistryHandle::uniqueLow = 0;
uint32_t QbCmdRegistryHandle::uniqueHigh = 0;

namespace {
// The library's own handle keeps the registry for the life of the process.
QbCmdRegistryHandle libraryHandle;
}  // namespace

QbCmdRegistryHandle::QbCmdRegistryHandle() {
    qb_registry::acquire<QbHashOnCmdID>(theCommandDictionary, theReferenceCount);
}

QbCmdRegistryHandle::~QbCmdRegistryHandle() {
    qb_registry::release(theCommandDictionary, theReferenceCount);
}

void QbCmdRegistryHandle::registerCmd(QbCmd* prototype) {
    if (prototype) qb_registry::replace(*theCommandDictionary, prototype->getID(), prototype);
}

QbCmd* QbCmdRegistryHandle::create(const QbString& typeName) const {
    QbCmdID id(typeName);
    return theCommandDictionary->isMember(id) ? theCommandDictionary->get(id)->clone() : nullptr;
}

bool QbCmdRegistryHandle::isMember(const QbString& typeName) const {
    return theCommandDictionary->isMember(QbCmdID(typeName));
}

std::vector<const QbCmd*> QbCmdRegistryHandle::getPrototypes() const {
    std::vector<const QbCmd*> prototypes;
    QbIteratorOnDictionaryOf<QbCmdID, QbCmd*> it(*theCommandDictionary);
    for (; !it.isDone(); it.next()) prototypes.push_back(it.get());
    return prototypes;
}

void QbCmdRegistryHandle::unregisterCmd(const QbString& typeName) {
    qb_registry::erase(*theCommandDictionary, QbCmdID(typeName));
}

void QbCmdRegistryHandle::unregisterCmd(QbCmd* prototype) {
    if (!prototype) return;
    QbCmdID id = prototype->getID();
    if (theCommandDictionary->isMember(id) && theCommandDictionary->get(id) == prototype)
        qb_registry::erase(*theCommandDictionary, id);
}

void QbCmdRegistryHandle::unregisterAll() { theCommandDictionary->removeAndDestroyAll(); }

QbString QbCmdRegistryHandle::createUniqueID() {
    char text[64];
    std::snprintf(text, sizeof text, "%d@@QbCmd@@%d", int32_t(uniqueLow), int32_t(uniqueHigh));
    if (++uniqueLow == 0) ++uniqueHigh;
    return QbString(text, QbString::SINGLE_BYTE);
}
