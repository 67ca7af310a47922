#pragma once
// Base of the VRML97 texture nodes. Subclasses hand it their image with
// setImage; rendering gives the image to the toolkit's texture image
// element, tells the material element whether the texture replaces the
// diffuse colour or carries alpha, and keeps the texture object made for
// the current cache context and texture quality.

#include <scenecore/SbVec2s.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/ZvNode.h>

class SoGLDisplayList;
class SoState;

class ZvTexture : public ZvNode {
    SO_NODE_ABSTRACT_HEADER(ZvTexture);

public:
    static void initClass();

    SoSFBool repeatS;
    SoSFBool repeatT;

    // The bytes are not copied: the subclass keeps them alive while they
    // are set. Drops the texture object.
    void setImage(const SbVec2s& size, int numComponents, const unsigned char* bytes);
    const SbVec2s& getSize() const { return imageSize_; }
    int getNumComponents() const { return numComponents_; }
    // Only images with an alpha channel can let the shape show through.
    SbBool mayBeTransparent() const { return numComponents_ == 2 || numComponents_ == 4; }
    const unsigned char* getImageBytes() const { return imageBytes_; }
    SbBool hasImage() const { return imageBytes_ != nullptr; }
    // The texture object kept from the last render, or null.
    SoGLDisplayList* getDisplayList() const { return displayList_; }

    FieldAccess getFieldAccess(const SoField* field) const override;
    void notify(SoNotList* list) override;
    void GLRenderChildren(SoGLRenderAction* action) override;

protected:
    ZvTexture();
    ~ZvTexture() override;

private:
    void releaseDisplayList(SoState* state = nullptr);

    SbVec2s imageSize_{0, 0};
    int numComponents_ = 0;
    const unsigned char* imageBytes_ = nullptr;
    SoGLDisplayList* displayList_ = nullptr;
    float displayListQuality_ = 0.0f;
};
