#pragma once
// The "Scale" tool: drags stretch the selected asset about its centre along
// its own axes (with Shift along the one axis nearest the mouse, or
// uniformly along its diagonal), and the Up and Down arrows scale it
// uniformly; guide lines show its axes and the status bar the per cent.

#include <handletool/KxHandleTool.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/ZvSFNode.h>

class KxManipGuideLines;
class KxTriSkewerServices;
class SoDragger;
class SoKeyboardEvent;

class KxScaleTool : public KxHandleTool {
    SO_NODE_HEADER(KxScaleTool);

public:
    // Scale types: uniform, one of the asset's axes, or all independently.
    enum { UNIFORM = 0, X_ONLY = 1, Y_ONLY = 2, Z_ONLY = 3, FREE = 4 };

    static void initClass();
    KxScaleTool();

    ZvSFNode myGuideLinesField;
    ZvSFNode myActiveGuideLineField;

    void handleEvent(SoHandleEventAction* action) override;
    // The dragger must offer the tri-skewer's services; anything else is
    // taken as none.
    void setTriSkewerDragger(SoDragger* dragger);
    SoDragger* getTriSkewerDragger() const { return triSkewer; }
    void setPlanar(int on) { planar = on != 0; }
    int getPlanar() const { return planar ? 1 : 0; }
    // True with nothing selected or with a selected asset that may change
    // size.
    bool selectionHasScalableAssets() const;
    // Ends a running drag or arrow scale (the tool is being switched off)
    // and gives back the tri-skewer it asked for.
    void finishScales();
    // Whether the tool itself asked the motion manager to show the
    // tri-skewer (Alt held).
    bool holdsTriSkewer() const { return triSkewerRequested; }
    void setHoldsTriSkewer(bool on) { triSkewerRequested = on; }

    KxManipGuideLines* getGuideLines() const { return guideLines; }
    KxManipGuideLines* getActiveGuideLine() const { return activeGuideLine; }
    int getScaleType() const { return scaleType; }

protected:
    ~KxScaleTool() override;

private:
    // Events.
    void press(SoHandleEventAction* action);
    void release();
    void mouseMove(SoHandleEventAction* action);
    void keyEvent(SoHandleEventAction* action);
    void handleArrowKey(SoHandleEventAction* action);
    void handleShiftKey(const SbVec2f& position);
    void resetDrag(const SbVec2f& position);

    // Commands.
    void setCmdType();
    void runScale(int stage, bool withAmount, bool chainable);
    void startScale();
    void continueScale();
    void endScale();
    void enableGuideLines();
    void updateStatus(float factor);

    SbMatrix getMatrixToWorld(SbVec3f& centre);
    SbLine getScaleAxis() const;
    float getScalarScaleAmount() const;
    SbVec3f getMultAxisScaleAmount() const;
    KxAsset* firstAsset() const;
    KxTriSkewerServices* services() const;

    // Measuring.
    void initScale();
    void setScaleAmounts(const SbVec2f& position);
    SbVec3f pickNearestPlane(const SbVec3f& sight);
    bool projectToWorkingPlane(const SbVec2f& position, SbVec3f& point) const;
    void setScreenAxes();
    SbVec3f toScreen(const SbVec3f& local) const;
    void updateDiagonal(const SbVec2f& position);
    void setAssetDiagonal();
    SbVec3f unnormalizePt(const SbVec3f& point) const;
    // Axis 0 X, 1 Y, 2 Z, 3 the diagonal; false when the position says
    // nothing about the length (a sight line along the working plane).
    bool getLengthAlong(int axis, const SbVec2f& position, float& length, float& distance) const;

    int dragAxis = 0;
    int scaleType = FREE;
    int runningType = FREE;
    bool dragging = false;
    bool arrowScaling = false;
    bool scaled = false;
    bool pastThreshold = false;
    bool started = false;
    bool firstSincePress = false;
    bool shiftNow = false;
    SbVec2s pressPosition;
    SbVec2f pressNormalized;
    bool planar = true;
    bool typeChanged = false;
    SbMatrix toWorld;
    SbMatrix fromWorld;
    SbVec3f center{0, 0, 0};
    float scaleX = 1, scaleY = 1, scaleZ = 1;
    float scaleUniform = 1;
    float baseLength[4] = {1, 1, 1, 1};
    SbVec3f screenPoints[5];
    bool axisDisabled[3] = {false, false, false};
    SbVec3f diagonal{1, 1, 0};
    SbPlane workingPlane;
    SoDragger* triSkewer = nullptr;
    bool triSkewerRequested = false;
    SbViewVolume viewVolume;
    SbViewportRegion viewportRegion;
    KxManipGuideLines* guideLines = nullptr;
    KxManipGuideLines* activeGuideLine = nullptr;
};
