#pragma once
// What commands call on the document's properties manager: refresh the
// sheet and the inspectors that show an element after a command changed it.
// The properties manager of the program implements this.

class KxSelectableElement;

class KxPropertiesMgrServices {
public:
    virtual ~KxPropertiesMgrServices() = default;
    virtual void updateProperties(KxSelectableElement* element) = 0;
    // The appearance inspector, when there is one: shown for `element`
    // alone (null: for the selection), and refreshed after the element's
    // look or text selection changed.
    virtual void showAppearanceInspector(KxSelectableElement* element) {}
    virtual void updateAppearanceProperties(KxSelectableElement* element) {}
};
