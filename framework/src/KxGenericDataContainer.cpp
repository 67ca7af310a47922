/*
 * Attaches named data containers to elements and creates them by type name through a table of
 * factories, which is how KxElement rebuilds them from a file.
 */
#include <framework/KxElement.h>
#include <framework/KxGenericDataContainer.h>

#include <string>
#include <unordered_map>

namespace {
std::unordered_map<std::string, KxGenericDataFactory>& containerFactories() {
    // Built on first use and not freed, so static objects can register types in whatever order
    // they start and the table still exists at exit.
    static auto* factories = new std::unordered_map<std::string, KxGenericDataFactory>;
    return *factories;
}

std::string containerKey(const QbString& typeName) {
    const QbCharString text(typeName);
    return std::string(static_cast<const char*>(text));
}
}  // namespace

KxGenericDataContainer::KxGenericDataContainer(KxElement* owner, const QbString& name)
    : element(owner) {
    // An owner takes the container over and deletes it; without one it stays with whoever created
    // it.
    if (element != nullptr) element->putGenericData(name, this);
}

KxGenericDataContainer::~KxGenericDataContainer() = default;

void KxGenericDataContainer::registerType(const QbString& typeName, KxGenericDataFactory factory) {
    containerFactories()[containerKey(typeName)] = factory;
}

KxGenericDataContainer* KxGenericDataContainer::createType(const QbString& typeName,
                                                           KxElement* element) {
    auto it = containerFactories().find(containerKey(typeName));
    // Null for an unknown type makes the element's readGenericData fail.
    if (it == containerFactories().end() || it->second == nullptr) return nullptr;
    return it->second(element);
}
