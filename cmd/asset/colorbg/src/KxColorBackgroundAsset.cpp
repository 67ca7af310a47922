/*
 * Turns an asset's colours and gradient direction into the sky colours, sky angles and rotation of
 * its proto. Everything ends in update, which reads the property table and writes the underscored
 * fields back to it. readCamera collects the field of view and the page size from the document and
 * hands them to the two setters, which call update in turn. Manager callbacks drive this later on:
 * a changed appearance leads to update, a changed camera or a selection of this asset to
 * readCamera. The callbacks carry a bare pointer to the asset, so they have to be removed before
 * it goes away.
 */
#include <colorbg/KxColorBackgroundAsset.h>
#include <colorbg/KxColorBackgroundPropPage.h>
#include <framework/KxDocServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SbColor.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SoMFColor.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvSearchAction.h>

#include <cmath>
#include <numbers>

namespace {
constexpr unsigned long kColorBGMissingProtoMessage = 19;
constexpr unsigned int kColorBGDefaultNameString = 33;
// Attributes 4, 14, 18, 19 and 20.
constexpr uint32_t kColorBGCapabilities = 0x1C40008;
constexpr double kColorBGHalfPi = std::numbers::pi / 2;
// The float nearest -pi/2: a quarter turn of the sky for a horizontal gradient.
constexpr float kColorBGQuarterTurn = -1.5707964f;

// The document's node of that name and type, or null.
SoNode* colorBGDocNode(KxMetaMgr* meta, const char* name, SoType type) {
    KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr;
    ZvGroup* root = doc != nullptr ? doc->getPublishRoot() : nullptr;
    if (root == nullptr) return nullptr;
    ZvSearchAction search;
    search.setName(SbName(name));
    // Matches by name alone; the type is checked on the node found, so a first match of another
    // type gives null and not a further search.
    search.setFind(SoSearchAction::FIND_NAME);
    search.setInterest(SoSearchAction::SEARCH_FIRST);
    // Also looks into children that a normal traversal skips, such as those a switch has turned
    // off.
    search.setSearchingAll(TRUE);
    search.apply(root);
    // The path belongs to the search action and ends with it. The node stays in the scene and is
    // returned without a reference, so callers use it straight away.
    SoPath* path = search.getPath();
    const int length = path != nullptr ? path->getFullLength() : 0;
    SoNode* node = length > 0 ? path->getNode(length - 1) : nullptr;
    return node != nullptr && node->isOfType(type) ? node : nullptr;
}

template <class Field>
Field* colorBGField(KxPropertyTable& table, const char* name) {
    // The type check makes the cast valid; a missing field or one of another type gives null, and
    // update then leaves it out.
    SoField* field = table.getField(QbString(name));
    return field != nullptr && field->isOfType(Field::getClassTypeId()) ? static_cast<Field*>(field)
                                                                        : nullptr;
}
}  // namespace

KX_ELEMENT_SOURCE(KxColorBackgroundAsset, KxBackgroundAsset,
                  &KxColorBackgroundAsset::createInstance);
KX_ASSET_LIBRARY(Background, "background");

const QbString KxColorBackgroundAsset::mygImplFile("colorBGProto.wrl");
const QbString KxColorBackgroundAsset::mygProtoName("ColorBackground");
ZvProtoDef* KxColorBackgroundAsset::mygProtoDef = nullptr;
KxColorBackgroundPropPage* KxColorBackgroundAsset::mygInspMainProp = nullptr;
static KxAssetFrame::ProtoDefRelease kxColorBGProtoRelease(KxColorBackgroundAsset::mygProtoDef);

KxColorBackgroundAsset::KxColorBackgroundAsset(KxMetaMgr* meta) : KxBackgroundAsset(meta) {
    // getDllName is virtual, but during construction it resolves to this class's version.
    KxAssetFrame::requireProtoDef(mygProtoDef, mygImplFile, mygProtoName, getDllName(),
                                  kColorBGMissingProtoMessage);
    setTangible(false);
}

// Only the asset's own page is deleted. The inspector page is static and shared by all colour
// backgrounds, so it must outlive any one of them.
KxColorBackgroundAsset::~KxColorBackgroundAsset() { delete page; }

KxElement* KxColorBackgroundAsset::createInstance(KxMetaMgr* meta) {
    // A failed allocation gives null instead of an exception.
    return new (std::nothrow) KxColorBackgroundAsset(meta);
}

void KxColorBackgroundAsset::loadProtoDef() {
    KxAssetFrame::loadProtoDef(mygProtoDef, mygImplFile, mygProtoName);
}

QbString KxColorBackgroundAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), kColorBGDefaultNameString);
}

void KxColorBackgroundAsset::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(page, getDllName(), meta, sheet, this);
}

void KxColorBackgroundAsset::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(mygInspMainProp, getDllName(), meta, sheet, this);
}

// The base class goes first, because the route and update work on the proto and its fields. Until
// a field of view has been set, update writes the colours and the rotation of a gradient but no
// angles.
void KxColorBackgroundAsset::genVrml() {
    KxAsset::genVrml();
    addBindRoute();
    // Nothing else registers a new asset's callbacks.
    addCallbacks();
    update();
}

int KxColorBackgroundAsset::reconnect(ZvCullingGroup* root, long fileVersion) {
    if (!KxAsset::reconnect(root, fileVersion)) return 0;
    // Only the route is made again here; the sky fields are not recomputed.
    addBindRoute();
    return 1;
}

void KxColorBackgroundAsset::addBindRoute() {
    // SoNode accepts whatever type of node bears the name; the field lookup below decides whether
    // it can be used.
    SoNode* background =
        colorBGDocNode(getMetaMgr(), "DOC__DEF_BACKGROUND", SoNode::getClassTypeId());
    SoField* from = background != nullptr
                        ? KxElement::findFieldByName(QbString("isBound"), background)
                        : nullptr;
    SoField* to = getProto() != nullptr
                      ? KxElement::findFieldByName(QbString("defaultBGBindEvent"), getProto())
                      : nullptr;
    // If either end is missing, no route is made and nothing is reported.
    if (from != nullptr && to != nullptr) ZvRoute::add(from, to, TRUE, TRUE, TRUE);
}

// Any value but 1 passes null to the asset manager. Without a KxAssetMgr only the base class's
// part runs.
void KxColorBackgroundAsset::setVisibility(int visible) {
    if (auto* assets = dynamic_cast<KxAssetMgr*>(
            getMetaMgr() != nullptr ? getMetaMgr()->getAssetMgr() : nullptr))
        assets->bindBackground(visible == 1 ? this : nullptr);
    KxAsset::setVisibility(visible);
}

void KxColorBackgroundAsset::updateCapabilities() { setCapabilityBits(kColorBGCapabilities); }

void KxColorBackgroundAsset::addCallbacks() {
    KxMetaMgr* meta = getMetaMgr();
    // A second call must not register again, or each event would arrive twice.
    if (callbacksAdded || meta == nullptr) return;
    callbacksAdded = true;
    if (QbMgr* selection = meta->getSelectionMgr())
        selection->addCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB, this);
    if (QbMgr* assets = meta->getAssetMgr()) {
        assets->addCallback(KxAssetMgr::ASSET_APPEARANCE_CHANGED_CB, &appearanceChangedCB, this);
        assets->addCallback(KxAssetMgr::ASSET_CAMERA_CHANGED_CB, &cameraChangedCB, this);
    }
}

// Mirrors addCallbacks entry by entry, with the same function and client pointer, so a callback
// added there needs its counterpart here. Further calls do nothing.
void KxColorBackgroundAsset::removeCallbacks() {
    KxMetaMgr* meta = getMetaMgr();
    if (!callbacksAdded || meta == nullptr) return;
    callbacksAdded = false;
    if (QbMgr* selection = meta->getSelectionMgr())
        selection->removeCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &selectionChangedCB, this);
    if (QbMgr* assets = meta->getAssetMgr()) {
        assets->removeCallback(KxAssetMgr::ASSET_APPEARANCE_CHANGED_CB, &appearanceChangedCB, this);
        assets->removeCallback(KxAssetMgr::ASSET_CAMERA_CHANGED_CB, &cameraChangedCB, this);
    }
}

void KxColorBackgroundAsset::destroyMe() {
    // A destroyed asset must not be called back by the managers it outlives.
    removeCallbacks();
    KxBackgroundAsset::destroyMe();
}

void KxColorBackgroundAsset::setFieldOfView(float radians) {
    fieldOfView = radians;
    update();
}

void KxColorBackgroundAsset::setDocSize(unsigned long width, unsigned long height) {
    docWidth = width;
    docHeight = height;
    update();
}

void KxColorBackgroundAsset::update() {
    KxPropertyTable& props = getPropertyTable();
    // -1 means a single colour, 0 a horizontal gradient and 1 a vertical one.
    int direction = -1;
    props.getValue(QbString("gradientDirection"), direction);
    auto* skyColor = colorBGField<SoMFColor>(props, "_skyColor");
    auto* skyAngle = colorBGField<SoMFFloat>(props, "_skyAngle");
    if (direction == -1) {
        SbColor colour(0, 0, 0);
        props.getValue(QbString("diffuseColor"), colour);
        if (skyColor != nullptr) skyColor->setValue(colour);
        // One sky colour goes with no angles; those of an earlier gradient must not stay behind.
        if (skyAngle != nullptr) skyAngle->setNum(0);
    } else {
        SbColor bottomOrLeft(0, 0, 0);
        SbColor topOrRight(0, 0, 0);
        props.getValue(QbString("bottomOrLeftGradColor"), bottomOrLeft);
        props.getValue(QbString("topOrRightGradColor"), topOrRight);
        if (skyColor != nullptr) {
            // Sky colours run from the zenith downwards, and three of them need two angles. Giving
            // the top colour twice keeps it even down to the first angle, so the blend to the
            // bottom colour lies wholly between the two angles.
            skyColor->set1Value(0, topOrRight);
            skyColor->set1Value(1, topOrRight);
            skyColor->set1Value(2, bottomOrLeft);
        }
        if (fieldOfView > 0) {
            // The field of view covers the shorter side of the page. Scaling the tangent of its
            // half by the ratio of the sides gives the half angle of the longer one.
            const double t = std::tan(double(fieldOfView) / 2);
            const double w = double(docWidth);
            const double h = double(docHeight);
            // Stays 0 for a direction other than 0 and 1, which puts both angles on the horizon.
            // With both sides 0 neither comparison below holds, so 0 / 0 is never formed and half
            // the field of view is used.
            float a = 0;
            // The band spans the longer side of the page; a zero side gives
            // an infinite quotient, whose arc tangent is a quarter turn.
            if (direction == 0)
                a = docHeight < docWidth ? float(std::atan((w / h) * t)) : fieldOfView / 2;
            else if (direction == 1)
                a = docWidth < docHeight ? float(std::atan((h / w) * t)) : fieldOfView / 2;
            if (skyAngle != nullptr) {
                // The band lies evenly about the horizon, at pi/2. For a vertical gradient with a
                // field of view of 0.7854 on a page of 600 by 900, t is 0.4142, times 1.5 is
                // 0.6213, and a is 0.556, so the angles are about 1.015 and 2.127. On a page of
                // 800 by 600, a is just 0.3927.
                skyAngle->set1Value(0, float(kColorBGHalfPi - a));
                skyAngle->set1Value(1, float(kColorBGHalfPi + a));
            }
        }
    }
    // Written in every mode, so that leaving a horizontal gradient takes the turn back. The
    // negative quarter turn about z carries the top of the sky to the right, which is why one
    // colour serves as top or right.
    props.setValue(QbString("_rotation"),
                   SbRotation(SbVec3f(0, 0, 1), direction == 0 ? kColorBGQuarterTurn : 0.0f));
}

void KxColorBackgroundAsset::readCamera() {
    KxMetaMgr* meta = getMetaMgr();
    if (SoNode* viewpoint = colorBGDocNode(meta, "DOC__DEF_VIEWPOINT", SoNode::getClassTypeId())) {
        SoField* field = KxElement::findFieldByName(QbString("fieldOfView"), viewpoint);
        if (field != nullptr && field->isOfType(SoSFFloat::getClassTypeId())) {
            // Brings a connected field up to date before its value is read.
            if (field->isConnected()) field->evaluate();
            setFieldOfView(static_cast<SoSFFloat*>(field)->getValue());
        }
    }
    // Whichever of the viewpoint and the page size cannot be found keeps its earlier value. When
    // both are found update runs twice, and the second run sees both new values.
    if (auto* properties = dynamic_cast<KxDocPropertiesMgr*>(
            meta != nullptr ? meta->getDocPropertiesMgr() : nullptr))
        setDocSize(properties->getWidth(), properties->getHeight());
}

void KxColorBackgroundAsset::appearanceChangedCB(QbCallbackObj*, void* clientData, void* callData) {
    auto* self = static_cast<KxColorBackgroundAsset*>(clientData);
    // The call data is compared as a KxAsset pointer, since the address of a base can differ from
    // that of the whole object. Changes to other assets are ignored.
    if (callData == static_cast<void*>(static_cast<KxAsset*>(self))) self->update();
}

// Takes no notice of the call data: each registered background reads the camera again.
void KxColorBackgroundAsset::cameraChangedCB(QbCallbackObj*, void* clientData, void*) {
    static_cast<KxColorBackgroundAsset*>(clientData)->readCamera();
}

void KxColorBackgroundAsset::selectionChangedCB(QbCallbackObj* sender, void* clientData, void*) {
    auto* self = static_cast<KxColorBackgroundAsset*>(clientData);
    auto* selection = dynamic_cast<KxSelectionMgr*>(sender);
    if (selection == nullptr || !selection->elementIsSelected(self->getId())) return;
    KxSelectableElement* first = nullptr;
    // Looks for the first background in selection order. With several selected, each gets this
    // callback but only the first goes on, so they do not compete to be bound.
    for (unsigned long i = 0; i < selection->numSelectedElems() && first == nullptr; ++i) {
        KxSelectableElement* element = selection->getSelectedElement(int(i));
        if (dynamic_cast<KxBackgroundAsset*>(element) != nullptr) first = element;
    }
    if (first != self) return;
    // The sky is fitted to the camera before the background is shown.
    self->readCamera();
    if (auto* assets = dynamic_cast<KxAssetMgr*>(
            self->getMetaMgr() != nullptr ? self->getMetaMgr()->getAssetMgr() : nullptr))
        assets->bindBackground(self);
}

KxCreateColorBGAssetCommand::KxCreateColorBGAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxAssetCreateCommand(name, meta, "background", 17, 18) {}

const QbString& KxCreateColorBGAssetCommand::doGetType() {
    // Built on the first call, so it does not depend on the order in which statics of different
    // files are initialised, and the reference stays valid afterwards.
    static const QbString name("KxCreateColorBGAssetCommand");
    return name;
}
