#pragma once
// The snap grid of the world's own lattice: never dragged, its motion stays
// the identity. Four infinite grid nodes draw it, one per viewport, linked
// so that a highlight on one shows on all. It stands in the scene twice, in
// the tools-before and tools-after groups: it draws in both, and every
// other action sees it only in the tools-after place.

#include <scenecore/JwSnapGrid.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFInt32.h>

class JwInfinite3DGrid;

class JwSnapWorldGrid : public JwSnapGrid {
    SO_KIT_HEADER(JwSnapWorldGrid);

public:
    SoSFNode colorSwitch;
    SoSFNode snappableColor;
    SoSFNode grayOutColor;
    SoSFNode gridShapeViewportSwitch;
    SoSFNode gridShape0;
    SoSFNode gridShape1;
    SoSFNode gridShape2;
    SoSFNode gridShape3;

    SoSFInt32 whichGridInPerspective;
    SoSFBool isPerspectiveGridBounded;
    SoSFVec3f gridMinExtents;
    SoSFVec3f gridMaxExtents;

    static constexpr int kNumViewports = 4;

    static void initClass();
    JwSnapWorldGrid();

    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void rayPick(SoRayPickAction* action) override;
    void search(SoSearchAction* action) override;
    void write(SoWriteAction* action) override;

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;
    void setActivatedRenderState(int state) override;
    int getNumGrids() override { return kNumViewports; }
    Jw3DGrid* getGrid(int index) override;
    // Normal: the grid axis `whichGridInPerspective` (a stray value acts as Y).
    SbPlane getGridPlane() override;
    void updateHighlight() override;

protected:
    ~JwSnapWorldGrid() override;

private:
    static void gridFieldsChangedCB(void* data, SoSensor* sensor);
    static void constructionAidModeChangedCB(void* data, void* unused);
    static int isInToolsBefore(SoAction* action);
    void setAllDefaultParts();
    SoSeparator* makeGridShape(JwInfinite3DGrid*& grid);

    SoFieldSensor* sensors[4] = {nullptr, nullptr, nullptr, nullptr};
    LineColors snappableColors;
    LineColors grayOutColors;
    // Referenced while held.
    JwInfinite3DGrid* grids[kNumViewports] = {nullptr, nullptr, nullptr, nullptr};
};
