/*
 * Cancels uneven scaling in the current model matrix, leaving a uniform scale with the same
 * rotation and translation. getUnsquishingMatrix factors the matrix, lets uniformScale reduce the
 * three scale factors to one, and stores the correction and its inverse in savedAnswer and
 * savedInverseAnswer. Traversals get there through doAction or getMatrix, which reuse the stored
 * pair while recalcAlways is false and no recalc() is pending.
 */
#include <scenecore/SoAntiSquish.h>

#include <scenecore/SoAction.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickAction.h>

#include <algorithm>

SO_NODE_SOURCE(SoAntiSquish, SoTransformation)

void SoAntiSquish::initClass() { SO_NODE_INIT_CLASS(SoAntiSquish, SoTransformation, "AntiSquish"); }

SoAntiSquish::SoAntiSquish() {
    SO_NODE_CONSTRUCTOR(SoAntiSquish);
    SO_NODE_ADD_FIELD(sizing, (AVERAGE_DIMENSION));
    SO_NODE_ADD_FIELD(recalcAlways, (TRUE));
    SO_NODE_DEFINE_ENUM_VALUE(Sizing, X);
    SO_NODE_DEFINE_ENUM_VALUE(Sizing, Y);
    SO_NODE_DEFINE_ENUM_VALUE(Sizing, Z);
    SO_NODE_DEFINE_ENUM_VALUE(Sizing, AVERAGE_DIMENSION);
    SO_NODE_DEFINE_ENUM_VALUE(Sizing, BIGGEST_DIMENSION);
    SO_NODE_DEFINE_ENUM_VALUE(Sizing, SMALLEST_DIMENSION);
    SO_NODE_DEFINE_ENUM_VALUE(Sizing, LONGEST_DIAGONAL);
    SO_NODE_SET_SF_ENUM_TYPE(sizing, Sizing);
    SO_NODE_IS_BUILT_IN();
}

SoAntiSquish::~SoAntiSquish() = default;

// Matters while recalcAlways is false: the flag asks for a fresh computation, and touch() sends
// the notification that can bring on a new traversal.
void SoAntiSquish::recalc() {
    recalcNextTime = TRUE;
    touch();
}

namespace {

// The uniform scale that `sizing` picks from the factored scale s and rotation r.
float uniformScale(int sizing, const SbVec3f& s, const SbMatrix& r) {
    switch (sizing) {
        case SoAntiSquish::X: return s[0];
        case SoAntiSquish::Y: return s[1];
        case SoAntiSquish::Z: return s[2];
        case SoAntiSquish::BIGGEST_DIMENSION: return std::max({s[0], s[1], s[2]});
        case SoAntiSquish::SMALLEST_DIMENSION: return std::min({s[0], s[1], s[2]});
        case SoAntiSquish::LONGEST_DIAGONAL: {
            SbMatrix scale;
            scale.setScale(s);
            SbMatrix rs = r * scale;
            float longest = 0.0f;
            // The other four corners of the cube are these negated, with equal lengths. With no
            // rotation and s = (1, 2, 6), each length is sqrt(41), about 6.4, where the average
            // sizing gives 3.
            for (const SbVec3f& corner :
                 {SbVec3f(1, 1, 1), SbVec3f(-1, 1, 1), SbVec3f(-1, -1, 1), SbVec3f(1, -1, 1)}) {
                SbVec3f v;
                rs.multDirMatrix(corner, v);
                longest = std::max(longest, v.length());
            }
            return longest;
        }
        default:
            // Out-of-range values act as the default sizing.
            return (s[0] + s[1] + s[2]) / 3.0f;
    }
}

}  // namespace

SbMatrix SoAntiSquish::getUnsquishingMatrix(const SbMatrix& squishedMatrix, SbBool,
                                            SbMatrix& inverse) {
    SbMatrix r;
    SbMatrix u;
    SbMatrix proj;
    SbVec3f s;
    SbVec3f t;
    // A matrix that cannot be factored gets the identity as its correction, so its squish stays.
    if (!squishedMatrix.factor(r, s, u, t, proj)) {
        savedAnswer = SbMatrix::identity();
        savedInverseAnswer = SbMatrix::identity();
        inverse = savedInverseAnswer;
        return savedAnswer;
    }
    // Zero and negative factors are raised to 0.00001, which keeps d positive and the scale
    // invertible.
    for (int i = 0; i < 3; ++i) s[i] = std::max(s[i], 0.00001f);
    float d = uniformScale(sizing.getValue(), s, r);
    SbMatrix scale;
    scale.setScale(d);
    SbMatrix move;
    move.setTranslate(t);
    // Once this is multiplied onto the left of squishedMatrix, the trailing inverse cancels that
    // matrix and scale * u * move remains. The rotation r only orients the stretch, so it has no
    // place in the result.
    savedAnswer = scale * u * move * squishedMatrix.inverse();
    savedInverseAnswer = savedAnswer.inverse();
    inverse = savedInverseAnswer;
    return savedAnswer;
}

void SoAntiSquish::doAction(SoAction* action) {
    SoState* state = action->getState();
    // With recalcAlways false the last correction is applied again, even if the model matrix has
    // changed since it was computed.
    if (recalcAlways.getValue() || recalcNextTime) {
        SbMatrix inverse;
        getUnsquishingMatrix(SoModelMatrixElement::get(state), TRUE, inverse);
        recalcNextTime = FALSE;
    }
    SoModelMatrixElement::mult(state, this, savedAnswer);
}

void SoAntiSquish::GLRender(SoGLRenderAction* action) { doAction(action); }
void SoAntiSquish::callback(SoCallbackAction* action) { doAction(action); }
void SoAntiSquish::pick(SoPickAction* action) { doAction(action); }

void SoAntiSquish::getBoundingBox(SoGetBoundingBoxAction* action) {
    // A pending recalculation waits while only the part after a reset counts.
    if (!recalcAlways.getValue() && recalcNextTime && action->isResetPath() &&
        !action->isResetBefore() && action->getCurPath()->containsPath(action->getResetPath()))
        return;
    doAction(action);
}

void SoAntiSquish::getMatrix(SoGetMatrixAction* action) {
    SbMatrix answer = savedAnswer;
    SbMatrix inverse = savedInverseAnswer;
    // recalcNextTime is not cleared here, so the next doAction computes again from the matrix in
    // its own state.
    if (recalcAlways.getValue() || recalcNextTime)
        answer = getUnsquishingMatrix(action->getMatrix(), TRUE, inverse);
    action->getMatrix().multLeft(answer);
    // The inverse goes on the opposite side, because the inverse of answer * M is inverse(M) *
    // inverse(answer).
    action->getInverse().multRight(inverse);
}
