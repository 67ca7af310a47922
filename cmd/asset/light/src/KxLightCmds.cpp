/*
 * Commands that change one setting of a light and can take it back. A command keeps the light's
 * id, not a pointer, and looks the light up through the asset manager when it runs. The value
 * commands differ only in how they read and apply their value on the light, plus a dragger update
 * for the distance. The type command does its own execute and undo, since a new kind also makes
 * the views rebuild the light.
 */
#include <framework/KxAssetMgrServices.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMotionMgrServices.h>
#include <framework/KxPropertiesMgrServices.h>
#include <light/KxLightAsset.h>
#include <light/KxLightCmds.h>
#include <managers/KxAssetMgr.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

KxLightCmd::KxLightCmd(const QbString& name, KxMetaMgr* meta, unsigned int nameId,
                       unsigned int tipId)
    : KxCmd(name, meta) {
    id.makeInvalid();
    setLocalName(QbString("light"), nameId);
    setToolTip(QbString("light"), tipId);
}

// The copy doesn't take over the target: it needs its own setAssetId before findLight can succeed.
KxLightCmd::KxLightCmd(const KxLightCmd& other) : KxCmd(other) { id.makeInvalid(); }

void KxLightCmd::setAssetId(const KxElementId* newId) {
    // A null id leaves the earlier target in place.
    if (newId != nullptr) id = *newId;
}

KxLightAsset* KxLightCmd::findLight() const {
    KxMetaMgr* meta = getMetaMgr();
    // Null covers a missing manager, an id never set, an id no longer found and an asset that
    // isn't a light; callers must check for it.
    if (meta == nullptr || !id.isValid()) return nullptr;
    auto* assets = dynamic_cast<KxAssetMgrServices*>(meta->getAssetMgr());
    return assets != nullptr ? dynamic_cast<KxLightAsset*>(assets->findAsset(id.getIdNum()))
                             : nullptr;
}

void KxLightCmd::refreshProperties(KxLightAsset* light) const {
    KxMetaMgr* meta = getMetaMgr();
    auto* pages = meta != nullptr ? dynamic_cast<KxPropertiesMgrServices*>(meta->getPropertiesMgr())
                                  : nullptr;
    if (pages != nullptr) pages->updateProperties(light);
}

// Writes the constructor and type functions of one value command. The type name is the class name
// turned into text, so renaming a class also changes the name that isOfType matches.
#define KX_LIGHT_CMD_SOURCE(Class, Value, nameId, tipId)       \
    Class::Class(const QbString& name, KxMetaMgr* meta)        \
        : KxLightValueCmd<Value>(name, meta, nameId, tipId) {} \
    const QbString& Class::doGetType() {                       \
        static const QbString typeName(#Class);                \
        return typeName;                                       \
    }                                                          \
    bool Class::isOfType(const QbString& name) const {         \
        return name == doGetType() || KxCmd::isOfType(name);   \
    }

// The two numbers are string ids in the "light" module, first the local name, then the tool tip.
KX_LIGHT_CMD_SOURCE(KxLightSetDistanceCmd, float, 9, 10)
KX_LIGHT_CMD_SOURCE(KxLightSetAngleCmd, int, 12, 13)
KX_LIGHT_CMD_SOURCE(KxLightSetSoftnessCmd, int, 14, 15)
KX_LIGHT_CMD_SOURCE(KxLightSetFalloffCmd, float, 7, 8)
KX_LIGHT_CMD_SOURCE(KxLightSetColorCmd, SbColor, 5, 6)

float KxLightSetDistanceCmd::read(KxLightAsset* light) const { return light->getDistance(); }
void KxLightSetDistanceCmd::apply(KxLightAsset* light, const float& value) const {
    light->setDistance(value);
}
void KxLightSetDistanceCmd::afterExecute() {
    KxMetaMgr* meta = getMetaMgr();
    auto* motion =
        meta != nullptr ? dynamic_cast<KxMotionMgrServices*>(meta->getMotionMgr()) : nullptr;
    // The motion manager's full context update.
    if (motion != nullptr) motion->updateDraggerSizes();
}

int KxLightSetAngleCmd::read(KxLightAsset* light) const { return light->getAngle(); }
void KxLightSetAngleCmd::apply(KxLightAsset* light, const int& value) const {
    light->setAngle(value);
}

int KxLightSetSoftnessCmd::read(KxLightAsset* light) const { return light->getSoftness(); }
void KxLightSetSoftnessCmd::apply(KxLightAsset* light, const int& value) const {
    light->setSoftness(value);
}

float KxLightSetFalloffCmd::read(KxLightAsset* light) const { return light->getFalloff(); }
void KxLightSetFalloffCmd::apply(KxLightAsset* light, const float& value) const {
    light->setFalloff(value);
}

SbColor KxLightSetColorCmd::read(KxLightAsset* light) const { return light->getColor(); }
void KxLightSetColorCmd::apply(KxLightAsset* light, const SbColor& value) const {
    light->setColor(value);
}

KxLightSetTypeCmd::KxLightSetTypeCmd(const QbString& name, KxMetaMgr* meta)
    : KxLightCmd(name, meta, 16, 17) {}

const QbString& KxLightSetTypeCmd::doGetType() {
    static const QbString typeName("KxLightSetTypeCmd");
    return typeName;
}

bool KxLightSetTypeCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd::Result KxLightSetTypeCmd::doExecute() {
    KxLightAsset* light = findLight();
    if (light == nullptr) return Failed;
    // Taken before the change, on every execution, so undo returns to the kind the light had just
    // before.
    oldType = light->getType();
    return applyType(newType, true);
}

QbCmd::Result KxLightSetTypeCmd::doUnexecute() {
    // applyType reports Executed in both directions; undo has to translate that.
    return applyType(oldType, false) == Executed ? Unexecuted : Failed;
}

QbCmd::Result KxLightSetTypeCmd::applyType(int type, bool announce) {
    KxMetaMgr* meta = getMetaMgr();
    auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
    if (assets == nullptr) return Failed;
    KxAsset* found = nullptr;
    KxBasicGroupAsset* parent = nullptr;
    assets->findAssetAndParent(&assetId(), found, parent);
    auto* light = dynamic_cast<KxLightAsset*>(found);
    if (light == nullptr) return Failed;
    // Set before the transform is put back, so that whoever rebuilds on the insertion finds the
    // new kind.
    light->setType(type);
    // Taking the transform out and putting it back at its place tells the
    // views that watch the group to rebuild the light.
    ZvProtoUse* groupProto = parent != nullptr ? parent->getProto() : nullptr;
    auto* group =
        groupProto != nullptr ? dynamic_cast<ZvBaseGroup*>(groupProto->getActualNode()) : nullptr;
    ZvTransform* xf = light->getTransform();
    // -1 also stands for a missing group or transform; the kind has then changed but nothing is
    // reinserted.
    const int at = group != nullptr && xf != nullptr ? group->findChild(xf) : -1;
    if (at != -1) {
        // The group may hold the only reference, and removeChild would then delete the transform.
        // After the insertion the group holds it again, so the extra count is dropped without a
        // delete.
        xf->ref();
        group->removeChild(at);
        group->insertChild(xf, at);
        xf->unrefNoDelete();
    }
    // Sent when executing but not on undo; the pages are refreshed both ways.
    if (announce) light->PathChanged(parent);
    refreshProperties(light);
    return Executed;
}
