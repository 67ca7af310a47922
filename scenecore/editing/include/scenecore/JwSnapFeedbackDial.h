#pragma once
// Rotation dial shown while a one-axis rotation snaps: a circle with tick
// marks around the axis, and a spoke and an arc to the current angle, in one
// colour unsnapped and another snapped. The dial lies in its local XZ plane;
// angle 0 is +X and positive angles turn towards -Z (right-handed about +Y).

#include <scenecore/SbColor.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SoInteractionKit.h>
#include <scenecore/SoSubKit.h>

class SoLineSet;
class SoVertexProperty;

class JwSnapFeedbackDial : public SoInteractionKit {
    SO_KIT_HEADER(JwSnapFeedbackDial);

public:
    SoSFNode allSwitch;
    SoSFNode allXf;
    SoSFNode minSizeMaxSize;
    SoSFNode lightModel;
    SoSFNode baseColor;
    SoSFNode innerCircle;
    SoSFNode tickMarks;
    SoSFNode currentAngleColorSwitch;
    SoSFNode unsnappedColor;
    SoSFNode snappedColor;
    SoSFNode currentAngleSpoke;
    SoSFNode currentAngleArc;

    static void initClass();
    JwSnapFeedbackDial();

    // Answers whether the dial was shown before.
    int show(int on);
    int isShown();

    void setCurrentAngleInfo(float angle, int snapped);
    void getCurrentAngleInfo(float& angle, int& snapped) const;
    void placeDial(const SbVec3f& center, const SbRotation& orientation);
    // Angle 0 points from the axis towards zeroPoint.
    void placeDial(const SbLine& axis, const SbVec3f& zeroPoint);
    void getDialPlacement(SbVec3f& center, SbRotation& orientation);
    void setDialRadius(float radius);
    float getDialRadius() const { return dialRadius; }
    void setMinSizeMaxSize(long minPixels, long maxPixels);
    void getMinSizeMaxSize(long& minPixels, long& maxPixels);
    // Refuses (FALSE, spacing kept) a spacing that is not finite, not
    // positive, or gives more ticks per turn than can be drawn.
    int setTickMarkSpacing(float spacing);
    float getTickMarkSpacing() const { return tickMarkSpacing; }
    void setTickMarkFactors(float f1, float f2, float f3);
    void getTickMarkFactors(float& f1, float& f2, float& f3) const;
    void setBaseColor(const SbColor& color);
    void setUnsnappedColor(const SbColor& color);
    void setSnappedColor(const SbColor& color);
    SbColor getBaseColor();
    SbColor getUnsnappedColor();
    SbColor getSnappedColor();
    void setArcDrawingIncrement(float step);
    float getArcDrawingIncrement() const { return arcDrawingIncrement; }

    static constexpr int kMaxTicksPerTurn = 3600;

protected:
    ~JwSnapFeedbackDial() override;
    void setAllDefaultParts();
    void updateBackgroundLineSets();
    void updateCurrentAngleLineSets();

private:
    void loadVerticesForArc(float radius, float angle, SoVertexProperty* vertexProperty);
    void loadValuesForTicks(float rInner, float rMinor, float rMajor, float total, float spacing,
                            SoLineSet* lineSet, SoVertexProperty* vertexProperty);
    static SbVec3f getRotPoint(float radius, float angle);
    SoVertexProperty* vertexPropertyOf(const char* partName);
    void setColorPart(const char* partName, const SbColor& color);
    SbColor getColorPart(const char* partName);

    float dialRadius = 1.0f;
    float currentAngle = 0.0f;
    int currentAngleSnapped = FALSE;
    float tickMarkSpacing = 0.2617994f;
    float factors[3] = {1.2f, 1.4f, 1.6f};
    float scaledRadii[3] = {1.2f, 1.4f, 1.6f};
    float arcDrawingIncrement = 0.1963495f;
    int updatesHeld = TRUE;
};
