#pragma once
// Base of the commands that move, turn or scale things interactively. A drag
// runs one command many times: the first execution makes its gesture and
// starts it, each later one updates the amounts, the final one ends the
// gesture; the whole drag is one undo step. Given as text, one final
// execution performs the whole motion.

#include <scenecore/JwCommand.h>
#include <scenecore/JwSFPath.h>
#include <scenecore/SoSFBitMask.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSFMatrix.h>
#include <scenecore/SoSFRotation.h>

class JwMotionGesture;
class SbRotation;
class SbVec3f;

class JwMotionCommand : public JwCommand {
    JW_CONTAINER_ABSTRACT_HEADER(JwMotionCommand);

public:
    // Same values as the gesture's enumerations.
    enum WhatMoves {
        SELECTION = 1,
        CENTER = 2,
        TOVRA_WHEEL = 4,
        TOVRA_PLANE = 8,
        TOVRA_HOOK = 16,
        IMMIGRANT = 32,
        SNAP_TARGET = 64,
        MOVABLE_GRID = 128
    };
    enum SnapSourceSpace { LOCAL = 0, WORLD = 1 };

    static void initClass();
    // Registers the eight concrete motion commands.
    static void initClasses();

    UndoStatus execute() override;
    int verifyArguments(SbString* errorText) const override;

    virtual void doFirstExecution();
    virtual void doMiddleExecution();
    virtual void doFinalExecution();
    virtual void createMotionGesture() {}
    virtual void updateMotionGesture() {}
    virtual void deleteMotionGesture() {}

    JwMotionGesture* getGesture() const { return gesture; }

    // Value tests on single floats widened to double, bounds inclusive.
    static int isLegalFloat(float value);
    static int isLegalVec(const SbVec3f& value);
    static int isLegalRot(const SbRotation& value);
    static int isNonZeroFloat(float value);
    static int isNonZeroVec(const SbVec3f& value);
    static int isLegalScaleFloat(float value);
    static int isLegalScaleVec(const SbVec3f& value);

    SoSFBitMask whatToMove;
    SoSFMatrix workingToWorld;
    SoSFEnum snapSourceSpace;
    SoSFRotation snapSourceOrientation;
    JwSFPath respondingClonePath;

protected:
    JwMotionCommand();
    ~JwMotionCommand() override;

    // Takes ownership of the subclass's new gesture and copies the shared
    // arguments into it.
    void adoptGesture(JwMotionGesture* made);
    void destroyGesture();
    // FALSE with the message in errorText.
    static int refuse(SbString* errorText, const char* message);

    JwMotionGesture* gesture = nullptr;
};
