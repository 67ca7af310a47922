/*
 * Keeps a font's glyph outlines at one size and turns them into tessellated faces, extruded side
 * quads and display lists. getFont searches the family of the requested kind and otherwise builds
 * a cache, whose constructor records the state elements it reads so that validity can be judged
 * later. Glyphs are built on first use, and widths, boxes, faces and sides are derived from them.
 * To draw, setupToRender comes first, because drawLine relies on the lists and the render cache
 * flag it leaves behind.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include <scenecore/SoCacheElement.h>
#include <scenecore/SoComplexityElement.h>
#include <scenecore/SoComplexityTypeElement.h>
#include <scenecore/SoCreaseAngleElement.h>
#include <scenecore/SoFontNameElement.h>
#include <scenecore/SoFontSizeElement.h>
#include <scenecore/SoGLDisplayList.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoProfile.h>
#include <scenecore/SoProfileCoordinateElement.h>
#include <scenecore/SoProfileElement.h>
#include <scenecore/SoProjectionMatrixElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewingMatrixElement.h>
#include <scenecore/SoViewportRegionElement.h>

#include "SoOutlineFontCache.h"
#include "SoPrimitiveSupport.h"
#include "SoTextSupport.h"

namespace {
// The two kinds live apart because only extruded caches set up a profile; a flat cache found for
// extruded text would give it no sides.
SoTextFontCache::Family& outlineFamily(SoOutlineFontCache::Kind kind) {
    // Never freed: nodes may let their caches go during shutdown.
    static auto* extruded = new SoTextFontCache::Family(3, 2.0f);
    static auto* flat = new SoTextFontCache::Family(3, 2.0f);
    return kind == SoOutlineFontCache::EXTRUDED ? *extruded : *flat;
}

// Twice the signed area of the contours; negative when they run clockwise.
float signedArea(const std::vector<std::vector<SbVec2f>>& contours) {
    float area = 0.0f;
    for (const auto& contour : contours)
        for (size_t i = 0; i < contour.size(); ++i) {
            const SbVec2f& a = contour[i];
            // The last point pairs with the first, which closes the contour. A unit square run
            // counter-clockwise from the origin sums 0 + 1 + 1 + 0 = 2.
            const SbVec2f& b = contour[(i + 1) % contour.size()];
            area += a[0] * b[1] - b[0] * a[1];
        }
    return area;
}
}  // namespace

// Returns null when the context cannot be made current or the font does not open. A cache without
// a font is released before join() is reached.
SoOutlineFontCache* SoOutlineFontCache::getFont(Kind kind, SoState* state, SbBool forRender) {
    Family& family = outlineFamily(kind);
    if (!makeContextCurrent(family)) return nullptr;
    if (SoTextFontCache* found = findValid(family, state, forRender))
        return static_cast<SoOutlineFontCache*>(found);
    auto* cache = new SoOutlineFontCache(kind, state);
    if (!cache->hasFont()) {
        cache->unref(state);
        return nullptr;
    }
    cache->join();
    return cache;
}

// Each element is read and then recorded with depend(), since a value used but not recorded could
// change without the cache noticing. The size is settled before the hint, which measures it, and
// the hint is sent before the font is opened.
SoOutlineFontCache::SoOutlineFontCache(Kind cacheKind, SoState* state)
    : SoTextFontCache(state, outlineFamily(cacheKind)), kind(cacheKind) {
    SbName name = currentFontName(state);
    depend(state, SoFontNameElement::getClassStackIndex());
    float size = SoFontSizeElement::get(state);
    depend(state, SoFontSizeElement::getClassStackIndex());
    // A size that is not a number counts as 0: nothing is drawn.
    fontSize = std::isfinite(size) ? size : 0.0f;
    sendComplexityHint(state);
    static const float identity[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    openFont(name, identity);
    if (!hasFont()) return;
    if (kind == EXTRUDED) setUpProfile(state);
}

SoOutlineFontCache::~SoOutlineFontCache() = default;

// The lists are released before the base class finishes the teardown, and clearing the pointers
// keeps a list from being released twice.
void SoOutlineFontCache::destroy(SoState* state) {
    for (SoGLDisplayList*& list : lists) {
        if (list != nullptr) list->unref(state);
        list = nullptr;
    }
    SoTextFontCache::destroy(state);
}

SbBool SoOutlineFontCache::listsBelongTo(int context) const {
    for (const SoGLDisplayList* list : lists)
        if (list != nullptr && list->getContext() != context) return FALSE;
    return TRUE;
}

SbBool SoOutlineFontCache::isValidFor(SoState* state, SbBool forRender) const {
    // Side lists made without texture coordinates cannot serve textured text.
    if (forRender && lists[SIDES] != nullptr && !sideTexCoords &&
        SoGLTextureEnabledElement::get(state))
        return FALSE;
    return SoTextFontCache::isValidFor(state, forRender);
}

// The hint falls as complexity rises. In object space the two lines meet at 0.5, where 250 - 460 *
// 0.5 and 39 - 38 * 0.5 are both 20; the ends are 250 at 0 and 1 at 1. In screen space a
// complexity of 1 and an extent of 36 give 250 / (1 + 9) = 25.
void SoOutlineFontCache::sendComplexityHint(SoState* state) {
    float v = soprim::complexity(state);
    depend(state, SoComplexityElement::getClassStackIndex());
    SoComplexityTypeElement::Type type = SoComplexityTypeElement::get(state);
    depend(state, SoComplexityTypeElement::getClassStackIndex());
    float hint = 20.0f;
    if (type == SoComplexityTypeElement::OBJECT_SPACE) {
        hint = v > 0.5f ? 39.0f - 38.0f * v : 250.0f - 460.0f * v;
    } else if (type == SoComplexityTypeElement::SCREEN_SPACE) {
        float s = fontSize;
        float e = soprim::screenExtent(state, SbBox3f(-s, -s, -s, s, s, s));
        hint = 250.0f / (1.0f + 0.25f * v * v * e);
        // The extent changes with the camera, the model matrix and the viewport, so only this
        // branch ties the cache to them.
        for (int stack : {SoProjectionMatrixElement::getClassStackIndex(),
                          SoViewingMatrixElement::getClassStackIndex(),
                          SoModelMatrixElement::getClassStackIndex(),
                          SoViewportRegionElement::getClassStackIndex()})
            depend(state, stack);
    }
    flSetHint(8, hint);
}

// Without a profile node the sides run straight back from depth 0 to -1. A profile that yields
// fewer than two points leaves the text without sides, and the early return then skips the crease
// angle and its dependency.
void SoOutlineFontCache::setUpProfile(SoState* state) {
    const SoNodeList& profiles = SoProfileElement::get(state);
    depend(state, SoProfileElement::getClassStackIndex());
    depend(state, SoProfileCoordinateElement::getClassStackIndex());
    if (profiles.getLength() == 0) {
        profilePoints = {SbVec2f(0.0f, 0.0f), SbVec2f(1.0f, 0.0f)};
    } else if (profiles[0]->isOfType(SoProfile::getClassTypeId())) {
        int32_t count = 0;
        SbVec2f* points = nullptr;
        static_cast<SoProfile*>(profiles[0])->getVertices(state, count, points);
        if (points != nullptr && count > 0) profilePoints.assign(points, points + count);
        delete[] points;
    }
    if (!hasProfile()) return;
    creaseCos = std::cos(SoCreaseAngleElement::get(state));
    depend(state, SoCreaseAngleElement::getClassStackIndex());
    int n = static_cast<int>(profilePoints.size());
    // The profile's outward side is the opposite of its right hand.
    profileNormals = sotext::edgeNormals(profilePoints.data(), n, creaseCos, false);
    for (SbVec2f& normal : profileNormals) normal = -normal;
    // Texture coordinates fall along the profile to 0 at its end.
    std::vector<float> along(static_cast<size_t>(n), 0.0f);
    for (size_t i = 1; i < along.size(); ++i)
        along[i] = along[i - 1] + (profilePoints[i] - profilePoints[i - 1]).length();
    // With the default profile at size 10 the lengths along it are 0 and 1, so the coordinates
    // become 0.1 and 0.
    float total = along.back();
    profileTexCoords.resize(along.size());
    for (size_t i = 0; i < along.size(); ++i)
        profileTexCoords[i] = (total - along[i]) * getInverseSize();
}

// ---- glyphs -------------------------------------------------------------------------

std::unique_ptr<SoOutlineFontCache::Glyph> SoOutlineFontCache::buildGlyph(unsigned char c) {
    auto glyph = std::make_unique<Glyph>();
    // Flat text shows what is not printable ASCII as a question mark.
    uint32_t code = c;
    if (kind == FLAT && (c < 32 || c > 127)) code = '?';
    makeFontCurrent();
    // Letters of size 0 have no outline to fill, only points.
    WinFLOutline* outline = fontSize != 0.0f ? flGetOutline(font, code) : nullptr;
    // Without an outline the glyph has no contours, an empty box and an advance of 0. getGlyph
    // keeps it like any other, so the font is not asked again.
    if (outline != nullptr) {
        int contours = std::max<int>(outline->contourCount, 0);
        for (int k = 0; k < contours; ++k) {
            int points = std::max<int>(outline->pointCounts[k], 0);
            std::vector<SbVec2f> contour(static_cast<size_t>(points));
            for (int i = 0; i < points; ++i)
                contour[static_cast<size_t>(i)] = outline->contours[k][i] * fontSize;
            glyph->contours.push_back(std::move(contour));
        }
        glyph->advance.setValue(outline->xAdvance * fontSize, outline->yAdvance * fontSize);
        flFreeOutline(outline);
    }
    // TrueType outer contours run clockwise; turned round, every contour's
    // right-hand normals point out of the letter, as the sides need.
    if (signedArea(glyph->contours) < 0.0f)
        for (auto& contour : glyph->contours) std::reverse(contour.begin(), contour.end());
    for (const auto& contour : glyph->contours)
        for (const SbVec2f& p : contour) glyph->box.extendBy(p);
    if (!glyph->box.isEmpty()) {
        const SbVec2f& lo = glyph->box.getMin();
        const SbVec2f& hi = glyph->box.getMax();
        glyph->boxCorners[0].setValue(lo[0], lo[1]);
        glyph->boxCorners[1].setValue(hi[0], lo[1]);
        glyph->boxCorners[2].setValue(hi[0], hi[1]);
        glyph->boxCorners[3].setValue(lo[0], hi[1]);
    }
    return glyph;
}

// Builds a character once and keeps it in place. The reference and pointers to its contour points
// hold as long as the cache does, which tessellateFace relies on for its vertex data.
const SoOutlineFontCache::Glyph& SoOutlineFontCache::getGlyph(unsigned char c) {
    if (glyphs[c] == nullptr) glyphs[c] = buildGlyph(c);
    return *glyphs[c];
}

float SoOutlineFontCache::getWidth(const unsigned char* chars, int count) {
    float width = 0.0f;
    for (int i = 0; i < count; ++i) width += getAdvance(chars[i])[0];
    return width;
}

// ---- faces and sides ----------------------------------------------------------------

void SoOutlineFontCache::tessellateFace(unsigned char c, GLUtesselator* tess, bool* error) {
    const Glyph& glyph = getGlyph(c);
    if (glyph.contours.empty() || tess == nullptr) return;
    size_t total = 0;
    for (const auto& contour : glyph.contours) total += contour.size();
    // The tessellator keeps the coordinates until the polygon ends.
    std::vector<std::array<GLdouble, 3>> coords;
    // Reserving the full count keeps push_back from moving the array, which would leave the
    // tessellator with dangling pointers to earlier points.
    coords.reserve(total);
    *error = false;
    glu::BeginPolygon(tess);
    for (const auto& contour : glyph.contours) {
        glu::NextContour(tess, GLU_UNKNOWN);
        for (const SbVec2f& p : contour) {
            coords.push_back({p[0], p[1], 0.0});
            glu::TessVertex(tess, coords.back().data(), const_cast<SbVec2f*>(&p));
        }
    }
    glu::EndPolygon(tess);
    // The flag is judged only after the polygon has ended, when the tessellator has seen every
    // contour.
    if (!*error) return;
    std::array<GLdouble, 3> corners[4];
    glu::BeginPolygon(tess);
    for (int k = 0; k < 4; ++k) {
        const SbVec2f& p = glyph.boxCorners[k];
        corners[k] = {p[0], p[1], 0.0};
        glu::TessVertex(tess, corners[k].data(), const_cast<SbVec2f*>(&p));
    }
    glu::EndPolygon(tess);
}

// Passes on one quad for each pair of contour edge and profile edge, so a contour of 4 points with
// a profile of 3 gives 4 * 2 = 8 quads. fn gets the same SideQuad refilled each time and must copy
// what it wants to keep.
void SoOutlineFontCache::forEachSideQuad(unsigned char c,
                                         const std::function<void(const SideQuad&)>& fn) {
    if (!hasProfile()) return;
    const Glyph& glyph = getGlyph(c);
    float inverse = getInverseSize();
    size_t edgesOfProfile = profilePoints.size() - 1;
    for (const auto& contour : glyph.contours) {
        int n = static_cast<int>(contour.size());
        if (n < 2) continue;
        // Each edge has two normals, the one at its start in slot 2 * j and the one at its end in
        // slot 2 * j + 1, so the two edges at a corner can share a normal or keep their own.
        std::vector<SbVec2f> normals = sotext::edgeNormals(contour.data(), n, creaseCos, true);
        // s falls from the perimeter at the first point to 0 back at it.
        std::vector<float> s(static_cast<size_t>(n) + 1, 0.0f);
        // For a square of side 5 at size 10, s holds 2, 1.5, 1, 0.5 and 0.
        for (int j = n - 1; j >= 0; --j)
            s[static_cast<size_t>(j)] =
                s[static_cast<size_t>(j) + 1] +
                (contour[static_cast<size_t>((j + 1) % n)] - contour[static_cast<size_t>(j)])
                        .length() *
                    inverse;
        // Each point's ring of profile points is pushed along the mean of
        // the normals meeting there.
        auto ring = [&](int j, size_t k) {
            SbVec2f d = sotext::normalized(normals[static_cast<size_t>(2 * ((j + n - 1) % n) + 1)] +
                                           normals[static_cast<size_t>(2 * j)]);
            // The profile's second coordinate pushes outward and its first goes back in depth:
            // point (10, 0) with direction (1, 0) and profile point (2, 0.5) gives (10.5, 0, -2).
            const SbVec2f& p = contour[static_cast<size_t>(j)];
            const SbVec2f& q = profilePoints[k];
            return SbVec3f(p[0] + d[0] * q[1], p[1] + d[1] * q[1], -q[0]);
        };
        auto normal = [&](const SbVec2f& n2, size_t profileSlot) {
            const SbVec2f& pn = profileNormals[profileSlot];
            return SbVec3f(n2[0] * pn[1], n2[1] * pn[1], -pn[0]);
        };
        SideQuad quad;
        for (int j = 0; j < n; ++j) {
            int next = (j + 1) % n;
            const SbVec2f& startNormal = normals[static_cast<size_t>(2 * j)];
            const SbVec2f& endNormal = normals[static_cast<size_t>(2 * j + 1)];
            float sA = s[static_cast<size_t>(j)];
            // Taken from j + 1 and not from next: on the closing edge next is 0, where s is the
            // whole perimeter, while the extra slot holds the 0 that the edge must end at.
            float sB = s[static_cast<size_t>(j) + 1];
            for (size_t k = 0; k < edgesOfProfile; ++k) {
                // A(k+1), B(k+1), B(k), A(k).
                quad.point[0] = ring(j, k + 1);
                quad.point[1] = ring(next, k + 1);
                quad.point[2] = ring(next, k);
                quad.point[3] = ring(j, k);
                quad.normal[0] = normal(startNormal, 2 * k + 1);
                quad.normal[1] = normal(endNormal, 2 * k + 1);
                quad.normal[2] = normal(endNormal, 2 * k);
                quad.normal[3] = normal(startNormal, 2 * k);
                float t0 = profileTexCoords[k];
                float t1 = profileTexCoords[k + 1];
                quad.texCoord[0].setValue(t1, sA);
                quad.texCoord[1].setValue(t1, sB);
                quad.texCoord[2].setValue(t0, sB);
                quad.texCoord[3].setValue(t0, sA);
                fn(quad);
            }
        }
    }
}

// Texture coordinate and normal go before each vertex because GL attaches the current values when
// the vertex arrives.
void SoOutlineFontCache::drawSides(unsigned char c, bool texCoords) {
    gl::Begin(GL_QUADS);
    forEachSideQuad(c, [texCoords](const SideQuad& quad) {
        for (int i = 0; i < 4; ++i) {
            if (texCoords) gl::TexCoord2fv(quad.texCoord[i].getValue());
            gl::Normal3fv(quad.normal[i].getValue());
            gl::Vertex3fv(quad.point[i].getValue());
        }
    });
    gl::End();
}

// ---- display lists ------------------------------------------------------------------

void SoOutlineFontCache::setupToRender(SoState* state, ListKind which, SbBool texCoords) {
    renderCacheOpen = SoCacheElement::anyOpen(state);
    SoGLDisplayList*& list = lists[which];
    // Lists cannot be compiled while another list is recorded.
    if (!renderCacheOpen && list == nullptr) {
        list = new SoGLDisplayList(state, SoGLDisplayList::DISPLAY_LIST, 256);
        list->ref();
        // Fixed when the lists are made, because characters compiled later join the same run;
        // isValidFor refuses a run without coordinates once texturing is on.
        if (which == SIDES) sideTexCoords = texCoords;
    }
    if (list != nullptr && list->isValid()) {
        // With this base the character byte itself is the offset, so 'A' calls the first list plus
        // 65.
        gl::ListBase(static_cast<GLuint>(list->getFirstIndex()));
        list->addDependency(state);
    }
}

// The matrix ends up moved by the advances of the whole line, so it has to be saved and restored
// around the call, as drawLineAt does.
void SoOutlineFontCache::drawLine(ListKind which, const unsigned char* chars, int count,
                                  float extra,
                                  const std::function<void(unsigned char)>& drawCharacter) {
    SoGLDisplayList* list = lists[which];
    bool usable = list != nullptr && list->isValid();
    bool all = usable;
    for (int i = 0; all && i < count; ++i) {
        unsigned char c = chars[i];
        if (listBuilt[which][c]) continue;
        if (renderCacheOpen) {
            all = false;
            break;
        }
        gl::NewList(static_cast<GLuint>(list->getFirstIndex()) + c, GL_COMPILE);
        drawCharacter(c);
        SbVec2f advance = getAdvance(c);
        gl::Translatef(advance[0], advance[1], 0.0f);
        gl::EndList();
        listBuilt[which][c] = true;
    }
    if (all && extra == 0.0f) {
        gl::CallLists(count, GL_UNSIGNED_BYTE, chars);
        return;
    }
    for (int i = 0; i < count; ++i) {
        unsigned char c = chars[i];
        // The lists move by the natural advance alone, so extra spacing forces direct drawing.
        // Without it, lists built earlier are still used while a render cache is open.
        if (usable && listBuilt[which][c] && extra == 0.0f) {
            gl::CallList(static_cast<GLuint>(list->getFirstIndex()) + c);
            continue;
        }
        drawCharacter(c);
        SbVec2f advance = getAdvance(c);
        gl::Translatef(advance[0] + extra, advance[1], 0.0f);
    }
}
