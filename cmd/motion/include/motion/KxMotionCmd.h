#pragma once
// One stage of a drag of assets, effect limits or a texture centre, made by
// the tools and draggers: the command hands its gesture to the document's
// motion manager, whose subscribers move what the gesture names. Stages 1
// and 2 replace the command before them on the undo stack, so a drag
// leaves one entry whose gesture holds the whole motion; undo plays the
// reverse gesture as a complete drag, redo the command's own. A stage 1 or
// 2 replaces only an open drag of its own kind (a stage 0 or 1 on top of
// the stack); without one (its stage 0 was refused, or the drag already
// ended) it is kept as an undo step of its own, so no other step is lost.
// A command without a gesture, or with a scale gesture that has a factor
// of 0 (which has no reverse), is refused (result 0) and moves nothing.

#include <managers/KxCmd.h>

class JwMotionGesture;

class KxMotionCmd : public KxCmd {
public:
    KxMotionCmd(const QbString& name, KxMetaMgr* meta);
    // The copy owns a copy of the gesture; no undo gesture.
    KxMotionCmd(const KxMotionCmd& other);
    ~KxMotionCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    // The stack merges only steps of equal type.
    QbString getType() const override { return doGetType(); }
    Result doExecute() override;
    Result doUnexecute() override;

    // The command owns the gesture from then on.
    void setGesture(JwMotionGesture* newGesture);
    JwMotionGesture* getGesture() const { return gesture; }
    // 0 start, 1 middle, 2 end.
    void setGestureStage(int newStage) { stage = newStage; }
    int getGestureStage() const { return stage; }

protected:
    // The motion back to where the gesture started, for the caller to
    // delete; null when the gesture is null or not of the command's kind.
    virtual JwMotionGesture* createUndoGesture(const JwMotionGesture* given) const = 0;

private:
    // True when the top of the undo stack is an open drag of this kind.
    bool continuesOpenDrag() const;

    JwMotionGesture* gesture = nullptr;
    int stage = 1;
    JwMotionGesture* undoGesture = nullptr;
    // Set by the first undo: from then on execution plays the whole gesture.
    bool replay = false;
};

// Declares what every concrete motion command has of its own.
#define KX_MOTION_CMD_HEADER(Class)                           \
public:                                                       \
    Class(const QbString& name, KxMetaMgr* meta);             \
    static const QbString& doGetType();                       \
    bool isOfType(const QbString& name) const override;       \
    QbString getType() const override { return doGetType(); } \
    QbCmd* clone() const override;                            \
                                                              \
protected:                                                    \
    JwMotionGesture* createUndoGesture(const JwMotionGesture* given) const override;
