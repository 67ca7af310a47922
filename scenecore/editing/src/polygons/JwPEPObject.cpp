/*
 * Keeps an editable model of one indexed face set: points, edges and polygons that know each
 * other, a selection on them, and access to colours, normals and texture coordinates. The element
 * lists are built from coordIndex and hold its slots and indices, so code that changes coordIndex
 * frees them and builds them again. The selection rests on the points; selected edges and polygons
 * follow from them, and one element may be the master. Selection changes run between
 * beginSelectionChanges and endSelectionChanges, which handle callbacks and sensors. Attribute
 * reads first settle the binding and then check each index.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwPEPObject.h>
#include <scenecore/JwViewManager.h>
#include <scenecore/PEPUndoItems.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFaceDetail.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTextureCoordinate.h>

#include "../objects/JwObjectUndoSupport.h"

#include "PEPNodeAccess.h"

#include <algorithm>
#include <vector>

SO_NODE_SOURCE(JwPEPObject, JwVertexShapeObject);

namespace {

// An index out of range gives null, so callers may pass the -1 of an unset or removed element.
template <class Element>
Element* pepListEntry(const SbPList& list, int i) {
    return i >= 0 && i < list.getLength() ? static_cast<Element*>(list.get(i)) : nullptr;
}

// Releases the list's reference to each element after marking it removed.
template <class Element, class Mark>
void pepReleaseAll(SbPList& list, Mark mark) {
    for (int i = 0; i < list.getLength(); ++i) {
        auto* element = static_cast<Element*>(list.get(i));
        // Somebody else may still hold a reference to the element. It then shows index -1 and no
        // neighbours rather than numbers of a list that is gone.
        mark(element);
        element->Release();
    }
    list.truncate(0);
}

// Colour and normal binding from the index list and the per-vertex flag.
int pepBinding(const SoMFInt32& indices, int perVertex) {
    // A list holding just one -1 counts as empty. With the per-vertex flag on, an empty list means
    // PER_VERTEX, while 0 1 2 -1 means PER_VERTEX_INDEXED.
    const int plain = indices.getNum() == 0 || (indices.getNum() == 1 && indices[0] == -1);
    if (plain) return perVertex ? JwPEPObject::PER_VERTEX : JwPEPObject::PER_FACE;
    return perVertex ? JwPEPObject::PER_VERTEX_INDEXED : JwPEPObject::PER_FACE_INDEXED;
}

// Whether the polygon starting at the slot passes the partial-build test.
int pepKeepPolygon(const SoMFInt32& coordIndex, int start, int faceNumber, int feature, int vertex,
                   int edgeA, int edgeB, int face) {
    // Collects the polygon's entries without the terminator, so that the edge test can wrap round.
    std::vector<int> entries;
    for (int i = start; i < coordIndex.getNum() && coordIndex[i] != -1; ++i)
        entries.push_back(coordIndex[i]);
    switch (feature) {
        case ZvFaceDetail::VERTEX:
            for (int entry : entries)
                if (entry == vertex) return TRUE;
            return FALSE;
        case ZvFaceDetail::EDGE:
        case ZvFaceDetail::EDGE_MIDPOINT: {
            const size_t n = entries.size();
            if (n < 2) return FALSE;
            for (size_t j = 0; j < n; ++j) {
                const int a = entries[j];
                // The modulo closes the ring: in 4 7 9 the last pair is 9 and 4. The edge matches
                // in either direction.
                const int b = entries[(j + 1) % n];
                if ((a == edgeA && b == edgeB) || (a == edgeB && b == edgeA)) return TRUE;
            }
            return FALSE;
        }
        case ZvFaceDetail::FACE: return faceNumber == face;
        default: return FALSE;
    }
}

}  // namespace

// The undo item classes are set up along with this one, and the guard keeps a second call from
// registering anything twice.
void JwPEPObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwPEPObject, JwVertexShapeObject, "PEPObject");
    registerCreationMethod(classTypeId, &JwPEPObject::canCreateObject);
    PEPSubselectionUndoItem::initClass();
    PEPReactionUndo::initClass();
    PEPObjectPEPOperationUndo::initClass();
    JwPEPObjectMotionCBUndo::initClass();
}

JwPEPObject::JwPEPObject() {
    SO_NODE_CONSTRUCTOR(JwPEPObject);
    SO_NODE_ADD_FIELD(myPEPGeomToDraw, (nullptr));
    myPEPGeomToDraw.setValidType(SoSeparator::getClassTypeId());
    registerSFNode(&myPEPGeomToDraw);
}

void JwPEPObject::setDrawnGeometry(SoSeparator* separator) {
    myPEPGeomToDraw.setValue(separator);
    recomputePosition();
}

// The base class settles the position first. Drawn geometry then adds the AFTER part: NONE becomes
// AFTER and BEFORE becomes BEFORE_AND_AFTER, while other positions stay.
void JwPEPObject::recomputePosition() {
    JwVertexShapeObject::recomputePosition();
    if (myPEPGeomToDraw.getValue() == nullptr) return;
    if (getPosition() == NONE)
        setPosition(AFTER);
    else if (getPosition() == BEFORE)
        setPosition(BEFORE_AND_AFTER);
}

JwPEPObject::~JwPEPObject() {
    // The face set may be gone already: only the callbacks are taken back.
    if (beingEdited) {
        // Both callbacks carry this object's pointer, so they must be gone before it is; a later
        // change would otherwise call into a deleted object.
        ZvDB::removeChangeCallback(&routeChangeCB, this);
        if (JwMotionManager* motion = JwManagerManager::getMotionManager())
            motion->removeGestureEndCallback(&interactionEndCB, this);
    }
    delete pointSensor;
    delete polySensor;
    freePEPLists();
    myPEPGeomToDraw.setValue(nullptr);
}

int JwPEPObject::canCreateObject(ZvNode* node) {
    if (!isGeometryOfType(node, ZvIndexedFaceSet::getClassTypeId())) return FALSE;
    auto* shape = static_cast<ZvShape*>(node);
    // Accepts only a shape whose geometry field holds the real node itself, without another node
    // standing between them. The type test above is what makes the cast valid.
    return shape->geometry.getValue() == shape->geometry.getRealValue();
}

// Remembers the real face set of the shape; the attribute getters and the list build all start
// from this pointer.
void JwPEPObject::setNode(ZvNode* node) {
    JwVertexShapeObject::setNode(node);
    if (node != nullptr && node->isOfType(ZvShape::getClassTypeId()))
        faceSet = pepRealNode<ZvIndexedFaceSet>(static_cast<ZvShape*>(node)->geometry);
}

ZvCoordinate* JwPEPObject::getCoordinate() const {
    return faceSet != nullptr ? pepRealNode<ZvCoordinate>(faceSet->coord) : nullptr;
}
ZvColor* JwPEPObject::getColor(const ZvIndexedFaceSet* set) const {
    return set != nullptr ? pepRealNode<ZvColor>(set->color) : nullptr;
}
ZvNormal* JwPEPObject::getNormal(const ZvIndexedFaceSet* set) const {
    return set != nullptr ? pepRealNode<ZvNormal>(set->normal) : nullptr;
}
ZvTextureCoordinate* JwPEPObject::getTextureCoordinate(const ZvIndexedFaceSet* set) const {
    return set != nullptr ? pepRealNode<ZvTextureCoordinate>(set->texCoord) : nullptr;
}

// Lists

int JwPEPObject::buildPEPLists() { return buildPEPListsSub(TRUE, 0, -1, -1, -1, -1); }

// Builds edges only for polygons that touch the given vertex, edge or face. Points and polygons
// are still listed in full, so their numbers agree with a full build.
int JwPEPObject::buildPartialPEPLists(int feature, int vertex, int edgeA, int edgeB, int face) {
    return buildPEPListsSub(FALSE, feature, vertex, edgeA, edgeB, face);
}

// Reads coordIndex once and links the elements. For 0 1 2 -1 the walk makes edges 0-1, 1-2 and
// 2-0, and the terminator supplies the last by going back to the first entry. Lists from an
// earlier build are freed first. The result is FALSE, with no lists left, when a polygon that is
// read has an index outside the points, and also when there is no face set or coordinate node.
int JwPEPObject::buildPEPListsSub(int full, int feature, int vertex, int edgeA, int edgeB,
                                  int face) {
    if (listsBuilt || partialListsBuilt) freePEPLists();
    ZvCoordinate* coords = getCoordinate();
    if (faceSet == nullptr || coords == nullptr) return FALSE;
    const int n = coords->point.getNum();
    // Each coordinate gets a point, even one no polygon uses, so that position i in the list is
    // point i.
    for (int i = 0; i < n; ++i) {
        auto* point = new PEPPoint(i);
        point->AddRef();
        points.append(point);
    }
    SoMFInt32& coordIndex = faceSet->coordIndex;
    if (coordIndex.getNum() > 0 && coordIndex[coordIndex.getNum() - 1] != -1) {
        // With the sensors detached, so that a build never re-enters itself.
        detachSensors();
        // The loop below closes a polygon only at a -1, so an open last polygon would miss its
        // final edge. The terminator is written into the face set itself.
        coordIndex.set1Value(coordIndex.getNum(), -1);
        attachSensors();
    }

    int atStart = TRUE;
    int keep = TRUE;
    int faceNumber = -1;
    int prev = -1;
    int first = -1;
    PEPPoly* poly = nullptr;
    for (int slot = 0; slot < coordIndex.getNum(); ++slot) {
        const int entry = coordIndex[slot];
        if (atStart) {
            // faceNumber counts empty runs too, while the index given to a PEPPoly counts only
            // runs with entries.
            ++faceNumber;
            if (entry == -1) continue;
            keep = full || pepKeepPolygon(coordIndex, slot, faceNumber, feature, vertex, edgeA,
                                          edgeB, face);
            // A polygon that fails the test is listed too, but gets no edges. This keeps the
            // numbers of later polygons in step, and without edges it never counts as selected.
            poly = new PEPPoly(slot);
            poly->AddRef();
            poly->setIndex(polys.getLength());
            polys.append(poly);
            first = prev = entry;
            atStart = FALSE;
            continue;
        }
        if (!keep) {
            if (entry == -1) {
                keep = TRUE;
                atStart = TRUE;
            }
            continue;
        }
        // At the terminator the edge goes from the last corner back to the first.
        const int current = entry == -1 ? first : entry;
        // Covers the first corner as well, since it arrives here as prev. All that was built so
        // far is released before giving up.
        if (current < 0 || current >= n || prev < 0 || prev >= n) {
            freePEPLists();
            return FALSE;
        }
        PEPPoint* from = getPoint(prev);
        // A neighbouring polygon may have made this edge already. Reusing it is what lets an edge
        // know all its polygons.
        PEPEdge* edge = from->findEdge(prev, current);
        if (edge == nullptr) {
            edge = new PEPEdge(prev, current);
            edge->AddRef();
            edges.append(edge);
            from->addEdge(edge);
            getPoint(current)->addEdge(edge);
        }
        edge->addPoly(poly);
        // The flag records the direction of travel: TRUE when the polygon runs along the edge from
        // the lower to the higher index.
        poly->addEdge(edge, prev <= current);
        prev = current;
        if (entry == -1) atStart = TRUE;
    }
    // The elements are new, so a selection or master from earlier lists cannot carry over.
    selectedPoints.truncate(0);
    selectedEdges.truncate(0);
    selectedPolys.truncate(0);
    setMaster(0, nullptr, nullptr, nullptr);
    if (full)
        listsBuilt = TRUE;
    else
        partialListsBuilt = TRUE;
    return TRUE;
}

// The selection lists and the master hold plain pointers without a reference, so they are emptied
// before the elements are released. Pointers got from getPoint, getEdge or getPoly must not be
// used after this unless the holder took a reference.
void JwPEPObject::freePEPLists() {
    selectedPoints.truncate(0);
    selectedEdges.truncate(0);
    selectedPolys.truncate(0);
    setMaster(0, nullptr, nullptr, nullptr);
    pepReleaseAll<PEPPoint>(points, [](PEPPoint* p) {
        p->setIndex(-1);
        p->clearEdges();
    });
    pepReleaseAll<PEPEdge>(edges, [](PEPEdge* e) {
        e->setIndex0(-1);
        e->setIndex1(-1);
        e->clearPolys();
    });
    pepReleaseAll<PEPPoly>(polys, [](PEPPoly* p) {
        p->setIndex(-1);
        p->clearEdges();
    });
    listsBuilt = FALSE;
    partialListsBuilt = FALSE;
}

PEPPoint* JwPEPObject::getPoint(int i) const { return pepListEntry<PEPPoint>(points, i); }
PEPEdge* JwPEPObject::getEdge(int i) const { return pepListEntry<PEPEdge>(edges, i); }
PEPPoly* JwPEPObject::getPoly(int i) const { return pepListEntry<PEPPoly>(polys, i); }
PEPPoint* JwPEPObject::getSelectedPoint(int i) const {
    return pepListEntry<PEPPoint>(selectedPoints, i);
}
PEPEdge* JwPEPObject::getSelectedEdge(int i) const {
    return pepListEntry<PEPEdge>(selectedEdges, i);
}
PEPPoly* JwPEPObject::getSelectedPoly(int i) const {
    return pepListEntry<PEPPoly>(selectedPolys, i);
}
// Searches the edges of point a, so the cost depends on that point and not on the whole list.
PEPEdge* JwPEPObject::getEdge(int a, int b) const {
    PEPPoint* point = getPoint(a);
    return point != nullptr ? point->findEdge(a, b) : nullptr;
}

// Attributes

int JwPEPObject::getColorIndexType(const ZvIndexedFaceSet* set) const {
    // A null set stands for the edited face set; the merger passes other sets here.
    if (set == nullptr) set = faceSet;
    if (getColor(set) == nullptr) return NO_ATTRIBUTE;
    return pepBinding(set->colorIndex, set->colorPerVertex.getValue());
}
int JwPEPObject::getNormalIndexType(const ZvIndexedFaceSet* set) const {
    if (set == nullptr) set = faceSet;
    if (getNormal(set) == nullptr) return NO_ATTRIBUTE;
    return pepBinding(set->normalIndex, set->normalPerVertex.getValue());
}
int JwPEPObject::getTextureIndexType(const ZvIndexedFaceSet* set) const {
    if (set == nullptr) set = faceSet;
    if (getTextureCoordinate(set) == nullptr) return NO_ATTRIBUTE;
    // Texture coordinates have no per-vertex flag and are read as if it were on, so the per-face
    // bindings never occur for them.
    return pepBinding(set->texCoordIndex, TRUE);
}

// A given slotInPoly is simply added to the start: slot 2 of a polygon starting at 4 is 6. Without
// it the polygon is searched for the point and the first match wins, so a point used twice in one
// polygon needs the explicit slot.
int JwPEPObject::getPointsSlot(const PEPPoint* point, const PEPPoly* poly, int slotInPoly) const {
    if (poly == nullptr || faceSet == nullptr) return -1;
    if (slotInPoly != -1) return poly->getStartSlot() + slotInPoly;
    if (point == nullptr) return -1;
    const SoMFInt32& coordIndex = faceSet->coordIndex;
    for (int slot = poly->getStartSlot(); slot < coordIndex.getNum() && coordIndex[slot] != -1;
         ++slot)
        if (coordIndex[slot] == point->getIndex()) return slot;
    return -1;
}

SbVec3f JwPEPObject::getPointsObjPos(const PEPPoint* point) const {
    ZvCoordinate* coords = getCoordinate();
    // A missing point and one already removed, with index -1, both give the origin.
    if (coords == nullptr || point == nullptr || point->getIndex() < 0 ||
        point->getIndex() >= coords->point.getNum())
        return SbVec3f(0, 0, 0);
    return coords->point[point->getIndex()];
}

namespace {

// The attribute value of a point in a polygon under the binding; every
// index is checked against the list it reads.
template <class Values, class Value>
int pepAttributeOf(int type, const Values* values, const SoMFInt32& indices, int slot,
                   const PEPPoint* point, const PEPPoly* poly, Value& value, int* index) {
    // On FALSE neither value nor index is written, so a caller's preset stays in place.
    if (values == nullptr || point == nullptr || poly == nullptr) return FALSE;
    int at = -1;
    switch (type) {
        case JwPEPObject::PER_FACE: at = poly->getIndex(); break;
        case JwPEPObject::PER_VERTEX: at = point->getIndex(); break;
        case JwPEPObject::PER_VERTEX_INDEXED:
            // Here the slot picks the entry, so one point can have a different value in each
            // polygon. A slot of -1, for a point not in the polygon, gives no value.
            at = slot >= 0 && slot < indices.getNum() ? indices[slot] : -1;
            break;
        case JwPEPObject::PER_FACE_INDEXED: {
            const int face = poly->getIndex();
            // The polygon number picks the entry, and the entry picks the value: polygon 1 with
            // indices 5 3 reads value 3.
            at = face >= 0 && face < indices.getNum() ? indices[face] : -1;
            break;
        }
        default: return FALSE;
    }
    if (at < 0 || at >= values->getNum()) return FALSE;
    value = (*values)[at];
    if (index != nullptr) *index = at;
    return TRUE;
}

}  // namespace

// Finds the point's slot, then lets pepAttributeOf choose the value by binding. The result is
// FALSE without a face set or colour node; the normal and texture versions work the same way.
int JwPEPObject::getPointsColor(const PEPPoint* point, const PEPPoly* poly, int slotInPoly,
                                SbColor& color, int* index) const {
    ZvColor* node = getColor(faceSet);
    return faceSet != nullptr &&
           pepAttributeOf(getColorIndexType(), node != nullptr ? &node->color : nullptr,
                          faceSet->colorIndex, getPointsSlot(point, poly, slotInPoly), point, poly,
                          color, index);
}

int JwPEPObject::getPointsNormal(const PEPPoint* point, const PEPPoly* poly, int slotInPoly,
                                 SbVec3f& normal, int* index) const {
    ZvNormal* node = getNormal(faceSet);
    return faceSet != nullptr &&
           pepAttributeOf(getNormalIndexType(), node != nullptr ? &node->vector : nullptr,
                          faceSet->normalIndex, getPointsSlot(point, poly, slotInPoly), point, poly,
                          normal, index);
}

int JwPEPObject::getPointsTexture(const PEPPoint* point, const PEPPoly* poly, int slotInPoly,
                                  SbVec2f& texCoord, int* index) const {
    ZvTextureCoordinate* node = getTextureCoordinate(faceSet);
    return faceSet != nullptr &&
           pepAttributeOf(getTextureIndexType(), node != nullptr ? &node->point : nullptr,
                          faceSet->texCoordIndex, getPointsSlot(point, poly, slotInPoly), point,
                          poly, texCoord, index);
}

// Uses the stored objToWorld matrix, which endSelectionChanges refreshes when the outermost
// bracket closes.
SbVec3f JwPEPObject::getPointsWorldPos(const PEPPoint* point) const {
    SbVec3f world;
    objToWorld.multVecMatrix(getPointsObjPos(point), world);
    return world;
}

SbVec2f JwPEPObject::getPointsScreenPosNorm(const PEPPoint* point) const {
    JwViewManager* views = JwManagerManager::getViewManager();
    // Without an active view there is no projection, and the result (0, 0) cannot be told from a
    // real position.
    if (views == nullptr || views->getActiveView() == nullptr) return SbVec2f(0, 0);
    SbVec3f screen;
    views->getViewVolume().projectToScreen(getPointsWorldPos(point), screen);
    return SbVec2f(screen[0], screen[1]);
}

SbVec2f JwPEPObject::getPointsScreenPosPixel(const PEPPoint* point) const {
    return convertObjPosToScreenPosPixel(getPointsObjPos(point));
}

SbVec2f JwPEPObject::convertObjPosToScreenPosPixel(const SbVec3f& objPos) const {
    JwViewManager* views = JwManagerManager::getViewManager();
    if (views == nullptr || views->getActiveView() == nullptr) return SbVec2f(0, 0);
    SbVec3f world, screen;
    objToWorld.multVecMatrix(objPos, world);
    views->getViewVolume().projectToScreen(world, screen);
    const SbVec2s window = views->getViewportRegion().getWindowSize();
    // The projected position is a fraction of the window: 0.25 in a window 800 wide is pixel 200.
    // The depth is dropped.
    return SbVec2f(screen[0] * window[0], screen[1] * window[1]);
}

// Selection

int JwPEPObject::getPointIsSelected(const PEPPoint* point) const {
    return point != nullptr && point->getIsSelected();
}
int JwPEPObject::getEdgeIsSelected(const PEPEdge* edge) const {
    // An edge has no flag of its own; it is selected when both its end points are.
    return edge != nullptr && getPointIsSelected(getPoint(edge->getIndex0())) &&
           getPointIsSelected(getPoint(edge->getIndex1()));
}
int JwPEPObject::getPolyIsSelected(const PEPPoly* poly) const {
    // Without this test a polygon with no edges would pass the loop and count as selected.
    // Polygons skipped by a partial build are of that kind.
    if (poly == nullptr || poly->getNumEdges() == 0) return FALSE;
    for (int j = 0; j < poly->getNumEdges(); ++j)
        if (!getPointIsSelected(getPoint(poly->getPointIndex(j)))) return FALSE;
    return TRUE;
}

// Adds the point and whatever it completes: edges whose other end is selected already, then
// polygons on those edges. With 0 and 1 of a triangle selected, adding 2 brings in two edges and
// the polygon. The point must not be selected yet, as it is appended without a search.
void JwPEPObject::selectPoint(PEPPoint* point) {
    // The flag comes first because the edge and polygon tests below read it.
    point->setIsSelected(TRUE);
    selectedPoints.append(point);
    if (masterFeature == 0) delegateMasterSelection();
    for (int i = 0; i < point->getNumEdges(); ++i) {
        PEPEdge* edge = point->getEdge(i);
        if (!getEdgeIsSelected(edge) || selectedEdges.find(edge) >= 0) continue;
        selectedEdges.append(edge);
        for (int k = 0; k < edge->getNumPolys(); ++k) {
            PEPPoly* poly = edge->getPoly(k);
            // Two new edges may belong to the same polygon, so it is looked up before it is
            // appended.
            if (getPolyIsSelected(poly) && selectedPolys.find(poly) < 0) selectedPolys.append(poly);
        }
    }
}

// Undoes selectPoint: each selected edge at the point leaves the list, and with it the polygons on
// that edge, since none of them has all its corners selected any longer.
void JwPEPObject::deselectPoint(PEPPoint* point) {
    for (int i = 0; i < point->getNumEdges(); ++i) {
        PEPEdge* edge = point->getEdge(i);
        const int at = selectedEdges.find(edge);
        if (at < 0) continue;
        selectedEdges.remove(at);
        for (int k = 0; k < edge->getNumPolys(); ++k) {
            const int polyAt = selectedPolys.find(edge->getPoly(k));
            if (polyAt >= 0) selectedPolys.remove(polyAt);
        }
    }
    point->setIsSelected(FALSE);
    const int at = selectedPoints.find(point);
    if (at >= 0) selectedPoints.remove(at);
    // Runs after the flag is cleared, because it asks whether the master is still selected and
    // passes the role on if not.
    validateMasterSelection();
}

void JwPEPObject::setPointSelection(PEPPoint* point, int on) {
    if (point == nullptr) return;
    beginSelectionChanges();
    // Both sides are reduced to a truth value, so any nonzero on counts the same. A call that
    // changes nothing still opens and closes the bracket and so still informs the callbacks.
    if ((on != 0) != (point->getIsSelected() != 0)) {
        if (on)
            selectPoint(point);
        else
            deselectPoint(point);
    }
    // Comes after selectPoint, which may have made another point the master. An element that was
    // already selected becomes the master too.
    if (on && !(masterFeature == ZvFaceDetail::VERTEX && masterPoint == point))
        setMaster(ZvFaceDetail::VERTEX, point, nullptr, nullptr);
    endSelectionChanges();
}

// An edge is switched through its end points. Switching it off therefore also drops other selected
// edges and polygons that use either point.
void JwPEPObject::setEdgeSelection(PEPEdge* edge, int on) {
    if (edge == nullptr) return;
    beginSelectionChanges();
    if ((on != 0) != (getEdgeIsSelected(edge) != 0)) {
        for (int index : {edge->getIndex0(), edge->getIndex1()}) {
            PEPPoint* point = getPoint(index);
            // Skips an end point that is already in the wanted state, so selectPoint never appends
            // a point twice.
            if (point == nullptr || (point->getIsSelected() != 0) == (on != 0)) continue;
            if (on)
                selectPoint(point);
            else
                deselectPoint(point);
        }
    }
    if (on && !(masterFeature == ZvFaceDetail::EDGE && masterEdge == edge))
        setMaster(ZvFaceDetail::EDGE, nullptr, edge, nullptr);
    endSelectionChanges();
}

// Works through the corner points as for an edge: switching a polygon off also breaks up
// neighbours that share a corner with it.
void JwPEPObject::setPolySelection(PEPPoly* poly, int on) {
    if (poly == nullptr) return;
    beginSelectionChanges();
    if ((on != 0) != (getPolyIsSelected(poly) != 0)) {
        for (int j = 0; j < poly->getNumEdges(); ++j) {
            PEPPoint* point = getPoint(poly->getPointIndex(j));
            if (point == nullptr || (point->getIsSelected() != 0) == (on != 0)) continue;
            if (on)
                selectPoint(point);
            else
                deselectPoint(point);
        }
    }
    if (on && !(masterFeature == ZvFaceDetail::FACE && masterPoly == poly))
        setMaster(ZvFaceDetail::FACE, nullptr, nullptr, poly);
    endSelectionChanges();
}

void JwPEPObject::selectAll() {
    // Equal lengths mean that all points are selected, or that there are none, so no callbacks
    // run.
    if (selectedPoints.getLength() == points.getLength()) return;
    beginSelectionChanges();
    selectedPoints.truncate(0);
    selectedEdges.truncate(0);
    selectedPolys.truncate(0);
    // The lists are filled directly. Going through selectPoint would search the growing edge and
    // polygon lists for each element.
    for (int i = 0; i < points.getLength(); ++i) {
        getPoint(i)->setIsSelected(TRUE);
        selectedPoints.append(points.get(i));
    }
    for (int i = 0; i < edges.getLength(); ++i) selectedEdges.append(edges.get(i));
    for (int i = 0; i < polys.getLength(); ++i) selectedPolys.append(polys.get(i));
    if (masterFeature == 0) delegateMasterSelection();
    endSelectionChanges();
}

void JwPEPObject::deselectAll() {
    if (selectedPoints.getLength() == 0) return;
    beginSelectionChanges();
    // The flags are cleared through the list, so this must come before the list is emptied.
    for (int i = 0; i < selectedPoints.getLength(); ++i) getSelectedPoint(i)->setIsSelected(FALSE);
    selectedPoints.truncate(0);
    selectedEdges.truncate(0);
    selectedPolys.truncate(0);
    setMaster(0, nullptr, nullptr, nullptr);
    endSelectionChanges();
}

// Master selection

void JwPEPObject::setMaster(int feature, PEPPoint* point, PEPEdge* edge, PEPPoly* poly) {
    // At most one of the three pointers is set, the one that fits the feature. Feature 0 stands
    // for no master.
    masterFeature = feature;
    masterPoint = point;
    masterEdge = edge;
    masterPoly = poly;
}

// The point selected longest takes over, being first in the list; with nothing selected there is
// no master.
void JwPEPObject::delegateMasterSelection() {
    if (selectedPoints.getLength() > 0)
        setMaster(ZvFaceDetail::VERTEX, getSelectedPoint(0), nullptr, nullptr);
    else
        setMaster(0, nullptr, nullptr, nullptr);
}

// Only pointers that are set are tested, so having no master is valid and is left alone.
void JwPEPObject::validateMasterSelection() {
    if ((masterPoint != nullptr && !getPointIsSelected(masterPoint)) ||
        (masterEdge != nullptr && !getEdgeIsSelected(masterEdge)) ||
        (masterPoly != nullptr && !getPolyIsSelected(masterPoly)))
        delegateMasterSelection();
}

void JwPEPObject::setMasterSelection(int feature, int vertex, int edgeA, int edgeB, int face) {
    switch (feature) {
        case 0: setMaster(0, nullptr, nullptr, nullptr); return;
        case ZvFaceDetail::VERTEX:
            if (PEPPoint* point = getPoint(vertex))
                return setMaster(feature, point, nullptr, nullptr);
            break;
        case ZvFaceDetail::EDGE:
            if (PEPEdge* edge = getEdge(edgeA, edgeB))
                return setMaster(feature, nullptr, edge, nullptr);
            break;
        case ZvFaceDetail::FACE:
            if (PEPPoly* poly = getPoly(face)) return setMaster(feature, nullptr, nullptr, poly);
            break;
        // Other features change only the feature number; the element pointers stay as they were.
        default: masterFeature = feature; return;
    }
    // An element that does not exist cannot be the master.
    setMaster(0, nullptr, nullptr, nullptr);
}

// Numbers that do not belong to the current feature come back as -1. A vertex master 5 gives
// vertex 5 and -1 for both edge ends and the face.
void JwPEPObject::getMasterSelection(int& feature, int& vertex, int& edgeA, int& edgeB,
                                     int& face) const {
    feature = masterFeature;
    vertex = edgeA = edgeB = face = -1;
    if (masterFeature == ZvFaceDetail::VERTEX && masterPoint != nullptr)
        vertex = masterPoint->getIndex();
    if (masterFeature == ZvFaceDetail::EDGE && masterEdge != nullptr) {
        edgeA = masterEdge->getIndex0();
        edgeB = masterEdge->getIndex1();
    }
    if (masterFeature == ZvFaceDetail::FACE && masterPoly != nullptr) face = masterPoly->getIndex();
}

// Selection-change bracket

void JwPEPObject::beginSelectionChanges() {
    // Brackets may be nested, and only the outermost informs the callbacks, before anything has
    // changed. With one bracket inside another the depth goes 1, 2, 1, 0, and each callback list
    // runs once.
    if (selectionChangeDepth == 0) beforeSelChangeCBs.invokeCallbacks(this);
    ++selectionChangeDepth;
    // The object's own field changes are no disturbance from outside.
    detachSensors();
}

void JwPEPObject::endSelectionChanges() {
    // The guard keeps an end without a begin from pushing the depth below zero, which would spoil
    // later brackets.
    if (selectionChangeDepth > 0) --selectionChangeDepth;
    if (selectionChangeDepth == 0) {
        // The matrices are renewed before the dragger is placed, and the callbacks run after both.
        // The sensors come back last, so changes made by these steps do not reach them.
        refreshMatrices();
        surroundSelectionWithDragger();
        invokeSelectionChangeCBs();
        attachSensors();
    }
    // Unlike the steps above, this runs at the end of inner brackets too.
    updateSnapSource();
}

void JwPEPObject::invokeSelectionChangeCBs() { selectionChangeCBs.invokeCallbacks(this); }

void JwPEPObject::clearLocateHighlight() { clearLocateCBs.invokeCallbacks(this); }

// Repairs

void JwPEPObject::beginChangingTheCoordIndex(int& started, int& rebuild) {
    // Called before each repair, but acts only on the first, so one undo item covers the whole
    // pass and a pass without repairs saves none.
    if (started) return;
    jwSaveObjectUndoItem(new PEPObjectPEPOperationUndo(this, 0));
    started = TRUE;
    // Must be read before the lists are freed, because freeing them clears listsBuilt.
    rebuild = listsBuilt;
    freePEPLists();
}

// Deletes count entries of coordIndex from start on, together with the attribute data that belongs
// to them. Lists indexed per vertex lose the same slots; data bound per face loses one item for
// each terminator deleted. The coordinates stay, so point numbers do not change. There must be a
// face set.
void JwPEPObject::synchDelete(int start, int count) {
    SoMFInt32& coordIndex = faceSet->coordIndex;
    int removedFaces = 0;
    int firstFace = 0;
    // Terminators before start give the number of the first face hit, and those inside the range
    // the number of faces removed. For 0 1 2 -1 3 3 -1 with start 4 and count 3 that is face 1 and
    // one face.
    for (int i = 0; i < start + count && i < coordIndex.getNum(); ++i) {
        if (coordIndex[i] != -1) continue;
        if (i < start)
            ++firstFace;
        else
            ++removedFaces;
    }
    if (removedFaces > 0) {
        ZvColor* color = getColor(faceSet);
        const int colors = getColorIndexType();
        // Unindexed values go by face number, so the removed faces' values must go too, or later
        // faces would take the wrong ones. With an index list only its entries go, and the values
        // stay.
        if (colors == PER_FACE && color != nullptr)
            color->color.deleteValues(firstFace, removedFaces);
        if (colors == PER_FACE_INDEXED) faceSet->colorIndex.deleteValues(firstFace, removedFaces);
        ZvNormal* normal = getNormal(faceSet);
        const int normals = getNormalIndexType();
        if (normals == PER_FACE && normal != nullptr)
            normal->vector.deleteValues(firstFace, removedFaces);
        if (normals == PER_FACE_INDEXED) faceSet->normalIndex.deleteValues(firstFace, removedFaces);
    }
    // The bindings are read before coordIndex changes under them.
    const int colorIndexed = getColorIndexType() == PER_VERTEX_INDEXED;
    const int normalIndexed = getNormalIndexType() == PER_VERTEX_INDEXED;
    const int textureIndexed = getTextureIndexType() == PER_VERTEX_INDEXED;
    coordIndex.deleteValues(start, count);
    if (colorIndexed) faceSet->colorIndex.deleteValues(start, count);
    if (normalIndexed) faceSet->normalIndex.deleteValues(start, count);
    if (textureIndexed) faceSet->texCoordIndex.deleteValues(start, count);
}

// Looks for an entry repeated directly after itself and for polygons with fewer than three
// distinct points. Without fix it stops at the first find and changes nothing. With fix it deletes
// what it finds and still returns TRUE, so the result tells what was there before.
int JwPEPObject::degenerateGeometryExists(int fix) {
    if (faceSet == nullptr) return FALSE;
    SoMFInt32& coordIndex = faceSet->coordIndex;
    int started = FALSE;
    int rebuild = FALSE;
    int found = FALSE;
    int prev = -1;
    int polygonStart = 0;
    std::vector<int> distinct;
    // The loop has no step of its own, because after a deletion the next entry has moved into slot
    // i and must be looked at there.
    for (int i = 0; i < coordIndex.getNum();) {
        const int entry = coordIndex[i];
        // 0 0 1 2 -1 loses its second 0. As prev is -1 at the start and after each polygon, a
        // terminator with no entries before it is caught here as well.
        if (entry == prev) {
            found = TRUE;
            if (!fix) break;
            beginChangingTheCoordIndex(started, rebuild);
            synchDelete(i, 1);
            continue;
        }
        if (entry != -1) {
            if (std::find(distinct.begin(), distinct.end(), entry) == distinct.end())
                distinct.push_back(entry);
            prev = entry;
            ++i;
            continue;
        }
        // Distinct points are counted, not entries, so 0 1 0 -1 is removed although it has three
        // entries.
        if (distinct.size() < 3) {
            found = TRUE;
            if (!fix) break;
            beginChangingTheCoordIndex(started, rebuild);
            // The count takes in the terminator: a polygon from slot 4 with its -1 at slot 6 loses
            // 3 entries. The scan then goes on at the old start, where the next polygon now
            // begins.
            synchDelete(polygonStart, i + 1 - polygonStart);
            i = polygonStart;
            prev = i > 0 ? coordIndex[i - 1] : -1;
        } else {
            prev = -1;
            ++i;
            polygonStart = i;
        }
        distinct.clear();
    }
    // The lists come back only if a repair freed them and they had been fully built before.
    if (rebuild) buildPEPLists();
    return found;
}
