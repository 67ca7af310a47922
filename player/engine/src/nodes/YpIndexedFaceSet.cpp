/*
 * Draws polygons given as a flat list of point indices in which a negative entry ends a face, with
 * optional normals, colours and texture coordinates. Changes arrive through eventInChanged() or
 * childChanged() and are kept as bits in two masks, one for checks still to do and one for data
 * still to hand over. build() first checks what changed and then uploads it to the TeskFaceSet;
 * computeBoundingBox() may run the same checks earlier. Bad coordinates stop the drawing, while a
 * bad normal, colour or texture part is reported and left out.
 */
#include <playercore/YpIndexedFaceSet.h>

#include "GeometryBuild.h"
#include "NodeFieldValues.h"
#include "NodeLog.h"

#include <playercore/YpColor.h>
#include <playercore/YpCoordinate.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpNormal.h>
#include <playercore/YpTextureCoordinate.h>

#include <algorithm>

namespace {
// A bad coordIndex value keeps the whole set from being drawn; a short face is only reported and
// still counts as a face.
constexpr uint32_t kMsgBadCoordIndex = 0x80000631;
constexpr uint32_t kMsgShortFace = 0x80000632;

// The messages of one part, in the order of PartMessage.
struct PartMessages {
    // A message's id is this plus its PartMessage value: kBadIndex (5) for normals is 0x80000633 +
    // 5 = 0x80000638.
    uint32_t firstId;
    // One text for each PartMessage value, null where the part cannot raise that message.
    const char* texts[9];
};
// These values are array positions and id offsets at once. The nine of them fill the normal ids
// 0x80000633 to 0x8000063B, and the colour ids start right after at 0x8000063C, so a tenth value
// would make the two ranges overlap.
enum PartMessage {
    kNoValuesShared,
    kNoValues,
    kTooFewValues,
    kTooFewIndices,
    kBadSharedIndex,
    kBadIndex,
    kNegativePerFace,
    kNegativeAgainstPositive,
    kNotLinedUp,
};

// The texts are picked at run time, so the compiler cannot match their %d marks to the arguments:
// checkPart() and checkLineUp() must pass the numbers each text names, in its order.
const PartMessages kNormalMessages = {
    0x80000633,
    {"IndexedFaceSet has normalIndex values (using the coordIndex values) but no normals in the "
     "Normal node",
     "IndexedFaceSet has normalIndex values but no normals in the Normal node",
     "IndexedFaceSet has too few normal values (have %d, need %d)",
     "IndexedFaceSet has too few normalIndex values (have %d, need %d)",
     "IndexedFaceSet has an invalid coordIndex value for use as a normalIndex (element %d is %d, "
     "maximum value is %d)",
     "IndexedFaceSet has an invalid normalIndex value (element %d is %d, maximum value is %d)",
     "IndexedFaceSet has an invalid normalIndex value for normalPerVertex = FALSE (element %d is "
     "%d)",
     "IndexedFaceSet has a negative normalIndex value and a positive corresponding coordIndex "
     "value (element %d)",
     "IndexedFaceSet has normalIndex values that do not line up with the coordIndex values "
     "(element %d)"}};

const PartMessages kColorMessages = {
    0x8000063C,
    {"IndexedFaceSet has colorIndex values (using the coordIndex values) but no colors in the "
     "Color node",
     "IndexedFaceSet has colorIndex values but no colors in the Color node",
     "IndexedFaceSet has too few color values (have %d, need %d)",
     "IndexedFaceSet has too few colorIndex values (have %d, need %d)",
     "IndexedFaceSet has an invalid coordIndex value for use as a colorIndex (element %d is %d, "
     "maximum value is %d)",
     "IndexedFaceSet has an invalid colorIndex value (element %d is %d, maximum value is %d)",
     "IndexedFaceSet has an invalid colorIndex value for colorPerVertex = FALSE (element %d is "
     "%d)",
     "IndexedFaceSet has a negative colorIndex value and a positive corresponding coordIndex "
     "value (element %d)",
     "IndexedFaceSet has colorIndex values that do not line up with the coordIndex values "
     "(element %d)"}};

// Texture coordinates are always per vertex: they have no per-face
// messages, and their ids leave those two out.
const PartMessages kTexCoordMessages = {
    0x80000645,
    {"IndexedFaceSet has texCoordIndex values (using the coordIndex values) but no coordinates "
     "in the TextureCoordinate node",
     "IndexedFaceSet has texCoordIndex values but no coordinates in the TextureCoordinate node",
     nullptr, "IndexedFaceSet has too few texCoordIndex values (have %d, need %d)",
     "IndexedFaceSet has an invalid coordIndex value for use as a texCoordIndex (element %d is "
     "%d, maximum value is %d)",
     "IndexedFaceSet has an invalid texCoordIndex value (element %d is %d, maximum value is %d)",
     nullptr,
     "IndexedFaceSet has a negative texCoordIndex value and a positive corresponding coordIndex "
     "value (element %d)",
     "IndexedFaceSet has texCoordIndex values that do not line up with the coordIndex values "
     "(element %d)"}};

template <class... A>
void report(const PartMessages& part, PartMessage which, A... args) {
    // For texture coordinates kTooFewIndices (3) loses one and gives 0x80000645 + 3 - 1 =
    // 0x80000647, while kNotLinedUp (8) loses two and gives 0x8000064B.
    uint32_t id = part.firstId + which;
    // The texture ids skip the two per-face messages.
    if (&part == &kTexCoordMessages) id -= (which > kTooFewValues) + (which > kNegativePerFace);
    nodeWarning(id, part.texts[which], args...);
}
}  // namespace

// A view of an index field that owns nothing, so it holds good only while the field's list stays
// as it is. data is null when count is 0, and operator[] does no range check.
struct YpIndexedFaceSet::IndexList {
    const int32_t* data;
    int count;
    int32_t operator[](int i) const { return data[i]; }
};

// A pointer here may be null, so validate() and upload() test it before they use the child.
struct YpIndexedFaceSet::Children {
    YpCoordinate* coord;
    YpNormal* normal;
    YpColor* color;
    YpTextureCoordinate* texCoord;
};

namespace {
// Counts and ranges of a normal, colour or texture-coordinate index list
// against the values there are; the first error is reported. A list shared
// with coordIndex reports in coordIndex's terms.
bool checkPart(const PartMessages& m, int values, const int32_t* list, int n, bool shared,
               bool perVertex, int coordIndexCount, int faces) {
    // No values and an empty list get past this test; per face that still ends as kTooFewValues
    // below if there is a face.
    if (values <= 0 && n > 0) {
        report(m, shared ? kNoValuesShared : kNoValues);
        return false;
    }
    // Per vertex the list runs parallel to coordIndex, face ends included, so it needs at least as
    // many entries. A shared list is coordIndex itself and cannot fail here.
    if (perVertex) {
        if (n < coordIndexCount) {
            report(m, kTooFewIndices, n, coordIndexCount);
            return false;
        }
    } else if (n > 0) {
        // Per face a list needs one entry for each face. With 5 faces, 4 entries fail; 6 pass
        // here, and the sixth is still range-checked below.
        if (n < faces) {
            report(m, kTooFewIndices, n, faces);
            return false;
        }
    } else if (values < faces) {
        // Per face without a list the values are used directly, so there must be one for each
        // face.
        report(m, kTooFewValues, values, faces);
        return false;
    }
    // Surplus entries are checked too. With 4 values an entry of 4 fails, and the message gives 3
    // as the maximum.
    for (int i = 0; i < n; ++i) {
        if (list[i] >= values) {
            report(m, shared ? kBadSharedIndex : kBadIndex, i, list[i], values - 1);
            return false;
        }
        // Per vertex a negative entry ends a face; per face there is no end to mark, so it is an
        // error.
        if (!perVertex && list[i] < 0) {
            report(m, kNegativePerFace, i, list[i]);
            return false;
        }
    }
    return true;
}

// A list of its own, per vertex, must end its faces where coordIndex does.
bool checkLineUp(const PartMessages& m, const int32_t* list, int n, const int32_t* coordIndex,
                 int coordIndexCount) {
    // checkPart() has already made sure that n is not below coordIndexCount, so the whole of
    // coordIndex is compared.
    for (int i = 0; i < std::min(n, coordIndexCount); ++i) {
        // Against coordIndex 0 1 2 -1, the list 5 6 -1 7 fails at element 2 because its face ends
        // too early, and 5 6 7 8 fails at element 3 because the end is missing.
        if (list[i] < 0 && coordIndex[i] >= 0) {
            report(m, kNegativeAgainstPositive, i);
            return false;
        }
        if (list[i] >= 0 && coordIndex[i] < 0) {
            report(m, kNotLinedUp, i);
            return false;
        }
    }
    return true;
}

// Counts the negative entries and adds one for a last face left open: 0 1 2 -1 3 4 5 gives 1 + 1 =
// 2, and with a closing -1 it gives 2 + 0. checkCoordinates() has to count in the same way, since
// validate() uses either number.
int countFaces(const int32_t* list, int n) {
    const int ends = int(std::count_if(list, list + n, [](int32_t v) { return v < 0; }));
    return ends + (n > 0 && list[n - 1] >= 0 ? 1 : 0);
}
}  // namespace

// The static is built on the first call and shared by later ones; passing the parent's nodeClass()
// as an argument obtains the parent's description first.
const YpNodeClass& YpIndexedFaceSet::nodeClass() {
    static const YpNodeClass c("YpIndexedFaceSet", ypNodeClassGuid(0x76),
                               &YpGeometryNode::nodeClass(),
                               {
                                   {"set_colorIndex", kYpMFInt32, kYpKindEventIn, nullptr},
                                   {"set_coordIndex", kYpMFInt32, kYpKindEventIn, nullptr},
                                   {"set_normalIndex", kYpMFInt32, kYpKindEventIn, nullptr},
                                   {"set_texCoordIndex", kYpMFInt32, kYpKindEventIn, nullptr},
                                   {"color", kYpSFNode, kYpKindExposedField, nullptr},
                                   {"coord", kYpSFNode, kYpKindExposedField, nullptr},
                                   {"normal", kYpSFNode, kYpKindExposedField, nullptr},
                                   {"texCoord", kYpSFNode, kYpKindExposedField, nullptr},
                                   {"ccw", kYpSFBool, kYpKindField, "TRUE"},
                                   {"colorIndex", kYpMFInt32, kYpKindField, nullptr},
                                   {"colorPerVertex", kYpSFBool, kYpKindField, "TRUE"},
                                   {"convex", kYpSFBool, kYpKindField, "TRUE"},
                                   {"coordIndex", kYpMFInt32, kYpKindField, nullptr},
                                   {"creaseAngle", kYpSFFloat, kYpKindField, "0"},
                                   {"normalIndex", kYpMFInt32, kYpKindField, nullptr},
                                   {"normalPerVertex", kYpSFBool, kYpKindField, "TRUE"},
                                   {"solid", kYpSFBool, kYpKindField, "TRUE"},
                                   {"texCoordIndex", kYpMFInt32, kYpKindField, nullptr},
                               });
    return c;
}

YpNode* YpIndexedFaceSet::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpIndexedFaceSet>(block, type, scene);
}

YpNode* createYpIndexedFaceSet(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpIndexedFaceSet::create(block, type, scene);
}

YpIndexedFaceSet::YpIndexedFaceSet(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGeometryNode(block, type, scene) {}

const YpGuid& YpIndexedFaceSet::getTypeGuid() const { return nodeClass().getGuid(); }

YpIndexedFaceSet::Children YpIndexedFaceSet::children() const {
    return {ypNodeAs<YpCoordinate>(nodeField(this, kCoord)),
            ypNodeAs<YpNormal>(nodeField(this, kNormal)),
            ypNodeAs<YpColor>(nodeField(this, kColor)),
            ypNodeAs<YpTextureCoordinate>(nodeField(this, kTexCoord))};
}

YpIndexedFaceSet::IndexList YpIndexedFaceSet::indexList(int k) const {
    YpMFInt32* list = listField<YpMFInt32>(this, k);
    const int n = list->getCount();
    return {n ? list->getValues() : nullptr, n};
}

int YpIndexedFaceSet::eventInChanged(int fieldIndex) {
    // An index eventIn becomes its field; a node field's change is its part's.
    static const struct {
        int field;
        // The field that receives the event's value, or -1 where there is nothing to take over.
        int target;
        uint32_t mask;
    } events[] = {
        {kSetColorIndex, kColorIndex, kColorIndexChanged},
        {kSetCoordIndex, kCoordIndex, kCoordIndexChanged},
        {kSetNormalIndex, kNormalIndex, kNormalIndexChanged},
        {kSetTexCoordIndex, kTexCoordIndex, kTexCoordIndexChanged},
        {kColor, -1, kColorChanged},
        {kCoord, -1, kCoordChanged},
        {kNormal, -1, kNormalChanged},
        {kTexCoord, -1, kTexCoordChanged},
    };
    for (const auto& e : events) {
        if (fieldIndex != classFieldIndex(e.field)) continue;
        // Done before childChanged(), so that holders told of the change already find the new list
        // in the field.
        if (e.target >= 0) takeEventValue(e.field, e.target);
        childChanged(e.mask, this);
        break;
    }
    requestRedraw();
    return 1;
}

void YpIndexedFaceSet::childChanged(uint32_t mask, YpNode*) {
    // The same bits go into both masks because they are used up at different times:
    // computeBoundingBox() may clear the validation bits before build() has uploaded the data.
    pendingUpload_ |= mask;
    pendingValidation_ |= mask;
    // Only the points and the list that picks them can move the box.
    if (mask & (kCoordChanged | kCoordIndexChanged)) invalidateBoundingBox();
    notifyHolders(mask);
}

void YpIndexedFaceSet::invalidateCache() {
    YpGeometryNode::invalidateCache();
    invalidateChildren({kCoord, kTexCoord, kNormal, kColor});
}

// Needs a list that is not empty, since it reads the last entry; validate() returns before the
// call when the count is 0.
bool YpIndexedFaceSet::checkCoordinates(const IndexList& coordIndex, int points, int& faces) {
    faces = 0;
    int faceStart = 0;
    // One extra end of face when the list does not end with one.
    const int n = coordIndex.count + (coordIndex[coordIndex.count - 1] >= 0 ? 1 : 0);
    for (int i = 0; i < n; ++i) {
        // With 0 1 2 -1 3 4 the count is 6 and n is 7: the added -1 at i = 6 ends the face that
        // began at element 4. That face has 6 - 4 = 2 vertices and is reported, yet faces still
        // becomes 2.
        const int32_t v = i < coordIndex.count ? coordIndex[i] : -1;
        if (v >= points) {
            nodeWarning(kMsgBadCoordIndex,
                        "IndexedFaceSet has an invalid coordIndex value (element %d is %d, "
                        "maximum value is %d)",
                        i, v, points - 1);
            return false;
        }
        if (v >= 0) continue;
        if (i - faceStart < 3)
            nodeWarning(kMsgShortFace,
                        "IndexedFaceSet has a face defined with less than 3 vertices (starting "
                        "with element %d)",
                        faceStart);
        ++faces;
        faceStart = i + 1;
    }
    return true;
}

bool YpIndexedFaceSet::validate() {
    const uint32_t m = pendingValidation_;
    // Cleared before the checks, so that a change is checked, and its warning given, once and not
    // at every build.
    pendingValidation_ = 0;
    const Children c = children();
    const IndexList coordIndex = indexList(kCoordIndex);
    // A part is checked in full, and forgets its earlier failure, when its
    // data, its index list or coordIndex changed.
    const bool coords = m & (kCoordChanged | kCoordIndexChanged);
    const bool normals =
        c.normal && (m & (kNormalChanged | kNormalIndexChanged | kCoordIndexChanged));
    const bool colors = c.color && (m & (kColorChanged | kColorIndexChanged | kCoordIndexChanged));
    const bool texCoords =
        c.texCoord && (m & (kTexCoordChanged | kTexCoordIndexChanged | kCoordIndexChanged));
    invalidParts_ &= ~m & 0x78;
    invalidParts_ &= ~((coords ? kCoordChanged : 0) | (normals ? kNormalChanged : 0) |
                       (colors ? kColorChanged : 0) | (texCoords ? kTexCoordChanged : 0));
    if (coordIndex.count == 0) return false;

    // Counted here as well because the per-face checks need the number even when coords is false
    // and checkCoordinates() does not run.
    int faces = countFaces(coordIndex.data, coordIndex.count);
    // Without a coordinate node there are 0 points, so the first index that is not negative fails.
    if (coords && !checkCoordinates(coordIndex, c.coord ? c.coord->getNumValues() : 0, faces))
        invalidParts_ |= kCoordChanged;

    // Normals and colours: per vertex without a list of their own they use
    // coordIndex.
    struct Part {
        bool check;
        YpDataArrayNode* node;
        // A reference because report() recognises the texture table by its address; a copy would
        // get the wrong ids.
        const PartMessages& messages;
        int indexField;
        bool perVertex;
        uint32_t bit;
    } parts[] = {
        {normals, c.normal, kNormalMessages, kNormalIndex, boolField(this, kNormalPerVertex),
         kNormalChanged},
        {colors, c.color, kColorMessages, kColorIndex, boolField(this, kColorPerVertex),
         kColorChanged},
        {texCoords, c.texCoord, kTexCoordMessages, kTexCoordIndex, true, kTexCoordChanged},
    };
    for (const Part& p : parts) {
        if (!p.check) continue;
        IndexList list = indexList(p.indexField);
        // Per face an empty list is not replaced: checkPart() then compares the number of values
        // with the number of faces.
        const bool shared = p.perVertex && list.count == 0;
        if (shared) list = coordIndex;
        bool valid = checkPart(p.messages, p.node->getNumValues(), list.data, list.count, shared,
                               p.perVertex, coordIndex.count, faces);
        // A shared list lines up with coordIndex by definition, and a per-face list has no face
        // ends to compare.
        if (valid && p.perVertex && !shared)
            valid =
                checkLineUp(p.messages, list.data, list.count, coordIndex.data, coordIndex.count);
        if (!valid) invalidParts_ |= p.bit;
    }
    // Only the coordinates decide the result. Another failed part stays marked in invalidParts_,
    // and upload() leaves it out.
    return !(invalidParts_ & kCoordChanged);
}

// Covers just the points that coordIndex names, so an unused point does not widen the box.
void YpIndexedFaceSet::computeBoundingBox(YpBox3f& box) {
    YpCoordinate* coord = ypNodeAs<YpCoordinate>(nodeField(this, kCoord));
    const IndexList coordIndex = indexList(kCoordIndex);
    if (!coord || coordIndex.count == 0 || coord->getNumValues() == 0) return;
    if (pendingValidation_ && !validate()) return;
    if (invalidParts_ & kCoordChanged) return;
    const int points = coord->getNumValues();
    const float* values = coord->getValues();
    // A point takes three floats, so index 2 starts at values + 6. Negative entries are face ends
    // and name no point.
    for (int i = 0; i < coordIndex.count; ++i)
        if (coordIndex[i] >= 0 && coordIndex[i] < points) box.extendBy(values + 3 * coordIndex[i]);
}

namespace {
// One part of the face set: with a child whose part is valid, its data and
// index list when they changed; otherwise none, remembered as changed.
template <class Array>
void uploadPart(TeskFaceSet* faces, uint32_t& pending, YpDataArrayNode* child, bool valid,
                uint32_t dataBit, uint32_t indexBit, void (TeskFaceSet::*setData)(Array*),
                void (TeskFaceSet::*setIndex)(const int32_t*, int32_t), const int32_t* list,
                int count, YpRenderAction* action) {
    // Both bits are set again so that a part which becomes valid later gets its array and its list
    // sent, even if neither changed meanwhile. Normals that failed because of coordIndex, for
    // example, return once coordIndex fits them.
    if (!child || !valid) {
        (faces->*setData)(nullptr);
        (faces->*setIndex)(nullptr, 0);
        pending |= dataBit | indexBit;
        return;
    }
    // The cast below relies on the child's render array being of the type the setter takes, so
    // each call in upload() must pair child and setter correctly.
    if (pending & dataBit) {
        pending &= ~dataBit;
        (faces->*setData)(static_cast<Array*>(child->getRenderArray(action)));
    }
    if (pending & indexBit) {
        pending &= ~indexBit;
        (faces->*setIndex)(list, count);
    }
}
}  // namespace

void YpIndexedFaceSet::upload(TeskFaceSet* faces, YpRenderAction* action, const Children& c) {
    const IndexList normalIndex = indexList(kNormalIndex);
    const IndexList texCoordIndex = indexList(kTexCoordIndex);
    const IndexList colorIndex = indexList(kColorIndex);
    const IndexList coordIndex = indexList(kCoordIndex);
    // Also false for a missing child, since in both cases the face set needs the crease angle.
    const bool normalsValid = c.normal && !(invalidParts_ & kNormalChanged);
    // Without normals the face set makes them from the crease angle.
    if (!normalsValid) faces->setCreaseAngle(floatField(this, kCreaseAngle));
    uploadPart(faces, pendingUpload_, c.normal, normalsValid, kNormalChanged, kNormalIndexChanged,
               &TeskFaceSet::setNormals, &TeskFaceSet::setNormalIndex, normalIndex.data,
               normalIndex.count, action);
    uploadPart(faces, pendingUpload_, c.texCoord, !(invalidParts_ & kTexCoordChanged),
               kTexCoordChanged, kTexCoordIndexChanged, &TeskFaceSet::setTexCoords,
               &TeskFaceSet::setTexCoordIndex, texCoordIndex.data, texCoordIndex.count, action);
    uploadPart(faces, pendingUpload_, c.color, !(invalidParts_ & kColorChanged), kColorChanged,
               kColorIndexChanged, &TeskFaceSet::setColors, &TeskFaceSet::setColorIndex,
               colorIndex.data, colorIndex.count, action);
    uploadPart(faces, pendingUpload_, c.coord, !(invalidParts_ & kCoordChanged), kCoordChanged,
               kCoordIndexChanged, &TeskFaceSet::setCoords, &TeskFaceSet::setCoordIndex,
               coordIndex.data, coordIndex.count, action);
}

YpGeometryRenderObject* YpIndexedFaceSet::build(YpRenderAction* action, uint32_t) {
    if (!record_) {
        makeRecord(action);
        // A new record holds no data yet, so everything counts as changed.
        pendingUpload_ = kAllChanged;
    }
    // With no check pending, the outcome of the last one still stands in invalidParts_.
    const bool drawable = pendingValidation_ ? validate() : !(invalidParts_ & kCoordChanged);
    // pendingUpload_ is left alone on this path, so the changes gathered so far reach the face set
    // at the next build that can draw.
    if (!drawable) {
        record_->kind = YpGeometryRenderObject::kInvalid;
        invalidateBoundingBox();
        notifyHolders(0);
        return record_;
    }
    const Children c = children();
    TeskFaceSet* faces = record_->getFaceSet();
    // The face set is made at the first drawable build. If that fails, the upload bits are still
    // set and the next build tries again.
    if (!faces) {
        faces = ensureFaceSet(record_, action);
        if (!faces) {
            record_->kind = YpGeometryRenderObject::kInvalid;
            return record_;
        }
        // The flags are fields: they never change.
        faces->setFlags((boolField(this, kConvex) ? TESK_FACE_CONVEX : 0) |
                            (boolField(this, kCcw) ? TESK_FACE_CCW : 0) |
                            (boolField(this, kSolid) ? TESK_FACE_SOLID : 0) |
                            (boolField(this, kColorPerVertex) ? TESK_FACE_COLOR_PER_VERTEX : 0) |
                            (boolField(this, kNormalPerVertex) ? TESK_FACE_NORMAL_PER_VERTEX : 0),
                        0x1F);
    }
    // Set on each drawable build, since an earlier one may have left kInvalid.
    record_->kind = YpGeometryRenderObject::kFaces;
    upload(faces, action, c);
    return record_;
}
