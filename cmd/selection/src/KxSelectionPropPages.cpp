#include <managers/KxResourceMgr.h>
#include <selection/KxSelectionPropPages.h>

#include "KxSelectionLookup.h"

namespace {
QbString selectionPageTitle(unsigned int elemId) { return kxsel::loadText(elemId); }
}  // namespace

KxNoPropertiesPropPage::KxNoPropertiesPropPage()
    : KxCPropertyPage(QbString(kxsel::moduleName), templateId, 0) {}

QbString KxNoPropertiesPropPage::getTitleString(KxMetaMgr*) const {
    return selectionPageTitle(titleId);
}

KxMultiSelectionPropPage::KxMultiSelectionPropPage()
    : KxCPropertyPage(QbString(kxsel::moduleName), templateId, 0) {}

QbString KxMultiSelectionPropPage::getTitleString(KxMetaMgr*) const {
    return selectionPageTitle(titleId);
}

KxNoSelectionPropPage::KxNoSelectionPropPage()
    : KxCPropertyPage(QbString(kxsel::moduleName), templateId, 0) {}

QbString KxNoSelectionPropPage::getTitleString(KxMetaMgr*) const {
    return selectionPageTitle(titleId);
}
