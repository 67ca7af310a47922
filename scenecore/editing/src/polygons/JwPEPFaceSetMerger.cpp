/*
 * Copies selected polygons into a new face set and appends one face set to another. A merge first
 * checks that the lists of both sets fit their bindings, then converts colours, normals and
 * texture coordinates towards a common binding and turns b to a's winding. Last it appends b's
 * values, and b's indices moved up by the number of values a had. Bindings are read through the
 * JwPEPObject, whose point, edge and polygon lists are freed before a changes and rebuilt
 * afterwards if they were built. Matching converts b in place, so the caller's b may come back
 * altered.
 */
#include "JwPEPFaceSetMerger.h"

#include <scenecore/JwPEPObject.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvTextureCoordinate.h>

#include "PEPNodeAccess.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

int pepMergePointCount(const ZvIndexedFaceSet* set) {
    const auto* coords = pepRealNode<ZvCoordinate>(set->coord);
    return coords != nullptr ? coords->point.getNum() : 0;
}

// The face of each coordIndex entry (-1 at terminators and other negative
// entries) and the number of faces: runs of indices ended by -1 or by the
// list's end.
int pepMergeFaces(const SoMFInt32& coordIndex, std::vector<int>* faceOfEntry = nullptr) {
    // For 0 1 2 -1 3 4 5 the result is 2 and faceOfEntry becomes 0 0 0 -1 1 1 1. A second -1 in a
    // row ends no run and so adds no face. The entries are pushed onto faceOfEntry, so it must
    // arrive empty.
    int faces = 0;
    int inRun = FALSE;
    for (int i = 0; i < coordIndex.getNum(); ++i) {
        const int entry = coordIndex[i];
        if (faceOfEntry != nullptr) faceOfEntry->push_back(entry >= 0 ? faces : -1);
        if (entry >= 0) inRun = TRUE;
        if (entry == -1 && inRun) {
            ++faces;
            inRun = FALSE;
        }
    }
    return inRun ? faces + 1 : faces;
}

// Rewrites an index list with one notification.
void pepMergeWrite(SoMFInt32& list, const std::vector<int>& values) {
    // The caller's notify state is put back rather than forced on, so a rewrite inside a larger
    // silent change does not switch notification on early.
    const int notify = list.isNotifyEnabled();
    list.enableNotify(FALSE);
    list.deleteValues(0);
    for (size_t i = 0; i < values.size(); ++i) list.set1Value(static_cast<int>(i), values[i]);
    list.enableNotify(notify);
    list.touch();
}

// Empties an index list unless it is exactly one -1.
void pepMergeClearIndex(SoMFInt32& list) {
    // A lone -1 reads as an empty list when the binding is worked out, so leaving it spares a
    // notification without changing the binding.
    if (list.getNum() == 1 && list[0] == -1) return;
    pepMergeWrite(list, {});
}

std::vector<int> pepMergeEntries(const SoMFInt32& list) {
    std::vector<int> values;
    for (int i = 0; i < list.getNum(); ++i) values.push_back(list[i]);
    return values;
}

// Whether every entry is -1 or a value position.
int pepMergeIndicesInRange(const SoMFInt32& list, int count, int allowEnd) {
    // With a count of 4 the entries 0 to 3 pass and 4 fails. A -1 passes only where the list has
    // terminators, which per-face index lists do not.
    for (int i = 0; i < list.getNum(); ++i) {
        if (list[i] == -1 && allowEnd) continue;
        if (list[i] < 0 || list[i] >= count) return FALSE;
    }
    return TRUE;
}

SoMFInt32& pepMergeIndexList(ZvIndexedFaceSet* set, JwPEPFaceSetMerger::Attribute attribute) {
    return attribute == JwPEPFaceSetMerger::COLOR ? set->colorIndex : set->normalIndex;
}

SoSFBool& pepMergePerVertex(ZvIndexedFaceSet* set, JwPEPFaceSetMerger::Attribute attribute) {
    return attribute == JwPEPFaceSetMerger::COLOR ? set->colorPerVertex : set->normalPerVertex;
}

// The attribute's values as vectors (colours are vectors too).
std::vector<SbVec3f> pepMergeValues(const ZvIndexedFaceSet* set,
                                    JwPEPFaceSetMerger::Attribute attribute) {
    // Stays empty when the node is missing, so a count check against it fails for a binding that
    // needs values.
    std::vector<SbVec3f> values;
    if (attribute == JwPEPFaceSetMerger::COLOR) {
        if (const auto* color = pepRealNode<ZvColor>(set->color))
            for (int i = 0; i < color->color.getNum(); ++i) values.push_back(color->color[i]);
    } else if (const auto* normal = pepRealNode<ZvNormal>(set->normal)) {
        for (int i = 0; i < normal->vector.getNum(); ++i) values.push_back(normal->vector[i]);
    }
    return values;
}

// A new attribute node holding the values becomes the face set's.
void pepMergeSetNode(ZvIndexedFaceSet* set, JwPEPFaceSetMerger::Attribute attribute,
                     const std::vector<SbVec3f>& values) {
    // The old node is replaced, not edited, so another face set that shares it keeps its values.
    if (attribute == JwPEPFaceSetMerger::COLOR) {
        auto* color = new ZvColor;
        for (size_t i = 0; i < values.size(); ++i)
            color->color.set1Value(static_cast<int>(i), values[i]);
        set->color.setValue(color);
    } else {
        auto* normal = new ZvNormal;
        for (size_t i = 0; i < values.size(); ++i)
            normal->vector.set1Value(static_cast<int>(i), values[i]);
        set->normal.setValue(normal);
    }
}

// One normal per face in face order, so that face f reads value f without an index list.
std::vector<SbVec3f> pepMergeFaceNormals(const ZvIndexedFaceSet* set, int faces) {
    std::vector<SbVec3f> normals(static_cast<size_t>(faces));
    for (int f = 0; f < faces; ++f) JwPEPFaceSetMerger::computeFaceNormal(set, f, normals[f]);
    return normals;
}

// Appends values of one node to another's list at its end.
template <class Field>
void pepMergeAppendValues(Field& to, const Field& from) {
    // The start is taken once, before the list grows: appending 3 values to 4 fills positions 4, 5
    // and 6.
    const int start = to.getNum();
    for (int i = 0; i < from.getNum(); ++i) to.set1Value(start + i, from[i]);
}

// Appends an index list, moving every entry but -1 by offset.
void pepMergeAppendIndices(SoMFInt32& to, const SoMFInt32& from, int offset) {
    // With an offset of 4 the list 0 1 2 -1 is appended as 4 5 6 -1. The -1 must stay as it is, or
    // it would turn into a valid index and join two polygons.
    std::vector<int> values = pepMergeEntries(to);
    for (int i = 0; i < from.getNum(); ++i) values.push_back(from[i] == -1 ? -1 : from[i] + offset);
    pepMergeWrite(to, values);
}

// Reverses each run of non-negative entries in place; the runs of the
// other lists are those of coordIndex.
void pepMergeReverseRuns(const SoMFInt32& coordIndex, SoMFInt32& list) {
    // Works on a copy that is written back at the end, so coordIndex and list may be the same
    // field. 0 1 2 -1 3 4 5 -1 becomes 2 1 0 -1 5 4 3 -1; the terminators keep their slots and the
    // polygons their order.
    std::vector<int> values = pepMergeEntries(list);
    int start = 0;
    // The loop runs one step past the last entry so that a final run without a terminator is
    // reversed as well.
    for (int i = 0; i <= coordIndex.getNum(); ++i) {
        if (i < coordIndex.getNum() && coordIndex[i] >= 0) continue;
        // A list shorter than coordIndex is reversed only as far as it reaches.
        const int end = std::min(i, static_cast<int>(values.size()));
        if (start < end) std::reverse(values.begin() + start, values.begin() + end);
        start = i + 1;
    }
    pepMergeWrite(list, values);
}

}  // namespace

// The reference keeps the object alive as long as the merger; the destructor gives it back.
JwPEPFaceSetMerger::JwPEPFaceSetMerger(JwPEPObject* pepObject) : object(pepObject) {
    object->ref();
}

JwPEPFaceSetMerger::~JwPEPFaceSetMerger() { object->unref(); }

// The object works the binding out from the set it is given, so this also serves sets other than
// the edited one. A null set would be read as the edited one.
int JwPEPFaceSetMerger::bindingOf(const ZvIndexedFaceSet* set, Attribute attribute) const {
    return attribute == COLOR ? object->getColorIndexType(set) : object->getNormalIndexType(set);
}

SbVec3f JwPEPFaceSetMerger::uniformColor(const ZvIndexedFaceSet* set) const {
    // The object knows the material of its own face set only, so another set gets the plain grey
    // below.
    if (set == object->getFaceSet()) {
        ZvNode* material = object->getMaterial();
        if (material != nullptr && material->isOfType(ZvMaterial::getClassTypeId()))
            return static_cast<ZvMaterial*>(material)->diffuseColor.getValue();
    }
    return SbVec3f(0.8f, 0.8f, 0.8f);
}

// Takes the first three distinct indices a, b, c of the face and returns the unit vector of (c -
// b) x (a - b). For (0,0,0), (1,0,0), (1,1,0) that is (0,1,0) x (-1,0,0) = (0,0,1), so a
// counter-clockwise face points at the viewer. The normal stays zero when the face has fewer than
// three distinct indices, there are no coordinates, or an index is past the last point.
void JwPEPFaceSetMerger::computeFaceNormal(const ZvIndexedFaceSet* set, int face, SbVec3f& normal) {
    normal.setValue(0, 0, 0);
    const SoMFInt32& coordIndex = set->coordIndex;
    const auto* coords = pepRealNode<ZvCoordinate>(set->coord);
    std::vector<int> faceOfEntry;
    pepMergeFaces(coordIndex, &faceOfEntry);
    std::vector<int> corners;
    for (int i = 0; i < coordIndex.getNum() && corners.size() < 3; ++i) {
        if (faceOfEntry[i] != face) continue;
        if (std::find(corners.begin(), corners.end(), coordIndex[i]) == corners.end())
            corners.push_back(coordIndex[i]);
    }
    if (corners.size() < 3 || coords == nullptr) return;
    // Corners come only from entries that belong to a face, which are never negative, so the upper
    // bound is the one check needed.
    for (int corner : corners)
        if (corner >= coords->point.getNum()) return;
    const SbVec3f a = coords->point[corners[0]];
    const SbVec3f b = coords->point[corners[1]];
    const SbVec3f c = coords->point[corners[2]];
    // Different indices may still name equal positions. Such a face spans no plane and gets a
    // fixed unit normal instead of a zero vector.
    if (a == b || b == c || a == c) {
        normal.setValue(0, 0, 1);
        return;
    }
    SbVec3f cb = c - b;
    SbVec3f ab = a - b;
    cb.normalize();
    ab.normalize();
    normal = cb.cross(ab);
    normal.normalize();
}

// Projects the points on the two longest sides of their bounding box and divides both by the
// longest, which keeps the proportions. The new node holds one value per point and the index list
// is emptied, so the set is bound per vertex afterwards. Without points the node stays empty.
void JwPEPFaceSetMerger::makeDefaultTexCoords(ZvIndexedFaceSet* set) {
    auto* tex = new ZvTextureCoordinate;
    set->texCoord.setValue(tex);
    pepMergeWrite(set->texCoordIndex, {});
    const auto* coords = pepRealNode<ZvCoordinate>(set->coord);
    if (coords == nullptr || coords->point.getNum() == 0) return;
    SbBox3f box;
    for (int i = 0; i < coords->point.getNum(); ++i) box.extendBy(coords->point[i]);
    const SbVec3f size = box.getMax() - box.getMin();
    // These starting values serve the case where z is the longest side: t is then the longer of x
    // and y. The branches below replace them when x or y is longest. A box of 4 x 2 x 1 gives s =
    // x and t = y, with the far corner at (1, 0.5).
    int s = 2;
    int t = size[0] >= size[1] ? 0 : 1;
    if (size[0] >= size[1] && size[0] >= size[2]) {
        s = 0;
        t = size[1] >= size[2] ? 1 : 2;
    } else if (size[1] >= size[2]) {
        s = 1;
        t = size[0] >= size[2] ? 0 : 2;
    }
    // The longest side is zero only when all points coincide; they then all get (0, 0) instead of
    // a division by zero.
    const float factor = size[s] != 0.0f ? 1.0f / size[s] : 0.0f;
    for (int i = 0; i < coords->point.getNum(); ++i) {
        const SbVec3f p = coords->point[i] - box.getMin();
        tex->point.set1Value(i, SbVec2f(p[s] * factor, p[t] * factor));
    }
}

// Copying coordIndex keeps the look: under the per-vertex binding point i used value i, and now
// each entry naming point i names value i. A set already bound through texCoordIndex must not come
// here, as its list would be overwritten.
void JwPEPFaceSetMerger::convertTexCoordsToPerVertexIndexed(ZvIndexedFaceSet* set) {
    if (pepRealNode<ZvTextureCoordinate>(set->texCoord) == nullptr) makeDefaultTexCoords(set);
    pepMergeWrite(set->texCoordIndex, pepMergeEntries(set->coordIndex));
}

// Moves one attribute of the set to the wanted binding. Going to PER_FACE or PER_VERTEX puts fresh
// values in place and does not carry old ones over; matchBindings asks for those two only when the
// set has no such attribute. Going to PER_FACE_INDEXED expects a set bound per face or not at all.
// PER_VERTEX_INDEXED can be reached from any other binding.
void JwPEPFaceSetMerger::convert(ZvIndexedFaceSet* set, Attribute attribute, int binding) {
    const int current = bindingOf(set, attribute);
    if (current == binding) return;
    SoMFInt32& index = pepMergeIndexList(set, attribute);
    SoSFBool& perVertex = pepMergePerVertex(set, attribute);
    std::vector<int> faceOfEntry;
    const int faces = pepMergeFaces(set->coordIndex, &faceOfEntry);
    const int points = pepMergePointCount(set);
    // For normals this value is used only for the per-vertex binding; the face bindings compute a
    // normal for each face.
    const SbVec3f uniform = attribute == COLOR ? uniformColor(set) : SbVec3f(0, 0, 1);
    switch (binding) {
        case JwPEPObject::PER_FACE:
            pepMergeSetNode(set, attribute,
                            attribute == COLOR ? std::vector<SbVec3f>(faces, uniform)
                                               : pepMergeFaceNormals(set, faces));
            pepMergeClearIndex(index);
            perVertex.setValue(FALSE);
            return;
        case JwPEPObject::PER_VERTEX:
            pepMergeSetNode(set, attribute, std::vector<SbVec3f>(points, uniform));
            pepMergeClearIndex(index);
            perVertex.setValue(TRUE);
            return;
        case JwPEPObject::PER_FACE_INDEXED: {
            std::vector<int> values;
            // The identity list 0 1 2 ... lets face f go on reading value f, so values bound per
            // face stay where they are.
            for (int f = 0; f < faces; ++f) values.push_back(f);
            if (current == JwPEPObject::NO_ATTRIBUTE) {
                if (attribute == COLOR) {
                    pepMergeSetNode(set, attribute, {uniform});
                    // A single colour is stored and each face points at it.
                    values.assign(faces, 0);
                } else {
                    pepMergeSetNode(set, attribute, pepMergeFaceNormals(set, faces));
                }
            }
            pepMergeWrite(index, values);
            perVertex.setValue(FALSE);
            return;
        }
        case JwPEPObject::PER_VERTEX_INDEXED: break;
        default: return;
    }
    int from = current;
    // Missing normals are first computed per face and then spread over the corners. The call
    // replaces the node and clears the index list, so it must come before the old entries are
    // read.
    if (from == JwPEPObject::NO_ATTRIBUTE && attribute == NORMAL) {
        convert(set, attribute, JwPEPObject::PER_FACE);
        from = JwPEPObject::PER_FACE;
    }
    // The old list is copied because index is overwritten below while the per-face indices are
    // still needed.
    const std::vector<int> old = pepMergeEntries(index);
    std::vector<int> values;
    for (int i = 0; i < set->coordIndex.getNum(); ++i) {
        const int face = faceOfEntry[i];
        if (face < 0) {
            values.push_back(-1);
            continue;
        }
        // For coordIndex 0 1 2 -1 2 1 3 -1 a per-face binding gives 0 0 0 -1 1 1 1 -1, and a
        // per-vertex one repeats coordIndex. A per-face index list 5 3 gives 5 5 5 -1 3 3 3 -1.
        // The new list has one entry for each coordIndex entry, with -1 at the same slots.
        switch (from) {
            case JwPEPObject::NO_ATTRIBUTE: values.push_back(0); break;
            case JwPEPObject::PER_FACE: values.push_back(face); break;
            case JwPEPObject::PER_VERTEX: values.push_back(set->coordIndex[i]); break;
            default: values.push_back(face < static_cast<int>(old.size()) ? old[face] : -1); break;
        }
    }
    if (from == JwPEPObject::NO_ATTRIBUTE) pepMergeSetNode(set, attribute, {uniform});
    pepMergeWrite(index, values);
    perVertex.setValue(TRUE);
}

// Brings both sets to one binding with as little conversion as the pair allows, and returns b's
// binding read afresh.
int JwPEPFaceSetMerger::matchBindings(ZvIndexedFaceSet* a, ZvIndexedFaceSet* b,
                                      Attribute attribute) {
    const int bindingA = bindingOf(a, attribute);
    const int bindingB = bindingOf(b, attribute);
    if (bindingA == bindingB) return bindingB;
    const auto isFaceBinding = [](int binding) {
        return binding == JwPEPObject::PER_FACE || binding == JwPEPObject::PER_FACE_INDEXED;
    };
    // The order of the tests matters. A set without the attribute takes over the other's binding,
    // whatever it is. Next, a set bound per vertex indexed draws the other to it, since that
    // binding can express all the others. What remains below is per face, per vertex and per face
    // indexed, in unequal pairs.
    if (bindingA == JwPEPObject::NO_ATTRIBUTE) {
        convert(a, attribute, bindingB);
    } else if (bindingB == JwPEPObject::NO_ATTRIBUTE) {
        convert(b, attribute, bindingA);
    } else if (bindingA == JwPEPObject::PER_VERTEX_INDEXED) {
        convert(b, attribute, JwPEPObject::PER_VERTEX_INDEXED);
    } else if (bindingB == JwPEPObject::PER_VERTEX_INDEXED) {
        convert(a, attribute, JwPEPObject::PER_VERTEX_INDEXED);
    } else if (isFaceBinding(bindingA) && isFaceBinding(bindingB)) {
        // Per face and per face indexed meet at the indexed one.
        if (bindingA == JwPEPObject::PER_FACE)
            convert(a, attribute, JwPEPObject::PER_FACE_INDEXED);
        else
            convert(b, attribute, JwPEPObject::PER_FACE_INDEXED);
    } else {
        // Per vertex against a face binding: both go per vertex indexed.
        convert(b, attribute, JwPEPObject::PER_VERTEX_INDEXED);
        convert(a, attribute, JwPEPObject::PER_VERTEX_INDEXED);
    }
    return bindingOf(b, attribute);
}

int JwPEPFaceSetMerger::matchColorBindings(ZvIndexedFaceSet* a, ZvIndexedFaceSet* b) {
    return matchBindings(a, b, COLOR);
}

int JwPEPFaceSetMerger::matchNormalBindings(ZvIndexedFaceSet* a, ZvIndexedFaceSet* b) {
    return matchBindings(a, b, NORMAL);
}

// Texture coordinates have no per-face binding, so three states remain. Both bindings are read
// before anything changes, so the tests below see the original pair and at most one of them
// applies. Equal bindings pass through untouched.
int JwPEPFaceSetMerger::matchTexCoordBindings(ZvIndexedFaceSet* a, ZvIndexedFaceSet* b) {
    const int bindingA = object->getTextureIndexType(a);
    const int bindingB = object->getTextureIndexType(b);
    const int none = JwPEPObject::NO_ATTRIBUTE;
    const int perVertex = JwPEPObject::PER_VERTEX;
    const int indexed = JwPEPObject::PER_VERTEX_INDEXED;
    if (bindingA == none && bindingB == perVertex) makeDefaultTexCoords(a);
    if (bindingA == perVertex && bindingB == none) makeDefaultTexCoords(b);
    // The conversion makes default coordinates itself when the set has none, so both states share
    // this branch.
    if ((bindingA == none || bindingA == perVertex) && bindingB == indexed)
        convertTexCoordsToPerVertexIndexed(a);
    if (bindingA == indexed && (bindingB == none || bindingB == perVertex))
        convertTexCoordsToPerVertexIndexed(b);
    return object->getTextureIndexType(b);
}

// Flipping ccw alone would turn b's faces round, so the corner order is reversed with it: a
// clockwise 0 1 2 becomes a counter-clockwise 2 1 0 with the same front. Lists indexed per vertex
// run parallel to coordIndex and must be reversed too, or corners would swap their values.
// Per-face data stays, because the polygons keep their order.
void JwPEPFaceSetMerger::matchOrientation(ZvIndexedFaceSet* a, ZvIndexedFaceSet* b) {
    if (a->ccw.getValue() == b->ccw.getValue()) return;
    // The index lists follow the runs of coordIndex before it is reversed.
    const int colors = object->getColorIndexType(b) == JwPEPObject::PER_VERTEX_INDEXED;
    const int normals = object->getNormalIndexType(b) == JwPEPObject::PER_VERTEX_INDEXED;
    const int textures = object->getTextureIndexType(b) == JwPEPObject::PER_VERTEX_INDEXED;
    if (colors) pepMergeReverseRuns(b->coordIndex, b->colorIndex);
    if (normals) pepMergeReverseRuns(b->coordIndex, b->normalIndex);
    if (textures) pepMergeReverseRuns(b->coordIndex, b->texCoordIndex);
    pepMergeReverseRuns(b->coordIndex, b->coordIndex);
    b->ccw.setValue(!b->ccw.getValue());
}

// Takes coordIndex first, since faces and entries are counted from it. For 0 1 2 -1 0 2 3 -1 with
// 4 points, PER_FACE needs 2 values, PER_VERTEX 4, PER_FACE_INDEXED 2 index entries and
// PER_VERTEX_INDEXED 8. Longer lists are accepted, and a missing attribute always fits.
int JwPEPFaceSetMerger::fitsItsBindings(const ZvIndexedFaceSet* set) const {
    const int points = pepMergePointCount(set);
    const int faces = pepMergeFaces(set->coordIndex);
    const int entries = set->coordIndex.getNum();
    if (!pepMergeIndicesInRange(set->coordIndex, points, TRUE)) return FALSE;
    // One check per binding: value count, index list length and range.
    auto fits = [&](int binding, int count, const SoMFInt32& index) -> int {
        switch (binding) {
            case JwPEPObject::PER_FACE: return count >= faces;
            case JwPEPObject::PER_VERTEX: return count >= points;
            case JwPEPObject::PER_VERTEX_INDEXED:
                return index.getNum() >= entries && pepMergeIndicesInRange(index, count, TRUE);
            case JwPEPObject::PER_FACE_INDEXED:
                return index.getNum() >= faces && pepMergeIndicesInRange(index, count, FALSE);
            default: return TRUE;
        }
    };
    const auto* tex = pepRealNode<ZvTextureCoordinate>(set->texCoord);
    return fits(object->getColorIndexType(set), static_cast<int>(pepMergeValues(set, COLOR).size()),
                set->colorIndex) &&
           fits(object->getNormalIndexType(set),
                static_cast<int>(pepMergeValues(set, NORMAL).size()), set->normalIndex) &&
           fits(object->getTextureIndexType(set), tex != nullptr ? tex->point.getNum() : 0,
                set->texCoordIndex);
}

int JwPEPFaceSetMerger::addInFaceSet(ZvIndexedFaceSet* b) {
    ZvIndexedFaceSet* a = object->getFaceSet();
    if (a == nullptr || b == nullptr || pepMergePointCount(b) == 0) return FALSE;
    // Both sets are checked before the first change, because the conversions and appends below
    // have no way to go back halfway.
    if (!fitsItsBindings(a) || !fitsItsBindings(b)) return FALSE;
    // The lists hold slots and indices of the old coordIndex, so they are freed before it changes.
    // Whether they were built must be read first, as freeing clears that state.
    const int wasBuilt = object->PEPListsAreBuilt();
    object->freePEPLists();

    // A face set with no polygons and fewer than three points counts as empty. It takes over b's
    // fields whole, its own stray points are dropped, and b stays unchanged.
    if (pepMergePointCount(a) < 3 && a->coordIndex.getNum() == 0) {
        a->copyFieldValues(b, FALSE);
        // Own copies of the nodes: later edits must not reach the other
        // face set, which may be the copy buffer's.
        for (ZvSFNode* field : {&a->coord, &a->color, &a->normal, &a->texCoord}) {
            SoNode* node = field->getValue();
            if (node != nullptr) field->setValue(node->copy(FALSE));
        }
        if (wasBuilt) {
            object->buildPEPLists();
            if (object->isBeingEdited()) {
                object->deselectAll();
                object->selectAll();
            }
        }
        return TRUE;
    }

    // The bindings are matched before the orientation, so the reversal of b also covers index
    // lists that the matching has just created.
    matchTexCoordBindings(a, b);
    matchColorBindings(a, b);
    matchNormalBindings(a, b);
    matchOrientation(a, b);
    // The merged set may be called convex only if both parts are; a FALSE in a stays as it is.
    if (a->convex.getValue() && !b->convex.getValue()) a->convex.setValue(FALSE);

    // The nodes are fetched after the matching, which may have put new ones in the fields.
    auto* coordsA = pepRealNode<ZvCoordinate>(a->coord);
    // This count and the three below are the offsets for b's indices, so they must be taken before
    // values are appended.
    const int pA = coordsA->point.getNum();
    auto* texA = pepRealNode<ZvTextureCoordinate>(a->texCoord);
    auto* normalsA = pepRealNode<ZvNormal>(a->normal);
    auto* colorsA = pepRealNode<ZvColor>(a->color);
    const int tA = texA != nullptr ? texA->point.getNum() : 0;
    const int nA = normalsA != nullptr ? normalsA->vector.getNum() : 0;
    const int cA = colorsA != nullptr ? colorsA->color.getNum() : 0;
    pepMergeAppendValues(coordsA->point, pepRealNode<ZvCoordinate>(b->coord)->point);
    if (const auto* texB = pepRealNode<ZvTextureCoordinate>(b->texCoord); texB && texA)
        pepMergeAppendValues(texA->point, texB->point);
    if (const auto* normalsB = pepRealNode<ZvNormal>(b->normal); normalsB && normalsA)
        pepMergeAppendValues(normalsA->vector, normalsB->vector);
    if (const auto* colorsB = pepRealNode<ZvColor>(b->color); colorsB && colorsA)
        pepMergeAppendValues(colorsA->color, colorsB->color);

    // Only indexed bindings have entries to move; for the others, appending the values is all
    // there is to do.
    const auto indexed = [](int binding) {
        return binding == JwPEPObject::PER_VERTEX_INDEXED ||
               binding == JwPEPObject::PER_FACE_INDEXED;
    };
    const int colorsIndexed = indexed(object->getColorIndexType(a));
    const int normalsIndexed = indexed(object->getNormalIndexType(a));
    const int texIndexed = object->getTextureIndexType(a) == JwPEPObject::PER_VERTEX_INDEXED;
    // If a had 4 points, b's point 0 is now point 4. Each list moves by the count of its own value
    // list, as a may have 4 points but only 2 colours.
    pepMergeAppendIndices(a->coordIndex, b->coordIndex, pA);
    if (colorsIndexed) pepMergeAppendIndices(a->colorIndex, b->colorIndex, cA);
    if (normalsIndexed) pepMergeAppendIndices(a->normalIndex, b->normalIndex, nA);
    if (texIndexed) pepMergeAppendIndices(a->texCoordIndex, b->texCoordIndex, tA);

    if (wasBuilt) {
        object->buildPEPLists();
        if (object->isBeingEdited()) {
            // Only the points that came from b, numbered from pA on, end up selected. Each call
            // also makes its point the master, so the last one added keeps that role.
            object->deselectAll();
            for (int i = pA; i < object->getNumPoints(); ++i)
                object->setPointSelection(object->getPoint(i), TRUE);
        }
    }
    return TRUE;
}

namespace {

// New numbers for old indices, given in order of first use.
class PepMergeRenumbering {
public:
    // An index seen before returns its earlier number. Mapping 7, 3, 7 gives 0, 1, 0, and the old
    // indices are then 7 and 3.
    int map(int old) {
        const auto found = numbers.find(old);
        if (found != numbers.end()) return found->second;
        const int next = static_cast<int>(order.size());
        numbers[old] = next;
        order.push_back(old);
        return next;
    }
    // The old index of each new number.
    const std::vector<int>& oldIndices() const { return order; }

private:
    std::map<int, int> numbers;
    std::vector<int> order;
};

template <class Field>
void pepMergeCopyMapped(const Field& from, Field& to, const PepMergeRenumbering& map) {
    const std::vector<int>& old = map.oldIndices();
    // An old index outside the source list writes nothing, but its new number stays taken, so
    // later values keep their places.
    for (size_t i = 0; i < old.size(); ++i)
        if (old[i] >= 0 && old[i] < from.getNum()) to.set1Value(static_cast<int>(i), from[old[i]]);
}

// Writes one polygon's attribute indices into the new face set's list.
void pepMergeCopyPolyIndices(int binding, const SoMFInt32& coordIndex, const SoMFInt32& oldIndex,
                             int start, int count, int face, PepMergeRenumbering& map,
                             std::vector<int>& newIndex) {
    // A missing entry reads as -1 instead of running past the list.
    const auto entry = [](const SoMFInt32& list, int i) {
        return i >= 0 && i < list.getNum() ? list[i] : -1;
    };
    switch (binding) {
        // Nothing goes into the index list here. Noting the face is enough, because values are
        // later copied in the order they were noted, which is the order of the new polygons.
        case JwPEPObject::PER_FACE: map.map(face); break;
        // The points are noted in the same order as for the coordinates, so new value i belongs to
        // new point i without an index list.
        case JwPEPObject::PER_VERTEX:
            for (int k = 0; k < count; ++k) map.map(coordIndex[start + k]);
            break;
        case JwPEPObject::PER_VERTEX_INDEXED:
            for (int k = 0; k < count; ++k) newIndex.push_back(map.map(entry(oldIndex, start + k)));
            newIndex.push_back(-1);
            break;
        case JwPEPObject::PER_FACE_INDEXED:
            // One entry per polygon and no terminator, unlike the per-vertex list above.
            newIndex.push_back(map.map(entry(oldIndex, face)));
            break;
        default: break;
    }
}

}  // namespace

// Walks the selected polygons once, gives the points and attribute values they use new numbers
// from 0, and copies just those values. The polygon lists of the object must be built, as start
// slot, edge count and face number come from them.
ZvIndexedFaceSet* JwPEPFaceSetMerger::copySelectedPolys() {
    ZvIndexedFaceSet* a = object->getFaceSet();
    if (a == nullptr || object->getNumSelectedPolys() == 0) return nullptr;
    auto* n = new ZvIndexedFaceSet;
    n->ref();
    // Only fields that differ from their default are set, so the others remain default in the
    // copy.
    const std::pair<SoSFBool*, SoSFBool*> flags[] = {{&n->colorPerVertex, &a->colorPerVertex},
                                                     {&n->normalPerVertex, &a->normalPerVertex},
                                                     {&n->ccw, &a->ccw},
                                                     {&n->solid, &a->solid},
                                                     {&n->convex, &a->convex}};
    for (const auto& [to, from] : flags)
        if (!from->isDefault()) to->setValue(from->getValue());
    if (!a->creaseAngle.isDefault()) n->creaseAngle.setValue(a->creaseAngle.getValue());
    auto* coords = new ZvCoordinate;
    n->coord.setValue(coords);
    const auto* colorsA = pepRealNode<ZvColor>(a->color);
    const auto* normalsA = pepRealNode<ZvNormal>(a->normal);
    const auto* texA = pepRealNode<ZvTextureCoordinate>(a->texCoord);
    // Attribute nodes are made only where the source has them, so a missing attribute stays
    // missing in the copy.
    if (colorsA != nullptr) n->color.setValue(new ZvColor);
    if (normalsA != nullptr) n->normal.setValue(new ZvNormal);
    if (texA != nullptr) n->texCoord.setValue(new ZvTextureCoordinate);

    PepMergeRenumbering coordMap, colorMap, normalMap, texMap;
    std::vector<int> coordIndex, colorIndex, normalIndex, texCoordIndex;
    const int textures = object->getTextureIndexType();
    const int normals = object->getNormalIndexType();
    const int colors = object->getColorIndexType();
    for (int i = 0; i < object->getNumSelectedPolys(); ++i) {
        const PEPPoly* poly = object->getSelectedPoly(i);
        const int start = poly->getStartSlot();
        const int count = poly->getNumEdges();
        const int face = poly->getIndex();
        // A polygon has as many edges as corners, so its corners fill count slots from start on.
        for (int k = 0; k < count; ++k)
            coordIndex.push_back(coordMap.map(a->coordIndex[start + k]));
        coordIndex.push_back(-1);
        // Texture coordinates bound per vertex leave with a list of their own, so in the copy they
        // are bound per vertex indexed.
        if (textures == JwPEPObject::PER_VERTEX) {
            for (int k = 0; k < count; ++k)
                texCoordIndex.push_back(texMap.map(a->coordIndex[start + k]));
            texCoordIndex.push_back(-1);
        } else {
            pepMergeCopyPolyIndices(textures, a->coordIndex, a->texCoordIndex, start, count, face,
                                    texMap, texCoordIndex);
        }
        pepMergeCopyPolyIndices(normals, a->coordIndex, a->normalIndex, start, count, face,
                                normalMap, normalIndex);
        pepMergeCopyPolyIndices(colors, a->coordIndex, a->colorIndex, start, count, face, colorMap,
                                colorIndex);
    }
    // A list left empty, together with the copied per-vertex flags, gives the copy the same
    // unindexed binding as the source.
    pepMergeWrite(n->coordIndex, coordIndex);
    pepMergeWrite(n->colorIndex, colorIndex);
    pepMergeWrite(n->normalIndex, normalIndex);
    pepMergeWrite(n->texCoordIndex, texCoordIndex);
    // The values follow after the loop because the renumberings are complete only once the last
    // polygon is read.
    pepMergeCopyMapped(pepRealNode<ZvCoordinate>(a->coord)->point, coords->point, coordMap);
    if (colorsA != nullptr)
        pepMergeCopyMapped(colorsA->color, pepRealNode<ZvColor>(n->color)->color, colorMap);
    if (normalsA != nullptr)
        pepMergeCopyMapped(normalsA->vector, pepRealNode<ZvNormal>(n->normal)->vector, normalMap);
    if (texA != nullptr)
        pepMergeCopyMapped(texA->point, pepRealNode<ZvTextureCoordinate>(n->texCoord)->point,
                           texMap);
    // Drops the reference taken above without deleting the node, so the caller receives it with no
    // reference and must take one.
    n->unrefNoDelete();
    return n;
}
