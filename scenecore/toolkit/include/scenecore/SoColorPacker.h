#pragma once
// Per-node store of packed colours made from a node's diffuse colours and
// transparencies, with the ids of the nodes whose values it holds, so that
// colours are repacked only when those nodes change.

#include <cstdint>
#include <memory>

#include <scenecore/SbBasic.h>

class SoColorPacker {
public:
    SoColorPacker() = default;
    SoColorPacker(const SoColorPacker&) = delete;
    SoColorPacker& operator=(const SoColorPacker&) = delete;

    // Room for `count` colours; the old contents are not kept.
    void reallocate(int32_t count);
    uint32_t* getPackedColors() const { return packedColors.get(); }
    int32_t getSize() const { return size; }
    SbBool diffuseMatch(uint64_t nodeId) const { return nodeId == diffuseNodeId; }
    SbBool transpMatch(uint64_t nodeId) const { return nodeId == transpNodeId; }
    void setNodeIds(uint64_t diffuseId, uint64_t transpId) {
        diffuseNodeId = diffuseId;
        transpNodeId = transpId;
    }
    uint64_t getDiffuseId() const { return diffuseNodeId; }
    uint64_t getTranspId() const { return transpNodeId; }

private:
    // No node has these ids (node ids start at 10), so a new packer matches nothing.
    uint64_t transpNodeId = 2;
    uint64_t diffuseNodeId = 2;
    std::unique_ptr<uint32_t[]> packedColors;
    int32_t size = 0;
};
