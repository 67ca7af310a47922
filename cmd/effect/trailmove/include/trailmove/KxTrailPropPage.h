#pragma once
// A trail effect's own page: the path to follow (never one that moves with
// the asset), the direction, the rehearsal clone shown or not, and where it
// stands along the path (a slider; one undo step per drag); a notice while
// no path is chosen. Every change is an undoable command; a value the
// effect already has makes none.

#include <managers/KxCPropertyPage.h>
#include <platformui/Types.h>
#include <trailmove/KxTrailParamDrag.h>

class KxAsset;
class KxBasicGroupAsset;
class KxCmd;
class KxElementId;
class KxSetSFInt32Cmd;
class KxTrailEffectFrame;

class KxTrailPropPage : public KxCPropertyPage {
public:
    struct Ids {
        unsigned int dialog;
        plat::ui::ControlId reverse, showClone, position, path, noPath;
        // String ids of the commands' names; each tool tip is the next id.
        unsigned int reverseName, hideName, setAssetName;
        // Handed to the position command: 0 move, 1 drive.
        int orientation;
    };
    // The library's own commands for the effect.
    using ReverseCmdMaker = KxSetSFInt32Cmd* (*)(KxMetaMgr* meta);
    using HideCmdMaker = KxCmd* (*)(KxMetaMgr* meta, const KxElementId* effect);

    KxTrailPropPage(const QbString& module, const Ids& ids, ReverseCmdMaker reverseCmd,
                    HideCmdMaker hideCmd);
    ~KxTrailPropPage() override;

    void setEffect(KxEffect* shown) override;
    KxTrailEffectFrame* getEffect() const { return effect; }
    bool isDragOpen() const { return drag.isOpen(); }
    int getCurrentHideClone() const;

    void OnReverse();
    void OnHideClone();
    void OnSelchangeAssetCombo();

    const Ids ids;

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    void onScroll(plat::ui::Orientation o, plat::ui::Scroll how, int pos,
                  plat::ui::Window* bar) override;
    // A drag cut short by any of these ends its chain.
    bool onKillActive() override;
    void onActivate(bool active) override;
    void onDestroy() override;
    // Ends every open drag; the drive page adds its look-ahead.
    virtual void closeDrags() { drag.close(); }
    // The scroll code of a drag step or of its end.
    static int scrollCode(plat::ui::Scroll how);

private:
    void fillPaths();
    void buildAssetList(const KxBasicGroupAsset* group);
    const KxBasicGroupAsset* topGroup() const;

    ReverseCmdMaker reverseCmd;
    HideCmdMaker hideCmd;
    KxTrailParamDrag drag;
    KxTrailEffectFrame* effect = nullptr;
    int reverse = 0;
    int showClone = 1;
};

class KxTrailMovePropPage : public KxTrailPropPage {
public:
    static constexpr unsigned int templateId = 800;
    static constexpr plat::ui::ControlId kShowClone = 1200;
    static constexpr plat::ui::ControlId kNoPathNotice = 1201;
    static constexpr plat::ui::ControlId kPathCombo = 1202;
    static constexpr plat::ui::ControlId kPositionSlider = 1203;
    static constexpr plat::ui::ControlId kReverse = 1204;

    explicit KxTrailMovePropPage(const QbString& module);
};
