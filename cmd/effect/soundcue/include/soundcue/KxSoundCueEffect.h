#pragma once
// The sound cue plays a sound asset's sound. Started, its sound sub-effect
// asks for the sound; once it plays, it starts the clock, whose damping
// fades the sound in and out and whose stop ends it. One play lasts the
// sound's length divided by the pitch, worked out again whenever the asset,
// its sound or the pitch changes. Volume and pitch are set on its own page,
// looping and stopping on its own timing page.

#include <motionkit/KxMotionFrame.h>
#include <uikit/QbMfcEdit.h>

#include <array>

class KxSoundCuePropPage;
class KxPlayTimingPropPage;
class KxCmd;

KX_MOTION_SUBEFFECT(KxSoundCueSubEffect);

class KxSoundCueEffect : public KxUsesTimerEffect {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "soundcue";
    static constexpr unsigned int kNameId = 10;
    static constexpr unsigned int kCommandNameId = 2;
    static constexpr unsigned int kCommandTipId = 3;
    static constexpr uint32_t kSubEffectCount = 2;
    // The pitch the page offers; a file's pitch is held to it.
    static constexpr float kMinPitch = 0.1f;
    static constexpr float kMaxPitch = 10.0f;
    // The cycle of a cue without a sound to measure.
    static constexpr float kNoSoundCycle = 0.0001f;

    static inline QbPtrTo<KxEffectPolicy> mygPolicy;
    static inline int mygIsFirstInstance = 1;
    static inline KxSoundCuePropPage* mygInspSoundCueProp = nullptr;
    static inline KxPlayTimingPropPage* mygInspPlayTimingProp = nullptr;

    static const std::array<KxMotionRoute, 4> kRoutes;
    static const std::array<KxMotionInternalTap, 4> kInternalTaps;

    explicit KxSoundCueEffect(KxMetaMgr* meta);
    ~KxSoundCueEffect() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    QbString getDefaultName() const override;
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    QbString getDllName() const override { return QbString(kModule); }
    unsigned int getTitleId() const override { return 1; }
    void genVrml() override;
    KxEffectPolicy* getPolicy() const override { return mygPolicy.get(); }
    int setAsset(KxAsset* asset, uint32_t slot) override;
    int setUpClass() override;
    // Only a looping cue has a length of its own.
    int canSetDuration() const override { return boolOf("loop") ? 1 : 0; }
    int isBuiltOK() override { return getNumSubEffects() == kSubEffectCount ? 1 : 0; }
    int isOkToApply(KxAsset* asset) override { return okToApply(asset); }

    static int okToApply(KxAsset* asset);
    static void setUpEffectPolicy();

    KxSoundCuePropPage* getGenPage() const { return genPage; }
    KxPlayTimingPropPage* getTimePage() const { return timePage; }

    bool boolOf(const char* property) const;
    float floatOf(const char* property) const;
    double secondsOf(const char* property) const;
    // The sound's length at `pitch`, or a negative value without a sound
    // asset.
    float playSecondsAt(float pitch) const;
    // The sound asset's MIDI flag; 0 without one.
    int soundIsMidi() const;

    // Commands of one user action on this cue, executed as one undo step.
    KxCmd* makeSetBool(const char* field, int value, unsigned int nameId, unsigned int tipId);
    KxCmd* makeSetFloat(const char* field, float value, unsigned int nameId, unsigned int tipId);
    KxCmd* makeSetTime(const char* field, double seconds, unsigned int nameId, unsigned int tipId);
    bool runChain(std::initializer_list<KxCmd*> cmds);

protected:
    void addInternalRoutes() override;

private:
    void postFirstInstance();
    void updateDuration();
    void linkAsset(KxAsset* asset, bool on);
    static void urlChangedCB(QbCallbackObj* sender, void* clientData, void* callData);

    KxSoundCuePropPage* genPage = nullptr;
    KxPlayTimingPropPage* timePage = nullptr;
};

// Volume (0 to 100 shown, 0 to 1 stored) and pitch (0.1 to 10; its slider
// is logarithmic, 0 to 200 with 1 in the middle).
class KxSoundCuePropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 861;
    static constexpr plat::ui::ControlId kVolumeEdit = 1274;
    static constexpr plat::ui::ControlId kVolumeSlider = 1269;
    static constexpr plat::ui::ControlId kPitchEdit = 1268;
    static constexpr plat::ui::ControlId kPitchSlider = 1276;

    explicit KxSoundCuePropPage(const QbString& module);
    void setEffect(KxEffect* effect) override;

    static int pitchSliderPosition(float pitch);
    static float pitchOfSliderPosition(int position);

    // Applied values: each is one undo step.
    void setVolume(float volume);
    void setPitch(float pitch);

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    void onScroll(plat::ui::Orientation o, plat::ui::Scroll how, int pos,
                  plat::ui::Window* bar) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    void showEffect();

    QbMfcFloatEdit volumeEdit;
    QbMfcFloatEdit pitchEdit;
    KxSoundCueEffect* effect = nullptr;
};

// Loop, stop after a time (with a random variation), fade in and out, hard
// stop and stop means pause. Refused values are put back with a message.
class KxPlayTimingPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 860;
    static constexpr plat::ui::ControlId kLoopCheck = 1275;
    static constexpr plat::ui::ControlId kStopAfterCheck = 1271;
    static constexpr plat::ui::ControlId kStopAfterEdit = 1265;
    static constexpr plat::ui::ControlId kVariationEdit = 1270;
    static constexpr plat::ui::ControlId kFadeInEdit = 1273;
    static constexpr plat::ui::ControlId kFadeOutEdit = 1261;
    static constexpr plat::ui::ControlId kHardStopCheck = 1260;
    static constexpr plat::ui::ControlId kPauseCheck = 1272;
    static constexpr long kVariationTooLarge = 26;
    static constexpr long kNoRoomForFades = 27;

    explicit KxPlayTimingPropPage(const QbString& module);
    void setEffect(KxEffect* effect) override;

    // The handlers with the value the control now shows.
    void OnLoop(bool on);
    void OnStopAfter(bool on);
    void OnHardStop(bool on);
    void OnStopMeansPause(bool on);
    // Seconds typed; false (with the message) when refused.
    bool OnStopAfterTime(double seconds);
    bool OnVariation(double seconds);
    bool OnFadeIn(double seconds);
    bool OnFadeOut(double seconds);

    int getLoop() const { return loop; }
    int getStopAfter() const { return stopAfter; }
    bool isPauseEnabled() const { return pauseEnabled; }

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    // The four times as the edits show them.
    struct Times {
        double stopAfter, variation, fadeIn, fadeOut;
    };
    Times shown() const;
    bool timesFit(const Times& t) const;
    void refuse(long message);
    bool applied(bool ran);
    bool applyStop(const Times& t, const char* field, double seconds, unsigned int nameId,
                   unsigned int tipId);
    bool applyFade(const Times& t, const char* field, const char* flag, double seconds,
                   unsigned int nameId, unsigned int tipId);
    void showEffect();
    bool checkBox(plat::ui::ControlId id, int& value, const char* property);

    QbMfcFloatEdit stopAfterEdit;
    QbMfcFloatEdit variationEdit;
    QbMfcFloatEdit fadeInEdit;
    QbMfcFloatEdit fadeOutEdit;
    int loop = 0;
    int stopAfter = 1;
    int hardStop = 0;
    int pause = 0;
    bool pauseEnabled = true;
    bool updating = false;
    KxSoundCueEffect* effect = nullptr;
};

class KxCreateSoundCueCmd : public KxMotionCreateCmd<KxCreateSoundCueCmd, KxSoundCueEffect> {
public:
    using KxMotionCreateCmd::KxMotionCreateCmd;
    static const QbString& doGetType();
    QbString getType() const override { return doGetType(); }
};

void RegisterKxSoundCueDll();
