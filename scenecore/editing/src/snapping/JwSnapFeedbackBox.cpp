/*
 * Shows a box with up to nine planes, at the minimum, middle and maximum of each axis, to mark
 * where a snap took place. Points pass first through the sizer, which scales and shifts the box,
 * and then through the kit's matrix. Callers set the matrix before giving world extents, because
 * the extents are converted with the matrix in force at that moment. Highlighting turns a snap
 * source's nine flags into nine switch settings, using the order of the plane table.
 */
#include <scenecore/JwSnapFeedbackBox.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTransform.h>

#include "JwSnapFeedbackGeometry.h"

SO_KIT_SOURCE(JwSnapFeedbackBox, SoInteractionKit)

namespace {
// Plane parts in flag order, with their named built-in scenes.
const char* const kBoxPlanes[9][3] = {
    {"xMinPlane", "xMinPlaneSwitch", "jwSnapFeedbackBoxXMinPlane"},
    {"xMidPlane", "xMidPlaneSwitch", "jwSnapFeedbackBoxXMidPlane"},
    {"xMaxPlane", "xMaxPlaneSwitch", "jwSnapFeedbackBoxXMaxPlane"},
    {"yMinPlane", "yMinPlaneSwitch", "jwSnapFeedbackBoxYMinPlane"},
    {"yMidPlane", "yMidPlaneSwitch", "jwSnapFeedbackBoxYMidPlane"},
    {"yMaxPlane", "yMaxPlaneSwitch", "jwSnapFeedbackBoxYMaxPlane"},
    {"zMinPlane", "zMinPlaneSwitch", "jwSnapFeedbackBoxZMinPlane"},
    {"zMidPlane", "zMidPlaneSwitch", "jwSnapFeedbackBoxZMidPlane"},
    {"zMaxPlane", "zMaxPlaneSwitch", "jwSnapFeedbackBoxZMaxPlane"}};
}  // namespace

void JwSnapFeedbackBox::initClass() {
    if (!classTypeId.isBad()) return;
    SO_KIT_INIT_CLASS(JwSnapFeedbackBox, SoInteractionKit, "JwSnapFeedbackBox");
}

JwSnapFeedbackBox::JwSnapFeedbackBox() {
    SO_KIT_CONSTRUCTOR(JwSnapFeedbackBox);
    // Parts are appended in entry order, so the matrix and the sizer must precede the geometry and
    // planes they act on. The plane switches are siblings of the box and share both transforms.
    SO_KIT_ADD_CATALOG_ENTRY(allSwitch, SoSwitch, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(allXf, SoMatrixTransform, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(boxSizer, SoTransform, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(boxGeom, SoSeparator, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xMinPlaneSwitch, SoSwitch, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xMinPlane, SoSeparator, TRUE, xMinPlaneSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xMidPlaneSwitch, SoSwitch, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xMidPlane, SoSeparator, TRUE, xMidPlaneSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xMaxPlaneSwitch, SoSwitch, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xMaxPlane, SoSeparator, TRUE, xMaxPlaneSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yMinPlaneSwitch, SoSwitch, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yMinPlane, SoSeparator, TRUE, yMinPlaneSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yMidPlaneSwitch, SoSwitch, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yMidPlane, SoSeparator, TRUE, yMidPlaneSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yMaxPlaneSwitch, SoSwitch, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yMaxPlane, SoSeparator, TRUE, yMaxPlaneSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zMinPlaneSwitch, SoSwitch, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zMinPlane, SoSeparator, TRUE, zMinPlaneSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zMidPlaneSwitch, SoSwitch, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zMidPlane, SoSeparator, TRUE, zMidPlaneSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zMaxPlaneSwitch, SoSwitch, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zMaxPlane, SoSeparator, TRUE, zMaxPlaneSwitch, , TRUE);
    // The built-in scenes are read once, by the first instance; the plane table then refers to
    // them by node name.
    if (firstInstance) {
        const snapfeedback::OstrelReadingScope toolkitNames;
        size_t size = 0;
        const char* bytes = snapFeedbackGeometry("jwSnapFeedbackBox.ot", &size);
        readDefaultParts("jwSnapFeedbackBox.ot", bytes, size);
    }
    SO_KIT_INIT_INSTANCE();
    setPartAsDefault("boxGeom", "jwSnapFeedbackBoxBoxGeom");
    // Columns 0 and 2 pair each part with its named scene; column 1, the switch name, is used when
    // highlighting.
    for (const auto& plane : kBoxPlanes) setPartAsDefault(plane[0], plane[2]);
    // A new box starts hidden, with no plane highlighted.
    setSwitchValue(getAnyPart("allSwitch", TRUE), snapfeedback::kNoChild);
    setHighlightedPlanes(nullptr);
    setUpConnections(TRUE, TRUE);
}

JwSnapFeedbackBox::~JwSnapFeedbackBox() = default;

int JwSnapFeedbackBox::show(int on) {
    return snapfeedback::show(getAnyPart("allSwitch", TRUE), on);
}

int JwSnapFeedbackBox::isShown() { return snapfeedback::isShown(getAnyPart("allSwitch", TRUE)); }

void JwSnapFeedbackBox::setMatrix(const SbMatrix& matrix) {
    static_cast<SoMatrixTransform*>(getAnyPart("allXf", TRUE))->matrix.setValue(matrix);
}

SbMatrix JwSnapFeedbackBox::getMatrix() {
    return static_cast<SoMatrixTransform*>(getAnyPart("allXf", TRUE))->matrix.getValue();
}

// The scale takes a half size because the box spans -1 to 1 on each axis, as the corners in
// getFarthestCornerWorld show. SoTransform scales before it translates, so the centre is not
// multiplied by the half size.
void JwSnapFeedbackBox::setBoxParams(const SbVec3f& halfSize, const SbVec3f& center) {
    auto* sizer = static_cast<SoTransform*>(getAnyPart("boxSizer", TRUE));
    sizer->scaleFactor.setValue(halfSize);
    sizer->translation.setValue(center);
}

// Takes two opposite corners in either order and fits the box to them in the space before the
// kit's matrix. With an identity matrix, (4, 0, 1) and (0, 2, 1) give half size (2, 1, 0) and
// centre (2, 1, 1). The matrix must be invertible.
void JwSnapFeedbackBox::setWorldExtents(const SbVec3f& a, const SbVec3f& b) {
    const SbMatrix inverse = getMatrix().inverse();
    SbVec3f pa, pb;
    inverse.multVecMatrix(a, pa);
    inverse.multVecMatrix(b, pb);
    SbVec3f lo, hi;
    // Sorting is done per component after the inverse transform, since a rotation can swap which
    // point has the larger coordinate.
    for (int k = 0; k < 3; ++k) {
        hi[k] = pa[k] > pb[k] ? pa[k] : pb[k];
        lo[k] = pa[k] > pb[k] ? pb[k] : pa[k];
    }
    setBoxParams((hi - lo) * 0.5f, (hi + lo) * 0.5f);
}

void JwSnapFeedbackBox::setHighlightedPlanes(JwSnapSource* source) {
    int flags[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    // A null source or a result that does not hold nine entries leaves the flags zero, which hides
    // the planes.
    if (source != nullptr && source->bboxSnapResult.getNum() == 9)
        for (int i = 0; i < 9; ++i) flags[i] = source->bboxSnapResult[i];
    setHighlightedPlanesSub(flags);
}

// Flag i is axis * 3 + plane, with planes ordered min, mid, max, so flag 5 controls "yMaxPlane".
// Exactly 1 selects child 0, the plane itself; other values hide it, whereas the axes kit accepts
// a nonzero flag.
void JwSnapFeedbackBox::setHighlightedPlanesSub(const int flags[9]) {
    for (int i = 0; i < 9; ++i)
        setSwitchValue(getAnyPart(kBoxPlanes[i][1], TRUE),
                       flags[i] == 1 ? 0 : snapfeedback::kNoChild);
}

// Transforms the eight corners and keeps the one farthest from the point, which must be in the
// same space as the result of the kit's matrix. For half size (2, 1, 1), centre zero and identity
// matrix, the point (2, 1, 1) yields (-2, -1, -1), at squared distance 24.
SbVec3f JwSnapFeedbackBox::getFarthestCornerWorld(const SbVec3f& point) {
    // The transforms from the kit down to the box: the sizer, then "allXf".
    auto* sizer = static_cast<SoTransform*>(getAnyPart("boxSizer", TRUE));
    SbMatrix m;
    m.setTransform(sizer->translation.getValue(), sizer->rotation.getValue(),
                   sizer->scaleFactor.getValue(), sizer->scaleOrientation.getValue(),
                   sizer->center.getValue());
    // Inventor multiplies row vectors from the left, so multRight applies the kit's matrix after
    // the sizer.
    m.multRight(getMatrix());
    SbVec3f best;
    float bestDist = 0.0f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs, a set bit meaning -1: i = 5 gives (-1, 1, -1).
        const SbVec3f corner((i & 4) ? -1.0f : 1.0f, (i & 2) ? -1.0f : 1.0f,
                             (i & 1) ? -1.0f : 1.0f);
        SbVec3f c;
        m.multVecMatrix(corner, c);
        const float d = (c - point).dot(c - point);
        // The first corner is taken unconditionally to seed the search. On a tie the earlier
        // corner stays, and squared distances are enough for comparing.
        if (i == 0 || d > bestDist) {
            best = c;
            bestDist = d;
        }
    }
    return best;
}
