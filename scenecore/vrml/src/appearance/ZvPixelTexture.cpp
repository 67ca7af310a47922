/*
 * Passes the pixels of the image field to the base class, which keeps a pointer to them, not a
 * copy. takeImage is therefore repeated after a change of the field, a copy and a read.
 */
#include <scenecore/SoNotification.h>
#include <scenecore/ZvPixelTexture.h>

SO_NODE_SOURCE(ZvPixelTexture, ZvTexture);

void ZvPixelTexture::initClass() { SO_NODE_INIT_CLASS(ZvPixelTexture, ZvTexture, "PixelTexture"); }

ZvPixelTexture::ZvPixelTexture() {
    SO_NODE_CONSTRUCTOR(ZvPixelTexture);
    SO_NODE_ADD_FIELD(image, (SbVec2s(0, 0), 0, nullptr));
}

ZvPixelTexture::~ZvPixelTexture() = default;

ZvNode::FieldAccess ZvPixelTexture::getFieldAccess(const SoField* field) const {
    if (field == &image) return EXPOSED_FIELD;
    return ZvTexture::getFieldAccess(field);
}

void ZvPixelTexture::takeImage() {
    SbVec2s size;
    int components = 0;
    const unsigned char* bytes = image.getValue(size, components);
    setImage(size, components, bytes);
}

void ZvPixelTexture::notify(SoNotList* list) {
    // The new pixels are taken before the base class passes the notification on, so what hears of
    // the change finds the new image.
    const SoNotRec* last = list->getLastRec();
    if (last != nullptr && last->getType() == SoNotRec::CONTAINER && last->getBase() == this &&
        list->getLastField() == &image)
        takeImage();
    ZvTexture::notify(list);
}

void ZvPixelTexture::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    ZvTexture::copyContents(from, copyConnections);
    takeImage();
}

bool ZvPixelTexture::readInstance(SoInput* in, unsigned short flags) {
    const bool ok = ZvTexture::readInstance(in, flags);
    // Runs even after a failed read, which may have changed the field already.
    takeImage();
    return ok;
}
