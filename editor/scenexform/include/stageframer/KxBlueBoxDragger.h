#pragma once
// The selection frame of a solid asset: a line box, its front face and its
// back lines in colours of their own, that a surround scale fits to the
// asset. It has no drag of its own.

#include <scenecore/SbColor.h>
#include <stageframer/KxDragger.h>

class KxBlueBoxDragger : public KxDragger {
    SO_KIT_HEADER(KxBlueBoxDragger);

public:
    static void initClass();
    KxBlueBoxDragger();

    SoSFNode surroundScale;
    SoSFNode overallStyle;
    SoSFNode drawStyle;
    SoSFNode backFaces;
    SoSFNode backLines;
    SoSFNode backMaterial;
    SoSFNode frontFace;
    SoSFNode frontLines;
    SoSFNode frontMaterial;

    void setSurroundScaleBehavior(int on) override;
    // A true first argument refits the frame to the asset.
    void updateContextDependentGeometry(int a, int b, int c) override;
    void handleEvent(SoHandleEventAction* action) override;

    void setLinePattern(const unsigned short& pattern);
    unsigned short getLinePattern();
    virtual void setColor(const SbColor& diffuse, const SbColor& emissive);
    virtual void getColor(SbColor& diffuse, SbColor& emissive);
    virtual void setBackColor(const SbColor& diffuse, const SbColor& emissive);
    virtual void getBackColor(SbColor& diffuse, SbColor& emissive);

protected:
    ~KxBlueBoxDragger() override;
    void setDefaultOnNonWritingFields() override;
};
