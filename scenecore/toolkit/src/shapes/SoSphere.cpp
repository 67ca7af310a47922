/*
 * Draws, picks and breaks up a sphere about the origin. One strip walker, forEachSphereStrip,
 * projects the eight faces of an octahedron onto the unit sphere and passes its vertices to
 * callbacks, which GLRenderGeneric turns into GL calls and generatePrimitives into shape vertices.
 * Both take the subdivision from computeDepth and scale the unit normal by the radius to get the
 * point. Picking skips the strips and intersects the exact sphere, but uses the same built-in
 * texture coordinate formula.
 */
#include <cmath>

#include <platformgl/Gl.h>

#include <scenecore/SbLine.h>
#include <scenecore/SbSphere.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoMaterialBundle.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSphere.h>
#include <scenecore/SoState.h>

#include "SoPrimitiveSupport.h"

SO_NODE_SOURCE(SoSphere, SoShape)

namespace {

// Built-in texture coordinates of a unit normal.
SbVec2f sphereTexCoords(const SbVec3f& n) {
    // 0.159 is about 1 / (2 pi) and 0.318 about 1 / pi, so both angles map to just inside 0 to 1.
    // Normal (0, 0, 1) gives s = 0.5 and (1, 0, 0) about 0.75; the seam, where s jumps between
    // nearly 1 and nearly 0, lies at x = 0 on the negative z side.
    float s = 0.5f + 0.159f * std::atan2(n[0], n[2]);
    float t = 0.5f + 0.318f * std::atan2(n[1], std::sqrt(n[0] * n[0] + n[2] * n[2]));
    return SbVec2f(s, t);
}

// Keeps the texture seam on the side of the octants that meet there.
float seamCorrected(float s, int octant) {
    if (s < 0.001f && (octant == 1 || octant == 3)) return 1.0f;
    // Octants 5 and 7 have x and z negative, where s grows from 0 to 0.25. A seam vertex left near
    // 1 would stretch nearly the whole texture across its triangles.
    if (s > 0.999f && (octant == 5 || octant == 7)) return 0.0f;
    return s;
}

// One vertex of the sphere's surface sequence.
struct SphereVertex {
    SbVec3f normal;
    SbVec2f tex;
};

// Calls emit(vertex, strip start) for the sphere's strips, octant by octant:
// the same sequence serves the primitives and the renderers; `correctLast`
// applies the seam correction to the last vertex of each row strip too.
template <typename Begin, typename Emit, typename End>
void forEachSphereStrip(int d, bool correctLast, Begin begin, Emit emit, End end) {
    auto vertexAt = [](float x, float y, float z) {
        SphereVertex v;
        v.normal.setValue(x, y, z);
        v.normal.normalize();
        v.tex = sphereTexCoords(v.normal);
        return v;
    };
    float fd = static_cast<float>(d);
    for (int o = 0; o < 8; ++o) {
        float sx = (o & 1) ? -1.0f : 1.0f;
        float sy = (o & 2) ? -1.0f : 1.0f;
        float sz = (o & 4) ? -1.0f : 1.0f;
        // Mirroring an octant in one axis reverses its winding. The sign product tells the two
        // kinds apart, and the rows then run from the x side to the z side or back, so that the
        // triangles of the whole sphere face the same way.
        bool forward = sx * sy * sz > 0.0f;
        // Row l has b = d - l steps on its lower edge and b - 1 on its upper one, which makes 2b +
        // 1 vertices. Stopping at d - 2 keeps b at 2 or more, so fb - 1 below cannot be zero. With
        // the tip an octant has d * d triangles; d = 1 leaves the tip alone, an octahedron.
        for (int l = 0; l <= d - 2; ++l) {
            float y0 = static_cast<float>(l) / fd, y1 = static_cast<float>(l + 1) / fd;
            float w0 = 1.0f - y0, w1 = 1.0f - y1;
            int b = d - l;
            float fb = static_cast<float>(b);
            begin();
            for (int j = 0; j < b; ++j) {
                // Before normalizing, |x| + |y| + |z| is 1: q is the x share of what y leaves
                // over, w0 - q the z share.
                float q = w0 * static_cast<float>(forward ? b - j : j) / fb;
                emit(vertexAt(sx * q, sy * y0, sz * (w0 - q)));
                q = w1 * static_cast<float>(forward ? b - j - 1 : j) / (fb - 1.0f);
                SphereVertex upper = vertexAt(sx * q, sy * y1, sz * (w1 - q));
                upper.tex[0] = seamCorrected(upper.tex[0], o);
                emit(upper);
            }
            float q = w0 * static_cast<float>(forward ? 0 : b) / fb;
            SphereVertex last = vertexAt(sx * q, sy * y0, sz * (w0 - q));
            if (correctLast) last.tex[0] = seamCorrected(last.tex[0], o);
            emit(last);
            end();
        }
        // The tip, ending at the pole.
        float yt = static_cast<float>(d - 1) / fd, wt = 1.0f - yt;
        SphereVertex a = vertexAt(0.0f, sy * yt, sz * wt);
        SphereVertex c = vertexAt(sx * wt, sy * yt, 0.0f);
        if (!forward) std::swap(a, c);
        a.tex[0] = seamCorrected(a.tex[0], o);
        c.tex[0] = seamCorrected(c.tex[0], o);
        SphereVertex pole;
        pole.normal.setValue(0.0f, sy, 0.0f);
        // The formula would give s = 0.5 at the pole in whichever octant. The mean of the two
        // corrected corners is used instead: in octant 0 about 0.5 and 0.75 give 0.625.
        pole.tex.setValue((a.tex[0] + c.tex[0]) / 2.0f, (sy + 1.0f) / 2.0f);
        begin();
        emit(a);
        emit(c);
        emit(pole);
        end();
    }
}

}  // namespace

void SoSphere::initClass() { SO_NODE_INIT_CLASS(SoSphere, SoShape, "Sphere"); }

SoSphere::SoSphere() {
    SO_NODE_CONSTRUCTOR(SoSphere);
    SO_NODE_ADD_FIELD(radius, (1.0f));
    SO_NODE_IS_BUILT_IN();
}

SoSphere::~SoSphere() = default;

void SoSphere::computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) {
    float r = getRadius();
    box.setBounds(-r, -r, -r, r, r, r);
    center.setValue(0.0f, 0.0f, 0.0f);
}

int SoSphere::computeDepth(SoAction* action) {
    SoState* state = action->getState();
    float v = soprim::complexity(state);
    int depth;
    if (SoComplexityTypeElement::get(state) == SoComplexityTypeElement::SCREEN_SPACE) {
        float r = getRadius();
        float s = std::max(0.0f, soprim::screenExtent(state, SbBox3f(-r, -r, -r, r, r, r)));
        // With v = 0.5 and an extent of 250 this is 1 + 12 = 13.
        depth = 1 + static_cast<int>(0.1f * v * s);
    } else {
        // The two pieces meet at v = 0.5, where both sides give 5; v = 0.3 gives 3 and v = 1 gives
        // 30.
        depth = v >= 0.5f ? static_cast<int>(50.0f * v) - 20 : 1 + static_cast<int>(9.0f * v);
    }
    return std::max(depth, 1);
}

void SoSphere::generatePrimitives(SoAction* action) {
    float r = getRadius();
    soprim::TexCoords texCoords(action->getState());
    SoPrimitiveVertex pv;
    forEachSphereStrip(
        computeDepth(action), false, [&] { beginShape(action, TRIANGLE_STRIP); },
        [&](const SphereVertex& v) {
            SbVec3f point = v.normal * r;
            pv.setPoint(point);
            pv.setNormal(v.normal);
            pv.setTextureCoords(texCoords.get(v.tex[0], v.tex[1], point, v.normal));
            shapeVertex(&pv);
        },
        [&] { endShape(); });
}

void SoSphere::rayPick(SoRayPickAction* action) {
    if (!shouldRayPick(action)) return;
    // The ray must be in object space before the intersection, because the sphere below is built
    // untransformed.
    computeObjectSpaceRay(action);
    SbVec3f hits[2];
    if (!SbSphere(SbVec3f(0.0f, 0.0f, 0.0f), getRadius())
             .intersect(action->getLine(), hits[0], hits[1]))
        return;
    for (const SbVec3f& p : hits) {
        // The two hits are judged separately: a clipping plane may cut off the near one and leave
        // the far one pickable.
        if (!action->isBetweenPlanes(p)) continue;
        SoPickedPoint* pp = action->addIntersection(p);
        if (pp == nullptr) continue;
        // With the centre at the origin, the direction of the hit point is the surface normal.
        SbVec3f normal = p;
        normal.normalize();
        pp->setObjectNormal(normal);
        SbVec2f tex = sphereTexCoords(normal);
        pp->setObjectTextureCoords(SbVec4f(tex[0], tex[1], 0.0f, 1.0f));
    }
}

// ---- OpenGL -------------------------------------------------------------------------

void SoSphere::GLRender(SoGLRenderAction* action) {
    if (!shouldGLRender(action)) return;
    SoMaterialBundle bundle(action);
    bundle.sendFirst();
    SbBool texturing = SoGLTextureEnabledElement::get(action->getState());
    if (texturing || bundle.isColorOnly())
        GLRenderGeneric(action, !bundle.isColorOnly(), texturing);
    else
        GLRenderNvertTnone(action);
}

void SoSphere::GLRenderNvertTnone(SoGLRenderAction* action) {
    GLRenderGeneric(action, TRUE, FALSE);
}

void SoSphere::GLRenderGeneric(SoGLRenderAction* action, SbBool sendNormals, SbBool doTextures) {
    float r = getRadius();
    forEachSphereStrip(
        computeDepth(action), true, [] { gl::Begin(GL_TRIANGLE_STRIP); },
        [&](const SphereVertex& v) {
            // GL takes the current texture coordinate and normal when the vertex call arrives, so
            // both have to be sent before it.
            if (doTextures) gl::TexCoord2f(v.tex[0], v.tex[1]);
            if (sendNormals) gl::Normal3fv(v.normal.getValue());
            SbVec3f point = v.normal * r;
            gl::Vertex3fv(point.getValue());
        },
        [] { gl::End(); });
}
