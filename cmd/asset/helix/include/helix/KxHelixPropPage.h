#pragma once
// The helix's page: turns, direction, taper switch, taper kind and amount,
// and the facet count.

#include <helix/KxGeneratedPathPage.h>

class KxHelixPropPage : public KxGeneratedPathPage {
public:
    static constexpr unsigned int templateId = 220;
    static constexpr plat::ui::ControlId kAppearanceButton = 527, kFacetsSlider = 523,
                                         kClockwise = 520, kCounterClockwise = 529, kTaperIn = 531,
                                         kTaperOut = 533, kFacetsEdit = 524, kTurnsEdit = 522,
                                         kAmountEdit = 530, kTaperCheck = 532;

    explicit KxHelixPropPage(QbString module);

protected:
    QbCmd* makeUpdateCmd(const KxElementId* id, int parameter, float value) const override;
};
