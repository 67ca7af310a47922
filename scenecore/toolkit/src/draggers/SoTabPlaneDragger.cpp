/*
 * Drags a square in its own plane and scales it by eight tabs, one on each edge and corner.
 * dragStart() picks a mode and sets up a projector and, for scaling, the point to hold fixed;
 * drag() works out the whole change since the start and applies it to the start motion matrix;
 * dragFinish() returns to idle. A tab's index ties together its coordinates, face indices and
 * fixed point. Tabs keep a constant pixel size: adjustScaleTabSize() only marks them stale, and
 * GLRender() rebuilds them from the current camera.
 */
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoTabPlaneDragger.h>

#include "SoSimpleDragger.h"

#include <scenecore/SbLine.h>
#include <scenecore/SbLineProjector.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SbPlaneProjector.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoIndexedFaceSet.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoMaterialBinding.h>
#include <scenecore/SoNormal.h>
#include <scenecore/SoNormalBinding.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoProjectionMatrixElement.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShapeHints.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoViewingMatrixElement.h>
#include <scenecore/SoViewportRegionElement.h>

#include <cmath>

SO_KIT_SOURCE(SoTabPlaneDragger, SoDragger)

void SoTabPlaneDragger::initClass() {
    SO_KIT_INIT_CLASS(SoTabPlaneDragger, SoDragger, "TabPlaneDragger");
}

namespace {

constexpr const char* kGeometry = "tabPlaneDragger.ot";
// Lengths below this are not used in scale ratios; the factor stays 1 instead.
constexpr float kTiny = 0.0001f;
// Tabs cover this many pixels across the whole -1..1 span: 8 pixels each.
constexpr float kTabPixels = 16.0f;
// Height of the tabs along +z. The fixed points lie at z = 0, so the scale drags first bring them
// to the height of the picked point.
constexpr float kTabZ = 0.002f;

const char* const kEdgeTabs[] = {"edgeScaleTab0", "edgeScaleTab1", "edgeScaleTab2",
                                 "edgeScaleTab3"};
const char* const kCornerTabs[] = {"cornerScaleTab0", "cornerScaleTab1", "cornerScaleTab2",
                                   "cornerScaleTab3"};

// The corner opposite each corner tab.
const SbVec3f kOppositeCorner[] = {
    SbVec3f(-1.0f, -1.0f, 0.0f),
    SbVec3f(-1.0f, 1.0f, 0.0f),
    SbVec3f(1.0f, 1.0f, 0.0f),
    SbVec3f(1.0f, -1.0f, 0.0f),
};

// Ratios go negative when the pointer crosses the fixed point; a positive minimum holds these too,
// so the square shrinks to the limit but is not mirrored.
float atLeastMinScale(float s) {
    return s < SoDragger::getMinScale() ? SoDragger::getMinScale() : s;
}

// Writes 16 points with a single notification.
void setSixteenPoints(SoCoordinate3* coords, const SbVec3f (&points)[16]) {
    // setValues() grows the field but does not shrink it, so extra points are cut first, with
    // notification off to leave only the one from setValues().
    if (coords->point.getNum() > 16) {
        const SbBool was = coords->point.enableNotify(FALSE);
        coords->point.setNum(16);
        coords->point.enableNotify(was);
    }
    coords->point.setValues(0, 16, points);
}

}  // namespace

SoTabPlaneDragger::SoTabPlaneDragger() {
    SO_KIT_CONSTRUCTOR(SoTabPlaneDragger);
    SO_KIT_ADD_CATALOG_ENTRY(planeSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(translator, SoSeparator, TRUE, planeSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleTabs, SoSeparator, TRUE, planeSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleTabMaterial, SoMaterial, TRUE, scaleTabs, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleTabHints, SoShapeHints, TRUE, scaleTabs, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleTabMaterialBinding, SoMaterialBinding, TRUE, scaleTabs, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleTabNormalBinding, SoNormalBinding, TRUE, scaleTabs, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleTabNormal, SoNormal, TRUE, scaleTabs, , FALSE);
    // Order matters among these parts: a coordinate node applies to the shapes after it, so the
    // edge tabs read edgeScaleCoords, and cornerScaleCoords then takes its place for the corner
    // tabs.
    SO_KIT_ADD_CATALOG_ENTRY(edgeScaleCoords, SoCoordinate3, TRUE, scaleTabs, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(edgeScaleTab0, SoIndexedFaceSet, TRUE, scaleTabs, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(edgeScaleTab1, SoIndexedFaceSet, TRUE, scaleTabs, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(edgeScaleTab2, SoIndexedFaceSet, TRUE, scaleTabs, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(edgeScaleTab3, SoIndexedFaceSet, TRUE, scaleTabs, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(cornerScaleCoords, SoCoordinate3, TRUE, scaleTabs, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(cornerScaleTab0, SoIndexedFaceSet, TRUE, scaleTabs, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(cornerScaleTab1, SoIndexedFaceSet, TRUE, scaleTabs, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(cornerScaleTab2, SoIndexedFaceSet, TRUE, scaleTabs, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(cornerScaleTab3, SoIndexedFaceSet, TRUE, scaleTabs, , FALSE);
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = draggerGeometry(kGeometry, &size);
        readDefaultParts(kGeometry, bytes, size);
    }
    SO_KIT_ADD_FIELD(translation, (0.0f, 0.0f, 0.0f));
    SO_KIT_ADD_FIELD(scaleFactor, (1.0f, 1.0f, 1.0f));
    SO_KIT_INIT_INSTANCE();

    setPartAsDefault("translator", SbName("tabPlaneTranslator"));
    setPartAsDefault("scaleTabMaterial", SbName("tabPlaneScaleTabMaterial"));
    setPartAsDefault("scaleTabHints", SbName("tabPlaneScaleTabHints"));

    auto* materialBinding = new SoMaterialBinding;
    materialBinding->value = SoMaterialBinding::OVERALL;
    setAnyPartAsDefault("scaleTabMaterialBinding", materialBinding, TRUE, TRUE);
    auto* normalBinding = new SoNormalBinding;
    normalBinding->value = SoNormalBinding::OVERALL;
    setAnyPartAsDefault("scaleTabNormalBinding", normalBinding, TRUE, TRUE);
    auto* normal = new SoNormal;
    normal->vector.setValue(SbVec3f(0.0f, 0.0f, 1.0f));
    setAnyPartAsDefault("scaleTabNormal", normal, TRUE, TRUE);

    // setTabPoints() skips coordinate parts that do not exist, so both are made first. The sizes
    // given here hold until a render measures the screen.
    getAnyPart("edgeScaleCoords", TRUE, FALSE, FALSE);
    getAnyPart("cornerScaleCoords", TRUE, FALSE, FALSE);
    setTabPoints(0.9f, 0.9f, 0.1f, 0.1f);

    for (int k = 0; k < 4; ++k) {
        auto* face = new SoIndexedFaceSet;
        // Tab k owns four points in a row: k = 2 uses 8, 9, 10 and 11, and -1 ends the face. The
        // same indices serve the edge and the corner tab, since each reads its own coordinate
        // node.
        const int32_t indices[] = {4 * k, 4 * k + 1, 4 * k + 2, 4 * k + 3, -1};
        face->coordIndex.setValues(0, 5, indices);
        face->ref();
        SoNode* corner = face->copy(FALSE);
        setAnyPartAsDefault(kEdgeTabs[k], face, TRUE, TRUE);
        setAnyPartAsDefault(kCornerTabs[k], corner, TRUE, TRUE);
        face->unref();
    }

    setSwitchValue(getAnyPart("planeSwitch", TRUE, FALSE, FALSE),
                   -3);  // square and tabs always shown

    lineProjector = new SbLineProjector;
    planeProjector = new SbPlaneProjector(FALSE);
    addStartCallback(startCB);
    addMotionCallback(motionCB);
    addFinishCallback(finishCB);
    addOtherEventCallback(metaKeyChangeCB);
    addValueChangedCallback(valueChangedCB);
    translationSensor = new SoFieldSensor(fieldSensorCB, this);
    translationSensor->setPriority(0);
    scaleFactorSensor = new SoFieldSensor(fieldSensorCB, this);
    scaleFactorSensor->setPriority(0);
    dragMode = MODE_IDLE;
    resumeMode = MODE_IDLE;
    adjustScaleTabSize();
    setUpConnections(TRUE, TRUE);
}

SoTabPlaneDragger::~SoTabPlaneDragger() {
    delete lineProjector;
    delete planeProjector;
    delete translationSensor;
    delete scaleFactorSensor;
}

// The inner borders of the tabs are a in x and b in y; hx and hy are the half widths of the edge
// tabs. Each row of four points is one tab, listed counterclockwise as seen from +z to agree with
// the shared normal. The row order must match kFixed, kOppositeCorner and the tab arrays in
// dragStart().
void SoTabPlaneDragger::setTabPoints(float a, float b, float hx, float hy) {
    const float z = kTabZ;
    if (auto* edge = static_cast<SoCoordinate3*>(edgeScaleCoords.getValue())) {
        const SbVec3f points[16] = {
            {-hx, b, z},  {hx, b, z},   {hx, 1, z},  {-hx, 1, z},   // +y edge
            {-hx, -1, z}, {hx, -1, z},  {hx, -b, z}, {-hx, -b, z},  // -y edge
            {a, -hy, z},  {1, -hy, z},  {1, hy, z},  {a, hy, z},    // +x edge
            {-1, -hy, z}, {-a, -hy, z}, {-a, hy, z}, {-1, hy, z},   // -x edge
        };
        setSixteenPoints(edge, points);
    }
    if (auto* corner = static_cast<SoCoordinate3*>(cornerScaleCoords.getValue())) {
        const SbVec3f points[16] = {
            {a, b, z},   {1, b, z},   {1, 1, z},   {a, 1, z},    // +x +y
            {a, -1, z},  {1, -1, z},  {1, -b, z},  {a, -b, z},   // +x -y
            {-1, -1, z}, {-a, -1, z}, {-a, -b, z}, {-1, -b, z},  // -x -y
            {-1, b, z},  {-a, b, z},  {-a, 1, z},  {-1, 1, z},   // -x +y
        };
        setSixteenPoints(corner, points);
    }
}

// ---- connections and fields

SbBool SoTabPlaneDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    if (onOff) {
        SoInteractionKit::setUpConnections(TRUE, FALSE);
        fieldSensorCB(this, nullptr);
        if (translationSensor->getAttachedField() != &translation)
            translationSensor->attach(&translation);
        if (scaleFactorSensor->getAttachedField() != &scaleFactor)
            scaleFactorSensor->attach(&scaleFactor);
    } else {
        if (translationSensor->getAttachedField() != nullptr) translationSensor->detach();
        if (scaleFactorSensor->getAttachedField() != nullptr) scaleFactorSensor->detach();
        SoInteractionKit::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !onOff;
}

void SoTabPlaneDragger::setDefaultOnNonWritingFields() {
    // The tab points are remade at render time.
    edgeScaleCoords.setDefault(TRUE);
    cornerScaleCoords.setDefault(TRUE);
    SoDragger::setDefaultOnNonWritingFields();
}

void SoTabPlaneDragger::valueChangedCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoTabPlaneDragger*>(dragger);
    simpledragger::copyMotionToField(d, d->translationSensor, d->translation,
                                     simpledragger::Component::TRANSLATION);
    simpledragger::copyMotionToField(d, d->scaleFactorSensor, d->scaleFactor,
                                     simpledragger::Component::SCALE_FACTOR);
}

void SoTabPlaneDragger::fieldSensorCB(void* data, SoSensor* sensor) {
    fieldSensorMotionCB(data, sensor);
}

// ---- the drag

void SoTabPlaneDragger::startCB(void*, SoDragger* dragger) {
    static_cast<SoTabPlaneDragger*>(dragger)->dragStart();
}

void SoTabPlaneDragger::motionCB(void*, SoDragger* dragger) {
    static_cast<SoTabPlaneDragger*>(dragger)->drag();
}

void SoTabPlaneDragger::finishCB(void*, SoDragger* dragger) {
    static_cast<SoTabPlaneDragger*>(dragger)->dragFinish();
}

void SoTabPlaneDragger::dragStart() {
    dragMode = MODE_IDLE;
    const SoEvent* event = getEvent();
    shiftAtStart = event != nullptr && event->wasShiftDown();
    // After a restart the earlier mode is taken as it is, without a look at the pick path, and
    // pickedTab keeps its value. dragFinish() clears resumeMode, so the next drag picks afresh.
    if (resumeMode != MODE_IDLE) {
        dragMode = resumeMode;
    } else {
        const SoPath* pick = getPickPath();
        SoNode* square = translator.getValue();
        if ((pick != nullptr && square != nullptr && pick->containsNode(square)) ||
            getSurrogatePartPickedName() == SbName("translator")) {
            dragMode = MODE_TRANSLATE;
        } else if (pick != nullptr && scaleTabs.getValue() != nullptr &&
                   pick->containsNode(scaleTabs.getValue())) {
            SoSFNode* edges[] = {&edgeScaleTab0, &edgeScaleTab1, &edgeScaleTab2, &edgeScaleTab3};
            SoSFNode* corners[] = {&cornerScaleTab0, &cornerScaleTab1, &cornerScaleTab2,
                                   &cornerScaleTab3};
            // The idle test stops the search at the first match and keeps the corner loop from
            // overriding an edge tab.
            for (int k = 0; k < 4 && dragMode == MODE_IDLE; ++k) {
                SoNode* tab = edges[k]->getValue();
                if (tab != nullptr && pick->containsNode(tab)) {
                    dragMode = MODE_EDGE_SCALE;
                    pickedTab = k;
                }
            }
            for (int k = 0; k < 4 && dragMode == MODE_IDLE; ++k) {
                SoNode* tab = corners[k]->getValue();
                if (tab != nullptr && pick->containsNode(tab)) {
                    dragMode = shiftAtStart ? MODE_UNIFORM_SCALE : MODE_CORNER_SCALE;
                    pickedTab = k;
                }
            }
        }
    }
    switch (dragMode) {
        case MODE_TRANSLATE: translateStart(); break;
        case MODE_EDGE_SCALE: edgeScaleStart(); break;
        case MODE_CORNER_SCALE: cornerScaleStart(); break;
        case MODE_UNIFORM_SCALE: scaleUniformStart(); break;
        case MODE_IDLE: break;
    }
}

void SoTabPlaneDragger::drag() {
    switch (dragMode) {
        case MODE_TRANSLATE: translateDrag(); break;
        case MODE_EDGE_SCALE: edgeScaleDrag(); break;
        case MODE_CORNER_SCALE: cornerScaleDrag(); break;
        case MODE_UNIFORM_SCALE: scaleUniformDrag(); break;
        case MODE_IDLE: break;
    }
}

void SoTabPlaneDragger::dragFinish() {
    dragMode = MODE_IDLE;
    resumeMode = MODE_IDLE;
    adjustScaleTabSize();
}

// Stores the hit in world space as well, because metaKeyChangeCB() restarts the drag from that
// point. Callers project before they set a new motion matrix, so the hit and the matrix used here
// belong to the same step.
SbVec3f SoTabPlaneDragger::projectStep(SbLineProjector* projector) {
    const SbVec3f hit = projectLocater(projector);
    getLocalToWorldMatrix().multVecMatrix(hit, lastWorldHitPoint);
    return hit;
}

SbVec3f SoTabPlaneDragger::projectStep(SbPlaneProjector* projector) {
    const SbVec3f hit = projectLocater(projector);
    getLocalToWorldMatrix().multVecMatrix(hit, lastWorldHitPoint);
    return hit;
}

// The plane has the z normal and passes through the picked point, so the difference of two hits
// lies in x and y. A lockedAxis of -1 means that no axis is chosen yet.
void SoTabPlaneDragger::translateStart() {
    lastWorldHitPoint = getWorldStartingPoint();
    planeProjector->setPlane(SbPlane(SbVec3f(0.0f, 0.0f, 1.0f), getLocalStartingPoint()));
    lockedAxis = -1;
}

void SoTabPlaneDragger::translateDrag() {
    // Waits for enough movement to tell the direction; a choice made on the first tiny step would
    // then hold for the rest of the drag.
    if (shiftAtStart && !isAdequateConstraintMotion()) return;
    const SbVec3f hit = projectStep(planeProjector);
    SbVec3f motion = hit - getLocalStartingPoint();
    if (!shiftAtStart) {
        lockedAxis = -1;
    } else {
        if (lockedAxis == -1) {
            const float ax = std::fabs(motion[0]);
            const float ay = std::fabs(motion[1]);
            const float az = std::fabs(motion[2]);
            // Picks the axis with the largest movement: (0.3, 0.1, 0) locks x and becomes (0.3, 0,
            // 0), while a tie between x and y goes to y.
            lockedAxis = (ax > ay && ax > az) ? 0 : (ay > az ? 1 : 2);
        }
        for (int i = 0; i < 3; ++i)
            if (i != lockedAxis) motion[i] = 0.0f;
    }
    // Applied to the matrix from the start of the drag, because motion is the whole distance since
    // then; adding it to the current matrix would count earlier steps twice.
    setMotionMatrix(appendTranslation(getStartMotionMatrix(), motion));
}

void SoTabPlaneDragger::edgeScaleStart() {
    lastWorldHitPoint = getWorldStartingPoint();
    // Middle of the edge opposite each tab, which stays in place while the tab moves.
    static const SbVec3f kFixed[] = {
        SbVec3f(0.0f, -1.0f, 0.0f),
        SbVec3f(0.0f, 1.0f, 0.0f),
        SbVec3f(-1.0f, 0.0f, 0.0f),
        SbVec3f(1.0f, 0.0f, 0.0f),
    };
    fixedPoint = kFixed[pickedTab];
    const SbVec3f direction = pickedTab < 2 ? SbVec3f(0.0f, 1.0f, 0.0f) : SbVec3f(1.0f, 0.0f, 0.0f);
    const SbVec3f start = getLocalStartingPoint();
    lineProjector->setLine(SbLine(start, start + direction));
}

void SoTabPlaneDragger::edgeScaleDrag() {
    const SbVec3f hit = projectStep(lineProjector);
    const SbVec3f start = getLocalStartingPoint();
    const SbLine& line = lineProjector->getLine();
    // Measures along the drag line from the point level with the fixed edge. For tab 0 picked at y
    // = 0.95, c has y = -1; a hit at y = 2.9 gives 3.9 / 1.95 = 2.
    const SbVec3f c = line.getClosestPoint(fixedPoint);
    const SbVec3f before = start - c;
    const SbVec3f after = hit - c;
    const float oldLength = before.length();
    float newLength = after.length();
    // A length has no sign, so the dot product tells whether the pointer has passed the fixed
    // edge; the negative ratio is then raised to the minimum scale.
    if (before.dot(after) < 0.0f) newLength = -newLength;
    float scale = 1.0f;
    if (std::fabs(oldLength) >= kTiny && std::fabs(newLength) >= kTiny)
        scale = newLength / oldLength;
    scale = atLeastMinScale(scale);
    SbVec3f scales(1.0f, 1.0f, 1.0f);
    scales[line.getDirection()[1] == 1.0f ? 1 : 0] = scale;
    setMotionMatrix(appendScale(getStartMotionMatrix(), scales, fixedPoint));
}

void SoTabPlaneDragger::cornerScaleStart() {
    lastWorldHitPoint = getWorldStartingPoint();
    fixedPoint = kOppositeCorner[pickedTab];
    planeProjector->setPlane(SbPlane(SbVec3f(0.0f, 0.0f, 1.0f), getLocalStartingPoint()));
}

void SoTabPlaneDragger::cornerScaleDrag() {
    const SbVec3f hit = projectStep(planeProjector);
    const SbVec3f start = getLocalStartingPoint();
    SbVec3f c = fixedPoint;
    // Moves the fixed corner along z onto the drag plane, so both differences lie in that plane.
    planeProjector->getPlane().intersect(SbLine(fixedPoint, fixedPoint + SbVec3f(0.0f, 0.0f, 1.0f)),
                                         c);
    const SbVec3f before = start - c;
    const SbVec3f after = hit - c;
    float s[2] = {1.0f, 1.0f};
    // Each axis has its own ratio: from (0.95, 0.95) to (2.9, 0.95) with the fixed corner at (-1,
    // -1), x gives 3.9 / 1.95 = 2 and y stays at 1.
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(after[i]) >= kTiny && std::fabs(before[i]) >= kTiny)
            s[i] = after[i] / before[i];
        s[i] = atLeastMinScale(s[i]);
    }
    setMotionMatrix(appendScale(getStartMotionMatrix(), SbVec3f(s[0], s[1], 1.0f), fixedPoint));
}

void SoTabPlaneDragger::scaleUniformStart() {
    lastWorldHitPoint = getWorldStartingPoint();
    fixedPoint = kOppositeCorner[pickedTab];
    const SbVec3f start = getLocalStartingPoint();
    // The line runs along the diagonal to the fixed corner, at the height of the picked point, so
    // the pointer's movement is reduced to one distance.
    lineProjector->setLine(SbLine(start, SbVec3f(fixedPoint[0], fixedPoint[1], start[2])));
}

void SoTabPlaneDragger::scaleUniformDrag() {
    const SbVec3f hit = projectStep(lineProjector);
    const SbVec3f start = getLocalStartingPoint();
    const SbVec3f c = lineProjector->getLine().getClosestPoint(fixedPoint);
    const SbVec3f before = start - c;
    const SbVec3f after = hit - c;
    const float oldLength = before.length();
    const float newLength = after.length();
    float s = 1.0f;
    // A start 2 units from the corner and a hit at 3 give 1.5, which scales x, y and z alike.
    if (oldLength >= kTiny && newLength >= kTiny) s = newLength / oldLength;
    if (before.dot(after) < 0.0f) s = -s;
    s = atLeastMinScale(s);
    setMotionMatrix(appendScale(getStartMotionMatrix(), SbVec3f(s, s, s), fixedPoint));
}

void SoTabPlaneDragger::metaKeyChangeCB(void*, SoDragger* dragger) {
    auto* d = static_cast<SoTabPlaneDragger*>(dragger);
    if (!simpledragger::isShiftKey(simpledragger::grabbedKeyChange(d))) return;
    const DragMode mode = d->dragMode;
    if (mode != MODE_TRANSLATE && mode != MODE_CORNER_SCALE && mode != MODE_UNIFORM_SCALE) return;
    // The mode is captured by value, because dragStart() sets dragMode to idle before it looks at
    // resumeMode.
    simpledragger::restartDrag(d, d->lastWorldHitPoint, [d, mode] { d->resumeMode = mode; });
}

// ---- tab size

void SoTabPlaneDragger::adjustScaleTabSize() {
    tabsStale = TRUE;
    touch();
}

void SoTabPlaneDragger::GLRender(SoGLRenderAction* action) {
    if (tabsStale) reallyAdjustScaleTabSize(action);
    SoDragger::GLRender(action);
}

void SoTabPlaneDragger::reallyAdjustScaleTabSize(SoGLRenderAction* action) {
    if (action == nullptr) return;
    SoState* state = action->getState();
    const SbVec2s vpSize = SoViewportRegionElement::get(state).getViewportSizePixels();
    // Returning here leaves tabsStale set, so the next render tries again.
    if (vpSize[0] < 2 || vpSize[1] < 2) return;
    tabsStale = FALSE;
    // The camera, viewport and path have to be stored first; getLocalToWorldMatrix() and
    // getViewportRegion() rely on them.
    setCameraInfo(action);
    setTempPathToThis(action->getCurPath());
    const SbMatrix m = getLocalToWorldMatrix() * SoViewingMatrixElement::get(state) *
                       SoProjectionMatrixElement::get(state);
    SbVec2f lengths;
    getXYScreenLengths(lengths, m, getViewportRegion().getViewportSizePixels());
    // Seen edge-on, or so nearly that the plane spans less than a pixel, tabs
    // of a fixed pixel size would be of any size at all: keep them and try
    // again later.
    for (int i = 0; i < 2; ++i) {
        if (!std::isfinite(lengths[i]) || lengths[i] < 1.0f) {
            tabsStale = TRUE;
            return;
        }
    }
    // The span is 2 units for lengths[i] pixels, so 16 / lengths[i] units cover 8 pixels. At 200
    // by 100 pixels, tx is 0.08 and ty 0.16: inner borders 0.92 and 0.84, half widths 0.04 and
    // 0.08.
    const float tx = kTabPixels / lengths[0];
    const float ty = kTabPixels / lengths[1];
    setTabPoints(1.0f - tx, 1.0f - ty, tx / 2.0f, ty / 2.0f);
}

// Measures the two middle lines of the square, from -1 to 1 in x and in y, as pixels on the
// screen. Each gets its own length, so tabs keep their pixel size also when the square is
// foreshortened or scaled unevenly.
void SoTabPlaneDragger::getXYScreenLengths(SbVec2f& lengths, const SbMatrix& matrix,
                                           const SbVec2s& windowSize) {
    auto screenOf = [&](const SbVec3f& local) {
        SbVec3f device;
        matrix.multVecMatrix(local, device);
        // Maps device coordinates from -1..1 to 0..1: ends at -0.5 and 0.5 become 0.25 and 0.75,
        // which is 400 pixels apart in a window 800 wide.
        return SbVec2f((device[0] + 1.0f) / 2.0f, (device[1] + 1.0f) / 2.0f);
    };
    auto span = [&](const SbVec3f& from, const SbVec3f& to) {
        const SbVec2f a = screenOf(from);
        const SbVec2f b = screenOf(to);
        return SbVec2f((a[0] - b[0]) * windowSize[0], (a[1] - b[1]) * windowSize[1]).length();
    };
    lengths.setValue(span(SbVec3f(1.0f, 0.0f, 0.0f), SbVec3f(-1.0f, 0.0f, 0.0f)),
                     span(SbVec3f(0.0f, 1.0f, 0.0f), SbVec3f(0.0f, -1.0f, 0.0f)));
}
