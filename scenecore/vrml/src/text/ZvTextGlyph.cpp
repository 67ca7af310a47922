/*
 * Turns a font outline into triangles once, then draws them and hit-tests points against them. The
 * constructor feeds the contours to a shared GLU tessellator, whose callbacks write into whichever
 * glyph `current` points at. They produce strip, fan and triangle index lists over one vertex
 * array, with -1 closing each strip or fan. getTriangles and containsPoint walk those lists
 * through forEachTriangle, while render sends them to OpenGL and can keep them in a display list.
 * If GLU reports an error, the outline's bounding rectangle takes the place of the shape.
 */
#include <scenecore/SbBox2f.h>
#include <scenecore/WinFL.h>
#include <scenecore/ZvTextGlyph.h>

#include <platformfonts/FontLog.h>
#include <platformgl/Gl.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

// The tessellator's callbacks fill the glyph under tessellation; one
// tessellator serves every glyph, from one thread.
struct ZvTextTessellation {
    static inline GLUtesselator* tess = nullptr;
    // Set by tessellate just for the span between BeginPolygon and EndPolygon. The callbacks
    // dereference it unchecked, so GLU must not run them outside that span.
    static inline ZvTextGlyph* current = nullptr;

    // Creates the tessellator on first use and returns null if GLU cannot make one; a later call
    // then tries again. No edge flag callback is registered, since with one GLU would emit
    // separate triangles only, not strips and fans.
    static GLUtesselator* get() {
        if (tess != nullptr) return tess;
        tess = glu::NewTess();
        if (tess == nullptr) return nullptr;
        glu::TessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(beginCB));
        glu::TessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(vertexCB));
        glu::TessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(endCB));
        glu::TessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<_GLUfuncptr>(combineCB));
        glu::TessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(errorCB));
        return tess;
    }

    static void beginCB(GLenum type) {
        current->primitiveType_ = type;
        current->primitiveCount_ = 0;
    }

    static void vertexCB(void* data) {
        ZvTextGlyph& g = *current;
        // The data pointer is no address: tessellate and combineCB pass an index into vertices_
        // cast to a pointer.
        const auto index = static_cast<int32_t>(reinterpret_cast<intptr_t>(data));
        switch (g.primitiveType_) {
            case GL_TRIANGLES:
                g.triangleIndices_.push_back(index);
                // Separate triangles arrive in one run, so every third vertex completes one and
                // restarts the count.
                if (++g.primitiveCount_ == 3) {
                    ++g.numTriangles_;
                    g.primitiveCount_ = 0;
                }
                break;
            case GL_TRIANGLE_STRIP:
            case GL_TRIANGLE_FAN:
                (g.primitiveType_ == GL_TRIANGLE_STRIP ? g.stripIndices_ : g.fanIndices_)
                    .push_back(index);
                // Each vertex after the second adds a triangle: a strip of 5 vertices counts 3.
                if (++g.primitiveCount_ > 2) ++g.numTriangles_;
                break;
            default: break;
        }
    }

    // The -1 keeps the next strip or fan from joining this one. Separate triangles need no mark,
    // as they are read three at a time.
    static void endCB() {
        ZvTextGlyph& g = *current;
        if (g.primitiveType_ == GL_TRIANGLE_STRIP) g.stripIndices_.push_back(-1);
        if (g.primitiveType_ == GL_TRIANGLE_FAN) g.fanIndices_.push_back(-1);
    }

    // GLU asks for a new vertex where contours cross or points coincide. It is appended behind the
    // outline's points, and its index goes back through `out` to reach vertexCB later.
    static void combineCB(GLdouble coords[3], void* [4], GLfloat[4], void** out) {
        ZvTextGlyph& g = *current;
        g.vertices_.emplace_back(static_cast<float>(coords[0]), static_cast<float>(coords[1]));
        *out = reinterpret_cast<void*>(static_cast<intptr_t>(g.vertices_.size() - 1));
    }

    // Only marks the failure and logs it. GLU carries on, and tessellate looks at failed_ once the
    // polygon has ended.
    static void errorCB(GLenum code) {
        current->failed_ = true;
        const GLubyte* text = glu::ErrorString(code);
        char buffer[500];
        std::snprintf(buffer, sizeof buffer, "ZvText::errorCB: %s\n",
                      text != nullptr ? reinterpret_cast<const char*>(text) : "unknown error");
        plat::writeFontLog(buffer);
    }
};

ZvTextGlyph::ZvTextGlyph(const WinFLOutline& outline, uint32_t code) : code_(code) {
    tessellate(outline);
    advance_.setValue(outline.xAdvance, 1.0f);
}

void ZvTextGlyph::tessellate(const WinFLOutline& outline) {
    // Counting first gives `coords` its final size, so the pointers handed to GLU are not moved by
    // a reallocation. Contours with a zero or negative count add nothing here and are skipped by
    // the point loop too.
    size_t total = 0;
    for (int c = 0; c < outline.contourCount; ++c)
        if (outline.pointCounts[c] > 0) total += static_cast<size_t>(outline.pointCounts[c]);
    vertices_.clear();
    vertices_.reserve(total);
    // GLU keeps pointers to the coordinates until the polygon ends.
    std::vector<std::array<GLdouble, 3>> coords(total);
    SbBox2f box;
    failed_ = false;
    numTriangles_ = 0;
    GLUtesselator* tess = ZvTextTessellation::get();
    if (tess == nullptr) return;
    ZvTextTessellation::current = this;
    glu::BeginPolygon(tess);
    for (int c = 0; c < outline.contourCount; ++c) {
        // GLU_UNKNOWN leaves it to GLU to tell outer contours from holes.
        glu::NextContour(tess, GLU_UNKNOWN);
        for (int i = 0; i < outline.pointCounts[c]; ++i) {
            const SbVec2f& p = outline.contours[c][i];
            // One index serves both arrays: the point's place in vertices_ and the slot in
            // `coords` that holds its double copy.
            const size_t index = vertices_.size();
            vertices_.push_back(p);
            box.extendBy(p);
            coords[index] = {p[0], p[1], 0.0};
            glu::TessVertex(tess, coords[index].data(),
                            reinterpret_cast<void*>(static_cast<intptr_t>(index)));
        }
    }
    glu::EndPolygon(tess);
    ZvTextTessellation::current = nullptr;
    // Partial output of a failed run is replaced as a whole. An outline without points has no box
    // to draw.
    if (failed_ && !box.isEmpty()) useBoundingRectangle(box.getMin(), box.getMax());
}

void ZvTextGlyph::useBoundingRectangle(const SbVec2f& min, const SbVec2f& max) {
    // The corners are in zigzag order, as a strip needs: 0, 1, 2, 3 gives triangles (0, 1, 2) and
    // (1, 2, 3), which meet along the diagonal 1-2 and fill the rectangle.
    vertices_ = {SbVec2f(min[0], min[1]), SbVec2f(min[0], max[1]), SbVec2f(max[0], min[1]),
                 SbVec2f(max[0], max[1])};
    stripIndices_ = {0, 1, 2, 3, -1};
    fanIndices_.clear();
    triangleIndices_.clear();
    numTriangles_ = 2;
}

namespace {

// Calls `emit` with the three vertex indices of every triangle of the
// strip, fan and triangle lists.
template <class Emit>
void forEachTriangle(const std::vector<int32_t>& strips, const std::vector<int32_t>& fans,
                     const std::vector<int32_t>& triangles, Emit emit) {
    // `a` and `b` are the two latest indices, `n` the vertices seen in the current run. Runs
    // shorter than three emit nothing. The order is not swapped for every second strip triangle,
    // so winding alternates along a strip.
    int first = -1, a = -1, b = -1, n = 0;
    for (int32_t i : strips) {
        if (i < 0) {
            n = 0;
            continue;
        }
        if (n >= 2) emit(a, b, i);
        a = b;
        b = i;
        ++n;
    }
    n = 0;
    for (int32_t i : fans) {
        if (i < 0) {
            n = 0;
            continue;
        }
        // A fan keeps its first vertex in every triangle: 5, 6, 7, 8, -1 gives (5, 6, 7) and (5,
        // 7, 8).
        if (n == 0) first = i;
        if (n >= 2) emit(first, b, i);
        b = i;
        ++n;
    }
    // Writing the bound as k + 2 avoids unsigned wraparound on an empty list and ignores an
    // incomplete last triple.
    for (size_t k = 0; k + 2 < triangles.size(); k += 3)
        emit(triangles[k], triangles[k + 1], triangles[k + 2]);
}

}  // namespace

std::vector<SbVec2f> ZvTextGlyph::getTriangles() const {
    std::vector<SbVec2f> result;
    result.reserve(static_cast<size_t>(numTriangles_) * 3);
    const auto size = static_cast<int32_t>(vertices_.size());
    forEachTriangle(stripIndices_, fanIndices_, triangleIndices_,
                    [&](int32_t a, int32_t b, int32_t c) {
                        if (a >= size || b >= size || c >= size) return;
                        result.push_back(vertices_[a]);
                        result.push_back(vertices_[b]);
                        result.push_back(vertices_[c]);
                    });
    return result;
}

// Solves p - a = m * e1 + g * e2 and accepts m >= 0, g >= 0 and g + m <= 1, so edges count as
// inside. Dividing by the signed denominator makes either winding work. With a (0, 0), b (1, 0), c
// (0, 1) and p (0.25, 0.5), g is 0.5 and m is 0.25; the sum 0.75 is inside.
bool ZvTextGlyph::pointInTriangle(const SbVec2f& p, const SbVec2f& a, const SbVec2f& b,
                                  const SbVec2f& c) {
    const SbVec2f v = p - a, e1 = b - a, e2 = c - a;
    const float denominator = e1[0] * e2[1] - e1[1] * e2[0];
    // A degenerate triangle contains nothing.
    if (denominator == 0.0f) return false;
    const float g = (e1[0] * v[1] - e1[1] * v[0]) / denominator;
    if (g < 0.0f || g > 1.0f) return false;
    // m can come from either coordinate; x is used when e1 is nearly horizontal, to avoid dividing
    // by a y close to zero.
    const float m =
        std::fabs(e1[1]) > 1e-10f ? (v[1] - e2[1] * g) / e1[1] : (v[0] - e2[0] * g) / e1[0];
    return m >= 0.0f && g + m <= 1.0f;
}

bool ZvTextGlyph::containsPoint(const SbVec2f& point) const {
    bool inside = false;
    const auto size = static_cast<int32_t>(vertices_.size());
    forEachTriangle(stripIndices_, fanIndices_, triangleIndices_,
                    [&](int32_t a, int32_t b, int32_t c) {
                        // The walk cannot be stopped early, so once a triangle has matched the
                        // rest are passed over.
                        if (inside || a >= size || b >= size || c >= size) return;
                        inside = pointInTriangle(point, vertices_[a], vertices_[b], vertices_[c]);
                    });
    return inside;
}

// With a nonzero `listId`, the first call draws and records at once; later calls replay that list
// and ignore the argument. With 0 and no list yet, the glyph is drawn directly each time.
void ZvTextGlyph::render(unsigned listId) {
    if (listId_ != 0) {
        gl::CallList(listId_);
        return;
    }
    if (listId != 0) gl::NewList(listId, GL_COMPILE_AND_EXECUTE);
    auto drawRuns = [this](const std::vector<int32_t>& indices, GLenum mode) {
        bool open = false;
        for (int32_t i : indices) {
            if (i < 0) {
                if (open) gl::End();
                open = false;
                continue;
            }
            // Begin waits for the first index of a run, so an empty run sends no Begin/End pair.
            if (!open) gl::Begin(mode);
            open = true;
            if (i < static_cast<int32_t>(vertices_.size())) gl::Vertex2fv(vertices_[i].getValue());
        }
        if (open) gl::End();
    };
    drawRuns(stripIndices_, GL_TRIANGLE_STRIP);
    drawRuns(fanIndices_, GL_TRIANGLE_FAN);
    for (size_t k = 0; k + 2 < triangleIndices_.size(); k += 3) {
        gl::Begin(GL_TRIANGLES);
        for (size_t j = k; j < k + 3; ++j)
            if (triangleIndices_[j] < static_cast<int32_t>(vertices_.size()))
                gl::Vertex2fv(vertices_[triangleIndices_[j]].getValue());
        gl::End();
    }
    if (listId != 0) {
        gl::EndList();
        listId_ = listId;
    }
}
