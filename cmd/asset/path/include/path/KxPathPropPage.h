#pragma once
// The property page of a path asset: whether the path is closed and how many
// line pieces draw each curved segment. Each applied value becomes one
// undoable command; a value equal to the current one makes none.

#include <managers/KxCPropertyPage.h>
#include <uikit/QbMfcEdit.h>

class KxPathAsset;
class QbCmd;

class KxPathPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 260;
    static constexpr plat::ui::ControlId kAppearanceButton = 273;
    static constexpr plat::ui::ControlId kClosedCheck = 581;
    static constexpr plat::ui::ControlId kFacetsEdit = 582;
    static constexpr plat::ui::ControlId kFacetsSlider = 580;
    static constexpr int kMinFacets = 1;
    static constexpr int kMaxFacets = 20;

    explicit KxPathPropPage(QbString module);

    // Re-reads the path; the controls follow when the page is open.
    void setAsset(KxAsset* asset) override;
    KxPathAsset* getPath() const { return path; }

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    void onScroll(plat::ui::Orientation o, plat::ui::Scroll how, int pos,
                  plat::ui::Window* bar) override;

private:
    void OnClosePath();
    void OnChangeFacets();
    void changeFacets(int count);
    void execute(QbCmd* cmd);

    QbMfcIntEdit facetsEdit;
    int closedFlag = 0;
    KxPathAsset* path = nullptr;
};
