#pragma once
// Pieces the text nodes share: the bytes of one line of a string field,
// guarded boxes and spacing, the edge normals of a 2D polyline with crease
// smoothing (the sides of 3D text and its profile), and the elements text
// enables for every action that meets it.

#include <cmath>
#include <cstring>
#include <vector>

#include <scenecore/SbVec2f.h>
#include <scenecore/SoMFString.h>

namespace sotext {

// A line's characters end at its first zero byte.
struct Line {
    const unsigned char* chars;
    int length;
};
inline Line line(const SoMFString& strings, int i) {
    const char* s = strings[i].getString();
    if (s == nullptr) return {reinterpret_cast<const unsigned char*>(""), 0};
    return {reinterpret_cast<const unsigned char*>(s), static_cast<int>(std::strlen(s))};
}

// Grows `box` to hold `other`; an empty box adds nothing (the boxes'
// own extendBy would take its inverted corners for points).
template <class Box>
void extendBy(Box& box, const Box& other) {
    if (!other.isEmpty()) box.extendBy(other);
}

// Line spacing as given, 1 when it is not a number or endless.
inline float spacing(float value) { return std::isfinite(value) ? value : 1.0f; }

// A zero vector stays (0, 0).
inline SbVec2f normalized(const SbVec2f& v) {
    float length = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    return length > 0.0f ? SbVec2f(v[0] / length, v[1] / length) : SbVec2f(0.0f, 0.0f);
}

// Two normals per edge k, at slot 2k (its start) and 2k + 1 (its end),
// each the right-hand normal of the edge; at a joint whose edges turn by
// less than the crease angle (dot of directions above cosCrease) the two
// slots meeting there share their normalised sum. A closed polyline has an
// edge from the last point back to the first.
inline std::vector<SbVec2f> edgeNormals(const SbVec2f* points, int n, float cosCrease,
                                        bool closed) {
    int edges = closed ? n : n - 1;
    std::vector<SbVec2f> normals;
    if (edges <= 0) return normals;
    normals.resize(static_cast<size_t>(2 * edges));
    std::vector<SbVec2f> directions(static_cast<size_t>(edges));
    for (int k = 0; k < edges; ++k) {
        SbVec2f d = points[(k + 1) % n] - points[k];
        directions[static_cast<size_t>(k)] = normalized(d);
        SbVec2f normal = normalized(SbVec2f(d[1], -d[0]));
        normals[static_cast<size_t>(2 * k)] = normal;
        normals[static_cast<size_t>(2 * k + 1)] = normal;
    }
    auto smooth = [&](int a, int b) {
        if (directions[static_cast<size_t>(a)].dot(directions[static_cast<size_t>(b)]) <= cosCrease)
            return;
        SbVec2f& end = normals[static_cast<size_t>(2 * a + 1)];
        SbVec2f& start = normals[static_cast<size_t>(2 * b)];
        end = start = normalized(end + start);
    };
    if (closed)
        for (int k = 0; k < edges; ++k) smooth((k + edges - 1) % edges, k);
    else
        for (int j = 1; j + 1 < n; ++j) smooth(j - 1, j);
    return normals;
}

}  // namespace sotext

#include <initializer_list>

#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoPickAction.h>

namespace sotext {

// Text reads these wherever it is drawn, bounded, picked or walked; its
// caches depend on them, so every such action must hold them.
inline void enableElements(std::initializer_list<std::pair<SoType, int>> elements) {
    for (auto [type, stack] : elements) {
        SoGLRenderAction::enableElement(type, stack);
        SoPickAction::enableElement(type, stack);
        SoGetBoundingBoxAction::enableElement(type, stack);
        SoCallbackAction::enableElement(type, stack);
    }
}

}  // namespace sotext
