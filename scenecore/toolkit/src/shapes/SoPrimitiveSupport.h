#pragma once
// Rules the four primitive shapes share: complexity, subdivision, material
// binding per part, texture coordinates (built in or from a function), and
// the unit ring of the cone and cylinder.

#include <algorithm>
#include <cmath>
#include <vector>

#include <scenecore/SbBox3f.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbVec4f.h>
#include <scenecore/SoAction.h>
#include <scenecore/SoComplexityElement.h>
#include <scenecore/SoComplexityTypeElement.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoShape.h>
#include <scenecore/SoTextureCoordinateElement.h>

namespace soprim {

// The complexity in force, kept within 0 to 1 whatever a file set.
inline float complexity(SoState* state) {
    float v = SoComplexityElement::get(state);
    if (!(v >= 0.0f)) return 0.0f;
    return std::min(v, 1.0f);
}

// The larger pixel extent of the box on the screen.
inline float screenExtent(SoState* state, const SbBox3f& box) {
    SbVec2s size;
    SoShape::getScreenSize(state, box, size);
    return static_cast<float>(std::max(size[0], size[1]));
}

// Sides and sections of a cone or cylinder; screenBox serves every type
// other than object space.
inline void sidesAndSections(SoState* state, const SbBox3f& screenBox, int& sides, int& sections) {
    float v = complexity(state);
    if (SoComplexityTypeElement::get(state) == SoComplexityTypeElement::OBJECT_SPACE) {
        sides =
            v <= 0.5f ? static_cast<int>(3.0f + 26.0f * v) : static_cast<int>(96.0f * v - 32.0f);
        sections = v <= 0.5f ? 1 : static_cast<int>(14.0f * v - 6.0f);
    } else {
        float s = std::max(0.0f, screenExtent(state, screenBox));
        sides = 3 + static_cast<int>(0.25f * v * s);
        sections = 1 + static_cast<int>(0.2f * v * s);
    }
    sides = std::max(sides, 3);
    sections = std::max(sections, 1);
}

// Bindings 3 and 4 (the cube also takes 5 and 6: one material per face).
inline bool materialsPerPart(SoState* state, bool facesCount) {
    int binding = SoMaterialBindingElement::get(state);
    int last = facesCount ? SoMaterialBindingElement::PER_FACE_INDEXED
                          : SoMaterialBindingElement::PER_PART_INDEXED;
    return binding >= SoMaterialBindingElement::PER_PART && binding <= last;
}

// The material a part draws with: parts beyond the materials given take the last.
inline int partMaterial(SoState* state, int part) {
    int count = SoLazyElement::getInstance(state)->getNumDiffuse();
    return std::max(0, std::min(part, count - 1));
}

// What a primitive sends besides its points: normals unless unlit, texture
// coordinates while texturing (the common lit, untextured case is the fast
// renderer's: normals only).
struct RenderChoice {
    SbBool sendNormals;
    SbBool doTextures;
};
inline RenderChoice chooseRenderer(SoState* state) {
    SbBool texturing = SoGLTextureEnabledElement::get(state);
    bool baseColor = SoLazyElement::getLightModel(state) == SoLazyElement::BASE_COLOR;
    return {baseColor ? FALSE : TRUE, texturing};
}

// Texture coordinates of generated vertices: a function in the state wins
// over the primitive's own.
class TexCoords {
public:
    explicit TexCoords(SoState* state)
        : element(SoTextureCoordinateElement::getType(state) == SoTextureCoordinateElement::FUNCTION
                      ? SoTextureCoordinateElement::getInstance(state)
                      : nullptr) {}
    SbVec4f get(float s, float t, const SbVec3f& point, const SbVec3f& normal) const {
        return element != nullptr ? element->get(point, normal) : SbVec4f(s, t, 0.0f, 1.0f);
    }

private:
    const SoTextureCoordinateElement* element;
};

// Point i at angle 2 pi i / n (added up in single precision): (sin, -cos),
// the first at -z, advancing towards +x.
inline void fillRing(std::vector<SbVec2f>& ring, int n) {
    if (static_cast<int>(ring.size()) < n) ring.resize(static_cast<size_t>(n));
    float angle = 0.0f;
    float step = 2.0f * static_cast<float>(M_PI) / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        ring[static_cast<size_t>(i)].setValue(std::sin(angle), -std::cos(angle));
        angle += step;
    }
}

}  // namespace soprim
