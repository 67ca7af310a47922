#pragma once
// What the shape-drawing benchmarks share: one offscreen context to time
// frames in, and the vertex calls of a recorded frame to show that a shape
// and its peer loop send the same.

#include <platformgl/GlOffscreen.h>
#include <platformgl/GlRecorder.h>

#include <memory>
#include <string>
#include <vector>

namespace drawbench {

// A 1 x 1 offscreen context for the whole run.
class Surface {
public:
    Surface() : surface(1, 1), context(surface.createContext(plat::GlFormat())) {}
    // Current again for a benchmark; false without a context.
    bool use() { return context != nullptr && context->makeCurrent(); }

private:
    plat::GlOffscreenSurface surface;
    std::unique_ptr<plat::GlContext> context;
};

inline Surface& surface() {
    static Surface s;
    return s;
}

// The vertex calls of a recorded frame, from its first glBegin (the
// material goes before); a replayed display list shows as its call.
inline std::vector<std::string> vertexCalls(const plat::GlRecorder& recorder) {
    std::vector<std::string> calls;
    for (const std::string& line : recorder.lines()) {
        const auto starts = [&line](const char* prefix) { return line.rfind(prefix, 0) == 0; };
        if (calls.empty() && !starts("glBegin") && !starts("glCallList")) continue;
        if (starts("glBegin") || line == "glEnd()" || starts("glColor") || starts("glNormal") ||
            starts("glTexCoord") || starts("glVertex") || starts("glCallList"))
            calls.push_back(line);
    }
    return calls;
}

}  // namespace drawbench
