/*
 * Models the mesh as a graph: points list their edges, edges list the polygons beside them, and
 * polygons list their edges in order with a direction flag for each. The concrete classes offer
 * this twice, through interface methods that return a result code and write to pointers, and
 * through direct methods that return values. Links are stored on both sides, so an edit has to
 * update both. Since those links do not keep their targets alive, an element must be taken out of
 * its neighbours' lists before its last reference goes.
 */
#pragma once
// The points, edges and polygons of an IndexedFaceSet being edited point by
// point: coordinate indices and adjacency, each reference-counted and
// reachable through an in-process interface. The adjacency lists hold no
// references; the editing object's lists hold one each.

#include <scenecore/JwUnknown.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPList.h>
#include <scenecore/SbVec3f.h>

#include <cstdint>

// The three concrete classes point at one another in a circle, so they must be declared before the
// first is defined.
class ZvCoordinate;
class IJwEdge;
class IJwPoly;
class PEPEdge;
class PEPPoly;
class PEPPoint;

// {F339E007-ED9F-11D0-A7CB-00C04FC99524}
inline constexpr com::Guid IID_IJwPoint{
    0xF339E007, 0xED9F, 0x11D0, {0xA7, 0xCB, 0x00, 0xC0, 0x4F, 0xC9, 0x95, 0x24}};
// {5C156C45-EDA0-11D0-A7CB-00C04FC99524}
inline constexpr com::Guid IID_IJwEdge{
    0x5C156C45, 0xEDA0, 0x11D0, {0xA7, 0xCB, 0x00, 0xC0, 0x4F, 0xC9, 0x95, 0x24}};
// {5C156C46-EDA0-11D0-A7CB-00C04FC99524}
inline constexpr com::Guid IID_IJwPoly{
    0x5C156C46, 0xEDA0, 0x11D0, {0xA7, 0xCB, 0x00, 0xC0, 0x4F, 0xC9, 0x95, 0x24}};
// The base interface's id.
inline constexpr com::Guid IID_IJwUnknown{
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Callers of a COM-style interface rely on the order and signatures of its methods. Changing
// either changes the contract that the interface's id stands for.
class IJwPoint : public JwUnknown {
public:
    virtual com::HRESULT getIndex(int* index) = 0;
    virtual com::HRESULT getNumEdges(int* count) = 0;
    // A position outside the list answers null and E_INVALIDARG.
    virtual com::HRESULT getEdge(int i, IJwEdge** edge) = 0;
    // Null (still success) when no incident edge joins the two indices.
    virtual com::HRESULT findEdge(int a, int b, IJwEdge** edge) = 0;
};

// On a closed cube each edge lies between 2 polygons, while an edge on the border of an open sheet
// has 1.
class IJwEdge : public JwUnknown {
public:
    virtual com::HRESULT getIndices(int* index0, int* index1) = 0;
    virtual com::HRESULT getNumPolys(int* count) = 0;
    virtual com::HRESULT getPoly(int i, IJwPoly** poly) = 0;
    virtual com::HRESULT findPoly(IJwPoly* poly, int* position) = 0;
};

class IJwPoly : public JwUnknown {
public:
    virtual com::HRESULT getIndex(int* index) = 0;
    virtual com::HRESULT getNumEdges(int* count) = 0;
    virtual com::HRESULT getEdge(int i, IJwEdge** edge) = 0;
    // A polygon can run along the same edge twice, so from lets a search go on past an earlier
    // hit. For the vertices 0, 1, 2, 1 the edges are 0-1, 1-2, 2-1 and 1-0; edge 1-2 is at
    // position 1 and again at position 2.
    virtual com::HRESULT findEdge(IJwEdge* edge, int from, int* position) = 0;
    virtual com::HRESULT getPointIndex(int j, int* index) = 0;
    virtual com::HRESULT findPointIndex(IJwPoint* point, int from, int* position) = 0;
    virtual com::HRESULT getEdgeIsForward(int j, bool* forward) = 0;
};

class PEPPoint : public IJwPoint {
public:
    // The count starts at 0, not 1, so whoever creates the object must call AddRef before relying
    // on it to stay alive.
    explicit PEPPoint(int index);

    com::HRESULT QueryInterface(const com::Guid& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    com::HRESULT getIndex(int* index) override;
    com::HRESULT getNumEdges(int* count) override;
    com::HRESULT getEdge(int i, IJwEdge** edge) override;
    com::HRESULT findEdge(int a, int b, IJwEdge** edge) override;

    int getIndex() const { return index_; }
    // Edges store their ends as coordinate indices, not as pointers to points. Renumbering point 5
    // to 4 therefore leaves an edge 5-8 unchanged until its own index is set too.
    void setIndex(int index) { index_ = index; }
    int getIsSelected() const { return isSelected_; }
    void setIsSelected(int selected) { isSelected_ = selected; }
    int getNumEdges() const { return edges_.getLength(); }
    // Null for a position outside the list.
    PEPEdge* getEdge(int i) const;
    void addEdge(PEPEdge* edge);
    void removeEdge(PEPEdge* edge);
    // Drops the links on this side only: no edge is released, and the edges' own data stays as it
    // was.
    void clearEdges() { edges_.truncate(0); }
    PEPEdge* findEdge(int a, int b) const;
    // Sum of the incident edges' normals; FALSE when none is found.
    int calcNormal(const ZvCoordinate* coords, int ccw, SbVec3f& normal, const SbMatrix* toObject,
                   const SbMatrix* toWorld) const;

private:
    // Private, so outside code can neither delete the object nor place it on the stack;
    // destruction has to go through a member such as Release.
    ~PEPPoint() override;

    int index_;
    SbPList edges_;
    int isSelected_ = FALSE;
    uint32_t refCount_ = 0;
};

// The order of the two indices gives the edge a direction of its own. Polygons that share the edge
// may run along it either way, so each records its direction in its own forward flag.
class PEPEdge : public IJwEdge {
public:
    PEPEdge(int a, int b);

    com::HRESULT QueryInterface(const com::Guid& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    com::HRESULT getIndices(int* index0, int* index1) override;
    com::HRESULT getNumPolys(int* count) override;
    com::HRESULT getPoly(int i, IJwPoly** poly) override;
    com::HRESULT findPoly(IJwPoly* poly, int* position) override;

    int getIndex0() const { return index0_; }
    void setIndex0(int index) { index0_ = index; }
    int getIndex1() const { return index1_; }
    void setIndex1(int index) { index1_ = index; }
    int getNumPolys() const { return polys_.getLength(); }
    PEPPoly* getPoly(int i) const;
    // The edge knows its ends only by index, so a point whose index is out of step with the edge
    // is not recognised.
    int hasPoint(const PEPPoint* point) const;
    // Compares addresses, so it finds this very polygon object and not another with the same
    // vertices.
    int findPoly(const PEPPoly* poly) const { return polys_.find(poly); }
    void addPoly(PEPPoly* poly);
    void removePoly(PEPPoly* poly);
    void clearPolys() { polys_.truncate(0); }
    int calcNormal(const ZvCoordinate* coords, int ccw, SbVec3f& normal, const SbMatrix* toObject,
                   const SbMatrix* toWorld) const;

private:
    ~PEPEdge() override;

    int index0_;
    int index1_;
    SbPList polys_;
    uint32_t refCount_ = 0;
};

class PEPPoly : public IJwPoly {
public:
    explicit PEPPoly(int startSlot);

    com::HRESULT QueryInterface(const com::Guid& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    com::HRESULT getIndex(int* index) override;
    com::HRESULT getNumEdges(int* count) override;
    com::HRESULT getEdge(int i, IJwEdge** edge) override;
    com::HRESULT findEdge(IJwEdge* edge, int from, int* position) override;
    com::HRESULT getPointIndex(int j, int* index) override;
    com::HRESULT findPointIndex(IJwPoint* point, int from, int* position) override;
    com::HRESULT getEdgeIsForward(int j, bool* forward) override;

    int getStartSlot() const { return startSlot_; }
    // The slot and the index are separate numbers. With coordinate indices 0, 1, 2, -1, 3, 4, 5,
    // -1 the second polygon starts at slot 4 although it is number 1 counting from 0.
    void setStartSlot(int slot) { startSlot_ = slot; }
    int getIndex() const { return index_; }
    void setIndex(int index) { index_ = index; }
    int getNumEdges() const { return edges_.getLength(); }
    PEPEdge* getEdge(int j) const;
    int getIsEdgeForward(int j) const;
    // Coordinate index of vertex j, the start of edge j; -1 outside.
    int getPointIndex(int j) const;
    int findPointIndex(const PEPPoint* point, int from) const;
    int findEdge(const PEPEdge* edge, int from) const;
    // The edge and its flag go in together, because position j must mean the same side in both
    // lists.
    void addEdge(PEPEdge* edge, int forward);
    // Works in place, so the other edges keep their positions and the vertex numbers that follow
    // from them.
    void replaceEdge(int j, PEPEdge* edge, int forward);
    // Removes the n-th occurrence (from 0) of the edge and its flag.
    void removeEdge(const PEPEdge* edge, int n);
    void clearEdges();
    // Corners differ in how well they define a normal: the static form below answers 0 for a right
    // angle and 1 for a straight corner, whose cross product vanishes.
    int calcNormal(const ZvCoordinate* coords, int ccw, const PEPEdge* preferred, SbVec3f& normal,
                   const SbMatrix* toObject, const SbMatrix* toWorld) const;
    // At a concave corner the cross product of the two sides points against the polygon's normal,
    // so an estimate from the polygon as a whole is needed to settle the sign.
    SbVec3f getApproximatePolyNorm(const ZvCoordinate* coords, int ccw) const;
    // The normal of the corner at b; answers |cosine| of the corner, 1.0
    // with a zero normal for coinciding points.
    static float calcNormal(const SbVec3f& a, const SbVec3f& b, const SbVec3f& c,
                            const SbVec3f* dirAB, const SbVec3f* dirCB, const SbVec3f* approx,
                            SbVec3f& normal, const SbMatrix* toObject, const SbMatrix* toWorld);

private:
    ~PEPPoly() override;

    int startSlot_;
    // Stays -1 until setIndex is called, so a new polygon is not mistaken for number 0.
    int index_ = -1;
    // Parallel to forward_: entry j of each describes the same side, so both must always have
    // equal length.
    SbPList edges_;
    SbIntList forward_;
    uint32_t refCount_ = 0;
};
