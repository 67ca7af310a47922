/*
 * Lets OSMesa contexts draw into a byte vector owned by the surface and reads the pixels back from
 * it. createContext checks size, wish and library in turn, then makes a context from the shared
 * dispatch table. Binding hands OSMesa the address of the surface's pixels, so drawing needs no
 * copy, and reading first finishes the current context. Contexts refer to their surface, which
 * must therefore outlive them.
 */
#include <platformgl/GlOffscreen.h>

#include <algorithm>

#include "GlTables.h"

#include <platform/Module.h>

#include <GL/osmesa.h>

namespace plat {

namespace {

// The calls of libOSMesa this backend makes, found when the first context is
// made.
struct OsMesaCalls {
    decltype(&::OSMesaCreateContextExt) createContextExt = nullptr;
    decltype(&::OSMesaMakeCurrent) makeCurrent = nullptr;
    decltype(&::OSMesaDestroyContext) destroyContext = nullptr;
    decltype(&::OSMesaGetProcAddress) getProcAddress = nullptr;
    bool complete = false;

    // `complete` must be tested before any of the pointers is used, since a failed lookup may
    // leave them without a function.
    OsMesaCalls() {
        static const char* const kNames[] = {"libOSMesa.so.8", "libOSMesa.so.6", "libOSMesa.so",
                                             nullptr};
        plat::SystemLibrary library(kNames);
        library.find(createContextExt, "OSMesaCreateContextExt", makeCurrent, "OSMesaMakeCurrent",
                     destroyContext, "OSMesaDestroyContext", getProcAddress,
                     "OSMesaGetProcAddress");
        complete = library.complete();
    }
};

const OsMesaCalls& osMesa() {
    static const OsMesaCalls calls;
    return calls;
}

// OSMesa's own entry points; the table is the same for every context.
const GlDispatch* offscreenTable(std::string* missing) {
    // Resolved on the first call and kept. The lookup calls getProcAddress unchecked, so
    // osMesa().complete must have been tested before.
    static const GlResolvedTable table(
        [](const char* name) { return reinterpret_cast<void*>(osMesa().getProcAddress(name)); });
    return table.get(missing);
}

bool sideFits(int side) { return side >= 1 && side <= GlOffscreenSurface::kMaxSide; }

}  // namespace

class GlOffscreenContext : public GlContext {
public:
    GlOffscreenContext(const GlDispatch& table, OSMesaContext context, GlOffscreenSurface& surface)
        : GlContext(table), context_(context), surface_(surface) {}
    ~GlOffscreenContext() override {
        // Unbinding comes first, while the derived class and the OSMesa context still exist.
        releaseCurrent();
        osMesa().destroyContext(context_);
    }

    bool swapBuffers() override {
        if (!isCurrent()) return false;
        dispatch().Finish();
        return true;
    }
    GlFormat format() const override { return GlOffscreenSurface::contextFormat(); }

protected:
    bool bind() override {
        // The pixel vector is sized once in the surface's constructor and never resized, so the
        // address stays valid while bound.
        return osMesa().makeCurrent(context_, surface_.pixels_.data(), GL_UNSIGNED_BYTE,
                                    surface_.width_, surface_.height_) == GL_TRUE;
    }
    // OSMesa takes a null context as the request to unbind the current one.
    void unbind() override { osMesa().makeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0); }

private:
    OSMesaContext context_;
    GlOffscreenSurface& surface_;
};

GlOffscreenSurface::GlOffscreenSurface(int width, int height) : width_(width), height_(height) {
    // A size out of range leaves the vector empty, which the other methods take as "no pixels".
    // The largest surface holds 4096 * 4096 * 4 = 67108864 bytes, all 0 at the start.
    if (sideFits(width) && sideFits(height)) pixels_.assign(size_t(width) * height * 4, 0);
}

GlFormat GlOffscreenSurface::contextFormat() {
    GlFormat f;
    f.colorBits = 24;
    f.alphaBits = 8;
    f.depthBits = 24;
    f.stencilBits = 8;
    f.accumBits = 16;
    f.doubleBuffer = false;
    f.generic = true;
    f.accelerated = false;
    return f;
}

std::unique_ptr<GlContext> GlOffscreenSurface::createContext(const GlFormat& wish,
                                                             std::string* error) {
    // Returns a plain null pointer, which each `return fail(...)` turns into an empty unique_ptr.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (pixels_.empty()) return fail("offscreen surface size out of range");
    if (!contextFormat().satisfies(wish)) return fail("no offscreen format fits the wish");
    if (!osMesa().complete) return fail("libOSMesa cannot be loaded");
    std::string missing;
    const GlDispatch* table = offscreenTable(&missing);
    if (!table) return fail("OSMesa lacks " + missing);
    // The depth, stencil and accumulation sizes must agree with contextFormat(), which answers for
    // every context without asking OSMesa. The null means that no display lists or textures are
    // shared.
    OSMesaContext context = osMesa().createContextExt(OSMESA_RGBA, 24, 8, 16, nullptr);
    if (!context) return fail("OSMesa could not create a context");
    return std::make_unique<GlOffscreenContext>(*table, context, *this);
}

std::array<uint8_t, 4> GlOffscreenSurface::pixel(int x, int y) const {
    // Drawing may still be queued in the current context.
    glDispatch().Finish();
    if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Four bytes per pixel: at width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::vector<uint8_t> GlOffscreenSurface::readRows() const {
    // With no context current this is an idle call, and the stored pixels are read as they are.
    glDispatch().Finish();
    std::vector<uint8_t> rows(pixels_.size());
    const size_t stride = size_t(width_) * 4;
    // Turns the rows over: in a surface 3 high, output row 0 comes from stored row 2. The test for
    // empty keeps a surface of refused size from being indexed.
    for (int y = 0; !pixels_.empty() && y < height_; ++y)
        std::copy_n(&pixels_[size_t(height_ - 1 - y) * stride], stride, &rows[size_t(y) * stride]);
    return rows;
}

}  // namespace plat
