/*
 * Builds a flat frame as a node kit: a single material and draw style over one line group that
 * sits under a switch. The constructor lays out the catalog, fills the parts and turns the switch
 * on. Later calls change the nodes in place for colour and line pattern, or flip the switch to
 * show and hide the frame.
 */
#include <stageframer/KxBlueRectDragger.h>

#include <scenecore/JwSurroundScale.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoPickStyle.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>

#include "KxFrameDraggerParts.h"

SO_KIT_SOURCE(KxBlueRectDragger, KxDragger)

namespace {
// SoSwitch reads -3 as all children and -1 as none.
constexpr int kRectShowAll = -3;
constexpr int kRectShowNone = -1;
}  // namespace

void KxBlueRectDragger::initClass() {
    if (!classTypeId.isBad()) return;
    KxDragger::initClass();
    SO_KIT_INIT_CLASS(KxBlueRectDragger, KxDragger, "KxBlueRectDragger");
}

KxBlueRectDragger::KxBlueRectDragger() {
    SO_KIT_CONSTRUCTOR(KxBlueRectDragger);
    SO_KIT_ADD_CATALOG_ENTRY(surroundScale, JwSurroundScale, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(overallStyle, SoGroup, TRUE, topSeparator, geomSeparator, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(material, SoMaterial, TRUE, topSeparator, geomSeparator, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(drawStyle, SoDrawStyle, TRUE, topSeparator, geomSeparator, TRUE);
    // This part and boxSwitch are both appended to geomSeparator, so the pick style comes first
    // and covers the rectangle: picks pass through it to whatever lies behind.
    SO_KIT_ADD_CATALOG_ENTRY(unpickableStyle, SoPickStyle, TRUE, geomSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(boxSwitch, SoSwitch, TRUE, geomSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(regularBox, SoSeparator, TRUE, boxSwitch, , TRUE);
    if (firstInstance) kxReadFrameDraggerParts(&readDefaultParts, "kxBlueRectDragger.ot");
    SO_KIT_INIT_INSTANCE();

    setAnyPartAsDefault("overallStyle", "kxBlueRectOverallStyle");
    setAnyPart("material", kxFrameOwnCopy("kxBlueRectMaterial", SoMaterial::getClassTypeId()));
    setAnyPart("drawStyle", kxFrameOwnCopy("kxBlueRectDrawStyle", SoDrawStyle::getClassTypeId()));
    setAnyPartAsDefault("regularBox", "kxBlueRectRegularBox");
    static_cast<SoPickStyle*>(getAnyPart("unpickableStyle", TRUE))->style = SoPickStyle::UNPICKABLE;
    // A new SoSwitch shows no child, so without this the rectangle would stay hidden.
    static_cast<SoSwitch*>(getAnyPart("boxSwitch", TRUE))->whichChild = kRectShowAll;
    setUpConnections(TRUE, TRUE);
}

KxBlueRectDragger::~KxBlueRectDragger() = default;

void KxBlueRectDragger::setDefaultOnNonWritingFields() {
    // Parts marked default are left out when the kit is written; the constructor fills both again.
    drawStyle.setDefault(TRUE);
    regularBox.setDefault(TRUE);
    KxDragger::setDefaultOnNonWritingFields();
}

void KxBlueRectDragger::setSurroundScaleBehavior(int on) {
    kxSetFrameSurroundScale(surroundScale, on,
                            [this](SoNode* scale) { setAnyPart("surroundScale", scale); });
}

void KxBlueRectDragger::updateContextDependentGeometry(int a, int, int) {
    if (a) kxRefitFrame(surroundScale, topSeparator);
}

void KxBlueRectDragger::handleEvent(SoHandleEventAction* action) { SoDragger::handleEvent(action); }

void KxBlueRectDragger::setLinePattern(const unsigned short& pattern) {
    kxSetFrameLinePattern(getAnyPart("drawStyle", TRUE), pattern);
}

unsigned short KxBlueRectDragger::getLinePattern() {
    return kxGetFrameLinePattern(getAnyPart("drawStyle", TRUE));
}

void KxBlueRectDragger::setColor(const SbColor& color) {
    // Sets the diffuse colour alone; the emissive colour stays as the default part gave it.
    static_cast<SoMaterial*>(getAnyPart("material", TRUE))->diffuseColor.setValue(color);
}

SbColor KxBlueRectDragger::getColor() {
    auto* m = static_cast<SoMaterial*>(getAnyPart("material", TRUE));
    return m->diffuseColor.getNum() > 0 ? m->diffuseColor[0] : SbColor(0.8f, 0.8f, 0.8f);
}

int KxBlueRectDragger::setTranslateHandlesEnabled(int on) {
    // Read before the switch changes, so the caller can put the old state back later. Exactly 1
    // shows the rectangle; another value, 2 for example, hides it.
    const int previous = getTranslateHandlesEnabled();
    static_cast<SoSwitch*>(getAnyPart("boxSwitch", TRUE))->whichChild =
        on == 1 ? kRectShowAll : kRectShowNone;
    return previous;
}

int KxBlueRectDragger::getTranslateHandlesEnabled() const {
    // Reads the field instead of calling getAnyPart with TRUE, which would create a missing part
    // in a mere query; a missing switch counts as off.
    auto* sw = static_cast<SoSwitch*>(boxSwitch.getValue());
    return sw != nullptr && sw->whichChild.getValue() == kRectShowAll;
}
