#pragma once
// The per-viewport knob kits of the box dragger: one rotate and one scale
// assembly per viewport, so each view shows its own knob states. They hold
// no geometry of their own; the dragger fills the knob parts.

#include <scenecore/JwTransformerDragger.h>
#include <scenecore/SoBaseKit.h>
#include <scenecore/SoLocateHighlight.h>

class SbColor;
class SoSwitch;

class JwTovraBoxRotateAssembly : public SoBaseKit {
    SO_KIT_HEADER(JwTovraBoxRotateAssembly);

public:
    static void initClass();
    JwTovraBoxRotateAssembly();

    SoSFNode rotatorGeomSep;
    SoSFNode rotator1Switch, rotator1LocateGroup, rotator1, rotator1Active, rotator1Dim;
    SoSFNode rotator2Switch, rotator2LocateGroup, rotator2, rotator2Active, rotator2Dim;
    SoSFNode rotator3Switch, rotator3LocateGroup, rotator3, rotator3Active, rotator3Dim;
    SoSFNode rotator4Switch, rotator4LocateGroup, rotator4, rotator4Active, rotator4Dim;
    SoSFNode rotator5Switch, rotator5LocateGroup, rotator5, rotator5Active, rotator5Dim;
    SoSFNode rotator6Switch, rotator6LocateGroup, rotator6, rotator6Active, rotator6Dim;

    // Only an exact SoSwitch, only a changed value below the child count.
    static void setSwitchValue(SoNode* node, int value);
    void setLocateHighlightColor(const SbColor& color, const SoLocateHighlight::Styles& style);
    void setAllKnobSwitches(int value);
    JwTransformerDragger::State getStateFromSwitch(SoSwitch* which) const;
    // Makes both knobs of the state's axis active; keys and axis are unused.
    void setSwitches(const JwTransformerDragger::State& state, const int& shift, const int& ctrl,
                     const long& constrainedDir);

protected:
    ~JwTovraBoxRotateAssembly() override;
};

class JwTovraBoxScaleAssembly : public SoBaseKit {
    SO_KIT_HEADER(JwTovraBoxScaleAssembly);

public:
    static void initClass();
    JwTovraBoxScaleAssembly();

    SoSFNode scaleSep;
    SoSFNode scale1Switch, scale1LocateGroup, scale1, scale1Active;
    SoSFNode scale2Switch, scale2LocateGroup, scale2, scale2Active;
    SoSFNode scale3Switch, scale3LocateGroup, scale3, scale3Active;
    SoSFNode scale4Switch, scale4LocateGroup, scale4, scale4Active;
    SoSFNode scale5Switch, scale5LocateGroup, scale5, scale5Active;
    SoSFNode scale6Switch, scale6LocateGroup, scale6, scale6Active;
    SoSFNode scale7Switch, scale7LocateGroup, scale7, scale7Active;
    SoSFNode scale8Switch, scale8LocateGroup, scale8, scale8Active;

    static void setSwitchValue(SoNode* node, int value) {
        JwTovraBoxRotateAssembly::setSwitchValue(node, value);
    }
    void setLocateHighlightColor(const SbColor& color, const SoLocateHighlight::Styles& style);
    void setAllKnobSwitches(int value);
    JwTransformerDragger::State getStateFromSwitch(SoSwitch* which) const;
    void setSwitches(const JwTransformerDragger::State& state);
    // Hides knob k when flag k is 0; never shows one.
    void turnOffScaleKnobsTooCloseToCenter(const int flags[8]);

protected:
    ~JwTovraBoxScaleAssembly() override;
};
