// The publishing package state file, as publishing reads it back: a state
// that reads is written again, and what is written reads to the same text.

#include "support/ScratchFile.h"

#include <publishcore/PrLibrary.h>
#include <publishcore/PrPackageManager.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    PrLibrary::initScene();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    const std::string path = fuzzscratch::write("state.pkg", data, size);
    auto read = PrPackageManager::readPackage(path);
    if (read == nullptr) return 0;
    const std::string once = fuzzscratch::folder() + "/once.pkg";
    const std::string twice = fuzzscratch::folder() + "/twice.pkg";
    if (!PrPackageManager::writePackage(*read, once)) std::abort();
    auto again = PrPackageManager::readPackage(once);
    if (again == nullptr) {
        std::fprintf(stderr, "a written package state does not read back\n");
        std::abort();
    }
    if (!PrPackageManager::writePackage(*again, twice)) std::abort();
    if (fuzzscratch::read(once) != fuzzscratch::read(twice)) {
        std::fprintf(stderr, "a package state changes on its way back\n");
        std::abort();
    }
    return 0;
}
