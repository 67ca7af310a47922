// Transcripts: any bytes replayed by a receiver, round after round, until a
// command fails or the data ends; the graph it built is then written, which
// would never end if a node had become its own descendant.

#include "support/SceneFuzz.h"

#include <scenecore/SoGroup.h>
#include <scenecore/SoTranReceiver.h>

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scenefuzz::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    auto* root = new SoGroup;
    root->ref();
    {
        SoTranReceiver receiver(root);
        SoInput in;
        in.setBuffer(data, size);
        while (receiver.interpret(&in)) {}
    }
    scenefuzz::write(root, false);
    root->unref();
    return 0;
}
