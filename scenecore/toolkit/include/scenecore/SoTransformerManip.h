#pragma once
// A transform manip that carries a transformer dragger: a box with face
// translators, rotation knobs and corner scale knobs. It adds no fields of
// its own; it passes knob unsquishing and locate highlighting on to its
// dragger while that is a transformer dragger. "TransformerManip" read
// from a file makes one.

#include <scenecore/SoTransformManip.h>

class SoTransformerManip : public SoTransformManip {
    SO_NODE_HEADER(SoTransformerManip)

public:
    SoTransformerManip();
    static void initClass();

    // Each does nothing (and the query answers 0) once the dragger has been
    // replaced by one of another class.
    void unsquishKnobs();
    int isLocateHighlighting();
    void setLocateHighlighting(int onOff);

protected:
    ~SoTransformerManip() override;
};
