#pragma once
// The transform editor that a document's main view keeps over the selection.
// The editor lives in the authoring tools, which fill `Slot`; while it is
// empty the main view makes no editor.

#include <framework/KxFactorySlot.h>

class KxStageFramerServices {
public:
    using Slot = KxFactorySlot<KxStageFramerServices>;

    virtual ~KxStageFramerServices() = default;
    // Fits the editor to the current selection again.
    virtual void update() = 0;
};
