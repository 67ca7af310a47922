/*
 * Defines the motion commands that translate, rotate and scale. Each declares its arguments as
 * fields, tests them in verifyArguments(), and supplies two steps to the base's execute():
 * createMotionGesture() builds the matching gesture from workingToWorld and a line, plane or
 * center, and updateMotionGesture() passes the current amount to it. The geometry is therefore
 * read when the gesture starts, while the amount may change from run to run. verifyArguments()
 * tests the base arguments first and stops at the first bad one, so the error text names a single
 * argument.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwI18N.h>
#include <scenecore/JwMotionCommands.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwRotate3DGesture.h>
#include <scenecore/JwRotateAndTranslateGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScale2DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>

namespace {

// Looks up the text by number and converts it from UTF-8; the commands here use 120 to 127, in the
// order they are defined.
std::u16string jwMotionUndoName(unsigned int id) {
    return JwCommandManager::fromUtf8(JwI18N::getString(id));
}

// The line through origin and origin + direction: only the direction's sense counts.
SbLine jwMotionLine(const SoSFVec3f& origin, const SoSFVec3f& direction) {
    // The line is given by two points: origin (1, 2, 3) and direction (0, 0, 5) give (1, 2, 3) and
    // (1, 2, 8). A zero direction would make the points coincide and define no line, which is why
    // the argument checks demand a non-zero one.
    return SbLine(origin.getValue(), origin.getValue() + direction.getValue());
}

// The shared tests of the commands with an axis line and a float amount.
int jwMotionVerifyAxis(const SoSFVec3f& direction, const SoSFVec3f& origin, SbString* errorText) {
    // The direction is tested first, so when both values are bad the text names the direction.
    if (!JwMotionCommand::isNonZeroVec(direction.getValue())) {
        if (errorText != nullptr) *errorText = "Invalid axisDirection value";
        return FALSE;
    }
    if (!JwMotionCommand::isLegalVec(origin.getValue())) {
        if (errorText != nullptr) *errorText = "Invalid axisOrigin value";
        return FALSE;
    }
    return TRUE;
}

}  // namespace

// translateInLine

JW_COMMAND_SOURCE(JwTranslateInLineCommand, JwMotionCommand, "translateInLine")

JwTranslateInLineCommand::JwTranslateInLineCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwTranslateInLineCommand);
    // The defaults describe a zero move along the x axis through the origin, which passes the
    // tests below.
    JW_CONTAINER_ADD_FIELD(amount, (0.0f));
    JW_CONTAINER_ADD_FIELD(lineOrigin, (0.0f, 0.0f, 0.0f));
    JW_CONTAINER_ADD_FIELD(lineDirection, (1.0f, 0.0f, 0.0f));
}
JwTranslateInLineCommand::~JwTranslateInLineCommand() = default;

int JwTranslateInLineCommand::verifyArguments(SbString* errorText) const {
    if (!JwMotionCommand::verifyArguments(errorText)) return FALSE;
    // A tiny direction counts as zero: at least one component has to be 1e-6 or more in size.
    if (!isNonZeroVec(lineDirection.getValue()))
        return refuse(errorText, "Invalid lineDirection value");
    if (!isLegalVec(lineOrigin.getValue())) return refuse(errorText, "Invalid lineOrigin value");
    // Zero and negative amounts pass; the test limits the size and refuses NaN.
    if (!isLegalFloat(amount.getValue())) return refuse(errorText, "Invalid amount value");
    return TRUE;
}
void JwTranslateInLineCommand::createMotionGesture() {
    // adoptGesture() takes over the new gesture and hands it the arguments common to the motion
    // commands.
    adoptGesture(new JwTranslateInLineGesture(workingToWorld.getValue(),
                                              jwMotionLine(lineOrigin, lineDirection)));
}
void JwTranslateInLineCommand::updateMotionGesture() {
    // The cast relies on createMotionGesture() above having installed the gesture;
    // doMiddleExecution() checks that there is one before it calls this.
    static_cast<JwTranslateInLineGesture*>(gesture)->setMotionAmount(amount.getValue());
}
std::u16string JwTranslateInLineCommand::getUndoName() const { return jwMotionUndoName(120); }

// translateInPlane

JW_COMMAND_SOURCE(JwTranslateInPlaneCommand, JwMotionCommand, "translateInPlane")

JwTranslateInPlaneCommand::JwTranslateInPlaneCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwTranslateInPlaneCommand);
    JW_CONTAINER_ADD_FIELD(amount, (0.0f, 0.0f, 0.0f));
    // The default plane has the x axis as its normal and passes through the origin.
    JW_CONTAINER_ADD_FIELD(plane, (SbPlane(SbVec3f(1.0f, 0.0f, 0.0f), 0.0f)));
}
JwTranslateInPlaneCommand::~JwTranslateInPlaneCommand() = default;

int JwTranslateInPlaneCommand::verifyArguments(SbString* errorText) const {
    if (!JwMotionCommand::verifyArguments(errorText)) return FALSE;
    const SbPlane& p = plane.getValue();
    // Without a usable normal a plane has no orientation, so the normal gets the non-zero test.
    // The distance may be zero, which is a plane through the origin.
    if (!isNonZeroVec(p.getNormal())) return refuse(errorText, "Invalid direction for plane value");
    if (!isLegalFloat(p.getDistanceFromOrigin()))
        return refuse(errorText, "Invalid distanceFromOrigin for plane value");
    // The amount is a vector here, and a zero vector is accepted.
    if (!isLegalVec(amount.getValue())) return refuse(errorText, "Invalid amount value");
    return TRUE;
}
void JwTranslateInPlaneCommand::createMotionGesture() {
    adoptGesture(new JwTranslateInPlaneGesture(workingToWorld.getValue(), plane.getValue()));
}
void JwTranslateInPlaneCommand::updateMotionGesture() {
    static_cast<JwTranslateInPlaneGesture*>(gesture)->setMotionAmount(amount.getValue());
}
std::u16string JwTranslateInPlaneCommand::getUndoName() const { return jwMotionUndoName(121); }

// rotate1D

JW_COMMAND_SOURCE(JwRotate1DCommand, JwMotionCommand, "rotate1D")

JwRotate1DCommand::JwRotate1DCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwRotate1DCommand);
    JW_CONTAINER_ADD_FIELD(amount, (0.0f));
    JW_CONTAINER_ADD_FIELD(axisOrigin, (0.0f, 0.0f, 0.0f));
    JW_CONTAINER_ADD_FIELD(axisDirection, (1.0f, 0.0f, 0.0f));
}
JwRotate1DCommand::~JwRotate1DCommand() = default;

int JwRotate1DCommand::verifyArguments(SbString* errorText) const {
    if (!JwMotionCommand::verifyArguments(errorText)) return FALSE;
    // The helper has already written the error text when it fails, so there is nothing to add.
    if (!jwMotionVerifyAxis(axisDirection, axisOrigin, errorText)) return FALSE;
    // The amount is not wrapped to one turn: 10 passes and goes to the gesture as 10.
    if (!isLegalFloat(amount.getValue())) return refuse(errorText, "Invalid amount value");
    return TRUE;
}
void JwRotate1DCommand::createMotionGesture() {
    // The axis comes from the same helper as a translation line, so the length of axisDirection
    // has no effect: (1, 0, 0) and (5, 0, 0) give the same axis.
    adoptGesture(
        new JwRotate1DGesture(workingToWorld.getValue(), jwMotionLine(axisOrigin, axisDirection)));
}
void JwRotate1DCommand::updateMotionGesture() {
    static_cast<JwRotate1DGesture*>(gesture)->setMotionAmount(amount.getValue());
}
std::u16string JwRotate1DCommand::getUndoName() const { return jwMotionUndoName(122); }

// rotate3D

JW_COMMAND_SOURCE(JwRotate3DCommand, JwMotionCommand, "rotate3D")

JwRotate3DCommand::JwRotate3DCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwRotate3DCommand);
    // The identity rotation is the counterpart of a zero amount: by default nothing is turned.
    JW_CONTAINER_ADD_FIELD(amount, (SbRotation::identity()));
    JW_CONTAINER_ADD_FIELD(center, (0.0f, 0.0f, 0.0f));
}
JwRotate3DCommand::~JwRotate3DCommand() = default;

int JwRotate3DCommand::verifyArguments(SbString* errorText) const {
    if (!JwMotionCommand::verifyArguments(errorText)) return FALSE;
    if (!isLegalVec(center.getValue())) return refuse(errorText, "Invalid center value");
    // Looks at the size of the four quaternion components: the identity (0, 0, 0, 1) passes, a NaN
    // component does not.
    if (!isLegalRot(amount.getValue())) return refuse(errorText, "Invalid amount value");
    return TRUE;
}
void JwRotate3DCommand::createMotionGesture() {
    // A point is enough here, since a rotation value carries its own axis.
    adoptGesture(new JwRotate3DGesture(workingToWorld.getValue(), center.getValue()));
}
void JwRotate3DCommand::updateMotionGesture() {
    static_cast<JwRotate3DGesture*>(gesture)->setMotionAmount(amount.getValue());
}
std::u16string JwRotate3DCommand::getUndoName() const { return jwMotionUndoName(123); }

// rotateAndTranslate

JW_COMMAND_SOURCE(JwRotateAndTranslateCommand, JwMotionCommand, "rotateAndTranslate")

JwRotateAndTranslateCommand::JwRotateAndTranslateCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwRotateAndTranslateCommand);
    // Both amounts start neutral, so a command may set just one of the two.
    JW_CONTAINER_ADD_FIELD(translationAmount, (0.0f, 0.0f, 0.0f));
    JW_CONTAINER_ADD_FIELD(rotationAmount, (SbRotation::identity()));
    JW_CONTAINER_ADD_FIELD(center, (0.0f, 0.0f, 0.0f));
}
JwRotateAndTranslateCommand::~JwRotateAndTranslateCommand() = default;

int JwRotateAndTranslateCommand::verifyArguments(SbString* errorText) const {
    if (!JwMotionCommand::verifyArguments(errorText)) return FALSE;
    if (!isLegalVec(center.getValue())) return refuse(errorText, "Invalid center value");
    // Each amount has its own text, so the caller can tell which one was refused.
    if (!isLegalRot(rotationAmount.getValue()))
        return refuse(errorText, "Invalid rotationAmount value");
    if (!isLegalVec(translationAmount.getValue()))
        return refuse(errorText, "Invalid translationAmount value");
    return TRUE;
}
void JwRotateAndTranslateCommand::createMotionGesture() {
    adoptGesture(new JwRotateAndTranslateGesture(workingToWorld.getValue(), center.getValue()));
}
void JwRotateAndTranslateCommand::updateMotionGesture() {
    // One gesture takes both amounts, and both are set before the base performs the middle, so
    // they take effect in the same step.
    auto* g = static_cast<JwRotateAndTranslateGesture*>(gesture);
    g->setTranslationAmount(translationAmount.getValue());
    g->setRotationAmount(rotationAmount.getValue());
}
std::u16string JwRotateAndTranslateCommand::getUndoName() const { return jwMotionUndoName(124); }

// scale1D, scale2D

JW_COMMAND_SOURCE(JwScale1DCommand, JwMotionCommand, "scale1D")

JwScale1DCommand::JwScale1DCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwScale1DCommand);
    // A scale is a factor, so the neutral default is 1; a default of 0 would be refused below.
    JW_CONTAINER_ADD_FIELD(amount, (1.0f));
    JW_CONTAINER_ADD_FIELD(axisOrigin, (0.0f, 0.0f, 0.0f));
    JW_CONTAINER_ADD_FIELD(axisDirection, (1.0f, 0.0f, 0.0f));
}
JwScale1DCommand::~JwScale1DCommand() = default;

int JwScale1DCommand::verifyArguments(SbString* errorText) const {
    if (!JwMotionCommand::verifyArguments(errorText)) return FALSE;
    if (!jwMotionVerifyAxis(axisDirection, axisOrigin, errorText)) return FALSE;
    // Stricter than the test in rotate1D: 0 and negative factors fail, 0.5 and 2 pass.
    if (!isLegalScaleFloat(amount.getValue())) return refuse(errorText, "Invalid amount value");
    return TRUE;
}
void JwScale1DCommand::createMotionGesture() {
    adoptGesture(
        new JwScale1DGesture(workingToWorld.getValue(), jwMotionLine(axisOrigin, axisDirection)));
}
void JwScale1DCommand::updateMotionGesture() {
    // setMotionAmount() is reached through JwScaleGesture, so the gesture created above has to
    // derive from it.
    static_cast<JwScaleGesture*>(gesture)->setMotionAmount(amount.getValue());
}
std::u16string JwScale1DCommand::getUndoName() const { return jwMotionUndoName(125); }

// Takes the same arguments under the same tests as scale1D; what sets it apart in motion is the
// gesture class it creates.
JW_COMMAND_SOURCE(JwScale2DCommand, JwMotionCommand, "scale2D")

JwScale2DCommand::JwScale2DCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwScale2DCommand);
    JW_CONTAINER_ADD_FIELD(amount, (1.0f));
    JW_CONTAINER_ADD_FIELD(axisOrigin, (0.0f, 0.0f, 0.0f));
    JW_CONTAINER_ADD_FIELD(axisDirection, (1.0f, 0.0f, 0.0f));
}
JwScale2DCommand::~JwScale2DCommand() = default;

int JwScale2DCommand::verifyArguments(SbString* errorText) const {
    if (!JwMotionCommand::verifyArguments(errorText)) return FALSE;
    if (!jwMotionVerifyAxis(axisDirection, axisOrigin, errorText)) return FALSE;
    if (!isLegalScaleFloat(amount.getValue())) return refuse(errorText, "Invalid amount value");
    return TRUE;
}
void JwScale2DCommand::createMotionGesture() {
    adoptGesture(
        new JwScale2DGesture(workingToWorld.getValue(), jwMotionLine(axisOrigin, axisDirection)));
}
void JwScale2DCommand::updateMotionGesture() {
    static_cast<JwScaleGesture*>(gesture)->setMotionAmount(amount.getValue());
}
std::u16string JwScale2DCommand::getUndoName() const { return jwMotionUndoName(126); }

// scaleUniform

JW_COMMAND_SOURCE(JwScaleUniformCommand, JwMotionCommand, "scaleUniform")

JwScaleUniformCommand::JwScaleUniformCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwScaleUniformCommand);
    // There is no axis argument; a center takes the place of the line.
    JW_CONTAINER_ADD_FIELD(amount, (1.0f));
    JW_CONTAINER_ADD_FIELD(center, (0.0f, 0.0f, 0.0f));
}
JwScaleUniformCommand::~JwScaleUniformCommand() = default;

int JwScaleUniformCommand::verifyArguments(SbString* errorText) const {
    if (!JwMotionCommand::verifyArguments(errorText)) return FALSE;
    if (!isLegalVec(center.getValue())) return refuse(errorText, "Invalid center value");
    // The limit is the double 1e-6, so a float written as 1e-6, slightly less once widened, is
    // refused.
    if (!isLegalScaleFloat(amount.getValue())) return refuse(errorText, "Invalid amount value");
    return TRUE;
}
void JwScaleUniformCommand::createMotionGesture() {
    adoptGesture(new JwScaleUniformGesture(workingToWorld.getValue(), center.getValue()));
}
void JwScaleUniformCommand::updateMotionGesture() {
    // The field's current factor is passed as it stands; nothing here multiplies it with the
    // factor of an earlier run.
    static_cast<JwScaleGesture*>(gesture)->setMotionAmount(amount.getValue());
}
std::u16string JwScaleUniformCommand::getUndoName() const { return jwMotionUndoName(127); }
