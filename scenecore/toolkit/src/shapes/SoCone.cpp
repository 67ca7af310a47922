/*
 * Bounds, draws, picks and breaks into triangles a cone around the y axis, centred on the origin
 * with its apex at +h and its base at -h. generatePrimitives and GLRenderGeneric both call
 * computeBase, then read the base points and normals it leaves in the two shared arrays, and build
 * the same strips and fan; a change to one belongs in the other as well. rayPick needs no
 * triangles: it moves the ray into the space of a unit cone and solves for the hits.
 */
#include <cmath>
#include <vector>

#include <platformgl/Gl.h>

#include <scenecore/SbLine.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SoCone.h>
#include <scenecore/SoConeDetail.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoMaterialBundle.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>

#include "SoPrimitiveSupport.h"

SO_NODE_SOURCE(SoCone, SoShape)

namespace {
// Unit base points and side normals, grown on demand and kept.
std::vector<SbVec2f> coordsArray;
// Normals depend on radius and height, so they belong to the cone that called computeBase last and
// have to be refilled before each use.
std::vector<SbVec3f> normalsArray;
}  // namespace

void SoCone::initClass() { SO_NODE_INIT_CLASS(SoCone, SoShape, "Cone"); }

SoCone::SoCone() {
    SO_NODE_CONSTRUCTOR(SoCone);
    SO_NODE_ADD_FIELD(parts, (ALL));
    SO_NODE_ADD_FIELD(bottomRadius, (1.0f));
    SO_NODE_ADD_FIELD(height, (2.0f));
    SO_NODE_DEFINE_ENUM_VALUE(Part, SIDES);
    SO_NODE_DEFINE_ENUM_VALUE(Part, BOTTOM);
    SO_NODE_DEFINE_ENUM_VALUE(Part, ALL);
    SO_NODE_SET_SF_ENUM_TYPE(parts, Part);
    SO_NODE_IS_BUILT_IN();
}

SoCone::~SoCone() = default;

void SoCone::addPart(Part part) { parts.setValue(parts.getValue() | part); }

void SoCone::removePart(Part part) { parts.setValue(parts.getValue() & ~part); }

// True if any of the given bits is on, so asking for ALL succeeds with just one part present.
SbBool SoCone::hasPart(Part part) const { return (currentParts() & part) != 0; }

int SoCone::currentParts() const { return parts.isIgnored() ? ALL : parts.getValue(); }

void SoCone::getSize(float& radius, float& halfHeight) const {
    // An ignored field falls back to the default cone: radius 1 and height 2, hence half height 1.
    radius = bottomRadius.isIgnored() ? 1.0f : bottomRadius.getValue();
    halfHeight = height.isIgnored() ? 1.0f : height.getValue() / 2.0f;
}

void SoCone::computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) {
    float r, h;
    getSize(r, h);
    int p = currentParts();
    center.setValue(0.0f, 0.0f, 0.0f);
    // With no parts the box is a single point at the origin.
    if ((p & ALL) == 0) {
        box.setBounds(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    // With the bottom alone the box is flat at y = -h, while the centre stays at the origin.
    box.setBounds(-r, -h, -r, r, (p & SIDES) != 0 ? h : -h, r);
}

void SoCone::computeBase(SoAction* action, int& numSides, int& numSections) {
    float r, h;
    getSize(r, h);
    // The full box is used whichever parts are on, so the fineness does not change with them.
    soprim::sidesAndSections(action->getState(), SbBox3f(-r, -h, -r, r, h, r), numSides,
                             numSections);
    soprim::fillRing(coordsArray, numSides);
    if (static_cast<int>(normalsArray.size()) < numSides)
        normalsArray.resize(static_cast<size_t>(numSides));
    float fullHeight = 2.0f * h;
    // The slant length scales the normal to unit length. For radius 1 and height 2 it is about
    // 2.236, and base point (1, 0) gets the normal (0.894, 0.447, 0), at right angles to the slope
    // (1, -2, 0).
    float length = std::sqrt(r * r + fullHeight * fullHeight);
    for (int i = 0; i < numSides; ++i) {
        const SbVec2f& b = coordsArray[static_cast<size_t>(i)];
        normalsArray[static_cast<size_t>(i)].setValue(fullHeight * b[0] / length, r / length,
                                                      fullHeight * b[1] / length);
    }
}

void SoCone::generatePrimitives(SoAction* action) {
    int p = currentParts();
    if ((p & ALL) == 0) return;
    int numSides, numSections;
    computeBase(action, numSides, numSections);
    float r, h;
    getSize(r, h);
    SoState* state = action->getState();
    soprim::TexCoords texCoords(state);
    bool perPart = soprim::materialsPerPart(state, false);
    SoConeDetail detail;
    SoPrimitiveVertex pv;
    // One vertex and one detail serve the whole shape; setting the part later changes what the
    // following vertices report.
    pv.setDetail(&detail);
    // Reads the vertex's current normal, so setNormal must come before it.
    auto emit = [&](const SbVec3f& point, float s, float t) {
        pv.setPoint(point);
        pv.setTextureCoords(texCoords.get(s, t, point, pv.getNormal()));
        shapeVertex(&pv);
    };
    float sectionStep = 1.0f / static_cast<float>(numSections);
    float sideStep = 1.0f / static_cast<float>(numSides);

    if ((p & SIDES) != 0) {
        detail.setPart(SIDES);
        pv.setMaterialIndex(0);
        // Sections run from apex to base. With h = 1 and two sections, the second has y from 0 to
        // -1 and t from 0.5 to 0. In the first, the upper points all fall on the apex.
        for (int k = 0; k < numSections; ++k) {
            float fracTop = static_cast<float>(k) * sectionStep;
            float fracBot = static_cast<float>(k + 1) * sectionStep;
            float yTop = h * (1.0f - 2.0f * fracTop);
            float yBot = h * (1.0f - 2.0f * fracBot);
            float tTop = 1.0f - fracTop, tBot = 1.0f - fracBot;
            beginShape(action, TRIANGLE_STRIP);
            float s = 0.0f;
            for (int j = 0; j <= numSides; ++j) {
                // The last pair closes the ring at base point 0, with s = 1.
                size_t b = static_cast<size_t>(j == numSides ? 0 : j);
                // Set outright, because the sum of the steps may miss 1 by rounding.
                if (j == numSides) s = 1.0f;
                const SbVec2f& base = coordsArray[b];
                pv.setNormal(normalsArray[b]);
                // Lower point first, then upper: swapping them would reverse the winding of the
                // strip. Both share a normal, which is constant along a line from base to apex.
                emit(SbVec3f(fracBot * base[0] * r, yBot, fracBot * base[1] * r), s, tBot);
                emit(SbVec3f(fracTop * base[0] * r, yTop, fracTop * base[1] * r), s, tTop);
                s += sideStep;
            }
            endShape();
        }
    }

    if ((p & BOTTOM) != 0) {
        detail.setPart(BOTTOM);
        pv.setMaterialIndex(perPart ? 1 : 0);
        pv.setNormal(SbVec3f(0.0f, -1.0f, 0.0f));
        auto ringPoint = [&](int j, float frac) {
            const SbVec2f& base = coordsArray[static_cast<size_t>(j)];
            SbVec3f pt(frac * base[0] * r, -h, frac * base[1] * r);
            emit(pt, (pt[0] + 1.0f) / 2.0f, (pt[2] + 1.0f) / 2.0f);
        };
        // Strips work inwards and the fan fills what is left: three sections give rings from 1 to
        // 2/3 and 2/3 to 1/3, then a fan of radius 1/3. A single section gives the fan alone.
        float outer = 1.0f;
        for (int ring = 0; ring < numSections - 1; ++ring) {
            float inner = outer - sectionStep;
            beginShape(action, TRIANGLE_STRIP);
            // The strips go down through the ring and the fan goes up, which gives both the same
            // winding.
            for (int j = numSides - 1; j >= 0; --j) {
                ringPoint(j, outer);
                ringPoint(j, inner);
            }
            // Repeats the first pair to close the ring.
            ringPoint(numSides - 1, outer);
            ringPoint(numSides - 1, inner);
            endShape();
            outer = inner;
        }
        beginShape(action, TRIANGLE_FAN);
        emit(SbVec3f(0.0f, -h, 0.0f), 0.5f, 0.5f);
        for (int j = 0; j < numSides; ++j) ringPoint(j, outer);
        ringPoint(0, outer);
        endShape();
    }
}

// Puts P + tD into x² + z² = y², which describes two cones joined at the apex, so the caller has
// to drop points outside the real height. The points come in no fixed order along the line. For P
// = (-2, -0.5, 0) and D = (1, 0, 0), a = 1, b = -4 and c = 3.75 give t = 1.5 and 2.5, thus x =
// -0.5 and 0.5.
SbBool SoCone::intersectInfiniteCone(const SbLine& line, SbVec3f& enter, SbVec3f& exit) {
    const SbVec3f& P = line.getPosition();
    const SbVec3f& D = line.getDirection();
    float a = D[0] * D[0] - D[1] * D[1] + D[2] * D[2];
    float b = 2.0f * (P[0] * D[0] - P[1] * D[1] + P[2] * D[2]);
    float c = P[0] * P[0] - P[1] * P[1] + P[2] * P[2];
    float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f) return FALSE;
    // The two roots without cancellation; a line along the cone's surface
    // (a = 0) meets it once at most and counts as a miss.
    if (a == 0.0f) return FALSE;
    float q = std::sqrt(disc);
    float t1, t2;
    // The branch on the sign of b makes b and q add up in size instead of nearly cancelling.
    if (b > 0.0f) {
        t1 = -2.0f * c / (b + q);
        t2 = -(b + q) / (2.0f * a);
    } else {
        // Here b is not positive, so this happens when b and q are both zero and the next line
        // would divide by zero.
        if (q - b == 0.0f) return FALSE;
        t1 = 2.0f * c / (q - b);
        t2 = (q - b) / (2.0f * a);
    }
    enter = P + D * t1;
    exit = P + D * t2;
    return TRUE;
}

void SoCone::rayPick(SoRayPickAction* action) {
    if (!shouldRayPick(action)) return;
    float r, h;
    getSize(r, h);
    // The canonical cone: apex at the origin, base the unit circle at y = -1.
    SbMatrix m, translate;
    // Scaled first, then raised by h: y = 0 goes to h and y = -1 to -h. From computeObjectSpaceRay
    // on, the line is in unit-cone space, and m takes hits back to object space.
    m.setScale(SbVec3f(r, 2.0f * h, r));
    translate.setTranslate(SbVec3f(0.0f, h, 0.0f));
    m.multRight(translate);
    computeObjectSpaceRay(action, m);
    const SbLine& line = action->getLine();
    bool perPart = soprim::materialsPerPart(action->getState(), false);
    int sidePoints = 0;

    SbVec3f hits[2];
    if (hasPart(SIDES) && intersectInfiniteCone(line, hits[0], hits[1])) {
        // A line touching the cone (through the apex) meets it once, not
        // twice: counted twice, it would hide the bottom behind the apex.
        int numHits = hits[0] == hits[1] ? 1 : 2;
        for (int i = 0; i < numHits; ++i) {
            const SbVec3f& p = hits[i];
            // Drops hits on the upper cone and below the base.
            if (p[1] < -1.0f || p[1] > 0.0f) continue;
            // Counted before the clipping test, because the count is about geometry: a line that
            // crosses the side twice has no crossing left for the bottom, even if one of the hits
            // is clipped away.
            ++sidePoints;
            SbVec3f obj;
            m.multVecMatrix(p, obj);
            if (!action->isBetweenPlanes(obj)) continue;
            SoPickedPoint* pp = action->addIntersection(obj);
            if (pp == nullptr) continue;
            float x = obj[0], y = obj[1], z = obj[2];
            // Perpendicular to the line from the apex through the point. With h = 1 and radius 1,
            // the point (0.5, 0, 0) gives (0.5, 0.25, 0), the same direction as the normals in
            // computeBase.
            SbVec3f normal((h - y) * x, x * x + z * z, (h - y) * z);
            normal.normalize();
            pp->setObjectNormal(normal);
            // The angle becomes s between 0 and 1: +z gives 0.5 and +x gives 0.75. For t, the base
            // gives 0 and the apex 1.
            float s = 0.5f + std::atan2(p[0], p[2]) / (2.0f * static_cast<float>(M_PI));
            pp->setObjectTextureCoords(SbVec4f(s, p[1] + 1.0f, 0.0f, 1.0f));
            // Created anew for each hit, since it is handed to the picked point and is needed
            // after this call.
            auto* detail = new SoConeDetail;
            detail->setPart(SIDES);
            pp->setDetail(detail, this);
        }
    }

    SbVec3f p;
    // The plane y = -1 is met first, which fills p; the distance test then keeps points inside or
    // on the unit circle. A line parallel to the base fails at the plane.
    if (hasPart(BOTTOM) && sidePoints < 2 &&
        SbPlane(SbVec3f(0.0f, -1.0f, 0.0f), SbVec3f(0.0f, -1.0f, 0.0f)).intersect(line, p) &&
        p[0] * p[0] + p[2] * p[2] <= 1.0f) {
        SbVec3f obj;
        m.multVecMatrix(p, obj);
        SoPickedPoint* pp = action->isBetweenPlanes(obj) ? action->addIntersection(obj) : nullptr;
        if (pp != nullptr) {
            pp->setObjectNormal(SbVec3f(0.0f, -1.0f, 0.0f));
            pp->setObjectTextureCoords(
                SbVec4f((p[0] + 1.0f) / 2.0f, (p[2] + 1.0f) / 2.0f, 0.0f, 1.0f));
            pp->setMaterialIndex(perPart ? 1 : 0);
            auto* detail = new SoConeDetail;
            detail->setPart(BOTTOM);
            pp->setDetail(detail, this);
        }
    }
}

// ---- OpenGL -------------------------------------------------------------------------

void SoCone::GLRender(SoGLRenderAction* action) {
    if (!shouldGLRender(action)) return;
    soprim::RenderChoice choice = soprim::chooseRenderer(action->getState());
    GLRenderGeneric(action, choice.sendNormals, choice.doTextures);
}

// Draws with normals and without texture coordinates, whatever the state would choose.
void SoCone::GLRenderNvertTnone(SoGLRenderAction* action) { GLRenderGeneric(action, TRUE, FALSE); }

void SoCone::GLRenderGeneric(SoGLRenderAction* action, SbBool sendNormals, SbBool doTextures) {
    int p = currentParts();
    if ((p & ALL) == 0) return;
    SoState* state = action->getState();
    int numSides, numSections;
    computeBase(action, numSides, numSections);
    float r, h;
    getSize(r, h);
    bool perPart = soprim::materialsPerPart(state, false);
    SoMaterialBundle bundle(action);
    if (perPart) bundle.setUpMultiple();
    // The first material goes out before any Begin, and after setUpMultiple where the parts have
    // their own.
    bundle.sendFirst();
    float sectionStep = 1.0f / static_cast<float>(numSections);
    float sideStep = 1.0f / static_cast<float>(numSides);

    if ((p & SIDES) != 0) {
        for (int k = 0; k < numSections; ++k) {
            float fracTop = static_cast<float>(k) * sectionStep;
            float fracBot = static_cast<float>(k + 1) * sectionStep;
            float yTop = h * (1.0f - 2.0f * fracTop), yBot = h * (1.0f - 2.0f * fracBot);
            float tTop = 1.0f - fracTop, tBot = 1.0f - fracBot;
            float s = 0.0f;
            gl::Begin(GL_TRIANGLE_STRIP);
            for (int j = 0; j <= numSides; ++j) {
                size_t b = static_cast<size_t>(j == numSides ? 0 : j);
                if (j == numSides) s = 1.0f;
                const SbVec2f& base = coordsArray[b];
                // OpenGL attaches the current normal and texture coordinate to a vertex when it is
                // sent, so both come first. The upper vertex reuses the normal but needs its own
                // t.
                if (sendNormals) gl::Normal3fv(normalsArray[b].getValue());
                if (doTextures) gl::TexCoord2f(s, tBot);
                gl::Vertex3f(fracBot * base[0] * r, yBot, fracBot * base[1] * r);
                if (doTextures) gl::TexCoord2f(s, tTop);
                gl::Vertex3f(fracTop * base[0] * r, yTop, fracTop * base[1] * r);
                s += sideStep;
            }
            gl::End();
        }
    }

    if ((p & BOTTOM) != 0) {
        // Sent between two primitives, hence FALSE for being inside Begin and End.
        if (perPart) bundle.send(soprim::partMaterial(state, 1), FALSE);
        if (sendNormals) gl::Normal3f(0.0f, -1.0f, 0.0f);
        // Texture coordinates from the unit ring.
        auto ringPoint = [&](int j, float frac) {
            const SbVec2f& base = coordsArray[static_cast<size_t>(j)];
            // Kept in unit size for the texture: x = -1 gives 0 and x = 1 gives 1 at any radius.
            // The radius comes in at the vertex.
            float x = frac * base[0], z = frac * base[1];
            if (doTextures) gl::TexCoord2f((x + 1.0f) / 2.0f, (z + 1.0f) / 2.0f);
            gl::Vertex3f(x * r, -h, z * r);
        };
        float outer = 1.0f;
        for (int ring = 0; ring < numSections - 1; ++ring) {
            float inner = outer - sectionStep;
            gl::Begin(GL_TRIANGLE_STRIP);
            for (int j = numSides - 1; j >= 0; --j) {
                ringPoint(j, outer);
                ringPoint(j, inner);
            }
            ringPoint(numSides - 1, outer);
            ringPoint(numSides - 1, inner);
            gl::End();
            outer = inner;
        }
        // The centre is the hub of the fan and maps to the middle of the texture; outer holds the
        // radius the strips left over.
        gl::Begin(GL_TRIANGLE_FAN);
        if (doTextures) gl::TexCoord2f(0.5f, 0.5f);
        gl::Vertex3f(0.0f, -h, 0.0f);
        for (int j = 0; j < numSides; ++j) ringPoint(j, outer);
        // Sends point 0 again to close the last gap.
        ringPoint(0, outer);
        gl::End();
    }
}
