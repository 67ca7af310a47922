#pragma once
// What plug-ins call on the document's properties manager, which lives in
// the program: commands that change an element's values ask it to refresh
// the pages that show the element.

class KxSelectableElement;

class KxPropertiesMgrServices {
public:
    virtual ~KxPropertiesMgrServices() = default;
    // Refreshes the element's open property sheet and, when the element is
    // the first selected one, the inspector.
    virtual void updateProperties(KxSelectableElement* element) = 0;
};
