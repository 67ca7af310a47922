/*
 * Writes two VRML test worlds to the temporary folder and renders a world to RGBA rows, either
 * through the headless player or with plain OpenGL calls on numbers scanned from the same text.
 * World paths are made once per process and then reused. benchRegisterBackEnd has to succeed
 * before benchPlayerFrame can be expected to draw, while benchDirectFrame makes an offscreen
 * context itself. Both signal failure with an empty vector, which benchRedInTheMiddle turns down
 * as well.
 */
#include "BenchFrames.h"

#include <playerheadless/YpHeadlessHost.h>

#include <playercore/YpOffscreenWindow.h>

#include <platform/Module.h>
#include <platform/Registry.h>
#include <platformgl/GlOffscreen.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

constexpr int kSide = kBenchFrameSide;

// Leaves the Shape open, so the callers append a geometry and the closing brace. With no headlight
// and an emissive material the shape comes out flat red whatever its normals, which the pixel test
// relies on.
const char* const kHead =
    "#VRML V2.0 utf8\n"
    "NavigationInfo { headlight FALSE }\n"
    "Background { skyColor 0 0 1 }\n"
    "Shape {\n"
    "  appearance Appearance { material Material { emissiveColor 1 0 0 } }\n";

std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::FILE* f = std::fopen(path.c_str(), "w");
    // The callers hand out a bare path with no way to report an error, so a file that cannot be
    // opened ends the process.
    if (!f) std::abort();
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path;
}

// The numbers after `key` up to the closing bracket (or the next n ones).
std::vector<double> numbersAfter(std::FILE* f, const char* key, size_t n = SIZE_MAX) {
    std::vector<double> values;
    // Starting from the top lets the keys be asked for in any order. A key has to stand between
    // white space in the text, because whole words are compared.
    std::rewind(f);
    char word[64];
    while (std::fscanf(f, "%63s", word) == 1 && std::strcmp(word, key) != 0) {}
    double v;
    while (values.size() < n) {
        // The first format converts nothing, so it yields 0 with or without a bracket, and a bare
        // 0 0 1 reads like a bracketed list. A closing bracket makes %lf fail and ends the loop,
        // as does the end of the file.
        if (std::fscanf(f, " [") == 0 && std::fscanf(f, "%lf ,", &v) == 1)
            values.push_back(v);
        else
            break;
    }
    return values;
}

// The twelve triangles of a box of side 2.
void boxTriangles(std::vector<float>& points, std::vector<unsigned>& indices) {
    // Bits 4, 2 and 1 of c choose the signs of x, y and z: corner 5 is (1, -1, 1).
    for (int c = 0; c < 8; ++c)
        for (int k : {4, 2, 1}) points.push_back(c & k ? 1.0f : -1.0f);
    const unsigned faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                  {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    // The quad 0 1 3 2 becomes the triangles 0 1 3 and 0 3 2.
    for (const auto& q : faces)
        for (unsigned i : {q[0], q[1], q[2], q[0], q[2], q[3]}) indices.push_back(i);
}

}  // namespace

const std::string& benchBoxWorld() {
    static const std::string path =
        writeFile("nimbra-bench-box.wrl", std::string(kHead) + "  geometry Box {}\n}\n");
    return path;
}

const std::string& benchMeshWorld() {
    static const std::string path = [] {
        const int columns = 250, rows = 400;
        std::string t = std::string(kHead) +
                        "  geometry IndexedFaceSet {\n"
                        "    coord Coordinate { point [\n";
        char line[96];
        // The inclusive bounds give 401 x 251 = 100,651 points, one more than the quads in each
        // direction.
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c)
                t.append(line,
                         size_t(std::snprintf(line, sizeof line, "%.5f %.5f 0,\n",
                                              -2.0 + 4.0 * c / columns, -2.0 + 4.0 * r / rows)));
        t += "    ] }\n    coordIndex [\n";
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // The first quad has corners 0, 1, 251 and 252 and gives the triangles 0 1 252 and
                // 0 252 251. Faces must stay triangles, because benchDirectFrame drops the -1
                // marks and takes the indices in threes.
                const int a = r * (columns + 1) + c, b = a + 1, d = a + columns + 1, e = d + 1;
                t.append(line, size_t(std::snprintf(line, sizeof line, "%d %d %d -1 %d %d %d -1\n",
                                                    a, b, e, a, e, d)));
            }
        }
        t += "    ]\n  }\n}\n";
        return writeFile("nimbra-bench-mesh.wrl", t);
    }();
    return path;
}

bool benchRedInTheMiddle(const std::vector<uint8_t>& rows) {
    // With a side of 256 this is (128 * 256 + 128) * 4 = 131584, the red byte of the centre pixel.
    // The size test below must come before the reads, since a failed frame is empty.
    const size_t at = (size_t(kSide / 2) * kSide + kSide / 2) * 4;
    return rows.size() > at + 2 && rows[at] > 250 && rows[at + 1] < 5 && rows[at + 2] < 5;
}

bool benchRegisterBackEnd(const char* renderGlPath) {
    static plat::Registry store("");
    // The registry has to be in place before DllRegisterServer runs. It and the module are static
    // so that both outlive this call; a later call with another path still uses the module opened
    // first.
    plat::Registry::setInstance(&store);
    static std::unique_ptr<plat::Module> gl = plat::Module::open(renderGlPath);
    auto registerServer =
        gl ? reinterpret_cast<int32_t (*)()>(gl->symbol("DllRegisterServer")) : nullptr;
    return registerServer && registerServer() == 0;
}

std::vector<uint8_t> benchPlayerFrame(const std::string& world, std::string* error,
                                      double* toFrame) {
    // The clock starts before the host is built, so starting the engine counts. Shutting it down
    // does not, as the host is destroyed after toFrame is set.
    const auto start = std::chrono::steady_clock::now();
    YpHeadlessHost host;
    host.setLogSink([](int, const std::string&) {});
    YpOffscreenWindow* window = nullptr;
    // The first step that fails leaves window null, so the one test below covers them all and
    // keeps any message already written.
    if (host.start(error) && host.loadWorld(world, error) && host.waitForWorld(60000))
        window = host.openWindow(kSide, kSide, error);
    // The window is painted once it is shown: its first frame.
    if (!window || !window->waitForFrameCycles(1, 60000)) {
        if (error && error->empty()) *error = "no frame";
        return {};
    }
    std::vector<uint8_t> frame = window->getFramePixels();
    if (toFrame)
        *toFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return frame;
}

std::vector<uint8_t> benchDirectFrame(const std::string& world, bool box, std::string* error) {
    std::FILE* f = std::fopen(world.c_str(), "r");
    if (!f) {
        if (error) *error = "cannot open " + world;
        return {};
    }
    const std::vector<double> sky = numbersAfter(f, "skyColor", 3);
    const std::vector<double> colour = numbersAfter(f, "emissiveColor", 3);
    std::vector<float> points;
    std::vector<unsigned> indices;
    if (box) {
        boxTriangles(points, indices);
    } else {
        for (double v : numbersAfter(f, "point")) points.push_back(float(v));
        for (double v : numbersAfter(f, "coordIndex"))
            if (v >= 0) indices.push_back(unsigned(v));
    }
    std::fclose(f);
    plat::GlOffscreenSurface surface(kSide, kSide);
    std::unique_ptr<plat::GlContext> context = surface.createContext(plat::GlFormat(), error);
    // The colour calls below index three entries of each list, so a shorter list has to stop here.
    if (!context || !context->makeCurrent() || sky.size() != 3 || colour.size() != 3) {
        if (error && error->empty()) *error = "no context or numbers";
        return {};
    }
    gl::Viewport(0, 0, kSide, kSide);
    gl::MatrixMode(GL_PROJECTION);
    gl::LoadIdentity();
    // The slope is 0.0414 / 0.1 = 0.414, so at the distance of 10 set below the view reaches 4.14
    // each way and the grid, from -2 to 2, takes up nearly half its width.
    gl::Frustum(-0.0414, 0.0414, -0.0414, 0.0414, 0.1, 50);
    gl::MatrixMode(GL_MODELVIEW);
    gl::LoadIdentity();
    gl::Translatef(0, 0, -10);
    gl::Enable(GL_DEPTH_TEST);
    gl::ClearColor(GLclampf(sky[0]), GLclampf(sky[1]), GLclampf(sky[2]), 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::Color3f(GLfloat(colour[0]), GLfloat(colour[1]), GLfloat(colour[2]));
    gl::EnableClientState(GL_VERTEX_ARRAY);
    // OpenGL keeps the address alone and reads the vertices during DrawElements, so points must
    // not change or go before then. The indices are 32-bit because the grid has more than 65,536
    // points.
    gl::VertexPointer(3, GL_FLOAT, 0, points.data());
    gl::DrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, indices.data());
    return surface.readRows();
}
