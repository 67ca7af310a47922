#pragma once
// The text geometry of worlds written by an older release. It still reads,
// so such worlds open, but draws and picks nothing: the upgrade of loaded
// graphs turns it into a Text node with its strings and font style.

#include <scenecore/SoMFString.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoSFString.h>
#include <scenecore/ZvGeometry.h>
#include <scenecore/ZvSFNode.h>

class VqTextGraph : public ZvGeometry {
    SO_NODE_HEADER(VqTextGraph);

public:
    static void initClass();
    VqTextGraph();

    SoSFInt32 textType;
    SoMFString string;
    SoSFString fontName;
    ZvSFNode fontStyle;
    SoSFBool isBeveled;
    SoMFVec2f bevelCoords;
    SoSFNode alternateImage;
    SoSFBool renderAlternateImage;
    ZvSFNode alternateRep;

    FieldAccess getFieldAccess(const SoField* field) const override;
    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generatePrimitives(SoAction* action) override {}
    // Puts a Text with this node's strings and font style into every Shape
    // on the paths; the other fields are dropped.
    void upgradeToVRML(SoPathList& paths) override;

protected:
    ~VqTextGraph() override;
};
