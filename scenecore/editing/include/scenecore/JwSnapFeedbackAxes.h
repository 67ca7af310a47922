#pragma once
// Three axis lines through a point, each drawn in the base colour or, when
// the snap source snapped along it, in its highlight colour. Every line is
// built along local X and turned onto its own direction.

#include <scenecore/SbColor.h>
#include <scenecore/SoInteractionKit.h>
#include <scenecore/SoSubKit.h>

class JwSnapSource;

class JwSnapFeedbackAxes : public SoInteractionKit {
    SO_KIT_HEADER(JwSnapFeedbackAxes);

public:
    SoSFNode allSwitch;
    SoSFNode allTranslation;
    SoSFNode lightModel;
    SoSFNode baseColor;
    SoSFNode xAxisSep;
    SoSFNode xAxisRotation;
    SoSFNode xAxisHiliteSwitch;
    SoSFNode xAxisHiliteColor;
    SoSFNode xAxisLines;
    SoSFNode yAxisSep;
    SoSFNode yAxisRotation;
    SoSFNode yAxisHiliteSwitch;
    SoSFNode yAxisHiliteColor;
    SoSFNode yAxisLines;
    SoSFNode zAxisSep;
    SoSFNode zAxisRotation;
    SoSFNode zAxisHiliteSwitch;
    SoSFNode zAxisHiliteColor;
    SoSFNode zAxisLines;

    static void initClass();
    JwSnapFeedbackAxes();

    // Answers whether the kit was shown before.
    int show(int on);
    int isShown();
    void setOrigin(const SbVec3f& origin);
    void setAxisDirections(const SbVec3f& xDir, const SbVec3f& yDir, const SbVec3f& zDir);
    // Component k of min and max: where axis k starts and ends along its direction.
    void setAxisMinMax(const SbVec3f& min, const SbVec3f& max);
    void setColor(const SbColor& color);
    SbColor getColor();
    void setHighlightedAxes(int x, int y, int z);
    // Highlights the axes along which the source's box snapped.
    void setHighlightedAxes(JwSnapSource* source);

protected:
    ~JwSnapFeedbackAxes() override;
    void setAllDefaultParts();
};
