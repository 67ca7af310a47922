#pragma once
// The VRML97 PixelTexture: a texture whose image is given inline as an
// SFImage. The texture object is made through the scene's render action when
// the node starts, when the texture is asked for and none exists, and
// whenever the image changes.

#include <playercore/YpTextureNode.h>

class YpPixelTexture : public YpTextureNode {
public:
    enum { kImage = kNumTextureFields };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpPixelTexture(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    int eventInChanged(int fieldIndex) override;
    void invalidateCache() override;
    TeskTexture* getTextureObject() override;

private:
    void buildTexture();
};

extern "C" YpNode* createYpPixelTexture(YpNodeFields* block, YpNodeType* type,
                                        YpExecutionContext* scene);
