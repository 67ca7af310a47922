// The Direct3D view's own vertex work: eye space, culling, per-vertex
// lighting, vertex fog and the draw calls of face, line and point sets;
// Direct3D only projects and rasterises the lit vertices.

#include <render_d3d/TeskD3DView.h>

#include <render_d3d/TeskD3DFog.h>
#include <render_d3d/TeskD3DGeometry.h>
#include <render_d3d/TeskD3DLight.h>
#include <render_d3d/TeskD3DMaterial.h>
#include <render_d3d/TeskD3DTexture.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

float d3dDot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Two Newton steps from the classic bit-trick guess of 1 / sqrt(q).
void d3dNormalise(float v[3]) {
    // The squared length decides everything: zero and NaN both fail the test below and give the
    // zero vector, so no caller divides by a zero length, and an exact 1 is left untouched.
    const float q = d3dDot(v, v);
    if (!(q > 0)) {
        v[0] = v[1] = v[2] = 0;
        return;
    }
    if (q == 1) return;
    const float y0 = std::bit_cast<float>(0x5F375A00u - (std::bit_cast<uint32_t>(q) >> 1));
    // Both Newton steps are folded into one product. With t = q · y0², the first gives y0 · (3 -
    // t) / 2 and the second brings the divisor to 16. A perfect guess has t = 1 and yields y0 · 2
    // · 8 / 16 = y0.
    const float t = q * y0 * y0;
    const float y = y0 * (3 - t) * (12 - t * (3 - t) * (3 - t)) / 16;
    for (int i = 0; i < 3; ++i) v[i] *= y;
}

// table[x · scale + 0.5] (rounded, ties to even), 1 past the table's end.
float d3dPower(const TeskPowerTable* table, float x) {
    // The caller has already subtracted the table's base and made sure x is not negative, as a
    // negative x could index before the table. A scaled x of 3.2 becomes 3.7 and reads entry 4;
    // one of exactly 2 becomes 2.5 and reads entry 2.
    const float i = std::nearbyint(x * table->scale() + 0.5f);
    return i < float(TeskPowerTable::kEntries) ? table->entries()[int(i)] : 1.0f;
}

// Clamping comes before the conversion because sums of light and fog factors can leave 0..1. For
// example 0.5 gives 127.5, which rounds to 128, and -0.3 gives 0.
uint32_t d3dByte(float v) { return uint32_t(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Alpha takes the top byte, then red, green and blue: alpha 1 with (1, 0, 0) packs to 0xFFFF0000.
// In a specular colour that top byte carries the fog factor.
D3DCOLOR d3dPack(float alpha, const float rgb[3]) {
    return d3dByte(alpha) << 24 | d3dByte(rgb[0]) << 16 | d3dByte(rgb[1]) << 8 | d3dByte(rgb[2]);
}

// The bit-interleaved 8 × 8 ordered-dither value of a pixel (0 to 63).
int d3dBayer(int x, int y) {
    // Mixing x ^ y with y spreads neighbouring pixels far apart in value: (0,0), (1,0), (0,1) and
    // (1,1) give 0, 32, 48 and 16. Only the low three bits count, so the pattern repeats every 8
    // pixels.
    const int a = (x ^ y) & 7, b = y & 7;
    return ((a & 1) << 5) | ((b & 1) << 4) | ((a & 2) << 2) | ((b & 2) << 1) | ((a & 4) >> 1) |
           ((b & 4) >> 2);
}

// Normal and colour sources of the face-set routines.
enum D3dSource { kD3dNone, kD3dPerFace, kD3dPerVertex };

}  // namespace

bool TeskD3DView::reserveVertices(int32_t count) {
    if (count <= 0) return false;
    // Growing replaces the whole buffer, so this has to run before any vertex is written, and
    // pointers taken earlier from getVertices() become invalid. A buffer already large enough is
    // kept with its old contents.
    if (vertices_.size() < size_t(count)) {
        try {
            vertices_.assign(size_t(count), D3DLVERTEX{});
        } catch (const std::bad_alloc&) {
            vertices_.clear();
            return false;
        }
    }
    // This is the count asked for; drawFaceSet lowers it once culling has shown how many vertices
    // are really written.
    vertexCount_ = count;
    return true;
}

void TeskD3DView::eyePoint(const float* p, D3DLVERTEX& out) const {
    // Points are row vectors, with the translation in row 3, and w is not computed, so the
    // model-view matrix has to be affine. It is read without a look at modelViewDirty_, so
    // updateModelView() must have run before drawing.
    const KqrMatrix& m = modelView_;
    out.x = p[0] * m[0][0] + p[1] * m[1][0] + p[2] * m[2][0] + m[3][0];
    out.y = p[0] * m[0][1] + p[1] * m[1][1] + p[2] * m[2][1] + m[3][1];
    out.z = p[0] * m[0][2] + p[1] * m[1][2] + p[2] * m[2][2] + m[3][2];
    // Clearing specular and texture coordinates here matters because the buffer is reused:
    // untextured shapes, lines and points write neither later, apart from the fog byte. The colour
    // is left for the caller to set.
    out.specular = 0;
    out.tu = out.tv = 0;
}

void TeskD3DView::beginBackground(const KqrMatrix& backgroundView, const KqrMatrix& projection) {
    // There is one set of saved matrices, so calls cannot nest: a second begin before the end
    // would overwrite the real model and camera matrices.
    savedModel_ = model_;
    savedCameraView_ = cameraView_;
    model_.makeIdentity();
    cameraView_ = backgroundView;
    modelViewDirty_ = objectBoxDirty_ = true;
    // View times projection in this order suits row vectors. The model matrix is left out because
    // it may change while the background draws; prepareFaceVertices multiplies it in for each face
    // set.
    backgroundClip_ = backgroundView * projection;
    drawingBackground_ = true;
}

void TeskD3DView::endBackground() {
    model_ = savedModel_;
    cameraView_ = savedCameraView_;
    // The combined matrix still holds the background's view, so it has to be marked stale again,
    // or the next shape would be drawn with it.
    modelViewDirty_ = objectBoxDirty_ = true;
    drawingBackground_ = false;
}

bool TeskD3DView::getTextureTransform(float out[6]) const {
    std::copy_n(textureTransform_, 6, out);
    return textureIdentity_;
}

bool TeskD3DView::setCurrentTexture(TeskD3DTexture* texture) {
    // A negative table index means that no renderer table holds the texture. The renderer and the
    // shared base are both told that nothing is bound, so that their states agree, and the same is
    // done when binding fails below.
    if (!texture || texture->tableIndex < 0) {
        renderer_->setTexturing(false);
        setBoundTexture(nullptr);
        return false;
    }
    renderer_->setTextureFilter(textureFilter_);
    renderer_->setTextureAddress(texture->repeatS, texture->repeatT);
    if (!renderer_->bindTexture(texture->tableIndex)) {
        renderer_->setTexturing(false);
        setBoundTexture(nullptr);
        return false;
    }
    setBoundTexture(texture);
    return true;
}

// Eye space for every triangle; with culling only the triangles facing the
// viewer are written (p0 · n = 0 counts as facing), without it every one
// with a note of which face away. Background triangles are culled when all
// corners lie outside one clip plane. Answers the vertices written.
int32_t TeskD3DView::prepareFaceVertices(const TeskFaceSet& fs, int stride) {
    const int32_t triangles = fs.getTriangleCount();
    const int32_t* list = fs.getCoordTriangles();
    const float* coords = fs.getCoordData();
    // Flags are indexed by written triangle, not by source triangle, in step with
    // writtenTriangles_. The source count is simply the largest size they can need.
    triangleFlip_.assign(size_t(triangles), 0);
    writtenTriangles_.clear();
    int32_t written = 0;
    KqrMatrix clip;
    if (drawingBackground_) clip = model_ * backgroundClip_;
    for (int32_t t = 0; t < triangles; ++t) {
        const int32_t e = t * stride;
        // frontFace picks the order of the last two corners: with {0, 2, 1} an entry 5, 6, 7 is
        // read as 5, 7, 6. Normals, colours and texture coordinates must use the same offsets to
        // stay with their corners.
        const int32_t idx[3] = {list[e], list[e + frontFace[1]], list[e + frontFace[2]]};
        // The slot follows the written count, so the next triangle overwrites a culled one and the
        // buffer stays free of gaps.
        D3DLVERTEX* out = &vertices_[size_t(written) * 3];
        for (int k = 0; k < 3; ++k) eyePoint(coords + size_t(idx[k]) * 3, out[k]);
        const float u[3] = {out[1].x - out[0].x, out[1].y - out[0].y, out[1].z - out[0].z};
        const float w[3] = {out[2].x - out[0].x, out[2].y - out[0].y, out[2].z - out[0].z};
        const float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                            u[0] * w[1] - u[1] * w[0]};
        const float p0[3] = {out[0].x, out[0].y, out[0].z};
        // The eye is at the origin, so the sign tells the side seen. Corners (0,0,-5), (1,0,-5),
        // (0,1,-5) read in the order 0, 2, 1 give n = (0,0,-1) and facing = 5, which is towards
        // the viewer.
        const float facing = d3dDot(p0, n);
        bool drawn;
        if (drawingBackground_) {
            // Each axis has two bits, one for beyond +w and one for beyond -w, and the AND keeps
            // the planes that all three corners are outside of. Three corners past +w in x leave 2
            // and the triangle is dropped; one past -w and two past +w leave 0 and it is drawn,
            // since it may cross the view.
            unsigned common = 0x3F;
            for (int k = 0; k < 3; ++k) {
                // The untransformed coordinates are used because clip already contains model,
                // background view and projection.
                const float* p = coords + size_t(idx[k]) * 3;
                float c[4];
                for (int j = 0; j < 4; ++j)
                    c[j] = p[0] * clip[0][j] + p[1] * clip[1][j] + p[2] * clip[2][j] + clip[3][j];
                unsigned code = 0;
                for (int axis = 0; axis < 3; ++axis) {
                    if (c[axis] > c[3]) code |= 2u << (axis * 2);
                    if (c[axis] < -c[3]) code |= 1u << (axis * 2);
                }
                common &= code;
            }
            drawn = common == 0;
        } else {
            drawn = twoSidedLighting || facing >= 0;
        }
        if (!drawn) continue;
        if (twoSidedLighting) triangleFlip_[size_t(written)] = facing < 0;
        // Keeps the source index, so that colouring and texturing can find the attributes of a
        // triangle whose place in the buffer has moved.
        writtenTriangles_.push_back(t);
        ++written;
    }
    return written * 3;
}

void TeskD3DView::lightVertex(const float P[3], const float normal[3], bool flip, const float D[3],
                              float C[3], float Sp[3]) const {
    float N[3] = {normal[0], normal[1], normal[2]};
    if (flip) N[0] = -N[0], N[1] = -N[1], N[2] = -N[2];
    C[0] = C[1] = C[2] = 0;
    // Emission starts off the specular sum rather than the diffuse one. Direct3D adds specular
    // after texturing, so emitted light is not darkened by the texture.
    std::copy_n(emissive, 3, Sp);
    const TeskPowerTable* shine = shininessTable_;
    for (TeskLight* base : lights_) {
        // The cast is unchecked, so the slots may hold only lights of this back-end. Empty slots
        // can lie between used ones, which is why all of them are visited.
        auto* light = static_cast<TeskD3DLight*>(base);
        if (!light) continue;
        // A zero w marks a directional light: its vector and half vector are the same for every
        // vertex, and neither distance nor cone applies. Its ambient part is added before the
        // facing test, so it reaches surfaces turned away too.
        if (light->eyePosition[3] == 0) {
            for (int i = 0; i < 3; ++i) C[i] += light->ambientColor[i] * ambient[i];
            const float d = d3dDot(N, light->lightVector);
            if (d <= 0) continue;
            // The base is the lowest cosine the table covers; anything below it counts as no
            // highlight. With a base of 0.8, a cosine of 0.75 gives -0.05 and is skipped. Without
            // a table, -1 takes the same path.
            const float x = shine ? d3dDot(N, light->halfVector) - shine->base() : -1;
            if (x >= 0) {
                const float p = d3dPower(shine, x);
                for (int i = 0; i < 3; ++i) Sp[i] += light->specularColor[i] * specular[i] * p;
            }
            for (int i = 0; i < 3; ++i) C[i] += d * light->diffuseColor[i] * D[i];
            continue;
        }
        float V[3] = {light->eyePosition[0] - P[0], light->eyePosition[1] - P[1],
                      light->eyePosition[2] - P[2]};
        const float q = d3dDot(V, V);
        const float radius = light->getRadius();
        // Comparing squares avoids a root for lights out of reach. Beyond the radius the light
        // adds nothing at all, not even ambient.
        if (q > radius * radius) continue;
        d3dNormalise(V);
        // The direction to the viewer is taken as +z for every vertex, not as the true direction
        // to the eye. If V is exactly (0, 0, -1) the sum is zero, and d3dNormalise keeps it zero
        // instead of dividing.
        float H[3] = {V[0], V[1], V[2] + 1};
        d3dNormalise(H);
        float a;
        // With constant attenuation only, the stored inverse saves the square root and the
        // division. Otherwise constant 1, linear 0.5 and quadratic 0.25 at distance 2 give 1 / (1
        // + 2 · (0.5 + 0.5)) = 1/3.
        if (light->linearAttenuation == 0 && light->quadraticAttenuation == 0) {
            a = light->inverseConstantAttenuation;
        } else {
            const float dist = std::sqrt(q);
            a = 1 / (light->constantAttenuation +
                     dist * (light->linearAttenuation + light->quadraticAttenuation * dist));
        }
        if (light->isSpot && light->spotTable) {
            // V runs from the vertex to the light, so the sign is turned to compare the light's
            // outgoing ray with its axis: 1 lies on the axis, smaller values further out.
            const float c = -d3dDot(V, light->eyeDirection);
            const TeskPowerTable* spot = light->spotTable;
            if (c < spot->base() || c < light->cutOffCosine) {
                a = 0;
            } else {
                const float i = std::nearbyint((c - spot->base()) * spot->scale() + 0.5f);
                // Past the table's end the cosine is practically 1, so the factor is 1 and the
                // attenuation stays as it is.
                if (i < float(TeskPowerTable::kEntries)) a *= spot->entries()[int(i)];
            }
        }
        // Outside the cone the ambient part is dropped as well, unlike the case of a surface
        // merely turned away.
        if (a == 0) continue;
        // A point or spot light's ambient term falls off as its diffuse
        // does, and lights faces turned away too.
        for (int i = 0; i < 3; ++i) C[i] += a * light->ambientColor[i] * ambient[i];
        const float d = d3dDot(N, V);
        if (d <= 0) continue;
        const float x = shine ? d3dDot(N, H) - shine->base() : -1;
        if (x >= 0) {
            const float p = d3dPower(shine, x) * a;
            for (int i = 0; i < 3; ++i) Sp[i] += light->specularColor[i] * specular[i] * p;
        }
        for (int i = 0; i < 3; ++i) C[i] += d * a * light->diffuseColor[i] * D[i];
    }
    // Clamping waits until all lights are summed, so the result does not depend on the order of
    // the slots except for rounding.
    for (int i = 0; i < 3; ++i) {
        C[i] = std::clamp(C[i], 0.0f, 1.0f);
        Sp[i] = std::clamp(Sp[i], 0.0f, 1.0f);
    }
}

void TeskD3DView::fillConstantColour(int32_t count) {
    // Unlit shapes without colours take their alpha from unlitColor, while coloured and lit ones
    // use diffuseAlpha.
    const D3DCOLOR colour = d3dPack(unlitColor[3], unlitColor);
    for (int32_t i = 0; i < count; ++i) {
        vertices_[size_t(i)].color = colour;
        vertices_[size_t(i)].specular = 0;
    }
    applyVertexFog(count);
}

void TeskD3DView::applyVertexFog(int32_t count) {
    auto* fog = dynamic_cast<TeskD3DFog*>(currentFog);
    // Only fog mode 2 is worked out per vertex. The test on the range also rejects zero and NaN,
    // which protects the divisions by R below.
    if (!fog || !fog->isActive() || fogMode_ != 2 || !(fogRange_ > 0)) return;
    const float R = fogRange_;
    for (int32_t i = 0; i < count; ++i) {
        D3DLVERTEX& v = vertices_[size_t(i)];
        // Fog depends on eye-space depth, not on the distance to the eye, so the vertices must
        // still hold the coordinates eyePoint wrote.
        const float z = std::fabs(v.z);
        float f;
        if (fogType_ == TESK_FOG_LINEAR)
            f = (R - z) / R;
        else if (fogType_ == TESK_FOG_EXPONENTIAL)
            f = std::exp(-(4 / R) * z);
        else
            return;
        // The factor is how much of the vertex's own colour remains: 1 is clear, 0 is all fog.
        // Linear fog with R = 100 at depth 25 gives 0.75, stored as 191; depths past R go negative
        // and clamp to 0. Exponential fog still leaves about 0.018 at R. The colour steps write
        // the whole specular word, so fog has to come after them.
        v.specular = (v.specular & 0x00FFFFFFu) | d3dByte(f) << 24;
    }
}

// One routine for the 64 binding indices: where colours come from, where
// normals come from, and whether lighting runs per shape, per triangle or
// per corner (colours or normals per vertex light every corner).
void TeskD3DView::colourFaceSet(uint32_t index, const TeskFaceSet& fs, int stride) {
    // At least one triangle must have been written, since the per-shape case reads element 0;
    // drawFaceSet returns earlier when culling leaves none.
    const int32_t count = int32_t(writtenTriangles_.size()) * 3;
    const D3dSource normals =
        (index & TESK_BIND_NORMALS)
            ? ((index & TESK_BIND_NORMAL_PER_VERTEX) ? kD3dPerVertex : kD3dPerFace)
            : kD3dNone;
    const D3dSource colours =
        (index & TESK_BIND_COLORS)
            ? ((index & TESK_BIND_COLOR_PER_VERTEX) ? kD3dPerVertex : kD3dPerFace)
            : kD3dNone;
    const float* colourData = fs.getColorData();
    // A compact set has one index list that serves positions, colours and normals alike; otherwise
    // each attribute has its own.
    const int32_t* colourList =
        (index & TESK_BIND_COMPACT) ? fs.getCoordTriangles() : fs.getColorTriangles();
    const int32_t* normalList =
        (index & TESK_BIND_COMPACT) ? fs.getCoordTriangles() : fs.getNormalTriangles();
    const float* normalData = fs.getNormalData();
    auto cornerOffset = [this](int k) { return k == 0 ? 0 : frontFace[k]; };
    auto colourOf = [&](int32_t t, int k) -> const float* {
        // Per-face lists hold one index a triangle and are read by t alone. Per-vertex lists are
        // laid out like the coordinates, so stride and corner offset apply.
        if (colours == kD3dPerFace) return colourData + size_t(colourList[t]) * 3;
        return colourData + size_t(colourList[t * stride + cornerOffset(k)]) * 3;
    };

    if (!lighting) {
        if (colours == kD3dNone) {
            fillConstantColour(count);
            return;
        }
        for (size_t w = 0; w < writtenTriangles_.size(); ++w) {
            const int32_t t = writtenTriangles_[w];
            for (int k = 0; k < 3; ++k) {
                vertices_[w * 3 + size_t(k)].color = d3dPack(diffuseAlpha, colourOf(t, k));
                vertices_[w * 3 + size_t(k)].specular = 0;
            }
        }
        applyVertexFog(count);
        return;
    }

    // Shapes without normals are lit as if they faced the viewer. This vector is already in eye
    // space and so skips the normal matrix.
    const float flat[3] = {0, 0, 1};
    auto normalOf = [&](int32_t t, int k, float out[3]) {
        if (normals == kD3dNone) {
            std::copy_n(flat, 3, out);
            return;
        }
        const int32_t n =
            normals == kD3dPerFace ? normalList[t] : normalList[t * stride + cornerOffset(k)];
        const float* src = normalData + size_t(n) * 3;
        const KqrMatrix& m = normalMatrix_;
        for (int j = 0; j < 3; ++j) out[j] = src[0] * m[0][j] + src[1] * m[1][j] + src[2] * m[2][j];
        // The matrix may scale, which would change the length of the normal and with it every
        // cosine taken from it.
        d3dNormalise(out);
    };
    // Lights one vertex and copies the result to n targets, which lets one routine serve shape,
    // triangle and corner. Ten written triangles cost 1, 10 or 30 lighting runs respectively.
    auto light = [&](size_t vertex, int32_t t, int k, bool flip, D3DLVERTEX* targets, int n) {
        const D3DLVERTEX& at = vertices_[vertex];
        const float P[3] = {at.x, at.y, at.z};
        float N[3], C[3], S[3];
        normalOf(t, k, N);
        // Colours of the face set replace only the diffuse term; ambient, specular and emission
        // still come from the view's material terms.
        lightVertex(P, N, flip, colours != kD3dNone ? colourOf(t, k) : diffuse, C, S);
        const D3DCOLOR colour = d3dPack(diffuseAlpha, C), spec = d3dPack(0, S);
        for (int i = 0; i < n; ++i) {
            targets[i].color = colour;
            targets[i].specular = spec;
        }
    };
    // One per-vertex source is enough to need every corner. If the other source is per face, it
    // just returns the same value for all three corners.
    const bool perCorner = normals == kD3dPerVertex || colours == kD3dPerVertex;
    const bool perTriangle = !perCorner && (normals == kD3dPerFace || colours == kD3dPerFace);
    if (!perCorner && !perTriangle) {
        // The first written vertex, with its own position and facing, stands for the whole shape.
        light(0, writtenTriangles_[0], 0, twoSidedLighting && triangleFlip_[0], vertices_.data(),
              count);
    } else {
        for (size_t w = 0; w < writtenTriangles_.size(); ++w) {
            const int32_t t = writtenTriangles_[w];
            const bool flip = twoSidedLighting && triangleFlip_[w];
            if (perTriangle)
                light(w * 3, t, 0, flip, &vertices_[w * 3], 3);
            else
                for (int k = 0; k < 3; ++k)
                    light(w * 3 + size_t(k), t, k, flip, &vertices_[w * 3 + size_t(k)], 1);
        }
    }
    applyVertexFog(count);
}

void TeskD3DView::addTextureCoordinates(const TeskFaceSet& fs, int stride) {
    const float* st = fs.getTexCoordData();
    const int32_t* list = stride == 3 ? fs.getCoordTriangles() : fs.getTexCoordTriangles();
    // Without coordinates or a list the vertices keep the 0, 0 set by eyePoint.
    if (!st || !list) return;
    const float* m = textureTransform_;
    for (size_t w = 0; w < writtenTriangles_.size(); ++w) {
        const int32_t e = writtenTriangles_[w] * stride;
        for (int k = 0; k < 3; ++k) {
            const float* c = st + size_t(list[e + (k == 0 ? 0 : frontFace[k])]) * 2;
            D3DLVERTEX& v = vertices_[w * 3 + size_t(k)];
            if (textureIdentity_) {
                v.tu = c[0];
                v.tv = c[1];
            } else {
                // The six values are two rows of three, with the offset last. {2, 0, 0.5, 0, 1, 0}
                // takes (0.25, 1) to (1, 1).
                v.tu = m[0] * c[0] + m[1] * c[1] + m[2];
                v.tv = m[3] * c[0] + m[4] * c[1] + m[5];
            }
        }
    }
}

bool TeskD3DView::drawFaceSet(uint32_t variant, TeskFaceSet* faceSet) {
    if (!faceSet || faceSet->getTriangleCount() <= 0) return false;
    if (renderOptions_ & 0x04) lighting = false;
    const int32_t triangles = faceSet->getTriangleCount();
    // The division guards the multiplication by three against overflow. Room is reserved for every
    // triangle because the number that survives culling is not yet known.
    if (triangles > (INT32_MAX / 3) || !reserveVertices(triangles * 3)) return false;
    // Compact lists take three indices a triangle, the others four, of which the fourth is a
    // spacer as far as the drawing goes.
    const int stride = (variant & TESK_BIND_COMPACT) ? 3 : 4;
    const int32_t count = prepareFaceVertices(*faceSet, stride);
    vertexCount_ = count;
    if (count == 0) return false;
    // Bit 0 plays no part in the test below, so 32 and 33 both pass. The stride was taken from
    // variant and stays valid when index is reset to 0, so the positions are still read correctly.
    uint32_t index = variant & 63;
    // Compact lists hold only per-vertex attributes; other compact
    // combinations draw like index 0.
    if ((index & TESK_BIND_COMPACT) && (index & ~1u) != 32 && (index & ~1u) != 44 &&
        (index & ~1u) != 50 && (index & ~1u) != 62)
        index = 0;
    colourFaceSet(index, *faceSet, stride);
    if (index & TESK_BIND_TEXCOORDS) addTextureCoordinates(*faceSet, stride);
    return renderer_->drawPrimitive(D3DPT_TRIANGLELIST, vertices_.data(), uint32_t(count)) == DD_OK;
}

bool TeskD3DView::drawLineSet(uint32_t flags, TeskD3DLineSet* lineSet) {
    if (!lineSet || lineSet->getLongestPolyline() <= 0) return false;
    // One buffer sized for the longest polyline is refilled for each, so afterwards vertexCount_
    // and the vertices describe the last polyline that had any points.
    if (!reserveVertices(lineSet->getLongestPolyline())) return false;
    const int32_t* table = lineSet->getPolylineTable();
    const int32_t* colourTable = lineSet->getColorTable();
    const float* coords = lineSet->getCoordData();
    const float* colours = lineSet->getColorData();
    const D3DCOLOR constant = d3dPack(unlitColor[3], unlitColor);
    bool drawn = false;
    for (int32_t p = 0, at = 0; p < lineSet->getPolylineCount(); ++p) {
        // The table is a run of records, each a count followed by that many indices. In 3, a, b,
        // c, 2, d, e the records start at 0 and 4, which is why at moves on by n + 1.
        const int32_t n = table[at];
        for (int32_t i = 0; i < n; ++i) {
            D3DLVERTEX& v = vertices_[size_t(i)];
            eyePoint(coords + size_t(table[at + 1 + i]) * 3, v);
            if (!colourTable) {
                v.color = constant;
            } else {
                // Per-vertex colours use a table laid out like the polyline table, counts
                // included, so the same position fits both; otherwise there is one index a
                // polyline.
                const int32_t c =
                    (flags & TESK_LINE_COLOR_PER_VERTEX) ? colourTable[at + 1 + i] : colourTable[p];
                v.color = d3dPack(unlitColor[3], colours + size_t(c) * 3);
            }
        }
        if (n > 0) {
            vertexCount_ = n;
            applyVertexFog(n);
            drawn |=
                renderer_->drawPrimitive(D3DPT_LINESTRIP, vertices_.data(), uint32_t(n)) == DD_OK;
        }
        at += n + 1;
    }
    return drawn;
}

bool TeskD3DView::drawPointSet(uint32_t, TeskD3DPointSet* pointSet) {
    const int32_t count = pointSet ? pointSet->getCoordCount() : 0;
    // A null set arrives here as a count of 0, so it is never dereferenced below.
    if (count <= 0 || !reserveVertices(count)) return false;
    const float* coords = pointSet->getCoordData();
    const float* colours = pointSet->getColorData();
    const int32_t colourCount = pointSet->getColorCount();
    const D3DCOLOR constant = d3dPack(unlitColor[3], unlitColor);
    for (int32_t i = 0; i < count; ++i) {
        D3DLVERTEX& v = vertices_[size_t(i)];
        eyePoint(coords + size_t(i) * 3, v);
        // Points beyond the colours take the unlit colour.
        v.color =
            colours && i < colourCount ? d3dPack(unlitColor[3], colours + size_t(i) * 3) : constant;
    }
    applyVertexFog(count);
    return renderer_->drawPrimitive(D3DPT_POINTLIST, vertices_.data(), uint32_t(count)) == DD_OK;
}

void TeskD3DView::setStippleTransparency(TeskMaterial* material) {
    auto* m = dynamic_cast<TeskD3DMaterial*>(material);
    const float alpha = m ? m->getAlpha() : 1.0f;
    // An alpha of 0.75 gives level 16. A material of another kind counts as opaque, level 0.
    int32_t level = int32_t(std::nearbyint((1.0f - alpha) * 64.0f));
    // The pattern is sent only when the level changes, which relies on the renderer still holding
    // the one sent last. The initial -1 matches no valid level, so the first one is sent.
    if (level == stippleLevel_) return;
    if (level < 0 || level > 64) level = 32;
    stippleLevel_ = level;
    // All patterns are built once, at first use. A pixel is set when its dither value reaches the
    // level: level 0 sets all 64 of a cell, level 16 sets 48 and level 64 none. The leftmost pixel
    // is the highest bit of its byte.
    if (stipplePatterns_.empty()) {
        stipplePatterns_.assign(65 * 128, 0);
        for (int k = 0; k <= 64; ++k)
            for (int row = 0; row < 32; ++row)
                for (int x = 0; x < 32; ++x)
                    if (d3dBayer(x, row) >= k)
                        stipplePatterns_[size_t(k) * 128 + size_t(row) * 4 + size_t(x / 8)] |=
                            uint8_t(0x80 >> (x % 8));
    }
    renderer_->setStipplePattern(&stipplePatterns_[size_t(level) * 128]);
}
