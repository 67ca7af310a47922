/*
 * Stores a shape's normals, taking ownership of the array; a null array counts as zero normals.
 */
#include <scenecore/SoNormalCache.h>

SoNormalCache::SoNormalCache(SoState* state) : SoCache(state) {}

void SoNormalCache::set(int32_t numNormals, SbVec3f* newNormals) {
    normals.reset(newNormals);
    num = newNormals != nullptr && numNormals > 0 ? numNormals : 0;
}
