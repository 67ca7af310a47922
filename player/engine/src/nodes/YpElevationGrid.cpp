/*
 * Turns a grid of heights over the x-z plane into a triangle face set, with optional colours,
 * normals and texture coordinates. Events and child changes set bits in buildMask_. build reads
 * the fields into a Grid, checks them, brings its lists up to date and renews the parts whose bits
 * are set. The mask is cleared only after a complete build, so a refused one is tried again with
 * nothing forgotten.
 */
#include <playercore/YpElevationGrid.h>

#include "GeometryBuild.h"
#include "NodeFieldValues.h"
#include "NodeLog.h"

#include <playercore/YpColor.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpNormal.h>
#include <playercore/YpTextureCoordinate.h>

#include <algorithm>
#include <climits>
#include <new>

namespace {
constexpr uint32_t kMsgBadBoxDimensions = 0x80000507;
constexpr uint32_t kMsgBadBoxSpacing = 0x80000508;
constexpr uint32_t kMsgBadSpacing = 0x8000062A;
constexpr uint32_t kMsgBadDimensions = 0x8000062B;
constexpr uint32_t kMsgTooFewHeights = 0x4000050F;
constexpr uint32_t kMsgTooFewColorsPerVertex = 0x8000062C;
constexpr uint32_t kMsgTooFewColorsPerFace = 0x8000062D;
constexpr uint32_t kMsgTooFewNormalsPerVertex = 0x8000062E;
constexpr uint32_t kMsgTooFewNormalsPerFace = 0x8000062F;
constexpr uint32_t kMsgTooFewTexCoords = 0x80000630;
}  // namespace

// The fields of one build, with the counts in 64 bits: X·Z points, Q cells,
// two triangles a cell.
struct YpElevationGrid::Grid {
    // x and z count points, not cells. The pointers refer to what the node's fields hold, so a
    // Grid is made anew for each use and not kept.
    int32_t x, z;
    float xSpacing, zSpacing;
    int heightCount;
    const float* heights;
    YpColor* color;
    YpNormal* normal;
    YpTextureCoordinate* texCoord;
    bool colorPerVertex, normalPerVertex;

    // A 50000 x 50000 grid has 2.5 billion points, more than an int32_t can hold, so x is widened
    // before the multiplication.
    int64_t points() const { return int64_t(x) * z; }
    // One less each way: 4 x 3 points make 3 x 2 = 6 cells.
    int64_t cells() const { return (int64_t(x) - 1) * (int64_t(z) - 1); }
    // Entries of the triangle index: four a triangle.
    int64_t triangleEntries() const { return 8 * cells(); }
    // Every list of the grid fits the back-end's 32-bit counts.
    bool fits() const { return 3 * points() <= INT32_MAX && triangleEntries() <= INT32_MAX; }
};

const YpNodeClass& YpElevationGrid::nodeClass() {
    static const YpNodeClass c("YpElevationGrid", ypNodeClassGuid(0x7E),
                               &YpGeometryNode::nodeClass(),
                               {
                                   {"set_height", kYpMFFloat, kYpKindEventIn, nullptr},
                                   {"color", kYpSFNode, kYpKindExposedField, nullptr},
                                   {"normal", kYpSFNode, kYpKindExposedField, nullptr},
                                   {"texCoord", kYpSFNode, kYpKindExposedField, nullptr},
                                   {"height", kYpMFFloat, kYpKindField, nullptr},
                                   {"ccw", kYpSFBool, kYpKindField, "TRUE"},
                                   {"colorPerVertex", kYpSFBool, kYpKindField, "TRUE"},
                                   {"creaseAngle", kYpSFFloat, kYpKindField, "0"},
                                   {"normalPerVertex", kYpSFBool, kYpKindField, "TRUE"},
                                   {"solid", kYpSFBool, kYpKindField, "TRUE"},
                                   {"xDimension", kYpSFInt32, kYpKindField, "0"},
                                   {"xSpacing", kYpSFFloat, kYpKindField, "1.0"},
                                   {"zDimension", kYpSFInt32, kYpKindField, "0"},
                                   {"zSpacing", kYpSFFloat, kYpKindField, "1.0"},
                               });
    return c;
}

YpNode* YpElevationGrid::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpElevationGrid>(block, type, scene);
}

YpNode* createYpElevationGrid(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpElevationGrid::create(block, type, scene);
}

YpElevationGrid::YpElevationGrid(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGeometryNode(block, type, scene) {}

const YpGuid& YpElevationGrid::getTypeGuid() const { return nodeClass().getGuid(); }

YpElevationGrid::Grid YpElevationGrid::grid() const {
    YpMFFloat* heights = listField<YpMFFloat>(this, kHeight);
    return {intField(this, kXDimension),
            intField(this, kZDimension),
            floatField(this, kXSpacing),
            floatField(this, kZSpacing),
            heights->getCount(),
            heights->getValues(),
            ypNodeAs<YpColor>(nodeField(this, kColor)),
            ypNodeAs<YpNormal>(nodeField(this, kNormal)),
            ypNodeAs<YpTextureCoordinate>(nodeField(this, kTexCoord)),
            boolField(this, kColorPerVertex),
            boolField(this, kNormalPerVertex)};
}

// Translates an event into the part to rebuild and the change to announce. The bits add up, so
// several events before one build are all handled. Any other field returns 0 and changes nothing.
int YpElevationGrid::eventInChanged(int fieldIndex) {
    uint32_t mask = 0, bit = 0;
    if (fieldIndex == classFieldIndex(kSetHeight)) {
        // The new heights have to reach the field that grid() reads. Of the inputs handled here,
        // they are the one that alters the bounding box.
        takeEventValue(kSetHeight, kHeight);
        invalidateBoundingBox();
        mask = kCoordChanged;
        bit = kPoints;
    } else if (fieldIndex == classFieldIndex(kColor)) {
        mask = kColorChanged;
        bit = kColors;
    } else if (fieldIndex == classFieldIndex(kNormal)) {
        mask = kNormalChanged;
        bit = kNormals;
    } else if (fieldIndex == classFieldIndex(kTexCoord)) {
        mask = kTexCoordChanged;
        bit = kTexCoords;
    } else {
        return 0;
    }
    buildMask_ |= bit;
    notifyHolders(mask);
    requestRedraw();
    return 1;
}

// Reacts to a change inside the colour, normal or texture node. Its bit has to be set, because
// build passes over parts whose bit is clear; the whole mask then goes on to the holders.
void YpElevationGrid::childChanged(uint32_t mask, YpNode*) {
    if (mask & kTexCoordChanged) buildMask_ |= kTexCoords;
    if (mask & kNormalChanged) buildMask_ |= kNormals;
    if (mask & kColorChanged) buildMask_ |= kColors;
    notifyHolders(mask);
}

void YpElevationGrid::invalidateCache() {
    YpGeometryNode::invalidateCache();
    invalidateChildren({kTexCoord, kNormal, kColor});
    freeLists();
}

// Swapping with an empty vector gives the memory back, where clear() would keep it. The size of 0
// also makes makeLists fill the lists again.
void YpElevationGrid::freeLists() {
    std::vector<float>().swap(points_);
    std::vector<float>().swap(defaultTexCoords_);
    std::vector<int32_t>().swap(triangles_);
    std::vector<int32_t>().swap(perFace_);
}

void YpElevationGrid::computeBoundingBox(YpBox3f& box) {
    const Grid g = grid();
    if (g.x < 0 && g.z < 0) {
        nodeWarning(kMsgBadBoxDimensions, "ElevationGrid has illegal dimensions (%d,%d)", g.x, g.z);
        return;
    }
    if (!(g.xSpacing > 0) || !(g.zSpacing > 0)) {
        nodeWarning(kMsgBadBoxSpacing, "ElevationGrid has illegal spacing (%f,%f)",
                    double(g.xSpacing), double(g.zSpacing));
        return;
    }
    // Too short a list still gives a box from the heights there are, and one that is too long is
    // read only as far as the grid goes. The lower bound of 0 covers a negative product of the
    // dimensions.
    const int64_t n = std::max<int64_t>(std::min<int64_t>(g.heightCount, g.points()), 0);
    float low = 0, high = 0;
    if (n > 0) {
        const auto [lo, hi] = std::minmax_element(g.heights, g.heights + n);
        low = *lo;
        high = *hi;
    }
    // Two opposite corners are enough. With 3 x 4 points, spacing 1 and heights from 2 to 7 they
    // are (0, 7, 0) and (2, 2, 3).
    const float top[3] = {0, high, 0};
    const float far[3] = {float(int64_t(g.x) - 1) * g.xSpacing, low,
                          float(int64_t(g.z) - 1) * g.zSpacing};
    box.extendBy(top);
    box.extendBy(far);
}

// The tests go on after a failure, so one build reports all the problems it finds. True means that
// each list is long enough for the indices build will use.
bool YpElevationGrid::check(const Grid& g) {
    bool ok = true;
    if (!(g.xSpacing > 0) || !(g.zSpacing > 0)) {
        nodeWarning(kMsgBadSpacing, "ElevationGrid has illegal spacing (%g, %g)",
                    double(g.xSpacing), double(g.zSpacing));
        ok = false;
    }
    // Lists longer than the back-end's counts are illegal dimensions too.
    if (g.x < 2 || g.z < 2 || !g.fits()) {
        nodeWarning(kMsgBadDimensions, "ElevationGrid has illegal dimensions (%d x %d)", g.x, g.z);
        ok = false;
    }
    if (g.heightCount < g.points()) {
        nodeInfo(kMsgTooFewHeights, "ElevationGrid has too few height values for dimensions %d, %d",
                 g.x, g.z);
        ok = false;
    }
    // Colours and normals: enough for every point, or per face for every
    // cell.
    const struct {
        YpDataArrayNode* node;
        bool perVertex;
        uint32_t id;
        const char* text;
    } parts[] = {
        {g.color, g.colorPerVertex,
         g.colorPerVertex ? kMsgTooFewColorsPerVertex : kMsgTooFewColorsPerFace,
         g.colorPerVertex
             ? "ElevationGrid has too few colors (%d) for %d x %d grid with color per vertex"
             : "ElevationGrid has too few colors (%d) for %d x %d grid with color per face"},
        {g.normal, g.normalPerVertex,
         g.normalPerVertex ? kMsgTooFewNormalsPerVertex : kMsgTooFewNormalsPerFace,
         g.normalPerVertex
             ? "ElevationGrid has too few normals (%d) for %d x %d grid with normal per vertex"
             : "ElevationGrid has too few normals (%d) for %d x %d grid with normal per face"},
    };
    for (const auto& p : parts) {
        // An absent node passes, and so do surplus values. A 4 x 3 grid needs 12 colours per
        // vertex but only 6 per face.
        if (!p.node || p.node->getNumValues() >= (p.perVertex ? g.points() : g.cells())) continue;
        nodeWarning(p.id, p.text, p.node->getNumValues(), g.x, g.z);
        ok = false;
    }
    if (g.texCoord && g.texCoord->getNumValues() < g.points()) {
        nodeWarning(kMsgTooFewTexCoords,
                    "ElevationGrid has too few texture coordinates (%d) for %d x %d grid",
                    g.texCoord->getNumValues(), g.x, g.z);
        ok = false;
    }
    return ok;
}

// Sizes the point buffer, which build fills, and fills the lists that don't depend on the heights.
// Those are written again only when their size is wrong, so a height event reuses the index. The
// Grid has to have passed check.
bool YpElevationGrid::makeLists(const Grid& g, bool perFace) {
    const size_t points = size_t(g.points());
    const size_t cells = size_t(g.cells());
    try {
        points_.resize(3 * points);
        if (triangles_.size() != 8 * cells) {
            triangles_.resize(8 * cells);
            // Two triangles a cell, rows in order.
            int32_t* t = triangles_.data();
            const int32_t x = g.x;
            for (int32_t j = 0; j + 1 < g.z; ++j) {
                for (int32_t i = 0; i + 1 < x; ++i) {
                    const int32_t n = j * x + i;
                    // The two triangles share the diagonal from n to n + x + 1. With x = 3, cell 0
                    // gives 0, 3, 4, -1 and 0, 4, 1, -1, both counterclockwise when seen from
                    // above.
                    for (int32_t v : {n, n + x, n + x + 1, -1, n, n + x + 1, n + 1, -1}) *t++ = v;
                }
            }
        }
        if (perFace && perFace_.size() != 2 * cells) {
            perFace_.resize(2 * cells);
            // Entry q belongs to triangle q and q / 2 is its cell, so the list reads 0, 0, 1, 1,
            // 2, 2 and both halves of a cell share one colour or normal.
            for (size_t q = 0; q < 2 * cells; ++q) perFace_[q] = int32_t(q / 2);
        }
        // Without a texture node the grid is spread over 0 to 1 each way: three columns get 0, 0.5
        // and 1. The divisors can't be 0, because check asks for at least 2 points in each
        // direction.
        if (!g.texCoord && defaultTexCoords_.size() != 2 * points) {
            defaultTexCoords_.resize(2 * points);
            float* t = defaultTexCoords_.data();
            for (int32_t j = 0; j < g.z; ++j) {
                for (int32_t i = 0; i < g.x; ++i) {
                    *t++ = float(i) / float(g.x - 1);
                    *t++ = float(j) / float(g.z - 1);
                }
            }
        }
    } catch (const std::bad_alloc&) {
        // Some lists may have been filled before memory ran out, so all of them are dropped and
        // the next call starts from nothing.
        freeLists();
        nodeWarning(kMsgBadDimensions, "ElevationGrid has illegal dimensions (%d x %d)", g.x, g.z);
        return false;
    }
    return true;
}

YpGeometryRenderObject* YpElevationGrid::build(YpRenderAction* action, uint32_t) {
    if (!record_) {
        makeRecord(action);
        // A new record holds no parts yet, so all of them are due.
        buildMask_ = kEverything;
    } else if (buildMask_ == 0) {
        return record_;
    }
    const Grid g = grid();
    // Nothing is drawn until the fields agree; they are checked again at
    // every build.
    if (!check(g)) {
        record_->kind = YpGeometryRenderObject::kInvalid;
        return record_;
    }
    TeskFaceSet* faces = record_->getFaceSet();
    if (!faces) {
        faces = ensureFaceSet(record_, action);
        // A new face set lacks the arrays given to an earlier one, so every part is due even if
        // only one has changed.
        buildMask_ = kEverything;
    }
    // The per-face list is needed only when normals or colours are being renewed and one of them
    // is given per face. This has to follow the face set step, which can add bits to the mask.
    const bool perFace = (buildMask_ & (kNormals | kColors)) &&
                         ((g.normal && !g.normalPerVertex) || (g.color && !g.colorPerVertex));
    if (!faces || !makeLists(g, perFace)) {
        record_->kind = YpGeometryRenderObject::kInvalid;
        return record_;
    }
    // An earlier refused build may have left kInvalid here.
    record_->kind = YpGeometryRenderObject::kFaces;
    // Both counts fit in 32 bits, as check turns away larger grids.
    const int32_t points = int32_t(g.points());
    const int32_t entries = int32_t(g.triangleEntries());
    if (buildMask_ & kPoints) {
        // x runs fastest, so point (i, j) lands at j * x + i, the number that the triangle list
        // uses.
        float* p = points_.data();
        for (int32_t j = 0; j < g.z; ++j) {
            for (int32_t i = 0; i < g.x; ++i) {
                *p++ = float(i) * g.xSpacing;
                *p++ = g.heights[j * g.x + i];
                *p++ = float(j) * g.zSpacing;
            }
        }
        giveArray(faces, &TeskFaceSet::setCoords, action, TESK_COORD_ARRAY, points_.data(), points);
        faces->setCoordIndex(triangles_.data(), entries);
    }
    // Per vertex the triangles index normals and colours too; per face the
    // per-face list does.
    auto indexFor = [&](bool perVertex) {
        // Per vertex there are four entries for each triangle, the last being -1; per face there
        // is one, so the list has 2 entries for each cell.
        return perVertex ? std::make_pair(triangles_.data(), entries)
                         : std::make_pair(perFace_.data(), int32_t(perFace_.size()));
    };
    if (buildMask_ & kNormals) {
        if (g.normal) {
            faces->setNormals(static_cast<TeskNormalArray*>(g.normal->getRenderArray(action)));
            const auto [list, count] = indexFor(g.normalPerVertex);
            faces->setNormalIndex(list, count);
        } else {
            // Without a normal node the face set gets the crease angle instead, and an array left
            // by an earlier node is taken out.
            faces->setCreaseAngle(floatField(this, kCreaseAngle));
            faces->setNormals(nullptr);
            faces->setNormalIndex(nullptr, 0);
        }
    }
    if (buildMask_ & kColors) {
        if (g.color) {
            faces->setColors(static_cast<TeskColorArray*>(g.color->getRenderArray(action)));
            const auto [list, count] = indexFor(g.colorPerVertex);
            faces->setColorIndex(list, count);
        } else {
            // Takes out what an earlier colour node may have left.
            faces->setColors(nullptr);
            faces->setColorIndex(nullptr, 0);
        }
    }
    if (buildMask_ & kTexCoords) {
        if (g.texCoord)
            faces->setTexCoords(
                static_cast<TeskTexCoordArray*>(g.texCoord->getRenderArray(action)));
        else
            giveArray(faces, &TeskFaceSet::setTexCoords, action, TESK_TEXCOORD_ARRAY,
                      defaultTexCoords_.data(), points);
        // Texture coordinates come one for each grid point in the same order as the points, so the
        // triangle list serves both.
        faces->setTexCoordIndex(triangles_.data(), entries);
    }
    // The flags are sent whichever bits were set. Each face is a triangle, so the convex flag is
    // fixed.
    faces->setFlags(TESK_FACE_CONVEX | (boolField(this, kSolid) ? TESK_FACE_SOLID : 0) |
                        (boolField(this, kCcw) ? TESK_FACE_CCW : 0) |
                        (g.colorPerVertex ? TESK_FACE_COLOR_PER_VERTEX : 0) |
                        (g.normalPerVertex ? TESK_FACE_NORMAL_PER_VERTEX : 0),
                    0x1F);
    // Comes last because the refused builds above count on the bits still being set next time.
    buildMask_ = 0;
    return record_;
}
