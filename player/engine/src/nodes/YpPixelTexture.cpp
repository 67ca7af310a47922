/*
 * Turns the pixels of an image field into a texture object. buildTexture() runs at initialization
 * and on each image change, and getTextureObject() runs it again whenever no texture exists, for
 * example after invalidateCache() or when no renderer was available earlier.
 */
#include <playercore/YpPixelTexture.h>

#include "NodeLog.h"
#include "render/ImageApi.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpSFields.h>

#include <renderutil/TeskTexture.h>

namespace {
constexpr uint32_t kMsgTextureFailed = 0x80000547;

// Keeps a pixel store referenced while its bytes are read.
struct HeldPixels {
    explicit HeldPixels(YpImageData* d) : data(d) {
        if (data) data->ref();
    }
    ~HeldPixels() {
        if (data) data->unref();
    }
    // A copy would release the same reference twice, so copying is ruled out.
    HeldPixels(const HeldPixels&) = delete;
    HeldPixels& operator=(const HeldPixels&) = delete;
    YpImageData* data;
};
}  // namespace

const YpNodeClass& YpPixelTexture::nodeClass() {
    static const YpNodeClass c("YpPixelTexture", ypNodeClassGuid(0x6B), &YpTextureNode::nodeClass(),
                               {{"image", kYpSFImage, kYpKindExposedField, "0 0 0"}});
    return c;
}

YpNode* YpPixelTexture::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpPixelTexture>(block, type, scene);
}

YpNode* createYpPixelTexture(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpPixelTexture::create(block, type, scene);
}

YpPixelTexture::YpPixelTexture(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpTextureNode(block, type, scene) {}

const YpGuid& YpPixelTexture::getTypeGuid() const { return nodeClass().getGuid(); }

void YpPixelTexture::initialize(YpExecutionContext*) { buildTexture(); }

int YpPixelTexture::eventInChanged(int fieldIndex) {
    if (fieldIndex == classFieldIndex(kImage)) {
        buildTexture();
        // As a texture change: an appearance that had no texture object yet
        // attaches the new one.
        YpNode::childChanged(kTextureChanged, this);
        if (getScene()) getScene()->requestRedraw(0);
    }
    return 1;
}

// Drops the texture, which getTextureObject() then rebuilds on demand from the field.
void YpPixelTexture::invalidateCache() {
    releaseTexture();
    YpTextureNode::invalidateCache();
}

// May still return null, for an empty image or a missing renderer; each such call tries again.
TeskTexture* YpPixelTexture::getTextureObject() {
    if (!textureObject_) buildTexture();
    return textureObject_;
}

void YpPixelTexture::buildTexture() {
    // The old texture goes first, so an image that has become empty leaves none behind.
    releaseTexture();
    auto* field = static_cast<YpSFImage*>(currentClassField(kImage));
    // Held in a local object so that every return below gives the reference back.
    HeldPixels held(field->value.getData());
    YpImageData* data = held.data;
    // The default image "0 0 0" ends here: no size means no texture, and that is not an error.
    if (!data || data->getWidth() == 0 || data->getHeight() == 0 || data->getComponents() == 0)
        return;
    uint8_t* pixels = data->getPixels();
    // Without a renderer there is nothing to make the texture with yet; the
    // next use tries again.
    YpRenderAction* action = getScene() ? getScene()->getRenderAction() : nullptr;
    if (!pixels || !action) return;
    const int32_t components = data->getComponents();
    // Component counts 1, 2 and 4 pass through; 3 and any other count are described as YpRGB.
    YpImage image(YpRenderBottomUp, pixels, data->getWidth(), data->getHeight(),
                  components == 1 || components == 2 || components == 4 ? components : YpRGB, 1);
    textureObject_ = action->createTexture(&image);
    if (!textureObject_) {
        nodeWarning(kMsgTextureFailed, "Error creating PixelTexture.");
        return;
    }
    // Taken from the image and not from the field, whose count may have been replaced by YpRGB
    // above.
    textureFormat_ = image.getComponents();
    updateFlag_ = 1;
}
