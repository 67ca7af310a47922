#pragma once
// Base of the snapping guides (snap target, grids): a world-editing dragger
// that takes part in the snapping protocol. The snap manager gives every
// guide the snap source and hands it each gesture step; a guide answers TRUE
// when it changed the gesture. Here every operation gives its base answer.

#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwQuolmDragger.h>

class JwRotate3DGesture;
class JwSnapSource;
class JwTranslateInLineGesture;

class JwLayoutGuide : public JwQuolmDragger {
    SO_KIT_HEADER(JwLayoutGuide);

public:
    static void initClass();
    JwLayoutGuide();

    // Referenced while held.
    void setSnapSourceToSnapTo(JwSnapSource* source);
    JwSnapSource* getSnapSourceToSnapTo() const { return snapSource; }

    virtual void setActivatedRenderState(int) {}
    virtual int snapStart(JwMotionGesture*) { return FALSE; }
    virtual int snapMiddle(JwMotionGesture*) { return FALSE; }
    virtual int snapEnd(JwMotionGesture*) { return FALSE; }
    virtual void moveSnapSourceToGuide(JwTranslateInLineGesture*) {}
    virtual void moveSnapSourceCenterToGuide(JwTranslateInLineGesture*) {}
    virtual void rotateSnapSourceToGuide(JwRotate3DGesture*, int) {}
    virtual int getOverrideSnapSpace(JwSnapSource*, JwMotionGesture::SnapSourceSpace&,
                                     SbRotation&) {
        return FALSE;
    }
    virtual void displaySnapToThisFeedback(int, int) {}
    virtual void updateSnapToThisFeedback() {}

protected:
    ~JwLayoutGuide() override;

private:
    JwSnapSource* snapSource = nullptr;
};
