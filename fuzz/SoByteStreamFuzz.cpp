// Byte streams: any bytes turned back into paths; each path list that comes
// out is converted again, both ways, and must turn back into as many paths
// as the write action writes: those with a head, each once.

#include "support/SceneFuzz.h"

#include <scenecore/SoByteStream.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scenefuzz::start();
    return 0;
}

namespace {

// The paths a write of the list gives back: those with a head, without
// repeats.
int writablePaths(const SoPathList& paths) {
    SoPathList headed;
    for (int i = 0; i < paths.getLength(); ++i)
        if (paths[i]->getHead() != nullptr) headed.append(paths[i]);
    headed.sort();
    headed.uniquify();
    return headed.getLength();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    std::unique_ptr<SoPathList> paths(SoByteStream::unconvert(data, static_cast<uint32_t>(size)));
    if (paths == nullptr) return 0;
    const int expected = writablePaths(*paths);
    if (expected == 0) return 0;
    for (SbBool binary : {TRUE, FALSE}) {
        SoByteStream stream;
        stream.convert(paths.get(), binary);
        std::unique_ptr<SoPathList> again(SoByteStream::unconvert(&stream));
        if (again == nullptr || again->getLength() != expected) {
            std::fprintf(stderr, "%d paths came back as %d\n", expected,
                         again != nullptr ? again->getLength() : -1);
            std::abort();
        }
    }
    return 0;
}
