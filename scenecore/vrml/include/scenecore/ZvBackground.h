#pragma once
// The VRML97 Background: when bound, the scene manager has it draw the sky
// and ground colour bands as a sphere around the eye and up to six
// textured cube faces behind everything else; it clears the window itself.
// It merges its angle and colour fields into one list of elevations and
// keeps angles and colours in step when the editor inserts or deletes one.

#include <scenecore/SoMFColor.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoMFString.h>
#include <scenecore/ZvBindingNode.h>

#include <vector>

class SbRotation;
class SoGLDisplayList;
class SoInput;
class SoState;
class ZvBackground;
class ZvImageData;

// The image of one cube face.
class ZvBGImage {
public:
    ZvBGImage(ZvBackground* background, int face, SoMFString* urlField);
    ~ZvBGImage();
    ZvBGImage(const ZvBGImage&) = delete;
    ZvBGImage& operator=(const ZvBGImage&) = delete;

    // Takes the caller's reference; the image already held is ignored.
    void setImage(ZvImageData* image);
    // The image arrived, changed or went: its texture object is stale.
    void imageChanged(int available);
    static void imageChangedCB(void* userData, int flag);

    ZvImageData* getImage() const { return image_; }
    SoMFString* getURLField() const { return urlField_; }
    int getFace() const { return face_; }
    SoGLDisplayList* textureObject = nullptr;

private:
    ZvBackground* background_;
    int face_;
    SoMFString* urlField_;
    ZvImageData* image_ = nullptr;
};

class ZvBackground : public ZvBindingNode {
    SO_NODE_HEADER(ZvBackground);

public:
    enum Face { FRONT = 0, BOTTOM = 1, BACK = 2, LEFT = 3, RIGHT = 4, TOP = 5 };

    static void initClass();
    ZvBackground();

    SoMFFloat groundAngle;
    SoMFColor groundColor;
    SoMFFloat skyAngle;
    SoMFColor skyColor;
    SoMFString backUrl;
    SoMFString bottomUrl;
    SoMFString frontUrl;
    SoMFString leftUrl;
    SoMFString rightUrl;
    SoMFString topUrl;

    // The merged elevations (radians, nadir -pi/2 to zenith pi/2) and their
    // colours; the number of colours, 0 when the node is invalid.
    int getAnglesAndColors(const float*& angles, const SbColor*& colors);

    // Null for a face index out of range.
    ZvBGImage* getFaceImage(int face) const {
        return face >= 0 && face < 6 ? faces_[face] : nullptr;
    }
    void URLFieldChanged(SoInput* in, SoField* field);
    void URLImageChanged(SoInput* in, ZvBGImage* face);
    static void refetchCB(void* background, SoField* field);
    // Counts faces with images and texture objects again.
    void updateTextureInfo();

    void globalRender(SoGLRenderAction* action, const SbMatrix& worldMatrix) override;
    void notify(SoNotList* list) override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    FieldAccess getFieldAccess(const SoField* field) const override;
    SbBool respondToFieldChange(const ZvNodeChangeData* change, SbPList& changes,
                                int apply) override;

    // The rotation part of a matrix, from its normalised rows.
    static SbBool computeRotation(const SbMatrix& matrix, SbRotation& rotation);

protected:
    ~ZvBackground() override;
    bool readInstance(SoInput* in, unsigned short flags) override;

private:
    void setUp();
    // FALSE with the problem kept when the fields disagree.
    SbBool setUpColorsAndAngles();
    void mergeGeneral();
    void addHorizon();
    void renderBackground(SoGLRenderAction* action, int textured);
    void renderColorSphere();
    void renderTextureCube(SoState* state);
    SbBool respondToColorChange(const ZvNodeChangeData* change, SoMFFloat& angles, SbPList& changes,
                                int apply);
    SbBool respondToAngleChange(const ZvNodeChangeData* change, SoMFColor& colors, SbPList& changes,
                                int apply);

    int state_ = 0;  // 0 not set up, 1 valid, 2 invalid
    SbString* problem_ = nullptr;
    std::vector<float> angles_;
    std::vector<SbColor> colors_;
    int lastTextured_ = FALSE;
    int facesWithImages_ = 0;
    int anyAlpha_ = FALSE;
    int anyNotRGB_ = FALSE;
    int facesWithTextureObjects_ = 0;
    ZvBGImage* faces_[6] = {};
};
