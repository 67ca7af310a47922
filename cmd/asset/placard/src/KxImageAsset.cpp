/*
 * Gives an image placard the pixel proportions of its file and a grid mesh of 4 x 4 cells to start
 * with. A changed path goes through the base class, which reads the image, and then to setSize,
 * which rebuilds the mesh.
 */
#include <managers/KxFileMgr.h>
#include <placard/KxImageAsset.h>
#include <scenecore/SoMFString.h>

#include <new>
#include <string>

namespace {
constexpr unsigned int kImageDefaultNameString = 39;
}  // namespace

KX_ELEMENT_SOURCE(KxImageAsset, KxPlacardAsset, &KxImageAsset::createInstance);

KxImageAsset::KxImageAsset(KxMetaMgr* meta) : KxPlacardAsset(meta) {}

KxImageAsset::~KxImageAsset() = default;

KxElement* KxImageAsset::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxImageAsset(meta);
}

QbString KxImageAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), kImageDefaultNameString);
}

void KxImageAsset::genVrml() {
    KxAsset::genVrml();
    setMeshSize(4, 4);
}

// Refuses the same numbers that updateCapabilities switches off, so a change to one list belongs
// in the other too.
int KxImageAsset::okToChange(Attributes attribute) const {
    switch (static_cast<int>(attribute)) {
        case 4:
        case 8:
        case 9:
        case 10:
        case 11:
        case 18:
        case 24: return 0;
        default: return 1;
    }
}

// The base class can make some of these settable, so they are withdrawn after its call.
void KxImageAsset::updateCapabilities() {
    KxPlacardAsset::updateCapabilities();
    for (int attribute : {4, 8, 9, 10, 11, 18, 24}) setAttributeSettable(attribute, false);
}

// Setting the same path again keeps the size the placard has now.
int KxImageAsset::setUrl(QbString url, KxMetaMgr* meta) {
    std::string oldPath;
    if (const auto* urls = placardField<SoMFString>("url"); urls != nullptr && urls->getNum() > 0)
        KxFileMgr::convertUrlToDos((*urls)[0].getString(), oldPath);
    const int result = KxPlacardAsset::setUrl(url, meta);
    // Without an image ever read there is no size to take.
    if (QbString(oldPath.c_str()) != url && getTexWidth() > 0 && getTexHeight() > 0)
        setSize(static_cast<float>(getTexWidth()), static_cast<float>(getTexHeight()));
    return result;
}

void KxImageAsset::updateGeometry() { buildGridMesh(true); }
