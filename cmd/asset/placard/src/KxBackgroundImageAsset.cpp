/*
 * Keeps an image behind the scene, sized to fill the page as the camera sees it. A new URL or a
 * camera change leads to updateGeometry, which places one quad at BG_Z, scales it from the
 * remembered field of view, position and page size, and then fits the texture coordinates to it.
 * Being selected can make a background show itself, and showing one asks the asset manager to hide
 * the others. The callbacks are static functions that get the object back as user data, so they
 * have to be added and removed with the same pointer.
 */
#include <framework/KxDocServices.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxSelectionMgr.h>
#include <placard/KxBackgroundImageAsset.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvViewpoint.h>

#include <cmath>
#include <new>
#include <string>

namespace {
constexpr unsigned int kBackgroundDefaultNameString = 42;
}  // namespace

KX_ELEMENT_SOURCE(KxBackgroundImageAsset, KxPlacardAsset, &KxBackgroundImageAsset::createInstance);

// The plane of the quad on the z axis. updateGeometry measures the camera's distance from it, so a
// camera at z = 10 is 110 units away.
const float KxBackgroundImageAsset::BG_Z = -100.0f;

KxBackgroundImageAsset::KxBackgroundImageAsset(KxMetaMgr* meta) : KxPlacardAsset(meta) {
    setTangible(false);
}

KxBackgroundImageAsset::~KxBackgroundImageAsset() = default;

KxElement* KxBackgroundImageAsset::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxBackgroundImageAsset(meta);
}

QbString KxBackgroundImageAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), kBackgroundDefaultNameString);
}

void KxBackgroundImageAsset::genVrml() {
    KxAsset::genVrml();
    setPickable(false);
}

// Pickability is set on the scene object and not remembered in this class, so it has to be set
// again once the asset is connected.
int KxBackgroundImageAsset::reconnect(ZvCullingGroup* root, long fileVersion) {
    if (KxPlacardAsset::reconnect(root, fileVersion) == 0) return 0;
    setPickable(false);
    return 1;
}

// Has no effect while the asset has no transform or no JwTangibleObject under it.
void KxBackgroundImageAsset::setPickable(bool pickable) {
    ZvTransform* xf = getTransform();
    auto* object = xf != nullptr ? dynamic_cast<JwTangibleObject*>(xf->getObject()) : nullptr;
    if (object != nullptr) object->setNodePickable(pickable ? 1 : 0);
}

void KxBackgroundImageAsset::setCamera(float fov, SbVec3f from, unsigned long width,
                                       unsigned long height) {
    fieldOfView = fov;
    position = from;
    pageWidth = static_cast<float>(width);
    pageHeight = static_cast<float>(height);
    updateGeometry();
}

// Without a default viewpoint the last camera stays in force. Without page properties the page
// size becomes 0, and updateGeometry then rebuilds the quad and its texture but leaves position
// and scale alone.
void KxBackgroundImageAsset::fitToDocument(KxMetaMgr* meta) {
    const KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr;
    const ZvViewpoint* viewpoint = doc != nullptr ? doc->getDefaultViewpoint() : nullptr;
    if (viewpoint == nullptr) return;
    const auto* page = dynamic_cast<const KxDocPropertiesMgr*>(meta->getDocPropertiesMgr());
    setCamera(viewpoint->fieldOfView.getValue(), viewpoint->position.getValue(),
              page != nullptr ? page->getWidth() : 0, page != nullptr ? page->getHeight() : 0);
}

// The stored URL is turned into a path before the base class replaces it, since the comparison
// below needs the old one. Setting the same path again keeps the size and does not reread the
// camera.
int KxBackgroundImageAsset::setUrl(QbString url, KxMetaMgr* meta) {
    std::string oldPath;
    if (const auto* urls = placardField<SoMFString>("url"); urls != nullptr && urls->getNum() > 0)
        KxFileMgr::convertUrlToDos((*urls)[0].getString(), oldPath);
    const int result = KxPlacardAsset::setUrl(url, meta);
    if (QbString(oldPath.c_str()) != url) {
        // Without an image ever read there is no size to take.
        if (getTexWidth() > 0 && getTexHeight() > 0)
            setSize(static_cast<float>(getTexWidth()), static_cast<float>(getTexHeight()));
        // setSize derives the scale from pixel counts; this reads viewpoint and page afresh, so
        // that the scale ends up following the camera.
        fitToDocument(meta);
    }
    // With "lit" at 0, updateChoice picks 1 without a gradient and 3 with one, and leaves a hidden
    // background at -1.
    getPropertyTable().setValue(QbString("lit"), 0);
    updateChoice();
    return result;
}

// Only showing reaches the other backgrounds. A hide ends here, so hiding them through this method
// cannot set off another round.
void KxBackgroundImageAsset::setVisibility(int visible) {
    KxPlacardAsset::setVisibility(visible);
    KxMetaMgr* meta = getMetaMgr();
    auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
    if (visible != 0 && assets != nullptr) assets->hideOtherBackgroundImageAssets(this);
}

void KxBackgroundImageAsset::updateCapabilities() {
    const bool textured = hasTexture() != 0;
    for (int attribute : {9, 10, 11, 24}) setAttributeSettable(attribute, textured);
    setAttributeSettable(ATTR_VISIBILITY, true);
}

void KxBackgroundImageAsset::addCallbacks() {
    KxMetaMgr* meta = getMetaMgr();
    if (meta == nullptr) return;
    if (QbMgr* assets = meta->getAssetMgr())
        assets->addCallback(KxAssetMgr::ASSET_CAMERA_CHANGED_CB, &cameraChangedCB, this);
    if (QbMgr* selection = meta->getSelectionMgr())
        selection->addCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB, this);
}

// The managers are looked up again rather than remembered, so this has to run while the meta
// manager still leads to the same ones.
void KxBackgroundImageAsset::removeCallbacks() {
    KxMetaMgr* meta = getMetaMgr();
    if (meta == nullptr) return;
    if (QbMgr* assets = meta->getAssetMgr())
        assets->removeCallback(KxAssetMgr::ASSET_CAMERA_CHANGED_CB, &cameraChangedCB, this);
    if (QbMgr* selection = meta->getSelectionMgr())
        selection->removeCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB, this);
}

void KxBackgroundImageAsset::cameraChangedCB(QbCallbackObj*, void* userData, void*) {
    auto* backdrop = static_cast<KxBackgroundImageAsset*>(userData);
    if (backdrop != nullptr) backdrop->fitToDocument(backdrop->getMetaMgr());
}

// Each registered background gets this call, and they agree on one. With the list {C, B, A}, where
// B and C are backgrounds and A is not, the walk from the end skips A and stops at B: B shows
// itself, while C's own callback also stops at B and returns.
void KxBackgroundImageAsset::selectionChangedCB(QbCallbackObj* caller, void* userData, void*) {
    auto* backdrop = static_cast<KxBackgroundImageAsset*>(userData);
    auto* selection = dynamic_cast<KxSelectionMgr*>(caller);
    if (backdrop == nullptr || selection == nullptr ||
        !selection->elementIsSelected(backdrop->getId()))
        return;
    // The list holds the most recent first: the first selected is at its end.
    const std::vector<KxElementId> ids = selection->getSelection();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        KxSelectableElement* element = selection->findElement(&*it);
        if (dynamic_cast<KxBackgroundImageAsset*>(element) == nullptr) continue;
        if (element == backdrop) backdrop->setVisibility(1);
        return;
    }
}

void KxBackgroundImageAsset::updateGeometry() {
    auto* coords = placardField<SoMFVec3f>("coord");
    auto* texCoords = placardField<SoMFVec2f>("texCoord");
    auto* faces = placardField<SoMFInt32>("coordIndex");
    if (coords == nullptr || texCoords == nullptr || faces == nullptr) return;
    // The longer side has a half extent of 0.5, so a 4:3 image gives hx = 0.5 and hy = 0.375.
    const SbVec2f half = normalisedHalfExtents();
    const float hx = half[0];
    const float hy = half[1];
    const SbVec3f quad[4] = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
    const int32_t index[5] = {0, 1, 2, 3, -1};
    // Emptied first because setValues overwrites a range and does not shorten a longer old array.
    coords->setNum(0);
    faces->setNum(0);
    coords->setValues(0, 4, quad);
    faces->setValues(0, 5, index);

    if (fieldOfView > 0.0f && pageWidth > 0.0f && pageHeight > 0.0f) {
        if (ZvTransform* xf = getTransform()) xf->translation.setValue(0, 0, BG_Z);
        // The field of view applies to the smaller page dimension.
        const float a = fieldOfView / 2.0f;
        // The tangent grows with the page, not the angle. For a page of 800 x 600 and tan(a) =
        // 0.5, tan(alphaX) becomes 0.5 x 800 / 600 = 0.667 and alphaY stays a.
        float alphaX = a;
        float alphaY = a;
        if (pageWidth > pageHeight)
            alphaX = std::atan(std::tan(a) * pageWidth / pageHeight);
        else
            alphaY = std::atan(std::tan(a) * pageHeight / pageWidth);
        const float d = position[2] - BG_Z;
        const float sx = std::tan(alphaX) * d / hx;
        const float sy = std::tan(alphaY) * d / hy;
        // With d = 110 and a square image, sx = 0.667 x 110 / 0.5 = 146.7 and sy = 110. The larger
        // one covers the page both ways and lets the image overhang in one direction.
        const float s = sy > sx ? sy : sx;
        if (ZvTransform* scaleXf = getScaleTransform()) scaleXf->scale.setValue(s, s, 1.0f);
    }

    const SbVec2f scale = worldScale();
    const float fitA = hx * scale[0];
    const float fitB = hy * scale[1];
    SbVec2f fit(1.0f, 1.0f);
    if (fitA > fitB)
        fit[1] = fitB / fitA;
    else if (fitB > 0.0f)
        fit[0] = fitA / fitB;
    getPropertyTable().setValue(QbString("textureDim"), fit);
    // For the 4:3 image under an even scale, fit is (1, 0.75): u runs from 0 to 1 and v from 0.125
    // to 0.875, centred on 0.5.
    const float uMin = 0.5f - fit[0] / 2.0f;
    const float vMin = 0.5f - fit[1] / 2.0f;
    const SbVec2f uvs[4] = {
        {uMin, vMin}, {uMin + fit[0], vMin}, {uMin + fit[0], vMin + fit[1]}, {uMin, vMin + fit[1]}};
    texCoords->setNum(0);
    texCoords->setValues(0, 4, uvs);
    // Makes extent times scale equal on both axes: an extent of (1, 0.75) gives a scale of (1,
    // 1.333).
    getPropertyTable().setValue(QbString("texScale"), fit[0] > fit[1]
                                                          ? SbVec2f(1.0f, fit[0] / fit[1])
                                                          : SbVec2f(fit[1] / fit[0], 1.0f));
}
