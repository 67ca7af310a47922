#pragma once
// The coordinates of profiles (the outlines that bevel 3D text), 2D or
// homogeneous 2D, set by profile-coordinate nodes.

#include <cstdint>

#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoReplacedElement.h>

class SoProfileCoordinateElement : public SoReplacedElement {
    SO_ELEMENT_HEADER(SoProfileCoordinateElement)
    static void initClass();

    static void set2(SoState* state, SoNode* node, int32_t numCoords, const SbVec2f* coords);
    static void set3(SoState* state, SoNode* node, int32_t numCoords, const SbVec3f* coords);
    static const SoProfileCoordinateElement* getInstance(SoState* state);
    static const SbVec2f& getDefault2() { return defaultCoord2; }
    static const SbVec3f& getDefault3() { return defaultCoord3; }

    int32_t getNum() const { return numCoords; }
    SbBool is2D() const { return coordsAre2D; }
    // The coordinate at i (which the caller keeps below getNum()); a 2D
    // one seen as homogeneous is (x, y, 1).
    const SbVec2f& get2(int i) const;
    const SbVec3f& get3(int i) const;

    void init(SoState* state) override;

private:
    static inline const SbVec2f defaultCoord2{0.0f, 0.0f};
    static inline const SbVec3f defaultCoord3{0.0f, 0.0f, 1.0f};

    int32_t numCoords = 0;
    const SbVec2f* coords2 = nullptr;
    const SbVec3f* coords3 = nullptr;
    SbBool coordsAre2D = TRUE;
    mutable SbVec2f convert2;
    mutable SbVec3f convert3;
};
