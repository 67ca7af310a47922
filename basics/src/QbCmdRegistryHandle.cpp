#include <basics/QbCmdRegistryHandle.h>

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
  if (!theCommandDictionary) theCommandDictionary = new QbDictionaryOf<QbCmdID, QbCmd*>(QbHashOnCmdID());
  ++theReferenceCount;
}

QbCmdRegistryHandle::~QbCmdRegistryHandle() {
  if (--theReferenceCount == 0) {
    unregisterAll();
    delete theCommandDictionary;
    theCommandDictionary = nullptr;
  }
}

void QbCmdRegistryHandle::registerCmd(QbCmd* prototype) {
  if (!prototype) return;
  QbCmdID id = prototype->getID();
  if (theCommandDictionary->isMember(id)) {
    QbCmd* old = theCommandDictionary->get(id);
    theCommandDictionary->remove(id);
    if (old != prototype) delete old;
  }
  theCommandDictionary->insert(id, prototype);
}

QbCmd* QbCmdRegistryHandle::create(const QbString& typeName) const {
  QbCmdID id(typeName);
  return theCommandDictionary->isMember(id) ? theCommandDictionary->get(id)->clone() : nullptr;
}

bool QbCmdRegistryHandle::isMember(const QbString& typeName) const {
  return theCommandDictionary->isMember(QbCmdID(typeName));
}

void QbCmdRegistryHandle::unregisterCmd(const QbString& typeName) {
  QbCmdID id(typeName);
  if (!theCommandDictionary->isMember(id)) return;
  QbCmd* old = theCommandDictionary->get(id);
  theCommandDictionary->remove(id);
  delete old;
}

void QbCmdRegistryHandle::unregisterCmd(QbCmd* prototype) {
  if (!prototype) return;
  QbCmdID id = prototype->getID();
  if (theCommandDictionary->isMember(id) && theCommandDictionary->get(id) == prototype) {
    theCommandDictionary->remove(id);
    delete prototype;
  }
}

void QbCmdRegistryHandle::unregisterAll() { theCommandDictionary->removeAndDestroyAll(); }

QbString QbCmdRegistryHandle::createUniqueID() {
  char text[64];
  std::snprintf(text, sizeof text, "%d@@QbCmd@@%d", int32_t(uniqueLow), int32_t(uniqueHigh));
  if (++uniqueLow == 0) ++uniqueHigh;
  return QbString(text, QbString::SINGLE_BYTE);
}
