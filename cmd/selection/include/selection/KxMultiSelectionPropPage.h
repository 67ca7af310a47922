#pragma once
// The inspector's plain page for several selected elements: a template of
// the module "selection" and a title. The main frame makes it and hands it
// to the properties manager.

#include <basics/QbString.h>
#include <managers/KxCPropertyPage.h>

class KxMetaMgr;

class KxMultiSelectionPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 1241;
    static constexpr unsigned int titleId = 8;
    KxMultiSelectionPropPage();
    virtual QbString getTitleString(KxMetaMgr* meta) const;
};
