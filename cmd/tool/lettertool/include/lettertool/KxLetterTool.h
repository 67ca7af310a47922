#pragma once
// The "Type" tool of the 3D view: a click outside any text makes a new 3D
// text there; clicks, Shift+clicks, drags and double-clicks on a text move
// its caret and selection. Typing itself goes through the document's typing.

#include <toolcommand/KxAssetTool.h>

#include <cstdint>

class KxLetterAsset;
class QbCallbackObj;
struct KxSubSelectionChange;

class KxLetterTool : public KxAssetTool {
    SO_NODE_HEADER(KxLetterTool);

public:
    static void initClass();
    KxLetterTool();

    void handleEvent(SoHandleEventAction* action) override;
    // The caret (or, extending, the selection's moving end) at the world
    // point; without a text to work on, a new text there. False when a
    // command of the creation failed.
    bool setInsertionPoint(const SbVec3f& world, bool extend);
    // Works on that text from now on, the caret at the point: the picker
    // hands a clicked text over this way.
    void initializeWithInsertionPoint(const KxElementId* text, const SbVec3f& world);
    // The tool is current again after a temporary tool.
    void resume();
    void setMetaMgr(KxMetaMgr* mgr) override;
    static void subSelectionChangedCB(QbCallbackObj* sender, void* tool, void* change);
    void subSelectionChanged(const KxSubSelectionChange& change);

    using KxAssetTool::reInitialize;
    int32_t getAnchor() const { return anchor; }
    bool isPressed() const { return pressed; }

protected:
    ~KxLetterTool() override;

private:
    KxLetterAsset* letterAsset() const;
    SbVec3f toAssetSpace(const SbVec3f& world) const;
    bool press(SoHandleEventAction* action);
    void drag(SoHandleEventAction* action);
    void doubleClick(SoHandleEventAction* action);
    bool createText(const SbVec3f& world);

    bool pressed = false;
    int32_t anchor = 0;
    SbVec2s pressPosition{0, 0};
};

// "FuncRegisterKxLetterToolDll" (priority 10): the resource module.
void RegisterKxLetterToolDll();
// "FuncRegisterSetLetterToolCommand" (priority 100): the switch prototype.
void RegisterSetLetterToolCommand();
