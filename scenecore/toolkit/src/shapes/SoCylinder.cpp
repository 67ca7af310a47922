/*
 * Draws, measures and picks a cylinder around the y axis, centred on the origin, made of sides, a
 * top and a bottom that can be switched on separately. Drawing and primitive generation both start
 * from computeRing, which fills a shared ring of unit points and chooses the numbers of sides and
 * sections. The sides are then built as stacked bands and each cap as shrinking rings around a
 * central fan. Picking uses none of this: it intersects the ray with the exact cylinder and cap
 * planes, so its hits don't depend on the subdivision.
 */
#include <cmath>
#include <vector>

#include <platformgl/Gl.h>

#include <scenecore/SbCylinder.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SoCylinder.h>
#include <scenecore/SoCylinderDetail.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoMaterialBundle.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>

#include "SoPrimitiveSupport.h"

SO_NODE_SOURCE(SoCylinder, SoShape)

namespace {
// Unit ring points, grown on demand and kept.
std::vector<SbVec2f> coordsArray;
}  // namespace

void SoCylinder::initClass() { SO_NODE_INIT_CLASS(SoCylinder, SoShape, "Cylinder"); }

// The default radius of 1 and height of 2 agree with what getSize returns for ignored fields, and
// the default parts value agrees with currentParts.
SoCylinder::SoCylinder() {
    SO_NODE_CONSTRUCTOR(SoCylinder);
    SO_NODE_ADD_FIELD(parts, (ALL));
    SO_NODE_ADD_FIELD(radius, (1.0f));
    SO_NODE_ADD_FIELD(height, (2.0f));
    SO_NODE_DEFINE_ENUM_VALUE(Part, SIDES);
    SO_NODE_DEFINE_ENUM_VALUE(Part, TOP);
    SO_NODE_DEFINE_ENUM_VALUE(Part, BOTTOM);
    SO_NODE_DEFINE_ENUM_VALUE(Part, ALL);
    SO_NODE_SET_SF_ENUM_TYPE(parts, Part);
    SO_NODE_IS_BUILT_IN();
}

SoCylinder::~SoCylinder() = default;

// Edits the bit mask in the field itself. While the field is ignored, currentParts still reports
// ALL, so the edit has no visible effect.
void SoCylinder::addPart(Part part) { parts.setValue(parts.getValue() | part); }

void SoCylinder::removePart(Part part) { parts.setValue(parts.getValue() & ~part); }

// True when at least one of the given bits is on, so asking for ALL succeeds even if just the top
// is present.
SbBool SoCylinder::hasPart(Part part) const { return (currentParts() & part) != 0; }

int SoCylinder::currentParts() const { return parts.isIgnored() ? ALL : parts.getValue(); }

// The radius comes back whole but the height halved: a height of 6 gives 3, and the body spans y
// from -3 to 3.
void SoCylinder::getSize(float& r, float& halfHeight) const {
    r = radius.isIgnored() ? 1.0f : radius.getValue();
    halfHeight = height.isIgnored() ? 1.0f : height.getValue() / 2.0f;
}

void SoCylinder::computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) {
    float r, h;
    getSize(r, h);
    int p = currentParts();
    center.setValue(0.0f, 0.0f, 0.0f);
    // With no part left the box shrinks to a point at the origin.
    if ((p & ALL) == 0) {
        box.setBounds(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    // The sides reach both ends, while a lone cap gives a flat box at its own height. With just
    // TOP, top and bottom both come out as h.
    float top = (p & (SIDES | TOP)) != 0 ? h : -h;
    float bottom = (p & (SIDES | BOTTOM)) != 0 ? -h : h;
    box.setBounds(-r, bottom, -r, r, top, r);
}

// Must run before coordsArray is read, and the reader must use the numSides returned here, since
// the ring is shared by all cylinders. The subdivision is judged from the full cylinder, whichever
// parts are on.
void SoCylinder::computeRing(SoAction* action, int& numSides, int& numSections) {
    float r, h;
    getSize(r, h);
    soprim::sidesAndSections(action->getState(), SbBox3f(-r, -h, -r, r, h, r), numSides,
                             numSections);
    soprim::fillRing(coordsArray, numSides);
}

// Emits the sides here and leaves the caps to generateCap, passing on the counts so that cap edges
// meet the same ring points as the sides.
void SoCylinder::generatePrimitives(SoAction* action) {
    int p = currentParts();
    if ((p & ALL) == 0) return;
    int numSides, numSections;
    computeRing(action, numSides, numSections);
    if ((p & SIDES) != 0) {
        float r, h;
        getSize(r, h);
        soprim::TexCoords texCoords(action->getState());
        SoCylinderDetail detail;
        detail.setPart(SIDES);
        SoPrimitiveVertex pv;
        pv.setDetail(&detail);
        auto emit = [&](const SbVec3f& point, float s, float t) {
            pv.setPoint(point);
            pv.setTextureCoords(texCoords.get(s, t, point, pv.getNormal()));
            shapeVertex(&pv);
        };
        float sectionStep = 1.0f / static_cast<float>(numSections);
        float sideStep = 1.0f / static_cast<float>(numSides);
        for (int k = 0; k < numSections; ++k) {
            // Bands run from the top down. With h = 1 and four sections, band 1 spans y from 0.5
            // to 0 and t from 0.75 to 0.5.
            float yUpper = h * (1.0f - 2.0f * static_cast<float>(k) * sectionStep);
            float yLower = h * (1.0f - 2.0f * static_cast<float>(k + 1) * sectionStep);
            float tUpper = 1.0f - static_cast<float>(k) * sectionStep;
            float tLower = 1.0f - static_cast<float>(k + 1) * sectionStep;
            beginShape(action, TRIANGLE_STRIP);
            float s = 1.0f;
            for (int j = 0; j <= numSides; ++j) {
                // The last pair closes the ring at point 0, with s = 0.
                const SbVec2f& ring = coordsArray[static_cast<size_t>(j == numSides ? 0 : j)];
                // Set outright instead of relying on repeated subtraction, which can leave a small
                // remainder. Point 0 thus appears twice, with s = 1 at the start and s = 0 at the
                // end, so the texture wraps once without a cell running backwards.
                if (j == numSides) s = 0.0f;
                // A ring point has unit length, so it serves directly as the normal; the radius
                // scales just the position. It is set before emit, which reads it back for the
                // texture coordinates.
                pv.setNormal(SbVec3f(ring[0], 0.0f, ring[1]));
                emit(SbVec3f(r * ring[0], yLower, r * ring[1]), s, tLower);
                emit(SbVec3f(r * ring[0], yUpper, r * ring[1]), s, tUpper);
                s -= sideStep;
            }
            endShape();
        }
    }
    if ((p & TOP) != 0) generateCap(action, true, numSides, numSections);
    if ((p & BOTTOM) != 0) generateCap(action, false, numSides, numSections);
}

// Builds one cap from the outside in: numSections - 1 strips, then a fan over the middle. It
// relies on the ring filled by computeRing and on numSides from that same call.
void SoCylinder::generateCap(SoAction* action, bool top, int numSides, int numSections) {
    float r, h;
    getSize(r, h);
    SoState* state = action->getState();
    soprim::TexCoords texCoords(state);
    bool perPart = soprim::materialsPerPart(state, false);
    SoCylinderDetail detail;
    detail.setPart(top ? TOP : BOTTOM);
    SoPrimitiveVertex pv;
    pv.setDetail(&detail);
    // Material indices follow the order sides 0, top 1, bottom 2, which rayPick and
    // GLRenderGeneric use as well.
    pv.setMaterialIndex(perPart ? (top ? 1 : 2) : 0);
    pv.setNormal(SbVec3f(0.0f, top ? 1.0f : -1.0f, 0.0f));
    float y = top ? h : -h;
    auto emit = [&](const SbVec3f& point, float s, float t) {
        pv.setPoint(point);
        pv.setTextureCoords(texCoords.get(s, t, point, pv.getNormal()));
        shapeVertex(&pv);
    };
    auto ringPoint = [&](int j, float frac) {
        const SbVec2f& ring = coordsArray[static_cast<size_t>(j)];
        SbVec3f pt(frac * ring[0] * r, y, frac * ring[1] * r);
        float t = (pt[2] + 1.0f) / 2.0f;
        emit(pt, (pt[0] + 1.0f) / 2.0f, top ? 1.0f - t : t);
    };
    // The top runs the ring forwards, the bottom backwards, so that both
    // face outwards.
    auto ringIndex = [&](int i) { return top ? i : numSides - 1 - i; };
    float sectionStep = 1.0f / static_cast<float>(numSections);
    float outer = 1.0f;
    // With four sections the strips cover radius fractions 1 to 0.75, 0.75 to 0.5 and 0.5 to 0.25,
    // and the fan fills the last 0.25. With one section there are no strips and the fan covers the
    // whole cap.
    for (int ring = 0; ring < numSections - 1; ++ring) {
        float inner = outer - sectionStep;
        beginShape(action, TRIANGLE_STRIP);
        for (int i = 0; i < numSides; ++i) {
            ringPoint(ringIndex(i), outer);
            ringPoint(ringIndex(i), inner);
        }
        // Repeating the first pair closes the strip around the ring.
        ringPoint(ringIndex(0), outer);
        ringPoint(ringIndex(0), inner);
        endShape();
        outer = inner;
    }
    beginShape(action, TRIANGLE_FAN);
    emit(SbVec3f(0.0f, y, 0.0f), 0.5f, 0.5f);
    // The fan walks the ring in the opposite direction to the strips. A strip sends outer before
    // inner, whereas a fan turns around its centre, so the reversal is what keeps both facing the
    // same way.
    for (int i = 0; i < numSides; ++i) ringPoint(ringIndex(numSides - 1 - i), outer);
    // Repeats the first rim point of the fan to close it.
    ringPoint(ringIndex(numSides - 1), outer);
    endShape();
}

// Solves the hits exactly: first the endless cylinder cut to the height range, then the cap planes
// cut to the radius. Each accepted hit gets its own normal, texture coordinates and a new detail.
void SoCylinder::rayPick(SoRayPickAction* action) {
    if (!shouldRayPick(action)) return;
    computeObjectSpaceRay(action);
    float r, h;
    getSize(r, h);
    const SbLine& line = action->getLine();
    bool perPart = soprim::materialsPerPart(action->getState(), false);
    // Counts surface crossings, including those that are then dropped by the clipping planes. A
    // line crosses this convex body at most twice, so two crossings of the sides rule out the
    // caps.
    int counted = 0;

    SbCylinder cylinder;
    cylinder.setRadius(r);
    SbVec3f hits[2];
    if (hasPart(SIDES) && cylinder.intersect(line, hits[0], hits[1])) {
        for (const SbVec3f& p : hits) {
            // The intersected cylinder has no ends, so hits above or below the body are dropped
            // without being counted.
            if (p[1] < -h || p[1] > h) continue;
            ++counted;
            if (!action->isBetweenPlanes(p)) continue;
            SoPickedPoint* pp = action->addIntersection(p);
            // The action may decline a point, in which case there is nothing to fill in.
            if (pp == nullptr) continue;
            SbVec3f normal(p[0], 0.0f, p[2]);
            normal.normalize();
            pp->setObjectNormal(normal);
            // The angle is measured from +z: a hit there gives s = 0.5, one at +x gives 0.75, and
            // the seam lies at -z. The t value runs from 0 at the bottom to 1 at the top.
            float s = 0.5f + std::atan2(p[0], p[2]) / (2.0f * static_cast<float>(M_PI));
            pp->setObjectTextureCoords(SbVec4f(s, (h + p[1]) / (2.0f * h), 0.0f, 1.0f));
            auto* detail = new SoCylinderDetail;
            detail->setPart(SIDES);
            pp->setDetail(detail, this);
        }
    }
    // A cap is hit only where the sides left room.
    for (int cap = 0; cap < 2 && counted < 2; ++cap) {
        bool top = cap == 0;
        if (!hasPart(top ? TOP : BOTTOM)) continue;
        float y = top ? h : -h;
        SbVec3f normal(0.0f, top ? 1.0f : -1.0f, 0.0f);
        SbVec3f p;
        // A line parallel to the cap plane has no single crossing and is skipped.
        if (!SbPlane(normal, SbVec3f(0.0f, y, 0.0f)).intersect(line, p)) continue;
        // Compares squared distances from the axis, which avoids a square root; a point exactly on
        // the rim still counts.
        if (p[0] * p[0] + p[2] * p[2] > r * r) continue;
        ++counted;
        if (!action->isBetweenPlanes(p)) continue;
        SoPickedPoint* pp = action->addIntersection(p);
        if (pp == nullptr) continue;
        pp->setObjectNormal(normal);
        // Scales the offset by the diameter, so it stays within -0.5 to 0.5. With r = 2 and a hit
        // at x = 1, z = 1, s is 0.75 and t is 0.25 on the top but 0.75 on the bottom.
        float t = p[2] / (2.0f * r);
        pp->setObjectTextureCoords(
            SbVec4f(p[0] / (2.0f * r) + 0.5f, top ? 0.5f - t : t + 0.5f, 0.0f, 1.0f));
        pp->setMaterialIndex(perPart ? (top ? 1 : 2) : 0);
        auto* detail = new SoCylinderDetail;
        detail->setPart(top ? TOP : BOTTOM);
        pp->setDetail(detail, this);
    }
}

// ---- OpenGL -------------------------------------------------------------------------

void SoCylinder::GLRender(SoGLRenderAction* action) {
    if (!shouldGLRender(action)) return;
    soprim::RenderChoice choice = soprim::chooseRenderer(action->getState());
    GLRenderGeneric(action, choice.sendNormals, choice.doTextures);
}

void SoCylinder::GLRenderNvertTnone(SoGLRenderAction* action) {
    GLRenderGeneric(action, TRUE, FALSE);
}

// Sends the same bands, rings and fans as generatePrimitives, but straight to OpenGL, with normals
// and texture coordinates left out when the flags say so.
void SoCylinder::GLRenderGeneric(SoGLRenderAction* action, SbBool sendNormals, SbBool doTextures) {
    int p = currentParts();
    if ((p & ALL) == 0) return;
    SoState* state = action->getState();
    int numSides, numSections;
    computeRing(action, numSides, numSections);
    float r, h;
    getSize(r, h);
    bool perPart = soprim::materialsPerPart(state, false);
    SoMaterialBundle bundle(action);
    if (perPart) bundle.setUpMultiple();
    // Sends the first material, which the sides use. The caps replace it further down when
    // materials are bound per part.
    bundle.sendFirst();
    float sectionStep = 1.0f / static_cast<float>(numSections);
    float sideStep = 1.0f / static_cast<float>(numSides);

    if ((p & SIDES) != 0) {
        for (int k = 0; k < numSections; ++k) {
            float yUpper = h * (1.0f - 2.0f * static_cast<float>(k) * sectionStep);
            float yLower = h * (1.0f - 2.0f * static_cast<float>(k + 1) * sectionStep);
            float tUpper = 1.0f - static_cast<float>(k) * sectionStep;
            float tLower = 1.0f - static_cast<float>(k + 1) * sectionStep;
            float s = 1.0f;
            gl::Begin(GL_TRIANGLE_STRIP);
            for (int j = 0; j <= numSides; ++j) {
                const SbVec2f& ring = coordsArray[static_cast<size_t>(j == numSides ? 0 : j)];
                if (j == numSides) s = 0.0f;
                if (sendNormals) gl::Normal3f(ring[0], 0.0f, ring[1]);
                if (doTextures) gl::TexCoord2f(s, tLower);
                gl::Vertex3f(r * ring[0], yLower, r * ring[1]);
                if (doTextures) gl::TexCoord2f(s, tUpper);
                gl::Vertex3f(r * ring[0], yUpper, r * ring[1]);
                s -= sideStep;
            }
            gl::End();
        }
    }

    for (int cap = 0; cap < 2; ++cap) {
        bool top = cap == 0;
        if ((p & (top ? TOP : BOTTOM)) == 0) continue;
        // Sent while no Begin block is open, hence FALSE.
        if (perPart) bundle.send(soprim::partMaterial(state, top ? 1 : 2), FALSE);
        // One normal holds for the whole cap, because OpenGL keeps the current normal across Begin
        // and End.
        if (sendNormals) gl::Normal3f(0.0f, top ? 1.0f : -1.0f, 0.0f);
        float y = top ? h : -h;
        // Texture coordinates from the unit ring.
        auto ringPoint = [&](int j, float frac) {
            const SbVec2f& ring = coordsArray[static_cast<size_t>(j)];
            float x = frac * ring[0], z = frac * ring[1];
            // Maps -1..1 on the unit ring to 0..1 whatever the radius. At z = 1, t is 1 on the
            // bottom and flips to 0 on the top.
            float t = (z + 1.0f) / 2.0f;
            if (doTextures) gl::TexCoord2f((x + 1.0f) / 2.0f, top ? 1.0f - t : t);
            gl::Vertex3f(x * r, y, z * r);
        };
        auto ringIndex = [&](int i) { return top ? i : numSides - 1 - i; };
        float outer = 1.0f;
        for (int ring = 0; ring < numSections - 1; ++ring) {
            float inner = outer - sectionStep;
            gl::Begin(GL_TRIANGLE_STRIP);
            for (int i = 0; i < numSides; ++i) {
                ringPoint(ringIndex(i), outer);
                ringPoint(ringIndex(i), inner);
            }
            ringPoint(ringIndex(0), outer);
            ringPoint(ringIndex(0), inner);
            gl::End();
            outer = inner;
        }
        gl::Begin(GL_TRIANGLE_FAN);
        if (doTextures) gl::TexCoord2f(0.5f, 0.5f);
        gl::Vertex3f(0.0f, y, 0.0f);
        // Runs against the direction of the strips, as in generateCap, to keep the fan facing
        // outwards.
        for (int i = 0; i < numSides; ++i) ringPoint(ringIndex(numSides - 1 - i), outer);
        ringPoint(ringIndex(numSides - 1), outer);
        gl::End();
    }
}
