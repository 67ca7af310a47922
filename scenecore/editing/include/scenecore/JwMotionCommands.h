/*
 * Supplies the concrete hooks that JwMotionCommand leaves empty, one class for each kind of
 * motion. The base's execute drives them: verify the arguments, create a gesture, update its
 * amounts during a drag, then delete it. The amount field is the part meant to change from one
 * execution to the next, while the origin, direction, plane or center fields fix the frame in
 * which it is measured. The gesture pointer and the arguments common to all motions live in the
 * base.
 */
#pragma once
// The eight motion commands: move along a line or in a plane, turn about an
// axis or a centre, turn and move together, stretch along or across an axis
// and scale uniformly. Points, directions and amounts are in the working
// space of the command.

#include <scenecore/JwMotionCommand.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFPlane.h>
#include <scenecore/SoSFVec3f.h>

class JwTranslateInLineCommand : public JwMotionCommand {
    JW_COMMAND_HEADER(JwTranslateInLineCommand);

public:
    JwTranslateInLineCommand();
    int verifyArguments(SbString* errorText) const override;
    // The new gesture goes to adoptGesture, which takes ownership and copies the shared arguments
    // such as whatToMove into it.
    void createMotionGesture() override;
    void updateMotionGesture() override;
    // The base version has an empty body, so without this override the call would leave the
    // gesture alive.
    void deleteMotionGesture() override { destroyGesture(); }
    std::u16string getUndoName() const override;

    SoSFFloat amount;
    SoSFVec3f lineOrigin;
    SoSFVec3f lineDirection;

protected:
    // Protected, so outside code can neither delete a command directly nor put one on the stack.
    ~JwTranslateInLineCommand() override;
};

class JwTranslateInPlaneCommand : public JwMotionCommand {
    JW_COMMAND_HEADER(JwTranslateInPlaneCommand);

public:
    JwTranslateInPlaneCommand();
    int verifyArguments(SbString* errorText) const override;
    void createMotionGesture() override;
    void updateMotionGesture() override;
    void deleteMotionGesture() override { destroyGesture(); }
    std::u16string getUndoName() const override;

    // A full vector, so the value itself can have a part that points off the plane.
    SoSFVec3f amount;
    SoSFPlane plane;

protected:
    ~JwTranslateInPlaneCommand() override;
};

class JwRotate1DCommand : public JwMotionCommand {
    JW_COMMAND_HEADER(JwRotate1DCommand);

public:
    JwRotate1DCommand();
    int verifyArguments(SbString* errorText) const override;
    void createMotionGesture() override;
    void updateMotionGesture() override;
    void deleteMotionGesture() override { destroyGesture(); }
    std::u16string getUndoName() const override;

    // The sign has meaning only together with axisDirection: turning by a about d equals turning
    // by -a about -d.
    SoSFFloat amount;
    SoSFVec3f axisOrigin;
    SoSFVec3f axisDirection;

protected:
    ~JwRotate1DCommand() override;
};

class JwRotate3DCommand : public JwMotionCommand {
    JW_COMMAND_HEADER(JwRotate3DCommand);

public:
    JwRotate3DCommand();
    int verifyArguments(SbString* errorText) const override;
    void createMotionGesture() override;
    void updateMotionGesture() override;
    void deleteMotionGesture() override { destroyGesture(); }
    std::u16string getUndoName() const override;

    SoSFRotation amount;
    // The point that stays fixed. A half turn about z with center (1,0,0) takes the origin to
    // (-1,0,0) relative to the center, turns that to (1,0,0), and ends at (2,0,0).
    SoSFVec3f center;

protected:
    ~JwRotate3DCommand() override;
};

class JwRotateAndTranslateCommand : public JwMotionCommand {
    JW_COMMAND_HEADER(JwRotateAndTranslateCommand);

public:
    JwRotateAndTranslateCommand();
    int verifyArguments(SbString* errorText) const override;
    void createMotionGesture() override;
    void updateMotionGesture() override;
    void deleteMotionGesture() override { destroyGesture(); }
    std::u16string getUndoName() const override;

    // Both amounts belong to one gesture, so a drag that turns and moves at once is a single undo
    // step.
    SoSFVec3f translationAmount;
    SoSFRotation rotationAmount;
    SoSFVec3f center;

protected:
    ~JwRotateAndTranslateCommand() override;
};

// The stretch along (1D) and across (2D) an axis line; both check and
// update through the same helpers.
class JwScale1DCommand : public JwMotionCommand {
    JW_COMMAND_HEADER(JwScale1DCommand);

public:
    JwScale1DCommand();
    int verifyArguments(SbString* errorText) const override;
    void createMotionGesture() override;
    void updateMotionGesture() override;
    void deleteMotionGesture() override { destroyGesture(); }
    std::u16string getUndoName() const override;

    // A stretch by 2 along x from an origin at x = 1 takes x = 3 to 1 + 2 * (3 - 1) = 5 and leaves
    // y and z alone.
    SoSFFloat amount;
    SoSFVec3f axisOrigin;
    SoSFVec3f axisDirection;

protected:
    ~JwScale1DCommand() override;
};

class JwScale2DCommand : public JwMotionCommand {
    JW_COMMAND_HEADER(JwScale2DCommand);

public:
    JwScale2DCommand();
    int verifyArguments(SbString* errorText) const override;
    void createMotionGesture() override;
    void updateMotionGesture() override;
    void deleteMotionGesture() override { destroyGesture(); }
    std::u16string getUndoName() const override;

    // A stretch by 2 across the x axis takes (5,1,1) to (5,2,2); the position along the axis is
    // kept.
    SoSFFloat amount;
    SoSFVec3f axisOrigin;
    SoSFVec3f axisDirection;

protected:
    ~JwScale2DCommand() override;
};

class JwScaleUniformCommand : public JwMotionCommand {
    JW_COMMAND_HEADER(JwScaleUniformCommand);

public:
    JwScaleUniformCommand();
    int verifyArguments(SbString* errorText) const override;
    void createMotionGesture() override;
    void updateMotionGesture() override;
    void deleteMotionGesture() override { destroyGesture(); }
    std::u16string getUndoName() const override;

    // One number serves the three axes, so this command needs a center but no direction.
    SoSFFloat amount;
    SoSFVec3f center;

protected:
    ~JwScaleUniformCommand() override;
};
