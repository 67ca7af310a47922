#pragma once
// The VRML97 Extrusion: a cross-section swept along a spine, built lazily
// into two internal face sets (sides, caps) that draw, pick and bound it.
// Keeps spine, scale and orientation in step when the editor inserts or
// deletes one value, and tells its clients when the surface was rebuilt.

#include <vector>

#include <scenecore/SbRotation.h>
#include <scenecore/SbString.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SoCallbackList.h>
#include <scenecore/SoMFRotation.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/ZvGeometry.h>

class ZvIndexedFaceSet;

class ZvExtrusion : public ZvGeometry {
    SO_NODE_HEADER(ZvExtrusion);

public:
    static void initClass();
    ZvExtrusion();

    SoMFVec2f crossSection;
    SoMFVec3f spine;
    SoMFVec2f scale;
    SoMFRotation orientation;
    SoSFBool beginCap;
    SoSFBool endCap;
    SoSFBool ccw;
    SoSFBool solid;
    SoSFBool convex;
    SoSFFloat creaseAngle;
    SoMFVec2f set_crossSection;
    SoMFVec3f set_spine;
    SoMFVec2f set_scale;
    SoMFRotation set_orientation;

    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    FieldAccess getFieldAccess(const SoField* field) const override;
    void notify(SoNotList* list) override;
    // Insertions (kind 0) and deletions (kind 1) of one spine, scale or
    // orientation value carry over to the lists that follow it.
    SbBool respondToFieldChange(const ZvNodeChangeData* change, SbPList& changes,
                                int apply) override;
    void GLRenderChildren(SoGLRenderAction* action) override;
    void rayPickChildren(SoRayPickAction* action) override;
    void countChildren(ZvCountAction* action) override;
    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generatePrimitives(SoAction* action) override;

    ZvIndexedFaceSet* getSideFaceSet() const { return sideFaceSet; }
    ZvIndexedFaceSet* getCapsFaceSet() const { return capsFaceSet; }
    // Called with the node after every successful rebuild of the surface.
    void addSurfaceChangedCallback(SoCallbackListCB* f, void* userData = nullptr);
    void removeSurfaceChangedCallback(SoCallbackListCB* f, void* userData = nullptr);

protected:
    ~ZvExtrusion() override;

    SbBool respondToSpineChange(const ZvNodeChangeData* change, SbPList& changes, int apply);
    SbBool respondToScaleChange(const ZvNodeChangeData* change, SbPList& changes, int apply);
    SbBool respondToOrientationChange(const ZvNodeChangeData* change, SbPList& changes, int apply);

private:
    void updateSurface();
    bool isBuilt() {
        if (setUpState == 0) updateSurface();
        return setUpState == 1;
    }
    void setUpCrossSectionTexCoords();
    void setUpSpineTexCoords();
    void setUpCapTexCoords();
    void setUpSpineOrientations();
    void setUpSides();
    void setUpSideIndices(int rows, int columns);
    void transformCrossSection(int spineIndex, std::vector<SbVec3f>& out) const;
    void setUpCaps();
    // Built cap faces: cross-section points without a closing repeat.
    int capVertexCount() const;

    int setUpState = 0;
    SbString* errorMessage = nullptr;
    SoCallbackList surfaceChangedCallbacks;
    ZvIndexedFaceSet* sideFaceSet = nullptr;
    ZvIndexedFaceSet* capsFaceSet = nullptr;
    int numSideRows = 0;
    int numSideColumns = 0;
    // Scratch of one build, emptied at its end.
    std::vector<float> crossSectionLengths;
    std::vector<float> spineLengths;
    std::vector<SbVec2f> capTexCoords;
    std::vector<SbRotation> spineFrames;
    std::vector<SbVec3f> sidePoints;
};
