// Byte streams: any bytes turned back into paths; each path list that comes
// out is converted again, both ways, and must turn back into as many paths.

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    std::unique_ptr<SoPathList> paths(SoByteStream::unconvert(data, static_cast<uint32_t>(size)));
    if (paths == nullptr || paths->getLength() == 0) return 0;
    for (SbBool binary : {TRUE, FALSE}) {
        SoByteStream stream;
        stream.convert(paths.get(), binary);
        std::unique_ptr<SoPathList> again(SoByteStream::unconvert(&stream));
        if (again == nullptr || again->getLength() != paths->getLength()) {
            std::fprintf(stderr, "%d paths came back as %d\n", paths->getLength(),
                         again != nullptr ? again->getLength() : -1);
            std::abort();
        }
    }
    return 0;
}
