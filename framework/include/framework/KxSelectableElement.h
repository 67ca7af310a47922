#pragma once
// An element the user can select and see in the property sheet and the
// inspector: its pages, its title text and the ELEMENT_CHANGED_CB
// notification that the program, the wiring view and effects listen to.
// Wires derive from it, assets and effects through KxFieldSheetElement.

#include <framework/KxElement.h>

class KxCPropertySheet;
class KxGenericDataContainer;

class KxSelectableElement : public KxElement {
    KX_ELEMENT_HEADER()

public:
    static const QbCallbackID ELEMENT_CHANGED_CB;

    KxSelectableElement(KxMetaMgr* metaMgr, KxElementType type);

    virtual void addPropertySheetPages(KxMetaMgr*, KxCPropertySheet*) {}
    virtual void addPropertyInspectorPages(KxMetaMgr*, KxCPropertySheet*) {}
    // Subclasses call this body: with `notify` it calls ELEMENT_CHANGED_CB
    // with the element as call data.
    virtual void updateProperties(KxCPropertySheet* sheet, bool notify) = 0;
    virtual QbString getDllName() const = 0;
    virtual unsigned int getTitleId() const = 0;

    int32_t getLastPageIndex() const { return lastPageIndex; }
    void setLastPageIndex(int32_t index) { lastPageIndex = index; }
    // The container attached as "Appearance" when it is of that type, else
    // null; the appearance module casts it to its own class.
    KxGenericDataContainer* getAppearancePrefs() const;

private:
    int32_t lastPageIndex = 0;
};
