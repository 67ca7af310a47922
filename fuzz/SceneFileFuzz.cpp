// The toolkit's scene reader: any bytes, ASCII or binary, read as a whole
// scene. A scene that reads is written back both ways; what the toolkit
// writes must read again and, after one trip, stay the same.

#include "support/SceneFuzz.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scenefuzz::start();
    return 0;
}

namespace {

// What the toolkit writes must read back. Names may change once on the way
// (a DEF name ending in "_3" comes back without it), so from the second trip
// on the text must stay the same. Text compares at its own precision, so a
// binary float that moves by its last bit is no finding.
SoSeparator* readBack(const std::string& written, bool binary) {
    SoSeparator* scene = scenefuzz::read(written);
    if (scene == nullptr) {
        std::fprintf(stderr, "written %s scene does not read back\n", binary ? "binary" : "ASCII");
        std::abort();
    }
    return scene;
}

void checkRoundTrip(SoSeparator* scene, bool binary) {
    SoSeparator* once = readBack(scenefuzz::write(scene, binary), binary);
    SoSeparator* twice = readBack(scenefuzz::write(once, binary), binary);
    if (scenefuzz::write(twice, false) != scenefuzz::write(once, false)) {
        std::fprintf(stderr, "%s scene keeps changing on its trips\n", binary ? "binary" : "ASCII");
        std::abort();
    }
    twice->unref();
    once->unref();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    SoSeparator* scene = scenefuzz::read(std::string(reinterpret_cast<const char*>(data), size));
    if (scene == nullptr) return 0;
    checkRoundTrip(scene, false);
    checkRoundTrip(scene, true);
    scene->unref();
    return 0;
}
