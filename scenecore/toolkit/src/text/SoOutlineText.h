#pragma once
// What 3D text and flat text do alike with their outline caches: finding
// the cache, laying out lines, drawing faces with texture coordinates
// generated from the font size, and copying the detail of a picked triangle.

#include <functional>

#include <scenecore/SbBox2f.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SoMFString.h>

#include "SoOutlineFontCache.h"

class SoDetail;
class SoPrimitiveVertex;

namespace sotext {

// Drops `cache` when it no longer fits the state and finds one that does;
// render caches being built then depend on what the font depends on.
SbBool setupOutlineCache(SoOutlineFontCache*& cache, SoOutlineFontCache::Kind kind, SoState* state,
                         SbBool forRender);

// Where line i starts for the justification; a width above 0 stands for
// the line's own.
SbVec2f lineOffset(SoOutlineFontCache& cache, const SoMFString& strings, int line,
                   int justification, float spacing, float width);
// The characters' boxes of line i from `start` at their natural advances;
// a width above 0 sets the x range to start ... start + width.
SbBox2f lineBox(SoOutlineFontCache& cache, const SoMFString& strings, int line,
                const SbVec2f& start, float width);

// Runs `draw` with the model matrix moved to `offset`.
void drawLineAt(const SbVec2f& offset, const std::function<void()>& draw);
// Draws characters' faces with the drawing tessellator.
void drawFaces(SoOutlineFontCache& cache, const unsigned char* chars, int count, float extra);

// While texturing, faces get s and t from x and y over the font size
// (s mirrored on the back); end() puts OpenGL's texture state back.
class FaceTexGen {
public:
    FaceTexGen(const SoOutlineFontCache& cache, bool on, bool back);
    void end();

private:
    bool pushed;
};

// A new text detail with the indices and part of the vertex's detail.
SoDetail* copyTextDetail(const SoPrimitiveVertex* v);

}  // namespace sotext
