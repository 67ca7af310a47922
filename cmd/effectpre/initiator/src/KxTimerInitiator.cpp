/*
 * Builds an effect whose single sub-effect is a master clock, set to loop from the start of the
 * world. The constructor calls genVrml, which adds the clock and writes its first settings through
 * the property table; the property pages are then pointed at the initiator to edit it. The policy
 * and the inspector page are shared by the class, and the first instance that has its clock
 * completes the policy. The create command wraps the construction for the command system.
 */
#include <framework/KxEffectPolicy.h>
#include <framework/KxPropertyTable.h>
#include <initiator/KxSubEffectFamily.h>
#include <initiator/KxTimerInitiator.h>
#include <initiator/KxTimerPropPage.h>
#include <managers/KxCPropertySheet.h>
#include <masterclock/KxMasterClock.h>

#include <new>

namespace {
constexpr unsigned int kTimerDefaultNameString = 9;
constexpr unsigned int kTimerCmdNameString = 7;
constexpr unsigned int kTimerCmdToolTipString = 8;
constexpr int kTimerFirstInterval = 6;
}  // namespace

KX_ELEMENT_SOURCE(KxTimerInitiator, KxEffect, &KxTimerInitiator::createInstance);

QbPtrTo<KxEffectPolicy> KxTimerInitiator::mygPolicy;
// Cleared only once a clock has added its interface to the policy, so an instance without a clock
// leaves the work to a later one.
int KxTimerInitiator::mygIsFirstInstance = 1;
QbPtrTo<KxTimerPropPage> KxTimerInitiator::mygInspTimerProp;

KxTimerInitiator::KxTimerInitiator(KxMetaMgr* meta) : KxEffect(meta) {
    setIsInitiator(1);
    if (meta == nullptr) return;
    if (mygIsFirstInstance == 1) setUpEffectPolicy();
    genVrml();
    if (getNumSubEffects() == 1 && mygIsFirstInstance == 1) postFirstInstance();
}

KxTimerInitiator::~KxTimerInitiator() { delete page; }

KxElement* KxTimerInitiator::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxTimerInitiator(meta);
}

QbString KxTimerInitiator::getDefaultName() const {
    return KxSubEffectFamily::moduleString("initiator", kTimerDefaultNameString);
}

void KxTimerInitiator::setUpEffectPolicy() {
    if (!mygPolicy) mygPolicy = new KxEffectPolicy;
}

void KxTimerInitiator::postFirstInstance() {
    // Callers check for exactly one sub-effect first, which makes index 0 valid here.
    getSubEffect(0)->addInterfaceToPolicy(*mygPolicy, 0);
    mygIsFirstInstance = 0;
}

int KxTimerInitiator::setUpClass() {
    if (mygIsFirstInstance == 1) setUpEffectPolicy();
    setUpPropertyTable();
    if (mygIsFirstInstance == 1 && getNumSubEffects() == 1) postFirstInstance();
    return 1;
}

int KxTimerInitiator::okToApply(KxAsset* asset) {
    // Creates the policy if needed, so the test can be asked before the first timer exists.
    setUpEffectPolicy();
    return mygPolicy->okToApply(asset);
}

void KxTimerInitiator::genVrml() {
    auto* clock = new KxMasterClock(getMetaMgr());
    // Without its definition the clock is destroyed before it is added, and the effect stays
    // empty, so isBuiltOK returns 0.
    if (clock->getProtoDef() == nullptr) {
        clock->destroy();
        delete clock;
        return;
    }
    clock->genVrml();
    addSubEffect(clock);
    setUpPropertyTable();
    // Integers are stored in the clock fields' own types: 6 is 6.0 seconds.
    KxPropertyTable& properties = getPropertyTable();
    // These values go through the property table, so they must follow addSubEffect and
    // setUpPropertyTable. Without variation, cycles begin 0, 6 and 12 seconds after the world
    // starts.
    properties.setValue(QbString("fixedDurationFlag"), 0);
    properties.setValue(QbString("cycleInterval"), kTimerFirstInterval);
    properties.setValue(QbString("loop"), 1);
    properties.setValue(QbString("runAtStartup"), 1);
    addInternalRoutes();
}

void KxTimerInitiator::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    // Made on first request and kept for later sheets; the destructor deletes it.
    if (page == nullptr) page = new KxTimerPropPage(getDllName());
    if (sheet != nullptr) sheet->AddPropertyPage(page);
    page->setMetaMgr(meta);
    page->setEffect(this);
}

void KxTimerInitiator::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    if (!mygInspTimerProp) mygInspTimerProp = new KxTimerPropPage(getDllName());
    if (sheet != nullptr) sheet->AddPropertyPage(mygInspTimerProp.get());
    mygInspTimerProp->setMetaMgr(meta);
    // The shared page still refers to the initiator shown before, so it is switched to this one on
    // each call.
    mygInspTimerProp->setEffect(this);
}

KxCreateTimerInitiatorCmd::KxCreateTimerInitiatorCmd(const QbString& name, KxMetaMgr* meta)
    : KxCreateEffectCommand(name, meta) {
    setLocalName(QbString("initiator"), kTimerCmdNameString);
    setToolTip(QbString("initiator"), kTimerCmdToolTipString);
}

const QbString& KxCreateTimerInitiatorCmd::doGetType() {
    // A local static is built on first use, so the name is ready even if another file's start-up
    // code asks for it.
    static const QbString type("KxCreateTimerInitiatorCmd");
    return type;
}

bool KxCreateTimerInitiatorCmd::isOfType(const QbString& name) const {
    // The command also answers to the type names of its base classes.
    return name == doGetType() || KxCreateEffectCommand::isOfType(name);
}

QbCmd* KxCreateTimerInitiatorCmd::clone() const {
    return new (std::nothrow) KxCreateTimerInitiatorCmd(*this);
}

QbCmd::Result KxCreateTimerInitiatorCmd::doExecute() {
    return commonExecute(new (std::nothrow) KxTimerInitiator(getMetaMgr()));
}
