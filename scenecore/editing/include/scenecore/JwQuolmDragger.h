#pragma once
// The editor dragger whose drags become motion commands: the first motion
// of a drag creates one command and runs it through the command manager,
// each later motion updates its amount and runs it again, and the end of
// the drag finishes it, so a whole drag is one undo step. Running the
// command broadcasts its gesture, which moves every listening object.

#include <scenecore/JwDragger.h>
#include <scenecore/SbRotation.h>

class JwMotionCommand;

class JwQuolmDragger : public JwDragger {
    SO_KIT_HEADER(JwQuolmDragger);

public:
    enum SnapSourceSpace { LOCAL = 0, WORLD = 1 };

    static void initClass();
    JwQuolmDragger();

    void startRotate1DCommand(const SbMatrix& M, const SbVec3f& origin, const SbVec3f& direction,
                              int whatMoves) override;
    void continueRotate1DCommand(const SbRotation& increment) override;
    void startRotate3DCommand(const SbMatrix& M, const SbVec3f& center, int whatMoves) override;
    void continueRotate3DCommand(const SbRotation& increment) override;
    void start4WayTranslationCommand(const SbMatrix& M, int whatMoves) override;
    void continue4WayTranslationCommand(const SbVec3f& translation) override;
    void startTranslateInLineCommand(const SbMatrix& M, const SbVec3f& origin,
                                     const SbVec3f& direction, int whatMoves) override;
    void continueTranslateInLineCommand(const SbVec3f& translation) override;
    void startTranslateInPlaneCommand(const SbMatrix& M, const SbPlane& plane,
                                      int whatMoves) override;
    void continueTranslateInPlaneCommand(const SbVec3f& translation) override;
    void startScaleCommand(const SbMatrix& M, int whatMoves) override;
    void continueScaleCommand(float factor) override;
    void startScaleUniformCommand(const SbMatrix& M, const SbVec3f& center, int whatMoves) override;
    void continueScaleUniformCommand(float factor) override;
    void startScale1DCommand(const SbMatrix& M, const SbVec3f& origin, const SbVec3f& direction,
                             int whatMoves) override;
    void continueScale1DCommand(float factor) override;
    void startScale2DCommand(const SbMatrix& M, const SbVec3f& origin, const SbVec3f& direction,
                             int whatMoves) override;
    void continueScale2DCommand(float factor) override;
    void startAnyCommandFinalSteps(const SbMatrix& M, int whatMoves) override;
    void endMotionCommand() override;

    JwMotionManager* getMotionManager() override;
    JwSceneManager* getSceneManager() override;
    JwSnapManager* getSnapManager() override;
    JwViewManager* getViewManager() override;

    virtual void setMotionCommandSnapParams(SnapSourceSpace space, const SbRotation& orientation);
    virtual void getMotionCommandSnapParams(SnapSourceSpace& space, SbRotation& orientation) const;

    // The command of the drag in progress, or null.
    JwMotionCommand* getCurrentCommand() const { return currentCommand; }

protected:
    ~JwQuolmDragger() override;

    void setMotionViaCommandManager(int flag) { motionViaCommandManager = flag; }
    int isMotionViaCommandManager() const { return motionViaCommandManager; }
    void startRotateAndTranslateCommand(const SbMatrix& M, const SbVec3f& center, int whatMoves);
    void continueRotateAndTranslateCommand(const SbVec3f& translation, const SbRotation& rotation);

private:
    // Takes a reference on the new command and first-executes it.
    void beginCommand(JwMotionCommand* command, const SbMatrix& M, int whatMoves);
    // Runs the command in progress once more with its new amount.
    void runMiddle();
    // The command in progress when it is of that type, else null.
    JwMotionCommand* commandOfType(SoType type) const;

    JwMotionCommand* currentCommand = nullptr;
    int motionViaCommandManager = TRUE;
    SnapSourceSpace snapSourceSpace = LOCAL;
    SbRotation snapSourceOrientation = SbRotation::identity();
};
