/*
 * Builds the target's editor marker and keeps it in step with the asset. Both ways a target gets
 * its scene, genVrml for a new one and reconnect for one read from a document, let the base class
 * work first and then call makeIcon, which stores a fresh icon in the "icon" property. Until one
 * of them has run the icon is null, and setVisibility and the destructor allow for that.
 */
#include <framework/KxPropertyTable.h>
#include <managers/KxCmd.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSwitch.h>
#include <target/KxTargetAsset.h>
#include <target/KxTargetIcon.h>

namespace {
constexpr unsigned long kTargetMissingProtoMessage = 4;
constexpr unsigned int kTargetDefaultNameString = 5;
// Attributes 1 and 2 (position and orientation) may be set.
constexpr uint32_t kTargetCapabilities = 0x300;

// Looks up a field by name and returns it only if it is a node list; a null node, an unknown name
// or another field type gives null, so callers can chain lookups.
SoMFNode* targetNodeList(SoNode* node, const char* name) {
    SoField* field = node != nullptr ? KxElement::findFieldByName(QbString(name), node) : nullptr;
    return field != nullptr && field->isOfType(SoMFNode::getClassTypeId())
               ? static_cast<SoMFNode*>(field)
               : nullptr;
}
}  // namespace

KX_ELEMENT_SOURCE(KxTargetAsset, KxAsset, &KxTargetAsset::createInstance);
KX_ASSET_LIBRARY(Target, "target");

const QbString KxTargetAsset::mygImplFile("targetProto.wrl");
const QbString KxTargetAsset::mygProtoName("Target");
ZvProtoDef* KxTargetAsset::mygProtoDef = nullptr;
static KxAssetFrame::ProtoDefRelease kxTargetProtoRelease(KxTargetAsset::mygProtoDef);

KxTargetAsset::KxTargetAsset(KxMetaMgr* meta) : KxAsset(meta) {
    setPlanarFeedback(false);
    KxAssetFrame::requireProtoDef(mygProtoDef, mygImplFile, mygProtoName, getDllName(),
                                  kTargetMissingProtoMessage);
}

KxTargetAsset::~KxTargetAsset() {
    if (icon != nullptr) icon->unref();
}

KxElement* KxTargetAsset::createInstance(KxMetaMgr* meta) {
    // Gives null when memory runs out instead of throwing, so the caller has to test the result.
    return new (std::nothrow) KxTargetAsset(meta);
}

void KxTargetAsset::loadProtoDef() {
    KxAssetFrame::loadProtoDef(mygProtoDef, mygImplFile, mygProtoName);
}

QbString KxTargetAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), kTargetDefaultNameString);
}

void KxTargetAsset::genVrml() {
    KxAsset::genVrml();
    makeIcon();
    // Clearing the default mark makes the centre go into the saved scene even when its value was
    // never changed.
    if (ZvTransform* xf = getTransform()) xf->center.setDefault(FALSE);
}

int KxTargetAsset::reconnect(ZvCullingGroup* root, long fileVersion) {
    if (!KxAsset::reconnect(root, fileVersion)) return 0;
    makeIcon();
    SoMFNode* xforms = targetNodeList(getProto(), "xforms");
    for (int i = 0; xforms != nullptr && i < xforms->getNum(); ++i) {
        SoMFNode* children = targetNodeList((*xforms)[i], "children");
        if (children == nullptr) continue;
        // At most one switch goes from each transform, the last in its list: with children A,
        // switch, B the loop passes B, deletes index 1 and stops.
        for (int k = children->getNum() - 1; k >= 0; --k) {
            SoNode* child = (*children)[k];
            if (child != nullptr && child->isOfType(ZvSwitch::getClassTypeId())) {
                children->deleteValues(k, 1);
                break;
            }
        }
    }
    return 1;
}

int KxTargetAsset::okToChange(Attributes attribute) const {
    return attribute == ATTR_SIZE ? 0 : KxAsset::okToChange(attribute);
}

void KxTargetAsset::setVisibility(int visible) {
    if (icon != nullptr) {
        if (visible == 1)
            icon->show();
        else
            icon->hide();
    }
    KxAsset::setVisibility(visible);
}

void KxTargetAsset::updateCapabilities() { setCapabilityBits(kTargetCapabilities); }

void KxTargetAsset::makeIcon() {
    // The node class must be registered before its first instance; later calls return at once.
    KxTargetIcon::initClass();
    if (icon != nullptr) icon->unref();
    icon = new KxTargetIcon;
    // The asset holds its own reference, given back in the destructor or when the next makeIcon
    // replaces the icon.
    icon->ref();
    icon->show();
    // Marked default, the icon is never written with the page.
    getPropertyTable().set1Value(QbString("icon"), 0, icon);
    // Comes after the value is stored, so that the default mark applies to the new icon.
    getPropertyTable().resetProperty(QbString("icon"));
}

KxCreateTargetAssetCommand::KxCreateTargetAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxAssetCreateCommand(name, meta, "target", 2, 3) {}

const QbString& KxCreateTargetAssetCommand::doGetType() {
    static const QbString name("KxCreateTargetAssetCommand");
    return name;
}
