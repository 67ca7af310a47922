/*
 * Supplies its base class with the pixels that ZvImageData fetches for url. A change of url only
 * queues a refetch with ZvDB; the queued callback, like reading url from a file, runs
 * URLFieldChanged, which fetches and lets holdData swap the shared data. When that data reports a
 * change, dataChanged passes its pixels, or an empty image, to setImage and notifies.
 */
#include <scenecore/SoNotification.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvImageData.h>
#include <scenecore/ZvImageTexture.h>

SO_NODE_SOURCE(ZvImageTexture, ZvTexture);

void ZvImageTexture::initClass() { SO_NODE_INIT_CLASS(ZvImageTexture, ZvTexture, "ImageTexture"); }

ZvImageTexture::ZvImageTexture() {
    SO_NODE_CONSTRUCTOR(ZvImageTexture);
    SO_NODE_ADD_FIELD(url, (""));
    // Empties the one-string default, then restores the default flag, which readInstance tests to
    // tell whether a file gave any url.
    url.setNum(0);
    url.setDefault(TRUE);
}

ZvImageTexture::~ZvImageTexture() {
    // Cancels a queued refetch first, so refetchCB cannot be called with a destroyed node.
    ZvDB::removeFieldsToRefetch(this);
    if (data_ != nullptr) {
        data_->removeChangeCallback(dataChangedCB, this);
        data_->unref();
        data_ = nullptr;
    }
}

ZvNode::FieldAccess ZvImageTexture::getFieldAccess(const SoField* field) const {
    if (field == &url) return EXPOSED_FIELD;
    return ZvTexture::getFieldAccess(field);
}

bool ZvImageTexture::readInstance(SoInput* in, unsigned short flags) {
    const bool ok = ZvTexture::readInstance(in, flags);
    if (ok && !url.isDefault()) URLFieldChanged(in);
    return ok;
}

// Takes over one reference that the caller already holds and drops the one on the old data; null
// leaves the node without an image.
void ZvImageTexture::holdData(ZvImageData* data) {
    if (data_ != nullptr) {
        data_->removeChangeCallback(dataChangedCB, this);
        data_->unref();
    }
    data_ = data;
    if (data_ != nullptr) data_->addChangeCallback(dataChangedCB, this);
    dataChanged(data_ != nullptr);
}

void ZvImageTexture::URLFieldChanged(SoInput* in) {
    ZvImageData* fetched = ZvImageData::fetch(this, url, in);
    if (fetched == data_) {
        // Already held: the fetch's reference is one too many.
        if (fetched != nullptr) fetched->unref();
        return;
    }
    holdData(fetched);
}

void ZvImageTexture::dataChanged(int available) {
    // Sizes beyond what the texture can hold count as no image.
    const bool fits = data_ != nullptr && data_->width > 0 && data_->width <= 32767 &&
                      data_->height > 0 && data_->height <= 32767;
    // 32767 is the largest short, the type SbVec2s stores; a width of 40000 therefore gives an
    // empty image.
    if (available && fits && data_->pixels != nullptr)
        setImage(SbVec2s(static_cast<short>(data_->width), static_cast<short>(data_->height)),
                 data_->components, data_->pixels);
    else
        setImage(SbVec2s(0, 0), 0, nullptr);
    startNotify();
}

void ZvImageTexture::refetchCB(void* texture, SoField*) {
    static_cast<ZvImageTexture*>(texture)->URLFieldChanged(nullptr);
}

void ZvImageTexture::dataChangedCB(void* texture, int available) {
    static_cast<ZvImageTexture*>(texture)->dataChanged(available);
}

void ZvImageTexture::notify(SoNotList* list) {
    if (!isNotifyEnabled()) return;
    const SoNotRec* last = list != nullptr ? list->getLastRec() : nullptr;
    if (last != nullptr && last->getBase() == this && list->getLastField() == &url)
        ZvDB::addFieldToRefetch(&url, refetchCB, this);
    ZvTexture::notify(list);
}

void ZvImageTexture::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    ZvTexture::copyContents(from, copyConnections);
    const auto* source = static_cast<const ZvImageTexture*>(from);
    if (data_ != nullptr || source->data_ == nullptr) return;
    // holdData takes over a reference, so the copy needs one of its own on the shared data.
    source->data_->ref();
    holdData(source->data_);
}
