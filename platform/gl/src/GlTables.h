#pragma once
// Building blocks of the backends' dispatch tables.

#include <platformgl/Gl.h>

#include <string>
#include <type_traits>

namespace plat {

// What a call that does nothing answers: 0, null, or nothing.
template <class T>
T glZero() {
    if constexpr (!std::is_void_v<T>) return T{};
}

// Fills the GL entries through a backend's own get-proc-address (never by
// the global symbol: libGL and libOSMesa both define every gl* name, and a
// process may hold both), and the GLU entries from libGLU. False, with the
// first missing name in `missing`, when an entry point cannot be found.
using GlProcResolver = void* (*)(const char* name);
bool glResolveTable(GlDispatch& table, GlProcResolver resolve, std::string* missing);

// Points the GLU entries at libGLU, opened the first time (a program that
// never draws does not map GL's libraries); where it cannot be opened, at
// calls that do nothing. False in that case.
bool glFillGluEntries(GlDispatch& table);

// A backend's table, resolved once (keep it in a function-local static).
class GlResolvedTable {
public:
    explicit GlResolvedTable(GlProcResolver resolve)
        : complete_(glResolveTable(table_, resolve, &missing_)) {}
    // Null, with the first missing name in `missing`, when incomplete.
    const GlDispatch* get(std::string* missing) const {
        if (!complete_ && missing) *missing = missing_;
        return complete_ ? &table_ : nullptr;
    }

private:
    GlDispatch table_{};
    std::string missing_;
    bool complete_;
};

}  // namespace plat
