#pragma once
// The normals vertex shapes use, set by normal and vertex-property nodes.
// The array belongs to the node that set it.

#include <cstdint>

#include <scenecore/SbVec3f.h>
#include <scenecore/SoReplacedElement.h>

class SoNormalElement : public SoReplacedElement {
    SO_ELEMENT_HEADER(SoNormalElement)
    static void initClass();

    static void set(SoState* state, SoNode* node, int32_t numNormals, const SbVec3f* normals);
    static const SoNormalElement* getInstance(SoState* state);

    int32_t getNum() const { return numNormals; }
    // The normal at i, which the caller keeps below getNum().
    const SbVec3f& get(int i) const { return normals[i]; }

    void init(SoState* state) override;

private:
    int32_t numNormals = 0;
    const SbVec3f* normals = nullptr;
};
