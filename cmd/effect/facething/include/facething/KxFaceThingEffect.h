#pragma once
// The face-thing effect: keeps turning its asset (slot 0) so that the
// asset's forward axis points at a second asset, the target (slot 1). Its
// page picks the target from the document's assets and sets the ease-in.

#include <basics/QbPtrTo.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <facething/KxFaceEffect.h>

class KxBasicGroupAsset;
class KxEffectPolicy;
class KxFaceThingPropPage;
class QbCallbackObj;

class KxFaceThingEffect : public KxFaceEffect {
    KX_ELEMENT_HEADER()

public:
    static QbPtrTo<KxEffectPolicy> mygPolicy;
    static int mygIsFirstInstance;
    static QbPtrTo<KxFaceThingPropPage> mygInspFaceThingProp;
    static constexpr unsigned int kNameString = 6;

    // With a null meta manager only the effect part is built.
    explicit KxFaceThingEffect(KxMetaMgr* meta);
    ~KxFaceThingEffect() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    QbString getDefaultName() const override;
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    QbString getDllName() const override { return QbString("facething"); }
    unsigned int getTitleId() const override { return 1; }
    KxEffectPolicy* getPolicy() const override { return mygPolicy.get(); }
    // Slot 0 the turned asset, slot 1 the target; 0 for any other slot.
    int setAsset(KxAsset* asset, uint32_t slot) override;
    int setUpClass() override;
    // Never the effect's own target.
    int isOkToApply(KxAsset* asset) override;

    KxAsset* getTarget() const { return getAsset(1); }
    const QbString& getTargetName() const { return targetName; }

    static int okToApply(KxAsset* asset);
    static void setUpEffectPolicy();
    static void targetAssetChangedCB(QbCallbackObj* target, void* effect, void* callData);

private:
    void postFirstInstance();

    KxFaceThingPropPage* page = nullptr;
    QbString targetName;
};

class KxCreateFaceThingCmd : public KxCreateEffectCommand {
public:
    KxCreateFaceThingCmd(const QbString& name, KxMetaMgr* meta);
    KxCreateFaceThingCmd(const KxCreateFaceThingCmd& other) = default;
    static const QbString& doGetType();
    QbString getType() const override { return doGetType(); }
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
};

// The page: the target list (every asset but the effect's own, its
// members and the target itself, which is added once and selected), a
// notice while there is no target, and the ease-in time.
class KxFaceThingPropPage : public KxFaceEasePage {
public:
    static constexpr unsigned int templateId = 740;
    static constexpr plat::ui::ControlId kEaseIn = 1140, kTargetCombo = 1141, kNoTarget = 1142;

    explicit KxFaceThingPropPage(const QbString& module);

    void setEffect(KxEffect* edited) override;
    void OnSelchangeTargetCombo();
    // Depth first in member order, a member group searched before its own
    // name is compared; the first match, or null.
    static KxAsset* findAssetByName(const QbString& name, const KxBasicGroupAsset* group);

protected:
    void exchange(plat::ui::Exchange& dx) override;
    bool onInitDialog() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    void fillTargetList();
    void buildAssetList(const KxBasicGroupAsset* group);
    const KxBasicGroupAsset* topGroup() const;
};

// Start-up work of the library (priority 10).
void RegisterKxFaceThingDll();
