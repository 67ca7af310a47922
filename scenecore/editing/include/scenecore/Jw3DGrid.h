#pragma once
// The editor's grid geometry: draws a rectangle of grid lines in the XZ
// plane with immediate-mode GL, answers picks on its plane with a grid
// detail, snaps picked points to the nearest lines within a few pixels, and
// highlights the last picked grid point. The infinite grid makes it follow
// the view; the snap grids show it.

#include <scenecore/SbBox3f.h>
#include <scenecore/SbColor.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFColor.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvGeometry.h>

class JwSnapSource;
class SbViewVolume;
class ZvGridDetail;

// What one render pass of a grid covers, filled per pass.
struct JwInfiniteGridExtents {
    SbBox3f box;
    float maxDepth = 0.0f;
    int drawAsSolidRect = 0;
    int drawEveryNthLine = 1;
    int drawAsPoints = 0;
    int eyeInGridPlane = 0;
    int hasHorizon = 0;
    SbVec3f horizonStart{0, 0, 0}, horizonEnd{0, 0, 0};
    int hasRearLine = 0;
    SbVec3f rearLineStart{0, 0, 0}, rearLineEnd{0, 0, 0};
    SbVec3f corners[4];
    int cornerHit[4] = {0, 0, 0, 0};
};

class Jw3DGrid : public ZvGeometry {
    SO_NODE_HEADER(Jw3DGrid);

public:
    enum PickStyle : int { UNPICKABLE = 0, SOLID = 1 };

    static void initClass();
    Jw3DGrid();

    SoSFVec3f gridSpacing;
    SoSFVec3f gridMinExtents;
    SoSFVec3f gridMaxExtents;
    SoSFEnum pickStyle;
    SoSFInt32 pickSnapDistPixels;
    SoSFColor gridColor;
    SoSFColor centerLineColor;
    SoSFColor everyTenthColor;
    SoSFColor highlightUnsnappedColor;
    SoSFColor highlightSnappedColor;
    SoSFColor edgeColor;
    SoSFInt32 highlightPointSizeUnsnapped;
    SoSFInt32 highlightPointSizeSnapped;
    SoSFBool centerPlaneHighlightAsPoints;

    // Keeps a copy (none for null).
    virtual void setHighlightDetail(const SoDetail* detail);
    const ZvGridDetail* getHighlightDetail() const { return highlightDetail; }
    void setHighlightSnapSource(JwSnapSource* source);
    JwSnapSource* getHighlightSnapSource() const { return highlightSnapSource; }
    void setHighlightSnapSourceMatrix(const SbMatrix& matrix) {
        highlightSnapSourceMatrix = matrix;
    }
    const SbMatrix& getHighlightSnapSourceMatrix() const { return highlightSnapSourceMatrix; }
    SbVec3f getOrigin() const { return SbVec3f(0, 0, 0); }

    static int getBiggestComponentInd(const SbVec3f& v);
    // The two in-plane axes of the grid drawn for the view.
    void getDirsInGridToUseForView(SoAction* action, int& u, int& v);
    void getDirsInGridToUseForView(const SbViewVolume& volume, int& u, int& v);
    SbPlane getPlaneOfGridToUseForView(SoAction* action);
    // A spacing that is not a positive finite number acts as 1.
    float getSpacing(int axis) const;

    virtual SbVec3f getNormalForPick(const SbViewVolume& volume, const SbVec3f& normal);
    virtual SbVec3f getNearestGridPointInDir(int axis, const SbVec3f& point, long& lineNum);
    virtual void calcGridExtentsInView(SoAction* action, JwInfiniteGridExtents& extents);
    virtual int getNormCodeOfGridToUseForView(const SbViewVolume& volume);
    virtual int getNormCodeOfGridToUseForView(SoAction* action);
    virtual SbPlane getPlaneForPicking(SoAction* action, SbVec3f& point);
    virtual void renderOnePass(SoGLRenderAction* action, const SbColor& color,
                               const JwInfiniteGridExtents& extents);
    virtual void drawGrid(SoGLRenderAction* action, const SbColor& color,
                          const JwInfiniteGridExtents& extents);
    virtual int getDrawDetailHighlightLinePerpToPlane(SoGLRenderAction* action) { return TRUE; }

    void GLRenderChildren(SoGLRenderAction* action) override;
    void rayPickChildren(SoRayPickAction* action) override;
    int canLocateHighlightSelf() override { return TRUE; }
    int locateHighlightSelf(const SoDetail* detail) override;
    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generatePrimitives(SoAction*) override {}
    int calcSnappedPoint(const ZvPickedPoint& picked, SbVec3f& snapped) override;
    SbVec3f getLocalSpaceInPlaneX(const SoDetail* detail, const SbVec3f& objectPoint,
                                  const SbVec3f& localNormal) override;
    int isDetailAnEdge(const SoDetail*) override { return FALSE; }

    // At most this many lines are drawn along one axis: a finer grid thins
    // by further factors of ten.
    static constexpr int kMaxLinesPerAxis = 1000;

protected:
    ~Jw3DGrid() override;

    // Sends `color` unless it was the last one sent in this pass.
    void sendColor(const SbColor& color);
    void resetSentColor() { colorSent = FALSE; }
    // A size in points as pixels of the current viewport.
    static float pointSizeInPixels(SoState* state, float points);
    void drawDetailHighlight(SoGLRenderAction* action, const JwInfiniteGridExtents& extents,
                             const ZvGridDetail& detail);
    // The lines of one axis family: first index, count and step, the step
    // thinned until at most kMaxLinesPerAxis lines remain. FALSE for none.
    int getLineRange(int axis, int everyNth, float lo, float hi, long& first, long& count,
                     float& step) const;
    // The highlight snap source on the grid: its points as detail
    // highlights, or its box's faces and centre planes as lines.
    void drawSnapSourceHighlight(SoGLRenderAction* action, const JwInfiniteGridExtents& extents);
    void drawSnapSourceHighlightPoints(SoGLRenderAction* action,
                                       const JwInfiniteGridExtents& extents);
    void drawSnapSourceHighlightBox(SoGLRenderAction* action, const JwInfiniteGridExtents& extents);

private:
    ZvGridDetail* highlightDetail = nullptr;
    JwSnapSource* highlightSnapSource = nullptr;
    SbMatrix highlightSnapSourceMatrix = SbMatrix::identity();
    SbColor lastColor{0, 0, 0};
    int colorSent = FALSE;
};
