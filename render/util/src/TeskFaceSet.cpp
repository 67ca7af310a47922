/*
 * Turns indexed polygon faces into triangle lists, with matching lists for colors, normals and
 * texture coordinates, and answers picks against those triangles. The array, index and flag
 * setters only mark bits in dirty_; nothing is built until prepare sees one of them or a new
 * request. A build then chooses bindings, scans the faces, picks each attribute's index source,
 * makes absent normals and texture coordinates, and either uses the caller's lists directly or
 * walks the faces into own lists. A Build object carries the working state through these steps and
 * into the tessellator callbacks. validateLists comes last and drops whatever would read outside
 * its data.
 */
#include <renderutil/TeskFaceSet.h>

#include <tessellator/Tessellator.h>

#include "TeskFaceSetBuild.h"

#include <cstdint>
#include <new>

namespace {

// Tessellator vertex data is the position in the coordinate index list plus
// one, so that position 0 is not a null pointer (a null from the combine
// callback would count as a missing intersection vertex).
void* encodePosition(int32_t p) { return reinterpret_cast<void*>(static_cast<intptr_t>(p) + 1); }

int32_t decodePosition(void* data) {
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(data) - 1);
}

// As in the GLU interface this one follows, having an edge flag callback makes the tessellator
// send separate triangles instead of strips and fans. The vertex callback relies on that, so this
// empty function must stay registered.
void tessIgnoreBegin(int) {}
void tessIgnoreEnd() {}
void tessIgnoreEdgeFlag(int) {}

// Where contours cross, the first neighbouring vertex stands in for the intersection. No new
// coordinate is made, so whatever comes out is still a position in the index list, through which
// color, normal and texture coordinate can be looked up.
void tessCombine(const double*, void** data, const float*, void** out) { *out = data[0]; }

}  // namespace

// Gives the tessellator's plain function callback a way into the face set: the second argument is
// the Build handed to tessBeginPolygon. Vertices collect in pending, and each third one emits a
// triangle under currentFace.
struct TeskFaceSetAccess {
    static void vertex(void* data, void* build) {
        auto* b = static_cast<TeskFaceSet::Build*>(build);
        b->pending[b->fill++] = decodePosition(data);
        if (b->fill == 3) {
            b->fill = 0;
            b->self->emitTriangle(*b, b->pending[0], b->pending[1], b->pending[2], b->currentFace);
        }
    }
};

TeskFaceSet::TeskFaceSet() : TeskPickable(TESK_FACE_SET) {
    setFlags(0x1F, 0x1F);
    // Bits 0x01 to 0x08 stand for the index lists of coordinates, colors, normals and texture
    // coordinates, 0x10 to 0x80 for their arrays in the same order, and 0x100 for flags or freed
    // lists. A new set has nothing to build, so the bit left by setFlags is cleared.
    dirty_ = 0;
}

TeskFaceSet::~TeskFaceSet() {
    TeskFaceSet::releaseArrays();
    tessDelete(tess_);
}

void TeskFaceSet::releaseArrays() {
    // Generated data goes first, since this call points normalData_ and texCoordData_ back at the
    // arrays; the pointers are cleared below, once the arrays are let go.
    freeGenerated();
    teskAssign(coordArray_, static_cast<TeskCoordArray*>(nullptr));
    teskAssign(colorArray_, static_cast<TeskColorArray*>(nullptr));
    teskAssign(texCoordArray_, static_cast<TeskTexCoordArray*>(nullptr));
    teskAssign(normalArray_, static_cast<TeskNormalArray*>(nullptr));
    coordData_ = colorData_ = texCoordData_ = normalData_ = nullptr;
    coordCount_ = colorCount_ = texCoordCount_ = normalCount_ = 0;
    dirty_ |= 0xF0;
}

void TeskFaceSet::freeGenerated() {
    ownCoordTris_.clear();
    ownNormalTris_.clear();
    ownColorTris_.clear();
    ownTexCoordTris_.clear();
    coordTris_ = normalTris_ = colorTris_ = texCoordTris_ = nullptr;
    triangleCount_ = 0;
    // While normals are generated, normalData_ points into generatedNormals_, so it has to be
    // turned back to the array, or to null, when that storage is cleared.
    if (normalsGenerated_) {
        generatedNormals_.clear();
        normalsGenerated_ = false;
        normalData_ = normalArray_ ? normalArray_->getData() : nullptr;
        normalCount_ = normalArray_ ? normalArray_->getCount() : 0;
    }
    if (texCoordsGenerated_) {
        generatedTexCoords_.clear();
        texCoordsGenerated_ = false;
        texCoordData_ = texCoordArray_ ? texCoordArray_->getData() : nullptr;
        texCoordCount_ = texCoordArray_ ? texCoordArray_->getCount() : 0;
    }
    dirty_ |= 0x100;
}

void TeskFaceSet::setCoords(TeskCoordArray* coords) {
    teskAssign(coordArray_, coords);
    coordData_ = coords ? coords->getData() : nullptr;
    coordCount_ = coords ? coords->getCount() : 0;
    boxValid_ = false;
    dirty_ |= 0x10;
}

void TeskFaceSet::setCoordIndex(const int32_t* indices, int32_t count) {
    // Only the pointer is kept, and useSourceLists may even draw from it directly, so the caller's
    // list must stay alive and unchanged until another one is set.
    coordIndex_ = indices;
    coordIndexCount_ = indices && count > 0 ? count : 0;
    boxValid_ = false;
    dirty_ |= 0x01;
}

void TeskFaceSet::setTexCoords(TeskTexCoordArray* texCoords) {
    teskAssign(texCoordArray_, texCoords);
    if (texCoordsGenerated_) {
        generatedTexCoords_.clear();
        texCoordsGenerated_ = false;
    }
    texCoordData_ = texCoords ? texCoords->getData() : nullptr;
    texCoordCount_ = texCoords ? texCoords->getCount() : 0;
    dirty_ |= 0x80;
}

void TeskFaceSet::setTexCoordIndex(const int32_t* indices, int32_t count) {
    texCoordIndex_ = indices;
    texCoordIndexCount_ = indices && count > 0 ? count : 0;
    dirty_ |= 0x08;
}

void TeskFaceSet::setNormals(TeskNormalArray* normals) {
    teskAssign(normalArray_, normals);
    // Arrays given by the caller replace generated normals at once; clearing the mark also lets
    // refreshArrays follow the new array again.
    if (normalsGenerated_) {
        generatedNormals_.clear();
        normalsGenerated_ = false;
    }
    normalData_ = normals ? normals->getData() : nullptr;
    normalCount_ = normals ? normals->getCount() : 0;
    dirty_ |= 0x40;
}

void TeskFaceSet::setNormalIndex(const int32_t* indices, int32_t count) {
    normalIndex_ = indices;
    normalIndexCount_ = indices && count > 0 ? count : 0;
    dirty_ |= 0x04;
}

void TeskFaceSet::setColors(TeskColorArray* colors) {
    teskAssign(colorArray_, colors);
    colorData_ = colors ? colors->getData() : nullptr;
    colorCount_ = colors ? colors->getCount() : 0;
    // This bit equals TESK_RS_COLOR_MATERIAL and depends on the colors alone, which is why
    // setFlags carries it over.
    if (colorCount_ > 0)
        renderState_ |= 0x004;
    else
        renderState_ &= ~0x004u;
    dirty_ |= 0x20;
}

void TeskFaceSet::setColorIndex(const int32_t* indices, int32_t count) {
    colorIndex_ = indices;
    colorIndexCount_ = indices && count > 0 ? count : 0;
    dirty_ |= 0x02;
}

bool TeskFaceSet::setFlags(uint32_t value, uint32_t mask) {
    flags_ = (flags_ & ~mask) | (value & mask);
    // Rebuilds the state from the flags, keeping only the color bit that setColors owns. 0x2E3 is
    // the fixed part: texture, lighting, stipple, both alpha test bits and texture color. Culling,
    // winding and flat shading are added below as the flags ask.
    renderState_ = (renderState_ & 0x004) | 0x2E3;
    if (flags_ & TESK_FACE_CCW) renderState_ |= 0x010;
    if (flags_ & TESK_FACE_SOLID) renderState_ |= 0x008;
    if (!(flags_ & (TESK_FACE_COLOR_PER_VERTEX | TESK_FACE_NORMAL_PER_VERTEX)))
        renderState_ |= 0x100;
    dirty_ |= 0x100;
    return true;
}

void TeskFaceSet::setCreaseAngle(float angle) { creaseAngle_ = angle; }

namespace {

// Takes pointer and count from the array when they differ from the copies.
bool takeFrom(const TeskDataArray* array, const float*& data, int32_t& count) {
    // Only address and count are compared, so values rewritten in place are not noticed here;
    // calling the setter again marks the array dirty.
    if (!array || (array->getData() == data && array->getCount() == count)) return false;
    data = array->getData();
    count = array->getCount();
    return true;
}

}  // namespace

// The arrays may have been given new data since they were set here.
void TeskFaceSet::refreshArrays() {
    if (takeFrom(coordArray_, coordData_, coordCount_)) {
        boxValid_ = false;
        dirty_ |= 0x10;
    }
    if (takeFrom(colorArray_, colorData_, colorCount_)) dirty_ |= 0x20;
    // Generated data differs from the array by nature. Without this check the comparison would
    // overwrite the pointer to it on the next prepare.
    if (!normalsGenerated_ && takeFrom(normalArray_, normalData_, normalCount_)) dirty_ |= 0x40;
    if (!texCoordsGenerated_ && takeFrom(texCoordArray_, texCoordData_, texCoordCount_))
        dirty_ |= 0x80;
}

bool TeskFaceSet::prepare(uint32_t requests) {
    refreshArrays();
    // Requests accumulate: asking for normals once keeps them in every later build, and a call
    // that asks for less causes no rebuild. With nothing changed, the answer is that of the last
    // build, whether it succeeded or not.
    if (!dirty_ && (requests_ | requests) == requests_) return valid_;
    requests_ |= requests;
    dirty_ = 0;

    Build b;
    b.self = this;
    build(b);
    return valid_;
}

void TeskFaceSet::build(Build& b) {
    resetBuild();
    // Runs even when there are no coordinates, so that bindingsEver_ still records what was asked
    // for and present.
    chooseBindings(b);
    if (!coordIndex_ || !coordData_ || coordIndexCount_ <= 0 || coordCount_ <= 0) {
        bindings_ = 0;
        return;
    }
    if (!scanFaces(b)) return;
    chooseSources(b);
    generateAttributes(b);
    // Must follow generateAttributes, which may switch attributes off, and come before the lists
    // are made, because validateLists takes the stride and the bindings to check from here.
    bindings_ = (b.useTex ? TESK_BIND_TEXCOORDS : 0) | (b.useNormals ? TESK_BIND_NORMALS : 0) |
                (b.useColors ? TESK_BIND_COLORS : 0) |
                (b.colorsPerVertex ? TESK_BIND_COLOR_PER_VERTEX : 0) |
                (b.normalsPerVertex ? TESK_BIND_NORMAL_PER_VERTEX : 0) |
                (b.compact ? TESK_BIND_COMPACT : 0);
    if (needsOwnLists(b))
        walkFaces(b);
    else
        useSourceLists(b);
}

// Everything of the last build depends on what may have changed since, the
// generated normals included.
void TeskFaceSet::resetBuild() {
    triangleCount_ = 0;
    valid_ = false;
    ownCoordTris_.shrink(0);
    ownNormalTris_.shrink(0);
    ownColorTris_.shrink(0);
    ownTexCoordTris_.shrink(0);
    coordTris_ = normalTris_ = colorTris_ = texCoordTris_ = nullptr;
    if (normalsGenerated_) {
        generatedNormals_.clear();
        normalsGenerated_ = false;
        normalData_ = normalArray_ ? normalArray_->getData() : nullptr;
        normalCount_ = normalArray_ ? normalArray_->getCount() : 0;
    }
}

// What is asked for and present is only ever added over the set's life (the
// player relies on a binding staying once seen); this build then narrows it
// to the data there is now.
void TeskFaceSet::chooseBindings(Build& b) {
    bool hasNormalData = normalData_ && normalCount_ > 0;
    if (colorData_ && colorCount_ > 0) {
        bindingsEver_ |= TESK_BIND_COLORS;
        if (flags_ & TESK_FACE_COLOR_PER_VERTEX) bindingsEver_ |= TESK_BIND_COLOR_PER_VERTEX;
    }
    if (requests_ & TESK_NEED_NORMALS) {
        bindingsEver_ |= TESK_BIND_NORMALS;
        // Given normals follow the per-vertex flag; normals still to be generated are per vertex
        // only with a crease angle above 0.
        if (hasNormalData ? (flags_ & TESK_FACE_NORMAL_PER_VERTEX) != 0 : creaseAngle_ > 0)
            bindingsEver_ |= TESK_BIND_NORMAL_PER_VERTEX;
    }
    if (requests_ & TESK_NEED_TEXCOORDS) bindingsEver_ |= TESK_BIND_TEXCOORDS;

    b.useColors = (bindingsEver_ & TESK_BIND_COLORS) && colorData_ && colorCount_ > 0;
    b.colorsPerVertex = b.useColors && (bindingsEver_ & TESK_BIND_COLOR_PER_VERTEX);
    // Unlike colors, normals and texture coordinates need no data to be used, since absent ones
    // can be generated.
    b.useNormals = (bindingsEver_ & TESK_BIND_NORMALS) != 0;
    b.genNormals = b.useNormals && !hasNormalData;
    b.normalsPerVertex = b.useNormals && (bindingsEver_ & TESK_BIND_NORMAL_PER_VERTEX);
    // The bit in bindingsEver_ may stem from an earlier build with given normals. For generated
    // ones the crease angle alone decides, or face normals would be read as corner normals.
    if (b.genNormals) b.normalsPerVertex = creaseAngle_ > 0;
    b.useTex = (bindingsEver_ & TESK_BIND_TEXCOORDS) != 0;
    // Generated texture coordinates are read through the coordinate index, one per coordinate, so
    // they are made anew when the number of coordinates has changed.
    b.genTex = b.useTex && (!texCoordData_ || texCoordCount_ <= 0 ||
                            (texCoordsGenerated_ && texCoordCount_ != coordCount_));
}

// One pass over the coordinate index list finds each face's extent and kind
// and checks every index against the array before anything reads through it.
// False when an index is out of range (nothing is drawn) or memory runs out.
bool TeskFaceSet::scanFaces(Build& b) {
    bool onePolygon = (flags_ & TESK_FACE_ONE_POLYGON) != 0;
    bool groupOpen = false;
    int32_t start = 0;
    for (int32_t p = 0; p <= coordIndexCount_; ++p) {
        bool atEnd = p == coordIndexCount_;
        // The end of the list acts as a terminator, so a last face without its -1 is still closed.
        int32_t v = atEnd ? -1 : coordIndex_[p];
        if (v >= coordCount_) return false;
        if (v >= 0) {
            ++b.corners;
            continue;
        }
        if (atEnd && start == p) break;  // the list ended with its terminator
        int32_t n = p - start;
        int kind;
        if (n < 3) {
            kind = kDegenerate;
            b.anyDegenerate = true;
            // The contour itself is too small to use, but its terminator still has to close the
            // polygon that earlier contours opened.
            if (v != -2 && groupOpen) {
                kind = kEndPolygonOnly;
                groupOpen = false;
            }
        } else {
            // A face of n corners gives n - 2 triangles. For polygons with holes this is too low:
            // a square with a square hole counts 2 + 2 but needs 8.
            b.estimate += n - 2;
            if (n > b.largestFace) b.largestFace = n;
            if (onePolygon) {
                kind = kOnePolygonContour;
                b.anyOnePolygon = true;
            } else if (v == -2) {
                kind = groupOpen ? kMiddleContour : kFirstContour;
                // For 0 1 2 3 -2 4 5 6 -1 the first contour starts at 0 with 4 corners and leaves
                // the group open; the second starts at 5 with 3 corners and becomes kLastContour.
                // The open group is therefore tested before the triangle case.
                groupOpen = true;
            } else if (groupOpen) {
                kind = kLastContour;
                groupOpen = false;
            } else if (n == 3) {
                kind = kTriangle;
            } else if (flags_ & TESK_FACE_CONVEX) {
                kind = kConvex;
            } else {
                kind = kConcave;
            }
        }
        if (v == -2) b.anyHoles = true;
        if (!b.faces.append({start, n, kind})) {
            b.failed = true;
            return false;
        }
        start = p + 1;
    }
    // Holes announced by -2 but never closed: close the polygon at the end.
    if (groupOpen && !b.faces.append({coordIndexCount_, 0, kEndPolygonOnly})) return false;
    return true;
}

// Each attribute reads through its own index list, the coordinate list, or
// the face number; an own list too short for what will be read switches the
// attribute off rather than letting a draw read past it.
void TeskFaceSet::chooseSources(Build& b) {
    int32_t faceCount = b.faces.getCount();
    if (b.useColors) {
        if (b.colorsPerVertex)
            b.colorSource = colorIndex_
                                ? (colorIndexCount_ >= coordIndexCount_ ? colorIndex_ : nullptr)
                                : coordIndex_;
        else
            b.colorSource = colorIndex_;
        if (colorIndex_ && !b.colorSource) b.useColors = b.colorsPerVertex = false;
        if (!b.colorsPerVertex && colorIndex_ && colorIndexCount_ < faceCount)
            b.useColors = false, b.colorSource = nullptr;
    }
    if (b.useNormals && !b.genNormals) {
        if (b.normalsPerVertex)
            b.normalSource = normalIndex_
                                 ? (normalIndexCount_ >= coordIndexCount_ ? normalIndex_ : nullptr)
                                 : coordIndex_;
        else
            b.normalSource = normalIndex_;
        if (normalIndex_ && !b.normalSource) b.useNormals = b.normalsPerVertex = false;
        if (!b.normalsPerVertex && normalIndex_ && normalIndexCount_ < faceCount)
            b.useNormals = false, b.normalSource = nullptr;
    }
    if (b.useTex) {
        if (b.genTex || !texCoordIndex_)
            b.texSource = coordIndex_;
        else if (texCoordIndexCount_ >= coordIndexCount_)
            b.texSource = texCoordIndex_;
        else
            b.useTex = false;
    }

    // When everything is per vertex and shares the coordinate index, one list serves all
    // attributes and the -1 after each triangle can go: 3 entries a triangle instead of 4.
    // Generated normals rule this out, as they are read through their own cornerMap.
    b.compact = (!b.useTex || b.texSource == coordIndex_) &&
                (!b.useColors || (b.colorsPerVertex && b.colorSource == coordIndex_)) &&
                (!b.useNormals || (b.normalsPerVertex && b.normalSource == coordIndex_)) &&
                !b.genNormals;
    b.stride = b.compact ? 3 : 4;
}

// Normals and texture coordinates the player did not give are made here; an
// attribute that could not be made is left out rather than read unset.
void TeskFaceSet::generateAttributes(Build& b) {
    if (b.genNormals) {
        try {
            generateNormals(b);
        } catch (const std::bad_alloc&) {
            // Clearing all three marks keeps emitTriangle from reading a cornerMap that may be
            // half filled.
            b.useNormals = b.genNormals = b.normalsPerVertex = false;
        }
    }
    if (b.useTex && b.genTex) generateTexCoords();
    if (b.useTex && !texCoordData_) b.useTex = false;
}

// The player's lists serve as triangle lists only when every face is a
// terminated triangle and every attribute has a list laid out like them.
bool TeskFaceSet::needsOwnLists(const Build& b) const {
    return b.compact || b.largestFace > 3 || b.anyHoles || b.genNormals || b.anyDegenerate ||
           b.anyOnePolygon || (b.useColors && !b.colorsPerVertex && !colorIndex_) ||
           (b.useNormals && !b.normalsPerVertex && !normalIndex_);
}

void TeskFaceSet::useSourceLists(const Build& b) {
    coordTris_ = coordIndex_;
    colorTris_ = b.useColors ? b.colorSource : nullptr;
    normalTris_ = b.useNormals ? b.normalSource : nullptr;
    texCoordTris_ = b.useTex ? b.texSource : nullptr;
    // Exact here, because each face has three corners and so added 1.
    triangleCount_ = b.estimate;
    valid_ = true;
    validateLists();
}

// Splits every face into triangles in list order, through the tessellator
// for concave faces and polygons with holes, into lists of our own.
void TeskFaceSet::walkFaces(Build& b) {
    // Asks for the estimated size up front, so that a shortage shows before any face is walked.
    // emitTriangle still grows the lists itself, as holes can exceed the estimate.
    if (!ownCoordTris_.grow(b.estimate * b.stride)) {
        triangleCount_ = 0;
        return;
    }
    ownCoordTris_.shrink(0);

    bool needTess =
        b.anyHoles || b.anyOnePolygon || (b.largestFace > 3 && !(flags_ & TESK_FACE_CONVEX));
    if (needTess) ensureTessellator();

    int32_t faceCount = b.faces.getCount();
    bool polygonOpen = false;
    if (b.anyOnePolygon && tess_) {
        tessBeginPolygon(tess_, &b);
        polygonOpen = true;
    }
    for (int32_t f = 0; f < faceCount; ++f) {
        const Build::Face face = b.faces[f];
        b.currentFace = f;
        switch (face.kind) {
            case kTriangle: emitTriangle(b, face.start, face.start + 1, face.start + 2, f); break;
            case kDegenerate: break;
            case kConvex: splitConvexFace(b, face.start, face.size, f); break;
            default:
                // Without a tessellator these faces are left out, while triangles and convex faces
                // are still drawn.
                if (tess_) tessellateFace(b, face.kind, face.start, face.size);
                break;
        }
    }
    // In one-polygon mode all contours belong to a single polygon, opened before the loop and
    // closed here. The triangles arrive during this call, so they all take the last face's number
    // for per-face attributes.
    if (polygonOpen) {
        b.currentFace = faceCount - 1;
        tessEndPolygon(tess_);
    }

    triangleCount_ = ownCoordTris_.getCount() / b.stride;
    coordTris_ = ownCoordTris_.data();
    colorTris_ = b.useColors ? ownColorTris_.data() : nullptr;
    normalTris_ = b.useNormals ? ownNormalTris_.data() : nullptr;
    texCoordTris_ = b.useTex ? ownTexCoordTris_.data() : nullptr;
    valid_ = true;
    validateLists();
}

// Made on first need and kept: most face sets never tessellate.
void TeskFaceSet::ensureTessellator() {
    if (tess_) return;
    tess_ = tessNew();
    if (!tess_) return;
    tessCallback(tess_, TESS_BEGIN, reinterpret_cast<TessCallback>(tessIgnoreBegin));
    tessCallback(tess_, TESS_END, reinterpret_cast<TessCallback>(tessIgnoreEnd));
    tessCallback(tess_, TESS_EDGE_FLAG, reinterpret_cast<TessCallback>(tessIgnoreEdgeFlag));
    tessCallback(tess_, TESS_VERTEX_DATA,
                 reinterpret_cast<TessCallback>(TeskFaceSetAccess::vertex));
    tessCallback(tess_, TESS_COMBINE, reinterpret_cast<TessCallback>(tessCombine));
    // Under the nonzero rule a hole stays open when its contour runs against the outer one, as 1 -
    // 1 gives 0. Running the same way it would give 2 and be filled.
    tessProperty(tess_, TESS_WINDING_RULE, TESS_WINDING_NONZERO);
}

// A convex face is cut from both ends towards the middle, which keeps the
// triangles less sliver-like than a fan from one corner.
void TeskFaceSet::splitConvexFace(Build& b, int32_t start, int32_t n, int32_t face) {
    int32_t g = start, h = start + n - 1;
    // With six corners 0 to 5 this emits (0,1,5), (5,1,4), (1,2,4) and (4,2,3), and stops at g =
    // 2, h = 3. With five, the last triangle (1,2,3) comes from the line after the loop. Each
    // triangle keeps the winding of the face.
    while (h - g > 2) {
        emitTriangle(b, g, g + 1, h, face);
        emitTriangle(b, h, g + 1, h - 1, face);
        ++g;
        --h;
    }
    if (h - g == 2) emitTriangle(b, g, g + 1, h, face);
}

void TeskFaceSet::tessellateFace(Build& b, int kind, int32_t start, int32_t n) {
    // Begin and end must pair up across calls: a concave face does both, a first contour only
    // begins, a last one only ends, a middle one does neither. Contours in one-polygon mode also
    // do neither, since walkFaces opens and closes for them.
    if (kind == kConcave || kind == kFirstContour) tessBeginPolygon(tess_, &b);
    if (kind != kEndPolygonOnly) {
        tessBeginContour(tess_);
        for (int32_t p = start; p < start + n; ++p)
            tessVertex(tess_, coordData_ + 3 * static_cast<size_t>(coordIndex_[p]),
                       encodePosition(p));
        tessEndContour(tess_);
    }
    if (kind == kConcave || kind == kLastContour || kind == kEndPolygonOnly) tessEndPolygon(tess_);
}

bool TeskFaceSet::emitTriangle(Build& b, int32_t pa, int32_t pb, int32_t pc, int32_t face) {
    const int32_t positions[3] = {pa, pb, pc};
    // Both numbers are taken before any list grows. With stride 4 the third triangle has tri 2 and
    // oldCount 8: its corners go to entries 8 to 10, the -1 to 11, and a per-face list gets entry
    // 2.
    int32_t tri = ownCoordTris_.getCount() / b.stride;
    int32_t oldCount = ownCoordTris_.getCount();
    int32_t newCount = oldCount + b.stride;
    auto perVertex = [&](KqrArray<int32_t>& list, const int32_t* source) {
        if (!list.grow(newCount)) return false;
        for (int k = 0; k < 3; ++k) list[oldCount + k] = source[positions[k]];
        if (b.stride == 4) list[oldCount + 3] = -1;
        return true;
    };
    auto perFace = [&](KqrArray<int32_t>& list, const int32_t* source) {
        if (!list.grow(tri + 1)) return false;
        list[tri] = source ? source[face] : face;
        return true;
    };
    bool ok = perVertex(ownCoordTris_, coordIndex_);
    if (ok && b.useColors)
        ok = b.colorsPerVertex ? perVertex(ownColorTris_, b.colorSource)
                               : perFace(ownColorTris_, b.colorSource);
    if (ok && b.useNormals) {
        // Generated normals go through cornerMap, by corner position when per vertex and by face
        // number otherwise.
        const int32_t* source = b.genNormals ? b.cornerMap.data() : b.normalSource;
        ok = b.normalsPerVertex ? perVertex(ownNormalTris_, source)
                                : perFace(ownNormalTris_, source);
    }
    if (ok && b.useTex) ok = perVertex(ownTexCoordTris_, b.texSource);
    if (!ok) {
        // Out of memory: drop this triangle from every list.
        ownCoordTris_.shrink(oldCount);
        ownColorTris_.shrink(b.colorsPerVertex ? oldCount : tri);
        ownNormalTris_.shrink(b.normalsPerVertex ? oldCount : tri);
        ownTexCoordTris_.shrink(oldCount);
        b.failed = true;
    }
    return ok;
}

namespace {

// Every corner entry a draw reads lies inside the list and indexes the data.
bool listFits(const int32_t* list, int32_t listLength, int32_t triangles, int stride, bool perFace,
              int32_t dataCount) {
    // A null list fails even when there are no triangles to check.
    if (!list) return false;
    for (int32_t t = 0; t < triangles; ++t) {
        int corners = perFace ? 1 : 3;
        for (int k = 0; k < corners; ++k) {
            // Computed in 64 bits, as the product may exceed an int32_t. Only corners are checked,
            // so the last -1 may be absent: two triangles at stride 4 need 7 entries, not 8.
            int64_t at = perFace ? t : int64_t(t) * stride + k;
            if (at >= listLength) return false;
            int32_t v = list[at];
            if (v < 0 || v >= dataCount) return false;
        }
    }
    return true;
}

}  // namespace

void TeskFaceSet::validateLists() {
    bool own = coordTris_ == ownCoordTris_.data();
    int stride = (bindings_ & TESK_BIND_COMPACT) ? 3 : 4;
    auto length = [&](const KqrArray<int32_t>& ownList, int32_t playerLength) {
        return own ? ownList.getCount() : playerLength;
    };
    // Bad coordinates cancel the whole build, whereas an attribute that fails below loses only its
    // own binding and the shape is still drawn.
    if (!listFits(coordTris_, length(ownCoordTris_, coordIndexCount_), triangleCount_, stride,
                  false, coordCount_)) {
        triangleCount_ = 0;
        valid_ = false;
        bindings_ = 0;
        return;
    }
    if (bindings_ & TESK_BIND_COLORS) {
        bool perFace = !(bindings_ & TESK_BIND_COLOR_PER_VERTEX);
        // An attribute without its own index borrows the coordinate list, so the length has to be
        // that of the list actually used.
        int32_t playerLength = colorTris_ == coordIndex_ ? coordIndexCount_ : colorIndexCount_;
        if (!listFits(colorTris_, length(ownColorTris_, playerLength), triangleCount_, stride,
                      perFace, colorCount_)) {
            bindings_ &= ~(TESK_BIND_COLORS | TESK_BIND_COLOR_PER_VERTEX);
            colorTris_ = nullptr;
        }
    }
    if (bindings_ & TESK_BIND_NORMALS) {
        bool perFace = !(bindings_ & TESK_BIND_NORMAL_PER_VERTEX);
        int32_t playerLength = normalTris_ == coordIndex_ ? coordIndexCount_ : normalIndexCount_;
        if (!listFits(normalTris_, length(ownNormalTris_, playerLength), triangleCount_, stride,
                      perFace, normalCount_)) {
            bindings_ &= ~(TESK_BIND_NORMALS | TESK_BIND_NORMAL_PER_VERTEX);
            normalTris_ = nullptr;
        }
    }
    if (bindings_ & TESK_BIND_TEXCOORDS) {
        int32_t playerLength =
            texCoordTris_ == coordIndex_ ? coordIndexCount_ : texCoordIndexCount_;
        if (!listFits(texCoordTris_, length(ownTexCoordTris_, playerLength), triangleCount_, stride,
                      false, texCoordCount_)) {
            bindings_ &= ~TESK_BIND_TEXCOORDS;
            texCoordTris_ = nullptr;
        }
    }
}

// Valid only after prepare has returned true and for triangles below triangleCount_; nothing is
// checked here.
const float* TeskFaceSet::corner(int32_t triangle, int k) const {
    int stride = (bindings_ & TESK_BIND_COMPACT) ? 3 : 4;
    return coordData_ + 3 * static_cast<size_t>(coordTris_[triangle * stride + k]);
}

void TeskFaceSet::pick(TeskPickRay* ray) {
    if (!ray || !prepare(0)) return;
    // Does not stop at the first hit, because list order says nothing about distance along the
    // ray; each intersected triangle is reported.
    for (int32_t t = 0; t < triangleCount_; ++t) {
        if (!ray->intersectTriangle(corner(t, 0), corner(t, 1), corner(t, 2))) continue;
        auto* record = new (std::nothrow) TeskHitRecord(t, ray->getWeights());
        // Out of memory loses this one hit, not the whole pick.
        if (!record) continue;
        ray->setHit(this, record);
        record->release();
    }
}

bool TeskFaceSet::getHitAttributes(float texCoord[2], float normal[3],
                                   const TeskHitRecord* record) {
    // The record holds only a triangle number, which belongs to the lists it was picked from.
    // After a rebuild the same number may mean another triangle, and this test catches only those
    // out of range.
    if (!record || record->triangle < 0 || record->triangle >= triangleCount_) return false;
    int32_t t = record->triangle;
    int stride = (bindings_ & TESK_BIND_COMPACT) ? 3 : 4;
    const float* w = record->weights;
    // Without a normal binding the output is left untouched and the result is still true, so the
    // caller should preset it.
    if (normal && normalData_ && normalTris_ && (bindings_ & TESK_BIND_NORMALS)) {
        if (bindings_ & TESK_BIND_NORMAL_PER_VERTEX) {
            for (int c = 0; c < 3; ++c) {
                normal[c] = 0;
                // Weighted sum of the corner normals, not brought back to unit length; where the
                // corners differ, the result can be shorter than 1.
                for (int k = 0; k < 3; ++k)
                    normal[c] +=
                        w[k] *
                        normalData_[3 * static_cast<size_t>(normalTris_[t * stride + k]) + c];
            }
        } else {
            for (int c = 0; c < 3; ++c)
                normal[c] = normalData_[3 * static_cast<size_t>(normalTris_[t]) + c];
        }
    }
    if (texCoord && texCoordData_ && texCoordTris_ && (bindings_ & TESK_BIND_TEXCOORDS)) {
        for (int c = 0; c < 2; ++c) {
            texCoord[c] = 0;
            // Weights 0.5, 0.25 and 0.25 on corners with first components 0, 1 and 1 give 0.5.
            for (int k = 0; k < 3; ++k)
                texCoord[c] +=
                    w[k] *
                    texCoordData_[2 * static_cast<size_t>(texCoordTris_[t * stride + k]) + c];
        }
    }
    return true;
}
