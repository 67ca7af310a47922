/*
 * Sets up a property page from its template id and loads its title by id.
 */
#include <selection/KxMultiSelectionPropPage.h>

#include "KxSelectionLookup.h"

KxMultiSelectionPropPage::KxMultiSelectionPropPage()
    : KxCPropertyPage(QbString(kxsel::moduleName), templateId, 0) {}

QbString KxMultiSelectionPropPage::getTitleString(KxMetaMgr*) const {
    return kxsel::loadText(titleId);
}
