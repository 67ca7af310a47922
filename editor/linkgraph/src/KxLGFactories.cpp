// The wiring view's named data containers are made again by type name when
// a project file is read; the factories register once the element types
// exist.

#include <basics/QbTaskRegistrar.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGFactories.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <managers/KxResourceMgr.h>

// An element of another kind, or null, fails the cast and gives null instead of a row. The other
// factories work the same way, and none keeps a pointer to what it creates.
KxGenericDataContainer* createKxLGAssetRowContainer(KxElement* element) {
    auto* asset = dynamic_cast<KxAsset*>(element);
    return asset != nullptr ? new KxLGAssetRow(asset) : nullptr;
}

KxGenericDataContainer* createKxLGEffectRowContainer(KxElement* element) {
    auto* effect = dynamic_cast<KxEffect*>(element);
    return effect != nullptr ? new KxLGEffectRow(effect) : nullptr;
}

// One name covers both kinds of row. The asset factory answers null for an effect, and only then
// is the effect factory tried, so an element that is neither gives null.
KxGenericDataContainer* createKxLGRowContainer(KxElement* element) {
    if (KxGenericDataContainer* row = createKxLGAssetRowContainer(element)) return row;
    return createKxLGEffectRowContainer(element);
}

KxGenericDataContainer* createKxLGRowListContainer(KxElement* element) {
    auto* group = dynamic_cast<KxBasicGroupAsset*>(element);
    return group != nullptr ? new KxLGRowList(group) : nullptr;
}

KxGenericDataContainer* createKxLGSequenceContainer(KxElement* element) {
    auto* effect = dynamic_cast<KxEffect*>(element);
    return effect != nullptr ? new KxLGSequence(effect) : nullptr;
}

// The factory is looked up by this exact name, so changing it would leave data stored under the
// old one without a factory.
void registerKxLGAssetRowContainer() {
    KxGenericDataContainer::registerType(QbString("AssetRow"), &createKxLGAssetRowContainer);
}

void registerKxLGEffectRowContainer() {
    KxGenericDataContainer::registerType(QbString("EffectRow"), &createKxLGEffectRowContainer);
}

void registerKxLGRowContainer() {
    KxGenericDataContainer::registerType(QbString("Row"), &createKxLGRowContainer);
}

void registerKxLGRowListContainer() {
    KxGenericDataContainer::registerType(QbString("RowList"), &createKxLGRowListContainer);
}

void registerKxLGSequenceContainer() {
    KxGenericDataContainer::registerType(QbString("Sequence"), &createKxLGSequenceContainer);
}

// Registers the same five types that the startup tasks below cover one by one, so a new container
// type has to be added in both places.
void KxLGRegisterContainerTypes() {
    registerKxLGRowContainer();
    registerKxLGRowListContainer();
    registerKxLGSequenceContainer();
    registerKxLGAssetRowContainer();
    registerKxLGEffectRowContainer();
}

void RegisterKxLinkGraphDll() { KxResourceMgr::Register(QbString("LinkGraph")); }

namespace {
// Task names are matched as written, lower-case "register" included.
const QbStartupTask kxlgDllTask("FuncRegisterKxLinkGraphDll", 10, &RegisterKxLinkGraphDll);
// These objects are built during static initialisation, when statics of other source files may not
// exist yet. They are therefore given a name, a number and a function to call instead of
// registering anything here. The five factories share the number 200, so none should count on
// another having run before it.
const QbStartupTask kxlgAssetRowTask("FuncregisterKxLGAssetRowContainer", 200,
                                     &registerKxLGAssetRowContainer);
const QbStartupTask kxlgEffectRowTask("FuncregisterKxLGEffectRowContainer", 200,
                                      &registerKxLGEffectRowContainer);
const QbStartupTask kxlgRowTask("FuncregisterKxLGRowContainer", 200, &registerKxLGRowContainer);
const QbStartupTask kxlgRowListTask("FuncregisterKxLGRowListContainer", 200,
                                    &registerKxLGRowListContainer);
const QbStartupTask kxlgSequenceTask("FuncregisterKxLGSequenceContainer", 200,
                                     &registerKxLGSequenceContainer);
}  // namespace
