/*
 * Keeps one current context per thread and routes every GL and GLU call through that context's
 * table, or through an idle table when there is none. The backends build their tables with the
 * helpers at the end: glResolveTable looks up the GL entries by name, and glFillGluEntries adds
 * the shared libGLU ones. The macro list is included repeatedly, each time with another meaning
 * for GL_FUNCTION or GLU_FUNCTION, so a call added to the list reaches each of these places.
 */
#include <platformgl/Gl.h>

#include "GlTables.h"

#include <platform/Module.h>

#include <cstring>
#include <type_traits>

namespace plat {

// Every entry of the list has the signature GL's own header gives it.
#define GL_FUNCTION(result, name, parameters, arguments, recorded)                   \
    static_assert(std::is_same_v<decltype(GlDispatch::name), decltype(&::gl##name)>, \
                  "gl" #name " is listed with another signature than GL's");
#include <platformgl/GlFunctions.inc>

namespace {

// Does not own the context; the context's destructor clears it.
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

// libGLU's entries, found once; calls that do nothing where it is missing.
struct GluEntries {
    // After loading, no glu entry is null: a missing one points to its idle function, so callers
    // need no check. `found` tells whether the library was complete.
    GlDispatch table{};
    bool found = false;
};

const GluEntries& gluEntries() {
    static const GluEntries entries = [] {
        GluEntries e;
        static const char* const kNames[] = {"libGLU.so.1", "libGLU.so", nullptr};
        plat::SystemLibrary glu(kNames);
#define GLU_FUNCTION(result, name, parameters, arguments) \
    glu.find(e.table.u##name, "glu" #name);               \
    if (!e.table.u##name) e.table.u##name = idle::glu##name;
#include <platformgl/GlFunctions.inc>
        e.found = glu.complete();
        return e;
    }();
    return entries;
}

GlDispatch makeIdleTable() {
    GlDispatch table{};
#define GL_FUNCTION(result, name, parameters, arguments, recorded) table.name = idle::name;
#include <platformgl/GlFunctions.inc>
    glFillGluEntries(table);
    return table;
}

}  // namespace

// `generic` and `accelerated` take no part. A double-buffered format satisfies a single-buffered
// wish, but not the other way round.
bool GlFormat::satisfies(const GlFormat& wish) const {
    return colorBits >= wish.colorBits && alphaBits >= wish.alphaBits &&
           depthBits >= wish.depthBits && stencilBits >= wish.stencilBits &&
           accumBits >= wish.accumBits && (doubleBuffer || !wish.doubleBuffer);
}

// Virtual calls no longer reach the derived class here, so unbind() cannot be called.
GlContext::~GlContext() {
    // A derived context has unbound itself already; only forget it here.
    if (tCurrent == this) tCurrent = nullptr;
}

bool GlContext::makeCurrent() {
    if (tCurrent == this) return true;
    // The old context goes first, so a refused bind leaves none current.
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

// The reference is valid for the call at hand; after a context switch another table applies.
const GlDispatch& glDispatch() {
    static const GlDispatch idleTable = makeIdleTable();
    return tCurrent ? tCurrent->dispatch() : idleTable;
}

bool glHasExtension(const char* list, const char* name) {
    if (!list || !name || !*name) return false;
    size_t length = std::strlen(name);
    // A hit inside a longer name is skipped and the search goes on: "GL_a" in "GL_ab GL_a" is
    // found at the second place.
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        bool startsWord = p == list || p[-1] == ' ';
        bool endsWord = p[length] == ' ' || p[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

bool glFillGluEntries(GlDispatch& table) {
    const GluEntries& entries = gluEntries();
#define GLU_FUNCTION(result, name, parameters, arguments) table.u##name = entries.table.u##name;
#include <platformgl/GlFunctions.inc>
    return entries.found;
}

// Goes on after a missing entry and fills the rest, but `missing` keeps the first name only. GLU
// is reported only when all GL entries were found.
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
