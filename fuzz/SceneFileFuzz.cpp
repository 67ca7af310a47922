// The toolkit's scene reader: any bytes, ASCII or binary, read as a whole
// scene. A scene that reads is written back both ways, and what the toolkit
// writes must read again and write the same text.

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

// A written scene that does not read back, or whose text changes on its
// second trip, is a fault of the writer or the reader. Text compares at its
// own precision, so a binary float that moves by its last bit (a plane's
// normal normalized again) is no finding.
void checkRoundTrip(SoSeparator* scene, bool binary) {
    const std::string written = scenefuzz::write(scene, binary);
    SoSeparator* again = scenefuzz::read(written);
    if (again == nullptr) {
        std::fprintf(stderr, "written %s scene does not read back\n", binary ? "binary" : "ASCII");
        std::abort();
    }
    // The file holds one separator, which the reader hands back itself.
    if (scenefuzz::write(again, false) != scenefuzz::write(scene, false)) {
        std::fprintf(stderr, "%s scene changed on its second trip\n", binary ? "binary" : "ASCII");
        std::abort();
    }
    again->unref();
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
