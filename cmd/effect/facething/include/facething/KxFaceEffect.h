#pragma once
// What the face-thing and face-viewer effects share: three sub-effects
// (clock, look-at evaluator, start motion) joined by routes, a continuous
// run, tri-skewer editing of the forward axis and pivot, and a page with
// the ease-in time. Subclasses keep the class-wide policy.

#include <masterclock/KxTimingPropPage.h>
#include <masterclock/KxUsesTimerEffect.h>
#include <scenecore/SbVec3f.h>
#include <uikit/QbMfcEdit.h>

class KxTriSkewerServices;
class KxMotionMgr;

// No element type of its own: the two effects' types derive from the
// timed-effect base.
class KxFaceEffect : public KxUsesTimerEffect {
public:
    ~KxFaceEffect() override;

    // Tri-skewer arm (1 +X .. 6 -Z) for a forward vector: the first
    // component beyond ±0.5 in x, y, z order; with none, the arm of the
    // largest component.
    static int axisOfForwardVector(const SbVec3f& forward);
    // The unit vector of arm 1..6; false for any other arm.
    static bool forwardVectorOfAxis(int axis, SbVec3f& forward);

    void genVrml() override;
    int isBuiltOK() override { return getNumSubEffects() == 3 ? 1 : 0; }
    float getDuration() const override { return -1; }
    long getTapIndex(TapType type) const override;
    void initFromAsset(KxAsset* asset) override;
    void respondToMotionMiddle(JwMotionGesture* gesture) override;
    void respondToMotionEnd(JwMotionGesture* gesture) override;
    bool disablesAllTools() const override { return false; }
    bool isTranslatable() const override { return true; }
    void setupDraggers() override;
    void setupDraggersPostAttach() override;
    void unSetupDraggers() override;
    KxAsset* getTriSkewerAsset() override { return getAsset(0); }
    void onSelectEffect() override;
    void onDeselectEffect() override;

    int usesSecondAsset() const { return useSecondAsset; }
    int isEditing() const { return editing; }
    const SbVec3f& getSavedCenter() const { return savedCenter; }

    static void onSyncDataCB(void* effect, KxTriSkewerServices* dragger);

protected:
    KxFaceEffect(KxMetaMgr* meta, int useSecondAsset);

    void addInternalRoutes() override;
    // The "_startProto", "_stopProto" and transform entries once the table
    // is filled; shared by building and reading.
    void fillClassEntries();
    // Interfaces of the three sub-effects, without the inputs wired inside.
    void addInterfacesTo(KxEffectPolicy& policy);
    // The asset transform's own centre, its default first filled in.
    static bool takeCenter(KxAsset* asset, SbVec3f& center);
    static void recenter(KxAsset* asset, const SbVec3f& center);

    KxMotionMgr* motionMgr() const;
    KxTriSkewerServices* triSkewer() const;

    SbVec3f savedCenter{0, 0, 0};
    int callbacksAdded = 0;
    int editing = 0;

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
