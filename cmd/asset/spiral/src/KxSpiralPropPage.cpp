/*
 * Ties the spiral's controls to its parameter numbers and supplies the command that changes one of
 * them. The shared page base does the rest, using the layout handed to it here.
 */
#include <spiral/KxSpiralAsset.h>
#include <spiral/KxSpiralPropPage.h>

// The layout is filled by position, so the order matters. Each button pair names the option with
// value 0 first, then the one with value 1.
KxSpiralPropPage::KxSpiralPropPage(QbString module)
    : KxGeneratedPathPage(module, Layout{templateId,
                                         kAppearanceButton,
                                         kFacetsSlider,
                                         kFacetsEdit,
                                         kTurnsEdit,
                                         kAmountEdit,
                                         KxSpiralAsset::TURNS,
                                         KxSpiralAsset::TAPER_AMOUNT,
                                         {{kClockwise, kCounterClockwise, KxSpiralAsset::DIRECTION},
                                          {kInward, kOutward, KxSpiralAsset::TAPER},
                                          {kLinear, kExponential, KxSpiralAsset::SHAPE}},
                                         0,
                                         -1,
                                         {}}) {}

QbCmd* KxSpiralPropPage::makeUpdateCmd(const KxElementId* id, int parameter, float value) const {
    return newUpdateCmd<KxSpiralUpdateCmd>(id, parameter, value);
}
