/*
 * Makes the current texture image and its environment the ones OpenGL uses. A set stores the
 * image, sends the environment, then either replays the texture object it was given or builds the
 * texture: choose the sides, rescale if needed, load level 0 and, for mipmapping filters, the
 * smaller levels. Outside caches the build is recorded in a new texture object, which set returns
 * so that a caller can hand it back next time. A pop sends the uncovered element's image again.
 */
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoGLDisplayList.h>
#include <scenecore/SoGLTextureImageElement.h>
#include <scenecore/SoState.h>

#include <platformgl/Gl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace {

// n & (n - 1) clears the lowest set bit, so only a power of two leaves 0: 8 & 7 is 0, but 6 & 5 is
// 4. Zero and negatives are ruled out first.
bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The side OpenGL is given: small sides become a power of two, large ones
// the nearest power of two within the maximum.
int textureSide(int side, int maxSize) {
    int result;
    if (side <= 8) {
        result = isPowerOfTwo(side) ? side : 32;
    } else if (side > maxSize) {
        result = maxSize;
    } else {
        // high ends as the largest power of two not above side, and the next bit down decides the
        // rounding: 96 is 64 + 32 and becomes 128, while 80 lacks the 32 bit and becomes 64.
        int high = 1;
        while (high * 2 <= side) high *= 2;
        result = (side & (high >> 1)) != 0 ? high * 2 : high;
    }
    return maxSize > 0 ? std::min(result, maxSize) : result;
}

struct Filters {
    GLint min;
    GLint mag;
    bool mipmaps;
};

Filters filtersFor(float quality, int width, int height) {
    static const struct {
        float upTo;
        GLint filter;
        bool mipmaps;
    } steps[] = {{0.5f, GL_NEAREST, false},
                 {0.6f, GL_LINEAR, false},
                 {0.7f, GL_NEAREST_MIPMAP_NEAREST, true},
                 {0.8f, GL_NEAREST_MIPMAP_LINEAR, true},
                 {0.9f, GL_LINEAR_MIPMAP_NEAREST, true}};
    // The first limit not exceeded wins: 0.65 is above 0.6 but not above 0.7, so it takes
    // GL_NEAREST_MIPMAP_NEAREST. Above 0.9 this initial choice stands. The limits must stay in
    // ascending order.
    Filters f{GL_LINEAR_MIPMAP_LINEAR, quality >= 0.75f ? GL_LINEAR : GL_NEAREST, true};
    for (const auto& step : steps) {
        // Written as a negation so that a NaN quality stops at the first step.
        if (!(quality > step.upTo)) {
            f.min = step.filter;
            f.mipmaps = step.mipmaps;
            break;
        }
    }
    // Small textures look best unfiltered.
    if (width <= 31 && height <= 31) f.min = f.mag = GL_NEAREST;
    return f;
}

GLenum formatFor(int components) {
    switch (components) {
        case 1: return GL_LUMINANCE;
        case 2: return GL_LUMINANCE_ALPHA;
        case 3: return GL_RGB;
        default: return GL_RGBA;
    }
}

// One axis of a resampling: box average when shrinking, linear when enlarging.
void resampleLine(const float* in, int inLen, size_t inStride, float* out, int outLen,
                  size_t outStride, int nc) {
    const double ratio = static_cast<double>(inLen) / outLen;
    for (int i = 0; i < outLen; ++i) {
        for (int c = 0; c < nc; ++c) {
            double value;
            if (outLen < inLen) {
                // Each source sample counts by the part of it inside the span from..to. Going from
                // 3 samples to 2 the ratio is 1.5, so the first output is (1 * in[0] + 0.5 *
                // in[1]) / 1.5.
                double from = i * ratio, to = (i + 1) * ratio, sum = 0.0;
                for (int j = static_cast<int>(from); j < inLen && j < to; ++j) {
                    double cover = std::min<double>(j + 1, to) - std::max<double>(j, from);
                    sum += cover * in[static_cast<size_t>(j) * inStride + static_cast<size_t>(c)];
                }
                value = sum / ratio;
            } else {
                // Sample centres are lined up, hence the halves. From 2 samples to 4, output 1
                // lands at 1.5 * 0.5 - 0.5 = 0.25 and mixes 0.75 of in[0] with 0.25 of in[1];
                // output 0 would land at -0.25 and is clamped to 0.
                double x = std::clamp((i + 0.5) * ratio - 0.5, 0.0, inLen - 1.0);
                int j = static_cast<int>(x);
                int k = std::min(j + 1, inLen - 1);
                double t = x - j;
                value = (1 - t) * in[static_cast<size_t>(j) * inStride + static_cast<size_t>(c)] +
                        t * in[static_cast<size_t>(k) * inStride + static_cast<size_t>(c)];
            }
            out[static_cast<size_t>(i) * outStride + static_cast<size_t>(c)] =
                static_cast<float>(value);
        }
    }
}

// Filtered rescaling of an image whose sides are both at least 8.
bool scaleFiltered(const unsigned char* in, int w, int h, int nc, unsigned char* out, int nw,
                   int nh) {
    // Floats keep the result of the first pass from being rounded before the second. A failed
    // allocation gives false, and the caller falls back to scaleNearest, which allocates nothing.
    std::unique_ptr<float[]> src(new (std::nothrow) float[size_t(w) * h * nc]);
    std::unique_ptr<float[]> mid(new (std::nothrow) float[size_t(nw) * h * nc]);
    std::unique_ptr<float[]> dst(new (std::nothrow) float[size_t(nw) * nh * nc]);
    if (!src || !mid || !dst) return false;
    std::copy(in, in + size_t(w) * h * nc, src.get());
    // Rows first: mid is nw wide but still h high, and the column pass then steps through it with
    // a stride of one row.
    for (int y = 0; y < h; ++y)
        resampleLine(src.get() + size_t(y) * w * nc, w, size_t(nc), mid.get() + size_t(y) * nw * nc,
                     nw, size_t(nc), nc);
    for (int x = 0; x < nw; ++x)
        resampleLine(mid.get() + size_t(x) * nc, h, size_t(nw) * nc, dst.get() + size_t(x) * nc, nh,
                     size_t(nw) * nc, nc);
    for (size_t i = 0; i < size_t(nw) * nh * nc; ++i)
        out[i] = static_cast<unsigned char>(std::clamp(std::lround(dst[i]), 0L, 255L));
    return true;
}

// Nearest-texel rescaling, sampling texel centres along an enlarged side.
void scaleNearest(const unsigned char* in, int w, int h, int nc, unsigned char* out, int nw,
                  int nh) {
    // Enlarging samples at texel centres: from 2 to 4, the positions 0.25, 0.75, 1.25 and 1.75 use
    // each texel twice. Shrinking takes the start of each span instead. The result is kept below
    // from.
    auto source = [](int i, int from, int to) {
        double pos = to > from ? (i + 0.5) * from / to : static_cast<double>(i) * from / to;
        return std::min(static_cast<int>(pos), from - 1);
    };
    for (int y = 0; y < nh; ++y) {
        int sy = source(y, h, nh);
        for (int x = 0; x < nw; ++x) {
            int sx = source(x, w, nw);
            const unsigned char* texel = in + (size_t(sy) * w + sx) * nc;
            std::copy(texel, texel + nc, out + (size_t(y) * nw + x) * nc);
        }
    }
}

// The next mipmap level: sides of 2 or more halve, 2 x 2 texels averaged.
void halve(const unsigned char* in, int w, int h, int nc, unsigned char* out, int nw, int nh) {
    for (int y = 0; y < nh; ++y) {
        // A side of 1 can't halve, so both sample rows are the same one and the sum still has four
        // terms to divide by.
        int y0 = h > 1 ? 2 * y : 0, y1 = h > 1 ? std::min(2 * y + 1, h - 1) : 0;
        for (int x = 0; x < nw; ++x) {
            int x0 = w > 1 ? 2 * x : 0, x1 = w > 1 ? std::min(2 * x + 1, w - 1) : 0;
            for (int c = 0; c < nc; ++c) {
                unsigned sum =
                    in[(size_t(y0) * w + x0) * nc + c] + in[(size_t(y0) * w + x1) * nc + c] +
                    in[(size_t(y1) * w + x0) * nc + c] + in[(size_t(y1) * w + x1) * nc + c];
                out[(size_t(y) * nw + x) * nc + c] = static_cast<unsigned char>(sum >> 2);
            }
        }
    }
}

// Goes on until both sides are 1, because OpenGL treats a texture with missing levels as
// incomplete under a mipmapping filter. An 8 x 2 image gives levels of 4 x 1, 2 x 1 and 1 x 1.
// Each level is made from the one before, so current and next swap roles.
void loadMipmaps(const unsigned char* level0, int w, int h, int nc, GLenum format) {
    std::vector<unsigned char> current(level0, level0 + size_t(w) * h * nc), next;
    for (GLint level = 1; w > 1 || h > 1; ++level) {
        int nw = w > 1 ? w / 2 : 1, nh = h > 1 ? h / 2 : 1;
        next.resize(size_t(nw) * nh * nc);
        halve(current.data(), w, h, nc, next.data(), nw, nh);
        gl::TexImage2D(GL_TEXTURE_2D, level, nc, nw, nh, 0, format, GL_UNSIGNED_BYTE, next.data());
        current.swap(next);
        w = nw;
        h = nh;
    }
}

}  // namespace

void SoGLTextureImageElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoGLTextureImageElement, SoTextureImageElement);
}

void SoGLTextureImageElement::init(SoState* state) {
    SoTextureImageElement::init(state);
    texObj = nullptr;
    quality = 0.5f;
}

SoGLDisplayList* SoGLTextureImageElement::set(SoState* state, SoNode* node,
                                              const SbVec2s& imageSize, int components,
                                              const unsigned char* imageBytes, float textureQuality,
                                              int wrapModeS, int wrapModeT, int textureModel,
                                              const SbColor& blend,
                                              SoGLDisplayList* textureObject) {
    auto* elt = static_cast<SoGLTextureImageElement*>(getElement(state, classStackIndex, node));
    if (elt == nullptr) return nullptr;
    elt->SoTextureImageElement::setElt(imageSize, components, imageBytes, wrapModeS, wrapModeT,
                                       textureModel, blend);
    elt->quality = textureQuality;
    elt->texObj = textureObject;
    elt->sendTexEnv();
    elt->sendTex(state);
    // The object passed in, the one sendTex has just created, or null when none was made, as
    // inside a cache.
    return elt->texObj;
}

void SoGLTextureImageElement::pop(SoState* state, const SoElement*) {
    if (!hasImage()) return;
    if (state->isCacheOpen()) captureThis(state);
    sendTexEnv();
    sendTex(state);
}

void SoGLTextureImageElement::sendTexEnv() const {
    gl::TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, model);
    if (model == GL_BLEND) {
        const GLfloat color[4] = {blendColor[0], blendColor[1], blendColor[2], 1.0f};
        gl::TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, color);
    }
}

void SoGLTextureImageElement::sendTex(SoState* state) {
    if (texObj != nullptr) {
        texObj->call(state);
        return;
    }
    if (!hasImage() || bytes == nullptr || numComponents > 4) return;
    GLint maxSize = 0;
    gl::GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const int w = size[0], h = size[1], nc = numComponents;
    const int nw = textureSide(w, maxSize), nh = textureSide(h, maxSize);
    const Filters filters = filtersFor(quality, nw, nh);
    const GLenum format = formatFor(nc);
    // Image rows are packed without padding; OpenGL's default alignment of 4 would take a 2-texel
    // RGB row of 6 bytes to fill 8.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);

    // Inside a cache the image goes into its display list, not an object.
    if (SoCacheElement::anyOpen(state)) {
        // Binding object 0 first keeps the parameters and image from landing in whichever object
        // was bound before.
        gl::BindTexture(GL_TEXTURE_2D, 0);
    } else {
        texObj = new SoGLDisplayList(state, SoGLDisplayList::TEXTURE_OBJECT);
        texObj->open(state);
    }
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filters.mag);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filters.min);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);

    std::unique_ptr<unsigned char[]> scaled;
    const unsigned char* level0 = bytes;
    if (nw != w || nh != h) {
        scaled.reset(new (std::nothrow) unsigned char[size_t(nw) * nh * nc]);
        if (!scaled) return;
        if (w < 8 || h < 8 || !scaleFiltered(bytes, w, h, nc, scaled.get(), nw, nh))
            scaleNearest(bytes, w, h, nc, scaled.get(), nw, nh);
        level0 = scaled.get();
    }
    gl::TexImage2D(GL_TEXTURE_2D, 0, nc, nw, nh, 0, format, GL_UNSIGNED_BYTE, level0);
    if (filters.mipmaps) loadMipmaps(level0, nw, nh, nc, format);
    if (texObj != nullptr) texObj->close(state);
}
