/*
 * Turns pixels in the accepted layouts into bytes OpenGL takes and feeds a texture object with
 * them. setImage converts a caller's image at once, while allocate makes an empty buffer that the
 * caller refills between lock and unlock, with unlock converting in place. These calls only mark
 * work through imageChanged_ and uploadPending_; use creates and binds the texture and lets upload
 * send the bytes. A static image's buffer is released after a successful upload, a streaming one
 * is kept. Both use and allocate need a current OpenGL context.
 */
#include <render_gl/TeskGlTexture.h>

#include <render_gl/TeskGlView.h>

#include <initializer_list>
#include <new>

namespace {

// Bytes one source pixel occupies, by layout code (11 is refused).
const int kSourceBytes[14] = {1, 3, 4, 4, 2, 4, 4, 2, 4, 4, 3, 0, 1, 1};

bool codeAccepted(int32_t code) { return code >= 0 && code <= 13 && code != TESK_PIXELS_REFUSED; }

// The threshold itself counts as opaque: with 128, alpha 128 gives 255 and 127 gives 0.
uint8_t binary(uint8_t alpha, int32_t threshold) { return alpha >= threshold ? 255 : 0; }

// Converts one pixel. Every source byte is read before any is written, so
// src and dst may be the same place (in-place conversion of frames).
void convertPixel(int32_t code, const uint8_t* src, uint8_t* dst, int32_t threshold,
                  bool bgraKnown) {
    uint8_t s[4] = {};
    for (int i = 0; i < kSourceBytes[code]; ++i) s[i] = src[i];
    auto put = [dst](std::initializer_list<uint8_t> bytes) {
        int i = 0;
        for (uint8_t b : bytes) dst[i++] = b;
    };
    switch (code) {
        case TESK_PIXELS_L: put({s[0]}); break;
        case TESK_PIXELS_RGB: put({s[0], s[1], s[2]}); break;
        case TESK_PIXELS_RGBA: put({s[0], s[1], s[2], s[3]}); break;
        case TESK_PIXELS_ARGB: put({s[1], s[2], s[3], s[0]}); break;
        case TESK_PIXELS_LA: put({s[0], s[1]}); break;
        case TESK_PIXELS_RGBA_BINARY: put({s[0], s[1], s[2], binary(s[3], threshold)}); break;
        case TESK_PIXELS_ARGB_BINARY: put({s[1], s[2], s[3], binary(s[0], threshold)}); break;
        case TESK_PIXELS_LA_BINARY: put({s[0], binary(s[1], threshold)}); break;
        // With GL_EXT_bgra the bytes keep their order and takeFormat names a BGRA format;
        // otherwise red and blue are swapped here. The two choices must agree, or the colours come
        // out exchanged.
        case TESK_PIXELS_BGRA:
            if (bgraKnown)
                put({s[0], s[1], s[2], s[3]});
            else
                put({s[2], s[1], s[0], s[3]});
            break;
        case TESK_PIXELS_BGRX_KEYED:
            put({s[2], s[1], s[0], uint8_t(s[0] || s[1] || s[2] ? 255 : 0)});
            break;
        case TESK_PIXELS_BGR:
            if (bgraKnown)
                put({s[0], s[1], s[2]});
            else
                put({s[2], s[1], s[0]});
            break;
        // The top three bits become green and the low five blue: byte 101 gives green 3 * 4 = 12
        // and blue 5 * 8 = 40.
        case TESK_PIXELS_PACKED_GB:
            put({0, uint8_t((s[0] >> 5) * 4), uint8_t((s[0] & 31) * 8)});
            break;
        case TESK_PIXELS_PACKED_GB_KEYED:
            if (s[0] == 0)
                put({0, 0, 0, 0});
            else
                put({0, uint8_t((s[0] >> 5) * 4), uint8_t((s[0] & 31) * 8), 255});
            break;
        default: break;
    }
}

}  // namespace

TeskGlTexture::TeskGlTexture() = default;

// Leaves the texture name, the repeat modes and bgra_ alone, so a later image can go into the same
// texture object.
void TeskGlTexture::clearImage() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    binaryAlpha_ = false;
    streaming_ = false;
    needsConversion_ = false;
    components_ = 0;
    width_ = height_ = rowBytes_ = format_ = 0;
    threshold_ = 128;
    pixelFormat_ = GL_INTENSITY;
}

// Must run before takeSize, which multiplies by the components_ chosen here. The table describes
// pixels after convertPixel, so ARGB is listed as GL_RGBA.
bool TeskGlTexture::takeFormat(int32_t code) {
    if (!codeAccepted(code)) return false;
    static const struct {
        int components;
        GLenum format;
        bool binaryAlpha;
    } formats[14] = {{1, GL_LUMINANCE, false},
                     {3, GL_RGB, false},
                     {4, GL_RGBA, false},
                     {4, GL_RGBA, false},
                     {2, GL_LUMINANCE_ALPHA, false},
                     {4, GL_RGBA, true},
                     {4, GL_RGBA, true},
                     {2, GL_LUMINANCE_ALPHA, true},
                     {4, GL_RGBA, false},
                     {4, GL_RGBA, true},
                     {3, GL_RGB, false},
                     {0, 0, false},
                     {3, GL_RGB, false},
                     {4, GL_RGBA, true}};
    components_ = formats[code].components;
    pixelFormat_ = formats[code].format;
    binaryAlpha_ = formats[code].binaryAlpha;
    if (bgra_ && code == TESK_PIXELS_BGRA) pixelFormat_ = GL_BGRA_EXT;
    if (bgra_ && code == TESK_PIXELS_BGR) pixelFormat_ = GL_BGR_EXT;
    return true;
}

// The buffer's size is worked out in 64 bits and refused above 2^31 - 1
// bytes: a large width times height must not wrap into a small buffer.
bool TeskGlTexture::takeSize(const TeskImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    int64_t bytes = int64_t(components_) * image.width * image.height;
    if (bytes > kMaxBytes) return false;
    try {
        pixels_.assign(size_t(bytes), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    width_ = image.width;
    height_ = image.height;
    rowBytes_ = image.rowBytes;
    format_ = image.format;
    threshold_ = image.threshold;
    return true;
}

// Linear filtering would mix alphas of 0 and 255 into values between, so binary alpha stays at
// nearest, as does an image with a side under 32, such as 64 x 16. Zeroing hintInForce_ makes the
// next use set the filter again, since OpenGL's hints are not 0.
void TeskGlTexture::chooseFilter() {
    bool smooth = !forcedNearest_ && !binaryAlpha_ && width_ >= 32 && height_ >= 32;
    filter_ = smooth ? GL_LINEAR : GL_NEAREST;
    hintInForce_ = 0;
    notified_ = false;
}

// The source must be tightly packed, as pixels are found by index alone. They are copied, so the
// caller need not keep them. On failure the former image is gone too.
bool TeskGlTexture::setImage(const TeskImage* image) {
    clearImage();
    if (!image || !image->pixels || !takeFormat(image->format) || !takeSize(*image)) {
        clearImage();
        return false;
    }
    const uint8_t* src = image->pixels;
    uint8_t* dst = pixels_.data();
    size_t count = size_t(width_) * size_t(height_);
    for (size_t i = 0; i < count; ++i)
        convertPixel(format_, src + i * kSourceBytes[format_], dst + i * components_, threshold_,
                     bgra_);
    chooseFilter();
    // New pixels reach OpenGL at the next use, also into an existing texture.
    uploadPending_ = true;
    imageChanged_ = true;
    return true;
}

// The image supplies only layout, size and threshold; its pixels are not read. The upload is left
// for unlock to request, since the buffer holds zeros until the caller fills it.
bool TeskGlTexture::allocate(const TeskImage* image) {
    clearImage();
    const GLubyte* extensions = gl::GetString(GL_EXTENSIONS);
    bgra_ = plat::glHasExtension(reinterpret_cast<const char*>(extensions), "GL_EXT_bgra");
    if (!image || !takeFormat(image->format) || !takeSize(*image)) {
        clearImage();
        return false;
    }
    int32_t code = image->format;
    needsConversion_ = !(code == TESK_PIXELS_L || code == TESK_PIXELS_RGB ||
                         code == TESK_PIXELS_RGBA || code == TESK_PIXELS_LA ||
                         (bgra_ && (code == TESK_PIXELS_BGRA || code == TESK_PIXELS_BGR)));
    streaming_ = true;
    chooseFilter();
    imageChanged_ = true;
    return true;
}

void TeskGlTexture::setRepeat(bool s, bool t) {
    repeatS_ = s ? GL_REPEAT : GL_CLAMP;
    repeatT_ = t ? GL_REPEAT : GL_CLAMP;
}

// Gives out the buffer itself, so the pointer is no longer valid after the next setImage or
// allocate. A static image already uploaded has no buffer left: the pointer is then null and the
// result false.
bool TeskGlTexture::lock(uint8_t** pixels) {
    if (!pixels) return false;
    *pixels = pixels_.empty() ? nullptr : pixels_.data();
    return *pixels != nullptr;
}

// When conversion is needed, the whole buffer must hold fresh source pixels: a second unlock
// without a refill would convert bytes already converted.
bool TeskGlTexture::unlock() {
    if (needsConversion_ && !pixels_.empty()) {
        // Layouts that grow (one byte to three or four) are converted from
        // the last pixel back, so no source byte is overwritten unread.
        size_t count = size_t(width_) * size_t(height_);
        int in = kSourceBytes[format_];
        uint8_t* p = pixels_.data();
        // Going forward with one byte to three, pixel 0 would write bytes 0 to 2 and destroy the
        // sources of pixels 1 and 2.
        if (in < components_) {
            for (size_t i = count; i-- > 0;)
                convertPixel(format_, p + i * in, p + i * components_, threshold_, bgra_);
        } else {
            for (size_t i = 0; i < count; ++i)
                convertPixel(format_, p + i * in, p + i * components_, threshold_, bgra_);
        }
    }
    uploadPending_ = true;
    return true;
}

int32_t TeskGlTexture::use(TeskView* view) {
    if (!notified_ && listener_) {
        notified_ = true;
        listener_->notify(8);
    }
    bool isNew = false;
    if (!name_) {
        if (pixels_.empty()) return 0;
        gl::GenTextures(1, &name_);
        if (gl::GetError() == GL_NO_ERROR) {
            uploadPending_ = true;
            isNew = true;
        }
    }
    gl::BindTexture(GL_TEXTURE_2D, name_);
    bool bindFailed = gl::GetError() != GL_NO_ERROR || name_ == 0;

    auto* glView = dynamic_cast<TeskGlView*>(view);
    GLenum hint = glView ? glView->getTextureFilterHint() : GLenum(GL_FASTEST);
    // An upload must set the filter even if the hint is unchanged: OpenGL's default minifying
    // filter expects mipmaps, and only level 0 is sent.
    if (hint != hintInForce_ || uploadPending_) {
        hintInForce_ = hint;
        GLint filter = hint == GL_FASTEST || filter_ == GL_NEAREST ? GL_NEAREST : GL_LINEAR;
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    if (uploadPending_) upload(isNew, bindFailed);
    if (view) view->setBoundTexture(this);
    return 1;
}

void TeskGlTexture::upload(bool isNew, bool bindFailed) {
    gl::TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(repeatS_));
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(repeatT_));
    if (!pixels_.empty()) {
        // glTexImage2D defines size and storage; later frames of the same image only replace the
        // contents. Rows go out without padding, which relies on the unpack alignment of 1 that
        // the view sets.
        if (isNew || imageChanged_)
            gl::TexImage2D(GL_TEXTURE_2D, 0, components_, width_, height_, 0, pixelFormat_,
                           GL_UNSIGNED_BYTE, pixels_.data());
        else
            gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, pixelFormat_,
                              GL_UNSIGNED_BYTE, pixels_.data());
        imageChanged_ = false;
        // A static image lives in OpenGL from now on; a failed upload keeps
        // its pixels for another try.
        if (!streaming_ && name_ && !bindFailed && gl::GetError() == GL_NO_ERROR) {
            pixels_.clear();
            pixels_.shrink_to_fit();
        }
    }
    uploadPending_ = false;
}
