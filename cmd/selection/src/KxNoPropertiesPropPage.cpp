/*
 * Supplies a property page built from a template, with a title loaded by id.
 */
#include <selection/KxNoPropertiesPropPage.h>

#include "KxSelectionLookup.h"

KxNoPropertiesPropPage::KxNoPropertiesPropPage()
    : KxCPropertyPage(QbString(kxsel::moduleName), templateId, 0) {}

QbString KxNoPropertiesPropPage::getTitleString(KxMetaMgr*) const {
    return kxsel::loadText(titleId);
}
