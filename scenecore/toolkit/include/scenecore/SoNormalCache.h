#pragma once
// Normals generated for a shape, kept with the state they were generated
// in; shapes reuse them while the cache is valid.

#include <cstdint>
#include <memory>

#include <scenecore/SbVec3f.h>
#include <scenecore/SoCache.h>

class SoNormalCache : public SoCache {
public:
    explicit SoNormalCache(SoState* state);

    // Takes the array, which was made with new[] (SoNormalGenerator's output).
    void set(int32_t numNormals, SbVec3f* normals);
    int32_t getNum() const { return num; }
    const SbVec3f* getNormals() const { return normals.get(); }

protected:
    ~SoNormalCache() override = default;

private:
    int32_t num = 0;
    std::unique_ptr<SbVec3f[]> normals;
};
