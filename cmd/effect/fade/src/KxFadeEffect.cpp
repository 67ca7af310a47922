/*
 * Builds fade in and fade out from one clock and one fade sub-effect, and registers both with
 * their create commands. A derived constructor calls build, which adds the sub-effects, fills the
 * property table and routes the two together. The policy and the first-instance flag are static:
 * the first fade that builds fully completes the policy for all later ones. Setting an asset tells
 * the PROTO about group members, and a callback before each write renews that list.
 */
#include <fade/KxFadeEffect.h>

#include <basics/QbCmdRegistryHandle.h>
#include <framework/KxAsset.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/ZvProtoUse.h>

KX_MOTION_SUBEFFECT_SOURCE(KxFadeSubEffect, "fadeProto.wrl", "Fade", KxSubEffect::INSERT_0);
KX_ELEMENT_SOURCE(KxFadeEffect, KxUsesTimerEffect, &KxFadeEffect::createInstance);
KX_ELEMENT_SOURCE(KxFadeInEffect, KxFadeEffect, &KxFadeInEffect::createInstance);
KX_ELEMENT_SOURCE(KxFadeOutEffect, KxFadeEffect, &KxFadeOutEffect::createInstance);

// The numbers are sub-effect indices, 0 for the clock and 1 for the fade, so they depend on the
// order in which genVrml adds them. The second row, for example, runs from the fade back to the
// clock.
const std::array<KxMotionRoute, 3> KxFadeEffect::kRoutes{{
    {0, "fixedDurationFraction", 1, "set_fraction"},
    {1, "start_timer", 0, "start"},
    {0, "stopTime", 1, "stop"},
}};

// True marks an input and false an output. These taps are kept out of the finished policy: start
// on the clock is hidden because a start has to enter through the fade, while stop on the fade
// stays open.
const std::array<KxMotionInternalTap, 4> KxFadeEffect::kInternalTaps{{
    {false, "fraction", 0},
    {true, "set_fraction", 1},
    {true, "start", 0},
    {false, "start_timer", 1},
}};

void RegisterKxFadeDll() {
    const QbString module(KxFadeEffect::kModule);
    KxResourceMgr::Register(module);
    QbCmdRegistryHandle registry;
    registry.registerCmd(new (std::nothrow)
                             KxCreateFadeInCmd(KxCreateFadeInCmd::doGetType(), nullptr));
    registry.registerCmd(new (std::nothrow)
                             KxCreateFadeOutCmd(KxCreateFadeOutCmd::doGetType(), nullptr));
    KxEffectMgr::addEffectType(QbString("KxFadeInEffect"), KxCreateFadeInCmd::doGetType(),
                               &KxFadeEffect::okToApply, module, KxFadeInEffect::kNameId);
    KxEffectMgr::addEffectType(QbString("KxFadeOutEffect"), KxCreateFadeOutCmd::doGetType(),
                               &KxFadeEffect::okToApply, module, KxFadeOutEffect::kNameId);
}
static QbStartupTask kxFadeLibraryTask("FuncRegisterKxFadeDll", 10, &RegisterKxFadeDll);

// The string is built on first use, so registration can ask for it during start-up whatever the
// order of static objects.
const QbString& KxCreateFadeInCmd::doGetType() {
    static const QbString type("KxCreateFadeInCmd");
    return type;
}

const QbString& KxCreateFadeOutCmd::doGetType() {
    static const QbString type("KxCreateFadeOutCmd");
    return type;
}

QbCmd::Result KxCreateFadeInCmd::doExecute() {
    auto* made = new (std::nothrow) KxFadeInEffect(getMetaMgr());
    const Result result = commonExecute(made);
    // The flag is written only to an effect the command really holds; a failed or cancelled run
    // passes its result on untouched.
    if (result != Failed && result != Cancelled && getEffect() != nullptr) {
        if (auto* fade = dynamic_cast<KxFadeEffect*>(getEffect())) fade->setFadeIn();
    }
    return result;
}

KxFadeEffect::KxFadeEffect(KxMetaMgr* meta) : KxUsesTimerEffect(meta) {}

// Without a KxMetaMgr the effect stays empty and isBuiltOK gives 0. The policy is completed after
// genVrml because it needs the built sub-effects; if building fails, the flag stays set and the
// next instance tries again.
void KxFadeEffect::build() {
    if (getMetaMgr() == nullptr) return;
    if (mygIsFirstInstance != 0) setUpEffectPolicy();
    genVrml();
    if (isBuiltOK() != 0 && mygIsFirstInstance != 0) postFirstInstance();
}

// The manager holds a raw pointer to this object, so the callback has to go first. After destroyMe
// this call does nothing.
KxFadeEffect::~KxFadeEffect() {
    listenForWrite(false);
    delete timePage;
}

void KxFadeEffect::destroyMe() {
    listenForWrite(false);
    KxUsesTimerEffect::destroyMe();
}

// Only fade in and fade out are made.
KxElement* KxFadeEffect::createInstance(KxMetaMgr*) { return nullptr; }

void KxFadeEffect::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxMotionFrame::addEffectPage(timePage, QbString("effectkit"), meta, sheet, this);
}

// This page pointer is static and shared by all fades, unlike timePage, which each effect owns and
// deletes.
void KxFadeEffect::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxMotionFrame::addEffectPage(mygInspFadeProp, QbString("effectkit"), meta, sheet, this);
}

unsigned int KxFadeEffect::getTitleId() const {
    return isFadeIn() ? kFadeInTitleId : kFadeOutTitleId;
}

bool KxFadeEffect::isFadeIn() const {
    int value = 0;
    getPropertyTable().getValue(QbString("isFadeIn"), value);
    return value != 0;
}

void KxFadeEffect::setFadeIn() { getPropertyTable().setValue(QbString("isFadeIn"), 1); }

// The clock must come first to get index 0. An early return leaves the table and the routes
// undone.
void KxFadeEffect::genVrml() {
    if (genTimerVrml() == nullptr) return;
    if (!KxMotionFrame::addSubEffects(*this, {new (std::nothrow) KxFadeSubEffect(getMetaMgr())}))
        return;
    setUpPropertyTable();
    addInternalRoutes();
}

void KxFadeEffect::addInternalRoutes() {
    KxMotionFrame::addRoutes(*this, kRoutes);
    // The fraction of the fixed duration is sent only while it is set.
    KxMotionFrame::runFixedDuration(*this);
}

void KxFadeEffect::setUpEffectPolicy() {
    if (mygPolicy) return;
    mygPolicy = new KxEffectPolicy;
    mygPolicy->setModifyFlag(KxEffectPolicy::TRANSPARENCY, 1);
}

// May be called before any fade exists, so it makes the policy itself.
int KxFadeEffect::okToApply(KxAsset* asset) {
    setUpEffectPolicy();
    if (asset != nullptr && asset->isOfType(KxBasicGroupAsset::getClassTypeId()))
        return okToApplyToGroup(asset);
    return mygPolicy->okToApply(asset);
}

// Needs mygPolicy to exist already. An empty group passes, a null member refuses, and the first
// refusal ends the walk: for clear, opaque, clear the third is not asked.
int KxFadeEffect::okToApplyToGroup(KxAsset* group) {
    for (KxAsset* member : static_cast<KxBasicGroupAsset*>(group)->getAssetList()) {
        if (member == nullptr) return 0;
        const int ok = member->isOfType(KxBasicGroupAsset::getClassTypeId())
                           ? okToApplyToGroup(member)
                           : mygPolicy->okToApply(member);
        if (ok == 0) return 0;
    }
    return 1;
}

// Checks the build again because setUpClass calls this without doing so. The flag drops only once
// the policy is complete.
void KxFadeEffect::postFirstInstance() {
    if (isBuiltOK() == 0) return;
    setUpEffectPolicy();
    KxMotionFrame::completePolicy(*this, *mygPolicy, kInternalTaps);
    mygIsFirstInstance = 0;
}

int KxFadeEffect::setUpClass() {
    if (mygIsFirstInstance != 0) setUpEffectPolicy();
    setUpPropertyTable();
    if (mygIsFirstInstance != 0) postFirstInstance();
    return 1;
}

int KxFadeEffect::setAsset(KxAsset* asset, uint32_t slot) {
    if (slot != 0) return 0;
    tellMembers(asset);
    if (asset != nullptr) listenForWrite(true);
    return KxEffect::setAsset(asset, 0);
}

namespace {
// The assets of a group and of its sub-groups, which the fade sets.
void addMembers(const KxBasicGroupAsset& group, std::vector<SoNode*>& out) {
    // Depth first, in list order: a group of first and a sub-group holding second gives first,
    // second. The sub-group's own node is not listed.
    for (KxAsset* member : group.getAssetList()) {
        if (member == nullptr) continue;
        if (member->isOfType(KxBasicGroupAsset::getClassTypeId()))
            addMembers(*static_cast<KxBasicGroupAsset*>(member), out);
        else if (member->getProto() != nullptr)
            out.push_back(member->getProto());
    }
}
}  // namespace

// The published script asks no node for members: a single asset's node
// has no such field, and the optimiser refuses the ask.
// Without an asset the list lets go of the nodes it held.
void KxFadeEffect::tellMembers(KxAsset* asset) {
    const bool group = asset != nullptr && asset->isOfType(KxBasicGroupAsset::getClassTypeId());
    // A null asset leaves isGroup at its last value; a fade never given an asset keeps -1.
    if (asset != nullptr) getPropertyTable().setValue(QbString("isGroup"), group ? 1 : 0);
    auto* list = dynamic_cast<SoMFNode*>(getPropertyTable().getField(QbString("members")));
    if (list == nullptr) return;
    std::vector<SoNode*> members;
    if (group) addMembers(*static_cast<KxBasicGroupAsset*>(asset), members);
    // Emptied first, because setValues does not shorten a list: going from three members to two
    // would keep the old third.
    list->setNum(0);
    if (!members.empty()) list->setValues(0, static_cast<int>(members.size()), members.data());
}

void KxFadeEffect::listenForWrite(bool listen) {
    // Nothing to do if already in the wanted state. This prevents a second registration and
    // ensures writeListener is not null in the removing branch.
    if (listen == (writeListener != nullptr)) return;
    if (listen) {
        KxMetaMgr* meta = getMetaMgr();
        writeListener =
            meta != nullptr ? dynamic_cast<KxEffectMgr*>(meta->getEffectMgr()) : nullptr;
        if (writeListener != nullptr)
            writeListener->addCallback(KxEffectMgr::BEFORE_WRITE_CB, &beforeWriteCB, this);
    } else {
        writeListener->removeCallback(KxEffectMgr::BEFORE_WRITE_CB, &beforeWriteCB, this);
        writeListener = nullptr;
    }
}

// The client data is the pointer given to addCallback, so both must stay KxFadeEffect. Members
// moved into a sub-group since setAsset are picked up here.
void KxFadeEffect::beforeWriteCB(QbCallbackObj*, void* clientData, void*) {
    auto* fade = static_cast<KxFadeEffect*>(clientData);
    fade->tellMembers(fade->getAsset(0));
}

long KxFadeEffect::getTapIndex(TapType type) const {
    return KxMotionFrame::startStopTapIndex(*this, type);
}

// Called here and not in the base constructor, where the virtual setUpPropertyTable would not yet
// reach the fade-in version.
KxFadeInEffect::KxFadeInEffect(KxMetaMgr* meta) : KxFadeEffect(meta) { build(); }

KxElement* KxFadeInEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxFadeInEffect(meta);
}

QbString KxFadeInEffect::getDefaultName() const {
    return KxMotionFrame::moduleString(kModule, kNameId);
}

void KxFadeInEffect::setUpPropertyTable() {
    KxEffect::setUpPropertyTable();
    // Must follow the base set-up, so that a table holding 0 still ends at 1.
    setFadeIn();
}

KxFadeOutEffect::KxFadeOutEffect(KxMetaMgr* meta) : KxFadeEffect(meta) { build(); }

KxElement* KxFadeOutEffect::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxFadeOutEffect(meta);
}

QbString KxFadeOutEffect::getDefaultName() const {
    return KxMotionFrame::moduleString(kModule, kNameId);
}
