/*
 * Carries profile curves and their control points through the traversal state. Coordinate nodes
 * put their points into SoProfileCoordinateElement, and profile nodes add themselves to
 * SoProfileElement. A linear profile turns its indices into points only when getVertices or
 * getTrimCurve is called, using the coordinates in the state passed at that moment. Both methods
 * share selectedIndices, so they agree on which points belong to the curve.
 */
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoError.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoLinearProfile.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoProfile.h>
#include <scenecore/SoProfileCoordinate2.h>
#include <scenecore/SoProfileCoordinate3.h>
#include <scenecore/SoProfileCoordinateElement.h>
#include <scenecore/SoProfileElement.h>

#include "SoEnableElements.h"

SO_NODE_ABSTRACT_SOURCE(SoProfile, SoNode)
SO_NODE_SOURCE(SoLinearProfile, SoProfile)
SO_NODE_SOURCE(SoProfileCoordinate2, SoNode)
SO_NODE_SOURCE(SoProfileCoordinate3, SoNode)

// ---- profiles ---------------------------------------------------------------------

void SoProfile::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(SoProfile, SoNode, "Profile");
    // The traversal methods below write to the state, so the elements they and the profiles rely
    // on are enabled for these actions at registration.
    enableElements<SoCallbackAction, SoProfileCoordinateElement, SoProfileElement>();
    enableElements<SoGLRenderAction, SoProfileCoordinateElement, SoProfileElement>();
    enableElements<SoGetBoundingBoxAction, SoProfileCoordinateElement, SoProfileElement>();
    enableElements<SoPickAction, SoProfileCoordinateElement, SoProfileElement>();
}

SoProfile::SoProfile() {
    SO_NODE_CONSTRUCTOR(SoProfile);
    // By default a profile refers to coordinate 0 alone and has START_FIRST linkage.
    SO_NODE_ADD_FIELD(index, (0));
    SO_NODE_ADD_FIELD(linkage, (START_FIRST));
    SO_NODE_DEFINE_ENUM_VALUE(Profile, START_FIRST);
    SO_NODE_DEFINE_ENUM_VALUE(Profile, START_NEW);
    SO_NODE_DEFINE_ENUM_VALUE(Profile, ADD_TO_CURRENT);
    SO_NODE_SET_SF_ENUM_TYPE(linkage, Profile);
}

SoProfile::~SoProfile() = default;

// Records the node itself, not its points; they are looked up later from whichever state is given.
void SoProfile::doAction(SoAction* action) { SoProfileElement::add(action->getState(), this); }

void SoProfile::GLRender(SoGLRenderAction* action) { SoProfile::doAction(action); }

void SoProfile::callback(SoCallbackAction* action) { SoProfile::doAction(action); }

void SoProfile::getBoundingBox(SoGetBoundingBoxAction* action) { SoProfile::doAction(action); }

void SoProfile::pick(SoPickAction* action) { SoProfile::doAction(action); }

void SoLinearProfile::initClass() {
    SO_NODE_INIT_CLASS(SoLinearProfile, SoProfile, "LinearProfile");
}

SoLinearProfile::SoLinearProfile() {
    SO_NODE_CONSTRUCTOR(SoLinearProfile);
    SO_NODE_IS_BUILT_IN();
}

SoLinearProfile::~SoLinearProfile() = default;

// Expands the index field into coordinate numbers that all lie in 0 to numCoords - 1, keeping
// their order and any repeats. A final -1 means the rest of the coordinates: with six of them, 0,
// 3, -1 gives 0, 3, 4, 5, and -1 alone gives all six.
std::vector<int32_t> SoLinearProfile::selectedIndices(int32_t numCoords) const {
    std::vector<int32_t> selected;
    const int numIndices = index.getNum();
    // Only a -1 in the last position has this meaning; anywhere else it counts as out of range.
    const bool toTheEnd = numIndices > 0 && index[numIndices - 1] == -1;
    const int listed = toTheEnd ? numIndices - 1 : numIndices;
    int32_t bad = 0;
    bool anyBad = false;
    for (int i = 0; i < listed; ++i) {
        int32_t k = index[i];
        // A bad index is dropped and the others are still used. The first one is remembered for
        // the warning.
        if (k < 0 || k >= numCoords) {
            if (!anyBad) bad = k;
            anyBad = true;
            continue;
        }
        selected.push_back(k);
    }
    if (toTheEnd) {
        // Every coordinate after the last one listed.
        int32_t from = listed > 0 ? index[listed - 1] + 1 : 0;
        // The start is raised to 0 if the last listed index was negative. If that index was
        // already at or past the end, the loop adds nothing.
        for (int32_t k = from < 0 ? 0 : from; k < numCoords; ++k) selected.push_back(k);
    }
    // Posted once per call, however many indices were bad, and it names only the first.
    if (anyBad)
        SoDebugError::postWarning("SoLinearProfile::getVertices",
                                  "index out of range for profile coordinate values: %d",
                                  static_cast<int>(bad));
    return selected;
}

// Returns the points as 2D vectors in an array allocated with new[] on each call. The class keeps
// no pointer to it, so releasing it falls to the caller. With nothing selected, the count is 0 and
// the pointer null.
void SoLinearProfile::getVertices(SoState* state, int32_t& numVertices, SbVec2f*& vertices) {
    const SoProfileCoordinateElement* coords = SoProfileCoordinateElement::getInstance(state);
    // Without a coordinate element the count is 0, so no index can pass and the early return below
    // keeps coords from being used while null.
    std::vector<int32_t> selected = selectedIndices(coords != nullptr ? coords->getNum() : 0);
    numVertices = static_cast<int32_t>(selected.size());
    vertices = nullptr;
    if (selected.empty()) return;
    vertices = new SbVec2f[selected.size()];
    for (size_t i = 0; i < selected.size(); ++i) vertices[i] = coords->get2(selected[i]);
}

// Gives the same points as getVertices but as packed floats, keeping the third component when the
// coordinates are not 2D. The knot count is 0 and the knot pointer null, since a linear profile
// supplies no knots.
void SoLinearProfile::getTrimCurve(SoState* state, int32_t& numPoints, float*& points,
                                   int& floatsPerVec, int32_t& numKnots, float*& knotVector) {
    const SoProfileCoordinateElement* coords = SoProfileCoordinateElement::getInstance(state);
    std::vector<int32_t> selected = selectedIndices(coords != nullptr ? coords->getNum() : 0);
    // Set before the early return, so the caller gets a valid size even when there are no points.
    floatsPerVec = coords == nullptr || coords->is2D() ? 2 : 3;
    numPoints = static_cast<int32_t>(selected.size());
    numKnots = 0;
    knotVector = nullptr;
    points = nullptr;
    if (selected.empty()) return;
    // Holds the points back to back: four selected points with three components each take 12
    // floats. As in getVertices, the array is left to the caller.
    points = new float[selected.size() * static_cast<size_t>(floatsPerVec)];
    float* out = points;
    for (int32_t k : selected) {
        if (floatsPerVec == 2) {
            const SbVec2f& p = coords->get2(k);
            *out++ = p[0];
            *out++ = p[1];
        } else {
            const SbVec3f& p = coords->get3(k);
            *out++ = p[0];
            *out++ = p[1];
            *out++ = p[2];
        }
    }
}

// ---- profile coordinates ----------------------------------------------------------

void SoProfileCoordinate2::initClass() {
    SO_NODE_INIT_CLASS(SoProfileCoordinate2, SoNode, "ProfileCoordinate2");
    enableElements<SoCallbackAction, SoProfileCoordinateElement>();
    enableElements<SoGLRenderAction, SoProfileCoordinateElement>();
    enableElements<SoGetBoundingBoxAction, SoProfileCoordinateElement>();
    enableElements<SoPickAction, SoProfileCoordinateElement>();
}

SoProfileCoordinate2::SoProfileCoordinate2() {
    SO_NODE_CONSTRUCTOR(SoProfileCoordinate2);
    SO_NODE_ADD_FIELD(point, (SoProfileCoordinateElement::getDefault2()));
    SO_NODE_IS_BUILT_IN();
}

SoProfileCoordinate2::~SoProfileCoordinate2() = default;

// Replaces the current profile coordinates with this node's 2D points for whatever follows in the
// traversal.
void SoProfileCoordinate2::doAction(SoAction* action) {
    // An ignored or empty field leaves the coordinates set by an earlier node in force.
    if (point.isIgnored() || point.getNum() == 0) return;
    SoProfileCoordinateElement::set2(action->getState(), this, point.getNum(), point.getValues(0));
}

void SoProfileCoordinate2::GLRender(SoGLRenderAction* action) {
    SoProfileCoordinate2::doAction(action);
}

void SoProfileCoordinate2::callback(SoCallbackAction* action) {
    SoProfileCoordinate2::doAction(action);
}

void SoProfileCoordinate2::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoProfileCoordinate2::doAction(action);
}

void SoProfileCoordinate2::pick(SoPickAction* action) { SoProfileCoordinate2::doAction(action); }

void SoProfileCoordinate3::initClass() {
    SO_NODE_INIT_CLASS(SoProfileCoordinate3, SoNode, "ProfileCoordinate3");
}

SoProfileCoordinate3::SoProfileCoordinate3() {
    SO_NODE_CONSTRUCTOR(SoProfileCoordinate3);
    SO_NODE_ADD_FIELD(point, (SoProfileCoordinateElement::getDefault3()));
    SO_NODE_IS_BUILT_IN();
}

SoProfileCoordinate3::~SoProfileCoordinate3() = default;

// The counterpart for points with three components; it stores them through set3, and getTrimCurve
// then has to ask the element whether its data is 2D. An ignored or empty field again changes
// nothing.
void SoProfileCoordinate3::doAction(SoAction* action) {
    if (point.isIgnored() || point.getNum() == 0) return;
    SoProfileCoordinateElement::set3(action->getState(), this, point.getNum(), point.getValues(0));
}

void SoProfileCoordinate3::GLRender(SoGLRenderAction* action) {
    SoProfileCoordinate3::doAction(action);
}

void SoProfileCoordinate3::callback(SoCallbackAction* action) {
    SoProfileCoordinate3::doAction(action);
}

void SoProfileCoordinate3::pick(SoPickAction* action) { SoProfileCoordinate3::doAction(action); }
