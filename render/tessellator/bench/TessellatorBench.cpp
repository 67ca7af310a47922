// Tessellating a 10,000-vertex polygon with holes: ours against libGLU on
// the same input, both with the same counting callbacks.
#include "TessOracle.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A concave outer contour of 8,000 vertices (a wavy ring) with 20 holes of
// 100 vertices each, wound the other way.
std::vector<TessContour> polygonWithHoles() {
    std::vector<TessContour> contours;
    TessContour outer;
    const int n = 8000;
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        double r = 100 + 8 * std::sin(40 * a) + (i % 2 ? 1.5 : 0);
        outer.push_back({float(r * std::cos(a)), float(r * std::sin(a)), 0});
    }
    contours.push_back(outer);
    for (int h = 0; h < 20; ++h) {
        double a = 2 * M_PI * h / 20;
        float cx = float(55 * std::cos(a)), cy = float(55 * std::sin(a));
        contours.push_back(regularPolygon(100, 6, cx, cy, true));
    }
    return contours;
}

const std::vector<TessContour>& input() {
    static const std::vector<TessContour> contours = polygonWithHoles();
    return contours;
}

template <TessRun (*Run)(const std::vector<TessContour>&, const TessSetup&)>
void tessellate(benchmark::State& state) {
    TessSetup setup;
    setup.windingRule = 100131;  // nonzero
    setup.record = false;
    long vertices = 0;
    for (auto _ : state) {
        TessRun run = Run(input(), setup);
        vertices = run.vertexCalls;
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["output_vertices"] = double(vertices);
}

BENCHMARK(tessellate<runOurs>)
    ->Name("ours/10000_vertices_with_holes")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(tessellate<runGlu>)
    ->Name("libGLU/10000_vertices_with_holes")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
