// The toolkit's scene reader: any bytes, ASCII or binary, read as a whole
// scene. A scene that reads is written back both ways; what the toolkit
// writes must read again and, after one trip, stay the same.

#include "support/SceneFuzz.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scenefuzz::start();
    return 0;
}

namespace {

// What the toolkit writes must read back. Names may change once on the way
// (a DEF name ending in "_3" comes back without it), so from the second trip
// on the text must stay the same. Text compares at its own precision, so a
// binary float that moves by its last bit is no finding: a value computed on
// the way (a rotation's axis comes back from its quaternion) may round to
// the next printed digit, and numbers may differ by one unit of it.
SoSeparator* readBack(const std::string& written, bool binary) {
    SoSeparator* scene = scenefuzz::read(written);
    if (scene == nullptr) {
        std::fprintf(stderr, "written %s scene does not read back\n", binary ? "binary" : "ASCII");
        std::abort();
    }
    return scene;
}

// One unit of the last digit a written decimal number shows, or 0 when the
// word is not one (hexadecimal pixels and words compare exactly).
double lastDigitUnit(const std::string& word) {
    if (word.empty() || word.find_first_not_of("0123456789+-.eE") != std::string::npos) return 0.0;
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size()) return 0.0;
    const size_t exponentAt = word.find_first_of("eE");
    const size_t point = word.substr(0, exponentAt).find('.');
    const size_t mantissaEnd = exponentAt == std::string::npos ? word.size() : exponentAt;
    const int decimals = point == std::string::npos ? 0 : int(mantissaEnd - point - 1);
    const int exponent =
        exponentAt == std::string::npos ? 0 : std::atoi(word.c_str() + exponentAt + 1);
    return std::pow(10.0, exponent - decimals);
}

bool sameWord(const std::string& a, const std::string& b) {
    if (a == b) return true;
    const double unitA = lastDigitUnit(a), unitB = lastDigitUnit(b);
    if (unitA == 0.0 || unitB == 0.0) return false;
    const double difference =
        std::fabs(std::strtod(a.c_str(), nullptr) - std::strtod(b.c_str(), nullptr));
    return difference <= std::max(unitA, unitB) * 1.0001;
}

bool sameText(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string x, y;
    while (true) {
        const bool more = static_cast<bool>(left >> x);
        if (more != static_cast<bool>(right >> y)) return false;
        if (!more) return true;
        if (!sameWord(x, y)) return false;
    }
}

void checkRoundTrip(SoSeparator* scene, bool binary) {
    SoSeparator* once = readBack(scenefuzz::write(scene, binary), binary);
    SoSeparator* twice = readBack(scenefuzz::write(once, binary), binary);
    if (!sameText(scenefuzz::write(twice, false), scenefuzz::write(once, false))) {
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
