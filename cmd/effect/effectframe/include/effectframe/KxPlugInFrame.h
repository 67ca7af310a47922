#pragma once
// What the effect plug-in libraries share beyond the motion-effect frame:
// the registration task under the library's own function name and name
// string, the set-field commands one user action makes, and the
// oscillation effects (shakes and sways): the clock and own PROTO joined by
// fixed routes, the clock's cycle, the taps and the two timing pages.
//
// An oscillation library derives its effect from KxOscillationEffect and
// gives, as statics of the effect class: kModule, kNameId,
// kModifyAttributes, SubEffect and GenPage (see KxMotionFrame.h).

#include <effectkit/KxTimingPropPages.h>
#include <motionkit/KxMotionFrame.h>

#include <cstdint>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

class KxCmd;
class KxMetaMgr;
class SbVec3f;

// The registration task of a plug-in, "Func<Function>" (10): the module, a
// prototype of `CmdClass` named by its doGetType, and the effect type
// "<EffectClass>" with `EffectClass::okToApply` and string `nameId`.
#define KX_PLUGIN_LIBRARY(Function, module, nameId, EffectClass, CmdClass)                     \
    void Function() {                                                                          \
        KxMotionFrame::registerLibrary(                                                        \
            module, new (std::nothrow) CmdClass(CmdClass::doGetType(), nullptr), #EffectClass, \
            CmdClass::doGetType(), &EffectClass::okToApply, nameId);                           \
    }                                                                                          \
    static QbStartupTask kxPlugInTaskFor##Function("Func" #Function, 10, &Function)

// The field commands of one user action on one effect: only values that
// differ from the effect's are kept, and run() executes them as one chain
// (one undo step; the document becomes modified).
class KxFieldChanges {
public:
    explicit KxFieldChanges(KxEffect& effect);
    ~KxFieldChanges();
    KxFieldChanges(const KxFieldChanges&) = delete;
    KxFieldChanges& operator=(const KxFieldChanges&) = delete;

    // Names the commands in the undo menu with strings of `module`.
    void setNames(const QbString& module, unsigned int nameId, unsigned int tipId);
    void setInt(const char* field, int value);
    // `always`: kept even when the value is the stored one (a float edit
    // makes a command on every applied value).
    void setFloat(const char* field, float value, bool always = false);
    void setVec3f(const char* field, const SbVec3f& value);
    // Any other command (a limit command), run after the field commands.
    void add(KxCmd* cmd);

    bool empty() const { return cmds.empty(); }
    // False when nothing ran (no change, no command manager, refused).
    bool run();

private:
    void keep(KxCmd* cmd, const char* field);

    KxEffect& effect;
    QbString module;
    unsigned int nameId = 0;
    unsigned int tipId = 0;
    std::vector<KxCmd*> cmds;
};

// Angles are stored in radians and shown in degrees, with pi as the pages
// have always taken it.
namespace KxAngleUnits {
inline constexpr double kPi = 3.14159265;
inline float toDegrees(float radians) { return static_cast<float>(radians * 180.0 / kPi); }
inline float toRadians(float degrees) { return static_cast<float>(degrees * kPi / 180.0); }
}  // namespace KxAngleUnits

namespace KxOscillation {
// Seconds of one clock cycle of a new effect.
inline constexpr double kShakeCycle = 2.0;
inline constexpr double kSwayCycle = 2.5;
inline constexpr uint32_t kSubEffectCount = 2;

// own start -> clock start, clock stop time -> own stop, the clock's
// fraction to the own fraction (and key swap of a shake), the damping.
std::span<const KxMotionRoute> routes(bool shake);
// The endpoints of those routes, which the wiring does not offer.
std::span<const KxMotionInternalTap> internalTaps(bool shake);
// The clock's "cycleInterval" and "loop": the effect runs cycle after cycle
// until it is stopped or its timing page gives it a duration.
void setUpClock(KxEffect& effect, double seconds);
}  // namespace KxOscillation

// The timing pages of the shakes (template 441) and sways (444).
class KxShakeTimingPropPage : public KxJitterTimingPropPage {
public:
    static constexpr unsigned int templateId = 441;
    explicit KxShakeTimingPropPage(const QbString& module)
        : KxJitterTimingPropPage(module, templateId) {}
};

class KxSwayTimingPropPage : public KxWaverTimingPropPage {
public:
    static constexpr unsigned int templateId = 444;
    explicit KxSwayTimingPropPage(const QbString& module)
        : KxWaverTimingPropPage(module, templateId) {}
};

// A shake (random steps, cycle 2 s, start and stop taps only) or a sway
// (smooth sweep, cycle 2.5 s, all six clock taps).
template <class Derived, bool Shake>
class KxOscillationEffect : public KxMotionEffect<Derived, KxUsesTimerEffect> {
    using Frame = KxMotionEffect<Derived, KxUsesTimerEffect>;

public:
    static constexpr bool kIsShake = Shake;
    static constexpr uint32_t kSubEffectCount = KxOscillation::kSubEffectCount;
    using TimePage = std::conditional_t<Shake, KxShakeTimingPropPage, KxSwayTimingPropPage>;

    void genVrml() override {
        if (this->genTimerVrml() == nullptr) return;
        if (!KxMotionFrame::addSubEffects(
                *this, {new (std::nothrow) typename Derived::SubEffect(this->getMetaMgr())}))
            return;
        this->setUpPropertyTable();
        KxOscillation::setUpClock(*this,
                                  Shake ? KxOscillation::kShakeCycle : KxOscillation::kSwayCycle);
        addInternalRoutes();
    }
    int setUpClass() override { return this->setUpClassFrame(false); }
    int isBuiltOK() override { return this->getNumSubEffects() == kSubEffectCount ? 1 : 0; }
    long getTapIndex(KxEffect::TapType type) const override {
        if constexpr (Shake) return KxMotionFrame::startStopTapIndex(*this, type);
        return KxUsesTimerEffect::getTapIndex(type);
    }
    // Slot 0 only.
    int setAsset(KxAsset* asset, uint32_t slot) override {
        if (slot != 0) return 0;
        beforeSetAsset();
        return KxEffect::setAsset(asset, 0);
    }

    static std::span<const KxMotionInternalTap> internalTaps() {
        return KxOscillation::internalTaps(Shake);
    }

protected:
    explicit KxOscillationEffect(KxMetaMgr* meta) : Frame(meta) {}
    void addInternalRoutes() override {
        KxMotionFrame::addRoutes(*this, KxOscillation::routes(Shake));
    }
    // Before the asset changes (an effect with a dragger puts the old
    // asset's centre back).
    virtual void beforeSetAsset() {}
};
