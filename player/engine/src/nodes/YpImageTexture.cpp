#include <playercore/YpImageTexture.h>

#include "NodeFieldValues.h"
#include "NodeLog.h"
#include "render/ImageApi.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpFetch.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpTransactionSource.h>
#include <playercore/YpUrlFetch.h>

#include <renderutil/TeskTexture.h>

#include <memory>
#include <mutex>

namespace {
constexpr uint32_t kMsgUnknownFormat = 0x80000515;
constexpr uint32_t kMsgReadFailed = 0x80000516;
constexpr uint32_t kMsgTextureFailed = 0xC0000501;
constexpr uint32_t kMsgRereadFailed = 0xC00004FF;
}  // namespace

// Hears the fetches of one url list on the fetcher's threads and decodes the
// image there; the decoded image goes to the manager thread, where the node
// (while it lives) makes the texture. Reference counted apart from the node,
// so a fetch that ends while the node goes away finds it still there.
class YpImageTexture::Loader : public YpFetchAuditor,
                               public YpTransactionSource,
                               public YpRefCount {
public:
    Loader(YpImageTexture* node, YpExecutionContext* scene) : node_(node), scene_(scene) {}
    ~Loader() override {
        if (urlFetch_) urlFetch_->unref();
        dropKept();
    }

    void start(const YpString* urls, int count, int baseUrlIndex) {
        urlFetch_ = new YpUrlFetch(scene_, this, urls, count, "", baseUrlIndex);
        urlFetch_->ref();
        urlFetch_->start();
    }
    // The node goes away (manager thread): nothing reaches it any more.
    void close() {
        node_ = nullptr;
        if (urlFetch_) urlFetch_->close();
        abortAll();
    }

    int fetchStarted(YpFetch* fetch) override {
        formatState_ = -1;
        // An image announced as a world would be refused for lack of a
        // VRML header.
        if (fetch->getMimeType() == "model/vrml") fetch->setMimeType("image");
        return 1;
    }

    int fetchData(const char* bytes, int length, YpFetch* fetch) override {
        if (formatState_ != -1) return formatState_;
        formatState_ = YpImage::knownFormat(bytes, length) ? 1 : 0;
        if (formatState_ == 0)
            nodeWarning(kMsgUnknownFormat, "Unknown image format '%s'",
                        fetch->getURL().getString());
        return formatState_;
    }

    int fetchDone(int failed, YpFetch* fetch) override {
        if (failed) return 0;
        // Alive for the call, whatever the node does meanwhile.
        ref();
        const int accepted = readImage(fetch);
        unref();
        return accepted;
    }

    int fetchAbandoned() override { return 1; }

    // Manager thread: the decoded image becomes the node's texture.
    int handleCall(uint32_t) override {
        std::unique_ptr<YpImage> image;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            image = std::move(ready_);
        }
        return node_ && image && node_->makeTexture(image.get());
    }

    // The kept file, referenced for the caller; null when none.
    YpFetch* keptFile() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (kept_) kept_->ref();
        return kept_;
    }
    void dropKept() { keep(nullptr); }

private:
    // Keeps the file, decodes it and hands the image to the manager thread;
    // 1 when it went.
    int readImage(YpFetch* fetch) {
        keep(fetch);
        auto image = std::make_unique<YpImage>(YpRenderBottomUp);
        if (ypReadImageFile(*image, fetch->getFileName().getString()) != YpSuccess) {
            dropKept();
            nodeWarning(kMsgReadFailed, "Error reading image %s", fetch->getURL().getString());
            return 0;
        }
        YpTransactionManager* manager = scene_ ? scene_->getTransactionManager() : nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ready_ = std::move(image);
        }
        // The image is handed over rather than waited for: the manager thread
        // may be the one taking the node away.
        return !ypFailed(submitCall(manager, 0, 0));
    }

    void keep(YpFetch* fetch) {
        if (fetch) fetch->ref();
        YpFetch* old = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            old = kept_;
            kept_ = fetch;
        }
        if (old) old->unref();
    }

    YpImageTexture* node_;  // manager thread only
    YpExecutionContext* scene_;
    YpUrlFetch* urlFetch_ = nullptr;
    std::mutex mutex_;
    YpFetch* kept_ = nullptr;
    std::unique_ptr<YpImage> ready_;
    std::atomic<int> formatState_{-1};
};

const YpNodeClass& YpImageTexture::nodeClass() {
    static const YpNodeClass c("YpImageTexture", ypNodeClassGuid(0x77), &YpTextureNode::nodeClass(),
                               {{"url", kYpMFString, kYpKindExposedField, nullptr}});
    return c;
}

YpNode* YpImageTexture::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpImageTexture>(block, type, scene);
}

YpNode* createYpImageTexture(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpImageTexture::create(block, type, scene);
}

YpImageTexture::YpImageTexture(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpTextureNode(block, type, scene), baseUrlIndex_(scene ? scene->getBaseURLIndex() : -1) {}

YpImageTexture::~YpImageTexture() { stopFetching(); }

const YpGuid& YpImageTexture::getTypeGuid() const { return nodeClass().getGuid(); }

void YpImageTexture::initialize(YpExecutionContext*) { startFetching(); }

int YpImageTexture::eventInChanged(int fieldIndex) {
    if (fieldIndex != classFieldIndex(kUrl)) return 1;
    YpMFString* urls = listField<YpMFString>(this, kUrl);
    std::vector<std::string> list;
    for (int i = 0; i < urls->getCount(); ++i) list.emplace_back(urls->getValues()[i].getString());
    if (loader_ && list == fetchedUrls_) return 1;
    stopFetching();
    startFetching();
    return 1;
}

void YpImageTexture::startFetching() {
    YpMFString* urls = listField<YpMFString>(this, kUrl);
    if (textureObject_) {
        releaseTexture();
        updateFlag_ = 1;
        imageProperty_ = 0;
        YpNode::childChanged(kTextureChanged, this);
        if (getScene()) getScene()->requestRedraw(0);
    }
    fetchedUrls_.clear();
    for (int i = 0; i < urls->getCount(); ++i)
        fetchedUrls_.emplace_back(urls->getValues()[i].getString());
    loader_ = new Loader(this, getScene());
    loader_->ref();
    loader_->start(urls->getValues(), urls->getCount(), baseUrlIndex_);
}

void YpImageTexture::stopFetching() {
    if (!loader_) return;
    loader_->close();
    loader_->unref();
    loader_ = nullptr;
}

void YpImageTexture::invalidateCache() {
    releaseTexture();
    YpTextureNode::invalidateCache();
}

TeskTexture* YpImageTexture::getTextureObject() {
    if (textureObject_ || !loader_) return textureObject_;
    YpFetch* kept = loader_->keptFile();
    if (!kept) return nullptr;
    YpImage image(YpRenderBottomUp);
    if (ypReadImageFile(image, kept->getFileName().getString()) == YpSuccess) {
        makeTexture(&image);
    } else {
        loader_->dropKept();
        nodeError(kMsgRereadFailed, "Error reading image");
    }
    kept->unref();
    return textureObject_;
}

bool YpImageTexture::makeTexture(YpImage* image) {
    releaseTexture();
    // Without a renderer the kept file serves when one asks for the texture.
    YpRenderAction* action = getScene() ? getScene()->getRenderAction() : nullptr;
    if (!action) return false;
    textureObject_ = action->createTexture(image);
    if (!textureObject_) {
        nodeError(kMsgTextureFailed, "Error adding texture.");
        imageProperty_ = 0;
        return false;
    }
    imageProperty_ = image->getProperty(YpAllOrNothingAlpha) ? 1 : 0;
    textureFormat_ = image->getComponents();
    updateFlag_ = 1;
    YpNode::childChanged(kTextureChanged, this);
    if (getScene()) getScene()->requestRedraw(0);
    return true;
}
