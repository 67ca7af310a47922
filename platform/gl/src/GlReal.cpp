#include <platformgl/GlReal.h>

#include "GlTables.h"

#include <platform/Module.h>

#include <GL/glx.h>

namespace plat {

namespace {

// GLX's lookup of the system libGL, found the first time a table is made.
decltype(&::glXGetProcAddressARB) glxLookup() {
    static const auto lookup = [] {
        static const char* const kNames[] = {"libGL.so.1", "libGL.so", nullptr};
        plat::SystemLibrary gl(kNames);
        decltype(&::glXGetProcAddressARB) call = nullptr;
        gl.find(call, "glXGetProcAddressARB");
        return call;
    }();
    return lookup;
}

}  // namespace

const GlDispatch* glRealDispatch(std::string* missing) {
    if (!glxLookup()) {
        if (missing) *missing = "libGL";
        return nullptr;
    }
    static const GlResolvedTable table([](const char* name) {
        return reinterpret_cast<void*>(glxLookup()(reinterpret_cast<const GLubyte*>(name)));
    });
    return table.get(missing);
}

}  // namespace plat
