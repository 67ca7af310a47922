#pragma once
// The property page of an image placard: its file (as every image page)
// and its mesh resolution as one facet count, which the page turns into
// columns and rows that follow the placard's aspect.

#include <placard/KxPlacardFilePage.h>
#include <uikit/QbMfcEdit.h>

class KxImageFilePropPage : public KxPlacardFilePage {
public:
    static constexpr unsigned int templateId = 283;
    static constexpr plat::ui::ControlId kBrowseButton = 282;
    static constexpr plat::ui::ControlId kResolutionEdit = 606;
    static constexpr plat::ui::ControlId kResolutionSlider = 625;
    static constexpr plat::ui::ControlId kAppearanceButton = 273;
    static constexpr plat::ui::ControlId kImageName = 613;
    static constexpr plat::ui::ControlId kSizeLabel = 614;
    static constexpr plat::ui::ControlId kCopyCheck = 263;
    static constexpr int kMinFacets = 1;
    static constexpr int kMaxFacets = 400;

    explicit KxImageFilePropPage(QbString module);

    void setAsset(KxAsset* asset) override;

    // The mesh for `facets` cells on a placard of that size: columns follow
    // the aspect, and neither side is ever below one cell.
    static void meshForFacets(float width, float height, int facets, int& columns, int& rows);

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    void onScroll(plat::ui::Orientation o, plat::ui::Scroll how, int pos,
                  plat::ui::Window* bar) override;

private:
    void OnChangeRes();
    void changeRes(int facets);

    QbMfcIntEdit resolutionEdit;
    bool thumbReleased = false;
};
