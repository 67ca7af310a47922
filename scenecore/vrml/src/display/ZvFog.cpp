/*
 * Turns the fog fields into GL fog state when the node is rendered globally. The fields are first
 * reduced to one cached state, worked out on demand by getState and dropped by notify whenever a
 * change arrives. Both rendering and validation read that state, so they agree on what counts as a
 * bad type.
 */
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPList.h>
#include <scenecore/SbString.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvFog.h>

#include <platformgl/Gl.h>

SO_NODE_SOURCE(ZvFog, ZvBindingNode);

void ZvFog::initClass() { SO_NODE_INIT_CLASS(ZvFog, ZvBindingNode, "Fog"); }

ZvFog::ZvFog() {
    SO_NODE_CONSTRUCTOR(ZvFog);
    SO_NODE_ADD_FIELD(color, (1.0f, 1.0f, 1.0f));
    SO_NODE_ADD_FIELD(fogType, ("LINEAR"));
    SO_NODE_ADD_FIELD(visibilityRange, (0.0f));
    state_ = NOT_SET_UP;
}

ZvFog::~ZvFog() = default;

ZvNode::FieldAccess ZvFog::getFieldAccess(const SoField* field) const {
    if (field == &color || field == &fogType || field == &visibilityRange) return EXPOSED_FIELD;
    return ZvBindingNode::getFieldAccess(field);
}

// The range is tested first, so fogType matters only when there is a range to apply.
void ZvFog::setUp() {
    // Not above 0 (NaN included): no fog.
    if (!(visibilityRange.getValue() > 0.0f))
        state_ = OFF;
    else if (fogType.getValue() == "LINEAR")
        state_ = LINEAR;
    else if (fogType.getValue() == "EXPONENTIAL")
        state_ = EXPONENTIAL;
    else
        state_ = INVALID_TYPE;
}

int ZvFog::getState() {
    if (state_ == NOT_SET_UP) setUp();
    return state_;
}

void ZvFog::notify(SoNotList* list) {
    // Cleared before the base class passes the change on, so a listener that asks for the state
    // gets a fresh one.
    state_ = NOT_SET_UP;
    ZvBindingNode::notify(list);
}

// Subtracting the transformed origin removes the translation. A uniform scale of 2 gives the
// difference (2, 2, 2), length 3.464, and so the factor 2. A scale of (1, 2, 3) gives the root
// mean square, about 2.16.
float ZvFog::computeScalingFactor(const SbMatrix& matrix) {
    SbVec3f one, zero;
    matrix.multVecMatrix(SbVec3f(1.0f, 1.0f, 1.0f), one);
    matrix.multVecMatrix(SbVec3f(0.0f, 0.0f, 0.0f), zero);
    // 1/sqrt(3): the diagonal of the unit cube has length sqrt(3).
    return (one - zero).length() * 0.57735026f;
}

void ZvFog::globalRender(SoGLRenderAction*, const SbMatrix& worldMatrix) {
    const int state = getState();
    if (state != LINEAR && state != EXPONENTIAL) {
        gl::Disable(GL_FOG);
        return;
    }
    // The range is in the node's own units, while GL measures fog in eye units.
    const float range = visibilityRange.getValue() * computeScalingFactor(worldMatrix);
    gl::Enable(GL_FOG);
    const SbColor c = color.getValue();
    const GLfloat fogColor[4] = {c[0], c[1], c[2], 1.0f};
    gl::Fogfv(GL_FOG_COLOR, fogColor);
    if (state == LINEAR) {
        gl::Fogi(GL_FOG_MODE, GL_LINEAR);
        gl::Fogf(GL_FOG_START, 0.0f);
        gl::Fogf(GL_FOG_END, range);
    } else {
        gl::Fogi(GL_FOG_MODE, GL_EXP);
        // GL_EXP leaves exp(-density * distance) of the object's colour, so at the full range
        // exp(-4), about 2%, remains. A range of 20 gives density 0.2.
        gl::Fogf(GL_FOG_DENSITY, 4.0f / range);
    }
}

SbBool ZvFog::isValid(SoNodeList& badNodes, SbStringList& messages) {
    SbBool ok = TRUE;
    if (getState() == INVALID_TYPE) {
        badNodes.append(this);
        auto* message = new SbString("invalid fogType: ");
        *message += fogType.getValue();
        messages.append(message);
        ok = FALSE;
    }
    // Called on its own line so that the base check also runs after a failure above.
    const SbBool nodeOk = ZvBindingNode::isValid(badNodes, messages);
    return ok && nodeOk;
}
