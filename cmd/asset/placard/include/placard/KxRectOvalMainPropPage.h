#pragma once
// The property page of a rectangle or an oval: the facet count asked for
// (at least 8 on an oval, so that it stays round) and the button that
// refits a texture undistorted. The page holds back its own refresh while
// one of its commands runs, and refreshes once afterwards.

#include <managers/KxCPropertyPage.h>
#include <uikit/QbMfcEdit.h>

class KxCmd;
class KxPlacardAsset;

class KxRectOvalMainPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 284;
    static constexpr plat::ui::ControlId kSquareTextureButton = 601;
    static constexpr plat::ui::ControlId kAppearanceButton = 273;
    static constexpr plat::ui::ControlId kResolutionSlider = 605;
    static constexpr plat::ui::ControlId kResolutionEdit = 611;
    static constexpr int kMaxFacets = 400;
    static constexpr int kMinRectFacets = 1;
    static constexpr int kMinOvalFacets = 8;

    explicit KxRectOvalMainPropPage(QbString module);

    void setAsset(KxAsset* asset) override;
    KxPlacardAsset* getPlacard() const { return placard; }

    void beginUpdate() { ++updateCount; }
    void endUpdate();

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    void onScroll(plat::ui::Orientation o, plat::ui::Scroll how, int pos,
                  plat::ui::Window* bar) override;

private:
    void updateAttributes();
    void setRanges();
    void changeRes(int facets);
    void OnSquareTexture();
    void execute(KxCmd* cmd);

    QbMfcIntEdit resolutionEdit;
    int updateCount = 0;
    KxPlacardAsset* placard = nullptr;
};
