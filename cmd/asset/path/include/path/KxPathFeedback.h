#pragma once
// The editing feedback of one path asset in the 3D view: a dot per point
// (red when selected), the selected segments and visible handles in red,
// and an invisible face over the path's box that makes the inside pickable.
// Only the owning path asset calls it; it is never written to a file.

#include <framework/KxFeedback.h>
#include <scenecore/SbColor.h>
#include <scenecore/SbVec3f.h>

#include <cstdint>
#include <vector>

class KxPathPoint;
class SoBaseColor;
class SoCoordinate3;
class SoDrawStyle;
class SoGroup;
class SoLightModel;
class SoMFVec3f;
class SoPickStyle;
class SoSeparator;
class SoSwitch;

class KxPathFeedback : public KxFeedback {
    SO_NODE_HEADER(KxPathFeedback);

public:
    static void initClass();
    KxPathFeedback();

    void setPathColor(const SbColor& color);
    // -1 when the point is already listed, else its index.
    long addPoint(KxPathPoint* point);
    void removePoint(KxPathPoint* point);
    void updatePoint(KxPathPoint* point);
    void selectPoint(KxPathPoint* point);
    void deselectPoint(KxPathPoint* point);
    void deselectAllPoints();

    // The segment is drawn through `count` vertices of `coords` from `first`;
    // with `wraps` the last of them is vertex 0.
    void selectSegment(KxPathPoint* start, KxPathPoint* end, const SoMFVec3f* coords, int first,
                       int count, bool wraps);
    void deselectSegment(KxPathPoint* start, KxPathPoint* end);
    void deselectAllSegments();
    void updateSegment(KxPathPoint* start, KxPathPoint* end, const SoMFVec3f* coords, int first,
                       int count, bool wraps);

    void showLeftHandle(KxPathPoint* point);
    void showRightHandle(KxPathPoint* point);
    void hideLeftHandle(KxPathPoint* point);
    void hideRightHandle(KxPathPoint* point);
    void showBothHandles(KxPathPoint* point);
    void hideBothHandles(KxPathPoint* point);
    void updateHandles(KxPathPoint* point);
    void hideAllHandles();
    void updateBbox(const SbVec3f& min, const SbVec3f& max);

    // For tests and the path tools: what is drawn.
    int getNumPoints() const { return static_cast<int>(points.size()); }
    int getNumSegments() const { return static_cast<int>(segments.size()); }
    // Requests outstanding for that side (1 left, else right); 0 without a record.
    uint32_t getHandleCount(const KxPathPoint* point, int which) const;
    bool isBackgroundShown() const;
    // The drawn vertices of a selected segment, empty when it is not drawn.
    std::vector<SbVec3f> getSegmentVertices(const KxPathPoint* start, const KxPathPoint* end) const;

protected:
    ~KxPathFeedback() override;

private:
    struct Segment {
        KxPathPoint* start;
        KxPathPoint* end;
    };
    struct HandleInfo {
        KxPathPoint* point;
        uint32_t left;
        uint32_t right;
    };
    int indexOfPoint(const KxPathPoint* point) const;
    int indexOfSegment(const KxPathPoint* start, const KxPathPoint* end) const;
    int indexOfHandles(const KxPathPoint* point) const;
    SoBaseColor* selectedColor();
    void showSide(KxPathPoint* point, bool left);
    void hideSide(KxPathPoint* point, bool left);
    SoGroup* makeHandle(KxPathPoint* point, bool left);
    static void setHandleCoords(SoGroup* handle, KxPathPoint* point, bool left);
    static void setSegmentCoords(SoCoordinate3* c, KxPathPoint* start, KxPathPoint* end,
                                 const SoMFVec3f* coords, int first, int count, bool wraps);

    SoSeparator* root;
    SoSeparator* pointsGroup;
    SoSeparator* segmentsGroup;
    SoSeparator* handlesGroup;
    SoDrawStyle* pointStyle;
    SoDrawStyle* segmentStyle;
    SoDrawStyle* handleStyle;
    SoPickStyle* segmentPick;
    SoLightModel* lightModel;
    SoBaseColor* selected = nullptr;
    SoBaseColor* unselected = nullptr;
    SbColor pathColor{0.3f, 0.5f, 1.0f};
    SoSwitch* backgroundSwitch;
    SoCoordinate3* backgroundCoords = nullptr;
    std::vector<KxPathPoint*> points;
    std::vector<Segment> segments;
    std::vector<HandleInfo> handles;
};
