#pragma once
// The VRML97 ImageTexture: fetches the first usable image of its url list,
// decodes it as the file arrives and has the scene's render action make the
// texture on the manager thread. It keeps the downloaded file, so the
// texture is made again without a download after the renderer discarded it.

#include <playercore/YpTextureNode.h>

#include <string>
#include <vector>

class YpImage;

class YpImageTexture : public YpTextureNode {
public:
    enum { kUrl = kNumTextureFields };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpImageTexture(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpImageTexture() override;

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    // A different url list fetches again; the same list does nothing.
    int eventInChanged(int fieldIndex) override;
    // Releases the texture object; the kept file stays.
    void invalidateCache() override;
    // Made again from the kept file when there is none.
    TeskTexture* getTextureObject() override;
    // The image's alpha is all or nothing: no sorting needed.
    int skipsTransparencySort() override { return imageProperty_; }

private:
    class Loader;
    friend class Loader;

    void startFetching();
    void stopFetching();
    // The texture from a decoded image (manager thread); false when none was
    // made.
    bool makeTexture(YpImage* image);

    int baseUrlIndex_ = -1;
    int imageProperty_ = 0;
    Loader* loader_ = nullptr;  // referenced
    std::vector<std::string> fetchedUrls_;
};

extern "C" YpNode* createYpImageTexture(YpNodeFields* block, YpNodeType* type,
                                        YpExecutionContext* scene);
