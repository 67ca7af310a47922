#include <framework/KxAssetMgrServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertiesMgrServices.h>
#include <placard/KxPlacardAsset.h>
#include <placard/KxPlacardCmds.h>
#include <scenecore/SoMFVec2f.h>

#include <algorithm>
#include <new>

namespace {
const QbString& placardModule() {
    static const QbString module("placard");
    return module;
}
}  // namespace

#define KX_PLACARD_CMD_SOURCE(Class)                         \
    const QbString& Class::doGetType() {                     \
        static const QbString typeName(#Class);              \
        return typeName;                                     \
    }                                                        \
    bool Class::isOfType(const QbString& name) const {       \
        return name == doGetType() || KxCmd::isOfType(name); \
    }                                                        \
    QbCmd* Class::clone() const { return new (std::nothrow) Class(*this); }

// ---- shared ---------------------------------------------------------------

KxPlacardCmd::KxPlacardCmd(const QbString& name, KxMetaMgr* meta, unsigned int nameId,
                           unsigned int tipId)
    : KxCmd(name, meta) {
    assetId.makeInvalid();
    setLocalName(placardModule(), nameId);
    setToolTip(placardModule(), tipId);
}

KxPlacardCmd::KxPlacardCmd(const KxPlacardCmd& other) : KxCmd(other) { assetId.makeInvalid(); }

void KxPlacardCmd::setAssetId(const KxElementId* elemId) {
    if (elemId != nullptr) assetId = *elemId;
}

KxPlacardAsset* KxPlacardCmd::findPlacard() const {
    KxMetaMgr* meta = getMetaMgr();
    if (meta == nullptr || !assetId.isValid()) return nullptr;
    auto* assets = dynamic_cast<KxAssetMgrServices*>(meta->getAssetMgr());
    return assets != nullptr ? dynamic_cast<KxPlacardAsset*>(assets->findAsset(assetId.getIdNum()))
                             : nullptr;
}

void KxPlacardCmd::refreshProperties(KxPlacardAsset* placard) const {
    KxMetaMgr* meta = getMetaMgr();
    auto* pages = meta != nullptr ? dynamic_cast<KxPropertiesMgrServices*>(meta->getPropertiesMgr())
                                  : nullptr;
    if (pages != nullptr) pages->updateProperties(placard);
}

// ---- resolution -----------------------------------------------------------

KX_PLACARD_CMD_SOURCE(KxPlacardSetResCmd)

KxPlacardSetResCmd::KxPlacardSetResCmd(const QbString& name, KxMetaMgr* meta)
    : KxPlacardCmd(name, meta, 30, 31) {}

KxPlacardSetResCmd::KxPlacardSetResCmd(const KxPlacardSetResCmd& other) : KxPlacardCmd(other) {}

void KxPlacardSetResCmd::setRes(int newColumns, int newRows) {
    columns = newColumns;
    rows = newRows;
    facets = -1;
}

void KxPlacardSetResCmd::setUserRequestedFacets(int newFacets) {
    facets = newFacets;
    columns = -1;
    rows = -1;
}

QbCmd::Result KxPlacardSetResCmd::doExecute() {
    KxPlacardAsset* placard = findPlacard();
    // A command never filled, or filled with a mesh of no cells, changes nothing.
    if (placard == nullptr || (facets == -1 && (columns < 1 || rows < 1)) ||
        (facets != -1 && facets < 1))
        return Failed;
    placard->getMeshSize(oldColumns, oldRows);
    oldFacets = placard->getUserRequestedFacets();
    if (facets == -1)
        placard->setMeshSize(columns, rows);
    else
        placard->setUserRequestedFacets(facets);
    refreshProperties(placard);
    return Executed;
}

QbCmd::Result KxPlacardSetResCmd::doUnexecute() {
    KxPlacardAsset* placard = findPlacard();
    if (placard == nullptr) return Failed;
    placard->setUserRequestedFacets(oldFacets);
    placard->setMeshSize(oldColumns, oldRows);
    refreshProperties(placard);
    return Unexecuted;
}

// ---- size -----------------------------------------------------------------

KX_PLACARD_CMD_SOURCE(KxPlacardSetSizeCmd)

KxPlacardSetSizeCmd::KxPlacardSetSizeCmd(const QbString& name, KxMetaMgr* meta)
    : KxPlacardCmd(name, meta, 30, 31) {}

KxPlacardSetSizeCmd::KxPlacardSetSizeCmd(const KxPlacardSetSizeCmd& other) : KxPlacardCmd(other) {}

void KxPlacardSetSizeCmd::setSize(float newWidth, float newHeight) {
    width = newWidth;
    height = newHeight;
}

QbCmd::Result KxPlacardSetSizeCmd::doExecute() {
    KxPlacardAsset* placard = findPlacard();
    // A size without area would make the placard's scale 0 or not a number.
    if (placard == nullptr || !(width > 0) || !(height > 0)) return Failed;
    oldWidth = placard->getWidth();
    oldHeight = placard->getHeight();
    placard->setSize(width, height);
    placard->updateGeometry();
    refreshProperties(placard);
    return Executed;
}

QbCmd::Result KxPlacardSetSizeCmd::doUnexecute() {
    KxPlacardAsset* placard = findPlacard();
    if (placard == nullptr) return Failed;
    placard->setSize(oldWidth, oldHeight);
    refreshProperties(placard);
    return Unexecuted;
}

// ---- square texture -------------------------------------------------------

KX_PLACARD_CMD_SOURCE(KxRectOvalSquareTexCoordsCmd)

KxRectOvalSquareTexCoordsCmd::KxRectOvalSquareTexCoordsCmd(const QbString& name, KxMetaMgr* meta)
    : KxPlacardCmd(name, meta, 45, 46) {}

KxRectOvalSquareTexCoordsCmd::KxRectOvalSquareTexCoordsCmd(
    const KxRectOvalSquareTexCoordsCmd& other)
    : KxPlacardCmd(other) {}

QbCmd::Result KxRectOvalSquareTexCoordsCmd::doExecute() {
    KxPlacardAsset* placard = findPlacard();
    if (placard == nullptr) return Failed;
    KxPropertyTable& table = placard->getPropertyTable();
    auto* texCoord = dynamic_cast<SoMFVec2f*>(table.getField(QbString("texCoord")));
    savedTexCoords.clear();
    if (texCoord != nullptr)
        savedTexCoords.assign(texCoord->getValues(0), texCoord->getValues(0) + texCoord->getNum());
    table.getValue(QbString("textureDim"), oldTextureDim);
    placard->updateGeometry();
    table.getValue(QbString("texScale"), oldTexScale);
    if (oldTexScale[0] != oldTexScale[1]) {
        const float side = std::min(oldTexScale[0], oldTexScale[1]);
        table.setValue(QbString("texScale"), SbVec2f(side, side));
    }
    refreshProperties(placard);
    return Executed;
}

QbCmd::Result KxRectOvalSquareTexCoordsCmd::doUnexecute() {
    KxPlacardAsset* placard = findPlacard();
    if (placard == nullptr) return Failed;
    KxPropertyTable& table = placard->getPropertyTable();
    if (auto* texCoord = dynamic_cast<SoMFVec2f*>(table.getField(QbString("texCoord")))) {
        // Only as many as both hold: the mesh may have changed size since.
        const int count = std::min(texCoord->getNum(), static_cast<int>(savedTexCoords.size()));
        for (int i = 0; i < count; ++i)
            texCoord->set1Value(i, savedTexCoords[static_cast<size_t>(i)]);
    }
    table.setValue(QbString("textureDim"), oldTextureDim);
    table.setValue(QbString("texScale"), oldTexScale);
    refreshProperties(placard);
    return Unexecuted;
}
