/*
 * Sweeps a cross-section along a spine and keeps the result as two internal face sets, sides and
 * caps, to which drawing, picking and primitive generation are delegated. updateSurface builds in
 * a fixed order: texture coordinates and one frame per spine point, then the side points, then the
 * caps, which copy side points. A state value tells whether the mesh is stale (0), built (1) or
 * rejected (2), and notify sets it back to 0. A separate group of methods adjusts the per-spine
 * lists when one of them gains or loses an entry.
 */
#include <algorithm>
#include <cmath>

#include <scenecore/SbMatrix.h>
#include <scenecore/SbPList.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvExtrusion.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvTextureCoordinate.h>

SO_NODE_SOURCE(ZvExtrusion, ZvGeometry);

namespace {

enum ChangeKind : int { INSERTED = 0, DELETED = 1 };

SbMatrix frameMatrix(const SbVec3f& x, const SbVec3f& y, const SbVec3f& z) {
    // Points are multiplied as row vectors, so each axis fills a row and (1, 0, 0) maps to x.
    return SbMatrix(x[0], x[1], x[2], 0, y[0], y[1], y[2], 0, z[0], z[1], z[2], 0, 0, 0, 0, 1);
}

SbVec3f normalized(SbVec3f v) {
    v.normalize();
    return v;
}

bool isZero(const SbVec3f& v) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; }

SbVec3f midpoint(const SbVec3f& a, const SbVec3f& b) { return (a + b) * 0.5f; }
SbVec2f midpoint(const SbVec2f& a, const SbVec2f& b) { return (a + b) * 0.5f; }
SbRotation midpoint(const SbRotation& a, const SbRotation& b) {
    return SbRotation::slerp(a, b, 0.5f);
}

// Inserts one value at `index`: a copy of the first or last value at the
// ends, the mean of the neighbours inside, `empty` in an empty list.
template <class Field, class Value>
void insertFollowing(Field& field, int index, const Value& empty) {
    const int n = field.getNum();
    Value value = empty;
    // The value is worked out before insertSpace moves the entries. Inserting at index 1 into the
    // scales (1, 1) and (3, 3) puts (2, 2) between them; index 0 or 2 repeats an end value.
    if (n > 0) {
        if (index <= 0)
            value = field[0];
        else if (index >= n)
            value = field[n - 1];
        else
            value = midpoint(field[index - 1], field[index]);
    }
    const int at = std::clamp(index, 0, n);
    field.insertSpace(at, 1);
    field.set1Value(at, value);
}

void appendRecord(SbPList& changes, SoMField* field, int index, int kind) {
    // Allocated here and not freed here: the list carries the pointer to whoever receives it.
    auto* record = new ZvNode::ZvNodeChangeData;
    record->field = field;
    record->index = index;
    record->word = kind;
    changes.append(record);
}

}  // namespace

void ZvExtrusion::initClass() { SO_NODE_INIT_CLASS(ZvExtrusion, ZvGeometry, "Extrusion"); }

ZvExtrusion::ZvExtrusion() {
    SO_NODE_CONSTRUCTOR(ZvExtrusion);
    SO_NODE_ADD_FIELD(crossSection, (1.0f, 1.0f));
    SO_NODE_ADD_FIELD(spine, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(scale, (1.0f, 1.0f));
    SO_NODE_ADD_FIELD(orientation, (SbRotation::identity()));
    SO_NODE_ADD_FIELD(beginCap, (TRUE));
    SO_NODE_ADD_FIELD(endCap, (TRUE));
    SO_NODE_ADD_FIELD(ccw, (TRUE));
    SO_NODE_ADD_FIELD(solid, (TRUE));
    SO_NODE_ADD_FIELD(convex, (TRUE));
    SO_NODE_ADD_FIELD(creaseAngle, (0.0f));
    SO_NODE_ADD_FIELD(set_crossSection, (1.0f, 1.0f));
    SO_NODE_ADD_FIELD(set_spine, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(set_scale, (1.0f, 1.0f));
    SO_NODE_ADD_FIELD(set_orientation, (SbRotation::identity()));
    static const SbVec2f square[5] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
    static const SbVec3f line[2] = {{0, 0, 0}, {0, 1, 0}};
    // The field macro gave each list a single value, so the longer defaults are filled in here.
    // Notification is off meanwhile, and the default flag is set last because setting values
    // clears it. The square has five points because repeating the first one closes it, which
    // capVertexCount looks for.
    for (SoMFVec2f* f : {&crossSection, &set_crossSection}) {
        f->enableNotify(FALSE);
        f->setValues(0, 5, square);
        f->enableNotify(TRUE);
        f->setDefault(TRUE);
    }
    for (SoMFVec3f* f : {&spine, &set_spine}) {
        f->enableNotify(FALSE);
        f->setValues(0, 2, line);
        f->enableNotify(TRUE);
        f->setDefault(TRUE);
    }

    // The references taken on both face sets keep them alive until the destructor drops them.
    sideFaceSet = new ZvIndexedFaceSet;
    sideFaceSet->ref();
    sideFaceSet->coord.setValue(new ZvCoordinate);
    sideFaceSet->texCoord.setValue(new ZvTextureCoordinate);
    capsFaceSet = new ZvIndexedFaceSet;
    capsFaceSet->ref();
    capsFaceSet->coord.setValue(new ZvCoordinate);
    capsFaceSet->texCoord.setValue(new ZvTextureCoordinate);
    // A cap has the outline of the cross-section, which may be concave. updateSurface copies the
    // convex field to the sides only, so this value stays.
    capsFaceSet->convex.setValue(FALSE);
}

ZvExtrusion::~ZvExtrusion() {
    sideFaceSet->unref();
    capsFaceSet->unref();
    delete errorMessage;
}

ZvNode::FieldAccess ZvExtrusion::getFieldAccess(const SoField* field) const {
    if (field == &set_crossSection || field == &set_spine || field == &set_scale ||
        field == &set_orientation)
        return EVENT_IN;
    if (field == &crossSection || field == &spine || field == &scale || field == &orientation ||
        field == &beginCap || field == &endCap || field == &ccw || field == &solid ||
        field == &convex || field == &creaseAngle)
        return FIELD;
    return ZvGeometry::getFieldAccess(field);
}

void ZvExtrusion::notify(SoNotList* list) {
    forwardEventIn(list, &set_crossSection, &crossSection);
    forwardEventIn(list, &set_spine, &spine);
    forwardEventIn(list, &set_scale, &scale);
    forwardEventIn(list, &set_orientation, &orientation);
    setUpState = 0;
    ZvGeometry::notify(list);
}

SbBool ZvExtrusion::isValid(SoNodeList& badNodes, SbStringList& messages) {
    // State 2 does not pass here, so a rejected surface is tried again and its message renewed on
    // each call.
    if (setUpState == 1) return TRUE;
    updateSurface();
    SbBool ok = TRUE;
    if (setUpState == 2) ok = handOverMessage(errorMessage, badNodes, messages);
    const SbBool nodeOk = ZvGeometry::isValid(badNodes, messages);
    return ok && nodeOk;
}

void ZvExtrusion::addSurfaceChangedCallback(SoCallbackListCB* f, void* userData) {
    surfaceChangedCallbacks.addCallback(f, userData);
}

void ZvExtrusion::removeSurfaceChangedCallback(SoCallbackListCB* f, void* userData) {
    surfaceChangedCallbacks.removeCallback(f, userData);
}

// ---- building the mesh -----------------------------------------------------------

void ZvExtrusion::updateSurface() {
    for (int i = 0; i < scale.getNum(); ++i) {
        // Written as a negation so that NaN, which fails both comparisons, is rejected too. A
        // rejection leaves the previous mesh in the face sets, with state 2 telling that it is not
        // current.
        if (!(scale[i][0] > 0.0f && scale[i][1] > 0.0f)) {
            setUpState = 2;
            delete errorMessage;
            errorMessage = new SbString("scale values are not all positive");
            return;
        }
    }
    setUpState = 1;
    // The order matters: setUpSides reads both length lists and the spine frames, and setUpCaps
    // reads sidePoints, capTexCoords and the column count left by setUpSides. The lists are
    // working storage and are emptied once the face sets hold the mesh.
    setUpCrossSectionTexCoords();
    setUpSpineTexCoords();
    setUpCapTexCoords();
    setUpSpineOrientations();
    setUpSides();
    setUpCaps();
    crossSectionLengths.clear();
    spineLengths.clear();
    capTexCoords.clear();
    spineFrames.clear();
    sidePoints.clear();

    // Set only when different: each change regenerates the face set's normals.
    const auto follow = [](SoSFBool& target, const SoSFBool& source) {
        if (target.getValue() != source.getValue()) target.setValue(source.getValue());
    };
    for (ZvIndexedFaceSet* ifs : {sideFaceSet, capsFaceSet}) {
        follow(ifs->solid, solid);
        follow(ifs->ccw, ccw);
        if (ifs->creaseAngle.getValue() != creaseAngle.getValue())
            ifs->creaseAngle.setValue(creaseAngle.getValue());
    }
    follow(sideFaceSet->convex, convex);
    // Comes last, so a callback finds both face sets complete and their flags current.
    surfaceChangedCallbacks.invokeCallbacks(this);
}

void ZvExtrusion::setUpCrossSectionTexCoords() {
    const int c = crossSection.getNum();
    crossSectionLengths.assign(static_cast<size_t>(std::max(c, 2)), 0.0f);
    // With fewer than two points the sides still have two columns, and these get 0 and 1.
    // Otherwise the loop below overwrites this entry.
    crossSectionLengths[1] = 1.0f;
    if (c < 2) return;
    for (int j = 1; j < c; ++j)
        crossSectionLengths[j] =
            crossSectionLengths[j - 1] + (crossSection[j] - crossSection[j - 1]).length();
    // Dividing the running length by the total puts the last point at 1: the default square has
    // lengths 0, 2, 4, 6, 8 and gets 0, 0.25, 0.5, 0.75, 1. If all points coincide, the zeros stay
    // and nothing is divided.
    const float total = crossSectionLengths[c - 1];
    if (total > 0.0f)
        for (int j = 0; j < c; ++j) crossSectionLengths[j] /= total;
}

void ZvExtrusion::setUpSpineTexCoords() {
    const int s = spine.getNum();
    spineLengths.assign(static_cast<size_t>(std::max(s, 1)), 0.0f);
    for (int i = 1; i < s; ++i)
        spineLengths[i] = spineLengths[i - 1] + (spine[i] - spine[i - 1]).length();
    // Spine points at heights 0, 1 and 4 get 0, 0.25 and 1, so the texture follows distance and
    // not the point number.
    const float total = s > 0 ? spineLengths[s - 1] : 0.0f;
    if (total > 0.0f)
        for (int i = 0; i < s; ++i) spineLengths[i] /= total;
}

void ZvExtrusion::setUpCapTexCoords() {
    const int c = crossSection.getNum();
    capTexCoords.clear();
    if (c == 0) return;
    float minX = crossSection[0][0], maxX = minX, minZ = crossSection[0][1], maxZ = minZ;
    for (int j = 1; j < c; ++j) {
        minX = std::min(minX, crossSection[j][0]);
        maxX = std::max(maxX, crossSection[j][0]);
        minZ = std::min(minZ, crossSection[j][1]);
        maxZ = std::max(maxZ, crossSection[j][1]);
    }
    // An extent of 0 becomes 1, so an outline without width or depth does not divide by zero. The
    // second coordinate is flipped below: the default corner (1, 1) gets (1, 0).
    const float rx = maxX - minX != 0.0f ? maxX - minX : 1.0f;
    const float rz = maxZ - minZ != 0.0f ? maxZ - minZ : 1.0f;
    for (int j = 0; j < c; ++j)
        capTexCoords.emplace_back((crossSection[j][0] - minX) / rx,
                                  1.0f - (crossSection[j][1] - minZ) / rz);
}

void ZvExtrusion::setUpSpineOrientations() {
    const int s = spine.getNum();
    const SbVec3f up(0, 1, 0);
    spineFrames.assign(static_cast<size_t>(std::max(s, 1)), SbRotation::identity());
    if (s <= 1) return;
    if (s == 2) {
        const SbRotation r(up, normalized(spine[1] - spine[0]));
        spineFrames[0] = spineFrames[1] = r;
        return;
    }
    const bool closed = spine[0] == spine[s - 1];
    SbVec3f x, y, z;
    bool haveFrame = false;
    if (closed) {
        // The last point repeats the first, so the neighbours of point 0 are points 1 and s - 2.
        // If they are in line with it, z is zero and the search for open spines below takes over.
        z = (spine[1] - spine[0]).cross(spine[s - 2] - spine[0]);
        if (!isZero(z)) {
            z.normalize();
            // A plane has two normals; taking the one towards +z settles the side at the start,
            // and the loop below carries it along the spine.
            if (z[2] < 0.0f) z.negate();
            x = normalized((spine[1] - spine[s - 2]).cross(z));
            y = z.cross(x);
            haveFrame = true;
        }
    }
    if (!haveFrame) {
        // Takes y from the first distinct point and z from the first bend after it. For the spine
        // (0, 0, 0), (0, 1, 0), (1, 1, 0), y is (0, 1, 0), z comes out as (0, 0, -1) and is turned
        // to (0, 0, 1), and x is (1, 0, 0).
        const SbVec3f p0 = spine[0];
        int k1 = 1;
        while (k1 < s && spine[k1] == p0) ++k1;
        // Every point the same: identity frames throughout.
        if (k1 == s) return;
        const SbVec3f p1 = spine[k1];
        y = normalized(p1 - p0);
        z.setValue(0, 0, 0);
        for (int q = k1 + 1; q < s && isZero(z); ++q)
            z = normalized(spine[q] - p1).cross(normalized(p0 - p1));
        if (isZero(z)) {
            // A straight spine: the cross-section only turns onto it.
            std::fill(spineFrames.begin(), spineFrames.end(), SbRotation(up, y));
            return;
        }
        z.normalize();
        if (z[2] < 0.0f) z.negate();
        x = y.cross(z);
    }
    spineFrames[0] = SbRotation(frameMatrix(x, y, z));
    SbVec3f previousZ = z;
    for (int k = 1; k + 1 < s; ++k) {
        // a and b point from this spine point to its neighbours. Their cross product is the normal
        // of the bend, but it fades as they line up, so within about 8 degrees of a straight line
        // (cosine beyond 0.99) the previous normal is kept.
        const SbVec3f a = normalized(spine[k - 1] - spine[k]);
        const SbVec3f b = normalized(spine[k + 1] - spine[k]);
        z = std::abs(a.dot(b)) > 0.99f ? previousZ : b.cross(a);
        z.normalize();
        // Without this the frame would flip by half a turn where the spine starts to bend the
        // other way, and the sides would twist.
        if (z.dot(previousZ) < 0.0f) z.negate();
        // If both neighbours coincide there is no chord, and x stays as it was. For the bend at
        // (0, 1, 0) in the spine above, the chord runs along (1, 1, 0), so x becomes (0.71, -0.71,
        // 0) and y (0.71, 0.71, 0), halfway between the two segments.
        if (!(spine[k + 1] == spine[k - 1]))
            x = normalized(normalized(spine[k + 1] - spine[k - 1]).cross(z));
        y = z.cross(x);
        spineFrames[k] = SbRotation(frameMatrix(x, y, z));
        previousZ = z;
    }
    if (closed) {
        // Both ends of a closed spine share one frame, so that the first and last rows can meet.
        spineFrames[s - 1] = spineFrames[0];
        return;
    }
    const SbVec3f last = spine[s - 1] - spine[s - 2];
    // The end follows its last segment; if that has no length, y stays from the point before.
    if (!isZero(last)) y = last;
    y.normalize();
    z = previousZ;
    x = y.cross(z);
    spineFrames[s - 1] = SbRotation(frameMatrix(x, y, z));
}

void ZvExtrusion::transformCrossSection(int i, std::vector<SbVec3f>& out) const {
    SbMatrix m = SbMatrix::identity();
    const int n = scale.getNum(), o = orientation.getNum(), s = spine.getNum();
    // A list shorter than the spine repeats its last value, so a single scale or orientation
    // serves the whole spine.
    if (n > 0) {
        const SbVec2f& sc = scale[std::min(i, n - 1)];
        m.setScale(SbVec3f(sc[0], 1.0f, sc[1]));
    }
    if (o > 0) {
        SbMatrix turn;
        orientation[std::min(i, o - 1)].getValue(turn);
        // multRight appends a step: points are scaled, then turned by the orientation, then
        // brought into the spine frame and moved. Scaling after the turn would stretch them along
        // fixed axes and not along those of the cross-section.
        m.multRight(turn);
    }
    SbVec3f translation;
    if (s == 0) {
        // Two rows are built even without a spine, at y = -1 and 1; a single spine point gets a
        // second row one unit above it.
        translation.setValue(0.0f, i == 0 ? -1.0f : 1.0f, 0.0f);
    } else if (s == 1 && i > 0) {
        translation = spine[0] + SbVec3f(0, 1, 0);
    } else {
        SbMatrix frame;
        spineFrames[static_cast<size_t>(std::min(i, s - 1))].getValue(frame);
        m.multRight(frame);
        translation = spine[std::min(i, s - 1)];
    }
    SbMatrix move;
    move.setTranslate(translation);
    m.multRight(move);

    const auto place = [&](float x, float z) {
        SbVec3f p;
        m.multVecMatrix(SbVec3f(x, 0.0f, z), p);
        out.push_back(p);
    };
    const int c = crossSection.getNum();
    // A row needs two points to match the columns of setUpSides: (-1, 0) and (1, 0) without a
    // cross-section, or the single point and one a unit further in x.
    if (c == 0) {
        place(-1.0f, 0.0f);
        place(1.0f, 0.0f);
    } else if (c == 1) {
        place(crossSection[0][0], crossSection[0][1]);
        place(crossSection[0][0] + 1.0f, crossSection[0][1]);
    } else {
        for (int j = 0; j < c; ++j) place(crossSection[j][0], crossSection[j][1]);
    }
}

void ZvExtrusion::setUpSideIndices(int rows, int columns) {
    std::vector<int32_t> indices;
    indices.reserve(static_cast<size_t>(8 * (rows - 1) * (columns - 1)));
    for (int i = 0; i + 1 < rows; ++i) {
        for (int j = 0; j + 1 < columns; ++j) {
            // With 5 columns, square 1 of row 0 has a = 1, b = 2, c = 6 and d = 7, giving the
            // triangles 1 2 6 and 6 2 7 with the same winding.
            const int a = i * columns + j, b = a + 1, c = a + columns, d = c + 1;
            for (int v : {a, b, c, -1, c, b, d, -1}) indices.push_back(v);
        }
    }
    // Sets the length first, since setValues alone would leave the tail of a longer earlier list.
    sideFaceSet->coordIndex.setNum(static_cast<int>(indices.size()));
    sideFaceSet->coordIndex.setValues(0, static_cast<int>(indices.size()), indices.data());
    numSideRows = rows;
    numSideColumns = columns;
}

void ZvExtrusion::setUpSides() {
    const int s = spine.getNum(), c = crossSection.getNum();
    const int rows = std::max(s, 2), columns = std::max(c, 2);
    // The indices depend on these two counts alone, so a change that just moves points keeps them.
    if (rows != numSideRows || columns != numSideColumns) setUpSideIndices(rows, columns);
    sidePoints.clear();
    std::vector<SbVec2f> tex;
    for (int i = 0; i < rows; ++i) {
        transformCrossSection(i, sidePoints);
        const float v =
            s > 0 ? spineLengths[static_cast<size_t>(std::min(i, s - 1))] : (i == 0 ? 0.0f : 1.0f);
        for (int j = 0; j < columns; ++j)
            tex.emplace_back(
                c >= 2 ? crossSectionLengths[static_cast<size_t>(j)] : static_cast<float>(j), v);
    }
    auto* coords = static_cast<ZvCoordinate*>(sideFaceSet->coord.getValue());
    coords->point.setNum(static_cast<int>(sidePoints.size()));
    coords->point.setValues(0, static_cast<int>(sidePoints.size()), sidePoints.data());
    auto* texCoords = static_cast<ZvTextureCoordinate*>(sideFaceSet->texCoord.getValue());
    texCoords->point.setNum(static_cast<int>(tex.size()));
    texCoords->point.setValues(0, static_cast<int>(tex.size()), tex.data());
}

int ZvExtrusion::capVertexCount() const {
    const int c = crossSection.getNum();
    // A closed outline repeats its first point, which the cap polygon leaves out: the default five
    // points count as 4. A single point equals itself and gives 0.
    return c > 0 && crossSection[0] == crossSection[c - 1] ? c - 1 : c;
}

void ZvExtrusion::setUpCaps() {
    const int n = capVertexCount();
    std::vector<SbVec3f> points;
    std::vector<SbVec2f> tex;
    std::vector<int32_t> indices;
    // Fewer than three points make no polygon; the lists then stay empty and clear caps built
    // earlier.
    if (n >= 3) {
        if (beginCap.getValue()) {
            for (int k = 0; k < n; ++k) {
                points.push_back(sidePoints[static_cast<size_t>(k)]);
                tex.push_back(capTexCoords[static_cast<size_t>(k)]);
            }
            // Reversed, so that this cap faces the opposite way to the end cap and both look
            // outward.
            for (int k = n - 1; k >= 0; --k) indices.push_back(k);
            indices.push_back(-1);
        }
        if (endCap.getValue()) {
            // Counts back from the end of the last row. The default shape has 10 side points and n
            // is 4, so the cap takes points 6 to 9 from columns 1 to 4, skipping column 0, which
            // repeats column 4.
            const int first = static_cast<int>(sidePoints.size()) - n;
            const int base = static_cast<int>(points.size());
            // The end of the last row: point j of the row comes from cross-section point j.
            const int firstColumn = numSideColumns - n;
            for (int k = 0; k < n; ++k) {
                points.push_back(sidePoints[static_cast<size_t>(first + k)]);
                tex.push_back(capTexCoords[static_cast<size_t>(firstColumn + k)]);
                indices.push_back(base + k);
            }
            indices.push_back(-1);
        }
    }
    auto* coords = static_cast<ZvCoordinate*>(capsFaceSet->coord.getValue());
    coords->point.setNum(static_cast<int>(points.size()));
    if (!points.empty()) coords->point.setValues(0, static_cast<int>(points.size()), points.data());
    auto* texCoords = static_cast<ZvTextureCoordinate*>(capsFaceSet->texCoord.getValue());
    texCoords->point.setNum(static_cast<int>(tex.size()));
    if (!tex.empty()) texCoords->point.setValues(0, static_cast<int>(tex.size()), tex.data());
    capsFaceSet->coordIndex.setNum(static_cast<int>(indices.size()));
    if (!indices.empty())
        capsFaceSet->coordIndex.setValues(0, static_cast<int>(indices.size()), indices.data());
}

// ---- delegation ------------------------------------------------------------------

void ZvExtrusion::GLRenderChildren(SoGLRenderAction* action) {
    if (!isBuilt()) return;
    sideFaceSet->GLRender(action);
    capsFaceSet->GLRender(action);
    ZvNode::GLRenderChildren(action);
}

void ZvExtrusion::rayPickChildren(SoRayPickAction* action) {
    if (!isBuilt()) return;
    sideFaceSet->rayPick(action);
    capsFaceSet->rayPick(action);
    ZvNode::rayPickChildren(action);
}

void ZvExtrusion::generatePrimitives(SoAction* action) {
    if (!isBuilt()) return;
    sideFaceSet->generatePrimitives(action);
    capsFaceSet->generatePrimitives(action);
}

void ZvExtrusion::computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) {
    box.makeEmpty();
    center.setValue(0, 0, 0);
    if (!isBuilt()) return;
    // The cap points are copies of side points, so the sides alone give the full box.
    sideFaceSet->computeBBox(action, box, center);
}

void ZvExtrusion::countChildren(ZvCountAction* action) {
    // The built mesh: two triangles per side square, n - 2 per built cap.
    if (isBuilt()) {
        // The default shape has 2 rows and 5 columns, so 2 * 1 * 4 = 8 side triangles, and its two
        // caps of 4 points add 2 each: 12 in all.
        int triangles = 2 * (numSideRows - 1) * (numSideColumns - 1);
        const int n = capVertexCount();
        if (n >= 3)
            triangles += (n - 2) * ((beginCap.getValue() ? 1 : 0) + (endCap.getValue() ? 1 : 0));
        action->addTriangles(triangles);
    }
    ZvGeometry::countChildren(action);
}

// ---- keeping the per-spine lists in step -----------------------------------------

SbBool ZvExtrusion::respondToFieldChange(const ZvNodeChangeData* change, SbPList& changes,
                                         int apply) {
    if (change == nullptr || (change->word != INSERTED && change->word != DELETED)) return FALSE;
    if (change->field == &spine) return respondToSpineChange(change, changes, apply);
    if (change->field == &scale) return respondToScaleChange(change, changes, apply);
    if (change->field == &orientation) return respondToOrientationChange(change, changes, apply);
    return FALSE;
}

namespace {

// Whether a per-spine list of `count` values follows a change at `index`
// of a spine of `s` points (`spineLimit`: a single value serves a spine
// longer than this).
bool listFollows(int kind, int index, int count, int s, int spineLimit) {
    // A lone value can serve the whole spine and need not grow with it. On deletion, a list too
    // short to have the entry is left alone, and a last remaining value is kept while the spine
    // has two or more points.
    if (kind == INSERTED) return !(count == 1 && s > spineLimit);
    return index < count && (count > 1 || s < 2);
}

template <class Field, class Value>
void applyFollowing(Field& field, int kind, int index, const Value& empty, int apply) {
    // The callers append their change records either way, so without apply they report what would
    // change and leave the fields alone.
    if (!apply) return;
    if (kind == INSERTED)
        insertFollowing(field, index, empty);
    else if (index >= 0 && index < field.getNum())
        field.deleteValues(index, 1);
}

}  // namespace

SbBool ZvExtrusion::respondToSpineChange(const ZvNodeChangeData* change, SbPList& changes,
                                         int apply) {
    const int s = spine.getNum(), kind = change->word, index = change->index;
    SbBool followed = FALSE;
    // Each list is judged by itself: with three spine points, one scale and three orientations, an
    // insertion changes the orientations and leaves the scale.
    if (listFollows(kind, index, scale.getNum(), s, 2)) {
        applyFollowing(scale, kind, index, SbVec2f(1, 1), apply);
        appendRecord(changes, &scale, index, kind);
        followed = TRUE;
    }
    if (listFollows(kind, index, orientation.getNum(), s, 2)) {
        applyFollowing(orientation, kind, index, SbRotation::identity(), apply);
        appendRecord(changes, &orientation, index, kind);
        followed = TRUE;
    }
    return followed;
}

SbBool ZvExtrusion::respondToScaleChange(const ZvNodeChangeData* change, SbPList& changes,
                                         int apply) {
    const int s = spine.getNum(), kind = change->word, index = change->index;
    // s was read before this edit, so the orientation test below uses the earlier spine length.
    // Inserting at index 1 between (0, 0, 0) and (0, 4, 0) adds (0, 2, 0), and a lone orientation
    // stays single because 2 > 1.
    applyFollowing(spine, kind, index, SbVec3f(0, 0, 0), apply);
    appendRecord(changes, &spine, index, kind);
    if (listFollows(kind, index, orientation.getNum(), s, 1)) {
        applyFollowing(orientation, kind, index, SbRotation::identity(), apply);
        appendRecord(changes, &orientation, index, kind);
    }
    return TRUE;
}

SbBool ZvExtrusion::respondToOrientationChange(const ZvNodeChangeData* change, SbPList& changes,
                                               int apply) {
    const int s = spine.getNum(), kind = change->word, index = change->index;
    // The spine is changed without a listFollows test, which is why the result is TRUE even when
    // the scales stay as they are.
    applyFollowing(spine, kind, index, SbVec3f(0, 0, 0), apply);
    appendRecord(changes, &spine, index, kind);
    if (listFollows(kind, index, scale.getNum(), s, 1)) {
        applyFollowing(scale, kind, index, SbVec2f(1, 1), apply);
        appendRecord(changes, &scale, index, kind);
    }
    return TRUE;
}
