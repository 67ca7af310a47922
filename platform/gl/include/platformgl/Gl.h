#pragma once
// The suite's one way to OpenGL 1.1 and GLU: every call goes through the
// dispatch table of the context current on the calling thread (gl::Enable,
// glu::NewTess, ...), so drawing code never names a backend and a test can
// record the calls or render offscreen. Contexts come from a surface: a
// window (later), an offscreen buffer (GlOffscreen.h) or a recorder
// (GlRecorder.h). Without a current context every call does nothing and
// answers zero, as GL itself does.

#include <GL/gl.h>
#include <GL/glu.h>

#include <bit>
#include <memory>
#include <string>

// Packed colours and pixel rows are handed to GL as bytes in memory order.
static_assert(std::endian::native == std::endian::little);

namespace plat {

// One function pointer per call of GlFunctions.inc.
struct GlDispatch {
#define GL_FUNCTION(result, name, parameters, arguments, recorded) result(*name) parameters;
#define GLU_FUNCTION(result, name, parameters, arguments) result(*u##name) parameters;
#include <platformgl/GlFunctions.inc>
};

// What a context offers, or what a caller wishes for (bits per pixel of
// each buffer; 0 means none).
struct GlFormat {
    int colorBits = 24;  // red, green and blue together
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int accumBits = 16;  // per channel
    bool doubleBuffer = false;
    bool generic = true;       // a software implementation of the system
    bool accelerated = false;  // with a driver accelerating it

    // True when this format has at least what `wish` asks for.
    bool satisfies(const GlFormat& wish) const;
};

// A GL rendering context. At most one is current per thread; destroying the
// current one releases it first.
class GlContext {
public:
    virtual ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Binds the context to the calling thread; false (and nothing current)
    // when the backend refuses.
    bool makeCurrent();
    // Unbinds the calling thread's context when it is this one.
    void releaseCurrent();
    bool isCurrent() const { return current() == this; }
    // Shows the frame: a window's back buffer, or nothing but a finish for
    // an offscreen buffer. False when the context is not current.
    virtual bool swapBuffers() = 0;
    virtual GlFormat format() const = 0;
    const GlDispatch& dispatch() const { return *table_; }

    // The calling thread's current context, or null.
    static GlContext* current();

protected:
    explicit GlContext(const GlDispatch& table) : table_(&table) {}
    // The backend's own binding and unbinding. A backend's destructor calls
    // releaseCurrent() while it can still unbind.
    virtual bool bind() = 0;
    virtual void unbind() = 0;

private:
    const GlDispatch* table_;
};

// Where contexts draw: a window or an offscreen buffer. A view attaches to a
// surface and makes its context there.
class GlSurface {
public:
    virtual ~GlSurface() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // A new context drawing into this surface with at least `wish`, or null
    // with the reason in `error`.
    virtual std::unique_ptr<GlContext> createContext(const GlFormat& wish,
                                                     std::string* error = nullptr) = 0;
};

// The current context's table, or one whose calls do nothing and answer 0.
const GlDispatch& glDispatch();

// True when the blank-separated `list` holds `name` exactly (not as part of
// a longer name), as GL_EXTENSIONS lists are searched.
bool glHasExtension(const char* list, const char* name);

}  // namespace plat

// The calls, named as in GL without their prefix: gl::Enable(GL_LIGHTING).
namespace gl {
#define GL_FUNCTION(result, name, parameters, arguments, recorded) \
    inline result name parameters { return plat::glDispatch().name arguments; }
#include <platformgl/GlFunctions.inc>
}  // namespace gl

namespace glu {
#define GLU_FUNCTION(result, name, parameters, arguments) \
    inline result name parameters { return plat::glDispatch().u##name arguments; }
#include <platformgl/GlFunctions.inc>
}  // namespace glu
