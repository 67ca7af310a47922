/*
 * Marks snap source points on screen, with a marker chosen by how many of the three axes snapped,
 * drawn as bitmaps, as small 3D geometry, or both. showHighlights reads the points and their
 * results from a snap source and hands each to addFeedbackForPoint, which files it under its snap
 * count. Markers add up until clearAllPointFeedback empties the index and coordinate fields and
 * returns the geometry to a pool for reuse. Both styles sit under the allXf transform, so stored
 * points are in that space. A style must be on when a point is added, because nothing is stored
 * for a style that is off.
 */
#include <scenecore/JwBitmap.h>
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwProscenium.h>
#include <scenecore/JwSnapFeedbackPoints.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTranslation.h>

#include "JwSnapFeedbackGeometry.h"

#include <string>

SO_KIT_SOURCE(JwSnapFeedbackPoints, SoInteractionKit)

namespace {

// Parts of each snap count: coordinates, mask colour, mask, colour, glyph.
const char* const kPointParts[4][5] = {
    {"noSnapCoords", "maskColor0", "noSnapBitmapMask", "bitmapColor0", "noSnapBitmap"},
    {"oneSnapCoords", "maskColor1", "oneSnapBitmapMask", "bitmapColor1", "oneSnapBitmap"},
    {"twoSnapCoords", "maskColor2", "twoSnapBitmapMask", "bitmapColor2", "twoSnapBitmap"},
    {"threeSnapCoords", "maskColor3", "threeSnapBitmapMask", "bitmapColor3", "threeSnapBitmap"}};

// Glyphs, top row first; X marks a set pixel. Mask then glyph per count.
const char* const kNoSnapGlyphs[2][3] = {{"XXX", "XXX", "XXX"}, {"...", ".X.", "..."}};
// First index is the snap count minus one, then mask or glyph, then fifteen rows. A mask covers
// the pixels around its glyph's strokes: for one snap the upright stroke is column 7 and the mask
// fills columns 6 and 8. A changed glyph needs its mask changed to match.
const char* const kSnapGlyphs[3][2][15] = {
    {{"......X.X......", "......X.X......", "......X.X......", "......X.X......", "......X.X......",
      "...............", "XXXXX.....XXXXX", "...............", "XXXXX.....XXXXX", "...............",
      "......X.X......", "......X.X......", "......X.X......", "......X.X......",
      "......X.X......"},
     {".......X.......", ".......X.......", ".......X.......", ".......X.......", ".......X.......",
      "...............", "...............", "XXXXX.....XXXXX", "...............", "...............",
      ".......X.......", ".......X.......", ".......X.......", ".......X.......",
      ".......X......."}},
    {{"XX....XXX....XX", "XXX...XXX...XXX", ".XXX..XXX..XXX.", "..XXX.XXX.XXX..", "...XX.XXX.XX...",
      "...............", "XXXXX.....XXXXX", "XXXXX.....XXXXX", "XXXXX.....XXXXX", "...............",
      "...XX.XXX.XX...", "..XXX.XXX.XXX..", ".XXX..XXX..XXX.", "XXX...XXX...XXX",
      "XX....XXX....XX"},
     {"X......X......X", ".X.....X.....X.", "..X....X....X..", "...X...X...X...", "....X..X..X....",
      "...............", "...............", "XXXXX.....XXXXX", "...............", "...............",
      "....X..X..X....", "...X...X...X...", "..X....X....X..", ".X.....X.....X.",
      "X......X......X"}},
    {{"XXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXX", "XXXXX.XXX.XXXXX", "XXXXX.XXX.XXXXX",
      "XXX.........XXX", "XXXXX.....XXXXX", "XXXXX.....XXXXX", "XXXXX.....XXXXX", "XXX.........XXX",
      "XXXXX.XXX.XXXXX", "XXXXX.XXX.XXXXX", "XXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXX",
      "XXXXXXXXXXXXXXX"},
     {"X......X......X", ".XXXXXXXXXXXXX.", ".XX....X....XX.", ".X.X...X...X.X.", ".X..X..X..X..X.",
      ".X...........X.", ".X...........X.", "XXXXX.....XXXXX", ".X...........X.", ".X...........X.",
      ".X..X..X..X..X.", ".X.X...X...X.X.", ".XX....X....XX.", ".XXXXXXXXXXXXX.",
      "X......X......X"}}};

// X-bitmap bytes: rows padded to whole bytes, least significant bit leftmost.
std::string pointsXBitmap(const char* const* rows, int size) {
    // Rounds up to whole bytes: size 3 gives 1 byte a row, size 15 gives 2, so a large glyph takes
    // 30 bytes.
    const int rowBytes = (size + 7) / 8;
    std::string bits(static_cast<size_t>(rowBytes * size), '\0');
    // Column c goes to bit c % 8 of byte c / 8 in its row. In a 15 pixel row, column 6 sets bit 6
    // of the first byte and column 8 sets bit 0 of the second. Each row string must hold at least
    // size characters.
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            if (rows[r][c] == 'X')
                bits[static_cast<size_t>(r * rowBytes + c / 8)] |= static_cast<char>(1 << (c % 8));
    return bits;
}

// The node must be a JwBitmap, as the cast is unchecked, and rows must hold size strings, since
// size serves as both width and height.
void loadPointsGlyph(SoNode* node, const char* const* rows, int size) {
    const std::string bits = pointsXBitmap(rows, size);
    static_cast<JwBitmap*>(node)->setXBitmap(reinterpret_cast<const unsigned char*>(bits.data()),
                                             static_cast<unsigned>(size),
                                             static_cast<unsigned>(size));
}

}  // namespace

void JwSnapFeedbackPoints::initClass() {
    // A type that is already registered is left alone, so repeated calls do no harm.
    if (!classTypeId.isBad()) return;
    SO_KIT_INIT_CLASS(JwSnapFeedbackPoints, SoInteractionKit, "JwSnapFeedbackPoints");
}

// Entries without a right sibling go last under their parent, so the order here is the drawing
// order. allXf comes before both feedback switches and therefore moves both. Within the proscenium
// each count has its coordinates, then mask colour and mask, then glyph colour and glyph, so the
// glyph lands on top of its mask.
JwSnapFeedbackPoints::JwSnapFeedbackPoints() {
    SO_KIT_CONSTRUCTOR(JwSnapFeedbackPoints);
    SO_KIT_ADD_CATALOG_ENTRY(allSwitch, SoSwitch, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(allXf, SoMatrixTransform, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(bitmapFBSwitch, SoSwitch, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(bitmapProscenium, JwProscenium, TRUE, bitmapFBSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(noSnapCoords, SoCoordinate3, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(maskColor0, SoBaseColor, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(noSnapBitmapMask, JwBitmap, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(bitmapColor0, SoBaseColor, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(noSnapBitmap, JwBitmap, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(oneSnapCoords, SoCoordinate3, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(maskColor1, SoBaseColor, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(oneSnapBitmapMask, JwBitmap, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(bitmapColor1, SoBaseColor, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(oneSnapBitmap, JwBitmap, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(twoSnapCoords, SoCoordinate3, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(maskColor2, SoBaseColor, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(twoSnapBitmapMask, JwBitmap, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(bitmapColor2, SoBaseColor, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(twoSnapBitmap, JwBitmap, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(threeSnapCoords, SoCoordinate3, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(maskColor3, SoBaseColor, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(threeSnapBitmapMask, JwBitmap, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(bitmapColor3, SoBaseColor, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(threeSnapBitmap, JwBitmap, TRUE, bitmapProscenium, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(geomFBSwitch, SoSwitch, TRUE, allSwitch, , TRUE);
    // The default parts belong to the class, so the scene is read for the first instance only. The
    // reading scope ends with this block, and toolkit names mean toolkit classes just for this
    // read.
    if (firstInstance) {
        const snapfeedback::OstrelReadingScope toolkitNames;
        size_t size = 0;
        const char* bytes = snapFeedbackGeometry("jwSnapFeedbackPoints.ot", &size);
        readDefaultParts("jwSnapFeedbackPoints.ot", bytes, size);
    }
    SO_KIT_INIT_INSTANCE();
    // Parts can be set only after the instance has been initialised. The style switches used below
    // are reached through the same part list.
    setAllDefaultParts();
    show(TRUE);
    setFeedbackStyle(TRUE, FALSE);
    setUpConnections(TRUE, TRUE);
}

JwSnapFeedbackPoints::~JwSnapFeedbackPoints() {
    for (SoNode*& geom : snapGeom) {
        if (geom != nullptr) geom->unref();
        geom = nullptr;
    }
    // Each pooled subgraph carries the one reference taken in releaseUnusedGeomSubgraph, which is
    // given back here.
    for (SoSeparator* subgraph : pool) subgraph->unref();
    pool.clear();
}

void JwSnapFeedbackPoints::setAllDefaultParts() {
    setAnyPart("allXf", new SoMatrixTransform, TRUE);
    setAnyPartAsDefault("geomFBSwitch", new SoSwitch, TRUE, TRUE);
    // The colours come from named nodes when these exist, and from plain base colours otherwise.
    // Each count gets its own copy, so changing the colour of one count leaves the other three as
    // they were.
    SoNode* mask = SoNode::getByName("jwSnapFeedbackPointsMaskColor");
    SoNode* glyph = SoNode::getByName("jwSnapFeedbackPointsBitmapColor");
    for (const auto& parts : kPointParts) {
        setAnyPartAsDefault(parts[0], new SoCoordinate3, TRUE, TRUE);
        setAnyPartAsDefault(parts[1], mask != nullptr ? mask->copy(FALSE) : new SoBaseColor, TRUE,
                            TRUE);
        setAnyPartAsDefault(parts[3], glyph != nullptr ? glyph->copy(FALSE) : new SoBaseColor, TRUE,
                            TRUE);
    }
    initBitmapNodes();
    initGeomFBNodes();
    // Runs last because it reaches into the coordinate, bitmap and geometry parts set up above.
    clearAllPointFeedback();
}

void JwSnapFeedbackPoints::initBitmapNodes() {
    for (int k = 0; k < 4; ++k) {
        for (int which = 0; which < 2; ++which) {
            // Columns 2 and 4 of kPointParts name the mask and the glyph, matching the
            // mask-then-glyph order of the pixel tables.
            const char* part = kPointParts[k][which == 0 ? 2 : 4];
            setAnyPartAsDefault(part, new JwBitmap, TRUE, TRUE);
            SoNode* node = getAnyPart(part, TRUE);
            // Count 0 has its own 3 by 3 table. The others use 15 by 15 tables that start at count
            // 1, hence k - 1.
            if (k == 0)
                loadPointsGlyph(node, kNoSnapGlyphs[which], 3);
            else
                loadPointsGlyph(node, kSnapGlyphs[k - 1][which], 15);
            // With no indices the bitmap is drawn nowhere until addFeedbackForPoint adds a point.
            static_cast<JwBitmap*>(node)->coordIndex.setNum(0);
        }
    }
}

// Finds one shape per axis by name, with an empty separator standing in for a missing one, so
// snapGeom has no null entry afterwards. The kit holds a reference to each until its destructor.
void JwSnapFeedbackPoints::initGeomFBNodes() {
    const char* names[3] = {"jwSnapFeedbackPointsXSnapGeom", "jwSnapFeedbackPointsYSnapGeom",
                            "jwSnapFeedbackPointsZSnapGeom"};
    for (int axis = 0; axis < 3; ++axis) {
        SoNode* geom = SoNode::getByName(names[axis]);
        if (geom == nullptr) geom = new SoSeparator;
        // Takes the new reference before dropping the old one. On a second call both can be the
        // same node, which would otherwise be deleted in between.
        geom->ref();
        if (snapGeom[axis] != nullptr) snapGeom[axis]->unref();
        snapGeom[axis] = geom;
    }
}

int JwSnapFeedbackPoints::show(int on) {
    return snapfeedback::show(getAnyPart("allSwitch", TRUE), on);
}

int JwSnapFeedbackPoints::isShown() { return snapfeedback::isShown(getAnyPart("allSwitch", TRUE)); }

// Only the switches change here: markers already stored stay in place and show again when their
// style is turned back on. Points added in the meantime have no marker in the style that was off.
void JwSnapFeedbackPoints::setFeedbackStyle(const int& bitmapsOn, const int& geometryOn) {
    setSwitchValue(getAnyPart("bitmapFBSwitch", TRUE),
                   bitmapsOn ? snapfeedback::kAllChildren : snapfeedback::kNoChild);
    setSwitchValue(getAnyPart("geomFBSwitch", TRUE),
                   geometryOn ? snapfeedback::kAllChildren : snapfeedback::kNoChild);
}

// On means that the switch shows all its children, so a switch set to one single child reads as
// off.
void JwSnapFeedbackPoints::getFeedbackStyle(int& bitmapsOn, int& geometryOn) {
    bitmapsOn = snapfeedback::isShown(getAnyPart("bitmapFBSwitch", TRUE));
    geometryOn = snapfeedback::isShown(getAnyPart("geomFBSwitch", TRUE));
}

// Moves the markers already placed as well. showHighlights uses the inverse of the matrix held at
// that moment, so set it before adding points.
void JwSnapFeedbackPoints::setMatrix(const SbMatrix& matrix) {
    static_cast<SoMatrixTransform*>(getAnyPart("allXf", TRUE))->matrix.setValue(matrix);
}

SbMatrix JwSnapFeedbackPoints::getMatrix() {
    return static_cast<SoMatrixTransform*>(getAnyPart("allXf", TRUE))->matrix.getValue();
}

// Adds to the markers already shown and clears them only for a null source. A caller that wants to
// replace the markers has to call clearAllPointFeedback first.
void JwSnapFeedbackPoints::showHighlights(JwSnapSource* source, const SbMatrix& matrix) {
    if (source == nullptr) {
        clearAllPointFeedback();
        return;
    }
    SbMatrix m = matrix;
    // allXf is applied again when drawing, so it is taken out here. If allXf moves by 5 in x, a
    // point meant for x = 7 is stored as x = 2 and drawn at 7.
    m.multRight(getMatrix().inverse());
    const SoMFBool* results[3] = {&source->pointSnapXResult, &source->pointSnapYResult,
                                  &source->pointSnapZResult};
    for (int i = 0; i < source->getNumSourcePoints(); ++i) {
        // A result field may hold fewer values than there are points.
        int snapped[3];
        for (int axis = 0; axis < 3; ++axis)
            snapped[axis] = i < results[axis]->getNum() && (*results[axis])[i];
        addFeedbackForPoint(source->getWorldSourcePoint(i, m), snapped[0], snapped[1], snapped[2]);
    }
}

void JwSnapFeedbackPoints::addFeedbackForPoint(const SbVec3f& point, const int& x, const int& y,
                                               const int& z) {
    int bitmapsOn = FALSE;
    int geometryOn = FALSE;
    getFeedbackStyle(bitmapsOn, geometryOn);
    if (bitmapsOn) {
        // Counts the snapped axes, with any nonzero flag counting as one: flags 1, 0, 1 give k = 2
        // and the two-snap parts.
        const int k = (x != 0) + (y != 0) + (z != 0);
        auto* coords = static_cast<SoCoordinate3*>(getAnyPart(kPointParts[k][0], TRUE));
        // The new point goes at the end, and mask and glyph both get its index j, so the three
        // fields of a count stay the same length.
        const int j = coords->point.getNum();
        coords->point.set1Value(j, point);
        static_cast<JwBitmap*>(getAnyPart(kPointParts[k][2], TRUE))->coordIndex.set1Value(j, j);
        static_cast<JwBitmap*>(getAnyPart(kPointParts[k][4], TRUE))->coordIndex.set1Value(j, j);
    }
    // A point with no snapped axis gets no geometry, though it does get the zero-snap bitmap.
    if (geometryOn && (x || y || z))
        static_cast<SoSwitch*>(getAnyPart("geomFBSwitch", TRUE))
            ->addChild(getUnusedGeomSubgraph(point, x, y, z));
}

void JwSnapFeedbackPoints::clearAllPointFeedback() {
    for (const auto& parts : kPointParts) {
        static_cast<SoCoordinate3*>(getAnyPart(parts[0], TRUE))->point.setNum(0);
        static_cast<JwBitmap*>(getAnyPart(parts[2], TRUE))->coordIndex.setNum(0);
        static_cast<JwBitmap*>(getAnyPart(parts[4], TRUE))->coordIndex.setNum(0);
    }
    auto* geom = static_cast<SoSwitch*>(getAnyPart("geomFBSwitch", TRUE));
    while (geom->getNumChildren() > 0) {
        // The pool takes its reference before the switch drops its own, so the subgraph outlives
        // the removal.
        releaseUnusedGeomSubgraph(static_cast<SoSeparator*>(geom->getChild(0)));
        geom->removeChild(0);
    }
}

SoSeparator* JwSnapFeedbackPoints::getUnusedGeomSubgraph(const SbVec3f& point, const int& x,
                                                         const int& y, const int& z) {
    SoSeparator* subgraph = nullptr;
    if (!pool.empty()) {
        subgraph = pool.back();
        pool.pop_back();
        // Gives up the pool's reference without deleting. The count may now be zero, and the
        // caller must add the subgraph to a parent at once.
        subgraph->unrefNoDelete();
    } else {
        // Child 0 is the translation and child 1 the size clamp, which holds the shapes after it
        // at 20 pixels. Axis shapes follow from index 2 on; the reuse code depends on this layout.
        subgraph = new SoSeparator;
        subgraph->addChild(new SoTranslation);
        auto* clamp = new JwMinSizeMaxSize;
        clamp->minSizeInPixels.setValue(20);
        clamp->maxSizeInPixels.setValue(20);
        clamp->recalcAlways.setValue(TRUE);
        subgraph->addChild(clamp);
    }
    static_cast<SoTranslation*>(subgraph->getChild(0))->translation.setValue(point);
    const int flags[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis)
        if (flags[axis]) subgraph->addChild(snapGeom[axis]);
    return subgraph;
}

// Strips the axis shapes and keeps the first two children, so the next user can place the subgraph
// and add its own axes.
void JwSnapFeedbackPoints::releaseUnusedGeomSubgraph(SoSeparator* subgraph) {
    while (subgraph->getNumChildren() > 2) subgraph->removeChild(subgraph->getNumChildren() - 1);
    subgraph->ref();
    pool.push_back(subgraph);
}
