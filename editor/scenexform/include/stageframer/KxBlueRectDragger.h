#pragma once
// The selection frame of a flat asset: a line rectangle that a surround
// scale fits to the asset. It has no drag of its own.

#include <scenecore/SbColor.h>
#include <stageframer/KxDragger.h>

class KxBlueRectDragger : public KxDragger {
    SO_KIT_HEADER(KxBlueRectDragger);

public:
    static void initClass();
    KxBlueRectDragger();

    SoSFNode surroundScale;
    SoSFNode overallStyle;
    SoSFNode material;
    SoSFNode drawStyle;
    SoSFNode unpickableStyle;
    SoSFNode boxSwitch;
    SoSFNode regularBox;

    void setSurroundScaleBehavior(int on) override;
    // A true first argument refits the frame to the asset.
    void updateContextDependentGeometry(int a, int b, int c) override;
    void handleEvent(SoHandleEventAction* action) override;

    void setLinePattern(const unsigned short& pattern);
    unsigned short getLinePattern();
    virtual void setColor(const SbColor& color);
    virtual SbColor getColor();
    // Only 1 shows the rectangle; answers the previous state.
    int setTranslateHandlesEnabled(int on) override;
    int getTranslateHandlesEnabled() const override;

protected:
    ~KxBlueRectDragger() override;
    void setDefaultOnNonWritingFields() override;
};
