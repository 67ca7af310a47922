// An indexed face set of a 200 x 200 grid of triangles with a normal and a
// colour per vertex, drawn on its fast path into a 1 x 1 offscreen surface,
// next to a loop that makes the same immediate-mode calls itself. The shape
// should take at most 1.3 times the loop's time.

#include <platformgl/GlRecorder.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoIndexedFaceSet.h>
#include <scenecore/SoVertexProperty.h>

#include <benchmark/benchmark.h>

#include "DrawBenchSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 200;

struct Grid {
    std::vector<SbVec3f> points;
    std::vector<SbVec3f> normals;
    std::vector<uint32_t> colors;
    std::vector<int32_t> coordIndex;

    Grid() {
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                points.emplace_back(float(c), float(r), 0.1f * float((r * c) % 7));
                SbVec3f n(0.1f * float(c % 3), 0.1f * float(r % 5), 1.0f);
                n.normalize();
                normals.push_back(n);
                colors.push_back(0xFF000000u | uint32_t(r % 256) << 8 | uint32_t(c % 256));
            }
        for (int r = 0; r + 1 < kSide; ++r)
            for (int c = 0; c + 1 < kSide; ++c) {
                int v = r * kSide + c;
                for (int i : {v, v + 1, v + kSide, -1, v + 1, v + kSide + 1, v + kSide, -1})
                    coordIndex.push_back(i);
            }
    }
};

const Grid& grid() {
    static const Grid g;
    return g;
}

SoIndexedFaceSet* makeShape() {
    const Grid& g = grid();
    auto* vp = new SoVertexProperty;
    vp->vertex.setValues(0, int(g.points.size()), g.points.data());
    vp->normal.setValues(0, int(g.normals.size()), g.normals.data());
    vp->orderedRGBA.setValues(0, int(g.colors.size()), g.colors.data());
    vp->materialBinding = SoVertexProperty::PER_VERTEX_INDEXED;
    vp->normalBinding = SoVertexProperty::PER_VERTEX_INDEXED;
    auto* shape = new SoIndexedFaceSet;
    shape->ref();
    shape->vertexProperty = vp;
    shape->coordIndex.setValues(0, int(g.coordIndex.size()), g.coordIndex.data());
    return shape;
}

// The calls a direct loop makes for the grid.
void drawDirectly() {
    const Grid& g = grid();
    const int32_t* ci = g.coordIndex.data();
    const size_t n = g.coordIndex.size();
    const auto* colors = reinterpret_cast<const GLubyte*>(g.colors.data());
    const SbVec3f* normals = g.normals.data();
    const SbVec3f* points = g.points.data();
    gl::Begin(GL_TRIANGLES);
    for (size_t p = 0; p < n; p += 4) {
        for (size_t k = p; k < p + 3; ++k) {
            int32_t i = ci[k];
            gl::Color4ubv(colors + 4 * i);
            gl::Normal3fv(normals[i].getValue());
            gl::Vertex3fv(points[i].getValue());
        }
    }
    gl::End();
}

// The shape on its fast path makes exactly the direct loop's calls.
bool sameCalls(SoIndexedFaceSet* shape) {
    plat::GlRecorder recorder;
    recorder.makeCurrent();
    SoGLRenderAction action(SbViewportRegion(1, 1));
    action.apply(shape);
    recorder.clear();
    action.apply(shape);
    std::vector<std::string> drawn = drawbench::vertexCalls(recorder);
    recorder.clear();
    drawDirectly();
    bool same = drawn == drawbench::vertexCalls(recorder);
    recorder.releaseCurrent();
    return same;
}

void BM_IndexedFaceSetFastPath(benchmark::State& state) {
    SoDB::init();
    SoIndexedFaceSet* shape = makeShape();
    bool same = sameCalls(shape);
    if (!same || !drawbench::surface().use()) {
        state.SkipWithError(same ? "no offscreen context" : "the shape's calls differ");
        shape->unref();
        return;
    }
    SoGLRenderAction action(SbViewportRegion(1, 1));
    action.apply(shape);  // the first draw fills the cache; the rest take the fast path
    for (auto _ : state) {
        action.apply(shape);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(grid().coordIndex.size() / 4));
    shape->unref();
}

void BM_DirectImmediateMode(benchmark::State& state) {
    if (!drawbench::surface().use()) {
        state.SkipWithError("no offscreen context");
        return;
    }
    // The state the shape draws in: lit, with colours through colour material.
    gl::Enable(GL_LIGHTING);
    gl::ColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    gl::Enable(GL_COLOR_MATERIAL);
    for (auto _ : state) {
        drawDirectly();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(grid().coordIndex.size() / 4));
}

}  // namespace

BENCHMARK(BM_DirectImmediateMode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexedFaceSetFastPath)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
