/*
 * Builds a box-shaped manipulator as a node kit, with six translators, six rotators and eight
 * scale knobs plus their feedback, and keeps it fitted to what it surrounds. The constructor
 * declares the part tree, reads the shared geometry, fills the parts, and then registers callbacks
 * and connects the center field. Changes to center or to the surround scale both end in
 * recalcTranslateToCenter, which places the rotators. The box space helpers chain the
 * surroundScale part's matrix with the dragger's own, and construction aid mode swaps the handles
 * for an outline box until it ends.
 */
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSurroundScale.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/JwTovraBoxAssemblies.h>
#include <scenecore/JwTransformerDragger.h>
#include <scenecore/JwViewportSwitch.h>
#include <scenecore/SoAntiSquish.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoMultipleCopy.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickStyle.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoTranslation.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvShape.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

const char* jwTransformerDraggerGeometry(const char* name, size_t* size);

SO_KIT_SOURCE(JwTransformerDragger, JwQuolmDragger)

namespace {

constexpr const char* kBoxGeometryFile = "jwTransformerDragger.ot";
constexpr float kKnobDistance = 1.25f;

using BoxPart = SoSFNode JwTransformerDragger::*;
using TD = JwTransformerDragger;

constexpr BoxPart kBoxTranslatorSwitches[6] = {&TD::translator1Switch, &TD::translator2Switch,
                                               &TD::translator3Switch, &TD::translator4Switch,
                                               &TD::translator5Switch, &TD::translator6Switch};
constexpr const char* kBoxTranslators[6] = {"translator1", "translator2", "translator3",
                                            "translator4", "translator5", "translator6"};

constexpr const char* kBoxFeedbackParts[] = {
    "translateBoxFeedback", "scaleBoxFeedback",    "posXWallFeedback",    "posYWallFeedback",
    "posZWallFeedback",     "negXWallFeedback",    "negYWallFeedback",    "negZWallFeedback",
    "xAxisFeedbackActive",  "yAxisFeedbackActive", "zAxisFeedbackActive", "xAxisFeedbackSelect",
    "yAxisFeedbackSelect",  "zAxisFeedbackSelect", "xCrosshairFeedback",  "yCrosshairFeedback",
    "zCrosshairFeedback"};
constexpr const char* kBoxCircleParts[] = {"xCircleFeedback", "yCircleFeedback", "zCircleFeedback"};

// "jwTovraBox" and the part name with its first letter capitalised.
SbName boxResourceName(const char* part) {
    // The prefix is ten characters long, so index 10 is the first letter of the part name:
    // "posXWallFeedback" becomes "jwTovraBoxPosXWallFeedback". The cast matters because toupper is
    // undefined for negative char values.
    std::string name = std::string("jwTovraBox") + part;
    name[10] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[10])));
    return SbName(name.c_str());
}

void setBoxSwitch(SoNode* node, int value) {
    JwTovraBoxRotateAssembly::setSwitchValue(node, value);
}

constexpr int kBoxShowAll = -3;
constexpr int kBoxShowNone = -1;

}  // namespace

void JwTransformerDragger::initClass() {
    if (!classTypeId.isBad()) return;
    JwQuolmDragger::initClass();
    JwViewportSwitch::initClass();
    JwSurroundScale::initClass();
    JwMinSizeMaxSize::initClass();
    JwTovraBoxRotateAssembly::initClass();
    JwTovraBoxScaleAssembly::initClass();
    SO_KIT_INIT_CLASS(JwTransformerDragger, JwQuolmDragger, "JwTransformerDragger");
}

// Nests a switch, a highlight group and the geometry for one translator, so JW_BOX_TRANSLATOR(1)
// declares translator1Switch, translator1LocateGroup and translator1. The highlight group must be
// the parent of the geometry it lights up.
#define JW_BOX_TRANSLATOR(n)                                                                 \
    SO_KIT_ADD_CATALOG_ENTRY(translator##n##Switch, SoSwitch, TRUE, translatorSep, , FALSE); \
    SO_KIT_ADD_CATALOG_ENTRY(translator##n##LocateGroup, SoLocateHighlight, TRUE,            \
                             translator##n##Switch, , FALSE);                                \
    SO_KIT_ADD_CATALOG_ENTRY(translator##n, SoSeparator, TRUE, translator##n##LocateGroup, , TRUE)
// The order fixes the child numbers of the axis switch: 0 active, 1 select, 2 crosshair.
#define JW_BOX_AXIS(a)                                                                          \
    SO_KIT_ADD_CATALOG_ENTRY(a##AxisFeedbackSwitch, SoSwitch, TRUE, axisFeedbackSep, , FALSE);  \
    SO_KIT_ADD_CATALOG_ENTRY(a##AxisFeedbackActive, SoSeparator, TRUE, a##AxisFeedbackSwitch, , \
                             TRUE);                                                             \
    SO_KIT_ADD_CATALOG_ENTRY(a##AxisFeedbackSelect, SoSeparator, TRUE, a##AxisFeedbackSwitch, , \
                             TRUE);                                                             \
    SO_KIT_ADD_CATALOG_ENTRY(a##CrosshairFeedback, SoSeparator, TRUE, a##AxisFeedbackSwitch, , TRUE)
// The separator keeps a wall's translation to itself; without it, one wall's offset would add to
// the next.
#define JW_BOX_WALL(w)                                                                            \
    SO_KIT_ADD_CATALOG_ENTRY(w##WallFeedbackSwitch, SoSwitch, TRUE, allNonCircleFeedbackSwitch, , \
                             FALSE);                                                              \
    SO_KIT_ADD_CATALOG_ENTRY(w##WallFeedbackSep, SoSeparator, TRUE, w##WallFeedbackSwitch, ,      \
                             TRUE);                                                               \
    SO_KIT_ADD_CATALOG_ENTRY(w##WallFeedbackTranslate, SoTranslation, TRUE, w##WallFeedbackSep, , \
                             TRUE);                                                               \
    SO_KIT_ADD_CATALOG_ENTRY(w##WallFeedback, SoSeparator, TRUE, w##WallFeedbackSep, , TRUE)

JwTransformerDragger::JwTransformerDragger() {
    SO_KIT_CONSTRUCTOR(JwTransformerDragger);
    SO_KIT_ADD_CATALOG_ENTRY(constructionAidStuntGeomSwitch, SoSwitch, TRUE, topSeparator,
                             geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(constructionAidStuntGeomSep, SoSeparator, TRUE,
                             constructionAidStuntGeomSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(constructionAidStuntGeomSizer, SoTransform, TRUE,
                             constructionAidStuntGeomSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(constructionAidStuntGeom, SoSeparator, TRUE,
                             constructionAidStuntGeomSep, , FALSE);
    // Added after the stunt geometry with the same right-hand sibling, so it lands between that
    // geometry and the handles. Its pick style then reaches the handles but not the stunt box,
    // which stays pickable.
    SO_KIT_ADD_CATALOG_ENTRY(constructionAidUnpickableSwitch, SoSwitch, TRUE, topSeparator,
                             geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(constructionAidUnpickable, SoPickStyle, TRUE,
                             constructionAidUnpickableSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(constructionAidStyleOverrideSwitch, SoSwitch, TRUE, topSeparator,
                             geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(constructionAidStyleOverrideViewportSwitch, JwViewportSwitch, TRUE,
                             constructionAidStyleOverrideSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(overallStyle, SoGroup, TRUE, topSeparator, geomSeparator, FALSE);
    // The rotators have a separator of their own ahead of surroundScale, so the box's stretch does
    // not reach them; they are placed by translateToCenter and sized by rotatorSurroundScale
    // instead.
    SO_KIT_ADD_CATALOG_ENTRY(rotatorAllSwitch, SoSwitch, TRUE, topSeparator, geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(rotatorAllSep, SoSeparator, TRUE, rotatorAllSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(translateToCenter, SoMatrixTransform, TRUE, rotatorAllSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotatorSurroundScale, JwSurroundScale, TRUE, rotatorAllSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(rotatorGeomViewportSwitch, JwViewportSwitch, TRUE, rotatorAllSep, ,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(axesInRotateSpaceSwitch, SoSwitch, TRUE, rotatorAllSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(circleFeedbackSwitch, SoSwitch, TRUE, rotatorAllSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(circleFeedbackAntiSquish, SoAntiSquish, TRUE, circleFeedbackSwitch, ,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xCircleFeedbackSwitch, SoSwitch, TRUE, circleFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xCircleFeedback, SoSeparator, TRUE, xCircleFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yCircleFeedbackSwitch, SoSwitch, TRUE, circleFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yCircleFeedback, SoSeparator, TRUE, yCircleFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zCircleFeedbackSwitch, SoSwitch, TRUE, circleFeedbackSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zCircleFeedback, SoSeparator, TRUE, zCircleFeedbackSwitch, , TRUE);
    // Stands after the rotators and before geomSeparator, so its transform carries on to the
    // translators and to the scale knobs appended to the top separator further down.
    SO_KIT_ADD_CATALOG_ENTRY(surroundScale, JwSurroundScale, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(translatorSep, SoSeparator, TRUE, geomSeparator, , FALSE);
    JW_BOX_TRANSLATOR(1);
    JW_BOX_TRANSLATOR(2);
    JW_BOX_TRANSLATOR(3);
    JW_BOX_TRANSLATOR(4);
    JW_BOX_TRANSLATOR(5);
    JW_BOX_TRANSLATOR(6);
    SO_KIT_ADD_CATALOG_ENTRY(scaleAllSwitch, SoSwitch, TRUE, topSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleGeomViewportSwitch, JwViewportSwitch, TRUE, scaleAllSwitch, ,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(allNonCircleFeedbackSwitch, SoSwitch, TRUE, geomSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(axesInBoxSpaceSwitch, SoSwitch, TRUE, allNonCircleFeedbackSwitch, ,
                             FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(axisFeedbackSep, SoSeparator, TRUE, axesInBoxSpaceSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(axisFeedbackLocation, SoTranslation, TRUE, axisFeedbackSep, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(axisFeedbackAntiSquishSwitch, SoSwitch, TRUE, axisFeedbackSep, ,
                             FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(axisFeedbackAntiSquish, SoAntiSquish, TRUE,
                             axisFeedbackAntiSquishSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(axisFeedbackRotation, SoRotation, TRUE, axisFeedbackSep, , FALSE);
    JW_BOX_AXIS(x);
    JW_BOX_AXIS(y);
    JW_BOX_AXIS(z);
    SO_KIT_ADD_CATALOG_ENTRY(translateBoxFeedbackSep, SoSeparator, TRUE, allNonCircleFeedbackSwitch,
                             , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(translateBoxFeedbackSwitch, SoSwitch, TRUE, translateBoxFeedbackSep, ,
                             FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(translateBoxFeedbackRotation, SoRotation, TRUE,
                             translateBoxFeedbackSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(translateBoxFeedback, SoSeparator, TRUE, translateBoxFeedbackSwitch, ,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleBoxFeedbackSwitch, SoSwitch, TRUE, allNonCircleFeedbackSwitch, ,
                             FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(scaleBoxFeedback, SoSeparator, TRUE, scaleBoxFeedbackSwitch, , TRUE);
    JW_BOX_WALL(posX);
    JW_BOX_WALL(posY);
    JW_BOX_WALL(posZ);
    JW_BOX_WALL(negX);
    JW_BOX_WALL(negY);
    JW_BOX_WALL(negZ);
    SO_KIT_ADD_CATALOG_ENTRY(radialFeedbackSwitch, SoSwitch, TRUE, allNonCircleFeedbackSwitch, ,
                             FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(radialFeedback, SoSeparator, TRUE, radialFeedbackSwitch, , TRUE);
    if (firstInstance) {
        size_t size = 0;
        const char* bytes = jwTransformerDraggerGeometry(kBoxGeometryFile, &size);
        // Toolkit names (Group, Material, Sphere...) while the scene is read.
        const ZvDB::OstrelReadingScope toolkitNames;
        readDefaultParts(kBoxGeometryFile, bytes, size);
    }
    // An untouched center differs from one set to the origin: recalcTranslateToCenter and
    // getCenterInBoxSpace ask isDefault, and then use the middle of the box.
    SO_KIT_ADD_FIELD(center, (0.0f, 0.0f, 0.0f));
    SO_KIT_ADD_FIELD(translateParallelToViewInOrtho, (TRUE));
    SO_KIT_INIT_INSTANCE();

    // Must be set before setAllDefaultParts, which builds one rotate and one scale assembly per
    // viewport, so four of each.
    numViewports = 4;
    setAllDefaultParts();
    // The handles differ between viewports, so a drawing or bounding box cached in one traversal
    // could be wrong in the next.
    for (SoSFNode* part : {&topSeparator, &rotatorAllSep})
        if (auto* sep = dynamic_cast<SoSeparator*>(part->getValue())) {
            sep->renderCaching = SoSeparator::OFF;
            sep->boundingBoxCaching = SoSeparator::OFF;
        }
    {
        const int savedCallbacks = ZvDB::enableChangeCallbacks(FALSE);
        setBoxSwitch(rotatorAllSwitch.getValue(), kBoxShowAll);
        setBoxSwitch(scaleAllSwitch.getValue(), kBoxShowAll);
        ZvDB::enableChangeCallbacks(savedCallbacks);
    }
    setFeedback();  // idle: every feedback switch hidden

    translateAlongNormal = FALSE;
    constrainToAxis = FALSE;
    state = INACTIVE;
    restartState = INACTIVE;
    addStartCallback(&JwTransformerDragger::startCB, this);
    addMotionCallback(&JwTransformerDragger::motionCB, this);
    addFinishCallback(&JwTransformerDragger::finishCB, this);
    addOtherEventCallback(&JwTransformerDragger::metaKeyChangeCB, this);

    // Priority 0 makes the sensor fire as soon as center changes instead of waiting in the delay
    // queue. It has to exist before setUpConnections, which attaches it.
    fieldSensor = new SoFieldSensor(&JwTransformerDragger::fieldSensorCB, this);
    fieldSensor->setPriority(0);
    setUpConnections(TRUE, TRUE);

    setMinGesture(15);
    dragCenter.setValue(0, 0, 0);
    addConstructionAidModeChangeCB(&JwTransformerDragger::constructionAidModeChanged, this);
}
#undef JW_BOX_TRANSLATOR
#undef JW_BOX_AXIS
#undef JW_BOX_WALL

// The mode callback carries this pointer, so it is removed first. The unref calls give back the
// references taken on the translators at the end of setAllDefaultParts.
JwTransformerDragger::~JwTransformerDragger() {
    removeConstructionAidModeChangeCB(&JwTransformerDragger::constructionAidModeChanged, this);
    delete fieldSensor;
    for (SoNode*& saved : savedTranslators) {
        if (saved != nullptr) saved->unref();
        saved = nullptr;
    }
    antiSquishList.truncate(0);
    minSizeMaxSizeList.truncate(0);
}

// Fills the parts, mostly from nodes found by name. Translators and feedback exist once, but
// rotators and scale knobs are copied into a separate assembly for each viewport. The translators
// are saved at the end, once their parts hold the default nodes.
void JwTransformerDragger::setAllDefaultParts() {
    SbColor locateColor(0.8f, 0.3f, 0.1f);
    int haveLocateColor = FALSE;
    // The highlight colour comes from a named material if that is loaded and has an emissive
    // colour. Otherwise the translator groups keep their own colour, while the assemblies still
    // get the built-in 0.8, 0.3, 0.1.
    if (auto* material = dynamic_cast<SoMaterial*>(SoNode::getByName("jwTovraBoxLocateMaterial"))) {
        if (material->emissiveColor.getNum() > 0) {
            locateColor = material->emissiveColor[0];
            haveLocateColor = TRUE;
        }
    }
    if (haveLocateColor) {
        for (int n = 1; n <= 6; ++n) {
            const std::string part = "translator" + std::to_string(n) + "LocateGroup";
            if (auto* group = dynamic_cast<SoLocateHighlight*>(
                    getAnyPart(part.c_str(), TRUE, FALSE, FALSE))) {
                group->color.setValue(locateColor);
                group->style.setValue(SoLocateHighlight::EMISSIVE_DIFFUSE);
            }
        }
    }
    setAnyPartAsDefault("overallStyle", "jwTovraBoxOverallStyle", TRUE, TRUE);
    for (int n = 1; n <= 6; ++n) {
        const std::string part = "translator" + std::to_string(n);
        setAnyPartAsDefault(
            part.c_str(), SbName(("jwTovraBoxTranslator" + std::to_string(n)).c_str()), TRUE, TRUE);
    }

    // These nodes are patterns for the copies made below, with columns for normal, active and dim.
    // A name that is not loaded leaves null, which copyOf passes on.
    SoNode* rotators[6][3] = {};
    for (int n = 0; n < 6; ++n) {
        const std::string base = "jwTovraBoxRotator" + std::to_string(n + 1);
        rotators[n][0] = SoNode::getByName(base.c_str());
        rotators[n][1] = SoNode::getByName((base + "Active").c_str());
        rotators[n][2] = SoNode::getByName((base + "Dim").c_str());
    }
    SoNode* scales[8][2] = {};
    for (int n = 0; n < 8; ++n) {
        const std::string base = "jwTovraBoxScale" + std::to_string(n + 1);
        scales[n][0] = SoNode::getByName(base.c_str());
        scales[n][1] = SoNode::getByName((base + "Active").c_str());
    }
    // Used in place of the highlight colour when the environment variable exists, whatever its
    // value: viewport 0 highlights in red, 1 in green, 2 in blue and 3 in magenta.
    static const SbColor kViewportColors[4] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}};
    const bool perViewport = std::getenv("TOVRABOX_COLORS_HANDLES_PER_VIEWPORT") != nullptr;
    auto* rotateSwitch =
        static_cast<SoGroup*>(getAnyPart("rotatorGeomViewportSwitch", TRUE, FALSE, FALSE));
    auto* scaleSwitch =
        static_cast<SoGroup*>(getAnyPart("scaleGeomViewportSwitch", TRUE, FALSE, FALSE));
    const SoLocateHighlight::Styles style = SoLocateHighlight::EMISSIVE_DIFFUSE;
    auto copyOf = [](SoNode* node) { return node != nullptr ? node->copy() : nullptr; };
    for (int i = 0; i < numViewports; ++i) {
        const SbColor color = perViewport ? kViewportColors[i % 4] : locateColor;
        auto* rotate = new JwTovraBoxRotateAssembly;
        rotateSwitch->addChild(rotate);
        rotate->setLocateHighlightColor(color, style);
        for (int n = 0; n < 6; ++n) {
            const std::string base = "rotator" + std::to_string(n + 1);
            rotate->setPart(base.c_str(), copyOf(rotators[n][0]));
            rotate->setPart((base + "Active").c_str(), copyOf(rotators[n][1]));
            rotate->setPart((base + "Dim").c_str(), copyOf(rotators[n][2]));
        }
        auto* scale = new JwTovraBoxScaleAssembly;
        scaleSwitch->addChild(scale);
        scale->setLocateHighlightColor(color, style);
        for (int n = 0; n < 8; ++n) {
            const std::string base = "scale" + std::to_string(n + 1);
            scale->setPart(base.c_str(), copyOf(scales[n][0]));
            scale->setPart((base + "Active").c_str(), copyOf(scales[n][1]));
        }
    }

    calcScaleKnobDirsEnabled();
    setAllPartSwitches(0, 0, 0);

    setAnyPart("axisFeedbackLocation", new SoTranslation);
    setAnyPart("axisFeedbackRotation", new SoRotation);
    auto* circleSquish = new SoAntiSquish;
    circleSquish->recalcAlways = FALSE;
    setAnyPart("circleFeedbackAntiSquish", circleSquish);

    for (const char* part : kBoxFeedbackParts)
        setAnyPartAsDefault(part, boxResourceName(part), TRUE, TRUE);
    setAnyPartAsDefault("radialFeedback", buildRadialFeedback(), TRUE, TRUE);
    for (const char* part : kBoxCircleParts)
        setAnyPartAsDefault(part, boxResourceName(part), TRUE, TRUE);

    auto* rotateAxes =
        static_cast<SoGroup*>(getAnyPart("axesInRotateSpaceSwitch", TRUE, FALSE, FALSE));
    // The axes node gets a second parent here, as it already hangs under axesInBoxSpaceSwitch
    // through the catalog. One set of axis switches thus serves both places, and the two outer
    // switches decide in which space the axes are drawn.
    if (SoNode* axes = getAnyPart("axisFeedbackSep", TRUE, FALSE, FALSE))
        rotateAxes->addChild(axes);

    for (int n = 0; n < 6; ++n) {
        SoNode* node = getAnyPart(kBoxTranslators[n], FALSE, FALSE, FALSE);
        // The reference keeps a translator alive after setTranslateHandlesEnabled has taken it out
        // of the kit.
        if (node != nullptr) node->ref();
        savedTranslators[n] = node;
    }
}

// --- handles ---------------------------------------------------------------

int JwTransformerDragger::getRotateHandlesEnabled() const {
    auto* sw = dynamic_cast<SoSwitch*>(rotatorAllSwitch.getValue());
    return sw != nullptr && sw->whichChild.getValue() == kBoxShowAll;
}

int JwTransformerDragger::getScaleHandlesEnabled() const {
    auto* sw = dynamic_cast<SoSwitch*>(scaleAllSwitch.getValue());
    return sw != nullptr && sw->whichChild.getValue() == kBoxShowAll;
}

// Judged by translator1 alone, as setTranslateHandlesEnabled changes the six together. If no
// default translator was saved, the answer is disabled.
int JwTransformerDragger::getTranslateHandlesEnabled() const {
    return savedTranslators[0] != nullptr && translator1.getValue() == savedTranslators[0];
}

// Just the value 1 shows the handles; any other number hides them. The former state is returned so
// that a caller can put it back.
int JwTransformerDragger::setRotateHandlesEnabled(int flag) {
    const int previous = getRotateHandlesEnabled();
    setBoxSwitch(rotatorAllSwitch.getValue(), flag == 1 ? kBoxShowAll : kBoxShowNone);
    return previous;
}

int JwTransformerDragger::setScaleHandlesEnabled(int flag) {
    const int previous = getScaleHandlesEnabled();
    setBoxSwitch(scaleAllSwitch.getValue(), flag == 1 ? kBoxShowAll : kBoxShowNone);
    return previous;
}

// Works by taking the translator nodes out of the kit and putting the saved ones back, not by a
// switch. Parts already in the wanted state are left alone, which avoids needless changes to the
// graph.
int JwTransformerDragger::setTranslateHandlesEnabled(int flag) {
    const int previous = getTranslateHandlesEnabled();
    for (int n = 0; n < 6; ++n) {
        SoNode* current = getAnyPart(kBoxTranslators[n], FALSE, FALSE, FALSE);
        if (flag == 1) {
            if (current != savedTranslators[n])
                setAnyPart(kBoxTranslators[n], savedTranslators[n], FALSE);
        } else if (current != nullptr) {
            setAnyPart(kBoxTranslators[n], nullptr, FALSE);
        }
    }
    return previous;
}

// Adds or removes the two nodes that fit the handles to their surroundings. Switching on twice
// keeps the existing nodes and their settings. With surroundScale gone, the matrix helpers treat
// box space as local space.
void JwTransformerDragger::setSurroundScaleBehavior(int onOff) {
    const bool invalidate = std::getenv("TOVRABOX_INVALIDATE_SURROUND_OFF") == nullptr;
    if (onOff) {
        if (surroundScale.getValue() == nullptr) {
            auto* scale = new JwSurroundScale;
            setAnyPart("surroundScale", scale);
            scale->numNodesUpToContainer = 4;
            scale->numNodesUpToReset = -1;
            scale->invalidateAlways = invalidate;
            // The default center is the middle of the fitted box, so a new fit has to move the
            // rotators as well.
            scale->addChangeCallback(&JwTransformerDragger::surroundScaleChangeCB, this);
        }
        if (rotatorSurroundScale.getValue() == nullptr) {
            auto* scale = new JwSurroundScale;
            setAnyPart("rotatorSurroundScale", scale);
            // This node sits two levels deeper than surroundScale, below rotatorAllSwitch and
            // rotatorAllSep, so 4 + 2 = 6 reaches the same container.
            scale->numNodesUpToContainer = 6;
            scale->numNodesUpToReset = -1;
            scale->invalidateAlways = invalidate;
            // Placing is left to translateToCenter, which comes just before this node in
            // rotatorAllSep; a second translation would shift the rotators twice.
            scale->setDoingTranslations(FALSE);
        }
    } else {
        if (surroundScale.getValue() != nullptr) setAnyPart("surroundScale", nullptr);
        if (rotatorSurroundScale.getValue() != nullptr) setAnyPart("rotatorSurroundScale", nullptr);
    }
}

// A non-zero a or c refreshes the surround scales and the size-limited nodes, b the anti-squish
// nodes. The recalculations run with notification off on the top separator, and the single touch
// at the end reports them as one change.
void JwTransformerDragger::updateContextDependentGeometry(int a, int b, int c) {
    if (a || c) {
        if (auto* s = dynamic_cast<SoSurroundScale*>(surroundScale.getValue())) s->invalidate();
        if (auto* s = dynamic_cast<SoSurroundScale*>(rotatorSurroundScale.getValue()))
            s->invalidate();
    }
    SoNode* top = topSeparator.getValue();
    if (top == nullptr) return;
    const SbBool notify = top->enableNotify(FALSE);
    if (b)
        for (int i = 0; i < antiSquishList.getLength(); ++i)
            static_cast<SoAntiSquish*>(antiSquishList[i])->recalc();
    if (a || c)
        for (int i = 0; i < minSizeMaxSizeList.getLength(); ++i)
            static_cast<JwMinSizeMaxSize*>(minSizeMaxSizeList[i])->recalc();
    top->enableNotify(notify);
    top->touch();
}

// Unless forced, a call asking for the current state does nothing and returns that state. Teardown
// mirrors set-up: the base class is connected first and disconnected last. The lists must be
// rebuilt before updateContextDependentGeometry, which walks them.
SbBool JwTransformerDragger::setUpConnections(SbBool onOff, SbBool doItAlways) {
    if (!doItAlways && connectionsSetUp == onOff) return onOff;
    if (onOff) {
        JwQuolmDragger::setUpConnections(TRUE, FALSE);
        // Called by hand to catch up with changes made to center while no sensor was attached.
        fieldSensorCB(this, nullptr);
        if (fieldSensor->getAttachedField() != &center) fieldSensor->attach(&center);
        updateAntiSquishList();
        updateMinSizeMaxSizeList();
        updateContextDependentGeometry(1, 1, 1);
    } else {
        antiSquishList.truncate(0);
        minSizeMaxSizeList.truncate(0);
        if (fieldSensor->getAttachedField() != nullptr) fieldSensor->detach();
        JwQuolmDragger::setUpConnections(FALSE, FALSE);
    }
    connectionsSetUp = onOff;
    return !connectionsSetUp;
}

void JwTransformerDragger::fieldSensorCB(void* data, SoSensor*) {
    auto* self = static_cast<JwTransformerDragger*>(data);
    self->valueChanged();
    self->recalcTranslateToCenter();
}

void JwTransformerDragger::surroundScaleChangeCB(void* data, JwSurroundScale*) {
    static_cast<JwTransformerDragger*>(data)->recalcTranslateToCenter();
}

// Fields flagged as default are left out when the dragger is written, which keeps nodes it
// generates for itself out of files.
void JwTransformerDragger::setDefaultOnNonWritingFields() {
    for (SoSFNode* part :
         {&translator1LocateGroup, &translator2LocateGroup, &translator3LocateGroup,
          &translator4LocateGroup, &translator5LocateGroup, &translator6LocateGroup, &surroundScale,
          &rotatorSurroundScale, &translateToCenter, &axisFeedbackLocation, &axisFeedbackRotation,
          &circleFeedbackAntiSquish, &translateBoxFeedbackRotation, &radialFeedback})
        part->setDefault(TRUE);
    JwQuolmDragger::setDefaultOnNonWritingFields();
}

// --- box space ---------------------------------------------------------------

void JwTransformerDragger::recalcTranslateToCenter() {
    // Puts the rotators at center if that was set, otherwise at the middle of the box, found by
    // taking the origin of surroundScale's space into local space. With a box offset by (2, 0, 0)
    // and center unset, the matrix becomes a translation by (2, 0, 0).
    auto* matrix = dynamic_cast<SoMatrixTransform*>(translateToCenter.getValue());
    if (matrix == nullptr)
        matrix =
            static_cast<SoMatrixTransform*>(getAnyPart("translateToCenter", TRUE, FALSE, FALSE));
    SbVec3f t;
    if (center.isDefault()) {
        // The fit may just have changed, so conversion matrices cached before it must be dropped
        // first.
        invalidateWorldConversionMatrices();
        SbMatrix partToLocal, localToPart;
        getPartToLocalMatrix("surroundScale", partToLocal, localToPart);
        partToLocal.multVecMatrix(SbVec3f(0, 0, 0), t);
    } else {
        t = center.getValue();
    }
    SbMatrix m;
    m.setTranslate(t);
    // Written without notification, since callers are often reacting to a change already, and the
    // scene would be notified again from inside that reaction.
    const SbBool notify = matrix->enableNotify(FALSE);
    matrix->matrix = m;
    matrix->enableNotify(notify);
}

// Box space is the space of the surroundScale part. Points are row vectors, so multRight adds the
// later step: box to local, then local to world. With a fit scale of 2 and a dragger at (10, 0,
// 0), box point (1, 0, 0) becomes (2, 0, 0) and then (12, 0, 0).
SbMatrix JwTransformerDragger::getBoxToWorldMatrix() {
    SbMatrix partToLocal = SbMatrix::identity(), localToPart = SbMatrix::identity();
    if (surroundScale.getValue() != nullptr)
        getPartToLocalMatrix("surroundScale", partToLocal, localToPart);
    SbMatrix m = partToLocal;
    m.multRight(getLocalToWorldMatrix());
    return m;
}

// Undoes getBoxToWorldMatrix, so the steps come in reverse: world to local, then local to box.
SbMatrix JwTransformerDragger::getWorldToBoxMatrix() {
    SbMatrix partToLocal = SbMatrix::identity(), localToPart = SbMatrix::identity();
    if (surroundScale.getValue() != nullptr)
        getPartToLocalMatrix("surroundScale", partToLocal, localToPart);
    SbMatrix m = getWorldToLocalMatrix();
    m.multRight(localToPart);
    return m;
}

SbVec3f JwTransformerDragger::getBoxPointInWorldSpace(const SbVec3f& p) {
    SbVec3f out;
    getBoxToWorldMatrix().multVecMatrix(p, out);
    return out;
}

// Directions ignore translation but take on the scale, so the result need not be of unit length; a
// caller that needs that must normalize it.
SbVec3f JwTransformerDragger::getBoxDirInWorldSpace(const SbVec3f& d) {
    SbVec3f out;
    getBoxToWorldMatrix().multDirMatrix(d, out);
    return out;
}

SbVec3f JwTransformerDragger::getWorldPointInBoxSpace(const SbVec3f& p) {
    SbVec3f out;
    getWorldToBoxMatrix().multVecMatrix(p, out);
    return out;
}

// An unset center is the box's own middle, which is the origin here. A set one is in local space:
// with a fit scale of 2, center (4, 0, 0) gives (2, 0, 0).
SbVec3f JwTransformerDragger::getCenterInBoxSpace() {
    if (center.isDefault()) return SbVec3f(0, 0, 0);
    SbMatrix partToLocal = SbMatrix::identity(), localToPart = SbMatrix::identity();
    if (surroundScale.getValue() != nullptr)
        getPartToLocalMatrix("surroundScale", partToLocal, localToPart);
    SbVec3f out;
    localToPart.multVecMatrix(center.getValue(), out);
    return out;
}

// Tells how much larger than its natural size the box is shown in the current viewport. A missing
// node or a result of zero or less gives 1, so callers can divide by it.
float JwTransformerDragger::surroundMultiplier() const {
    auto* scale = dynamic_cast<JwSurroundScale*>(surroundScale.getValue());
    if (scale == nullptr) return 1.0f;
    const float m = scale->getNaturalSizeToActualSizeMultiplier(ZvDB::getCurrentViewportIndex());
    return m > 0.0f ? m : 1.0f;
}

// Has three outcomes. When ignored, it adds nothing; outside a view-all request the base class
// does the measuring; for view-all it adds just the span between center and the box's middle, so
// the handles do not affect the framing. The cache is invalidated in both shortcuts because the
// answer depends on flags rather than on the graph.
void JwTransformerDragger::getBoundingBox(SoGetBoundingBoxAction* action) {
    if (isIgnoreAllInBbox() == 1) {
        SoCacheElement::invalidate(action->getState());
        return;
    }
    if (!isBboxIsForViewAll()) {
        JwQuolmDragger::getBoundingBox(action);
        return;
    }
    SbMatrix partToLocal = SbMatrix::identity(), localToPart = SbMatrix::identity();
    if (surroundScale.getValue() != nullptr)
        getPartToLocalMatrix("surroundScale", partToLocal, localToPart);
    SbMatrix m = partToLocal;
    // The motion matrix is applied by hand, as the children holding it are not traversed on this
    // route.
    m.multRight(getMotionMatrix());
    SbVec3f a, b;
    m.multVecMatrix(getCenterInBoxSpace(), a);
    m.multVecMatrix(SbVec3f(0, 0, 0), b);
    SbBox3f box;
    box.extendBy(a);
    box.extendBy(b);
    action->extendBy(box);
    action->setCenter((a + b) * 0.5f, TRUE);
    SoCacheElement::invalidate(action->getState());
}

// Left button presses on the outline box are ignored, so no drag starts from it; other events go
// to the base class. The switch part stays null until construction aid mode is first entered.
void JwTransformerDragger::handleEvent(SoHandleEventAction* action) {
    SoNode* stunt = constructionAidStuntGeomSwitch.getValue();
    if (stunt != nullptr &&
        SoMouseButtonEvent::isButtonPressEvent(action->getEvent(), SoMouseButtonEvent::BUTTON1)) {
        const SoPickedPoint* picked = action->getPickedPoint();
        if (picked != nullptr && picked->getPath()->containsNode(stunt)) return;
    }
    JwQuolmDragger::handleEvent(action);
}

// --- construction aid ----------------------------------------------------------

void JwTransformerDragger::constructionAidModeChanged(void* data, void*) {
    auto* self = static_cast<JwTransformerDragger*>(data);
    if (isInConstructionAidMode())
        self->enterConstructionAidMode();
    else
        self->leaveConstructionAidMode();
}

// Needs both a selection using this dragger and a tangible object, else it changes nothing. With a
// subselection the flag goes to that detail alone, otherwise to the whole node.
void JwTransformerDragger::setObjectPickable(int pickable) {
    JwSelection* selection = getSelectionUsingThisDragger();
    auto* object = dynamic_cast<JwTangibleObject*>(getObjectUsingThisDragger());
    if (selection == nullptr || object == nullptr) return;
    if (JwSelectionDetail* detail = selection->getSubselectionDetail())
        object->setSubselectionDetailPickable(pickable, FALSE, detail);
    else
        object->setNodePickable(pickable);
}

// Hides the handles and shows an outline box in their place. The extra nodes are built on the
// first entry and kept; later entries just switch them on and refresh the size. The object is made
// unpickable meanwhile, which leaveConstructionAidMode reverts.
void JwTransformerDragger::enterConstructionAidMode() {
    setObjectPickable(FALSE);
    const bool alternate = std::getenv("TOVRABOX_ALTERNATE_CONSTRUCTION_AID") != nullptr;
    if (constructionAidStuntGeomSwitch.getValue() == nullptr) {
        setAnyPart("constructionAidStuntGeomSizer", new SoTransform);
        auto* stunt = new SoSeparator;
        auto* lines = new SoDrawStyle;
        lines->style = SoDrawStyle::LINES;
        stunt->addChild(lines);
        auto* shape = new ZvShape;
        shape->geometry = new ZvBox;
        stunt->addChild(JwObject::objectify(shape));
        setAnyPart("constructionAidStuntGeom", stunt);
        auto* unpickable = new SoPickStyle;
        unpickable->style = SoPickStyle::UNPICKABLE;
        // The override stops pick styles further down from making the handles pickable again.
        unpickable->setOverride(TRUE);
        setAnyPart("constructionAidUnpickable", unpickable);
        if (alternate) {
            auto* vps = new JwViewportSwitch;
            auto* model = new SoLightModel;
            model->model = SoLightModel::BASE_COLOR;
            model->setOverride(TRUE);
            auto* material = new SoMaterial;
            material->diffuseColor.setValue(0.4f, 0.4f, 1.0f);
            material->setOverride(TRUE);
            for (int i = 0; i < numViewports; ++i) {
                auto* sw = new SoSwitch;
                sw->addChild(model);
                sw->addChild(material);
                vps->addChild(sw);
            }
            setAnyPart("constructionAidStyleOverrideViewportSwitch", vps);
        }
    }
    setBoxSwitch(constructionAidUnpickableSwitch.getValue(), kBoxShowAll);
    setBoxSwitch(constructionAidStyleOverrideSwitch.getValue(), kBoxShowAll);
    // Asked before the handles are turned off below; afterwards the answer would be no, and the
    // outline box would stay hidden.
    const int anyHandles =
        getRotateHandlesEnabled() || getScaleHandlesEnabled() || getTranslateHandlesEnabled();
    setBoxSwitch(constructionAidStuntGeomSwitch.getValue(),
                 anyHandles ? kBoxShowAll : kBoxShowNone);
    enableHandlesAndSaveForRestore(FALSE, FALSE, alternate);

    auto* scale = dynamic_cast<JwSurroundScale*>(surroundScale.getValue());
    const long vp = ZvDB::getCurrentViewportIndex();
    if (alternate)
        if (auto* vps =
                dynamic_cast<SoGroup*>(constructionAidStyleOverrideViewportSwitch.getValue()))
            for (int i = 0; i < vps->getNumChildren(); ++i) {
                // A multiplier of 1.5 turns the style override on for that viewport, while 1.0
                // leaves it off. A viewport without a cache entry counts as not enlarged.
                const bool enlarged = scale != nullptr && i < scale->getNumViewportCaches() &&
                                      scale->getNaturalSizeToActualSizeMultiplier(i) > 1.0f;
                setBoxSwitch(vps->getChild(i), enlarged ? kBoxShowAll : kBoxShowNone);
            }
    SbVec3f size(1, 1, 1), offset(0, 0, 0);
    if (scale != nullptr) {
        // The cached scale includes the enlargement for this viewport, so dividing gives the
        // natural size: (3, 3, 3) with a multiplier of 1.5 gives (2, 2, 2).
        size = scale->getCachedScale(vp) / surroundMultiplier();
        offset = scale->getCachedTranslation(vp);
    }
    // Copied by hand because the outline box stands ahead of surroundScale in the top separator
    // and does not inherit its transform.
    if (auto* sizer = dynamic_cast<SoTransform*>(constructionAidStuntGeomSizer.getValue())) {
        sizer->translation = offset;
        sizer->scaleFactor = size;
    }
}

// Asks for the object to be pickable in any case, but skips the rest if the extra nodes were never
// built, since there is nothing to hide or restore then. The handles saved on entry come back
// last, after the outline box is hidden and the unpickable style is off.
void JwTransformerDragger::leaveConstructionAidMode() {
    setObjectPickable(TRUE);
    if (constructionAidStuntGeomSwitch.getValue() == nullptr) return;
    setBoxSwitch(constructionAidStuntGeomSwitch.getValue(), kBoxShowNone);
    setBoxSwitch(constructionAidUnpickableSwitch.getValue(), kBoxShowNone);
    if (std::getenv("TOVRABOX_ALTERNATE_CONSTRUCTION_AID") != nullptr)
        setBoxSwitch(constructionAidStyleOverrideSwitch.getValue(), kBoxShowNone);
    restoreEnabledHandles();
}
