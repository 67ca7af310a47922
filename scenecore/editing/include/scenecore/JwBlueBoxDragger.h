#pragma once
// The wire-frame box drawn round a selected object. It issues no motions of
// its own. In construction-aid mode the box gives way to a solid stunt box
// and the object stops catching picks, so others can be placed against it.

#include <scenecore/JwQuolmDragger.h>
#include <scenecore/SbColor.h>

class JwBlueBoxDragger : public JwQuolmDragger {
    SO_KIT_HEADER(JwBlueBoxDragger);

public:
    static void initClass();
    JwBlueBoxDragger();

    SoSFNode surroundScale;
    SoSFNode overallStyle;
    SoSFNode constructionAidStuntGeomSwitch;
    SoSFNode constructionAidStuntGeom;
    SoSFNode material;
    SoSFNode drawStyle;
    SoSFNode unpickableStyle;
    SoSFNode boxSwitch;
    SoSFNode regularBox;

    void setColor(const SbColor& color);
    SbColor getColor();
    void setLinePattern(unsigned short pattern);
    unsigned short getLinePattern();

    // Only 1 shows the box; answers the previous state.
    int setTranslateHandlesEnabled(int flag) override;
    int getTranslateHandlesEnabled() const override;
    void setSurroundScaleBehavior(int value) override;
    void updateContextDependentGeometry(int a, int b, int c) override;
    void handleEvent(SoHandleEventAction* action) override;

    static void constructionAidModeChanged(void* data, void* unused);

protected:
    ~JwBlueBoxDragger() override;
    void setDefaultOnNonWritingFields() override;

private:
    void enterConstructionAidMode();
    void exitConstructionAidMode();
    // The object (or its sub-selected detail) that uses this dragger
    // catches picks or not.
    void setUserPickable(int flag);
    void showBox(int flag);
};
