/*
 * Draws each polyline as its own GL_LINE_STRIP, coloured per vertex, per line, or by the material
 * when the set has no colours. It returns false and draws nothing when the material is not drawn
 * or prepare fails.
 */
#include <render_gl/TeskGlLineSet.h>

#include <render_gl/TeskGlView.h>

#include <platformgl/Gl.h>

bool TeskGlLineSet::draw(TeskView* view) {
    auto* glView = dynamic_cast<TeskGlView*>(view);
    if (!glView || !glView->isMaterialDrawn() || !prepare()) return false;
    const int32_t* table = getPolylineTable();
    const int32_t* colorTable = getColorTable();
    const float* coords = getCoordData();
    const float* colors = getColorData();
    bool perVertex = colorTable && (getFlags() & TESK_LINE_COLOR_PER_VERTEX);
    auto at = [](const float* data, int32_t i) { return data + 3 * size_t(i); };

    // Own colours take no material values; without them the material's
    // unlit colour is the lines' colour.
    glView->beginShape(0, colorTable ? 0 : 0x10);
    // Each line is stored as its count followed by that many coordinate indices: in 2, 5, 6, 3, 0,
    // 1, 2 the lines start at positions 0 and 3. Per-vertex colour indices sit at the same
    // positions of their own table.
    int32_t pos = 0;
    for (int32_t line = 0; line < getPolylineCount(); ++line) {
        int32_t n = table[pos];
        if (colorTable && !perVertex) gl::Color3fv(at(colors, colorTable[line]));
        gl::Begin(GL_LINE_STRIP);
        for (int32_t j = 1; j <= n; ++j) {
            if (perVertex) gl::Color3fv(at(colors, colorTable[pos + j]));
            gl::Vertex3fv(at(coords, table[pos + j]));
        }
        gl::End();
        pos += n + 1;
    }
    return true;
}
