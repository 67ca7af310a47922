/*
 * Edits and repairs an indexed face set through point, edge and polygon objects that mirror its
 * coordIndex, keeping both sides and the attribute lists in step. Each polygon knows its place
 * among the faces and the slot where its run of indices starts, so a change in the middle of
 * coordIndex also shifts the polygons behind it. Deletion has a fixed order: note what a polygon
 * uses, cut out its run, then drop the edges, points and attribute values left unused. Further
 * down, short value lists are filled up, nodes shared with other shapes are replaced by private
 * copies, and the selection commands run or merely check.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwPEPObject.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwShapeObject.h>
#include <scenecore/PEPUndoItems.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTextureCoordinate.h>

#include "../objects/JwObjectUndoSupport.h"

#include "PEPNodeAccess.h"

#include <algorithm>
#include <map>
#include <type_traits>

namespace {

// Answers only whether the value occurs, as TRUE or FALSE, not where. The scan is linear, and
// pepEditRemoveUnused makes it once for each recorded index that is not -1.
int pepEditFindIndexInField(int value, const SoMFInt32& field) {
    for (int i = 0; i < field.getNum(); ++i)
        if (field[i] == value) return TRUE;
    return FALSE;
}

// Every entry above the value moves down by one; one notification at the end.
void pepEditDecrementHigherValues(int value, SoMFInt32& field) {
    // The earlier notify state is restored rather than forced on, so a field that the caller has
    // silenced stays silenced. Entries equal to the value are kept: with 3 removed, 2 3 5 becomes
    // 2 3 4, so callers must first make sure that nothing uses 3 any more.
    const int notify = field.isNotifyEnabled();
    field.enableNotify(FALSE);
    for (int i = 0; i < field.getNum(); ++i)
        if (field[i] > value) field.set1Value(i, field[i] - 1);
    field.enableNotify(notify);
    field.touch();
}

// The same over [from, to) of an array; with markEqual an entry equal to
// the value becomes -1 so that it is not removed twice.
void pepEditDecrementHigherValues(int from, int to, int value, std::vector<int>& array,
                                  int markEqual) {
    // An end beyond the array is cut off at its size. Entries of -1 lie below any real index and
    // so stay -1.
    for (int i = from; i < to && i < static_cast<int>(array.size()); ++i) {
        if (markEqual && array[i] == value)
            array[i] = -1;
        else if (array[i] > value)
            --array[i];
    }
}

// The element type of a multi-value field, taken from its operator[] with reference and const
// stripped, so that the templates below hold real copies and not references into a field.
template <class Field>
using PepEditValue = std::decay_t<decltype(std::declval<const Field&>()[0])>;

// The value a new point gets when nothing gives it one.
SbColor pepEditDefault(const SoMFColor&) { return SbColor(0.5f, 0.5f, 0.5f); }
SbVec3f pepEditDefault(const SoMFVec3f&) { return SbVec3f(-1, 0, 0); }
SbVec2f pepEditDefault(const SoMFVec2f&) { return SbVec2f(0.5f, 0.5f); }

// value(a) + (value(b) - value(a)) * t; the first value alone when b is
// outside the list, the default value when a is.
template <class Field>
PepEditValue<Field> pepEditLerp(const Field& field, int a, int b, float t) {
    using Value = PepEditValue<Field>;
    // A missing a is tested before a missing b, so a slot that pepEditEntry could not read (-1)
    // ends in the default. With both present, values 2 and 6 and t = 0.25 give 2 + 4 * 0.25 = 3. t
    // is used as given, not clamped.
    if (a < 0 || a >= field.getNum()) return pepEditDefault(field);
    const Value from = field[a];
    if (b < 0 || b >= field.getNum()) return from;
    return Value(from + (field[b] - from) * t);
}

// The value is taken by copy: it may live in the field being grown.
template <class Field>
void pepEditInsertValue(Field& field, int at, PepEditValue<Field> value) {
    // Room is made only for a slot inside the list; at or past the end the value is appended, so
    // no gap of unset values can arise. With 3 values, at = 1 moves two of them up, while at = 5
    // writes to slot 3.
    if (at < field.getNum()) field.insertSpace(at, 1);
    field.set1Value(std::min(at, field.getNum()), value);
}

// Inserts an entry into an index list at a slot; a list too short for the
// slot is left alone, since it does not follow coordIndex anyway.
void pepEditInsertIndex(SoMFInt32& list, int slot, int value) {
    // A slot equal to the length is still in step with coordIndex and simply appends.
    if (slot > list.getNum()) return;
    if (slot < list.getNum()) list.insertSpace(slot, 1);
    list.set1Value(slot, value);
}

// A slot outside the list reads as -1, the same as no index, which pepEditLerp turns into a
// default and pepEditRemoveUnused skips.
int pepEditEntry(const SoMFInt32& list, int slot) {
    return slot >= 0 && slot < list.getNum() ? list[slot] : -1;
}

// Adds one value at most. That keeps a PER_VERTEX list level with the points if it held n values
// before point n was added; a longer list is left alone, and its value n then serves the new
// point.
template <class Field>
void pepEditAppendDefault(Field& field, int n) {
    if (field.getNum() <= n) field.set1Value(field.getNum(), pepEditDefault(field));
}

// Here a and b are positions in the value list itself, not slots of an index list. A list that has
// no value n is not grown.
template <class Field>
void pepEditSetLerp(Field& field, int n, int a, int b, float t) {
    if (n < field.getNum()) field.set1Value(n, pepEditLerp(field, a, b, t));
}

// Copies the first min(count, old) values and extends to count with the
// last old value.
template <class Field>
void pepEditCopyPrefix(const Field& from, Field& to, int count) {
    // From x y z, a count of 5 gives x y z z z and a count of 2 gives x y. An empty source leaves
    // the target empty, as there is no last value to repeat.
    const int kept = std::min(count, from.getNum());
    for (int i = 0; i < kept; ++i) to.set1Value(i, from[i]);
    if (kept == 0) return;
    for (int i = kept; i < count; ++i) to.set1Value(i, from[kept - 1]);
}

// The distinct indices within [0, old count) in order of first use become
// the new values; every index but -1 is renumbered, one outside to 0.
template <class Field>
void pepEditCopyIndexed(const Field& from, Field& to, SoMFInt32& indices) {
    // The first pass copies values and builds the mapping, the second rewrites the index list with
    // it. For example, 7 3 -1 7 copies values 7 and 3 to places 0 and 1, and the list becomes 0 1
    // -1 0.
    std::map<int, int> renumbered;
    for (int i = 0; i < indices.getNum(); ++i) {
        const int v = indices[i];
        if (v < 0 || v >= from.getNum() || renumbered.count(v) != 0) continue;
        // The size is read in its own statement so that the new key cannot be counted in its own
        // number.
        const int next = static_cast<int>(renumbered.size());
        renumbered[v] = next;
        to.set1Value(next, from[v]);
    }
    const int notify = indices.isNotifyEnabled();
    indices.enableNotify(FALSE);
    for (int i = 0; i < indices.getNum(); ++i) {
        const int v = indices[i];
        if (v == -1) continue;
        const auto found = renumbered.find(v);
        indices.set1Value(i, found != renumbered.end() ? found->second : 0);
    }
    indices.enableNotify(notify);
    indices.touch();
}

// Removes the recorded attribute values no index uses any more.
template <class Field>
void pepEditRemoveUnused(Field& values, SoNode* node, SoMFInt32& indexList,
                         std::vector<int>& indices) {
    // The value node stays quiet while values disappear one at a time and is touched once at the
    // end. This does not cover indexList, a field of the face set, which is touched after each
    // removal.
    const int notify = node->isNotifyEnabled();
    node->enableNotify(FALSE);
    const int count = static_cast<int>(indices.size());
    for (int i = 0; i < count; ++i) {
        const int v = indices[i];
        // The index list must already be without the deleted polygon, or its own entries would
        // make every value look used.
        if (v == -1 || pepEditFindIndexInField(v, indexList)) continue;
        values.deleteValues(v, 1);
        pepEditDecrementHigherValues(v, indexList);
        // Starting at i marks the entry itself and its later duplicates, and moves higher entries
        // down with the values. Recorded 2 5 2 becomes -1 4 -1 once value 2 is deleted, so the
        // next round tests 4, the value that used to be 5.
        pepEditDecrementHigherValues(i, count, v, indices, TRUE);
    }
    node->enableNotify(notify);
    node->touch();
}

}  // namespace

// Points

PEPPoint* JwPEPObject::createPoint(const SbVec3f& position, int selected) {
    // The new index is the old length of the coordinate list, which is right only while points and
    // coords->point are equally long. The reference taken here belongs to the points list and is
    // given back in removeUnusedPoint; selectedPoints holds plain pointers. Returns null without a
    // coordinate node.
    ZvCoordinate* coords = getCoordinate();
    if (coords == nullptr) return nullptr;
    const int n = coords->point.getNum();
    coords->point.set1Value(n, position);
    auto* point = new PEPPoint(n);
    point->AddRef();
    point->setIsSelected(selected);
    points.append(point);
    if (selected) selectedPoints.append(point);
    if (getColorIndexType() == PER_VERTEX) pepEditAppendDefault(getColor(faceSet)->color, n);
    if (getNormalIndexType() == PER_VERTEX) pepEditAppendDefault(getNormal(faceSet)->vector, n);
    if (getTextureIndexType() == PER_VERTEX)
        pepEditAppendDefault(getTextureCoordinate(faceSet)->point, n);
    return point;
}

// Splits an edge in two at a new point and inserts that point into each polygon on the edge. t
// runs from the edge's first index at 0 to its second at 1. Returns null, with nothing changed,
// when the edge, the coordinate node or either end point is missing.
PEPPoint* JwPEPObject::breakEdgeAtPoint(PEPEdge* edge, float t) {
    if (edge == nullptr || getCoordinate() == nullptr) return nullptr;
    const int a = edge->getIndex0();
    const int b = edge->getIndex1();
    PEPPoint* pointA = getPoint(a);
    PEPPoint* pointB = getPoint(b);
    if (pointA == nullptr || pointB == nullptr) return nullptr;
    const SbVec3f from = getPointsObjPos(pointA);
    const SbVec3f position = from + (getPointsObjPos(pointB) - from) * t;
    PEPPoint* point = createPoint(position, getEdgeIsSelected(edge));
    const int n = point->getIndex();
    // createPoint has only supplied default values, so they are replaced by blends of the two
    // ends: t = 0.25 lies a quarter of the way from a to b. Indexed bindings are left to
    // insertPointInPoly, because there each polygon corner has an entry of its own.
    if (getTextureIndexType() == PER_VERTEX)
        pepEditSetLerp(getTextureCoordinate(faceSet)->point, n, a, b, t);
    if (getColorIndexType() == PER_VERTEX) pepEditSetLerp(getColor(faceSet)->color, n, a, b, t);
    if (getNormalIndexType() == PER_VERTEX) pepEditSetLerp(getNormal(faceSet)->vector, n, a, b, t);

    auto* first = new PEPEdge(a, n);
    auto* second = new PEPEdge(n, b);
    for (PEPEdge* added : {first, second}) {
        // This reference belongs to the edges list, and deleteEdge releases it.
        added->AddRef();
        edges.append(added);
        point->addEdge(added);
    }
    pointA->addEdge(first);
    pointB->addEdge(second);
    pointA->removeEdge(edge);
    pointB->removeEdge(edge);
    for (PEPEdge* added : {first, second})
        if (getEdgeIsSelected(added)) selectedEdges.append(added);

    // A copy of the edge's polygons is walked, since insertPointInPoly takes the polygon off the
    // edge and would shift the entries under the loop.
    SbPList edgePolys;
    for (int i = 0; i < edge->getNumPolys(); ++i) edgePolys.append(edge->getPoly(i));
    for (int i = 0; i < edgePolys.getLength(); ++i)
        insertPointInPoly(static_cast<PEPPoly*>(edgePolys.get(i)), edge, first, second, n);
    // By now every polygon has the two halves in place of the old edge, so it can be unlinked and
    // released.
    deleteEdge(edge);
    return point;
}

// Replaces oldEdge in one polygon by its two halves and adds the new point to the polygon's run in
// coordIndex and in the per-corner index lists. The edge may occur more than once, so the search
// starts again from 0 after each replacement until nothing is found. Edge k of the polygon must
// belong to slot start + k, because all slots are worked out from that.
void JwPEPObject::insertPointInPoly(PEPPoly* poly, PEPEdge* oldEdge, PEPEdge* newEdgeA,
                                    PEPEdge* newEdgeB, int newPointIndex) {
    SoMFInt32& coordIndex = faceSet->coordIndex;
    const int texIndexed = getTextureIndexType() == PER_VERTEX_INDEXED;
    const int normalIndexed = getNormalIndexType() == PER_VERTEX_INDEXED;
    const int colorIndexed = getColorIndexType() == PER_VERTEX_INDEXED;
    for (int j = poly->findEdge(oldEdge, 0); j >= 0; j = poly->findEdge(oldEdge, 0)) {
        const int count = poly->getNumEdges();
        const int s = poly->getPointIndex(j);
        // e is the end the polygon reaches when it walks this edge in its own direction, so s and
        // e may be swapped against the edge's two indices.
        const int e = poly->getIsEdgeForward(j) ? oldEdge->getIndex1() : oldEdge->getIndex0();
        PEPEdge* atS =
            newEdgeA->getIndex0() == s || newEdgeA->getIndex1() == s ? newEdgeA : newEdgeB;
        PEPEdge* atE = atS == newEdgeA ? newEdgeB : newEdgeA;
        SbPList edgeList;
        SbIntList forward;
        for (int k = 0; k < count; ++k) {
            if (k != j) {
                edgeList.append(poly->getEdge(k));
                forward.append(poly->getIsEdgeForward(k));
                continue;
            }
            edgeList.append(atS);
            // Direction is tested on the half's own ends, so the flag is right whichever way round
            // the half stores its indices.
            forward.append(atS->getIndex0() == s);
            edgeList.append(atE);
            forward.append(atE->getIndex1() == e);
        }
        atS->addPoly(poly);
        atE->addPoly(poly);

        // The new index goes right after S, so the edges keep following
        // coordIndex; for the closing edge that is before the -1.
        const int slotS = poly->getStartSlot() + j;
        // The closing edge leads back to the start. With start slot 10 and 4 edges, j = 3 puts S
        // in slot 13, E in slot 10 and the new index in slot 14, where the -1 stood; the -1 moves
        // on to 15.
        const int slotE = j + 1 < count ? slotS + 1 : poly->getStartSlot();
        const int slot = slotS + 1;
        const SbVec3f posS = getPointsObjPos(getPoint(s));
        const float span = (getPointsObjPos(getPoint(e)) - posS).length();
        // The fraction is measured from S because the polygon may walk the edge backwards: a break
        // at t = 0.25 is then 0.75 along. An edge of zero length takes the value at S.
        const float r =
            span > 0.0f ? (getPointsObjPos(getPoint(newPointIndex)) - posS).length() / span : 0.0f;
        // Appends a fresh value, blended between this polygon's own two corners, and returns its
        // index. Polygons that share the edge can therefore keep different values at the new
        // point.
        auto newAttributeIndex = [&](auto& values, const SoMFInt32& list) {
            const int at = values.getNum();
            values.set1Value(
                at, pepEditLerp(values, pepEditEntry(list, slotS), pepEditEntry(list, slotE), r));
            return at;
        };
        // The three new values are worked out before any insertion, since slotS and slotE are
        // valid only while the index lists still have their old layout.
        const int texNew = texIndexed ? newAttributeIndex(getTextureCoordinate(faceSet)->point,
                                                          faceSet->texCoordIndex)
                                      : -1;
        const int normalNew =
            normalIndexed ? newAttributeIndex(getNormal(faceSet)->vector, faceSet->normalIndex)
                          : -1;
        const int colorNew =
            colorIndexed ? newAttributeIndex(getColor(faceSet)->color, faceSet->colorIndex) : -1;

        pepEditInsertIndex(coordIndex, slot, newPointIndex);
        // Runs behind this one have moved up by one slot, while this polygon's own start stays
        // where it was.
        for (int k = 0; k < polys.getLength(); ++k) {
            PEPPoly* other = getPoly(k);
            if (other->getStartSlot() > poly->getStartSlot())
                other->setStartSlot(other->getStartSlot() + 1);
        }
        if (texIndexed) pepEditInsertIndex(faceSet->texCoordIndex, slot, texNew);
        if (normalIndexed) pepEditInsertIndex(faceSet->normalIndex, slot, normalNew);
        if (colorIndexed) pepEditInsertIndex(faceSet->colorIndex, slot, colorNew);

        // Refilling the whole list puts the two halves at j and j + 1, in line with slots S and S
        // + 1.
        poly->clearEdges();
        for (int k = 0; k < edgeList.getLength(); ++k)
            poly->addEdge(static_cast<PEPEdge*>(edgeList.get(k)), forward.get(k));
    }
    oldEdge->removePoly(poly);
}

// Polygons

PEPPoly* JwPEPObject::createPolygon(int count, const int* pointIndices, const int* texCoordIndices,
                                    const int* normalIndices, const int* colorIndices) {
    // Appends a polygon at the end of coordIndex. pointIndices holds count entries without a
    // closing -1. The attribute arrays may be null, and for the two per-face bindings only their
    // first entry is read. Returns null without a face set, without points or for a count below 1.
    if (faceSet == nullptr || count <= 0 || pointIndices == nullptr) return nullptr;
    SoMFInt32& coordIndex = faceSet->coordIndex;
    const int s = coordIndex.getNum();
    const int polyCount = polys.getLength();
    auto setRun = [&](SoMFInt32& list, const int* values) {
        // Writing the -1 first brings the list to its final length at once: with 8 entries and a
        // count of 3, the -1 lands in slot 11 and the values in 8 to 10. The attribute lists use
        // the same s, so they must run parallel to coordIndex.
        list.set1Value(s + count, -1);
        for (int i = 0; i < count; ++i) list.set1Value(s + i, values[i]);
    };
    setRun(coordIndex, pointIndices);
    if (getTextureIndexType() == PER_VERTEX_INDEXED && texCoordIndices != nullptr)
        setRun(faceSet->texCoordIndex, texCoordIndices);
    const int normals = getNormalIndexType();
    if (normalIndices != nullptr) {
        ZvNormal* normal = getNormal(faceSet);
        // PER_FACE has no index list: face number polyCount reads value number polyCount. The
        // value the caller points at is therefore duplicated into that place.
        if (normals == PER_FACE && normalIndices[0] >= 0 &&
            normalIndices[0] < normal->vector.getNum())
            pepEditInsertValue(normal->vector, polyCount, normal->vector[normalIndices[0]]);
        if (normals == PER_VERTEX_INDEXED) setRun(faceSet->normalIndex, normalIndices);
        if (normals == PER_FACE_INDEXED)
            faceSet->normalIndex.set1Value(faceSet->normalIndex.getNum(), normalIndices[0]);
    }
    const int colors = getColorIndexType();
    if (colorIndices != nullptr) {
        ZvColor* color = getColor(faceSet);
        if (colors == PER_FACE && colorIndices[0] >= 0 && colorIndices[0] < color->color.getNum())
            pepEditInsertValue(color->color, polyCount, color->color[colorIndices[0]]);
        if (colors == PER_VERTEX_INDEXED) setRun(faceSet->colorIndex, colorIndices);
        if (colors == PER_FACE_INDEXED)
            faceSet->colorIndex.set1Value(faceSet->colorIndex.getNum(), colorIndices[0]);
    }

    auto* poly = new PEPPoly(s);
    // This reference belongs to the polys list. The polygon's index must equal its place in that
    // list, and s its first slot, as removePolySimple cuts by both.
    poly->AddRef();
    poly->setIndex(polyCount);
    polys.append(poly);
    for (int i = 0; i < count; ++i) {
        const int u = pointIndices[i];
        // The modulo closes the ring, so the last point is joined to the first.
        const int v = pointIndices[(i + 1) % count];
        PEPPoint* from = getPoint(u);
        PEPPoint* to = getPoint(v);
        if (from == nullptr || to == nullptr) continue;
        // A side that another polygon already has is reused. The edge then lists both polygons and
        // outlives the deletion of either one.
        PEPEdge* edge = from->findEdge(u, v);
        if (edge == nullptr) {
            edge = new PEPEdge(u, v);
            edge->AddRef();
            edges.append(edge);
            if (getEdgeIsSelected(edge)) selectedEdges.append(edge);
            from->addEdge(edge);
            to->addEdge(edge);
        }
        edge->addPoly(poly);
        poly->addEdge(edge, v >= u);
    }
    if (getPolyIsSelected(poly)) selectedPolys.append(poly);
    return poly;
}

// Takes one polygon out of the index lists, the per-face values and the selection, but leaves
// behind the edges, points and indexed values it used; deletePolygons cleans those up. The
// polygon's index must be its current place in polys.
void JwPEPObject::removePolySimple(PEPPoly* poly) {
    const int f = poly->getIndex();
    const int s = poly->getStartSlot();
    // One slot for each edge plus the closing -1.
    const int c = poly->getNumEdges() + 1;
    const int textures = getTextureIndexType();
    const int normals = getNormalIndexType();
    const int colors = getColorIndexType();
    faceSet->coordIndex.deleteValues(s, c);
    if (textures == PER_VERTEX_INDEXED) faceSet->texCoordIndex.deleteValues(s, c);
    if (normals == PER_VERTEX_INDEXED) faceSet->normalIndex.deleteValues(s, c);
    if (colors == PER_VERTEX_INDEXED) faceSet->colorIndex.deleteValues(s, c);
    if (normals == PER_FACE_INDEXED) faceSet->normalIndex.deleteValues(f, 1);
    if (colors == PER_FACE_INDEXED) faceSet->colorIndex.deleteValues(f, 1);
    // With a run of 4 slots cut out, a later polygon at slot 12 and index 3 moves to slot 8 and
    // index 2. The loop counts through the old list, so it has to come before polys.remove(f).
    for (int k = f + 1; k < polys.getLength(); ++k) {
        PEPPoly* later = getPoly(k);
        later->setStartSlot(later->getStartSlot() - c);
        later->setIndex(later->getIndex() - 1);
    }
    if (colors == PER_FACE) getColor(faceSet)->color.deleteValues(f, 1);
    if (normals == PER_FACE) getNormal(faceSet)->vector.deleteValues(f, 1);

    const int selectedAt = selectedPolys.find(poly);
    if (selectedAt >= 0) selectedPolys.remove(selectedAt);
    if (masterPoly == poly) delegateMasterSelection();
    // The edges are told while the polygon still lists them, hence before clearEdges. An edge left
    // with no polygon is what removeUnusedEdgesAndPoints looks for.
    for (int j = 0; j < poly->getNumEdges(); ++j) poly->getEdge(j)->removePoly(poly);
    polys.remove(f);
    // The -1 lets deletePolygons recognise a polygon that is already gone.
    poly->setIndex(-1);
    poly->clearEdges();
    poly->Release();
}

// Deletes the listed polygons together with what only they used, and empties the caller's list. A
// polygon listed twice does no harm: the second time its index is -1 and it is passed over.
void JwPEPObject::deletePolygons(SbPList& list) {
    // The list holds no references; removed polygons must stay readable.
    SbPList held;
    for (int i = 0; i < list.getLength(); ++i) {
        auto* poly = static_cast<PEPPoly*>(list.get(i));
        poly->AddRef();
        held.append(poly);
    }
    for (int i = 0; i < held.getLength(); ++i) {
        auto* poly = static_cast<PEPPoly*>(held.get(i));
        if (poly->getIndex() < 0 || getPoly(poly->getIndex()) != poly) continue;
        // The last polygon takes all values and indices with it, so the fields are emptied whole.
        // The break is right because no other polygon in the list can still be in polys.
        if (polys.getLength() == 1) {
            if (ZvColor* color = getColor(faceSet)) color->color.deleteValues(0);
            if (ZvNormal* normal = getNormal(faceSet)) normal->vector.deleteValues(0);
            if (ZvTextureCoordinate* tex = getTextureCoordinate(faceSet))
                tex->point.deleteValues(0);
            if (ZvCoordinate* coords = getCoordinate()) coords->point.deleteValues(0);
            faceSet->coordIndex.deleteValues(0);
            faceSet->colorIndex.deleteValues(0);
            faceSet->texCoordIndex.deleteValues(0);
            faceSet->normalIndex.deleteValues(0);
            for (int k = 0; k < points.getLength(); ++k) getPoint(k)->setIsSelected(FALSE);
            // Emptied lists stay built: an empty face set has empty lists.
            const int full = listsBuilt;
            const int partial = partialListsBuilt;
            freePEPLists();
            listsBuilt = full;
            partialListsBuilt = partial;
            break;
        }
        SbPList workEdges;
        std::vector<int> texCoords;
        std::vector<int> normals;
        std::vector<int> colors;
        // The uses are read from the very run that removePolySimple deletes, so they are noted
        // first. The clean-up has to follow it, because edges and indices count as unused only
        // once this polygon no longer holds them.
        collectUsedStuff(poly, workEdges, texCoords, normals, colors);
        removePolySimple(poly);
        removeUnusedEdgesAndPoints(workEdges);
        removeUnusedTexCoords(texCoords);
        removeUnusedNormals(normals);
        removeUnusedColors(colors);
    }
    for (int i = 0; i < held.getLength(); ++i) static_cast<PEPPoly*>(held.get(i))->Release();
    list.truncate(0);
}

void JwPEPObject::collectUsedStuff(PEPPoly* poly, SbPList& workEdges, std::vector<int>& texCoords,
                                   std::vector<int>& normals, std::vector<int>& colors) const {
    // Each vector gets one entry per edge, -1 where the binding has no index, and duplicates are
    // kept, since pepEditRemoveUnused copes with both. A PER_FACE_INDEXED list has a single entry
    // for the face, recorded at k = 0 only.
    const int s = poly->getStartSlot();
    const int f = poly->getIndex();
    const int textures = getTextureIndexType();
    const int normalType = getNormalIndexType();
    const int colorType = getColorIndexType();
    auto recorded = [&](int binding, const SoMFInt32& list, int k) {
        if (binding == PER_VERTEX_INDEXED) return pepEditEntry(list, s + k);
        if (binding == PER_FACE_INDEXED && k == 0) return pepEditEntry(list, f);
        return -1;
    };
    for (int k = 0; k < poly->getNumEdges(); ++k) {
        PEPEdge* edge = poly->getEdge(k);
        if (workEdges.find(edge) < 0) workEdges.append(edge);
        texCoords.push_back(recorded(textures, faceSet->texCoordIndex, k));
        normals.push_back(recorded(normalType, faceSet->normalIndex, k));
        colors.push_back(recorded(colorType, faceSet->colorIndex, k));
    }
}

void JwPEPObject::removeUnusedEdgesAndPoints(SbPList& workEdges) {
    for (int i = 0; i < workEdges.getLength(); ++i) {
        auto* edge = static_cast<PEPEdge*>(workEdges.get(i));
        if (edge->getNumPolys() > 0) continue;
        // The end points are fetched before deleteEdge, which may free the edge. They are held as
        // pointers because removing a can renumber b.
        PEPPoint* a = getPoint(edge->getIndex0());
        PEPPoint* b = getPoint(edge->getIndex1());
        deleteEdge(edge);
        if (a != nullptr && a->getNumEdges() == 0) removeUnusedPoint(a);
        // Comparing with a first keeps a point from being removed twice when both ends of the edge
        // are the same.
        if (b != nullptr && b != a && b->getNumEdges() == 0) removeUnusedPoint(b);
    }
    workEdges.truncate(0);
}

// Removes a point without edges, along with its coordinate and PER_VERTEX values, and closes the
// gap in the numbering. Removing point 3 turns 5 into 4 in coordIndex, in the later points and in
// the edge ends. Nothing may still refer to the removed index, as it would then mean the next
// point.
void JwPEPObject::removeUnusedPoint(PEPPoint* point) {
    const int i = point->getIndex();
    if (ZvCoordinate* coords = getCoordinate()) coords->point.deleteValues(i, 1);
    pepEditDecrementHigherValues(i, faceSet->coordIndex);
    // The loop still sees the old list, so point k takes k - 1; points.remove(i) below makes place
    // and index agree again.
    for (int k = i + 1; k < points.getLength(); ++k) getPoint(k)->setIndex(k - 1);
    for (int k = 0; k < edges.getLength(); ++k) {
        PEPEdge* edge = getEdge(k);
        if (edge->getIndex0() > i) edge->setIndex0(edge->getIndex0() - 1);
        if (edge->getIndex1() > i) edge->setIndex1(edge->getIndex1() - 1);
    }
    if (getColorIndexType() == PER_VERTEX) getColor(faceSet)->color.deleteValues(i, 1);
    if (getNormalIndexType() == PER_VERTEX) getNormal(faceSet)->vector.deleteValues(i, 1);
    if (getTextureIndexType() == PER_VERTEX)
        getTextureCoordinate(faceSet)->point.deleteValues(i, 1);
    points.remove(i);
    const int selectedAt = selectedPoints.find(point);
    if (selectedAt >= 0) selectedPoints.remove(selectedAt);
    if (masterPoint == point) delegateMasterSelection();
    point->setIndex(-1);
    point->Release();
}

// Unlinks an edge from its end points, the edge list and the selection, then drops the list's
// reference, after which the pointer must not be used. The polygons' own edge lists are not
// searched here; both callers first make sure that no polygon uses the edge.
void JwPEPObject::deleteEdge(PEPEdge* edge) {
    for (int index : {edge->getIndex0(), edge->getIndex1()})
        if (PEPPoint* point = getPoint(index)) point->removeEdge(edge);
    const int at = edges.find(edge);
    if (at >= 0) edges.remove(at);
    const int selectedAt = selectedEdges.find(edge);
    if (selectedAt >= 0) selectedEdges.remove(selectedAt);
    if (masterEdge == edge) delegateMasterSelection();
    edge->clearPolys();
    edge->Release();
}

// For a binding without an index list, collectUsedStuff has recorded nothing but -1, so no value
// is removed. The same holds for normals and colors below.
void JwPEPObject::removeUnusedTexCoords(std::vector<int>& indices) {
    if (ZvTextureCoordinate* tex = getTextureCoordinate(faceSet))
        pepEditRemoveUnused(tex->point, tex, faceSet->texCoordIndex, indices);
}
void JwPEPObject::removeUnusedNormals(std::vector<int>& indices) {
    if (ZvNormal* normal = getNormal(faceSet))
        pepEditRemoveUnused(normal->vector, normal, faceSet->normalIndex, indices);
}
void JwPEPObject::removeUnusedColors(std::vector<int>& indices) {
    if (ZvColor* color = getColor(faceSet))
        pepEditRemoveUnused(color->color, color, faceSet->colorIndex, indices);
}

// Checks and repairs

int JwPEPObject::countFaces() const {
    // A run counts once it has an index of 0 or more. Empty runs are skipped and a last run
    // without its -1 is included: 0 1 2 -1 -1 3 4 5 gives 2.
    const SoMFInt32& coordIndex = faceSet->coordIndex;
    int faces = 0;
    int inRun = FALSE;
    for (int i = 0; i < coordIndex.getNum(); ++i) {
        if (coordIndex[i] >= 0) inRun = TRUE;
        if (coordIndex[i] != -1) continue;
        if (inRun) ++faces;
        inRun = FALSE;
    }
    return inRun ? faces + 1 : faces;
}

namespace {

// Extends a short value list with copies of its last value, undoably.
template <class Field>
int pepEditExtend(Field& values, int needed, int fix) {
    // TRUE means the list was too short, whether or not it has been filled up since. An empty list
    // has no value to repeat, so it stays empty and is reported even with fix set.
    if (values.getNum() >= needed) return FALSE;
    if (fix && values.getNum() > 0) {
        jwSaveObjectUndoItem(new JwFieldUndo(&values, 24));
        // A copy is taken, since growing the field may move its array.
        const auto last = values[values.getNum() - 1];
        for (int i = values.getNum(); i < needed; ++i) values.set1Value(i, last);
    }
    return TRUE;
}

}  // namespace

// Looks for PER_FACE lists shorter than the number of faces and PER_VERTEX lists shorter than the
// number of points. Other bindings need 0 values here and so never count as short. With fix, 4
// per-face colors for 6 faces gain two copies of the fourth. The result tells what was found
// before the repair.
int JwPEPObject::incorrectAttributesExist(int fix) {
    ZvCoordinate* coords = getCoordinate();
    if (faceSet == nullptr || coords == nullptr) return FALSE;
    const int pointCount = coords->point.getNum();
    const int faces = countFaces();
    auto needed = [&](int binding) {
        return binding == PER_FACE ? faces : binding == PER_VERTEX ? pointCount : 0;
    };
    int found = FALSE;
    if (ZvColor* color = getColor(faceSet))
        found |= pepEditExtend(color->color, needed(getColorIndexType()), fix);
    if (ZvNormal* normal = getNormal(faceSet))
        found |= pepEditExtend(normal->vector, needed(getNormalIndexType()), fix);
    if (ZvTextureCoordinate* tex = getTextureCoordinate(faceSet))
        found |= pepEditExtend(tex->point, needed(getTextureIndexType()), fix);
    return found;
}

// Without a scene manager or a current scene the list stays as it was, and instancedSubnodesExist
// then finds nothing shared.
void JwPEPObject::collectPathsToAllShapes(SoPathList& paths) const {
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
    if (scene == nullptr) return;
    JwObjectList objects;
    scene->getAllTopLevelObjects(objects);
    for (int i = 0; i < objects.getLength(); ++i)
        if (objects[i] != nullptr)
            objects[i]->findSubObjectPaths(JwShapeObject::getClassTypeId(), paths);
}

namespace {

// The vertex-shape geometry of a path's tail: a shape object's node (the
// shape or the transform around it) or a bare shape.
ZvVertexShape* pepEditShapeGeometry(SoNode* tail) {
    if (tail == nullptr || !tail->isOfType(ZvNode::getClassTypeId())) return nullptr;
    SoNode* geometry = nullptr;
    JwObject* object = static_cast<ZvNode*>(tail)->getObject();
    // The object is asked first because the tail may be the transform around the shape, which is
    // not a shape node to read geometry from.
    if (object != nullptr && object->isOfType(JwShapeObject::getClassTypeId()))
        geometry = static_cast<JwShapeObject*>(object)->getGeometry();
    else if (tail->isOfType(ZvShape::getClassTypeId()))
        geometry = static_cast<ZvShape*>(tail)->geometry.getRealValue();
    return geometry != nullptr && geometry->isOfType(ZvVertexShape::getClassTypeId())
               ? static_cast<ZvVertexShape*>(geometry)
               : nullptr;
}

}  // namespace

// Tells whether another shape in the scene uses the face set's coord, color, normal or texCoord
// node, and with fix gives the face set its own copy of each shared one. Sharing is judged by
// comparing node pointers. The result reports what was found, even after the repair.
int JwPEPObject::instancedSubnodesExist(int fix) {
    if (faceSet == nullptr) return FALSE;
    SoPathList paths;
    collectPathsToAllShapes(paths);
    SoNode* coord = faceSet->coord.getRealValue();
    SoNode* color = faceSet->color.getRealValue();
    SoNode* normal = faceSet->normal.getRealValue();
    SoNode* texCoord = faceSet->texCoord.getRealValue();
    int coordShared = FALSE;
    int colorShared = FALSE;
    int normalShared = FALSE;
    int texShared = FALSE;
    for (int i = 0; i < paths.getLength(); ++i) {
        if (coordShared && colorShared && normalShared && texShared) break;
        ZvVertexShape* geometry = pepEditShapeGeometry(paths[i]->getTail());
        // The same face set reached along another path does not count as sharing.
        if (geometry == nullptr || geometry == faceSet) continue;
        coordShared |= coord != nullptr && geometry->coord.getRealValue() == coord;
        colorShared |= color != nullptr && geometry->color.getRealValue() == color;
        if (!geometry->isOfType(ZvIndexedFaceSet::getClassTypeId())) continue;
        auto* other = static_cast<ZvIndexedFaceSet*>(geometry);
        normalShared |= normal != nullptr && other->normal.getRealValue() == normal;
        texShared |= texCoord != nullptr && other->texCoord.getRealValue() == texCoord;
    }
    if (!fix) return coordShared || colorShared || normalShared || texShared;
    const int colors = getColorIndexType();
    const int normals = getNormalIndexType();
    const int indexedColors = colors == PER_VERTEX_INDEXED || colors == PER_FACE_INDEXED;
    const int indexedNormals = normals == PER_VERTEX_INDEXED || normals == PER_FACE_INDEXED;
    // The operation undo is recorded when a color or normal copy will renumber an index list, and
    // for any shared coord or texCoord. Per-face and per-vertex colors or normals leave their
    // index lists alone, so the field undo in pepEditReplaceNode covers them.
    if (coordShared || (colorShared && indexedColors) || (normalShared && indexedNormals) ||
        texShared)
        jwSaveObjectUndoItem(new PEPObjectPEPOperationUndo(this, 0));
    if (coordShared) {
        // The points, edges and polygons hold the old coordinate indices, which the copy
        // renumbers. They are freed first and built again from the new coordIndex, but only if
        // they existed before.
        const int rebuild = listsBuilt;
        freePEPLists();
        copyUsedCoordsToNewNode();
        if (rebuild) buildPEPLists();
    }
    if (colorShared) copyUsedColorsToNewNode();
    if (normalShared) copyUsedNormalsToNewNode();
    if (texShared) copyUsedTexturesToNewNode();
    return coordShared || colorShared || normalShared || texShared;
}

void JwPEPObject::copyUsedCoordsToNewNode() {
    ZvCoordinate* old = getCoordinate();
    if (old == nullptr) return;
    jwSaveObjectUndoItem(new JwFieldUndo(&faceSet->coord, 32));
    auto* made = new ZvCoordinate;
    // This reference keeps the new node alive until the field holds it; after unref the field is
    // its owner.
    made->ref();
    pepEditCopyIndexed(old->point, made->point, faceSet->coordIndex);
    faceSet->coord.setValue(made);
    made->unref();
}

namespace {

// A new node with the values a binding uses; indexed bindings renumber
// their index list.
template <class Node, class Field>
Node* pepEditCopyUsed(const Field& from, Field Node::*values, int binding, SoMFInt32& indices,
                      int faces, int pointCount) {
    // The node is returned with one reference, which the caller must drop. A binding that is none
    // of the four leaves it empty.
    auto* made = new Node;
    made->ref();
    Field& to = made->*values;
    if (binding == JwPEPObject::PER_FACE) pepEditCopyPrefix(from, to, faces);
    if (binding == JwPEPObject::PER_VERTEX) pepEditCopyPrefix(from, to, pointCount);
    if (binding == JwPEPObject::PER_VERTEX_INDEXED || binding == JwPEPObject::PER_FACE_INDEXED)
        pepEditCopyIndexed(from, to, indices);
    return made;
}

template <class Node, class Field>
void pepEditReplaceNode(ZvSFNode& field, Field Node::*values, int binding, SoMFInt32& indices,
                        int faces, int pointCount) {
    // With no node in the field there is nothing to copy and no undo item is recorded. The old
    // values are read before setValue, which may release their node.
    Node* old = pepRealNode<Node>(field);
    if (old == nullptr) return;
    jwSaveObjectUndoItem(new JwFieldUndo(&field, 32));
    Node* made = pepEditCopyUsed(old->*values, values, binding, indices, faces, pointCount);
    field.setValue(made);
    made->unref();
}

}  // namespace

// The two counts limit what PER_FACE and PER_VERTEX copy; the indexed bindings go by their index
// list and ignore both.
void JwPEPObject::copyUsedColorsToNewNode() {
    ZvCoordinate* coords = getCoordinate();
    pepEditReplaceNode(faceSet->color, &ZvColor::color, getColorIndexType(), faceSet->colorIndex,
                       countFaces(), coords != nullptr ? coords->point.getNum() : 0);
}

void JwPEPObject::copyUsedNormalsToNewNode() {
    ZvCoordinate* coords = getCoordinate();
    pepEditReplaceNode(faceSet->normal, &ZvNormal::vector, getNormalIndexType(),
                       faceSet->normalIndex, countFaces(),
                       coords != nullptr ? coords->point.getNum() : 0);
}

void JwPEPObject::copyUsedTexturesToNewNode() {
    ZvCoordinate* coords = getCoordinate();
    pepEditReplaceNode(faceSet->texCoord, &ZvTextureCoordinate::point, getTextureIndexType(),
                       faceSet->texCoordIndex, countFaces(),
                       coords != nullptr ? coords->point.getNum() : 0);
}

// Sub-selection operations

int JwPEPObject::selectAllDetails(JwApplyMode mode) {
    // JW_CHECK only answers whether there is anything left to select, judged by the number of
    // points. Otherwise the undo item is recorded first, while the old selection still stands.
    if (!beingEdited) return FALSE;
    const int someUnselected = selectedPoints.getLength() < points.getLength();
    if (mode == JW_CHECK || !someUnselected) return someUnselected;
    jwSaveObjectUndoItem(new PEPSubselectionUndoItem(this, 100));
    beginSelectionChanges();
    selectAll();
    endSelectionChanges();
    return TRUE;
}

// Selected points alone decide whether there is anything to do. The locate highlight is cleared as
// well, inside the same bracket of selection changes.
int JwPEPObject::deselectAllDetails(JwApplyMode mode) {
    if (!beingEdited) return FALSE;
    const int someSelected = selectedPoints.getLength() > 0;
    if (mode == JW_CHECK || !someSelected) return someSelected;
    jwSaveObjectUndoItem(new PEPSubselectionUndoItem(this, 100));
    beginSelectionChanges();
    clearLocateHighlight();
    deselectAll();
    endSelectionChanges();
    return TRUE;
}

// Only polygons in selectedPolys are deleted; selected points or edges alone give FALSE. With
// saveUndo FALSE no undo item is recorded here. Otherwise both items are saved before the
// highlight, selection or geometry changes.
int JwPEPObject::deleteSubselectionDetail(JwApplyMode mode, JwSelectionDetail*, int saveUndo) {
    if (!beingEdited) return FALSE;
    const int somePolygon = selectedPolys.getLength() > 0;
    if (mode == JW_CHECK || !somePolygon) return somePolygon;
    if (saveUndo) {
        jwSaveObjectUndoItem(new PEPSubselectionUndoItem(this, 100));
        jwSaveObjectUndoItem(new PEPObjectPEPOperationUndo(this, 0));
    }
    clearLocateHighlight();
    beginSelectionChanges();
    // A copy is passed because removePolySimple takes polygons out of selectedPolys and
    // deletePolygons empties the list it is given.
    SbPList doomed(selectedPolys);
    deletePolygons(doomed);
    endSelectionChanges();
    return TRUE;
}
