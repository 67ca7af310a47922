/*
 * Puts a font name and a font size into the traversal state, where later nodes read them. The
 * render, callback, bounding box and pick actions all go through doAction, which hands each field
 * to its element unless the field is ignored or an earlier override holds that element.
 */
#include <scenecore/SoAction.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoFont.h>
#include <scenecore/SoFontNameElement.h>
#include <scenecore/SoFontSizeElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoPickAction.h>

#include "SoTextSupport.h"

SO_NODE_SOURCE(SoFont, SoNode)

void SoFont::initClass() {
    SO_NODE_INIT_CLASS(SoFont, SoNode, "Font");
    sotext::enableElements(
        {{SoFontNameElement::getClassTypeId(), SoFontNameElement::getClassStackIndex()},
         {SoFontSizeElement::getClassTypeId(), SoFontSizeElement::getClassStackIndex()}});
}

SoFont::SoFont() {
    SO_NODE_CONSTRUCTOR(SoFont);
    SO_NODE_ADD_FIELD(name, (SoFontNameElement::getDefault()));
    SO_NODE_ADD_FIELD(size, (SoFontSizeElement::getDefault()));
    SO_NODE_IS_BUILT_IN();
}

SoFont::~SoFont() = default;

// Tells whether this node may set the name, and claims the override when the node is itself an
// override. A caller that gets TRUE should set the name next, since the claim shuts out later
// nodes.
SbBool SoFont::takeNameOverride(SoState* state) {
    if (SoOverrideElement::getFontNameOverride(state)) return FALSE;
    if (isOverride()) SoOverrideElement::setFontNameOverride(state, this, TRUE);
    return TRUE;
}

void SoFont::setSize(SoState* state) {
    if (size.isIgnored() || SoOverrideElement::getFontSizeOverride(state)) return;
    if (isOverride()) SoOverrideElement::setFontSizeOverride(state, this, TRUE);
    SoFontSizeElement::set(state, this, size.getValue());
}

void SoFont::doAction(SoAction* action) {
    SoState* state = action->getState();
    // An ignored name is tested first, so that it cannot claim the override without setting
    // anything.
    if (!name.isIgnored() && takeNameOverride(state))
        SoFontNameElement::set(state, this, name.getValue());
    setSize(state);
}

void SoFont::GLRender(SoGLRenderAction* action) { doAction(action); }
void SoFont::callback(SoCallbackAction* action) { doAction(action); }
void SoFont::getBoundingBox(SoGetBoundingBoxAction* action) { doAction(action); }
void SoFont::pick(SoPickAction* action) { doAction(action); }
