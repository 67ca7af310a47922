#pragma once
// One character of an outline font as the VRML97 Text draws it: the outline
// tessellated once into strips, fans and triangles in font units (a cell is
// 1 high), drawn in immediate mode or compiled into its own display list,
// and able to tell whether a point lies inside it. Made by ZvTextFont.

#include <scenecore/SbVec2f.h>

#include <cstdint>
#include <vector>

struct WinFLOutline;

class ZvTextGlyph {
public:
    // Tessellates the outline; a rejected one becomes its bounding rectangle.
    ZvTextGlyph(const WinFLOutline& outline, uint32_t code);
    ZvTextGlyph(const ZvTextGlyph&) = delete;
    ZvTextGlyph& operator=(const ZvTextGlyph&) = delete;

    // (advance width, 1.0).
    const SbVec2f& getAdvance() const { return advance_; }
    uint32_t getCode() const { return code_; }
    int getNumTriangles() const { return numTriangles_; }
    // Three corners per triangle, from the strips, fans and triangles.
    std::vector<SbVec2f> getTriangles() const;
    bool containsPoint(const SbVec2f& point) const;

    // Calls its list when it has one; else draws, compiling into `listId`
    // when that is not 0.
    void render(unsigned listId);
    // Forgets the list (it belonged to another GL context).
    void forgetList() { listId_ = 0; }
    unsigned getListId() const { return listId_; }

    static bool pointInTriangle(const SbVec2f& p, const SbVec2f& a, const SbVec2f& b,
                                const SbVec2f& c);

private:
    friend struct ZvTextTessellation;

    void tessellate(const WinFLOutline& outline);
    void useBoundingRectangle(const SbVec2f& min, const SbVec2f& max);

    std::vector<SbVec2f> vertices_;
    std::vector<int32_t> stripIndices_;
    std::vector<int32_t> fanIndices_;
    std::vector<int32_t> triangleIndices_;
    uint32_t code_ = 0;
    SbVec2f advance_{0.0f, 1.0f};
    // While tessellating: the primitive type and the vertices it received.
    unsigned primitiveType_ = 0;
    int primitiveCount_ = 0;
    unsigned listId_ = 0;
    int numTriangles_ = 0;
    bool failed_ = false;
};
