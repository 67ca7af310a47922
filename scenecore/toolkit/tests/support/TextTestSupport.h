#pragma once
// For the text tests: glyph outlines straight from the font interface (what
// the text nodes should show), and a node that sets the font name and size.

#include "NodeTestSupport.h"

#include <scenecore/SbBox2f.h>
#include <scenecore/SoFontNameElement.h>
#include <scenecore/SoFontSizeElement.h>
#include <scenecore/WinFL.h>

#include <cstdint>
#include <vector>

// One glyph of a face, scaled to a font size.
struct GlyphOutline {
    std::vector<std::vector<SbVec2f>> contours;
    SbVec2f advance{0.0f, 0.0f};
    SbBox2f box;

    // From the font interface in its default (ANSI) mode, through a context
    // of its own; null outlines give an empty glyph.
    static GlyphOutline of(const char* face, uint32_t code, float size = 10.0f) {
        GlyphOutline glyph;
        WinFLContext* previous = flGetCurrentContext();
        WinFLContext* context = flCreateContext(0, 0, 0, 1.0f, 1.0f, nullptr);
        flMakeCurrentContext(context);
        const float scale[4] = {1.0f, 0.0f, 0.0f, 1.0f};
        if (WinFLFont* font = flCreateFont(face, scale, 0, 0, nullptr)) {
            if (WinFLOutline* outline = flGetOutline(font, code)) {
                for (int c = 0; c < outline->contourCount; ++c) {
                    std::vector<SbVec2f> points;
                    for (int i = 0; i < outline->pointCounts[c]; ++i) {
                        points.push_back(outline->contours[c][i] * size);
                        glyph.box.extendBy(points.back());
                    }
                    glyph.contours.push_back(points);
                }
                glyph.advance.setValue(outline->xAdvance * size, outline->yAdvance * size);
                flFreeOutline(outline);
            }
            flDestroyFont(font);
        }
        flDestroyContext(context);
        flMakeCurrentContext(previous);
        return glyph;
    }
};

inline ::testing::AssertionResult NearBox(const SbBox3f& a, const SbBox3f& b, float eps = 1e-4f) {
    if (a.isEmpty() && b.isEmpty()) return ::testing::AssertionSuccess();
    if (a.isEmpty() != b.isEmpty())
        return ::testing::AssertionFailure() << (a.isEmpty() ? "first" : "second") << " box empty";
    ::testing::AssertionResult lo = NearVec(a.getMin(), b.getMin(), eps);
    if (!lo) return lo << " (minimum)";
    ::testing::AssertionResult hi = NearVec(a.getMax(), b.getMax(), eps);
    if (!hi) return hi << " (maximum)";
    return ::testing::AssertionSuccess();
}

// The box of a 2D box at depth z.
inline SbBox3f atDepth(const SbBox2f& box, float z) {
    return SbBox3f(box.getMin()[0], box.getMin()[1], z, box.getMax()[0], box.getMax()[1], z);
}

// Sets a font name and size, as font nodes do.
inline StateNode* fontNode(const char* name, float size) {
    SbName fontName(name);
    return new StateNode([fontName, size](SoState* s) {
        SoFontNameElement::set(s, StateNode::current(), fontName);
        SoFontSizeElement::set(s, size);
    });
}

#include <scenecore/SoTextDetail.h>

// The triangles a callback action receives from text, each with the
// indices and part of its text detail (which lives only during the call).
struct TextTriangles {
    struct Triangle {
        SoPrimitiveVertex v[3];
        int stringIndex = -1;
        int characterIndex = -1;
        int part = -1;

        // The z of the normal its corners' order gives.
        float facing() const {
            return (v[1].getPoint() - v[0].getPoint()).cross(v[2].getPoint() - v[0].getPoint())[2];
        }
    };
    std::vector<Triangle> triangles;

    explicit TextTriangles(SoNode* root) {
        SoCallbackAction action;
        action.addTriangleCallback(SoShape::getClassTypeId(), onTriangle, this);
        action.apply(root);
    }
    std::vector<Triangle> ofPart(int part) const {
        std::vector<Triangle> result;
        for (const Triangle& t : triangles)
            if (t.part == part) result.push_back(t);
        return result;
    }

private:
    static void onTriangle(void* data, SoCallbackAction*, const SoPrimitiveVertex* a,
                           const SoPrimitiveVertex* b, const SoPrimitiveVertex* c) {
        Triangle t;
        t.v[0] = *a;
        t.v[1] = *b;
        t.v[2] = *c;
        for (SoPrimitiveVertex& v : t.v) v.setDetail(nullptr);
        const SoDetail* detail = a->getDetail();
        if (detail != nullptr && detail->isOfType(SoTextDetail::getClassTypeId())) {
            const auto* text = static_cast<const SoTextDetail*>(detail);
            t.stringIndex = text->getStringIndex();
            t.characterIndex = text->getCharacterIndex();
            t.part = text->getPart();
        }
        static_cast<TextTriangles*>(data)->triangles.push_back(t);
    }
};
