// The optimiser on a world text: parse, every pass and the writer, once
// strict and once lenient, as the program runs them. A fatal report is an
// answer; only a crash, a sanitizer report, a hang or runaway memory is a
// finding. The output, when there is one, must read back.

#include <cstdint>
#include <string>

#include "SceneslimFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxWorldBytes) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    for (bool lenient : {false, true}) optimiseWorld(text, lenient);
    return 0;
}
