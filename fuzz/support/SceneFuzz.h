#pragma once
// What the scene toolkit's fuzz targets share: start-up, writing a graph into
// memory, and reading bytes as a whole scene.

#include <scenecore/SoConcatenate.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoGate.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoSelectOne.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoWriteAction.h>

#include <cstdlib>
#include <string>

namespace scenefuzz {

// The engines the toolkit has but does not register at start-up are
// registered too, so files can reach them.
inline void start() {
    SoDB::init();
    SoGate::initClass();
    SoConcatenate::initClass();
    SoSelectOne::initClass();
}

// The bytes a write action makes of `node`.
inline std::string write(SoNode* node, bool binary) {
    SoOutput out;
    out.setBuffer(std::malloc(256), 256, [](void* p, size_t n) { return std::realloc(p, n); });
    out.setBinary(binary);
    {
        SoWriteAction action(&out);
        action.apply(node);
    }
    void* data;
    size_t size;
    out.getBuffer(data, size);
    std::string bytes(static_cast<const char*>(data), size);
    std::free(data);
    return bytes;
}

// The scene in `bytes`, referenced by the caller; null when it is refused.
inline SoSeparator* read(const std::string& bytes) {
    SoInput in;
    in.setBuffer(bytes.data(), bytes.size());
    SoSeparator* root = SoDB::readAll(&in);
    if (root != nullptr) root->ref();
    return root;
}

}  // namespace scenefuzz
