#pragma once
// Fixtures of the image API's tests: image files of every format written
// with the real libraries, gzip data, a scratch directory, and a test base
// that collects the image-format library's messages and the debug texts.

#include <kvl/kvlError.h>

#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace yptest {

#ifdef YP_AUTHORING_BUILD
constexpr bool authoring = true;
#else
constexpr bool authoring = false;
#endif

using Bytes = std::vector<unsigned char>;

struct Rgb {
    unsigned char r, g, b;
};

// Rows top first, in the file's own sample layout.
std::string writePng(const std::string& path, int width, int height, int depth, int colorType,
                     const Bytes& samples, const std::vector<Rgb>& palette = {},
                     const Bytes& paletteAlpha = {});
std::string writeJpeg(const std::string& path, int width, int height, int components,
                      const Bytes& samples, int quality, bool progressive = false);

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    Bytes pixels;             // indices, rows top first
    std::vector<Rgb> colors;  // a local colour map, or none
    int duration = -1;        // -1: no graphic control extension
    int transparent = -1;
    bool interlaced = false;
};
std::string writeGif(const std::string& path, int width, int height,
                     const std::vector<Rgb>& globalColors, const std::vector<GifFrame>& frames);

// Small files whose headers claim far more pixels than their data hold, as
// a hostile page would serve them.
// A GIF of a few hundred bytes whose one image claims width x height.
std::string hostileGif(int width, int height, bool interlaced);
// A JPEG of a few hundred bytes claiming width x height.
std::string hostileJpeg(int width, int height, int components, bool progressive);
// A PNG of a few hundred bytes claiming width x height RGBA pixels.
std::string hostilePng(int width, int height);

// The growth of the process's peak resident memory from the object's birth.
class PeakMemory {
public:
    PeakMemory();
    int64_t growth() const;

private:
    int64_t start_ = 0;
};

Bytes gzipOf(const std::string& plain, int level = 6);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& contents);
// A VRML97 world of about `bytes` bytes.
std::string sampleWorld(size_t bytes);

class ImageApiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return dir + "/" + name; }
    bool sawMessage(const std::string& text) const;
    bool sawDebug(const std::string& text) const;

    testsupport::ScratchDir scratch{"ypimage"};
    std::string dir = scratch.path();
    std::vector<std::string> messages;
    static std::vector<std::string> debugTexts;

private:
    kvlErrorHandler savedHandler_ = nullptr;
    void* savedData_ = nullptr;
};

}  // namespace yptest
