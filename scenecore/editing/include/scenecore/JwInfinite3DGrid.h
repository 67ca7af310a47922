#pragma once
// A grid that covers whatever the view shows: in orthographic views it lies
// in the coordinate plane most across the view and thins its lines so that
// squares stay a few pixels apart; in perspective views it lies in a chosen
// plane, reaching from the screen corners to a rear line below the horizon.
// While it sits in the scene's tools-before group, bounding box, search,
// write, pick and the other actions pass it by.

#include <scenecore/Jw3DGrid.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoSFFloat.h>

#include <vector>

class JwInfinite3DGrid : public Jw3DGrid {
    SO_NODE_HEADER(JwInfinite3DGrid);

public:
    static void initClass();
    JwInfinite3DGrid();

    SoSFInt32 whichGridInPerspective;
    SoSFBool isPerspectiveGridBounded;
    SoSFFloat normDistBetweenHorizonAndRearLine;
    SoSFColor cornerPtColor;
    SoSFColor horizonColor;
    SoSFColor rearLineColor;
    SoSFInt32 gridPointSize;
    SoSFBool drawHorizonAlways;
    SoSFBool drawRearLine;
    SoSFBool drawDebugPoints;
    SoSFFloat minPixBetweenOrthoSquaresDrawn;

    static void setPickNormalAlwaysUp(int flag) { pickNormalAlwaysUp = flag; }
    static int isPickNormalAlwaysUp() { return pickNormalAlwaysUp; }

    // Grids that show this one's highlight too; they do not pass it on.
    // Not referenced: the owner of both unlinks a grid before it goes.
    void addLinkedGrid(Jw3DGrid* grid);
    void removeLinkedGrid(Jw3DGrid* grid);
    const std::vector<Jw3DGrid*>& getLinkedGrids() const { return linkedGrids; }
    void setHighlightDetail(const SoDetail* detail) override;
    int locateHighlightSelf(const SoDetail* detail) override;

    static int isPerspView(SoAction* action);
    static int isZBufferOn();
    // The perspective grid's normal axis; a stored value outside 0..2 acts as 1.
    int getPerspectiveNormalAxis() const;

    // The clip distances the scene's view volume gives, and those the grid needs.
    static void getSceneClipPlanes(const SbViewVolume& volume, float& nearDist, float& farDist);
    static void getGridClipPlanes(const SbViewVolume& volume, const JwInfiniteGridExtents& extents,
                                  float& nearDist, float& farDist);
    static int projectAndIntersect(const SbViewVolume& volume, const SbVec2f& screenPoint,
                                   const SbPlane& plane, SbVec3f& point);
    static int cropLineToViewSides(const SbViewVolume& volume, const SbLine& line, SbVec3f& start,
                                   SbVec3f& end);
    int calcDrawEveryNthLine(const SbViewVolume& volume, const SbViewportRegion& region,
                             JwInfiniteGridExtents& extents);

    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void rayPick(SoRayPickAction* action) override;
    void search(SoSearchAction* action) override;
    void write(SoWriteAction* action) override;
    void count(ZvCountAction* action) override;

    // Draws in depth slices with the grid's own clip distances: from the
    // tools-before group behind and within the scene, elsewhere in front of it.
    void GLRenderChildren(SoGLRenderAction* action) override;
    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    SbVec3f getLocalSpaceInPlaneX(const SoDetail* detail, const SbVec3f& objectPoint,
                                  const SbVec3f& localNormal) override;
    SbVec3f getNormalForPick(const SbViewVolume& volume, const SbVec3f& normal) override;
    void calcGridExtentsInView(SoAction* action, JwInfiniteGridExtents& extents) override;
    int getNormCodeOfGridToUseForView(const SbViewVolume& volume) override;
    int getNormCodeOfGridToUseForView(SoAction* action) override;
    SbPlane getPlaneForPicking(SoAction* action, SbVec3f& point) override;
    void renderOnePass(SoGLRenderAction* action, const SbColor& color,
                       const JwInfiniteGridExtents& extents) override;
    void drawGrid(SoGLRenderAction* action, const SbColor& color,
                  const JwInfiniteGridExtents& extents) override;
    int getDrawDetailHighlightLinePerpToPlane(SoGLRenderAction* action) override;

protected:
    ~JwInfinite3DGrid() override;

private:
    // The current path lies in the scene's tools-before group.
    static int isInToolsBefore(SoAction* action);
    void calcOrthoExtents(const SbViewVolume& volume, SoAction* action,
                          JwInfiniteGridExtents& extents);
    void calcUnboundedPerspExtents(const SbViewVolume& volume, SoAction* action,
                                   JwInfiniteGridExtents& extents);
    void drawGridPoints(SoGLRenderAction* action, const SbColor& color,
                        const JwInfiniteGridExtents& extents);
    // Sets a projection that clips at the given distances, within a pushed state.
    void setElementsForClipPlanes(SoState* state, const SbViewVolume& volume, float nearDist,
                                  float farDist);
    void drawLine(const SbColor& color, const SbVec3f& a, const SbVec3f& b);

    static inline int pickNormalAlwaysUp = TRUE;
    std::vector<Jw3DGrid*> linkedGrids;
};
