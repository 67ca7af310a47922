#pragma once
// Base of the world-editing draggers: the toolkit dragger with the switches
// the managers and editable objects use (which handles are on, pickability,
// construction-aid mode) and hooks that start motion commands. Here every
// operation gives its base answer; the concrete draggers come later.

#include <scenecore/SoDragger.h>
#include <scenecore/SoSubKit.h>

class SoPath;

class JwDragger : public SoDragger {
    SO_KIT_HEADER(JwDragger);

public:
    static void initClass();
    JwDragger();

    virtual int setRotateHandlesEnabled(int /*flag*/) { return getRotateHandlesEnabled(); }
    virtual int getRotateHandlesEnabled() const { return TRUE; }
    virtual int setScaleHandlesEnabled(int /*flag*/) { return getScaleHandlesEnabled(); }
    virtual int getScaleHandlesEnabled() const { return TRUE; }
    virtual int setTranslateHandlesEnabled(int /*flag*/) { return getTranslateHandlesEnabled(); }
    virtual int getTranslateHandlesEnabled() const { return TRUE; }
    virtual void setTranslatableCenterEnabled(int flag) { translatableCenter = flag; }
    virtual int getTranslatableCenterEnabled() const { return translatableCenter; }
    virtual void setSurroundScaleBehavior(int /*value*/) {}
    virtual void updateContextDependentGeometry(int, int, int) {}
    virtual void registerMotionManagerInterest() {}
    virtual void unregisterMotionManagerInterest() {}
    virtual void clearLocateHighlight() {}
    virtual void enterViewMode() {}
    virtual void setPickable(int flag) { pickable = flag; }
    virtual int isPickable() const { return pickable; }
    // The motions this dragger's gesture listeners answer (none here).
    virtual int getWhatMovesToRespondTo() const { return 0; }

    static void setIgnoreAllInBbox(int flag) { ignoreAllInBbox = flag; }
    static int isIgnoreAllInBbox() { return ignoreAllInBbox; }
    static void setBboxIsForViewAll(int flag) { bboxIsForViewAll = flag; }
    static int isBboxIsForViewAll() { return bboxIsForViewAll; }
    static void setInConstructionAidMode(int flag) { constructionAidMode = flag; }
    static int isInConstructionAidMode() { return constructionAidMode; }
    static void setParallelThreshold(float threshold) { parallelThreshold = threshold; }
    static float getParallelThreshold() { return parallelThreshold; }
    void setMinPixelsForScaleUse(int pixels) { minPixelsForScaleUse = pixels; }
    int getMinPixelsForScaleUse() const { return minPixelsForScaleUse; }
    void setKnowsOpenSpacePlane(int flag) { knowsOpenSpacePlane = flag; }
    int getKnowsOpenSpacePlane() const { return knowsOpenSpacePlane; }
    virtual SoPath* getRespondingClonePath() const { return nullptr; }
    int isDuringGestureRestart() const { return FALSE; }
    static void enterViewModeCB(void* userData, void* /*unused*/) {
        if (userData != nullptr) static_cast<JwDragger*>(userData)->enterViewMode();
    }

protected:
    ~JwDragger() override;

private:
    static inline int ignoreAllInBbox = FALSE;
    static inline int bboxIsForViewAll = FALSE;
    static inline int constructionAidMode = FALSE;
    static inline float parallelThreshold = 0.0f;
    int translatableCenter = TRUE;
    int pickable = TRUE;
    int minPixelsForScaleUse = 0;
    int knowsOpenSpacePlane = FALSE;
};
