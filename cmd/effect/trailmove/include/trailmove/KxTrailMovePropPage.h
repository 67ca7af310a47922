#pragma once
// The trail-move effect's own page: the rehearsal position along the path
// (a slider, one undo step per drag) and a notice while no path is chosen.

#include <managers/KxCPropertyPage.h>
#include <platformui/Types.h>
#include <trailmove/KxTrailParamDrag.h>

class KxTrailEffectFrame;

class KxTrailMovePropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 800;
    static constexpr plat::ui::ControlId kNoPathNotice = 1201;
    static constexpr plat::ui::ControlId kPositionSlider = 1203;

    explicit KxTrailMovePropPage(const QbString& module);
    ~KxTrailMovePropPage() override;

    void setEffect(KxEffect* effect) override;
    KxTrailEffectFrame* getEffect() const { return effect; }
    bool isDragOpen() const { return drag.isOpen(); }

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    void onScroll(plat::ui::Orientation o, plat::ui::Scroll how, int pos,
                  plat::ui::Window* bar) override;
    // A drag cut short by any of these ends its chain.
    bool onKillActive() override;
    void onActivate(bool active) override;
    void onDestroy() override;

private:
    KxTrailParamDrag drag{0};
    KxTrailEffectFrame* effect = nullptr;
};
