#include <array>
#include <utility>

#include <platformgl/Gl.h>

#include "SoRenderVariants.h"

namespace sovariant {
namespace {

enum Letter : int { O = 0, P = 1, F = 2, V = 3 };

constexpr int materialOf(size_t renderCase) { return int(renderCase >> 3) & 3; }
constexpr int normalOf(size_t renderCase) { return int(renderCase >> 1) & 3; }
constexpr bool texturedOf(size_t renderCase) { return (renderCase & 1) != 0; }
// Face sets have no parts: P draws as F.
constexpr int faceLetter(int letter) { return letter == P ? F : letter; }

// ---- addressing -----------------------------------------------------------------------
// A vertex is a position of coordIndex whose items the index lists give, and
// pieces are kept apart by a -1 ...
struct Indexed {
    static constexpr int gap = 1;
    explicit Indexed(const DrawData& d) : l(d.lists) {}
    static int first(const DrawData&) { return 0; }
    int coord(int p) const { return l.coords[p]; }
    int color(int p) const { return l.colors[p]; }
    int normal(int p) const { return l.normals[p]; }
    int texCoord(int p) const { return l.texCoords[p]; }
    IndexLists l;
};

// ... or a coordinate number, which numbers all its items too.
struct Run {
    static constexpr int gap = 0;
    explicit Run(const DrawData&) {}
    static int first(const DrawData& d) { return d.start; }
    static int coord(int v) { return v; }
    static int color(int v) { return v; }
    static int normal(int v) { return v; }
    static int texCoord(int v) { return v; }
};

// ---- what the letters send ----------------------------------------------------------------

// An overall normal goes once before the first primitive, when there is one.
template <int N>
inline void overallNormal(const Sender& s) {
    if constexpr (N == O)
        if (s.numNormals > 0) s.normal(0);
}

// One vertex: colour, normal, texture coordinate, vertex (normal first in
// the line sets' VmVn routines).
template <int M, int N, bool T, bool normalFirst = false, class A>
inline void sendVertex(const Sender& s, const A& a, int p) {
    if constexpr (normalFirst && N == V) s.normal(a.normal(p));
    if constexpr (M == V) s.color(a.color(p));
    if constexpr (!normalFirst && N == V) s.normal(a.normal(p));
    if constexpr (T) s.texCoord(a.texCoord(p));
    s.vertex(a.coord(p));
}

// The values of part or face k whose letter is L: colour, then normal.
template <int M, int N, int L, class A>
inline void sendItem(const Sender& s, const A& a, int k) {
    if constexpr (M == L) s.color(a.color(k));
    if constexpr (N == L) s.normal(a.normal(k));
}

// ---- face sets ----------------------------------------------------------------------------

// All leading triangles in one batch; triangle t is face t.
template <class A, int M, int N, bool T>
struct FaceTriangles {
    static void draw(const DrawData& d) {
        const Sender s = d.send;
        const A a(d);
        overallNormal<N>(s);
        gl::Begin(GL_TRIANGLES);
        int p = a.first(d);
        for (int t = 0; t < d.numTris; ++t, p += 3 + A::gap) {
            sendItem<M, N, F>(s, a, t);
            sendVertex<M, N, T>(s, a, p);
            sendVertex<M, N, T>(s, a, p + 1);
            sendVertex<M, N, T>(s, a, p + 2);
        }
        gl::End();
    }
};

// The quadrilaterals after them in one batch.
template <class A, int M, int N, bool T>
struct FaceQuads {
    static void draw(const DrawData& d) {
        const Sender s = d.send;
        const A a(d);
        overallNormal<N>(s);
        gl::Begin(GL_QUADS);
        int p = a.first(d) + d.numTris * (3 + A::gap);
        int face = d.numTris;
        for (int q = 0; q < d.numQuads; ++q, ++face, p += 4 + A::gap) {
            sendItem<M, N, F>(s, a, face);
            sendVertex<M, N, T>(s, a, p);
            sendVertex<M, N, T>(s, a, p + 1);
            sendVertex<M, N, T>(s, a, p + 2);
            sendVertex<M, N, T>(s, a, p + 3);
        }
        gl::End();
    }
};

// The other faces one polygon each; a face of fewer than three corners is
// skipped and keeps its number.
template <class A, int M, int N, bool T>
struct FacePolygons {
    static void draw(const DrawData& d) {
        const Sender s = d.send;
        const A a(d);
        overallNormal<N>(s);
        int p = a.first(d) + d.numTris * (3 + A::gap) + d.numQuads * (4 + A::gap);
        int face = d.numTris + d.numQuads;
        for (int k = 0; k < d.numPieces; ++k, ++face) {
            int n = d.counts[k];
            if (n >= 3) {
                sendItem<M, N, F>(s, a, face);
                gl::Begin(GL_POLYGON);
                for (int i = p; i < p + n; ++i) sendVertex<M, N, T>(s, a, i);
                gl::End();
            }
            p += n + A::gap;
        }
    }
};

// ---- line sets ----------------------------------------------------------------------------

// A part is a segment, a face a polyline. With a value per segment each
// polyline is drawn as separate segments.
template <class A, int M, int N, bool T>
struct Lines {
    static constexpr bool segments = M == P || N == P;
    static void draw(const DrawData& d) {
        const Sender s = d.send;
        const A a(d);
        GLenum mode = d.points ? GL_POINTS : segments ? GL_LINES : GL_LINE_STRIP;
        overallNormal<N>(s);
        int p = a.first(d);
        int segment = 0;
        for (int line = 0; line < d.numPieces; ++line) {
            int n = d.counts[line];
            if (n > 0) {
                sendItem<M, N, F>(s, a, line);
                gl::Begin(mode);
                if constexpr (segments) {
                    // The first vertex's own values stay current for its start.
                    if constexpr (M == V) s.color(a.color(p));
                    if constexpr (N == V) s.normal(a.normal(p));
                    for (int k = p; k < p + n - 1; ++k, ++segment) {
                        sendItem<M, N, P>(s, a, segment);
                        if constexpr (T) s.texCoord(a.texCoord(k));
                        s.vertex(a.coord(k));
                        sendVertex<M, N, T>(s, a, k + 1);
                    }
                } else {
                    for (int k = p; k < p + n; ++k) sendVertex<M, N, T, M == V && N == V>(s, a, k);
                }
                gl::End();
            }
            p += n + A::gap;
        }
    }
};

// ---- triangle strips ----------------------------------------------------------------------

// A part is a strip, a face a triangle. Values per triangle with nothing per
// vertex are drawn flat; the two mixes flat shading cannot show are drawn
// as separate triangles.
template <class A, int M, int N, bool T>
struct Strips {
    static constexpr bool triangles = (M == F && N == V) || (M == V && N == F);
    static constexpr bool flat = !triangles && (M == F || N == F);
    static void draw(const DrawData& d) {
        const Sender s = d.send;
        const A a(d);
        overallNormal<N>(s);
        if constexpr (triangles) gl::Begin(GL_TRIANGLES);
        if constexpr (flat) gl::ShadeModel(GL_FLAT);
        int p = a.first(d);
        int triangle = 0;
        for (int strip = 0; strip < d.numPieces; ++strip) {
            int n = d.counts[strip];
            if (n >= 3) {
                if constexpr (triangles) {
                    // Every other triangle turns round, keeping the strip's facing.
                    for (int j = 0; j < n - 2; ++j, ++triangle) {
                        sendItem<M, N, F>(s, a, triangle);
                        int first = p + j, last = p + j + 2;
                        if (j & 1) std::swap(first, last);
                        sendVertex<M, N, T>(s, a, first);
                        sendVertex<M, N, T>(s, a, p + j + 1);
                        sendVertex<M, N, T>(s, a, last);
                    }
                } else {
                    sendItem<M, N, P>(s, a, strip);
                    gl::Begin(GL_TRIANGLE_STRIP);
                    sendVertex<M, N, T>(s, a, p);
                    sendVertex<M, N, T>(s, a, p + 1);
                    // A triangle's flat values go before the vertex completing it.
                    for (int k = p + 2; k < p + n; ++k, ++triangle) {
                        sendItem<M, N, F>(s, a, triangle);
                        sendVertex<M, N, T>(s, a, k);
                    }
                    gl::End();
                }
            }
            p += n + A::gap;
        }
        if constexpr (triangles) gl::End();
        if constexpr (flat) gl::ShadeModel(GL_SMOOTH);
    }
};

// ---- quad mesh ----------------------------------------------------------------------------

// A part is a row of quadrilaterals, a face one quadrilateral. Rows are
// strips, or quadrilaterals when a value is per quadrilateral.
template <class A, int M, int N, bool T>
struct QuadMeshRows {
    static constexpr bool quads = M == F || N == F;
    static void draw(const DrawData& d) {
        const Sender s = d.send;
        const A a(d);
        const int columns = d.columns;
        overallNormal<N>(s);
        int quad = 0;
        for (int r = 0; r + 1 < d.rows; ++r) {
            int top = a.first(d) + r * columns;
            int bottom = top + columns;
            sendItem<M, N, P>(s, a, r);
            if constexpr (quads) {
                gl::Begin(GL_QUADS);
                for (int c = 0; c + 1 < columns; ++c, ++quad) {
                    sendItem<M, N, F>(s, a, quad);
                    sendVertex<M, N, T>(s, a, top + c);
                    sendVertex<M, N, T>(s, a, bottom + c);
                    sendVertex<M, N, T>(s, a, bottom + c + 1);
                    sendVertex<M, N, T>(s, a, top + c + 1);
                }
            } else {
                gl::Begin(GL_TRIANGLE_STRIP);
                for (int c = 0; c < columns; ++c) {
                    sendVertex<M, N, T>(s, a, top + c);
                    sendVertex<M, N, T>(s, a, bottom + c);
                }
            }
            gl::End();
        }
    }
};

// ---- tables -------------------------------------------------------------------------------

using Table = std::array<DrawRoutine, 32>;

// Entry k holds the routine whose letters spell k.
template <template <class, int, int, bool> class Routines, class A, bool partsAsFaces, size_t... K>
constexpr Table makeTable(std::index_sequence<K...>) {
    return {{&Routines < A, partsAsFaces ? faceLetter(materialOf(K)) : materialOf(K),
             partsAsFaces ? faceLetter(normalOf(K)) : normalOf(K), texturedOf(K) > ::draw...}};
}

template <template <class, int, int, bool> class Routines, class A, bool partsAsFaces = false>
constexpr Table kTable = makeTable<Routines, A, partsAsFaces>(std::make_index_sequence<32>{});

}  // namespace

DrawRoutine routine(Family family, bool indexed, int renderCase) {
    size_t k = size_t(renderCase) & 31;
    switch (family) {
        case Family::FACE_TRIANGLES:
            return indexed ? kTable<FaceTriangles, Indexed, true>[k]
                           : kTable<FaceTriangles, Run, true>[k];
        case Family::FACE_QUADS:
            return indexed ? kTable<FaceQuads, Indexed, true>[k] : kTable<FaceQuads, Run, true>[k];
        case Family::FACE_POLYGONS:
            return indexed ? kTable<FacePolygons, Indexed, true>[k]
                           : kTable<FacePolygons, Run, true>[k];
        case Family::LINES: return indexed ? kTable<Lines, Indexed>[k] : kTable<Lines, Run>[k];
        case Family::STRIPS: return indexed ? kTable<Strips, Indexed>[k] : kTable<Strips, Run>[k];
        case Family::QUAD_MESH: return kTable<QuadMeshRows, Run>[k];
    }
    return kTable<QuadMeshRows, Run>[0];
}

}  // namespace sovariant
