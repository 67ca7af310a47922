#pragma once
// The VRML97 PixelTexture node: a texture whose image stands in the file.

#include <scenecore/SoSFImage.h>
#include <scenecore/ZvTexture.h>

class ZvPixelTexture : public ZvTexture {
    SO_NODE_HEADER(ZvPixelTexture);

public:
    static void initClass();
    ZvPixelTexture();

    SoSFImage image;

    FieldAccess getFieldAccess(const SoField* field) const override;
    // A change of `image` gives the texture the field's own bytes.
    void notify(SoNotList* list) override;
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;

protected:
    ~ZvPixelTexture() override;
    // Fields are read without notification: the image is taken afterwards.
    bool readInstance(SoInput* in, unsigned short flags) override;

private:
    void takeImage();
};
