// playerload: loads a VRML97 world from a file or URL with the player engine,
// waits until it is set, and writes it to standard output; the log goes to
// standard error. Status 0 when a world loaded, else 1.

#include <playerheadless/YpHeadlessHost.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kWaitMs = 15 * 60 * 1000;

int usage() {
    std::fprintf(stderr, "usage: playerload <file or URL>\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !*argv[1] || std::strcmp(argv[1], "--help") == 0) return usage();
    YpHeadlessHost host;
    std::string error;
    if (!host.start(&error) || !host.loadWorld(argv[1], &error)) {
        std::fprintf(stderr, "playerload: %s\n", error.c_str());
        return 1;
    }
    if (!host.waitForWorld(kWaitMs)) {
        std::fprintf(stderr, "playerload: no world after %d s\n", kWaitMs / 1000);
        return 1;
    }
    if (!host.worldParsed()) {
        std::fprintf(stderr, "playerload: '%s' could not be loaded\n", argv[1]);
        return 1;
    }
    if (!host.writeWorld(stdout) || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "playerload: cannot write the world\n");
        return 1;
    }
    return 0;
}
