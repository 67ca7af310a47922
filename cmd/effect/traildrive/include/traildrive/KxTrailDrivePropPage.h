#pragma once
// The trail-drive effect's own page: the trail page, and how far ahead
// along the path the asset looks (a second slider, one undo step per drag).

#include <trailmove/KxTrailPropPage.h>

class KxTrailDrivePropPage : public KxTrailPropPage {
public:
    static constexpr unsigned int templateId = 480;
    static constexpr plat::ui::ControlId kNoPathNotice = 900;
    static constexpr plat::ui::ControlId kPositionSlider = 901;
    static constexpr plat::ui::ControlId kReverse = 902;
    static constexpr plat::ui::ControlId kLookAheadSlider = 903;
    static constexpr plat::ui::ControlId kShowClone = 907;
    static constexpr plat::ui::ControlId kPathCombo = 908;

    explicit KxTrailDrivePropPage(const QbString& module);
    ~KxTrailDrivePropPage() override;

    void setEffect(KxEffect* shown) override;
    bool isLookAheadDragOpen() const { return lookAheadMeta != nullptr; }
    // A scroll of the look-ahead slider; true when a command ran.
    bool scrollSteerAhead(int code, int position);

protected:
    bool onInitDialog() override;
    void onScroll(plat::ui::Orientation o, plat::ui::Scroll how, int pos,
                  plat::ui::Window* bar) override;
    void closeDrags() override;

private:
    // The document whose look-ahead chain is open; null while none is.
    KxMetaMgr* lookAheadMeta = nullptr;
};
