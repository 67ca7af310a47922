#pragma once
// The texture coordinates vertex shapes use: explicit 2D or 4D ones set by
// texture-coordinate and vertex-property nodes, or a function of the point
// and normal set by texture-coordinate function nodes.

#include <cstdint>

#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbVec4f.h>
#include <scenecore/SoReplacedElement.h>

using SoTextureCoordinateFunctionCB = SbVec4f(void* userData, const SbVec3f& point,
                                              const SbVec3f& normal);

class SoTextureCoordinateElement : public SoReplacedElement {
    SO_ELEMENT_HEADER(SoTextureCoordinateElement)
    // What the element holds; the OpenGL form adds kinds of its own.
    enum CoordType { EXPLICIT = 1, FUNCTION = 2 };

    static void initClass();

    // No coordinates: shapes make their own.
    static void setDefault(SoState* state, SoNode* node);
    static void setFunction(SoState* state, SoNode* node, SoTextureCoordinateFunctionCB* func,
                            void* userData);
    static void set2(SoState* state, SoNode* node, int32_t numCoords, const SbVec2f* coords);
    static void set4(SoState* state, SoNode* node, int32_t numCoords, const SbVec4f* coords);
    static CoordType getType(SoState* state);
    static const SoTextureCoordinateElement* getInstance(SoState* state);

    virtual CoordType getType() const { return static_cast<CoordType>(whatKind); }
    int32_t getNum() const { return numCoords; }
    SbBool is2D() const { return coordsAre2D; }
    // The function's value at the point.
    SbVec4f get(const SbVec3f& point, const SbVec3f& normal) const;
    // The coordinate at i, which the caller keeps below getNum().
    const SbVec2f& get2(int i) const;
    const SbVec4f& get4(int i) const;

    void init(SoState* state) override;

protected:
    int32_t whatKind = EXPLICIT;

private:
    // Explicit coordinates: the 2D array, or the 4D one when it is given.
    static void setExplicit(SoState* state, SoNode* node, int32_t num, const SbVec2f* coords2D,
                            const SbVec4f* coords4D);

    SoTextureCoordinateFunctionCB* function = nullptr;
    void* functionData = nullptr;
    int32_t numCoords = 0;
    const SbVec2f* coords2 = nullptr;
    const SbVec4f* coords4 = nullptr;
    SbBool coordsAre2D = TRUE;
    mutable SbVec2f convert2;
    mutable SbVec4f convert4;
};
