#pragma once
// The inspector's plain page when nothing is selected: a template of the
// module "selection" and a title. The main frame makes it and hands it to
// the properties manager.

#include <basics/QbString.h>
#include <managers/KxCPropertyPage.h>

class KxMetaMgr;

class KxNoSelectionPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 1242;
    static constexpr unsigned int titleId = 7;
    KxNoSelectionPropPage();
    QbString getTitleString(KxMetaMgr* meta) const;
};
