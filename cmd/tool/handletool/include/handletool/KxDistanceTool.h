#pragma once
// The "Distance" tool: vertical drags and the Up and Down arrows move the
// selected asset along the line of sight (with Ctrl along the view basis'
// depth axis; with Shift keeping its apparent size), with a depth ruler
// drawn during a drag and the distance in the status bar.

#include <handletool/KxHandleTool.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/ZvSFNode.h>

class KxManipGuideLines;
class SoKeyboardEvent;
class SoTransform;

class KxDistanceTool : public KxHandleTool {
    SO_NODE_HEADER(KxDistanceTool);

public:
    static void initClass();
    KxDistanceTool();

    ZvSFNode myGuideLinesField;

    void handleEvent(SoHandleEventAction* action) override;
    KxManipGuideLines* getGuideLines() const { return guideLines; }
    // Ends a running drag or arrow move (the tool is being switched off).
    void finishMoves();

protected:
    ~KxDistanceTool() override;

private:
    void press(SoHandleEventAction* action);
    void release();
    void mouseMove(SoHandleEventAction* action);
    void keyEvent(SoHandleEventAction* action);
    void handleShiftCtrlKey(const SoKeyboardEvent* event);
    void handleArrowKey(SoHandleEventAction* action);

    void initTranslation();
    void runTranslation(bool sight, bool keep, int stage, float value, bool chainable);
    void startTranslation(bool sight, bool keep);
    void continueTranslation(bool sight, bool keep);
    void endTranslation(bool sight, bool keep);
    void cancelTranslation(bool sight, bool keep);

    void initDepthRuler();
    void updateDepthMarkers();
    void removeDepthRuler();
    void updateStatus(float distance);

    bool dragging = false;
    bool arrowMoving = false;
    bool moved = false;
    bool firstSincePress = false;
    bool lineOfSight = true;
    bool keepSize = false;
    bool initialised = false;
    bool pastThreshold = false;
    SbVec2s pressPosition;
    SbVec2f pressNormalized;
    SbMatrix gestureMatrix;
    SbLine sightLine;
    SbLine depthLine;
    SbVec3f eyePoint;
    SbVec3f selectionCenter;
    float amount = 0;
    SbVec3f pressPoint;
    SbPlaneProjector dragProjector;
    SbViewVolume viewVolume;
    SoTransform* markerTransform = nullptr;
    SbVec3f markerBase;
    SbPlaneProjector rulerProjector;
    SbViewportRegion viewportRegion;
    KxManipGuideLines* guideLines = nullptr;
};
