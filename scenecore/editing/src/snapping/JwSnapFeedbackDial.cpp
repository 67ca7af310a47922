/*
 * Draws a dial with a circle, tick marks, and a spoke and arc showing the current angle in a
 * snapped or unsnapped colour. The geometry lies in the local XZ plane, with angle zero on +X, and
 * one transform places it in the scene. Setters store plain values such as radius, factors,
 * spacing and angle, then rebuild the line sets that depend on them. Circle and ticks form one
 * rebuild group, spoke and arc the other. A hold flag suppresses rebuilding while the constructor
 * is still giving those values their first settings.
 */
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwSnapFeedbackDial.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoLineSet.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoVertexProperty.h>

#include "JwSnapFeedbackGeometry.h"

#include <cmath>

SO_KIT_SOURCE(JwSnapFeedbackDial, SoInteractionKit)

namespace {
constexpr float kDialTwoPi = 6.2831855f;
constexpr float kDialHalfPi = 1.5707963705062866f;
}  // namespace

void JwSnapFeedbackDial::initClass() {
    if (!classTypeId.isBad()) return;
    SO_KIT_INIT_CLASS(JwSnapFeedbackDial, SoInteractionKit, "JwSnapFeedbackDial");
}

JwSnapFeedbackDial::JwSnapFeedbackDial() {
    SO_KIT_CONSTRUCTOR(JwSnapFeedbackDial);
    // Entry order is traversal order: the transform and size node come before the lines, and the
    // angle colour switch comes after the circle and ticks, so it affects the spoke and arc alone.
    SO_KIT_ADD_CATALOG_ENTRY(allSwitch, SoSwitch, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(allXf, SoTransform, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(minSizeMaxSize, JwMinSizeMaxSize, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(lightModel, SoLightModel, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(baseColor, SoBaseColor, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(innerCircle, SoLineSet, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(tickMarks, SoLineSet, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(currentAngleColorSwitch, SoSwitch, TRUE, allSwitch, , TRUE);
    // The unsnapped colour must remain child 0 and the snapped colour child 1, since
    // setCurrentAngleInfo selects them by index.
    SO_KIT_ADD_CATALOG_ENTRY(unsnappedColor, SoBaseColor, TRUE, currentAngleColorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(snappedColor, SoBaseColor, TRUE, currentAngleColorSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(currentAngleSpoke, SoLineSet, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(currentAngleArc, SoLineSet, TRUE, allSwitch, , TRUE);
    if (firstInstance) {
        const snapfeedback::OstrelReadingScope toolkitNames;
        size_t size = 0;
        const char* bytes = snapFeedbackGeometry("jwSnapFeedbackDial.ot", &size);
        readDefaultParts("jwSnapFeedbackDial.ot", bytes, size);
    }
    SO_KIT_INIT_INSTANCE();
    setAllDefaultParts();

    show(FALSE);
    // Without the hold, the setters below would rebuild from values not yet set, such as dividing
    // by an arc increment that has no value.
    updatesHeld = TRUE;
    setCurrentAngleInfo(0.0f, FALSE);
    placeDial(SbVec3f(0, 0, 0), SbRotation::identity());
    // Assigned directly because setTickMarkFactors passes the stored radius back to setDialRadius.
    dialRadius = 1.0f;
    setTickMarkFactors(1.2f, 1.4f, 1.6f);
    setDialRadius(1.0f);
    // This spacing divides a turn into 24 steps, so every sixth tick is a major one.
    setTickMarkSpacing(0.2617994f);
    setArcDrawingIncrement(0.1963495f);
    // From here on setters rebuild at once; the two calls below do the work that was held back.
    updatesHeld = FALSE;
    updateBackgroundLineSets();
    updateCurrentAngleLineSets();
    setUpConnections(TRUE, TRUE);
}

JwSnapFeedbackDial::~JwSnapFeedbackDial() = default;

void JwSnapFeedbackDial::setAllDefaultParts() {
    setAnyPartAsDefault("allXf", new SoTransform, TRUE, TRUE);
    auto* clamp = static_cast<JwMinSizeMaxSize*>(getAnyPart("minSizeMaxSize", TRUE));
    clamp->minSizeInPixels.setValue(75);
    clamp->maxSizeInPixels.setValue(75);
    // With this off, setMinSizeMaxSize asks for the recalculation itself.
    clamp->recalcAlways.setValue(FALSE);
    setAnyPartAsDefault("lightModel", "jwSnapFeedbackDialLightModel", TRUE, TRUE);
    // Each dial has its own colours.
    const char* colors[3][2] = {{"baseColor", "jwSnapFeedbackDialBaseColor"},
                                {"unsnappedColor", "jwSnapFeedbackDialUnsnappedColor"},
                                {"snappedColor", "jwSnapFeedbackDialSnappedColor"}};
    for (const auto& color : colors) {
        SoNode* named = SoNode::getByName(color[1]);
        // Copying keeps a colour change local to this dial, and the cleared name keeps the copy
        // out of later lookups.
        SoNode* own = named != nullptr ? named->copy(FALSE) : new SoBaseColor;
        own->setName("");
        setAnyPartAsDefault(color[0], own, TRUE, TRUE);
    }
    for (const char* lines : {"innerCircle", "tickMarks", "currentAngleSpoke", "currentAngleArc"}) {
        auto* set = new SoLineSet;
        // The vertex properties start empty and are filled by the two update methods.
        set->vertexProperty.setValue(new SoVertexProperty);
        setAnyPartAsDefault(lines, set, TRUE, TRUE);
    }
}

int JwSnapFeedbackDial::show(int on) {
    return snapfeedback::show(getAnyPart("allSwitch", TRUE), on);
}

int JwSnapFeedbackDial::isShown() { return snapfeedback::isShown(getAnyPart("allSwitch", TRUE)); }

void JwSnapFeedbackDial::setCurrentAngleInfo(float angle, int snapped) {
    // The remainder keeps the sign of the angle, so the stored value lies strictly between minus
    // and plus one turn: 7.0 becomes about 0.717 and -7.0 about -0.717. A full turn becomes zero
    // and draws no visible arc.
    currentAngle = std::fmod(angle, kDialTwoPi);
    currentAngleSnapped = snapped;
    setSwitchValue(getAnyPart("currentAngleColorSwitch", TRUE), snapped ? 1 : 0);
    if (!updatesHeld) updateCurrentAngleLineSets();
}

// Returns the reduced angle, which can differ from the one passed in by whole turns.
void JwSnapFeedbackDial::getCurrentAngleInfo(float& angle, int& snapped) const {
    angle = currentAngle;
    snapped = currentAngleSnapped;
}

void JwSnapFeedbackDial::placeDial(const SbVec3f& center, const SbRotation& orientation) {
    auto* xf = static_cast<SoTransform*>(getAnyPart("allXf", TRUE));
    xf->translation.setValue(center);
    xf->rotation.setValue(orientation);
    if (updatesHeld) return;
    updateBackgroundLineSets();
    updateCurrentAngleLineSets();
}

// Places the dial around an axis with its zero mark towards zeroPoint. For the Y axis through the
// origin and the point (3, 2, 0), the centre is (0, 2, 0), the zero direction is +X and the
// orientation is the identity.
void JwSnapFeedbackDial::placeDial(const SbLine& axis, const SbVec3f& zeroPoint) {
    const SbVec3f c = axis.getClosestPoint(zeroPoint);
    const SbVec3f d = axis.getDirection();
    SbVec3f p = zeroPoint;
    // A point on the axis gives no zero direction, so one is made by a cross product. Z is crossed
    // with the axis unless the axis is itself along Z, where the product would vanish and X is
    // used. An axis along +Y gives a zero direction of -X.
    if (p.equals(c, 0.00001f)) {
        // On the axis: any direction across it will do.
        if (d.equals(SbVec3f(0, 0, 1), 0.00001f) || d.equals(SbVec3f(0, 0, -1), 0.00001f))
            p = c + SbVec3f(1, 0, 0).cross(d);
        else
            p = c + SbVec3f(0, 0, 1).cross(d);
    }
    SbVec3f v = p - c;
    v.normalize();
    SbVec3f w = v.cross(d);
    w.normalize();
    // The rows are the images of local X, Y and Z: zero direction, axis, and their cross product.
    // That order makes a right-handed frame, as a rotation requires, and puts the dial's normal on
    // the axis.
    const SbMatrix frame(v[0], v[1], v[2], 0, d[0], d[1], d[2], 0, w[0], w[1], w[2], 0, 0, 0, 0, 1);
    placeDial(c, SbRotation(frame));
}

void JwSnapFeedbackDial::getDialPlacement(SbVec3f& center, SbRotation& orientation) {
    auto* xf = static_cast<SoTransform*>(getAnyPart("allXf", TRUE));
    center = xf->translation.getValue();
    orientation = xf->rotation.getValue();
}

void JwSnapFeedbackDial::setDialRadius(float radius) {
    dialRadius = radius;
    for (int i = 0; i < 3; ++i) scaledRadii[i] = radius * factors[i];
    if (updatesHeld) return;
    updateBackgroundLineSets();
    updateCurrentAngleLineSets();
}

void JwSnapFeedbackDial::setMinSizeMaxSize(long minPixels, long maxPixels) {
    auto* clamp = static_cast<JwMinSizeMaxSize*>(getAnyPart("minSizeMaxSize", TRUE));
    clamp->minSizeInPixels.setValue(static_cast<int32_t>(minPixels));
    clamp->maxSizeInPixels.setValue(static_cast<int32_t>(maxPixels));
    // Called after both limits are stored, so the recalculation sees the new pair.
    clamp->recalc();
}

void JwSnapFeedbackDial::getMinSizeMaxSize(long& minPixels, long& maxPixels) {
    auto* clamp = static_cast<JwMinSizeMaxSize*>(getAnyPart("minSizeMaxSize", TRUE));
    minPixels = clamp->minSizeInPixels.getValue();
    maxPixels = clamp->maxSizeInPixels.getValue();
}

// Returns FALSE and keeps the previous spacing when the value is rejected. An accepted value
// rebuilds just the circle and ticks, as the spoke and arc do not use it.
int JwSnapFeedbackDial::setTickMarkSpacing(float spacing) {
    // The spacing may come from a stored world; a bad one would size the
    // tick line set from an unbounded count.
    if (!std::isfinite(spacing) || spacing <= 0.0f ||
        kDialTwoPi / spacing > static_cast<float>(kMaxTicksPerTurn))
        return FALSE;
    tickMarkSpacing = spacing;
    if (!updatesHeld) updateBackgroundLineSets();
    return TRUE;
}

void JwSnapFeedbackDial::setTickMarkFactors(float f1, float f2, float f3) {
    factors[0] = f1;
    factors[1] = f2;
    factors[2] = f3;
    // The scaled radii depend on the factors, so they are derived again here, which also rebuilds
    // the lines unless updates are held.
    setDialRadius(dialRadius);
}

void JwSnapFeedbackDial::getTickMarkFactors(float& f1, float& f2, float& f3) const {
    f1 = factors[0];
    f2 = factors[1];
    f3 = factors[2];
}

// The part named must be an SoBaseColor, because the cast is not checked.
void JwSnapFeedbackDial::setColorPart(const char* partName, const SbColor& color) {
    static_cast<SoBaseColor*>(getAnyPart(partName, TRUE))->rgb.setValue(color);
}

SbColor JwSnapFeedbackDial::getColorPart(const char* partName) {
    return static_cast<SoBaseColor*>(getAnyPart(partName, TRUE))->rgb[0];
}

void JwSnapFeedbackDial::setBaseColor(const SbColor& color) { setColorPart("baseColor", color); }

void JwSnapFeedbackDial::setUnsnappedColor(const SbColor& color) {
    setColorPart("unsnappedColor", color);
}

void JwSnapFeedbackDial::setSnappedColor(const SbColor& color) {
    setColorPart("snappedColor", color);
}

SbColor JwSnapFeedbackDial::getBaseColor() { return getColorPart("baseColor"); }

SbColor JwSnapFeedbackDial::getUnsnappedColor() { return getColorPart("unsnappedColor"); }

SbColor JwSnapFeedbackDial::getSnappedColor() { return getColorPart("snappedColor"); }

void JwSnapFeedbackDial::setArcDrawingIncrement(float step) {
    // The increment is a divisor in loadVerticesForArc, so zero, negative and NaN values are
    // replaced by 0.2.
    arcDrawingIncrement = step > 0.0f ? step : 0.2f;
    if (updatesHeld) return;
    updateBackgroundLineSets();
    updateCurrentAngleLineSets();
}

// Gives the line set's vertex property, putting in a new one if the field is empty or holds
// another kind of node. The callers can then write vertices without checking.
SoVertexProperty* JwSnapFeedbackDial::vertexPropertyOf(const char* partName) {
    auto* set = static_cast<SoLineSet*>(getAnyPart(partName, TRUE));
    SoNode* property = set->vertexProperty.getValue();
    if (property == nullptr || !property->isOfType(SoVertexProperty::getClassTypeId())) {
        property = new SoVertexProperty;
        set->vertexProperty.setValue(property);
    }
    return static_cast<SoVertexProperty*>(property);
}

void JwSnapFeedbackDial::updateBackgroundLineSets() {
    loadVerticesForArc(dialRadius, kDialTwoPi, vertexPropertyOf("innerCircle"));
    loadValuesForTicks(dialRadius, scaledRadii[0], scaledRadii[1], kDialTwoPi, tickMarkSpacing,
                       static_cast<SoLineSet*>(getAnyPart("tickMarks", TRUE)),
                       vertexPropertyOf("tickMarks"));
}

// The spoke runs from the centre to the arc's end point; both use the same radius and angle, so
// they meet.
void JwSnapFeedbackDial::updateCurrentAngleLineSets() {
    SoVertexProperty* spoke = vertexPropertyOf("currentAngleSpoke");
    const SbVec3f ends[2] = {SbVec3f(0, 0, 0), getRotPoint(scaledRadii[2], currentAngle)};
    spoke->vertex.setNum(2);
    spoke->vertex.setValues(0, 2, ends);
    loadVerticesForArc(scaledRadii[2], currentAngle, vertexPropertyOf("currentAngleArc"));
}

// The minus sign makes positive angles turn right-handed about +Y: radius 2 at a quarter turn
// gives (0, 0, -2).
SbVec3f JwSnapFeedbackDial::getRotPoint(float radius, float angle) {
    return SbVec3f(radius * std::cos(angle), 0.0f, -radius * std::sin(angle));
}

// Places points at whole increments from zero, then one at the exact angle. With increment 0.2 and
// angle 0.5, n is 2 and the points lie at 0, 0.2, 0.4 and 0.5. A negative angle steps the other
// way.
void JwSnapFeedbackDial::loadVerticesForArc(float radius, float angle,
                                            SoVertexProperty* vertexProperty) {
    // The angle stays within a turn and the increment is positive, so the
    // count is bounded by a turn's worth of steps.
    int n = static_cast<int>(std::trunc(angle / arcDrawingIncrement));
    float step = arcDrawingIncrement;
    if (n < 0) {
        n = -n;
        step = -arcDrawingIncrement;
    }
    SoMFVec3f& vertex = vertexProperty->vertex;
    // Room for n + 1 stepped points and the exact end. At angle zero both vertices coincide, and
    // an angle on a whole step repeats its last point.
    vertex.setNum(n + 2);
    // The pointer is taken after the resize, which may move the storage; finishEditing then
    // announces the change once for the whole array.
    SbVec3f* values = vertex.startEditing();
    float a = 0.0f;
    for (int i = 0; i <= n; ++i) {
        values[i] = getRotPoint(radius, a);
        a += step;
    }
    values[n + 1] = getRotPoint(radius, angle);
    vertex.finishEditing();
}

// Builds one two-point line per tick, from rInner out to rMinor or rMajor. Both ends of the range
// get a tick, so 24 steps make 25 ticks, with the last lying on the first after a full turn.
void JwSnapFeedbackDial::loadValuesForTicks(float rInner, float rMinor, float rMajor, float total,
                                            float spacing, SoLineSet* lineSet,
                                            SoVertexProperty* vertexProperty) {
    const float q = total / spacing;
    // setTickMarkSpacing keeps the count within a turn's limit; guard anyway.
    if (!std::isfinite(q) || std::fabs(q) > static_cast<float>(kMaxTicksPerTurn)) return;
    // Rounds to the nearest count, so a quotient just under 24 through float error still gives 24
    // steps. A spacing of 0.25 gives 25.13, hence 25 steps ending at 6.25.
    int n = static_cast<int>(q >= 0.0f ? q + 0.5f : q - 0.5f);
    float step = spacing;
    if (n < 0) {
        n = -n;
        step = -spacing;
    }
    // Each tick needs its own count of 2; otherwise the line set would join the vertices into a
    // single polyline.
    lineSet->numVertices.setNum(n + 1);
    for (int i = 0; i <= n; ++i) lineSet->numVertices.set1Value(i, 2);
    SoMFVec3f& vertex = vertexProperty->vertex;
    vertex.setNum(2 * (n + 1));
    SbVec3f* values = vertex.startEditing();
    float a = 0.0f;
    for (int i = 0; i <= n; ++i) {
        values[2 * i] = getRotPoint(rInner, a);
        const float m = std::fabs(std::fmod(a, kDialHalfPi));
        // A tick is major on a quarter turn. Repeated addition leaves the angle slightly off, so
        // the remainder may be near zero or just below a quarter turn, and both are tested.
        const int major = m < 0.00001f || kDialHalfPi - m < 0.00001f;
        values[2 * i + 1] = getRotPoint(major ? rMajor : rMinor, a);
        a += step;
    }
    vertex.finishEditing();
}
