// Frame time of the 200,000-triangle grid of the frame benchmark (250 x 400
// quads, red emissive material, 256 x 256 offscreen window) through the
// Direct3D back-end and through the OpenGL back-end, both on the same
// OSMesa in the same run.
#include <benchmark/benchmark.h>

#include <renderutil/TeskFaceSet.h>
#include <renderutil/TeskFactory.h>
#include <renderutil/TeskMaterial.h>
#include <renderutil/TeskView.h>

#include <platform/Module.h>
#include <platformgl/GlOffscreen.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kSide = 256;
constexpr int kColumns = 250, kRows = 400;

// Neighbouring quads share grid points, so there are 251 x 401 = 100,651 points, stored row by
// row, and 100,000 quads of two triangles each.
struct D3dBenchGrid {
    std::vector<float> points;
    std::vector<int32_t> indices;
    D3dBenchGrid() {
        for (int r = 0; r <= kRows; ++r)
            for (int c = 0; c <= kColumns; ++c) {
                points.push_back(-2.0f + 4.0f * float(c) / kColumns);
                points.push_back(-2.0f + 4.0f * float(r) / kRows);
                points.push_back(0);
            }
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                // A row holds kColumns + 1 points, so the point above a lies 251 further on: r =
                // 1, c = 0 gives a = 251, b = 252, d = 502, e = 503. Both triangles run
                // counter-clockwise in x and y, matching TESK_FACE_CCW below, and -1 ends each
                // face.
                const int a = r * (kColumns + 1) + c, b = a + 1, d = a + kColumns + 1, e = d + 1;
                for (int i : {a, b, e, -1, a, e, d, -1}) indices.push_back(i);
            }
    }
};

// The factory lives inside the loaded library, so module is declared first and is destroyed after
// everything made from it.
void backEndFrame(benchmark::State& state, const char* path) {
    std::unique_ptr<plat::Module> module = plat::Module::open(path);
    auto* factory =
        module ? static_cast<TeskFactory*>(module->symbol("StaticTeskFactory")) : nullptr;
    if (!factory) {
        state.SkipWithError("the back-end could not be loaded");
        return;
    }
    // Static, so the grid is built once, outside the timed loop, and both back-ends draw the same
    // arrays.
    static const D3dBenchGrid grid;
    plat::GlOffscreenSurface window(kSide, kSide);
    auto* view = static_cast<TeskView*>(factory->create(TESK_VIEW));
    if (!view || view->attachWindow(&window, 0, false) != 0 ||
        view->setWindowSize(kSide, kSide, 0, 0) != 0) {
        state.SkipWithError("no view");
        if (view) view->release();
        return;
    }
    auto* coords = static_cast<TeskCoordArray*>(factory->create(TESK_COORD_ARRAY));
    coords->setData(grid.points.data(), int32_t(grid.points.size() / 3));
    auto* faces = static_cast<TeskFaceSet*>(factory->create(TESK_FACE_SET));
    faces->setCoords(coords);
    // The count includes the -1 separators: 8 entries per quad, 800,000 in all.
    faces->setCoordIndex(grid.indices.data(), int32_t(grid.indices.size()));
    faces->setFlags(TESK_FACE_CCW | TESK_FACE_SOLID | TESK_FACE_CONVEX, 0xFF);
    auto* material = static_cast<TeskMaterial*>(factory->create(TESK_MATERIAL));
    const float red[3] = {1, 0, 0};
    material->setEmissiveColor(red);
    // The translation sits in the last row and moves the grid from z = 0 to z = -4.
    const float model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -4, 1};
    auto frame = [&] {
        view->startRender();
        view->setModelMatrix(model);
        view->setMaterial(material);
        faces->draw(view);
        view->finishRender();
    };
    frame();  // the face set's triangles are made once
    const auto centre = window.pixel(kSide / 2, kSide / 2);
    // Keeps a blank or wrongly coloured frame from being timed. After SkipWithError the loop below
    // runs no iterations, but control still reaches the releases.
    if (centre[0] < 250 || centre[1] > 5) state.SkipWithError("the frame does not show the grid");
    for (auto _ : state) frame();
    state.counters["triangles"] = double(faces->getTriangleCount());
    // The view lets go of the material before that is released, and is itself released while
    // window still exists.
    view->setMaterial(nullptr);
    material->release();
    faces->release();
    coords->release();
    view->release();
}

}  // namespace

BENCHMARK_CAPTURE(backEndFrame, d3d_mesh200k, RENDER_D3D_PATH)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(backEndFrame, gl_mesh200k, RENDER_GL_PATH)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
