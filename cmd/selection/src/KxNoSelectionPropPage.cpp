/*
 * Defines a property page by its template id and fetches its title text on request.
 */
#include <selection/KxNoSelectionPropPage.h>

#include "KxSelectionLookup.h"

KxNoSelectionPropPage::KxNoSelectionPropPage()
    : KxCPropertyPage(QbString(kxsel::moduleName), templateId, 0) {}

QbString KxNoSelectionPropPage::getTitleString(KxMetaMgr*) const {
    return kxsel::loadText(titleId);
}
