/*
 * Supplies the rectangle placard, whose mesh is a plain grid that starts at 4 by 4 cells and is
 * rebuilt whenever updateGeometry runs.
 */
#include <placard/KxRectAsset.h>

#include <new>

namespace {
constexpr unsigned int kRectDefaultNameString = 41;
}  // namespace

KX_ELEMENT_SOURCE(KxRectAsset, KxPlacardAsset, &KxRectAsset::createInstance);

KxRectAsset::KxRectAsset(KxMetaMgr* meta) : KxPlacardAsset(meta) {}

KxRectAsset::~KxRectAsset() = default;

KxElement* KxRectAsset::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxRectAsset(meta);
}

QbString KxRectAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), kRectDefaultNameString);
}

void KxRectAsset::genVrml() {
    KxAsset::genVrml();
    setMeshSize(4, 4);
}

int KxRectAsset::reconnect(ZvCullingGroup* root, long fileVersion) {
    // A 0 from the base class is passed on before texScale is touched, so the repair runs just on
    // a placard that reconnected.
    if (KxPlacardAsset::reconnect(root, fileVersion) == 0) return 0;
    repairTexScale(fileVersion);
    return 1;
}

void KxRectAsset::updateGeometry() { buildGridMesh(false); }
