#pragma once
// The editable object of a Sound: a loudspeaker icon at the location
// facing the direction, and the two attenuation ellipsoids of its range
// (inner from minFront and minBack, outer from maxFront and maxBack). Its
// source node can be deleted and pasted as a sub-selection.

#include <scenecore/JwIconicObject.h>

class SoFieldSensor;
class SoSensor;
class ZvGroup;
class ZvSound;
class ZvTransform;

class JwSoundObject : public JwIconicObject {
    SO_NODE_HEADER(JwSoundObject);

public:
    // The range graph while the range is displayed.
    ZvSFNode rangeGraphField;

    static void initClass();
    static int canCreate(ZvNode* node);
    JwSoundObject();

    void setNode(ZvNode* node) override;
    void applyTransformation(const SbMatrix& matrix) override;
    void saveUndoItemsForTransform() override;
    void respondToMotionStart(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                              const SbMatrix& objectToGesture) override;
    void respondToMotionMiddle(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                               const SbMatrix& objectToGesture) override;
    int isWantingScaleHandles() override { return FALSE; }
    void updateSnapSource() override;
    int deleteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;
    int pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;
    using JwIconicObject::deleteSubselectionField;
    using JwIconicObject::pasteSubselectionField;
    virtual void attachSoundFieldSensors();
    virtual void detachSoundFieldSensors();
    ZvSound* getSound() const;
    void updateTransform();

    void setRangeDisplayed(int flag);
    int isRangeDisplayed() const { return rangeDisplayed; }
    void attachRangeFieldSensors();
    void detachRangeFieldSensors();
    void updateRangeGeometry();
    // Makes a unit sphere the ellipsoid with a focus at the centre reaching
    // front along the direction and back against it; a negative distance
    // hides it.
    static void transformEllipsoid(ZvTransform* transform, const SbVec3f& center,
                                   const SbVec3f& direction, float front, float back);
    ZvGroup* getRangeGraph() const { return rangeGraph; }

    static void hideAllIcons();
    static void showAllIcons();
    static int areIconsVisible();

protected:
    ~JwSoundObject() override;
    static void updateTransformCB(void* data, SoSensor* sensor);
    static void updateRangeCB(void* data, SoSensor* sensor);

private:
    SoFieldSensor* sensors[2] = {nullptr, nullptr};
    SoFieldSensor* rangeSensors[4] = {nullptr, nullptr, nullptr, nullptr};
    ZvGroup* rangeGraph = nullptr;
    int rangeDisplayed = FALSE;
    SbVec3f startTranslation;
    SbRotation startRotation;
    SbVec3f rememberedDirection{0, 0, 1};
};
