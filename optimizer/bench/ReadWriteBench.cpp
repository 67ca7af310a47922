// Read and write of a generated 10 MB IndexedFaceSet world, the optimiser's
// bulk case: throughput is reported per byte of input.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "sceneslimcore/VPCompress.h"
#include "sceneslimcore/VPScene.h"

namespace {

std::string faceSetWorld(size_t bytes) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coord(-100.0f, 100.0f);
  std::string text = "#VRML V2.0 utf8\n";
  char buf[64];
  int shape = 0;
  while (text.size() < bytes) {
    text += "DEF Part" + std::to_string(shape++) +
            " Transform { translation 0 0 0 children Shape {\n"
            "  appearance Appearance { material Material { diffuseColor 0.8 0.6 0.2 } }\n"
            "  geometry IndexedFaceSet { solid FALSE creaseAngle 0.5\n"
            "    coord Coordinate { point [\n";
    const int points = 4000;
    for (int i = 0; i < points; ++i) {
      int n = std::snprintf(buf, sizeof buf, "      %.4f %.4f %.4f,\n", coord(random), coord(random), coord(random));
      text.append(buf, n);
    }
    text += "    ] }\n    coordIndex [\n";
    for (int i = 0; i + 2 < points; ++i) {
      int n = std::snprintf(buf, sizeof buf, "      %d, %d, %d, -1,\n", i, i + 1, i + 2);
      text.append(buf, n);
    }
    text += "    ]\n  }\n} }\n";
  }
  return text;
}

void BM_ReadWriteFaceSetWorld(benchmark::State& state) {
  const std::string text = faceSetWorld(10u << 20);
  std::FILE* sink = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    VPScene scene;
    scene.parseText(text);
    scanScene(scene);
    scene.write(sink);
  }
  std::fclose(sink);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  state.counters["input_MB"] = double(text.size()) / (1 << 20);
}

}  // namespace

BENCHMARK(BM_ReadWriteFaceSetWorld)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
