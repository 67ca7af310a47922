#pragma once
// The snap grid the user places: a 20 x 20 lattice drawn by one grid node
// in the grid's XZ plane, with an octahedral placer at its origin. Dragging
// the placer lays the grid on the surface under the cursor; the move is one
// undo step. While moving, only the placer and a square show.

#include <scenecore/JwSnapGrid.h>

class SoPickedPoint;

class JwSnapMovableGrid : public JwSnapGrid {
    SO_KIT_HEADER(JwSnapMovableGrid);

public:
    SoSFNode placerSep;
    SoSFNode placerPickStyle;
    SoSFNode placerMinSizeMaxSize;
    SoSFNode placerSwitch;
    SoSFNode placerGrayLocate;
    SoSFNode placerGray;
    SoSFNode placerLocate;
    SoSFNode placer;
    SoSFNode placerMoving;
    SoSFNode placerSnapped;
    SoSFNode colorSwitch;
    SoSFNode snappableColor;
    SoSFNode grayOutColor;
    SoSFNode gridSwitch;
    SoSFNode gridShape;

    // Not in the field table: never written.
    SoSFVec3f gridMinExtents;
    SoSFVec3f gridMaxExtents;

    static void initClass();
    JwSnapMovableGrid();

    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void updateContextDependentGeometry(int first, int, int) override;
    int getWhatMovesToRespondTo() const override;
    void saveUndoItemsForMotionGesture() override;
    void setActivatedRenderState(int state) override;
    int getNumGrids() override { return 1; }
    Jw3DGrid* getGrid(int) override { return gridNode; }
    // Through the origin, normal the grid's Y axis: the drawn plane.
    SbPlane getGridPlane() override;
    void updateHighlight() override;

    void setPlacerPickable(int flag);
    // 2 for a press on the placer; else 1 when active, 0 when not.
    int getDragStartState();

protected:
    ~JwSnapMovableGrid() override;
    void setDefaultOnNonWritingFields() override;

private:
    static void startCB(void* data, SoDragger* dragger);
    static void motionCB(void* data, SoDragger* dragger);
    static void finishCB(void* data, SoDragger* dragger);
    static void otherEventCB(void* data, SoDragger* dragger);
    static void gridFieldsChangedCB(void* data, SoSensor* sensor);
    static void constructionAidModeChangedCB(void* data, void* unused);
    void setAllDefaultParts();
    SoSeparator* makeGridShape();
    void beginPlacementDrag();
    void issuePlacementMotion(const SbRotation& rotation, int whatToMove);

    SoFieldSensor* sensors[3] = {nullptr, nullptr, nullptr};
    SbVec3f dragOrigin{0, 0, 0};
    SbRotation dragRotation = SbRotation::identity();
    int shiftAtStart = FALSE;
    int controlAtStart = FALSE;
    LineColors snappableColors;
    LineColors grayOutColors;
    // Referenced while held.
    Jw3DGrid* gridNode = nullptr;
};
