/*
 * Keeps a solid's texture, its component count and the permission bits derived from that count in
 * step. setUrl reads the image, stores the count and rebuilds the bits before the base gets the
 * URL, and undoes both if the base refuses it. Reading a file goes through reconnect, which
 * corrects an old "texCenter" and then calls setUrl with the stored URL; replaceProto makes the
 * same correction when it runs on its own, and the reconnecting flag keeps the two from both doing
 * it. The primitives share all of this and differ in type, name and title.
 */
#include <assetkit/KxAppearanceButtonPage.h>
#include <framework/KxPropertyTable.h>
#include <imageload/YpImage.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <scenecore/SbString.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoSFVec2f.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvCone.h>
#include <scenecore/ZvCylinder.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSphere.h>
#include <shape/KxShapeAsset.h>
#include <shape/KxShapePropPage.h>

#include <string>

namespace {
constexpr unsigned long kShapeMissingProtoMessage = 6;
constexpr unsigned long kShapeUnreadableTextureMessage = 5;
constexpr unsigned long kShapeUnopenableTextureMessage = 47;
constexpr int32_t kShapeTextureRenderFormat = 1;
constexpr int32_t kShapeImageCannotOpen = -6;
// The version that stopped storing "texCenter" negated.
constexpr long kShapeTexCenterVersion = 22;

// Permission bits of the capability word, by the attribute they stand for.
constexpr uint32_t kShapeComponentBits = 0x7;
// Bit positions do not follow attribute numbers: attribute 4 sits at bit 3 and attribute 0 at bit
// 7.
constexpr uint32_t kShapeColorBit = 1u << 3;                   // attribute 4
constexpr uint32_t kShapeTransparencyBit = 1u << 7;            // attribute 0
// The shift binds tighter than the or, so this is bits 12 to 14 for attributes 9, 10 and 11, plus
// bit 15 for attribute 24.
constexpr uint32_t kShapeTextureBits = 0x7u << 12 | 1u << 15;  // 9, 10, 11, 24
constexpr uint32_t kShapeAlwaysBits = 0x7u << 4                // 5, 6, 7
                                      | 0x7u << 8              // 1, 2, 3
                                      | 1u << 11               // 8
                                      | 1u << 18               // 14
                                      | 1u << 20;              // 16
}  // namespace

KX_ELEMENT_SOURCE(KxShapeAsset, KxURLAsset, &KxShapeAsset::createInstance);
KX_ELEMENT_SOURCE(KxConeAsset, KxShapeAsset, &KxConeAsset::createInstance);
KX_ELEMENT_SOURCE(KxCylinderAsset, KxShapeAsset, &KxCylinderAsset::createInstance);
KX_ELEMENT_SOURCE(KxSphereAsset, KxShapeAsset, &KxSphereAsset::createInstance);
KX_ELEMENT_SOURCE(KxBoxAsset, KxShapeAsset, &KxBoxAsset::createInstance);
KX_ASSET_LIBRARY(Shape, "shape");

const QbString KxShapeAsset::mygImplFile("shapeProto.wrl");
const QbString KxShapeAsset::mygProtoName("ShapeAsset");
ZvProtoDef* KxShapeAsset::mygProtoDef = nullptr;
KxShapePropPage* KxShapeAsset::mygShapeProp = nullptr;
static KxAssetFrame::ProtoDefRelease kxShapeProtoRelease(KxShapeAsset::mygProtoDef);

KxShapeAsset::KxShapeAsset(KxMetaMgr* meta) : KxURLAsset(meta) {
    // Planar feedback is switched off only when the PROTO definition is at hand. During
    // construction the virtual getDllName resolves to this class's version, for the primitives
    // too.
    if (KxAssetFrame::requireProtoDef(mygProtoDef, mygImplFile, mygProtoName, getDllName(),
                                      kShapeMissingProtoMessage))
        setPlanarFeedback(false);
}

// Only the asset's own sheet page goes with it; the inspector page is static and outlives any
// single asset.
KxShapeAsset::~KxShapeAsset() { delete page; }

KxElement* KxShapeAsset::createInstance(KxMetaMgr* meta) {
    // A failed allocation gives a null pointer instead of an exception, so callers have to check
    // the result.
    return new (std::nothrow) KxShapeAsset(meta);
}

void KxShapeAsset::loadProtoDef() {
    KxAssetFrame::loadProtoDef(mygProtoDef, mygImplFile, mygProtoName);
}

QbString KxShapeAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), 2);
}

void KxShapeAsset::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(page, getDllName(), meta, sheet, this);
}

void KxShapeAsset::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    // Unlike the property sheet's page, this one is shared by all shape assets, the primitives
    // included.
    KxAssetFrame::addAssetPage(mygShapeProp, getDllName(), meta, sheet, this);
}

int KxShapeAsset::setUrl(QbString url, KxMetaMgr* meta) {
    // Remembered because the count changes before the base has accepted the URL.
    const unsigned int previous = textureComponents;
    if (url.getLength() == 0) {
        // An empty URL removes the texture without reading anything, so it posts no message.
        textureComponents = 0;
    } else {
        const std::string path(static_cast<const char*>(QbCharString(url)));
        YpImage image(kShapeTextureRenderFormat);
        const int32_t result = image.readImage(path);
        if (result != 1) {
            KxErrorMgr::postErrorMessage(getDllName(),
                                         result == kShapeImageCannotOpen
                                             ? kShapeUnopenableTextureMessage
                                             : kShapeUnreadableTextureMessage,
                                         path.c_str(), 0);
            // Neither the count nor the base's URL has been touched yet, so there is nothing to
            // undo.
            return 0;
        }
        const int32_t components = image.getComponents();
        // Counts from 1 to 4 are kept and anything else, such as 0 or 5, is treated as 3. The
        // result also has to fit the three lowest bits of the capability word.
        textureComponents = components >= 1 && components <= 4 ? unsigned(components) : 3u;
    }
    updateCapabilities();
    const int done = KxURLAsset::setUrl(url, meta);
    // A URL the base refuses leaves the texture the asset had.
    if (done == 0) {
        textureComponents = previous;
        // Restoring the count alone would leave the word with the permissions of the refused
        // texture.
        updateCapabilities();
    }
    return done;
}

void KxShapeAsset::negateTexCenter(SoNode* node) {
    SoField* field = node != nullptr ? KxElement::findFieldByName(QbString("texCenter"), node)
                                     : getPropertyTable().getField(QbString("texCenter"));
    // An absent field, or one of another type, is skipped silently; the type check is what permits
    // the cast below.
    if (field == nullptr || !field->isOfType(SoSFVec2f::getClassTypeId())) return;
    auto* center = static_cast<SoSFVec2f*>(field);
    // Turning a value twice gives it back unchanged: (0.1, -0.2) becomes (-0.1, 0.2) and then
    // (0.1, -0.2) again. Each upgrade must therefore reach this line exactly once.
    center->setValue(-center->getValue());
}

int KxShapeAsset::reconnect(ZvCullingGroup* root, long fileVersion) {
    // The base replaces the instance while it reconnects; the upgrade below
    // is the only one a read makes, or "texCenter" would be turned twice.
    reconnecting = true;
    const int reconnected = KxAsset::reconnect(root, fileVersion);
    // Cleared before the result is looked at; after a failed read a flag left set would make later
    // replaceProto calls skip the upgrade.
    reconnecting = false;
    if (!reconnected) return 0;
    // Version 21 is turned, version 22 is not.
    if (fileVersion < kShapeTexCenterVersion) negateTexCenter(nullptr);
    SbString stored;
    SoField* urlField = getPropertyTable().getField(QbString("url"));
    // Only the first value of the multiple-value field is used, and an empty field leaves the
    // string empty, which skips the texture read.
    if (urlField != nullptr && urlField->isOfType(SoMFString::getClassTypeId()) &&
        static_cast<SoMFString*>(urlField)->getNum() > 0)
        stored = (*static_cast<SoMFString*>(urlField))[0];
    if (stored.getLength() > 0) {
        std::string path;
        // A URL that names no local file is left as it is, unread.
        if (KxFileMgr::convertUrlToDos(stored.getString(), path))
            setUrl(QbString(path.c_str()), getMetaMgr());
    }
    // The result of setUrl is not passed on: an image that cannot be read posts its message, but
    // the asset still counts as reconnected.
    return 1;
}

void KxShapeAsset::replaceProto(ZvBaseGroup* parent, long fileVersion) {
    // While reconnect is running this takes the plain path even for an old file, because reconnect
    // turns the value itself afterwards.
    if (fileVersion >= kShapeTexCenterVersion || reconnecting) {
        KxAsset::replaceProto(parent, fileVersion);
        return;
    }
    ZvProtoUse* old = getProto();
    // The extra reference keeps the old instance alive while the base swaps it out; it is dropped
    // at the end.
    if (old != nullptr) old->ref();
    KxAsset::replaceProto(parent, fileVersion);
    // getProto now gives the new instance, and the value is turned directly on its field rather
    // than through the property table.
    if (getProto() != nullptr) negateTexCenter(getProto());
    if (old != nullptr) old->unref();
}

void KxShapeAsset::setVisibility(int visible) {
    getPropertyTable().setValue(QbString("choice"), visible != 0 ? 0 : -1);
    KxAsset::setVisibility(visible);
}

void KxShapeAsset::updateCapabilities() {
    const unsigned int c = textureComponents;
    const bool t = c > 0;
    // Only the bits that depend on the texture are cleared, so the rest of the word survives; the
    // permanent bits are simply set again below.
    clearCapabilityBits(kShapeComponentBits | kShapeColorBit | kShapeTransparencyBit |
                        kShapeTextureBits);
    uint32_t bits = c | kShapeAlwaysBits;
    // Colour may be set with 0, 1 or 2 components, transparency with 0, 1 or 3. So 2 components
    // allow colour only, 3 allow transparency only, and 4 allow neither.
    if (!(t && c >= 3)) bits |= kShapeColorBit;
    if (!(t && c != 1 && c != 3)) bits |= kShapeTransparencyBit;
    if (t) bits |= kShapeTextureBits;
    setCapabilityBits(bits);
}

// ---- the four primitives ---------------------------------------------------

KxElement* KxConeAsset::createInstance(KxMetaMgr* meta) {
    // The solid does not come from here: an asset made this way gets its node when a create
    // command or a file fills in "geometry".
    return new (std::nothrow) KxConeAsset(meta);
}
QbString KxConeAsset::getDefaultName() const {
    // The inherited getDllName points at the shared "shape" module, where default names and titles
    // have separate string numbers, 11 and 15 for the cone.
    return KxAssetFrame::moduleString(getDllName(), 11);
}

KxElement* KxCylinderAsset::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxCylinderAsset(meta);
}
QbString KxCylinderAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), 13);
}

KxElement* KxSphereAsset::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxSphereAsset(meta);
}
QbString KxSphereAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), 14);
}

KxElement* KxBoxAsset::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxBoxAsset(meta);
}
QbString KxBoxAsset::getDefaultName() const { return KxAssetFrame::moduleString(getDllName(), 12); }
