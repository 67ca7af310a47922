#pragma once
// An editable open or closed curve of the page: a chain of cubic Bezier
// segments through path points. It keeps its points in memory and their
// stored form ("point", "pointType") and the derived drawing and arc-length
// tables in the fields of its Path PROTO instance. Motion effects evaluate
// it, the path tools and commands edit it, and the helix and spiral assets
// are paths whose points are generated.

#include <framework/KxAsset.h>
#include <path/KxPathPoint.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SbColor.h>
#include <scenecore/SbRotation.h>

#include <vector>

class KxPathFeedback;
class KxPathPropPage;
class SoMFFloat;
class SoMFInt32;
class SoMFVec2f;
class SoMFVec3f;

class KxPathAsset : public KxAsset {
    KX_ELEMENT_HEADER()

public:
    struct KxPathSegment {
        KxPathPoint* start;
        KxPathPoint* end;
    };

    static const char* const mygImplFile;
    static const char* const mygProtoName;

    explicit KxPathAsset(KxMetaMgr* metaMgr);
    ~KxPathAsset() override;
    static KxElement* createInstance(KxMetaMgr* metaMgr);
    static void loadProtoDef();
    static void releaseProtoDef();
    ZvProtoDef* getProtoDef() const override;
    QbString getDllName() const override { return QbString("path"); }
    unsigned int getTitleId() const override { return 2; }
    QbString getDefaultName() const override;

    // ---- points (callers recompute with updatePath and reparamPath) ----
    int getNumPoints() const { return static_cast<int>(points.size()); }
    KxPathPoint* getPoint(int index) const;
    // The count when the point is not in the list.
    int getPointIndex(const KxPathPoint* point) const;
    KxPathPoint* appendPoint(const SbVec3f& position);
    KxPathPoint* appendPoint(const SbVec3f& position, const SbVec3f& left, const SbVec3f& right);
    // The path takes ownership of the point.
    KxPathPoint* appendPoint(KxPathPoint* point);
    void insertPoint(KxPathPoint* point, int index);
    // A removed point is deselected first, with the segments at it, so no
    // selection record outlives it.
    void deletePoint(int index);
    void deletePoint(KxPathPoint* point);
    // As deletePoint, but the caller gets the point back.
    KxPathPoint* removePoint(int index);

    void closePath(bool closed);
    bool isClosed() const;
    void setColor(const SbColor& color);
    SbColor getColor() const;
    void setNumFacets(int n);
    int getNumFacets() const;

    // ---- selection: FALSE for an index or point the path does not hold ----
    bool selectPoint(KxPathPoint* point);
    bool selectPoint(int index) { return selectPoint(getPoint(index)); }
    bool deselectPoint(KxPathPoint* point);
    bool deselectPoint(int index) { return deselectPoint(getPoint(index)); }
    bool selectSegment(KxPathPoint* start, KxPathPoint* end);
    bool selectSegment(int start, int end) { return selectSegment(getPoint(start), getPoint(end)); }
    bool deselectSegment(KxPathPoint* start, KxPathPoint* end);
    bool deselectSegment(int start, int end);
    bool isSegmentSelected(const KxPathPoint* start, const KxPathPoint* end) const;
    bool isSegmentSelected(int start, int end) const {
        return isSegmentSelected(getPoint(start), getPoint(end));
    }
    int getNumSelectedPoints() const { return static_cast<int>(numSelectedPoints); }
    int getNumSelectedSegments() const { return static_cast<int>(selectedSegments.size()); }
    const std::vector<KxPathSegment>& getSelectedSegments() const { return selectedSegments; }
    bool isShowingFeedback() const { return showingFeedback; }
    // "coord" and the vertex range of the segment that starts at `start`;
    // null with first and count 0 for the last point of an open path.
    const SoMFVec3f* getSegmentCoords(const KxPathPoint* start, int& first, int& count,
                                      bool& wraps) const;
    // which 1 = left, anything else = right.
    void showHandle(KxPathPoint* point, int which, bool show);
    void showPartsFeedback(bool show) override;
    void deselectAllParts() override;
    KxPathFeedback* getFeedback() const { return feedback; }

    // ---- curve computations ----
    void updatePath();
    void updatePathPoint(KxPathPoint* point);
    void reparamPath();
    float getLength() const { return length; }
    // Position at arc-length fraction t; `rotation` gets the heading about
    // normalToPath. A path of length 0 gives its first point, no turn.
    SbVec3f evaluate(float t, SbRotation* rotation = nullptr, float lookAhead = 0) const;
    virtual SbVec3f normalToPath() const { return SbVec3f(0, 0, 1); }
    // Tolerances are squared distances.
    bool findClosePoint(const SbVec3f& p, int& first, int& second, float lineTolerance,
                        float pointTolerance) const;
    bool findCloseControlPoint(const SbVec3f& p, int& index, float tolerance) const;
    bool findCloseHandle(const SbVec3f& p, int& index, int& which, float tolerance) const;
    // Inserts a point where p lies on the path; null off the path or on a point.
    KxPathPoint* subdivideAtPoint(const SbVec3f& p, SbVec3f& oldRight, SbVec3f& oldLeft);
    const SbBox3f& getBbox() const { return bbox; }

    // ---- asset overrides ----
    void genVrml() override;
    // The page of this asset on the sheet; one page of the class in the inspector.
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void scaleGeometry(const SbVec3f& s) override;
    void setVisibility(int visible) override;
    void updateCapabilities() override;
    int okToChange(Attributes attribute) const override;
    int prefersCustomAppearance() const override { return 1; }
    void preWrite(KxWriteKind kind) override;
    void postWrite(KxWriteKind kind) override;
    using KxAsset::reconnect;
    int reconnect(ZvCullingGroup* root, long fileVersion) override;

private:
    template <class Field>
    Field* field(const char* name) const;
    int segmentCount() const;
    bool isCurved(int segment) const;
    // The four control points of a segment; straight ones get third points
    // when `thirds` is set, so u follows length.
    void controlPoints(int segment, SbVec3f c[4], bool thirds) const;
    float reparamSegment(int segment, SoMFVec2f& segU, SoMFInt32& segUStart) const;
    SbVec3f firstPosition() const;
    SbVec3f lastPosition() const;
    // Segment and fraction within it of arc-length fraction t; -1 when none.
    int locate(float t, float& x) const;
    float curveParameter(int segment, float x) const;
    SbVec3f pathTangent(int segment, float u, float t, float lookAhead) const;
    SbVec3f tanNoLookAhead(int segment, float u) const;
    float rotationAngle(const SbVec3f& ref, const SbVec3f& tangent) const;
    SbRotation heading(const SbVec3f& tangent) const;
    bool pickSegment(const SbVec3f& p, int& first, int& second, float& u, float lineTolerance,
                     float pointTolerance) const;
    int vertexOffset(int segment) const;
    void tessellateSegment(int segment, SoMFVec3f& coord, SoMFInt32& coordIndex, int& k) const;
    void refreshFeedback(KxPathPoint* point);
    void computeBbox();
    void pushBbox();
    void extendByHandle(const SbVec3f& h, bool& shown);
    void deselectAt(KxPathPoint* point);
    void markDerivedDefault(bool isDefault);

    SbBox3f bbox;
    KxPathPropPage* propPage = nullptr;
    static KxPathPropPage* mygInspProp;
    KxPathFeedback* feedback = nullptr;
    bool showingFeedback = false;
    unsigned numSelectedPoints = 0;
    std::vector<KxPathPoint*> points;
    std::vector<KxPathSegment> selectedSegments;
    float length = 0;
};

// Both sources of the asset look up its fields, so the lookup lives here.
template <class Field>
Field* KxPathAsset::field(const char* fieldName) const {
    return dynamic_cast<Field*>(getPropertyTable().getField(QbString(fieldName)));
}
