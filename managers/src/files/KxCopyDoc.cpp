/*
 * Collects assets, effects and wires into a small scene of their own and writes it to a file.
 * addAsset and addEffect gather the pieces: an asset brings its effects and, for a group, those of
 * its children, and an effect brings the wires whose two ends are both listed. The nodes hang
 * under root in two groups, one for sub-effects and one for assets. write comes last, when the
 * lists are complete, because it turns them into the text records stored in a database node beside
 * those groups.
 */
#include <basics/QbString.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxElementId.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxSubEffect.h>
#include <framework/KxWire.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCopyDoc.h>
#include <managers/KxFileMgr.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbName.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>
#include <string>

namespace {
template <typename T>
bool contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

KxCopyDoc::KxCopyDoc(KxMetaMgr* mgr)
    : metaMgr(mgr), root(new ZvGroup), subEffectGroup(new ZvGroup), assetGroup(new ZvGroup) {
    // The two groups are referenced on their own account as well as being children of root, so the
    // member pointers stay valid until the destructor gives each reference back.
    root->ref();
    subEffectGroup->ref();
    assetGroup->ref();
    root->addChild(subEffectGroup);
    root->addChild(assetGroup);
}

KxCopyDoc::~KxCopyDoc() {
    assetGroup->unref();
    subEffectGroup->unref();
    root->unref();
}

bool KxCopyDoc::isListed(const KxEffect* effect) const { return contains(effects, effect); }

void KxCopyDoc::addSubEffectNodes(KxEffect* effect, bool onlyMissing) {
    for (uint32_t i = 0; i < effect->getNumSubEffects(); ++i) {
        ZvProtoUse* node = effect->getSubEffect(i)->getProto();
        if (node == nullptr) continue;
        if (onlyMissing && subEffectGroup->findChild(node) >= 0) continue;
        subEffectGroup->addChild(node);
    }
}

// Only a top-level asset, nested 0, is recorded and given a transform node. A nested child adds
// just its effects and, if it is a group, those of its own children.
void KxCopyDoc::addAsset(KxAsset* asset, int nested) {
    if (asset == nullptr || contains(assets, asset)) return;
    if (nested == 0) {
        assets.push_back(asset);
        auto* copy = new ZvTransform;
        assetGroup->addChild(copy);
        if (ZvTransform* own = asset->getTransform()) {
            // The children are shared with the original asset's transform, not duplicated; just
            // the transform above them is new.
            for (int i = 0; i < own->getNumChildren(); ++i) copy->addChild(own->getChild(i));
        }
        const uint32_t number = asset->getId() != nullptr ? asset->getId()->getIdNum() : 0;
        copy->setName(SbName(("ASSETX" + std::to_string(number)).c_str()));
        // Identity serves when there is no asset manager to ask. The matrix from the manager, not
        // the asset's own transform fields, gives the copy its position and rotation.
        SbMatrix matrix = SbMatrix::identity();
        auto* assetMgr =
            metaMgr != nullptr ? dynamic_cast<KxAssetMgr*>(metaMgr->getAssetMgr()) : nullptr;
        if (assetMgr != nullptr) assetMgr->getAssetMatrix(asset, matrix);
        SbVec3f translation, scale;
        SbRotation rotation, scaleOrientation;
        matrix.getTransform(translation, rotation, scale, scaleOrientation, SbVec3f(0, 0, 0));
        copy->translation.setValue(translation);
        copy->rotation.setValue(rotation);
        if (ZvTransform* own = asset->getTransform()) copy->recenter(own->center.getValue());
    }
    // Initiators first, so they are listed before the effects they trigger.
    for (int pass = 0; pass < 2; ++pass) {
        for (KxEffect* effect : asset->getEffectList())
            if ((effect->isInitiator() != 0) == (pass == 0)) addEffect(effect, 1);
    }
    if (auto* group = dynamic_cast<KxBasicGroupAsset*>(asset)) {
        for (KxAsset* child : group->getAssetList()) addAsset(child, 1);
    }
}

void KxCopyDoc::addEffect(KxEffect* effect, int fromAsset) {
    if (effect == nullptr || isListed(effect)) return;
    // Listed before the wires are walked, so a wire from the effect to itself finds both ends
    // present.
    effects.push_back(effect);
    if (fromAsset != 0) {
        bool found = false;
        // The node may already be in the scene, for example below a copied asset, so the whole of
        // root is searched; the first sub-effect stands for all of them.
        if (effect->getNumSubEffects() > 0 && effect->getSubEffect(0)->getProto() != nullptr) {
            SoSearchAction search;
            search.setNode(effect->getSubEffect(0)->getProto());
            search.apply(root);
            found = search.isFound();
        }
        if (!found) addSubEffectNodes(effect, false);
    } else {
        addSubEffectNodes(effect, true);
    }
    const QbString loadTime("loadTime");
    for (uint32_t i = 0; i < effect->getNumInputWires(); ++i) {
        KxWire* wire = effect->getInputWire(i);
        KxEffect* source = wire != nullptr ? wire->getFromEffect() : nullptr;
        if (source == nullptr) continue;
        if (isListed(source)) {
            addWire(wire);
        } else if (source->findOutputIndex(loadTime) != -1) {
            // An on-load initiator that drives a copied effect comes along.
            effects.push_back(source);
            // The source is put in directly rather than through addEffect, so its own other wires
            // are not followed from here.
            addSubEffectNodes(source, false);
            addWire(wire);
        }
    }
    for (uint32_t i = 0; i < effect->getNumOutputWires(); ++i) {
        KxWire* wire = effect->getOutputWire(i);
        KxEffect* destination = wire != nullptr ? wire->getToEffect() : nullptr;
        if (destination == nullptr) continue;
        if (isListed(destination)) {
            addWire(wire);
        } else if (effect->findOutputIndex(loadTime) != -1) {
            effects.push_back(destination);
            addSubEffectNodes(destination, false);
            addWire(wire);
        }
    }
    if (effect->isInitiator() != 0 && sequenceQuery && effect->getId() != nullptr) {
        std::vector<KxEffect*> local;
        sequenceQuery(effect->getId()->getIdNum(), local);
        initiatorLocalEffects.insert(initiatorLocalEffects.end(), local.begin(), local.end());
    }
}

void KxCopyDoc::addInitiatorLocalEffects() {
    // addEffect can append to initiatorLocalEffects while this loop runs, which could invalidate
    // its iterators; a copy is walked instead.
    const std::vector<KxEffect*> pending = initiatorLocalEffects;
    for (KxEffect* effect : pending) addEffect(effect, 0);
}

void KxCopyDoc::addWire(KxWire* wire) {
    if (wire != nullptr && !contains(wires, wire)) wires.push_back(wire);
}

bool KxCopyDoc::write(FILE* fp, KxMetaMgr* mgr) {
    auto* files = mgr != nullptr ? dynamic_cast<KxFileMgr*>(mgr->getFileMgr()) : nullptr;
    if (files == nullptr || databaseProto == nullptr) return false;
    QbString records;
    for (KxAsset* asset : assets) asset->write(records);
    for (KxEffect* effect : effects) effect->write(records);
    for (KxWire* wire : wires) wire->write(records);
    auto* database = new ZvProtoUse(databaseProto);
    database->setName(SbName("DOC__DATABASE_PROTO"));
    const SoFieldData* fields = database->getFieldData();
    auto* text = fields != nullptr && fields->getNumFields() > 0
                     ? dynamic_cast<SoSFString*>(fields->getField(database, 0))
                     : nullptr;
    if (text != nullptr) text->setValue(static_cast<const char*>(QbCharString(records)));
    root->addChild(database);
    // Without a string field for the records nothing is written to fp, since that test comes
    // first.
    return text != nullptr && files->writeToFile(fp, root, KxFileMgr::WRITE_PROJECT, 0);
}
