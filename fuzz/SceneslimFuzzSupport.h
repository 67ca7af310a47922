#pragma once
// What the optimiser's two fuzz targets share: one run of every step of the
// program on a world text, with the reports sent nowhere.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sceneslimcore/VPCompress.h>
#include <sceneslimcore/VPReport.h>
#include <sceneslimcore/VPScene.h>

// Larger inputs only make each run slower, not the search better.
constexpr size_t kMaxWorldBytes = 64 * 1024;
constexpr size_t kMaxScriptBytes = 8 * 1024;

// Parses, optimises and writes `text` as the program would; the written
// world must read back, scripts included, without any report.
inline void optimiseWorld(const std::string& text, bool lenient) {
    // FUZZ_REPORTS=1 shows the optimiser's reports, to see where an input ends.
    static std::FILE* sink = std::getenv("FUZZ_REPORTS") ? stderr : std::fopen("/dev/null", "w");
    VPReport::reset();
    VPReport::setStream(sink);
    VPReport::setLeniency(lenient);
    std::string written;
    try {
        VPScene scene;
        scene.parseText(text);
        optimiseScene(scene);
        written = scene.writeToString();
    } catch (const VPFatalExit&) {
        return;
    }
    VPReport::reset();
    VPReport::setStream(sink);
    try {
        VPScene again;
        again.parseText(written);
        scanScene(again);
    } catch (const VPFatalExit&) {
        std::fprintf(stderr, "the optimised world does not read back:\n%s\n", written.c_str());
        std::abort();
    }
}
