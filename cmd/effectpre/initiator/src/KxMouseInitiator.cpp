/*
 * Builds an effect around one "MouseInitiator" instance and wires that instance to the touch
 * sensor of the asset in slot 0. The constructor makes the instance through genVrml; setAsset
 * later moves the sensor, the routes and the rename callback from the old asset to the new one,
 * with updateRoutes doing the wiring in both directions. Instances share one policy, completed by
 * the first instance that has its sub-effect, and one inspector page. The create command at the
 * end builds a new initiator and hands it to commonExecute.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffectPolicy.h>
#include <initiator/KxInitiatorSubEffects.h>
#include <initiator/KxMouseInitiator.h>
#include <initiator/KxMousePropPage.h>
#include <managers/KxCPropertySheet.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/ZvRoute.h>

#include <new>
#include <string_view>

namespace {
constexpr unsigned int kMouseDefaultNameString = 5;
constexpr unsigned int kMouseCmdNameString = 3;
constexpr unsigned int kMouseCmdToolTipString = 4;

// The touch sensor's events into the instance, then its enabling back.
struct MouseRoute {
    const char* sensorField;
    const char* instanceField;
    bool intoSensor;
};
// The first four rows run from sensor to instance, for example isOver into _isOver; the last runs
// the other way, from _enabled_changed into the sensor's set_enabled.
constexpr MouseRoute kMouseRoutes[] = {
    {"isOver", "_isOver", false},
    {"isActive", "_isActive", false},
    {"hitPoint_changed", "_set_hitPoint", false},
    {"hitTexCoord_changed", "_set_hitTexCoord", false},
    {"set_enabled", "_enabled_changed", true},
};

// The sensor keeps "enabled" as an exposed field: its input answers to the
// plain name.
SoField* mouseSensorField(KxAsset* asset, const char* name) {
    // The full name is tried first; if it is not found, "set_enabled" loses its four-character
    // prefix and is looked up as "enabled". Null means neither name exists.
    SoField* field = asset->findTouchSensorField(name);
    if (field == nullptr && std::string_view(name).starts_with("set_"))
        field = asset->findTouchSensorField(name + 4);
    return field;
}
}  // namespace

KX_ELEMENT_SOURCE(KxMouseInitiator, KxEffect, &KxMouseInitiator::createInstance);
KX_FAMILY_SUBEFFECT_SOURCE(KxMouseSubEffect, "mouseInitiatorProto.wrl", "MouseInitiator");
// The resource module serves all three initiators.
void RegisterKxInitiatorDll() { KxResourceMgr::Register(QbString("initiator")); }
static KxSubEffectFamily::LibraryTask kxInitiatorDllTask("FuncRegisterKxInitiatorDll", 10,
                                                         &RegisterKxInitiatorDll);

QbPtrTo<KxEffectPolicy> KxMouseInitiator::mygPolicy;
// Stays 1 until an instance with its sub-effect has added its interface to the policy. A missing
// PROTO leaves it at 1, so a later instance tries again.
int KxMouseInitiator::mygIsFirstInstance = 1;
QbPtrTo<KxMousePropPage> KxMouseInitiator::mygInspMouseProp;

KxMouseInitiator::KxMouseInitiator(KxMetaMgr* meta) : KxEffect(meta) {
    setIsInitiator(1);
    if (meta == nullptr) return;
    // The policy must exist before postFirstInstance writes into it, and genVrml must have added
    // the sub-effect whose interface is written.
    if (mygIsFirstInstance == 1) setUpEffectPolicy();
    genVrml();
    if (getNumSubEffects() == 1 && mygIsFirstInstance == 1) postFirstInstance();
}

KxMouseInitiator::~KxMouseInitiator() { delete page; }

KxElement* KxMouseInitiator::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxMouseInitiator(meta);
}

QbString KxMouseInitiator::getDefaultName() const {
    return KxSubEffectFamily::moduleString("initiator", kMouseDefaultNameString);
}

void KxMouseInitiator::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    if (page == nullptr) page = new KxMousePropPage(getDllName());
    if (sheet != nullptr) sheet->AddPropertyPage(page);
    page->setMetaMgr(meta);
    page->setEffect(this);
}

void KxMouseInitiator::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    // One page serves the inspector for the whole class, so setEffect below has to point it at
    // this initiator on each call. The property sheet page, by contrast, belongs to the instance
    // and is deleted with it.
    if (!mygInspMouseProp) mygInspMouseProp = new KxMousePropPage(getDllName());
    if (sheet != nullptr) sheet->AddPropertyPage(mygInspMouseProp.get());
    mygInspMouseProp->setMetaMgr(meta);
    mygInspMouseProp->setEffect(this);
}

void KxMouseInitiator::setUpEffectPolicy() {
    // okToApply also comes through here, possibly before an instance exists, so a second call must
    // leave the existing policy untouched.
    if (mygPolicy) return;
    mygPolicy = new KxEffectPolicy;
    mygPolicy->setModifyFlag(KxEffectPolicy::POINTER_SENSOR, TRUE);
    // The asset is the initiator's own: no field of the instance receives it.
    mygPolicy->addAsset("", -1, KxAsset::getClassTypeId());
}

void KxMouseInitiator::postFirstInstance() {
    for (uint32_t i = 0; i < getNumSubEffects(); ++i)
        getSubEffect(i)->addInterfaceToPolicy(*mygPolicy, static_cast<int>(i));
    mygIsFirstInstance = 0;
}

int KxMouseInitiator::setUpClass() {
    if (mygIsFirstInstance == 1) setUpEffectPolicy();
    setUpPropertyTable();
    if (mygIsFirstInstance == 1 && getNumSubEffects() == 1) postFirstInstance();
    return 1;
}

void KxMouseInitiator::genVrml() {
    auto* sub = new KxMouseSubEffect(getMetaMgr());
    // The sub-effect's constructor has already tried to read the definition and reported a
    // failure. Returning without adding it leaves the count at 0, which isBuiltOK reports as not
    // built.
    if (sub->getProtoDef() == nullptr) {
        sub->destroy();
        delete sub;
        return;
    }
    sub->genVrml();
    addSubEffect(sub);
    setUpPropertyTable();
    addInternalRoutes();
}

int KxMouseInitiator::setAsset(KxAsset* asset, uint32_t slot) {
    if (slot != 0) return 0;
    // The old asset is let go before the base class stores the new one, because updateRoutes finds
    // its asset through getAsset(0). A null asset therefore just disconnects the initiator.
    if (KxAsset* old = getAsset(0)) {
        old->removeCallback(KxSelectableElement::ELEMENT_CHANGED_CB, &primaryAssetChangedCB, this);
        updateRoutes(0);
    }
    const int result = KxEffect::setAsset(asset, 0);
    if (asset != nullptr) {
        asset->addCallback(KxSelectableElement::ELEMENT_CHANGED_CB, &primaryAssetChangedCB, this);
        updateRoutes(1);
    }
    return result;
}

void KxMouseInitiator::updateRoutes(int connect) {
    KxAsset* asset = getAsset(0);
    KxSubEffect* sub = getSubEffect(0);
    if (asset == nullptr) return;
    // The sensor has to be on the asset before its fields can be looked up for the routes. When
    // disconnecting, the order is reversed: the routes go first and the sensor last, since
    // removing a route needs the fields at both ends.
    if (connect != 0) asset->insertTouchSensor();
    if (sub != nullptr && asset->getTouchSensor() != nullptr) {
        for (const MouseRoute& r : kMouseRoutes) {
            SoField* sensor = mouseSensorField(asset, r.sensorField);
            SoField* instance = sub->findFieldByName(QbString(r.instanceField));
            if (sensor == nullptr || instance == nullptr) continue;
            SoField* from = r.intoSensor ? instance : sensor;
            SoField* to = r.intoSensor ? sensor : instance;
            if (connect != 0)
                ZvRoute::add(from, to, TRUE, TRUE, TRUE);
            else
                ZvRoute::remove(from, to);
        }
    }
    if (connect == 0) asset->removeTouchSensor();
}

void KxMouseInitiator::primaryAssetChangedCB(QbCallbackObj*, void* initiator, void*) {
    auto* self = static_cast<KxMouseInitiator*>(initiator);
    KxAsset* asset = self->getAsset(0);
    if (asset != nullptr) {
        const QbString name = asset->getName();
        // Listeners are told only when the name differs from the last one seen. With nothing seen
        // yet, a first event from an asset named "Box" is passed on, and a second one with the
        // same name stops here.
        if (name == self->lastAssetName) return;
        self->lastAssetName = name;
    } else {
        if (self->lastAssetName.getLength() == 0) return;
        self->lastAssetName = QbString();
    }
    self->callCallbacks(KxSelectableElement::ELEMENT_CHANGED_CB, self);
}

int KxMouseInitiator::okToApply(KxAsset* asset) {
    setUpEffectPolicy();
    if (asset == nullptr) return 0;
    // The type test refuses an asset that has a mouse initiator before the policy is asked, which
    // keeps the limit of one per asset.
    for (KxEffect* effect : asset->getEffectList())
        if (effect != nullptr && effect->getTypeId() == getClassTypeId()) return 0;
    return mygPolicy->okToApply(asset);
}

KxCreateMouseInitiatorCmd::KxCreateMouseInitiatorCmd(const QbString& name, KxMetaMgr* meta)
    : KxCreateEffectCommand(name, meta) {
    setLocalName(QbString("initiator"), kMouseCmdNameString);
    setToolTip(QbString("initiator"), kMouseCmdToolTipString);
}

const QbString& KxCreateMouseInitiatorCmd::doGetType() {
    static const QbString type("KxCreateMouseInitiatorCmd");
    return type;
}

bool KxCreateMouseInitiatorCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCreateEffectCommand::isOfType(name);
}

QbCmd* KxCreateMouseInitiatorCmd::clone() const {
    return new (std::nothrow) KxCreateMouseInitiatorCmd(*this);
}

// The constructor builds the instance at once when the command has a meta manager, so
// commonExecute receives an initiator that still lacks its asset.
QbCmd::Result KxCreateMouseInitiatorCmd::doExecute() {
    return commonExecute(new (std::nothrow) KxMouseInitiator(getMetaMgr()));
}
