#pragma once
// Base of the tools that make one new asset with a single gesture: a press
// fixes the draw plane, a drag of more than a few pixels creates the asset
// and then spans it between the press point and the pointer, a click makes
// a default-size asset centred there. The release selects the asset and
// switches back to "Selection". One gesture is one undo step.

#include <scenecore/SbVec2s.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbViewVolume.h>
#include <toolcommand/KxAssetTool.h>

class KxAsset;
class KxCmd;
class SoEvent;

class KxCreateTool : public KxAssetTool {
    SO_NODE_ABSTRACT_HEADER(KxCreateTool);

public:
    static void initClass();

    void handleEvent(SoHandleEventAction* action) override;

    KxAsset* getAsset() const { return asset; }
    bool isCancelled() const { return cancelled; }
    bool isDragging() const { return dragging; }
    bool getHasDepth() const { return hasDepth; }
    bool getFixedSize() const { return fixedSize; }

protected:
    KxCreateTool();
    ~KxCreateTool() override;

    // Creates the asset and keeps it in `asset`, or leaves `asset` null on
    // failure. The first command it runs is not chained, later ones are.
    virtual void doCreateAsset() = 0;
    // Places and sizes `asset` from the press point, the pointer and the
    // modifiers.
    virtual void scaleAsset();

    void createAsset();
    void cancelCreation();
    void handleAltShiftKey(const SoEvent* event);
    void updateStatus(const SbVec3f& size);
    void clearStatus();
    // Runs a command of this tool's gesture with the document's command
    // manager; false when it failed or was cancelled.
    bool run(KxCmd* cmd, bool chained);

    bool hasDepth = true;
    bool fixedSize = false;
    bool buttonDown = false;
    bool dragging = false;
    bool shiftDown = false;
    bool altDown = false;
    bool planeFromPick = false;
    SbVec2s pressPosition{0, 0};
    SbVec3f startPoint{0, 0, 0};
    SbVec3f currentPoint{0, 0, 0};
    bool cancelled = false;
    float defaultSize = 1.0f;
    SbViewVolume pressViewVolume;
    KxAsset* asset = nullptr;

private:
    void press(SoHandleEventAction* action);
    void release(SoHandleEventAction* action);
    void drag(SoHandleEventAction* action);
    void key(const SoEvent* event);
    void finish();
};
