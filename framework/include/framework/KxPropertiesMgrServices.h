#pragma once
// What commands call on the document's properties manager: refresh the
// sheet and the inspector that show an element after a command changed it.
// The properties manager of the program implements this.

class KxSelectableElement;

class KxPropertiesMgrServices {
public:
    virtual ~KxPropertiesMgrServices() = default;
    virtual void updateProperties(KxSelectableElement* element) = 0;
};
