#pragma once
// Scenes and readers shared by the grid tests: a view from above or from a
// chosen place, picking through it, and the recorder's vertices paired with
// the colour current when each was sent.

#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoPerspCamera.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSeparator.h>

#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"

// A camera at height 10 looking down -Y, screen x along world x and screen
// up along world -z; `height` units fill the viewport's height.
inline SoOrthographicCamera* gridTopCamera(float height) {
    auto* camera = new SoOrthographicCamera;
    camera->position.setValue(0, 10, 0);
    camera->orientation.setValue(SbRotation(SbVec3f(1, 0, 0), -static_cast<float>(M_PI) / 2));
    camera->nearDistance = 1;
    camera->farDistance = 20;
    camera->height = height;
    return camera;
}

// One recorded vertex with the colour last sent before it (empty: none).
struct GridVertex {
    std::string color;
    std::string vertex;
};

// The vertices of the primitives of kind `mode` ("GL_LINES", "GL_POINTS").
inline std::vector<GridVertex> gridVertices(const std::vector<std::string>& lines,
                                            const std::string& mode) {
    std::vector<GridVertex> out;
    std::string color;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line.rfind("glColor3fv(", 0) == 0) color = line.substr(11, line.size() - 12);
        if (line.rfind("glBegin(", 0) == 0) inside = line == "glBegin(" + mode + ")";
        if (line == "glEnd()") inside = false;
        if (inside && line.rfind("glVertex3fv(", 0) == 0)
            out.push_back({color, line.substr(12, line.size() - 13)});
    }
    return out;
}

// The colour calls sent inside primitives of kind `mode`.
inline int gridColorCalls(const std::vector<std::string>& lines, const std::string& mode) {
    int calls = 0;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line.rfind("glBegin(", 0) == 0) inside = line == "glBegin(" + mode + ")";
        if (line == "glEnd()") inside = false;
        if (inside && line.rfind("glColor", 0) == 0) ++calls;
    }
    return calls;
}

// Renders `root` into the recorder on a square viewport and answers the lines.
inline std::vector<std::string> gridRender(Recording& recording, SoNode* root, short pixels = 200) {
    recording.take();
    SoGLRenderAction action{SbViewportRegion(pixels, pixels)};
    action.apply(root);
    return recording.take();
}
