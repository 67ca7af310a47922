#pragma once
// The inspector's plain page for a selected element without pages of its
// own: a template of the module "selection" and a title. The main frame
// makes it and hands it to the properties manager.

#include <basics/QbString.h>
#include <managers/KxCPropertyPage.h>

class KxMetaMgr;

class KxNoPropertiesPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 1240;
    static constexpr unsigned int titleId = 37;
    KxNoPropertiesPropPage();
    // Empty when the module's text is missing.
    QbString getTitleString(KxMetaMgr* meta) const;
};
