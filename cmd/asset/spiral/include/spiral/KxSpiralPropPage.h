#pragma once
// The spiral's page: turns, direction, taper kind and amount, shape, and
// the facet count.

#include <helix/KxGeneratedPathPage.h>

class KxSpiralPropPage : public KxGeneratedPathPage {
public:
    static constexpr unsigned int templateId = 340;
    static constexpr plat::ui::ControlId kAppearanceButton = 685, kFacetsSlider = 694,
                                         kClockwise = 687, kCounterClockwise = 688, kInward = 692,
                                         kOutward = 681, kLinear = 686, kExponential = 690,
                                         kFacetsEdit = 689, kTurnsEdit = 691, kAmountEdit = 680;

    explicit KxSpiralPropPage(QbString module);

protected:
    QbCmd* makeUpdateCmd(const KxElementId* id, int parameter, float value) const override;
};
