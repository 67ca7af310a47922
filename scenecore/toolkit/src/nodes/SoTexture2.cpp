/*
 * Loads a texture image from a named file or takes it inline, and puts it into the traversal
 * state, as an OpenGL texture when rendering. The filename and image fields each have a sensor: a
 * new name reads the file into image, and a new image clears the name. Each callback detaches the
 * other field's sensor before writing to that field, so the two do not set each other off. Both
 * drop the display list held in texture_, which GLRender rebuilds and keeps for one context and
 * quality.
 */
#include <imageload/YpImage.h>

#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoError.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLDisplayList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoGLTextureImageElement.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTexture2.h>
#include <scenecore/SoTextureImageElement.h>
#include <scenecore/SoTextureOverrideElement.h>
#include <scenecore/SoTextureQualityElement.h>

#include <climits>

#include "SoEnableElements.h"

SO_NODE_SOURCE(SoTexture2, SoNode)

void SoTexture2::initClass() {
    SO_NODE_INIT_CLASS(SoTexture2, SoNode, "Texture2");
    enableElements<SoCallbackAction, SoTextureImageElement, SoTextureOverrideElement>();
    enableElements<SoGLRenderAction, SoGLTextureEnabledElement, SoGLTextureImageElement,
                   SoShapeStyleElement, SoTextureOverrideElement>();
}

SoTexture2::SoTexture2()
    : imageSensor_(new SoFieldSensor(imageChangedCB, this)),
      filenameSensor_(new SoFieldSensor(filenameChangedCB, this)) {
    SO_NODE_CONSTRUCTOR(SoTexture2);
    SO_NODE_ADD_FIELD(filename, (""));
    SO_NODE_ADD_FIELD(image, (SbVec2s(0, 0), 0, nullptr));
    SO_NODE_ADD_FIELD(wrapS, (REPEAT));
    SO_NODE_ADD_FIELD(wrapT, (REPEAT));
    SO_NODE_ADD_FIELD(model, (MODULATE));
    SO_NODE_ADD_FIELD(blendColor, (0.0f, 0.0f, 0.0f));
    SO_NODE_DEFINE_ENUM_VALUE(Wrap, REPEAT);
    SO_NODE_DEFINE_ENUM_VALUE(Wrap, CLAMP);
    SO_NODE_DEFINE_ENUM_VALUE(Model, MODULATE);
    SO_NODE_DEFINE_ENUM_VALUE(Model, DECAL);
    SO_NODE_DEFINE_ENUM_VALUE(Model, BLEND);
    SO_NODE_SET_SF_ENUM_TYPE(wrapS, Wrap);
    SO_NODE_SET_SF_ENUM_TYPE(wrapT, Wrap);
    SO_NODE_SET_SF_ENUM_TYPE(model, Model);
    SO_NODE_IS_BUILT_IN();
    // Changes are handled at once.
    imageSensor_->setPriority(0);
    filenameSensor_->setPriority(0);
    // The sensors are attached after the fields have their defaults, so setting those up runs
    // neither callback.
    imageSensor_->attach(&image);
    filenameSensor_->attach(&filename);
}

SoTexture2::~SoTexture2() {
    releaseTexture();
    delete imageSensor_;
    delete filenameSensor_;
}

// Gives back the reference that GLRender took on the list. Clearing the pointer makes a second
// call do nothing and makes the next textured GLRender build a new list.
void SoTexture2::releaseTexture(SoState* state) {
    if (texture_ == nullptr) return;
    texture_->unref(state);
    texture_ = nullptr;
}

// ---- reading ----------------------------------------------------------------------

SbBool SoTexture2::readImage(const SbString& fname, int& width, int& height, int& numComponents,
                             unsigned char*& bytes) {
    width = height = numComponents = 0;
    bytes = nullptr;
    // An empty name is a success with a 0 by 0 image and null bytes, so clearing the name empties
    // the texture without counting as a failed read.
    if (fname.getLength() == 0) return TRUE;
    // The scene files' search directories apply.
    SoInput in;
    if (!in.openFile(fname.getString(), TRUE)) return FALSE;
    YpImage reader(YpRenderBottomUp);
    // SoInput serves only to find the file. The reader gets the name it settled on, since fname
    // may be relative to a search directory.
    SbBool ok = reader.readImage(std::string(in.getCurFileName())) == YpSuccess;
    in.closeFile();
    // The image field holds sides up to SHRT_MAX and 1 to 4 samples a pixel.
    if (ok &&
        (reader.getWidth() <= 0 || reader.getHeight() <= 0 || reader.getWidth() > SHRT_MAX ||
         reader.getHeight() > SHRT_MAX || reader.getComponents() < 1 || reader.getComponents() > 4))
        ok = FALSE;
    // A width of 40000 ends here; with a 16-bit short, the cast in filenameChangedCB would turn it
    // into -25536.
    if (!ok) return FALSE;
    width = reader.getWidth();
    height = reader.getHeight();
    numComponents = reader.getComponents();
    // The pixel buffer passes to the caller, who must release it with YpImage::freeData.
    bytes = reader.getData();
    return TRUE;
}

bool SoTexture2::readInstance(SoInput* in, unsigned short flags) {
    // The sensor is off while the fields are read. The file is then loaded by one direct call
    // below, where the input is at hand for the error message.
    filenameSensor_->detach();
    bool ok = SoNode::readInstance(in, flags);
    if (ok && !filename.isDefault()) {
        filenameChangedCB(this, nullptr);
        if (!readStatus_)
            SoReadError::post(in, "Could not read texture file %s",
                              filename.getValue().getString());
    }
    filenameSensor_->attach(&filename);
    // A missing image leaves the texture off; the scene still reads.
    return ok;
}

void SoTexture2::filenameChangedCB(void* data, SoSensor*) {
    auto* self = static_cast<SoTexture2*>(data);
    // An ignored name loads nothing and leaves the current image and its list as they are.
    if (self->filename.isIgnored()) {
        self->readStatus_ = FALSE;
        return;
    }
    int width, height, components;
    unsigned char* bytes;
    SbBool ok = readImage(self->filename.getValue(), width, height, components, bytes);
    if (!ok) width = height = components = 0;
    // Only the name is written back: the image stays at its default.
    self->imageSensor_->detach();
    // With the image sensor still attached, this write would run imageChangedCB, which would clear
    // the name just given.
    self->image.setValue(SbVec2s(static_cast<short>(width), static_cast<short>(height)), components,
                         bytes);
    // This must follow setValue, because setting a value takes the field off its default.
    self->image.setDefault(TRUE);
    // The buffer is freed only after setValue has taken the pixels from it.
    if (bytes != nullptr) YpImage::freeData(bytes);
    self->releaseTexture();
    self->imageSensor_->attach(&self->image);
    self->readStatus_ = ok;
}

void SoTexture2::imageChangedCB(void* data, SoSensor*) {
    auto* self = static_cast<SoTexture2*>(data);
    if (self->image.isIgnored()) return;
    // The image given in its place: the file name no longer applies.
    self->filenameSensor_->detach();
    // The name sensor is detached here because an empty name would make filenameChangedCB replace
    // the new image with an empty one.
    self->filename.setValue("");
    self->filename.setDefault(TRUE);
    self->filenameSensor_->attach(&self->filename);
    self->releaseTexture();
}

// ---- actions ----------------------------------------------------------------------

void SoTexture2::doAction(SoAction* action) {
    SoState* state = action->getState();
    // Once a node further up has claimed the image override, later texture nodes leave the state
    // alone.
    if (image.isIgnored() || SoTextureOverrideElement::getImageOverride(state)) return;
    if (isOverride()) SoTextureOverrideElement::setImageOverride(state, TRUE);
    SbVec2s size;
    int components;
    const unsigned char* bytes = image.getValue(size, components);
    SoTextureImageElement::set(state, this, size, components, bytes, wrapS.getValue(),
                               wrapT.getValue(), model.getValue(), blendColor.getValue());
}

void SoTexture2::callback(SoCallbackAction* action) { SoTexture2::doAction(action); }

void SoTexture2::GLRender(SoGLRenderAction* action) {
    SoState* state = action->getState();
    if (image.isIgnored() || SoTextureOverrideElement::getImageOverride(state)) return;
    if (isOverride()) SoTextureOverrideElement::setImageOverride(state, TRUE);
    SbVec2s size;
    int components;
    const unsigned char* bytes = image.getValue(size, components);
    const float quality = SoTextureQualityElement::get(state);
    // An empty image or a quality of 0 turns texturing off rather than leaving the texture of an
    // earlier node in force. The list is kept, so it can serve again if the quality returns to its
    // old value.
    if (quality <= 0.0f || size[0] <= 0 || size[1] <= 0 || components <= 0) {
        SoGLTextureEnabledElement::set(state, FALSE);
        return;
    }
    SoGLTextureEnabledElement::set(state, TRUE);
    // Combinations OpenGL cannot apply: drawn untextured.
    const int textureModel = model.getValue();
    // DECAL needs 3 or 4 components and BLEND needs 1 or 2. A grey image of 1 component under
    // DECAL, or an RGBA one of 4 under BLEND, therefore switches texturing off again.
    if ((textureModel == DECAL && components < 3) || (textureModel == BLEND && components > 2)) {
        SoGLTextureEnabledElement::set(state, FALSE);
        return;
    }
    // A list is valid only in the context it was built for, and its texture depends on the
    // quality, so both must match. A changed image needs no test here, as the sensor callbacks
    // have already dropped the list.
    if (texture_ != nullptr && texture_->getContext() == SoGLCacheContextElement::get(state) &&
        textureQuality_ == quality) {
        SoGLTextureImageElement::set(state, this, size, components, bytes, quality,
                                     wrapS.getValue(), wrapT.getValue(), textureModel,
                                     blendColor.getValue(), texture_);
        return;
    }
    // The old list is released before its pointer is overwritten; otherwise its reference would be
    // lost.
    releaseTexture(state);
    texture_ = SoGLTextureImageElement::set(state, this, size, components, bytes, quality,
                                            wrapS.getValue(), wrapT.getValue(), textureModel,
                                            blendColor.getValue(), nullptr);
    // This reference keeps the list alive between renders and is paired with the unref in
    // releaseTexture.
    if (texture_ != nullptr) texture_->ref();
    textureQuality_ = quality;
}
