/*
 * Checks, draws, counts and picks polylines given as one coordinate index list in which -1 ends a
 * line. setUp resolves the coordinate and color nodes, checks the lists and caches raw pointers
 * and counts; the drawing, counting and primitive passes read that cache after testing isSetUp.
 * setUpState is 0 for unknown, 1 for usable and 2 for failed, and notify puts it back to 0.
 * Drawing chooses one of three loops by color binding, while generatePrimitives walks the same
 * list and attaches the line detail that createLineSegmentDetail copies for a pick.
 */
#include <algorithm>
#include <string>

#include <platformgl/Gl.h>

#include <scenecore/SoBoundingBoxCache.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvHiddenLinePassElement.h>
#include <scenecore/ZvIndexedLineSet.h>
#include <scenecore/ZvLineDetail.h>

SO_NODE_SOURCE(ZvIndexedLineSet, ZvIndexedShape);

void ZvIndexedLineSet::initClass() {
    SO_NODE_INIT_CLASS(ZvIndexedLineSet, ZvIndexedShape, "IndexedLineSet");
}

ZvIndexedLineSet::ZvIndexedLineSet() { SO_NODE_CONSTRUCTOR(ZvIndexedLineSet); }

ZvIndexedLineSet::~ZvIndexedLineSet() { delete errorMessage; }

void ZvIndexedLineSet::notify(SoNotList* list) {
    // The cached pointers aim into field storage of this node and of the coordinate and color
    // nodes, so the cache is dropped before the change is passed on.
    setUpState = 0;
    ZvIndexedShape::notify(list);
}

SbBool ZvIndexedLineSet::isValid(SoNodeList& badNodes, SbStringList& messages) {
    if (setUpState == 1) return TRUE;
    setUpState = 0;
    // Runs again after a failure too, so that fail builds a fresh message to hand over.
    setUp();
    SbBool ok = TRUE;
    if (setUpState == 2) ok = handOverMessage(errorMessage, badNodes, messages);
    const SbBool shapeOk = ZvIndexedShape::isValid(badNodes, messages);
    return ok && shapeOk;
}

void ZvIndexedLineSet::fail(const std::string& message) {
    setUpState = 2;
    delete errorMessage;
    errorMessage = new SbString(message.c_str());
}

// Indices 0 1 2 -1 3 4 give 2 lines and 2 + 1 = 3 segments. A run of one vertex or none adds no
// segment but still counts as a line, which keeps line numbers in step with per-line colors.
void ZvIndexedLineSet::countLines() {
    numLines = numSegments = 0;
    int run = 0;
    for (int i = 0; i < numCoordIndices; ++i) {
        if (coordIndices[i] == -1) {
            ++numLines;
            numSegments += run > 1 ? run - 1 : 0;
            run = 0;
        } else {
            ++run;
        }
    }
    // The last line may lack its -1; a list that does end in -1 has already been counted in full.
    if (numCoordIndices > 0 && coordIndices[numCoordIndices - 1] != -1) {
        ++numLines;
        numSegments += run > 1 ? run - 1 : 0;
    }
}

void ZvIndexedLineSet::setUp() {
    coordIndices = coordIndex.getValues(0);
    numCoordIndices = coordIndex.getNum();
    countLines();
    // Cleared before the first early return, so that a failed run leaves no pointers from an
    // earlier one.
    points = nullptr;
    packedColors = nullptr;
    colorIndices = nullptr;
    numPoints = numColors = numColorIndices = 0;
    colorBinding = 0;
    auto* coordNode =
        static_cast<ZvCoordinate*>(realNodeOfType(coord, ZvCoordinate::getClassTypeId()));
    if (coordNode == nullptr) return fail("NULL coordinate node");
    points = coordNode->point.getValues(0);
    numPoints = coordNode->point.getNum();
    std::string message;
    // Accepts -1 up to numPoints - 1. The draw loops index points without a check of their own and
    // rely on this.
    if (!checkIndexList("coordinate", "line", coordIndices, numCoordIndices, 0, numPoints, FALSE,
                        FALSE, message))
        return fail(message);

    const bool perVertex = colorPerVertex.getValue();
    if (auto* colorNode = static_cast<ZvColor*>(realNodeOfType(color, ZvColor::getClassTypeId()))) {
        packedColors = colorNode->getPackedColors();
        numColors = colorNode->color.getNum();
        // An explicit color index list comes first. Without one, per-vertex colors reuse the
        // coordinate indices, and per-line colors are taken in order, line k using color k, which
        // needs at least numLines colors.
        if (colorIndex.getNum() > 0) {
            colorIndices = colorIndex.getValues(0);
            numColorIndices = colorIndex.getNum();
        } else if (perVertex) {
            colorIndices = coordIndices;
            numColorIndices = numCoordIndices;
        } else if (numColors < numLines) {
            return fail("fewer colors than lines");
        }
    }
    if (packedColors != nullptr) colorBinding = perVertex ? 2 : 1;
    // Per-vertex color indices must cover the whole coordinate list and have -1 at the same
    // places, since renderCv reads both lists at one position. Per-line indices need one entry for
    // each line and may not contain -1.
    if (packedColors != nullptr && colorIndices != nullptr &&
        !checkIndexList("color", "line", colorIndices, numColorIndices,
                        perVertex ? numCoordIndices : numLines, numColors, perVertex, !perVertex,
                        message))
        return fail(message);
    setUpState = 1;
}

// ---- drawing ---------------------------------------------------------------------

int ZvIndexedLineSet::getRenderMethodIndex(int useColorMaterial) const {
    if (!useColorMaterial) return 0;
    return colorBinding == 1 ? 1 : 2;
}

void ZvIndexedLineSet::renderCx(unsigned mode) {
    int i = 0;
    for (int line = 0; line < numLines; ++line) {
        gl::Begin(mode);
        for (; i < numCoordIndices && coordIndices[i] != -1; ++i)
            gl::Vertex3fv(points[coordIndices[i]].getValue());
        gl::End();
        // Steps over the -1. After an unterminated last line this passes the end of the list, but
        // the line count then stops the loop.
        ++i;
    }
}

void ZvIndexedLineSet::renderCl(unsigned mode, const int32_t* colorIdx) {
    int i = 0;
    for (int line = 0; line < numLines; ++line) {
        // This list has one entry per line, so it is indexed by line and not by i. GL takes the
        // four bytes in memory order as red, green, blue and alpha.
        gl::Color4ubv(reinterpret_cast<const GLubyte*>(&packedColors[colorIdx[line]]));
        gl::Begin(mode);
        for (; i < numCoordIndices && coordIndices[i] != -1; ++i)
            gl::Vertex3fv(points[coordIndices[i]].getValue());
        gl::End();
        ++i;
    }
}

void ZvIndexedLineSet::renderCv(unsigned mode, const int32_t* colorIdx) {
    int i = 0;
    for (int line = 0; line < numLines; ++line) {
        gl::Begin(mode);
        for (; i < numCoordIndices && coordIndices[i] != -1; ++i) {
            gl::Color4ubv(reinterpret_cast<const GLubyte*>(&packedColors[colorIdx[i]]));
            gl::Vertex3fv(points[coordIndices[i]].getValue());
        }
        gl::End();
        ++i;
    }
}

void ZvIndexedLineSet::GLRenderChildren(SoGLRenderAction* action) {
    if (!isSetUp() || numLines == 0 || !shouldGLRenderGeometry(action)) return;
    SoState* state = action->getState();
    if (ZvHiddenLinePassElement::get(state) == 1) return;
    state->push();
    const int colorMaterial = beginUnlitDraw(state, packedColors != nullptr);
    // Fetched per draw: another shape may regrow the shared table.
    const int32_t* colorIdx =
        colorIndices != nullptr ? colorIndices : createSequentialIndices(numLines);
    const unsigned mode =
        SoDrawStyleElement::get(state) == SoDrawStyleElement::POINTS ? GL_POINTS : GL_LINE_STRIP;
    switch (getRenderMethodIndex(colorMaterial)) {
        case 0: renderCx(mode); break;
        case 1: renderCl(mode, colorIdx); break;
        default: renderCv(mode, colorIdx); break;
    }
    endUnlitDraw(state, colorMaterial);
    if (numCoordIndices > 1000)
        SoGLCacheContextElement::shouldAutoCache(state, SoGLCacheContextElement::DONT_AUTO_CACHE);
    state->pop();
    ZvIndexedShape::GLRenderChildren(action);
}

void ZvIndexedLineSet::getBoundingBoxChildren(SoGetBoundingBoxAction* action) {
    ZvIndexedShape::getBoundingBoxChildren(action);
    SoBoundingBoxCache::setHasLinesOrPoints(action->getState());
}

void ZvIndexedLineSet::countChildren(ZvCountAction* action) {
    if (!isSetUp()) return;
    action->addSegments(numSegments);
    ZvIndexedShape::countChildren(action);
}

// ---- primitives and picking ------------------------------------------------------

void ZvIndexedLineSet::generatePrimitives(SoAction* action) {
    if (!isSetUp()) return;
    const int32_t* colorIdx =
        colorIndices != nullptr ? colorIndices : createSequentialIndices(std::max(numLines, 1));
    SoPrimitiveVertex pv[2];
    ZvLineDetail lineDetail;
    SoPointDetail pointDetail;
    for (SoPrimitiveVertex& v : pv) {
        v.setNormal(SbVec3f(0, 0, 0.1f));
        v.setTextureCoords(SbVec4f(0, 0, 0, 0.1f));
        v.setMaterialIndex(0);
        v.setDetail(&lineDetail);
    }
    // running is not reset between lines; its parity chooses the slot, so the other slot still
    // holds the previous vertex. For 0 1 2 -1 the vertices go to slots 0, 1, 0, and the segments
    // run from slot 0 to 1 and then from 1 to 0. segment also runs on across lines, so part
    // indices do not repeat within the shape.
    int i = 0, running = 0, segment = 0;
    for (int line = 0; line < numLines; ++line) {
        lineDetail.setLineIndex(line);
        if (colorBinding == 1) {
            pv[0].setMaterialIndex(colorIdx[line]);
            pv[1].setMaterialIndex(colorIdx[line]);
        }
        int inLine = 0;
        for (; i < numCoordIndices && coordIndices[i] != -1; ++i, ++inLine, ++running) {
            SoPrimitiveVertex& v = pv[running % 2];
            v.setPoint(points[coordIndices[i]]);
            if (colorBinding == 2) v.setMaterialIndex(colorIdx[i]);
            pointDetail.setCoordinateIndex(coordIndices[i]);
            pointDetail.setMaterialIndex(v.getMaterialIndex());
            if (running % 2 == 0)
                lineDetail.setPoint0(&pointDetail);
            else
                lineDetail.setPoint1(&pointDetail);
            // The first vertex of a line has no predecessor in it; this test keeps it from being
            // joined to the end of the line before.
            if (inLine >= 1) {
                lineDetail.setPartIndex(segment++);
                invokeLineSegmentCallbacks(action, &pv[(running + 1) % 2], &v);
            }
        }
        ++i;
    }
}

SoDetail* ZvIndexedLineSet::createLineSegmentDetail(SoRayPickAction*, const SoPrimitiveVertex* v1,
                                                    const SoPrimitiveVertex*, SoPickedPoint*) {
    auto* detail = new ZvLineDetail;
    const SoDetail* carried = v1->getDetail();
    // Reading the first vertex is enough, as generatePrimitives gives both the same line detail.
    // Without one, the new detail keeps its defaults.
    if (carried != nullptr && carried->isOfType(SoLineDetail::getClassTypeId())) {
        const auto* line = static_cast<const SoLineDetail*>(carried);
        detail->setPoint0(line->getPoint0());
        detail->setPoint1(line->getPoint1());
        detail->setLineIndex(line->getLineIndex());
        detail->setPartIndex(line->getPartIndex());
    }
    return detail;
}
