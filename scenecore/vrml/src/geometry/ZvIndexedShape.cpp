/*
 * Holds the coordinate and color index fields for shapes built from index lists, and gives derived
 * shapes a bounding box, an index check and a table of sequential numbers. checkIndexList reports
 * a bad list through its message, while computeBBox does not depend on that check having run. The
 * sequential table serves as the color index list when a derived shape has none of its own.
 */
#include <string>

#include <scenecore/SoAction.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvIndexedShape.h>

SO_NODE_ABSTRACT_SOURCE(ZvIndexedShape, ZvVertexShape)

void ZvIndexedShape::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(ZvIndexedShape, ZvVertexShape, "IndexedShape");
}

ZvIndexedShape::ZvIndexedShape() {
    SO_NODE_CONSTRUCTOR(ZvIndexedShape);
    SO_NODE_ADD_FIELD(coordIndex, (0));
    SO_NODE_ADD_FIELD(colorIndex, (0));
    SO_NODE_ADD_FIELD(colorPerVertex, (TRUE));
    SO_NODE_ADD_FIELD(set_coordIndex, (0));
    SO_NODE_ADD_FIELD(set_colorIndex, (0));
    // The fields are added with a default of a single 0. The lists must not keep it, since the
    // line set takes a color index list with entries as explicit indices.
    emptyField(&coordIndex);
    emptyField(&colorIndex);
    emptyField(&set_coordIndex);
    emptyField(&set_colorIndex);
}

ZvIndexedShape::~ZvIndexedShape() = default;

ZvNode::FieldAccess ZvIndexedShape::getFieldAccess(const SoField* field) const {
    if (field == &coordIndex || field == &colorIndex || field == &colorPerVertex) return FIELD;
    if (field == &set_coordIndex || field == &set_colorIndex) return EVENT_IN;
    return ZvVertexShape::getFieldAccess(field);
}

// The center weights points by use: x values 0 and 3 with indices 0 1 1 give 2, not the box middle
// of 1.5. Without a coordinate node, box and center are left as they came.
void ZvIndexedShape::computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) {
    if (getBoundingBoxFromCache(box, center)) return;
    SoNode* node = coord.getRealValue();
    if (node == nullptr || !node->isOfType(ZvCoordinate::getClassTypeId())) return;
    const SoMFVec3f& points = static_cast<ZvCoordinate*>(node)->point;
    const int numPoints = points.getNum();
    box.makeEmpty();
    center.setValue(0.0f, 0.0f, 0.0f);
    const int n = coordIndex.getNum();
    const int32_t* indices = coordIndex.getValues(0);
    int counted = 0;
    for (int i = 0; i < n; ++i) {
        // Indices past the points are reported by the validity check; skip them here.
        if (indices[i] < 0 || indices[i] >= numPoints) continue;
        const SbVec3f& p = points[indices[i]];
        box.extendBy(p);
        center += p;
        ++counted;
    }
    if (counted > 0) center *= 1.0f / static_cast<float>(counted);
    if (n > 8) createBBoxCache(action->getState(), box, center);
}

const int32_t* ZvIndexedShape::createSequentialIndices(int n) {
    // The table only grows, and a smaller request gets the larger table. Growing frees the old
    // array, so a pointer from an earlier call must not be kept.
    if (numSequentialIndices >= n) return sequentialIndices;
    delete[] sequentialIndices;
    sequentialIndices = new int32_t[n];
    for (int i = 0; i < n; ++i) sequentialIndices[i] = i;
    numSequentialIndices = n;
    return sequentialIndices;
}

SbBool ZvIndexedShape::checkIndexList(const char* name, const char* markerKind,
                                      const int32_t* indices, int count, int minCount, int limit,
                                      int checkMarkers, int perPart, std::string& message) const {
    if (count < minCount) {
        message = std::string("insufficient number of ") + name + " values";
        return FALSE;
    }
    const int32_t lowest = perPart ? 0 : -1;
    for (int i = 0; i < count; ++i) {
        if (indices[i] >= limit || indices[i] < lowest) {
            message = std::string("index out of range for ") + name +
                      " values: " + std::to_string(indices[i]);
            return FALSE;
        }
    }
    if (!checkMarkers) return TRUE;
    const int numCoords = coordIndex.getNum();
    const int32_t* coords = coordIndex.getValues(0);
    // Coordinates 0 1 -1 2 with colors 4 4 -1 5 pass; colors 4 4 5 -1 fail at the third entry.
    // Entries beyond the shorter list are not compared.
    for (int i = 0; i < numCoords && i < count; ++i) {
        if ((coords[i] < 0) != (indices[i] < 0)) {
            message = std::string("end-of-") + markerKind + " markers in wrong places in " + name +
                      " indices";
            return FALSE;
        }
    }
    return TRUE;
}
