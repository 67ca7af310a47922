#pragma once
// The real GL backend: the system's libGL (Mesa, compatibility profile) and
// libGLU. Window contexts on it come with the program's 3D view (a
// GlSurface of the window's); until then it offers the dispatch table those
// contexts will use.

#include <platformgl/Gl.h>

#include <string>

namespace plat {

// libGL's entry points, resolved once through libGL's own get-proc-address;
// null, with the first missing name in `missing`, when one is absent.
const GlDispatch* glRealDispatch(std::string* missing = nullptr);

}  // namespace plat
