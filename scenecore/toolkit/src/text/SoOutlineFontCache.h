#pragma once
// One font at one size (with one complexity and profile) for 3D and flat
// text: glyph outlines scaled to the font size and fetched once per
// character, the profile with its normals and texture coordinates, and two
// runs of 256 display lists (faces and sides), one list per character,
// each ending with the character's advance.

#include <functional>
#include <memory>
#include <vector>

#include <platformgl/Gl.h>

#include <scenecore/SbBox2f.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>

#include "SoTextFontCache.h"

class SoGLDisplayList;

class SoOutlineFontCache : public SoTextFontCache {
public:
    // Extruded (3D) text has sides along a profile; flat text shows bytes
    // outside 32-127 as '?'. Each kind has its own family of caches.
    enum Kind { EXTRUDED, FLAT };
    enum ListKind { FACES = 0, SIDES = 1 };

    // A character's contours in object units, outer contours
    // counter-clockwise, so that right-hand edge normals point out of it.
    struct Glyph {
        std::vector<std::vector<SbVec2f>> contours;
        SbVec2f advance{0.0f, 0.0f};
        SbBox2f box;
        SbVec2f boxCorners[4];
    };

    // A referenced cache for the font in the state, or null.
    static SoOutlineFontCache* getFont(Kind kind, SoState* state, SbBool forRender);

    // Also invalid while texturing when the side lists lack texture coordinates.
    SbBool isValidFor(SoState* state, SbBool forRender) const override;

    float getFontSize() const { return fontSize; }
    // 1 / font size, 0 for a size of 0.
    float getInverseSize() const { return fontSize != 0.0f ? 1.0f / fontSize : 0.0f; }
    const Glyph& getGlyph(unsigned char c);
    SbVec2f getAdvance(unsigned char c) { return getGlyph(c).advance; }
    const SbBox2f& getCharacterBounds(unsigned char c) { return getGlyph(c).box; }
    float getWidth(const unsigned char* chars, int count);

    // Sides exist with two or more profile points.
    bool hasProfile() const { return profilePoints.size() >= 2; }
    const std::vector<SbVec2f>& getProfilePoints() const { return profilePoints; }
    // The depths of the first and the last profile point (0 without a profile).
    float getFrontZ() const { return hasProfile() ? -profilePoints.front()[0] : 0.0f; }
    float getBackZ() const { return hasProfile() ? -profilePoints.back()[0] : 0.0f; }

    // The character's face through `tess`, whose vertex data is the
    // outline point (an SbVec2f); a face the tessellator rejects (it sets
    // *error) is tessellated again as the character's box.
    void tessellateFace(unsigned char c, GLUtesselator* tess, bool* error);

    // One quadrilateral of the sides: corners, normals and texture
    // coordinates (profile, contour), in drawing order.
    struct SideQuad {
        SbVec3f point[4];
        SbVec3f normal[4];
        SbVec2f texCoord[4];
    };
    void forEachSideQuad(unsigned char c, const std::function<void(const SideQuad&)>& fn);
    // The character's sides as GL quads.
    void drawSides(unsigned char c, bool texCoords);

    // Before drawing faces or sides: the display lists of that kind (made
    // when no render cache is being built) become the list base and a
    // dependency of the render caches being built.
    void setupToRender(SoState* state, ListKind which, SbBool texCoords);
    // Draws a line, each character followed by its advance plus `extra`:
    // one glCallLists when every character's list can be compiled and
    // there is no extra space, else character by character.
    void drawLine(ListKind which, const unsigned char* chars, int count, float extra,
                  const std::function<void(unsigned char)>& drawCharacter);
    // Whether side lists, once made, carry texture coordinates.
    SbBool sideListsHaveTexCoords() const { return sideTexCoords; }

protected:
    void destroy(SoState* state) override;
    ~SoOutlineFontCache() override;
    SbBool listsBelongTo(int context) const override;

private:
    SoOutlineFontCache(Kind kind, SoState* state);

    // The hint the font interface gets for the complexity in force.
    void sendComplexityHint(SoState* state);
    void setUpProfile(SoState* state);
    std::unique_ptr<Glyph> buildGlyph(unsigned char c);

    Kind kind;
    float fontSize = 0.0f;
    float creaseCos = 1.0f;
    std::vector<SbVec2f> profilePoints;
    std::vector<float> profileTexCoords;
    std::vector<SbVec2f> profileNormals;
    SoGLDisplayList* lists[2] = {nullptr, nullptr};
    bool listBuilt[2][256] = {};
    SbBool sideTexCoords = FALSE;
    SbBool renderCacheOpen = FALSE;
    std::unique_ptr<Glyph> glyphs[256];
};
