#pragma once
// Base of the transform editor's draggers. It keeps the handle logic of the
// world-editing dragger but turns each drag into the authoring program's
// own motion commands, run through the document's command manager: a
// start command, one middle command per motion and an end command, which
// the manager folds into one undo step. Each command's gesture tells the
// document's motion manager what moves.

#include <scenecore/JwDragger.h>

class JwMotionGesture;
class KxCmd;
class KxMetaMgr;
class KxMotionCmd;

class KxDragger : public JwDragger {
    SO_KIT_HEADER(KxDragger);

public:
    static void initClass();
    KxDragger();

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;

    void startRotate3DCommand(const SbMatrix& M, const SbVec3f& center, int whatMoves) override;
    void continueRotate3DCommand(const SbRotation& increment) override;
    void startRotate1DCommand(const SbMatrix& M, const SbVec3f& center, const SbVec3f& axis,
                              int whatMoves) override;
    void continueRotate1DCommand(const SbRotation& increment) override;
    void start4WayTranslationCommand(const SbMatrix& M, int whatMoves) override;
    void continue4WayTranslationCommand(const SbVec3f& translation) override;
    void startTranslateInLineCommand(const SbMatrix& M, const SbVec3f& point,
                                     const SbVec3f& direction, int whatMoves) override;
    void continueTranslateInLineCommand(const SbVec3f& translation) override;
    void startTranslateInPlaneCommand(const SbMatrix& M, const SbPlane& plane,
                                      int whatMoves) override;
    void continueTranslateInPlaneCommand(const SbVec3f& translation) override;
    void startScaleCommand(const SbMatrix& M, int whatMoves) override;
    void continueScaleCommand(float factor) override;
    void startScaleUniformCommand(const SbMatrix& M, const SbVec3f& center, int whatMoves) override;
    void continueScaleUniformCommand(float factor) override;
    void startScale1DCommand(const SbMatrix& M, const SbVec3f& center, const SbVec3f& axis,
                             int whatMoves) override;
    void continueScale1DCommand(float factor) override;
    // Two-dimensional scaling is not offered: these do nothing.
    void startScale2DCommand(const SbMatrix& M, const SbVec3f& center, const SbVec3f& axis,
                             int whatMoves) override;
    void continueScale2DCommand(float factor) override;
    // Sends the end command of the drag in progress and goes idle; does
    // nothing while idle.
    void endMotionCommand() override;

    // This dragger belongs to no world-editing scene.
    JwSceneManager* getSceneManager() override { return nullptr; }

    virtual KxMetaMgr* getMetaMgr() const { return metaMgr; }
    void setMetaMgr(KxMetaMgr* meta) { metaMgr = meta; }

    virtual void endRotate3DCommand();
    virtual void endRotate1DCommand();
    virtual void endTranslateInLineCommand();
    virtual void endTranslateInPlaneCommand();
    virtual void endScaleUniformCommand();
    virtual void endScale1DCommand();
    virtual void endScale2DCommand();

    // The gesture of the drag in progress (its accumulated value), or null.
    const JwMotionGesture* getRunningGesture() const { return runningGesture; }

protected:
    ~KxDragger() override;

    // Runs the command at once through the meta manager's command manager
    // (the command is deleted when it is not kept); Failed without one.
    int executeCmd(KxCmd* cmd);
    // Wraps the gesture in the command, with that stage, and runs it.
    void sendMotion(KxMotionCmd* cmd, JwMotionGesture* gesture, int stage);

private:
    // A fresh gesture of the running gesture's kind, geometry and value.
    JwMotionGesture* copyRunningGesture() const;
    void sendRunning(int stage);
    template <class Cmd>
    void sendRunningAs(int stage);
    template <class G, class Cmd>
    void sendEndIf();

    JwMotionGesture* runningGesture = nullptr;
    KxMetaMgr* metaMgr = nullptr;
    SbBool connectionsOn = FALSE;
};
