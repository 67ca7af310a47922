#pragma once
// What the face-thing and face-viewer effects share: three sub-effects
// (clock, look-at evaluator, start motion) joined by routes, a continuous
// run, tri-skewer editing of the forward axis and pivot, and a page with
// the ease-in time. Subclasses keep the class-wide policy.

#include <masterclock/KxTimingPropPage.h>
#include <masterclock/KxUsesTimerEffect.h>
#include <motionkit/KxTriSkewerEditing.h>
#include <scenecore/SbVec3f.h>
#include <uikit/QbMfcEdit.h>

// No element type of its own: the two effects' types derive from the
// timed-effect base.
class KxFaceEffect : public KxUsesTimerEffect, public KxTriSkewerClient {
public:
    ~KxFaceEffect() override;

    void genVrml() override;
    int isBuiltOK() override { return getNumSubEffects() == 3 ? 1 : 0; }
    float getDuration() const override { return -1; }
    long getTapIndex(TapType type) const override;
    void initFromAsset(KxAsset* asset) override;
    void respondToMotionMiddle(JwMotionGesture* gesture) override;
    void respondToMotionEnd(JwMotionGesture* gesture) override;
    bool disablesAllTools() const override { return false; }
    bool isTranslatable() const override { return true; }
    KX_TRI_SKEWER_EDITING_OVERRIDES(triSkewerEditing, KxUsesTimerEffect)
    KxAsset* getTriSkewerAsset() override { return getAsset(0); }
    // Forward axis and pivot, then the viewpoint's depth, as one undo step.
    void grabTriSkewerValues() override;

    int usesSecondAsset() const { return useSecondAsset; }
    const KxTriSkewerEditing& getTriSkewerEditing() const { return triSkewerEditing; }

protected:
    KxFaceEffect(KxMetaMgr* meta, int useSecondAsset);

    void addInternalRoutes() override;
    // "_startProto" (the evaluator) and "_stopProto" (the clock).
    void setStartStopProtos();
    // Interfaces of the three sub-effects, without the inputs wired inside.
    void addInterfacesTo(KxEffectPolicy& policy);

    KxTriSkewerEditing triSkewerEditing;

private:
    int useSecondAsset;
    bool dragging = false;
    SbVec3f centerBeforeDrag{0, 0, 0};
};

// The ease-in page the two effects share; `easeId` is the field's control.
class KxFaceEasePage : public KxTimingPropPage {
public:
    KxFaceEasePage(const QbString& module, unsigned int templateId, plat::ui::ControlId easeId);

    void setEffect(KxEffect* edited) override;
    void OnChangeEaseIn();
    QbMfcFloatEdit& easeInField() { return easeIn; }

protected:
    void exchange(plat::ui::Exchange& dx) override;
    bool onInitDialog() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    plat::ui::ControlId easeId;
    QbMfcFloatEdit easeIn;
};
