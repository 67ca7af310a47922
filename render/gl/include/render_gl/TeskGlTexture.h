#pragma once
// The texture (render object type 2) of the OpenGL back-end: it turns the
// player's pixels into a layout OpenGL 1.1 takes (byte order, alpha from a
// key or a threshold), keeps them until they are in an OpenGL texture
// object, and binds that object when a material using it is applied.
// Streaming textures keep a buffer the player writes each frame into.

#include <renderutil/TeskTexture.h>

#include <platformgl/Gl.h>

#include <cstdint>
#include <vector>

class TeskGlTexture : public TeskTexture {
public:
    // The largest pixel buffer accepted, in bytes.
    static constexpr int64_t kMaxBytes = 0x7FFFFFFF;

    TeskGlTexture();

    bool setImage(const TeskImage* image) override;
    void setUseListener(TeskUseListener* listener) override { listener_ = listener; }
    void rearmUseNotification() override { notified_ = false; }
    void setRepeat(bool s, bool t) override;
    bool allocate(const TeskImage* image) override;
    bool lock(uint8_t** pixels) override;
    bool unlock() override;
    int32_t use(TeskView* view) override;

    // A background draws its textures with GL_NEAREST from now on.
    void forceNearest() {
        forcedNearest_ = true;
        filter_ = GL_NEAREST;
    }

    int getComponents() const { return components_; }
    bool hasBinaryAlpha() const { return binaryAlpha_; }
    GLenum getFilter() const { return filter_; }
    GLenum getPixelFormat() const { return pixelFormat_; }
    GLuint getName() const { return name_; }
    // The converted pixels while they wait for an upload (or always, when
    // streaming); empty otherwise.
    const std::vector<uint8_t>& getPixels() const { return pixels_; }

private:
    void clearImage();
    // Components, OpenGL format and binary alpha of a layout code; false
    // for a refused code.
    bool takeFormat(int32_t code);
    bool takeSize(const TeskImage& image);
    void chooseFilter();
    void upload(bool isNew, bool bindFailed);

    bool binaryAlpha_ = false;
    bool notified_ = false;
    bool uploadPending_ = true;
    bool imageChanged_ = false;  // the next upload specifies the image anew
    bool bgra_ = false;          // "GL_EXT_bgra" is offered
    bool streaming_ = false;
    bool forcedNearest_ = false;
    bool needsConversion_ = false;
    int components_ = 0;
    GLenum pixelFormat_ = GL_INTENSITY;
    GLenum repeatS_ = GL_REPEAT;
    GLenum repeatT_ = GL_REPEAT;
    GLuint name_ = 0;
    GLenum hintInForce_ = 0;
    GLenum filter_ = GL_LINEAR;
    TeskUseListener* listener_ = nullptr;
    std::vector<uint8_t> pixels_;
    int32_t width_ = 0, height_ = 0, rowBytes_ = 0, format_ = 0, threshold_ = 128;
};
