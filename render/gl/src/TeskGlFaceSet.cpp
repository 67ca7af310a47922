#include <render_gl/TeskGlFaceSet.h>

#include <render_gl/TeskGlView.h>

#include <platformgl/Gl.h>

namespace {

// Which bindings a render state lets through: texture coordinates need
// texturing (0x1), normals lighting (0x2), colours colour use (0x4); the
// per-vertex and compact bits always stay.
const uint32_t kBindingMask[8] = {0xFFFFFFF0, 0xFFFFFFF1, 0xFFFFFFF2, 0xFFFFFFF3,
                                  0xFFFFFFFC, 0xFFFFFFFD, 0xFFFFFFFE, 0xFFFFFFFF};

// Routine bits.
constexpr uint32_t kTex = TESK_BIND_TEXCOORDS;
constexpr uint32_t kNormals = TESK_BIND_NORMALS;
constexpr uint32_t kColors = TESK_BIND_COLORS;
constexpr uint32_t kColorPerVertex = TESK_BIND_COLOR_PER_VERTEX;
constexpr uint32_t kNormalPerVertex = TESK_BIND_NORMAL_PER_VERTEX;
constexpr uint32_t kCompact = TESK_BIND_COMPACT;
constexpr uint32_t kBlackPass = 0x40;

}  // namespace

bool TeskGlFaceSet::draw(TeskView* view) {
    auto* glView = dynamic_cast<TeskGlView*>(view);
    if (!glView || !glView->isMaterialDrawn()) return false;
    int32_t passes = glView->getPassCount();
    if (passes <= 1) {
        drawPass(glView, 0);
        return true;
    }
    glView->beginPasses();
    for (int32_t pass = passes - 1; pass >= 0; --pass) {
        glView->setPass(pass);
        drawPass(glView, pass);
    }
    glView->endPasses();
    return true;
}

void TeskGlFaceSet::drawPass(TeskGlView* view, int32_t pass) {
    view->beginShape(getRenderStateBits(), 0xFF);
    float alpha = view->colorAlpha();
    uint32_t state = view->effectiveRenderState();
    uint32_t wanted = state & getRenderStateBits();
    uint32_t requests = ((wanted & TESK_RS_TEXTURE) ? TESK_NEED_TEXCOORDS : 0) |
                        ((wanted & TESK_RS_LIGHTING) ? TESK_NEED_NORMALS : 0);
    // Faces whose coordinates do not fit draw nothing.
    if (!prepare(requests)) {
        lastRoutine_ = -1;
        return;
    }
    uint32_t index = getBindings() & kBindingMask[state & 7];
    stride_ = 4;
    if (pass > 0 && (index & kColors)) {
        // Colours in a later pass go out black, one vertex at a time.
        if (index & kCompact) {
            stride_ = 3;
            index = index - kCompact + kBlackPass;
        } else {
            index += kBlackPass;
        }
    }
    lastRoutine_ = int32_t(index);
    if (index >= kBlackPass)
        drawImmediate(index, stride_, alpha);
    else if (index & kCompact)
        drawArrays(index);
    else
        drawImmediate(index, stride_, alpha);
}

// Routines 0 to 31 and 64 to 95: glBegin(GL_TRIANGLES) around every corner.
// Per-face values go out once before a triangle's corners; per-vertex ones
// at each corner as colour, normal, texture coordinate, vertex.
void TeskGlFaceSet::drawImmediate(uint32_t index, int stride, float alpha) {
    bool black = index & kBlackPass;
    bool colors = index & kColors;
    bool colorPerVertex = colors && (index & kColorPerVertex);
    bool normals = index & kNormals;
    bool normalPerVertex = normals && (index & kNormalPerVertex);
    bool tex = !black && (index & kTex);
    const int32_t* coordList = getCoordTriangles();
    const int32_t* colorList = getColorTriangles();
    const int32_t* normalList = getNormalTriangles();
    const int32_t* texList = getTexCoordTriangles();
    const float* coords = getCoordData();
    const float* colorData = getColorData();
    const float* normalData = getNormalData();
    const float* texData = getTexCoordData();
    // Element i of an array of n floats each; the face set checked every
    // index against its array.
    auto at = [](const float* data, size_t n, int32_t i) { return data + n * size_t(i); };
    auto color = [&](int32_t i) {
        const float* c = at(colorData, 3, i);
        if (black)
            gl::Color4f(0, 0, 0, alpha);
        else
            gl::Color4f(c[0], c[1], c[2], alpha);
    };

    gl::Begin(GL_TRIANGLES);
    for (int32_t t = 0; t < getTriangleCount(); ++t) {
        int32_t e = t * stride;
        if (colors && !colorPerVertex) color(colorList[t]);
        if (normals && !normalPerVertex) gl::Normal3fv(at(normalData, 3, normalList[t]));
        for (int k = 0; k < 3; ++k) {
            if (colorPerVertex) color(colorList[e + k]);
            if (normalPerVertex) gl::Normal3fv(at(normalData, 3, normalList[e + k]));
            if (tex) gl::TexCoord2fv(at(texData, 2, texList[e + k]));
            gl::Vertex3fv(at(coords, 3, coordList[e + k]));
        }
    }
    gl::End();
}

// Routines 32 to 63: every attribute indexed by the coordinate list, so
// vertex arrays draw the set in one call. Colours carry alpha 1 here.
void TeskGlFaceSet::drawArrays(uint32_t index) {
    bool tex = index & kTex;
    bool colors = (index & (kColors | kColorPerVertex)) == (kColors | kColorPerVertex);
    bool normals = (index & (kNormals | kNormalPerVertex)) == (kNormals | kNormalPerVertex);
    gl::EnableClientState(GL_VERTEX_ARRAY);
    gl::VertexPointer(3, GL_FLOAT, 0, getCoordData());
    if (colors) {
        gl::EnableClientState(GL_COLOR_ARRAY);
        gl::ColorPointer(3, GL_FLOAT, 0, getColorData());
    }
    if (normals) {
        gl::EnableClientState(GL_NORMAL_ARRAY);
        gl::NormalPointer(GL_FLOAT, 0, getNormalData());
    }
    if (tex) {
        gl::EnableClientState(GL_TEXTURE_COORD_ARRAY);
        gl::TexCoordPointer(2, GL_FLOAT, 0, getTexCoordData());
    }
    gl::DrawElements(GL_TRIANGLES, getTriangleCount() * 3, GL_UNSIGNED_INT, getCoordTriangles());
    gl::DisableClientState(GL_VERTEX_ARRAY);
    if (colors) gl::DisableClientState(GL_COLOR_ARRAY);
    if (normals) gl::DisableClientState(GL_NORMAL_ARRAY);
    if (tex) gl::DisableClientState(GL_TEXTURE_COORD_ARRAY);
}
