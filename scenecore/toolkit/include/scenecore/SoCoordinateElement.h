#pragma once
// The coordinates vertex shapes use, 3D or homogeneous, set by coordinate
// and vertex-property nodes. The arrays belong to the node that set them.

#include <cstdint>

#include <scenecore/SbVec3f.h>
#include <scenecore/SbVec4f.h>
#include <scenecore/SoReplacedElement.h>

class SoCoordinateElement : public SoReplacedElement {
    SO_ELEMENT_HEADER(SoCoordinateElement)
    static void initClass();

    static void set3(SoState* state, SoNode* node, int32_t numCoords, const SbVec3f* coords);
    static void set4(SoState* state, SoNode* node, int32_t numCoords, const SbVec4f* coords);
    static const SoCoordinateElement* getInstance(SoState* state);
    static const SbVec3f& getDefault3() { return defaultCoord3; }
    static const SbVec4f& getDefault4() { return defaultCoord4; }

    int32_t getNum() const { return numCoords; }
    SbBool is3D() const { return coordsAre3D; }
    // The coordinate at i (which the caller keeps below getNum()); a
    // converted value lives in the element until the next call.
    const SbVec3f& get3(int i) const;
    const SbVec4f& get4(int i) const;

    void init(SoState* state) override;

private:
    static inline const SbVec3f defaultCoord3{0.0f, 0.0f, 0.0f};
    static inline const SbVec4f defaultCoord4{0.0f, 0.0f, 0.0f, 1.0f};

    int32_t numCoords = 0;
    const SbVec3f* coords3 = nullptr;
    const SbVec4f* coords4 = nullptr;
    SbBool coordsAre3D = TRUE;
    mutable SbVec3f convert3;
    mutable SbVec4f convert4;
};
