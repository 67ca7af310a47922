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

namespace {
KxGenericDataContainer* makeAssetRow(KxElement* element) {
    auto* asset = dynamic_cast<KxAsset*>(element);
    return asset != nullptr ? new KxLGAssetRow(asset) : nullptr;
}

KxGenericDataContainer* makeEffectRow(KxElement* element) {
    auto* effect = dynamic_cast<KxEffect*>(element);
    return effect != nullptr ? new KxLGEffectRow(effect) : nullptr;
}

// "Row" makes the row that fits the element.
KxGenericDataContainer* makeRow(KxElement* element) {
    if (KxGenericDataContainer* row = makeAssetRow(element)) return row;
    return makeEffectRow(element);
}

KxGenericDataContainer* makeRowList(KxElement* element) {
    auto* group = dynamic_cast<KxBasicGroupAsset*>(element);
    return group != nullptr ? new KxLGRowList(group) : nullptr;
}

KxGenericDataContainer* makeSequence(KxElement* element) {
    auto* effect = dynamic_cast<KxEffect*>(element);
    return effect != nullptr ? new KxLGSequence(effect) : nullptr;
}

}  // namespace

void KxLGRegisterContainerTypes() {
    KxGenericDataContainer::registerType(QbString("Row"), &makeRow);
    KxGenericDataContainer::registerType(QbString("RowList"), &makeRowList);
    KxGenericDataContainer::registerType(QbString("Sequence"), &makeSequence);
    KxGenericDataContainer::registerType(QbString("AssetRow"), &makeAssetRow);
    KxGenericDataContainer::registerType(QbString("EffectRow"), &makeEffectRow);
}

namespace {
void registerLinkGraphResources() { KxResourceMgr::Register(QbString("LinkGraph")); }

struct LinkGraphFactoryTask {
    LinkGraphFactoryTask() {
        QbTaskRegistrar().registerTask(QbString("LinkGraphResources"), 10, QB_TASK_STARTUP,
                                       &registerLinkGraphResources);
        QbTaskRegistrar().registerTask(QbString("LinkGraphFactories"), 200, QB_TASK_STARTUP,
                                       &KxLGRegisterContainerTypes);
    }
    ~LinkGraphFactoryTask() {
        QbTaskRegistrar().unregisterTask(QbString("LinkGraphFactories"));
        QbTaskRegistrar().unregisterTask(QbString("LinkGraphResources"));
    }
};
const LinkGraphFactoryTask linkGraphFactoryTask;
}  // namespace
