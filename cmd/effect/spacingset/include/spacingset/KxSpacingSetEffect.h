#pragma once
// The spacing set changes the line spacing (leading) of a 3D text once, at
// once or eased over a duration; the change tracking, made on it, changes
// the letter spacing (tracking). The target is given in points or as a
// percentage, both stored divided by 72. Clock, ease and the "SpacingSet"
// PROTO, which reaches the text in the published world.

#include <effectframe/KxOscillationEditing.h>
#include <effectframe/KxPlugInFrame.h>
#include <uikit/QbMfcEdit.h>

#include <array>
#include <span>

KX_MOTION_SUBEFFECT(KxSpacingSetSubEffect);

class KxSpacingSetEffect;

// Points or percentage (radio group 789/790, "byPercent") and the two
// targets; each applied value is one undoable command.
class KxSpacingSetGenPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 400;
    static constexpr plat::ui::ControlId kPercentEdit = 788;
    static constexpr plat::ui::ControlId kPercentText = 785;
    static constexpr plat::ui::ControlId kPointEdit = 780;
    static constexpr plat::ui::ControlId kByPointsRadio = 789;
    static constexpr plat::ui::ControlId kByPercentRadio = 790;
    // Both targets are kept in 72nds.
    static constexpr float kScale = 72.0f;

    explicit KxSpacingSetGenPropPage(const QbString& module);
    void setEffect(KxEffect* effect) override;

    int getRadioIndex() const { return radioIndex; }
    void setRadioIndex(int index) { radioIndex = index; }
    QbMfcFloatEdit& percentEdit() { return percent; }
    QbMfcFloatEdit& pointEdit() { return points; }

    void OnChangeCurrentSize();
    void OnPercentToggle();

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    int radioIndex = 0;
    QbMfcFloatEdit percent;
    std::string percentText;
    QbMfcFloatEdit points;
    KxEffect* effect = nullptr;
};

class KxSpacingSetEffect : public KxMotionEffect<KxSpacingSetEffect> {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "spacingset";
    static constexpr std::array<int, 1> kModifyAttributes{3};
    static constexpr uint32_t kSubEffectCount = 3;
    static constexpr long kNotTextMessage = 24;
    using GenPage = KxSpacingSetGenPropPage;
    using TimePage = KxOneShotTimingPropPage;

    explicit KxSpacingSetEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);

    void genVrml() override;
    int setUpClass() override { return setUpClassFrame(false); }
    int isBuiltOK() override { return getNumSubEffects() == kSubEffectCount ? 1 : 0; }
    // 0 for an instant change.
    float getDuration() const override;
    // An instant change has no stop taps.
    long getTapIndex(KxEffect::TapType type) const override;
    // Slot 0 only; tells the PROTO whether the asset is a 3D text.
    int setAsset(KxAsset* asset, uint32_t slot) override;
    void initFromAsset(KxAsset*) override {}
    QueryResult whatsWrong(long& messageId, QbString& moduleName) override;

    // Only a 3D text takes it.
    static int okToApply(KxAsset* asset);
    static std::span<const KxMotionInternalTap> internalTaps();

protected:
    void addInternalRoutes() override;
};

class KxChangeTrackingEffect : public KxSpacingSetEffect {
    KX_ELEMENT_HEADER()

public:
    static constexpr unsigned int kNameId = 5;
    static constexpr unsigned int kCommandNameId = 7;
    static constexpr unsigned int kCommandTipId = 8;

    explicit KxChangeTrackingEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);
    QbString getDefaultName() const override;
    unsigned int getTitleId() const override { return 6; }
    // The tracking flag comes back with every set-up of the table.
    void setUpPropertyTable() override;
    void setChangeTracking();
};

KX_PLUGIN_CREATE_CMD(KxCreateSpacingSetCmd, KxSpacingSetEffect);

class KxCreateChangeTrackingCmd
    : public KxMotionCreateCmd<KxCreateChangeTrackingCmd, KxChangeTrackingEffect> {
public:
    using KxMotionCreateCmd::KxMotionCreateCmd;
    static const QbString& doGetType();
    QbString getType() const override { return doGetType(); }
    Result doExecute() override;
};

void RegisterKxSpacingSetDll();
