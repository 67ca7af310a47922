#include <platformgl/Gl.h>

#include "GlTables.h"

#include <dlfcn.h>

#include <cstring>
#include <type_traits>

namespace plat {

// Every entry of the list has the signature GL's own header gives it.
#define GL_FUNCTION(result, name, parameters, arguments, recorded)                   \
    static_assert(std::is_same_v<decltype(GlDispatch::name), decltype(&::gl##name)>, \
                  "gl" #name " is listed with another signature than GL's");
#include <platformgl/GlFunctions.inc>

namespace {

thread_local GlContext* tCurrent = nullptr;

// Calls without a current context: nothing happens and queries answer 0.
namespace idle {
#define GL_FUNCTION(result, name, parameters, arguments, recorded) \
    result name parameters { return glZero<result>(); }
#include <platformgl/GlFunctions.inc>
#define GLU_FUNCTION(result, name, parameters, arguments) \
    result glu##name parameters { return glZero<result>(); }
#include <platformgl/GlFunctions.inc>
}  // namespace idle

void* openGlu() {
    static const char* const kNames[] = {"libGLU.so.1", "libGLU.so", nullptr};
    static void* const library = glOpenLibrary(kNames);
    return library;
}

GlDispatch makeIdleTable() {
    GlDispatch table{};
#define GL_FUNCTION(result, name, parameters, arguments, recorded) table.name = idle::name;
#include <platformgl/GlFunctions.inc>
    glFillGluEntries(table);
    return table;
}

}  // namespace

bool GlFormat::satisfies(const GlFormat& wish) const {
    return colorBits >= wish.colorBits && alphaBits >= wish.alphaBits &&
           depthBits >= wish.depthBits && stencilBits >= wish.stencilBits &&
           accumBits >= wish.accumBits && (doubleBuffer || !wish.doubleBuffer);
}

GlContext::~GlContext() {
    // A derived context has unbound itself already; only forget it here.
    if (tCurrent == this) tCurrent = nullptr;
}

bool GlContext::makeCurrent() {
    if (tCurrent == this) return true;
    if (tCurrent) tCurrent->releaseCurrent();
    if (!bind()) return false;
    tCurrent = this;
    return true;
}

void GlContext::releaseCurrent() {
    if (tCurrent != this) return;
    unbind();
    tCurrent = nullptr;
}

GlContext* GlContext::current() { return tCurrent; }

const GlDispatch& glDispatch() {
    static const GlDispatch idleTable = makeIdleTable();
    return tCurrent ? tCurrent->dispatch() : idleTable;
}

bool glHasExtension(const char* list, const char* name) {
    if (!list || !name || !*name) return false;
    size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        bool startsWord = p == list || p[-1] == ' ';
        bool endsWord = p[length] == ' ' || p[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

void* glOpenLibrary(const char* const* names) {
    for (; names && *names; ++names)
        if (void* library = ::dlopen(*names, RTLD_NOW | RTLD_LOCAL)) return library;
    return nullptr;
}

void* glLibrarySymbol(void* library, const char* name) {
    return library ? ::dlsym(library, name) : nullptr;
}

bool glFillGluEntries(GlDispatch& table) {
    void* glu = openGlu();
    // Each entry has GLU's own signature (checked above for GL's).
#define GLU_FUNCTION(result, name, parameters, arguments)                                 \
    table.u##name =                                                                       \
        glu ? reinterpret_cast<decltype(&::glu##name)>(glLibrarySymbol(glu, "glu" #name)) \
            : nullptr;                                                                    \
    if (!table.u##name) table.u##name = idle::glu##name;
#include <platformgl/GlFunctions.inc>
    return glu != nullptr;
}

bool glResolveTable(GlDispatch& table, GlProcResolver resolve, std::string* missing) {
    bool complete = true;
    auto take = [&](auto& entry, const char* name) {
        void* address = resolve(name);
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(address);
        if (!address && complete) {
            complete = false;
            if (missing) *missing = name;
        }
    };
#define GL_FUNCTION(result, name, parameters, arguments, recorded) take(table.name, "gl" #name);
#include <platformgl/GlFunctions.inc>
    if (!glFillGluEntries(table) && complete) {
        complete = false;
        if (missing) *missing = "libGLU";
    }
    return complete;
}

}  // namespace plat
