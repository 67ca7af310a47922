#pragma once
// The VRML97 ImageTexture: a texture from an image file. One fetched image
// per URL is shared with every other user of that URL; the texture
// refreshes itself when the image arrives or changes.

#include <scenecore/SoMFString.h>
#include <scenecore/ZvTexture.h>

class SoInput;
class ZvImageData;

class ZvImageTexture : public ZvTexture {
    SO_NODE_HEADER(ZvImageTexture);

public:
    static void initClass();
    ZvImageTexture();

    SoMFString url;

    ZvImageData* getImageData() const { return data_; }

    void notify(SoNotList* list) override;
    void copyContents(const SoFieldContainer* from, SbBool copyConnections) override;
    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvImageTexture() override;
    bool readInstance(SoInput* in, unsigned short flags) override;

private:
    void URLFieldChanged(SoInput* in);
    void dataChanged(int available);
    // Holds `data` (whose reference it takes) in place of the current one.
    void holdData(ZvImageData* data);
    static void refetchCB(void* texture, SoField* field);
    static void dataChangedCB(void* texture, int available);

    ZvImageData* data_ = nullptr;
};
