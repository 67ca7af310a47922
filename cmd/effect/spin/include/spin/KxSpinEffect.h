#pragma once
// The spin effect: it spins its asset about one axis through a pivot for as
// long as its clock runs, one turn a cycle. Two sub-effects: the clock and
// the "Spin" PROTO, which wraps what the asset's transforms hold. Axis and
// pivot are set with the tri-skewer (both arms of the axis active), the
// direction on the general page; the clock keeps all its timing taps,
// cycles included.

#include <effectkit/KxTimingPropPages.h>
#include <motionkit/KxMotionFrame.h>
#include <motionkit/KxTriSkewerEditing.h>
#include <spin/KxSpinGenPropPage.h>

#include <array>
#include <span>

KX_MOTION_SUBEFFECT(KxSpinSubEffect);

class KxSpinEffect : public KxMotionEffect<KxSpinEffect>, private KxTriSkewerClient {
    KX_ELEMENT_HEADER()

public:
    static constexpr const char* kModule = "spin";
    static constexpr std::array<int, 1> kModifyAttributes{5};
    static constexpr uint32_t kSubEffectCount = 2;
    using GenPage = KxSpinGenPropPage;
    using TimePage = KxContinuousPlusDurationTimingPropPage;

    explicit KxSpinEffect(KxMetaMgr* meta);
    static KxElement* createInstance(KxMetaMgr* meta);

    void genVrml() override;
    int setUpClass() override { return setUpClassFrame(false); }
    int isBuiltOK() override { return getNumSubEffects() == kSubEffectCount ? 1 : 0; }
    // Slot 0 only; writes no asset properties.
    int setAsset(KxAsset* asset, uint32_t slot) override;
    void initFromAsset(KxAsset* asset) override { editing.initFromAsset(asset); }
    bool disablesAllTools() const override { return false; }
    void disableTools() override { editing.disableTools(); }
    bool isTranslatable() const override { return false; }
    KX_TRI_SKEWER_EDITING_OVERRIDES(editing, KxMotionEffect)
    // "xyztoggle" and "center" from the tri-skewer.
    void grabTriSkewerValues() override { editing.grabValues(); }

    const KxTriSkewerEditing& getTriSkewerEditing() const { return editing; }

    // The clock's "start", its fraction and the spin's start, stop and
    // fraction are wired inside.
    static std::span<const KxMotionInternalTap> internalTaps();

protected:
    // The clock's fraction is eased, then three routes.
    void addInternalRoutes() override;

private:
    KxTriSkewerEditing editing;
};

class KxCreateSpinCmd : public KxMotionCreateCmd<KxCreateSpinCmd, KxSpinEffect> {
public:
    using KxMotionCreateCmd::KxMotionCreateCmd;
    static const QbString& doGetType();
    QbString getType() const override { return doGetType(); }
};

void FuncRegisterKxSpinDll();
