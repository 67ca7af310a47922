// A VRML97 IndexedFaceSet of 200,000 triangles with a normal, a colour and
// a texture coordinate per vertex, lit and textured, drawn on its
// per-vertex routine into a 1 x 1 offscreen surface, next to a plain
// immediate-mode loop over the same arrays drawn in the same state. The
// face set should take at most 1.3 times the loop's time.
//
// Both run interleaved, repeated (5 times unless --benchmark_repetitions
// says otherwise); the closing lines give the medians, their ratio
// (face set / loop) and the load average.

#include <platformgl/Gl.h>
#include <platformgl/GlRecorder.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGLLazyMaterialElement.h>
#include <scenecore/ZvGeometry.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvPixelTexture.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTextureCoordinate.h>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include "DrawBenchSupport.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// 1000 x 100 squares of two triangles each.
constexpr int kColumns = 1001;
constexpr int kRows = 101;
constexpr int64_t kTriangles = int64_t(2) * (kColumns - 1) * (kRows - 1);

// The face set's nodes, shared by both scenes.
struct Mesh {
    ZvCoordinate* coord = new ZvCoordinate;
    ZvNormal* normal = new ZvNormal;
    ZvColor* color = new ZvColor;
    ZvTextureCoordinate* texCoord = new ZvTextureCoordinate;
    std::vector<int32_t> coordIndex;

    Mesh() {
        for (SoNode* n : {static_cast<SoNode*>(coord), static_cast<SoNode*>(normal),
                          static_cast<SoNode*>(color), static_cast<SoNode*>(texCoord)})
            n->ref();
        const int n = kColumns * kRows;
        std::vector<SbVec3f> points, normals;
        std::vector<SbColor> colors;
        std::vector<SbVec2f> texture;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                points.emplace_back(float(c), float(r), 0.1f * float((r * c) % 7));
                SbVec3f v(0.1f * float(c % 3), 0.1f * float(r % 5), 1.0f);
                v.normalize();
                normals.push_back(v);
                colors.emplace_back(float(r % 7) / 6.0f, float(c % 5) / 4.0f, 0.5f);
                texture.emplace_back(float(c) / (kColumns - 1), float(r) / (kRows - 1));
            }
        coord->point.setValues(0, n, points.data());
        normal->vector.setValues(0, n, normals.data());
        color->color.setValues(0, n, colors.data());
        texCoord->point.setValues(0, n, texture.data());
        for (int r = 0; r + 1 < kRows; ++r)
            for (int c = 0; c + 1 < kColumns; ++c) {
                const int v = r * kColumns + c;
                for (int i :
                     {v, v + 1, v + kColumns, -1, v + 1, v + kColumns + 1, v + kColumns, -1})
                    coordIndex.push_back(i);
            }
    }
};

Mesh& mesh() {
    static Mesh m;
    return m;
}

// The peer: one GL_TRIANGLES block over the mesh's arrays, each vertex's
// normal, colour, texture coordinate and point sent directly, in the
// material and caching state the face set draws in.
class PlainLoopGeometry : public ZvGeometry {
    SO_NODE_HEADER(PlainLoopGeometry);

public:
    static void initClass() {
        if (classTypeId.isBad())
            SO_NODE_INIT_CLASS(PlainLoopGeometry, ZvGeometry, "BenchPlainLoopGeometry");
    }
    PlainLoopGeometry() { SO_NODE_CONSTRUCTOR(PlainLoopGeometry); }

    static void draw() {
        Mesh& m = mesh();
        const SbVec3f* points = m.coord->point.getValues(0);
        const SbVec3f* normals = m.normal->vector.getValues(0);
        const SbVec2f* texture = m.texCoord->point.getValues(0);
        const auto* colors = reinterpret_cast<const GLubyte*>(m.color->getPackedColors());
        const int32_t* ci = m.coordIndex.data();
        const size_t n = m.coordIndex.size();
        gl::Begin(GL_TRIANGLES);
        for (size_t p = 0; p < n; p += 4)
            for (size_t k = p; k < p + 3; ++k) {
                const int32_t i = ci[k];
                gl::Normal3fv(normals[i].getValue());
                gl::Color3ubv(colors + 4 * i);
                gl::TexCoord2fv(texture[i].getValue());
                gl::Vertex3fv(points[i].getValue());
            }
        gl::End();
    }

    void GLRenderChildren(SoGLRenderAction* action) override {
        SoState* state = action->getState();
        state->push();
        sendMaterial(state, TRUE, ZvGLLazyMaterialElement::FACES);
        gl::Enable(GL_COLOR_MATERIAL);
        draw();
        gl::Disable(GL_COLOR_MATERIAL);
        ZvGLLazyMaterialElement::clearSent(state, ZvGLLazyMaterialElement::DIFFUSE);
        SoGLCacheContextElement::shouldAutoCache(state, SoGLCacheContextElement::DONT_AUTO_CACHE);
        state->pop();
    }
    void computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) override {
        box.setBounds(0, 0, 0, float(kColumns - 1), float(kRows - 1), 0.6f);
        center = box.getCenter();
    }
    void generatePrimitives(SoAction*) override {}
};

SO_NODE_SOURCE(PlainLoopGeometry, ZvGeometry);

// A lit, textured shape around `geometry`, under a separator that does not cache.
SoSeparator* makeScene(SoNode* geometry) {
    auto* material = new ZvMaterial;
    material->diffuseColor.setValue(0.8f, 0.8f, 0.8f);
    auto* texture = new ZvPixelTexture;
    // An intensity texture: an RGB one would replace the vertex colours.
    const unsigned char white[1] = {255};
    texture->image.setValue(SbVec2s(1, 1), 1, white);
    auto* appearance = new ZvAppearance;
    appearance->material.setValue(material);
    appearance->texture.setValue(texture);
    auto* shape = new ZvShape;
    shape->appearance.setValue(appearance);
    shape->geometry.setValue(geometry);
    auto* root = new SoSeparator;
    root->renderCaching = SoSeparator::OFF;
    root->addChild(shape);
    root->ref();
    return root;
}

SoSeparator* faceSetScene() {
    static SoSeparator* root = [] {
        Mesh& m = mesh();
        auto* ifs = new ZvIndexedFaceSet;
        ifs->coord.setValue(m.coord);
        ifs->normal.setValue(m.normal);
        ifs->color.setValue(m.color);
        ifs->texCoord.setValue(m.texCoord);
        ifs->coordIndex.setValues(0, int(m.coordIndex.size()), m.coordIndex.data());
        return makeScene(ifs);
    }();
    return root;
}

SoSeparator* loopScene() {
    static SoSeparator* root = makeScene(new PlainLoopGeometry);
    return root;
}

// The vertex calls of the second of two recorded frames: the calls the
// timed frames make once the first has set everything up.
std::vector<std::string> vertexCalls(SoNode* root) {
    plat::GlRecorder recorder;
    recorder.makeCurrent();
    SoGLRenderAction action(SbViewportRegion(1, 1));
    action.apply(root);
    recorder.clear();
    action.apply(root);
    std::vector<std::string> calls = drawbench::vertexCalls(recorder);
    recorder.releaseCurrent();
    return calls;
}

// The face set must draw on its per-vertex routine exactly what the loop
// sends, every frame (no render cache replayed in its place).
const char* checkSameCalls() {
    static const char* verdict = [] {
        const std::vector<std::string> ours = vertexCalls(faceSetScene());
        if (ours.size() != size_t(kTriangles) * 12 + 2)
            return "the face set's calls are not one block";
        return ours == vertexCalls(loopScene()) ? static_cast<const char*>(nullptr)
                                                : "the face set's calls differ from the loop's";
    }();
    return verdict;
}

void drawFrames(benchmark::State& state, SoSeparator* root) {
    if (const char* fault = checkSameCalls()) {
        state.SkipWithError(fault);
        return;
    }
    if (!drawbench::surface().use()) {
        state.SkipWithError("no offscreen context");
        return;
    }
    SoGLRenderAction action(SbViewportRegion(1, 1));
    action.apply(root);  // set-up and texture upload stay out of the timing
    gl::Finish();
    for (auto _ : state) {
        action.apply(root);
        gl::Finish();
    }
    state.SetItemsProcessed(state.iterations() * kTriangles);
}

void BM_FaceSetRenderCvNvTv(benchmark::State& state) { drawFrames(state, faceSetScene()); }
void BM_PlainImmediateModeLoop(benchmark::State& state) { drawFrames(state, loopScene()); }

BENCHMARK(BM_FaceSetRenderCvNvTv)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PlainImmediateModeLoop)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Prints as usual and keeps each benchmark's median real and CPU time per
// iteration.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: the log of `make bench` stays plain text.
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    struct Median {
        double real;
        double cpu;
    };
    std::map<std::string, Median> medians;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                !run.error_occurred)
                medians[run.run_name.function_name] = {run.GetAdjustedRealTime(),
                                                       run.GetAdjustedCPUTime()};
        ConsoleReporter::ReportRuns(runs);
    }
};

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
    // Interleaved repetitions unless the caller chose otherwise.
    std::vector<char*> args(argv, argv + argc);
    const auto given = [&](const char* flag) {
        for (int i = 1; i < argc; ++i)
            if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
        return false;
    };
    char repetitions[] = "--benchmark_repetitions=5";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!given("--benchmark_repetitions")) args.push_back(repetitions);
    if (!given("--benchmark_enable_random_interleaving")) args.push_back(interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());

    ZvDB::init();
    PlainLoopGeometry::initClass();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.medians.find("BM_FaceSetRenderCvNvTv");
    const auto peer = reporter.medians.find("BM_PlainImmediateModeLoop");
    int status = 0;
    if (ours != reporter.medians.end() && peer != reporter.medians.end() && peer->second.real > 0 &&
        peer->second.cpu > 0) {
        const MedianReporter::Median& a = ours->second;
        const MedianReporter::Median& b = peer->second;
        std::printf(
            "face set %.3f ms (CPU %.3f), plain loop %.3f ms (CPU %.3f), medians; "
            "ratio ours / peer %.3f (CPU %.3f), target <= 1.3; load average %s\n",
            a.real, a.cpu, b.real, b.cpu, a.real / b.real, a.cpu / b.cpu, loadAverage().c_str());
    } else {
        std::printf("no ratio: a benchmark did not run\n");
        status = 1;
    }
    benchmark::Shutdown();
    return status;
}
