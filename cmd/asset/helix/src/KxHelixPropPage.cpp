/*
 * Describes the helix's controls to the generic page, which does the loading, exchanging and
 * command handling.
 */
#include <helix/KxHelixAsset.h>
#include <helix/KxHelixPropPage.h>

// The layout is filled by position. In each radio group the first button stands for parameter
// value 0 and the second for 1, so swapping a pair would reverse its meaning. The last list holds
// the controls enabled only while the taper box is checked.
KxHelixPropPage::KxHelixPropPage(QbString module)
    : KxGeneratedPathPage(module, Layout{templateId,
                                         kAppearanceButton,
                                         kFacetsSlider,
                                         kFacetsEdit,
                                         kTurnsEdit,
                                         kAmountEdit,
                                         KxHelixAsset::TURNS,
                                         KxHelixAsset::TAPER_AMOUNT,
                                         {{kClockwise, kCounterClockwise, KxHelixAsset::DIRECTION},
                                          {kTaperIn, kTaperOut, KxHelixAsset::TAPER}},
                                         kTaperCheck,
                                         KxHelixAsset::TAPER_ENABLED,
                                         {kAmountEdit, kTaperIn, kTaperOut}}) {}

// The base page's execute takes over the returned command.
QbCmd* KxHelixPropPage::makeUpdateCmd(const KxElementId* id, int parameter, float value) const {
    return newUpdateCmd<KxHelixUpdateCmd>(id, parameter, value);
}
