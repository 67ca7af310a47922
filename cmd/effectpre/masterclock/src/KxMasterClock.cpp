/*
 * Wraps the clock PROTO as a sub-effect and answers how long it runs. All clocks share one static
 * definition, loaded by a constructor that finds it still null; duration reads and writes then go
 * to the clock's fields by name. Reading and setting take the cases in the same order: fixed
 * duration first, then endless loop, then cycle length.
 */
#include <framework/KxProtoFile.h>
#include <masterclock/KxMasterClock.h>

#include <basics/QbTaskRegistrar.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvProtoDef.h>

const char* const KxMasterClock::mygImplFile = "masterClockProto.wrl";
const char* const KxMasterClock::mygProtoName = "MasterClock";
ZvProtoDef* KxMasterClock::mygProtoDef = nullptr;
// The shared definition's reference goes when the library unloads.
KxProtoDefRelease KxMasterClock::mygProtoDefRelease(KxMasterClock::mygProtoDef);

KX_ELEMENT_SOURCE(KxMasterClock, KxSubEffect, &KxMasterClock::createInstance);

void RegisterKxMasterClockDll() { KxResourceMgr::Register(QbString("masterclock")); }

namespace {

const QbStartupTask masterClockDllRegistrar("FuncRegisterKxMasterClockDll", 10,
                                            &RegisterKxMasterClockDll);

// Field reads bring a connected field up to date first (getValue does).
bool clockBool(const KxSubEffect& clock, const char* name) {
    SoField* field = clock.findFieldByName(QbString(name));
    if (field == nullptr) return false;
    if (field->isOfType(SoSFBool::getClassTypeId()))
        return static_cast<SoSFBool*>(field)->getValue();
    return false;
}

// 0 stands for a missing field or one of another type. The callers compare the direction only with
// 2, so such a clock counts as running one way.
int32_t clockInt(const KxSubEffect& clock, const char* name) {
    SoField* field = clock.findFieldByName(QbString(name));
    if (field == nullptr || !field->isOfType(SoSFInt32::getClassTypeId())) return 0;
    return static_cast<SoSFInt32*>(field)->getValue();
}

SoSFTime* clockTimeField(const KxSubEffect& clock, const char* name) {
    SoField* field = clock.findFieldByName(QbString(name));
    // The type is tested here because the static_cast below checks nothing.
    if (field == nullptr || !field->isOfType(SoSFTime::getClassTypeId())) return nullptr;
    return static_cast<SoSFTime*>(field);
}

double clockSeconds(const KxSubEffect& clock, const char* name) {
    SoSFTime* field = clockTimeField(clock, name);
    if (field == nullptr) return 0;
    long seconds = 0;
    long micro = 0;
    field->getValue().getValue(seconds, micro);
    // 2 whole seconds and 500000 microseconds give 2.5.
    return static_cast<double>(seconds) + static_cast<double>(micro) * 0.000001;
}

void setClockSeconds(const KxSubEffect& clock, const char* name, double seconds) {
    if (SoSFTime* field = clockTimeField(clock, name)) field->setValue(SbTime(seconds));
}
}  // namespace

KxMasterClock::KxMasterClock(KxMetaMgr* meta) : KxSubEffect(meta) {
    // The pointer stays null after a failed load, so the next clock built tries again. The second
    // test reports the failure, but construction still completes: callers must look at the
    // definition before they build the clock.
    if (mygProtoDef == nullptr) loadProtoDef();
    if (mygProtoDef == nullptr)
        KxErrorMgr::postErrorMessage(QbString("fieldsheet"), MSG_PROTO_MISSING, mygProtoName, 0);
}

KxMasterClock::~KxMasterClock() = default;

KxElement* KxMasterClock::createInstance(KxMetaMgr* meta) { return new KxMasterClock(meta); }

void KxMasterClock::loadProtoDef() {
    KxLoadProtoDefInto(mygProtoDef, QbString(mygImplFile), QbString(mygProtoName));
}

float KxMasterClock::getDuration() const {
    // The fixed duration wins over the loop flag: a looping clock fixed to 5 s answers 5, not -1.
    if (clockBool(*this, "fixedDurationFlag"))
        return static_cast<float>(clockSeconds(*this, "fixedDuration"));
    // -1 marks a run without end; callers must not take it for a length.
    if (clockBool(*this, "loop")) return -1;
    const double cycle = clockSeconds(*this, "cycleInterval");
    if (clockInt(*this, "direction") == 2) return static_cast<float>(2 * cycle);
    return static_cast<float>(cycle);
}

void KxMasterClock::setDuration(float seconds) {
    if (clockBool(*this, "fixedDurationFlag")) {
        setClockSeconds(*this, "fixedDuration", seconds);
        return;
    }
    // An endless clock has no length to set, so the call changes nothing.
    if (clockBool(*this, "loop")) return;
    // A direction-2 cycle runs twice, so it gets half the duration and
    // getDuration reads back what was set.
    const double cycle = clockInt(*this, "direction") == 2 ? seconds / 2.0 : seconds;
    // With direction 2, 3 s are stored as a cycle of 1.5 s.
    setClockSeconds(*this, "cycleInterval", cycle);
}
