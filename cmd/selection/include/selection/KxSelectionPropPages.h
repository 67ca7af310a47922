#pragma once
// The plain pages the property inspector shows when there is no single
// element with pages of its own: nothing selected, several elements
// selected, or an element without pages. Each shows a template of the
// module "selection" and gives the sheet its title; the main frame makes
// them and hands them to the properties manager.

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

class KxMultiSelectionPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 1241;
    static constexpr unsigned int titleId = 8;
    KxMultiSelectionPropPage();
    virtual QbString getTitleString(KxMetaMgr* meta) const;
};

class KxNoSelectionPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 1242;
    static constexpr unsigned int titleId = 7;
    KxNoSelectionPropPage();
    QbString getTitleString(KxMetaMgr* meta) const;
};
