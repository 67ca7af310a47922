#pragma once
// A 2D texture for the shapes that follow: an image given inline or read
// from a file (searched like scene files), its wrapping and how it combines
// with the material. Rendering makes it a texture object once per context
// and quality, then only binds it.

#include <scenecore/SbString.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSFColor.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSFImage.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSubNode.h>

class SoFieldSensor;
class SoGLDisplayList;
class SoSensor;
class SoState;

class SoTexture2 : public SoNode {
    SO_NODE_HEADER(SoTexture2)

public:
    // The values are OpenGL's own.
    enum Model { MODULATE = 0x2100, DECAL = 0x2101, BLEND = 0x0BE2 };
    enum Wrap { REPEAT = 0x2901, CLAMP = 0x2900 };

    SoSFString filename;
    SoSFImage image;
    SoSFEnum wrapS;
    SoSFEnum wrapT;
    SoSFEnum model;
    SoSFColor blendColor;

    SoTexture2();
    static void initClass();

    // Reads an image file: TRUE with the pixels (bottom row first, the
    // caller frees them with YpImage::freeData) or, for an empty name, with
    // no image; FALSE when it cannot be read.
    static SbBool readImage(const SbString& fname, int& width, int& height, int& numComponents,
                            unsigned char*& bytes);

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;

protected:
    ~SoTexture2() override;

    // A missing image file is reported but does not fail the scene.
    bool readInstance(SoInput* in, unsigned short flags) override;

private:
    static void filenameChangedCB(void* data, SoSensor* sensor);
    static void imageChangedCB(void* data, SoSensor* sensor);
    // Drops the texture object; with a state, deletes it now when its context is current.
    void releaseTexture(SoState* state = nullptr);

    SoFieldSensor* imageSensor_;
    SoFieldSensor* filenameSensor_;
    SbBool readStatus_ = TRUE;
    SoGLDisplayList* texture_ = nullptr;
    float textureQuality_ = 0.0f;
};
