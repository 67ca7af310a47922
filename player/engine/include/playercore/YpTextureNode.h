#pragma once
// Base of the texture nodes (ImageTexture, PixelTexture, MovieTexture): the
// repeatS and repeatT fields, the back-end texture object a subclass makes,
// the flag that tells the appearance a new object is there, its component
// count and the live count of the appearances that use it.

#include <playercore/YpNode.h>

#include <vector>

class TeskTexture;
class YpNodeClass;
struct YpClassField;

class YpTextureNode : public YpNode {
public:
    enum { kRepeatS, kRepeatT, kNumTextureFields };
    // Holders hear this when the texture object went away.
    static constexpr uint32_t kTextureChanged = 2;
    static constexpr uint32_t kNoLongerLive = 0x800;

    // Abstract: no factory.
    static const YpNodeClass& nodeClass();

    YpTextureNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpTextureNode() override;

    const YpGuid& getTypeGuid() const override;
    // Falling to no live appearance tells the holders (0x800).
    void setLive(int flag) override;
    // Holders hear that the texture changed; subclasses release their object
    // first.
    void invalidateCache() override;

    virtual void setUpdateFlag(int value) { updateFlag_ = value; }
    // A new texture object waits to be attached.
    virtual int needsUpdate() { return updateFlag_; }
    // Answers the flag and clears it, so a new object is attached once.
    virtual int updateReady();
    // The texture object, possibly made now; null when there is none.
    virtual TeskTexture* getTextureObject() { return textureObject_; }
    // Nonzero: a transparent Shape using the texture is drawn in place
    // rather than sorted.
    virtual int skipsTransparencySort() { return 0; }
    // The texture's number of colour components (0 without texture).
    virtual int getTextureFormat() { return textureFormat_; }

    bool getRepeatS() const;
    bool getRepeatT() const;
    int getLiveCount() const { return liveCount_; }

protected:
    static const std::vector<YpClassField>& textureFields();
    // Releases the texture object and forgets its format.
    void releaseTexture();

    int updateFlag_ = 0;
    int textureFormat_ = 0;
    TeskTexture* textureObject_ = nullptr;  // referenced
    int liveCount_ = 0;
};
