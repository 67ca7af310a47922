#include <scenecore/JwBlueBoxDragger.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSurroundScale.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickStyle.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvShape.h>

#include "JwPlacementDraggerParts.h"

SO_KIT_SOURCE(JwBlueBoxDragger, JwQuolmDragger)

namespace {

// These are the SoSwitch values for all children and for none.
constexpr int kBlueBoxShowAll = -3;
constexpr int kBlueBoxShowNone = -1;

// An instance's own copy of a named default node, without the name, or a
// fresh node of that type when the scene lacks it.
SoNode* blueBoxOwnCopy(const char* name, SoType type) {
    SoNode* named = SoNode::getByName(name);
    // The type test protects the static casts in the setters, which rely on the part having
    // exactly the requested kind.
    SoNode* node = named != nullptr && named->isOfType(type)
                       ? named->copy()
                       : static_cast<SoNode*>(type.createInstance());
    // If the copy kept the shared name, a later lookup by that name could find this instance's
    // altered node in place of the default.
    node->setName("");
    return node;
}

}  // namespace

void JwBlueBoxDragger::initClass() {
    if (!classTypeId.isBad()) return;
    JwQuolmDragger::initClass();
    SO_KIT_INIT_CLASS(JwBlueBoxDragger, JwQuolmDragger, "JwBlueBoxDragger");
}

JwBlueBoxDragger::JwBlueBoxDragger() {
    SO_KIT_CONSTRUCTOR(JwBlueBoxDragger);
    SO_KIT_ADD_CATALOG_ENTRY(surroundScale, JwSurroundScale, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(overallStyle, SoGroup, TRUE, topSeparator, geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(constructionAidStuntGeomSwitch, SoSwitch, TRUE, topSeparator,
                             geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(constructionAidStuntGeom, SoSeparator, TRUE,
                             constructionAidStuntGeomSwitch, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(material, SoMaterial, TRUE, topSeparator, geomSeparator, FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(drawStyle, SoDrawStyle, TRUE, topSeparator, geomSeparator, FALSE);
    // This entry comes before boxSwitch under geomSeparator, so the pick style applies to the box
    // that follows it.
    SO_KIT_ADD_CATALOG_ENTRY(unpickableStyle, SoPickStyle, TRUE, geomSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(boxSwitch, SoSwitch, TRUE, geomSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(regularBox, SoSeparator, TRUE, boxSwitch, , TRUE);
    // The default parts are read once, for the first instance, and must be there before the
    // instance is initialized and the named defaults are looked up.
    if (firstInstance) jwReadPlacementDraggerParts(&readDefaultParts, "jwBlueBoxDragger.ot");
    SO_KIT_INIT_INSTANCE();

    auto* unpickable = static_cast<SoPickStyle*>(getAnyPart("unpickableStyle", TRUE));
    unpickable->style = SoPickStyle::UNPICKABLE;
    setAnyPartAsDefault("overallStyle", "jwBlueBoxOverallStyle");
    setAnyPartAsDefault("regularBox", "jwBlueBoxRegularBox");
    // Material and line style are copied because setColor and setLinePattern write into them; a
    // shared node would recolour other blue boxes too.
    setAnyPart("material", blueBoxOwnCopy("jwBlueBoxMaterial", SoMaterial::getClassTypeId()));
    setAnyPart("drawStyle", blueBoxOwnCopy("jwBlueBoxDrawStyle", SoDrawStyle::getClassTypeId()));
    showBox(TRUE);
    // The base constructor has already marked the connections as set up, so the second argument is
    // needed to force the work again for this class.
    setUpConnections(TRUE, TRUE);
    addConstructionAidModeChangeCB(&JwBlueBoxDragger::constructionAidModeChanged, this);
}

// The listener list holds a bare pointer to this dragger, so the entry has to go before the object
// does.
JwBlueBoxDragger::~JwBlueBoxDragger() {
    removeConstructionAidModeChangeCB(&JwBlueBoxDragger::constructionAidModeChanged, this);
}

// Marks these parts as default so that they are left out when the dragger is written, then lets
// the base class do the same for its own.
void JwBlueBoxDragger::setDefaultOnNonWritingFields() {
    surroundScale.setDefault(TRUE);
    regularBox.setDefault(TRUE);
    JwQuolmDragger::setDefaultOnNonWritingFields();
}

void JwBlueBoxDragger::showBox(int flag) {
    auto* sw = static_cast<SoSwitch*>(getAnyPart("boxSwitch", TRUE));
    sw->whichChild = flag ? kBlueBoxShowAll : kBlueBoxShowNone;
}

void JwBlueBoxDragger::setColor(const SbColor& color) {
    static_cast<SoMaterial*>(getAnyPart("material", TRUE))->diffuseColor.setValue(color);
}

// An empty colour field yields a light grey, so callers get a usable colour in either case.
SbColor JwBlueBoxDragger::getColor() {
    auto* m = static_cast<SoMaterial*>(getAnyPart("material", TRUE));
    return m->diffuseColor.getNum() > 0 ? m->diffuseColor[0] : SbColor(0.8f, 0.8f, 0.8f);
}

void JwBlueBoxDragger::setLinePattern(unsigned short pattern) {
    static_cast<SoDrawStyle*>(getAnyPart("drawStyle", TRUE))->linePattern = pattern;
}

unsigned short JwBlueBoxDragger::getLinePattern() {
    return static_cast<SoDrawStyle*>(getAnyPart("drawStyle", TRUE))->linePattern.getValue();
}

// Only the value 1 shows the box; any other value, 2 included, hides it. The earlier state is
// returned so that enableHandlesAndSaveForRestore can keep it for later.
int JwBlueBoxDragger::setTranslateHandlesEnabled(int flag) {
    const int previous = getTranslateHandlesEnabled();
    showBox(flag == 1);
    return previous;
}

// Reads the part field directly, so that a query creates nothing; a missing switch counts as
// disabled.
int JwBlueBoxDragger::getTranslateHandlesEnabled() const {
    auto* sw = static_cast<SoSwitch*>(boxSwitch.getValue());
    return sw != nullptr && sw->whichChild.getValue() == kBlueBoxShowAll;
}

// Zero removes the scale node, and any other value adds one unless it is already there, so
// repeated calls keep the existing node and its settings.
void JwBlueBoxDragger::setSurroundScaleBehavior(int value) {
    if (!value) {
        if (surroundScale.getValue() != nullptr) setAnyPart("surroundScale", nullptr);
        return;
    }
    if (surroundScale.getValue() != nullptr) return;
    auto* scale = new JwSurroundScale;
    scale->numNodesUpToContainer = 4;
    scale->numNodesUpToReset = -1;
    scale->minSizeInPixels = 0;
    // With this off, a new fit depends on the invalidate call in updateContextDependentGeometry.
    scale->invalidateAlways = FALSE;
    setAnyPart("surroundScale", scale);
}

// Only the third flag matters here. The scale is invalidated first and the top separator touched
// afterwards, so that the traversal this triggers finds the old fit already dropped.
void JwBlueBoxDragger::updateContextDependentGeometry(int, int, int c) {
    if (!c) return;
    if (auto* scale = static_cast<JwSurroundScale*>(surroundScale.getValue())) scale->invalidate();
    if (SoNode* top = topSeparator.getValue()) top->touch();
}

void JwBlueBoxDragger::handleEvent(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    if (SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1)) {
        SoNode* stunt = constructionAidStuntGeomSwitch.getValue();
        const SoPickedPoint* picked = stunt != nullptr ? action->getPickedPoint() : nullptr;
        if (picked != nullptr && picked->getPath()->containsNode(stunt)) return;
    }
    JwQuolmDragger::handleEvent(action);
}

// The callback carries no mode value, so the shared mode is read back; it is set before the
// listeners are called.
void JwBlueBoxDragger::constructionAidModeChanged(void* data, void*) {
    auto* self = static_cast<JwBlueBoxDragger*>(data);
    if (isInConstructionAidMode())
        self->enterConstructionAidMode();
    else
        self->exitConstructionAidMode();
}

// Changes picking on the object that uses this dragger: just the subselected part when there is
// one, otherwise the whole node. It does nothing unless a selection with a tangible object is
// found.
void JwBlueBoxDragger::setUserPickable(int flag) {
    JwSelection* selection = getSelectionUsingThisDragger();
    JwObject* object = getObjectUsingThisDragger();
    if (selection == nullptr || object == nullptr ||
        !object->isOfType(JwTangibleObject::getClassTypeId()))
        return;
    auto* tangible = static_cast<JwTangibleObject*>(object);
    if (JwSelectionDetail* detail = selection->getSubselectionDetail())
        tangible->setSubselectionDetailPickable(flag, FALSE, detail);
    else
        tangible->setNodePickable(flag);
}

void JwBlueBoxDragger::enterConstructionAidMode() {
    setUserPickable(FALSE);
    if (constructionAidStuntGeomSwitch.getValue() == nullptr) {
        auto* stunt = new SoSeparator;
        // Setting this part also creates its parent switch, which the code after this block uses
        // without a null test.
        setAnyPart("constructionAidStuntGeom", stunt);
        auto* style = new SoDrawStyle;
        style->style = SoDrawStyle::LINES;
        stunt->addChild(style);
        auto* zvMaterial = new ZvMaterial;
        const SbColor color = getColor();
        zvMaterial->diffuseColor = color;
        zvMaterial->emissiveColor = color;
        auto* appearance = new ZvAppearance;
        appearance->material = zvMaterial;
        auto* shape = new ZvShape;
        shape->appearance = appearance;
        shape->geometry = new ZvBox;
        // The new shape has no owner yet. Holding a reference keeps it alive through objectify,
        // and the matching unref leaves it to whichever parent has taken it.
        shape->ref();
        ZvNode* objectified = JwObject::objectify(shape);
        stunt->addChild(objectified != nullptr ? objectified : shape);
        shape->unref();
    }
    static_cast<SoSwitch*>(constructionAidStuntGeomSwitch.getValue())->whichChild = kBlueBoxShowAll;
    showBox(FALSE);
}

void JwBlueBoxDragger::exitConstructionAidMode() {
    setUserPickable(TRUE);
    auto* sw = static_cast<SoSwitch*>(constructionAidStuntGeomSwitch.getValue());
    // Without a switch the mode was never entered here, so the box keeps whatever visibility it
    // has.
    if (sw == nullptr) return;
    sw->whichChild = kBlueBoxShowNone;
    showBox(TRUE);
}
