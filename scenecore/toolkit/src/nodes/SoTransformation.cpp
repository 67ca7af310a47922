/*
 * Nodes that change the current model matrix as a traversal passes them. Rendering, callback, box
 * and pick actions end up in doAction, which works on the model matrix element of the action's
 * state, while the matrix action goes to getMatrix, which updates a matrix and its inverse side by
 * side. The two routes have to describe the same change, so most nodes build both from one list of
 * steps. SoResetTransform replaces what was gathered instead of adding to it, and SoUnits also
 * depends on the units an earlier node left in the state.
 */
#include <scenecore/SoBBoxModelMatrixElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoResetTransform.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoRotationXYZ.h>
#include <scenecore/SoScale.h>
#include <scenecore/SoTransformation.h>
#include <scenecore/SoTranslation.h>
#include <scenecore/SoUnits.h>

#include "SoEnableElements.h"
#include "SoTransformSteps.h"

SO_NODE_ABSTRACT_SOURCE(SoTransformation, SoNode)
SO_NODE_SOURCE(SoRotation, SoTransformation)
SO_NODE_SOURCE(SoRotationXYZ, SoTransformation)
SO_NODE_SOURCE(SoScale, SoTransformation)
SO_NODE_SOURCE(SoTranslation, SoTransformation)
SO_NODE_SOURCE(SoMatrixTransform, SoTransformation)
SO_NODE_SOURCE(SoResetTransform, SoTransformation)
SO_NODE_SOURCE(SoUnits, SoTransformation)

// Rendering, callbacks, boxes and picks all change the model matrix alike.
#define SO_TRANSFORM_ACTIONS(className)                                                 \
    void className::GLRender(SoGLRenderAction* action) { className::doAction(action); } \
    void className::callback(SoCallbackAction* action) { className::doAction(action); } \
    void className::getBoundingBox(SoGetBoundingBoxAction* action) {                    \
        className::doAction(action);                                                    \
    }                                                                                   \
    void className::pick(SoPickAction* action) { className::doAction(action); }

namespace {
// True when a field was set and is not switched off. The fields tested with it default to the
// identity change (no turn, factor 1, no shift, identity matrix), so skipping a default leaves the
// result the same and saves a matrix operation.
bool passes(const SoField& field) { return !field.isDefault() && !field.isIgnored(); }
}  // namespace

void SoTransformation::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(SoTransformation, SoNode, "Transformation");
}

SoTransformation::SoTransformation() { SO_NODE_CONSTRUCTOR(SoTransformation); }

SoTransformation::~SoTransformation() = default;

// ---- rotation ---------------------------------------------------------------------

void SoRotation::initClass() { SO_NODE_INIT_CLASS(SoRotation, SoTransformation, "Rotation"); }

SoRotation::SoRotation() {
    SO_NODE_CONSTRUCTOR(SoRotation);
    SO_NODE_ADD_FIELD(rotation, (0.0f, 0.0f, 0.0f, 1.0f));
    SO_NODE_IS_BUILT_IN();
}

SoRotation::~SoRotation() = default;

namespace {
// Yields an empty list when the field does not pass, so applying it changes nothing. Both doAction
// and getMatrix start from here, which keeps the state's matrix and the matrix action in
// agreement.
SoTransformSteps stepsOf(const SoRotation& node) {
    SoTransformSteps steps;
    if (passes(node.rotation)) steps.rotate(node.rotation.getValue());
    return steps;
}
}  // namespace

void SoRotation::doAction(SoAction* action) { stepsOf(*this).applyTo(action->getState(), this); }

// Matrix and inverse go in together because they must remain each other's inverse after the step.
void SoRotation::getMatrix(SoGetMatrixAction* action) {
    stepsOf(*this).multInto(action->getMatrix(), action->getInverse());
}

// The generated methods name the class in their call to doAction, so the call is not virtual: a
// subclass that overrides doAction has to override these four methods as well.
SO_TRANSFORM_ACTIONS(SoRotation)

// ---- rotation about an axis -------------------------------------------------------

void SoRotationXYZ::initClass() {
    SO_NODE_INIT_CLASS(SoRotationXYZ, SoTransformation, "RotationXYZ");
}

SoRotationXYZ::SoRotationXYZ() {
    SO_NODE_CONSTRUCTOR(SoRotationXYZ);
    SO_NODE_ADD_FIELD(axis, (X));
    SO_NODE_ADD_FIELD(angle, (0.0f));
    SO_NODE_DEFINE_ENUM_VALUE(Axis, X);
    SO_NODE_DEFINE_ENUM_VALUE(Axis, Y);
    SO_NODE_DEFINE_ENUM_VALUE(Axis, Z);
    SO_NODE_SET_SF_ENUM_TYPE(axis, Axis);
    SO_NODE_IS_BUILT_IN();
}

SoRotationXYZ::~SoRotationXYZ() = default;

SbRotation SoRotationXYZ::getRotation() const {
    if (!passes(angle)) return SbRotation::identity();
    SbVec3f direction(0.0f, 0.0f, 0.0f);
    int which = axis.getValue();
    // An axis the enumeration lacks rotates about nothing.
    if (which < X || which > Z) return SbRotation::identity();
    // The enumeration's value serves as the component index, so X, Y and Z must stay 0, 1 and 2.
    direction[which] = 1.0f;
    return SbRotation(direction, angle.getValue());
}

// The early return spares the state a change when there is no angle. An axis outside the
// enumeration still gets through, but getRotation then supplies the identity.
void SoRotationXYZ::doAction(SoAction* action) {
    if (!passes(angle)) return;
    SoModelMatrixElement::rotateBy(action->getState(), this, getRotation());
}

// Needs no test of its own, since getRotation answers with the identity for an unset angle and
// turning by that leaves both matrices as they were.
void SoRotationXYZ::getMatrix(SoGetMatrixAction* action) {
    SoTransformSteps steps;
    steps.rotate(getRotation());
    steps.multInto(action->getMatrix(), action->getInverse());
}

SO_TRANSFORM_ACTIONS(SoRotationXYZ)

// ---- scale ------------------------------------------------------------------------

void SoScale::initClass() { SO_NODE_INIT_CLASS(SoScale, SoTransformation, "Scale"); }

SoScale::SoScale() {
    SO_NODE_CONSTRUCTOR(SoScale);
    SO_NODE_ADD_FIELD(scaleFactor, (1.0f, 1.0f, 1.0f));
    SO_NODE_IS_BUILT_IN();
}

SoScale::~SoScale() = default;

namespace {
// An overload picked by node type. The default factor (1, 1, 1) yields no step, so only a factor
// that was set reaches the matrix.
SoTransformSteps stepsOf(const SoScale& node) {
    SoTransformSteps steps;
    if (passes(node.scaleFactor)) steps.scale(node.scaleFactor.getValue());
    return steps;
}
}  // namespace

void SoScale::doAction(SoAction* action) { stepsOf(*this).applyTo(action->getState(), this); }

void SoScale::getMatrix(SoGetMatrixAction* action) {
    stepsOf(*this).multInto(action->getMatrix(), action->getInverse());
}

SO_TRANSFORM_ACTIONS(SoScale)

// ---- translation ------------------------------------------------------------------

void SoTranslation::initClass() {
    SO_NODE_INIT_CLASS(SoTranslation, SoTransformation, "Translation");
}

SoTranslation::SoTranslation() {
    SO_NODE_CONSTRUCTOR(SoTranslation);
    SO_NODE_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_NODE_IS_BUILT_IN();
}

SoTranslation::~SoTranslation() = default;

namespace {
// Same pattern as for rotation and scale: a translation left at its default or ignored gives an
// empty list.
SoTransformSteps stepsOf(const SoTranslation& node) {
    SoTransformSteps steps;
    if (passes(node.translation)) steps.translate(node.translation.getValue());
    return steps;
}
}  // namespace

void SoTranslation::doAction(SoAction* action) { stepsOf(*this).applyTo(action->getState(), this); }

void SoTranslation::getMatrix(SoGetMatrixAction* action) {
    stepsOf(*this).multInto(action->getMatrix(), action->getInverse());
}

SO_TRANSFORM_ACTIONS(SoTranslation)

// ---- matrix -----------------------------------------------------------------------

void SoMatrixTransform::initClass() {
    SO_NODE_INIT_CLASS(SoMatrixTransform, SoTransformation, "MatrixTransform");
}

SoMatrixTransform::SoMatrixTransform() {
    SO_NODE_CONSTRUCTOR(SoMatrixTransform);
    SO_NODE_ADD_FIELD(matrix, (SbMatrix::identity()));
    SO_NODE_IS_BUILT_IN();
}

SoMatrixTransform::~SoMatrixTransform() = default;

// Multiplies the matrix in as a whole, without a list of steps, because it is already in final
// form.
void SoMatrixTransform::doAction(SoAction* action) {
    if (passes(matrix)) SoModelMatrixElement::mult(action->getState(), this, matrix.getValue());
}

void SoMatrixTransform::getMatrix(SoGetMatrixAction* action) {
    if (!passes(matrix)) return;
    // The node's matrix goes on the left of the gathered one, so its inverse must go on the right:
    // the inverse of M * T is inverse(T) * inverse(M). Putting both on the same side would break
    // the pair as soon as the matrices do not commute.
    action->getMatrix().multLeft(matrix.getValue());
    action->getInverse().multRight(matrix.getValue().inverse());
}

SO_TRANSFORM_ACTIONS(SoMatrixTransform)

// ---- reset ------------------------------------------------------------------------

void SoResetTransform::initClass() {
    SO_NODE_INIT_CLASS(SoResetTransform, SoTransformation, "ResetTransform");
}

SoResetTransform::SoResetTransform() {
    SO_NODE_CONSTRUCTOR(SoResetTransform);
    SO_NODE_ADD_FIELD(whatToReset, (TRANSFORM));
    SO_NODE_DEFINE_ENUM_VALUE(ResetType, TRANSFORM);
    SO_NODE_DEFINE_ENUM_VALUE(ResetType, BBOX);
    SO_NODE_SET_SF_ENUM_TYPE(whatToReset, ResetType);
    SO_NODE_IS_BUILT_IN();
}

SoResetTransform::~SoResetTransform() = default;

// Does not use passes(), because the default value TRANSFORM is itself a request to reset. Only
// the ignore flag or a cleared TRANSFORM bit stops it.
void SoResetTransform::doAction(SoAction* action) {
    if (whatToReset.isIgnored() || (whatToReset.getValue() & TRANSFORM) == 0) return;
    SoModelMatrixElement::makeIdentity(action->getState(), this);
}

// These methods are written out, not generated by the macro, because the box action has extra work
// to do here.
void SoResetTransform::GLRender(SoGLRenderAction* action) { SoResetTransform::doAction(action); }

void SoResetTransform::callback(SoCallbackAction* action) { SoResetTransform::doAction(action); }

void SoResetTransform::pick(SoPickAction* action) { SoResetTransform::doAction(action); }

// The value is tested bit by bit, so the matrix and the box are reset independently: with BBOX
// alone the matrix stays and the box is emptied, with TRANSFORM alone it is the reverse.
void SoResetTransform::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoResetTransform::doAction(action);
    if (whatToReset.isIgnored() || (whatToReset.getValue() & BBOX) == 0) return;
    // What came before the node does not count in the box.
    action->getXfBoundingBox().makeEmpty();
    // The centre gathered so far belongs to the box just emptied, so it goes as well.
    action->resetCenter();
}

// Both matrices become the identity together, as clearing one alone would leave them no longer
// inverse to each other. The BBOX bit has no meaning for this action.
void SoResetTransform::getMatrix(SoGetMatrixAction* action) {
    if (whatToReset.isIgnored() || (whatToReset.getValue() & TRANSFORM) == 0) return;
    action->getMatrix().makeIdentity();
    action->getInverse().makeIdentity();
}

// ---- units ------------------------------------------------------------------------

namespace {
// How many of each unit make a metre, in the order of the enumeration.
const float kUnitsPerMetre[] = {1.0f,      100.0f,    1000.0f,        1e6f,          1e6f,
                                1e9f,      1e10f,     0.001f,         3.2808399f,    39.370079f,
                                2834.646f, 1.093613f, 0.00062137120f, 0.00053995679f};
// Taken from the table, so the range check below follows when a row is added. The rows must keep
// the order of the enumeration, because its value is the index.
constexpr int kNumUnits = sizeof(kUnitsPerMetre) / sizeof(kUnitsPerMetre[0]);

// Units outside the table (a value set in code) count as metres.
float unitsPerMetre(int units) {
    // Values such as -1 or 14 fall outside the 14 rows and give 1. The result is never zero, which
    // matters because callers divide by it.
    return units >= 0 && units < kNumUnits ? kUnitsPerMetre[units] : 1.0f;
}
}  // namespace

void SoUnits::initClass() {
    SO_NODE_INIT_CLASS(SoUnits, SoTransformation, "Units");
    // doAction and getMatrix read and set the units element, so it has to be enabled for each of
    // the five actions that lead to them.
    enableElements<SoCallbackAction, SoUnitsElement>();
    enableElements<SoGLRenderAction, SoUnitsElement>();
    enableElements<SoGetBoundingBoxAction, SoUnitsElement>();
    enableElements<SoGetMatrixAction, SoUnitsElement>();
    enableElements<SoPickAction, SoUnitsElement>();
}

SoUnits::SoUnits() {
    SO_NODE_CONSTRUCTOR(SoUnits);
    SO_NODE_ADD_FIELD(units, (METERS));
    SO_NODE_DEFINE_ENUM_VALUE(Units, METERS);
    SO_NODE_DEFINE_ENUM_VALUE(Units, CENTIMETERS);
    SO_NODE_DEFINE_ENUM_VALUE(Units, MILLIMETERS);
    SO_NODE_DEFINE_ENUM_VALUE(Units, MICROMETERS);
    SO_NODE_DEFINE_ENUM_VALUE(Units, MICRONS);
    SO_NODE_DEFINE_ENUM_VALUE(Units, NANOMETERS);
    SO_NODE_DEFINE_ENUM_VALUE(Units, ANGSTROMS);
    SO_NODE_DEFINE_ENUM_VALUE(Units, KILOMETERS);
    SO_NODE_DEFINE_ENUM_VALUE(Units, FEET);
    SO_NODE_DEFINE_ENUM_VALUE(Units, INCHES);
    SO_NODE_DEFINE_ENUM_VALUE(Units, POINTS);
    SO_NODE_DEFINE_ENUM_VALUE(Units, YARDS);
    SO_NODE_DEFINE_ENUM_VALUE(Units, MILES);
    SO_NODE_DEFINE_ENUM_VALUE(Units, NAUTICAL_MILES);
    SO_NODE_SET_SF_ENUM_TYPE(units, Units);
    SO_NODE_IS_BUILT_IN();
}

SoUnits::~SoUnits() = default;

// Scales from the units in force to the node's own. From metres to centimetres the factor is 1 /
// 100 = 0.01, so a length of 250 comes out as 2.5 metres; a following node in inches gets 100 /
// 39.370079, about 2.54. The default METERS is not skipped, since below centimetres it has to
// scale by 100.
void SoUnits::doAction(SoAction* action) {
    if (units.isIgnored()) return;
    SoState* state = action->getState();
    float factor = unitsPerMetre(SoUnitsElement::get(state)) / unitsPerMetre(units.getValue());
    SoModelMatrixElement::scaleBy(state, this, SbVec3f(factor, factor, factor));
    // Set only after the factor is worked out, otherwise old and new units would be equal and the
    // factor 1. Later units nodes measure from this value.
    SoUnitsElement::set(state, this, static_cast<SoUnitsElement::Units>(units.getValue()));
}

// Same factor as doAction, but applied to the action's matrices. The state's units must be updated
// here too, so that a second units node in the same traversal scales from this one and not from
// the units before it.
void SoUnits::getMatrix(SoGetMatrixAction* action) {
    if (units.isIgnored()) return;
    SoState* state = action->getState();
    float factor = unitsPerMetre(SoUnitsElement::get(state)) / unitsPerMetre(units.getValue());
    SoTransformSteps steps;
    steps.scale(SbVec3f(factor, factor, factor));
    steps.multInto(action->getMatrix(), action->getInverse());
    SoUnitsElement::set(state, this, static_cast<SoUnitsElement::Units>(units.getValue()));
}

SO_TRANSFORM_ACTIONS(SoUnits)
