#pragma once
// The goal effects' own page: the target chosen from the page's target
// assets (never the effect's asset, nor a target inside the moved group)
// and the clone shown or not. Each change is one undoable command;
// choosing the current target again makes none.

#include <managers/KxCPropertyPage.h>

class KxAsset;
class KxBasicGroupAsset;
class KxCmd;
class KxEffect;
class KxElementId;
class KxGoalEffectBase;

class KxGoalPropPage : public KxCPropertyPage {
public:
    struct Ids {
        unsigned int dialog;
        plat::ui::ControlId combo, showClone, noTarget;
    };
    // Makes the library's hide-clone command for the effect.
    using HideCmdMaker = KxCmd* (*)(KxMetaMgr* meta, const KxElementId* effect);

    KxGoalPropPage(const QbString& module, const Ids& ids, HideCmdMaker hideCmd);

    void setEffect(KxEffect* edited) override;
    KxGoalEffectBase* getEffect() const { return effect; }
    int getCurrentHideClone() const;

    // Depth first in child order, inside a group before the group's later
    // children; the first match, or null.
    static KxAsset* findAssetByName(const QbString& name, const KxBasicGroupAsset* group);
    void OnSelchangeTargetCombo();
    void OnHideClone();

    const Ids ids;

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    void fillTargets();
    void buildAssetList(const KxBasicGroupAsset* group);
    const KxBasicGroupAsset* topGroup() const;

    HideCmdMaker hideCmd;
    KxGoalEffectBase* effect = nullptr;
    int showClone = 1;
};
