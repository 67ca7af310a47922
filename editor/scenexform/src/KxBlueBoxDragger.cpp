/*
 * Builds a box frame as a node kit, with separate line groups and materials for its front and its
 * back. The constructor lays out the part catalog, reads the default parts for the first instance
 * and fills the parts in; after that the colour and line pattern calls work on the material and
 * draw style nodes in place. Fitting goes through the surroundScale part, which
 * setSurroundScaleBehavior manages and updateContextDependentGeometry refits.
 */
#include <stageframer/KxBlueBoxDragger.h>

#include <scenecore/JwSurroundScale.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoSeparator.h>

#include "KxFrameDraggerParts.h"

SO_KIT_SOURCE(KxBlueBoxDragger, KxDragger)

namespace {

void setBoxMaterial(SoNode* node, const SbColor& diffuse, const SbColor& emissive) {
    auto* m = static_cast<SoMaterial*>(node);
    m->diffuseColor.setValue(diffuse);
    m->emissiveColor.setValue(emissive);
}

void getBoxMaterial(SoNode* node, SbColor& diffuse, SbColor& emissive) {
    auto* m = static_cast<SoMaterial*>(node);
    // Indexing an empty multiple-value field would read past its end, so an empty one answers with
    // the usual material default: light grey for diffuse, black for emissive.
    diffuse = m->diffuseColor.getNum() > 0 ? m->diffuseColor[0] : SbColor(0.8f, 0.8f, 0.8f);
    emissive = m->emissiveColor.getNum() > 0 ? m->emissiveColor[0] : SbColor(0, 0, 0);
}

}  // namespace

void KxBlueBoxDragger::initClass() {
    if (!classTypeId.isBad()) return;
    KxDragger::initClass();
    SO_KIT_INIT_CLASS(KxBlueBoxDragger, KxDragger, "KxBlueBoxDragger");
}

KxBlueBoxDragger::KxBlueBoxDragger() {
    SO_KIT_CONSTRUCTOR(KxBlueBoxDragger);
    // Each of these three entries goes in just left of geomSeparator, so they end up in the order
    // added and are traversed before the lines, which therefore inherit the scale and styles.
    SO_KIT_ADD_CATALOG_ENTRY(surroundScale, JwSurroundScale, TRUE, topSeparator, geomSeparator,
                             TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(overallStyle, SoGroup, TRUE, topSeparator, geomSeparator, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(drawStyle, SoDrawStyle, TRUE, topSeparator, geomSeparator, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(backFaces, SoSeparator, TRUE, geomSeparator, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(backLines, SoGroup, TRUE, backFaces, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(backMaterial, SoMaterial, TRUE, backFaces, backLines, TRUE);
    // Naming backFaces as right sibling puts frontFace before it, though it is added later. Inside
    // each separator the material likewise sits before its lines, or it would not colour them.
    SO_KIT_ADD_CATALOG_ENTRY(frontFace, SoSeparator, TRUE, geomSeparator, backFaces, TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(frontLines, SoGroup, TRUE, frontFace, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(frontMaterial, SoMaterial, TRUE, frontFace, frontLines, TRUE);
    if (firstInstance) kxReadFrameDraggerParts(&readDefaultParts, "kxBlueBoxDragger.ot");
    SO_KIT_INIT_INSTANCE();

    setAnyPartAsDefault("overallStyle", "kxBlueBoxOverallStyle");
    // The line pattern and colour setters change the draw style and material nodes in place, so
    // these must belong to this frame; a node shared between frames would restyle them all.
    setAnyPart("drawStyle", kxFrameOwnCopy("kxBlueBoxDrawStyle", SoDrawStyle::getClassTypeId()));
    setAnyPartAsDefault("backLines", "kxBlueBoxBackLines");
    setAnyPart("backMaterial",
               kxFrameOwnCopy("kxBlueBoxBackMaterial", SoMaterial::getClassTypeId()));
    setAnyPartAsDefault("frontLines", "kxBlueBoxFrontLines");
    setAnyPart("frontMaterial",
               kxFrameOwnCopy("kxBlueBoxFrontMaterial", SoMaterial::getClassTypeId()));
    setUpConnections(TRUE, TRUE);
}

KxBlueBoxDragger::~KxBlueBoxDragger() = default;

void KxBlueBoxDragger::setDefaultOnNonWritingFields() {
    surroundScale.setDefault(TRUE);
    backFaces.setDefault(TRUE);
    frontFace.setDefault(TRUE);
    KxDragger::setDefaultOnNonWritingFields();
}

void KxBlueBoxDragger::setSurroundScaleBehavior(int on) {
    kxSetFrameSurroundScale(surroundScale, on,
                            [this](SoNode* scale) { setAnyPart("surroundScale", scale); });
}

void KxBlueBoxDragger::updateContextDependentGeometry(int a, int, int) {
    // Just the first flag matters here; the other two are ignored.
    if (a) kxRefitFrame(surroundScale, topSeparator);
}

// The call names SoDragger, so any handleEvent in KxDragger or JwDragger is skipped.
void KxBlueBoxDragger::handleEvent(SoHandleEventAction* action) { SoDragger::handleEvent(action); }

void KxBlueBoxDragger::setLinePattern(const unsigned short& pattern) {
    kxSetFrameLinePattern(getAnyPart("drawStyle", TRUE), pattern);
}

unsigned short KxBlueBoxDragger::getLinePattern() {
    return kxGetFrameLinePattern(getAnyPart("drawStyle", TRUE));
}

void KxBlueBoxDragger::setColor(const SbColor& diffuse, const SbColor& emissive) {
    setBoxMaterial(getAnyPart("frontMaterial", TRUE), diffuse, emissive);
}

void KxBlueBoxDragger::getColor(SbColor& diffuse, SbColor& emissive) {
    getBoxMaterial(getAnyPart("frontMaterial", TRUE), diffuse, emissive);
}

void KxBlueBoxDragger::setBackColor(const SbColor& diffuse, const SbColor& emissive) {
    setBoxMaterial(getAnyPart("backMaterial", TRUE), diffuse, emissive);
}

void KxBlueBoxDragger::getBackColor(SbColor& diffuse, SbColor& emissive) {
    getBoxMaterial(getAnyPart("backMaterial", TRUE), diffuse, emissive);
}
