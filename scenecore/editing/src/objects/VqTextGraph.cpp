/*
 * Holds an older kind of text geometry and converts it to a ZvText on upgrade. The constructor
 * sets up the fields together with a private font style, which the upgrade later passes on along
 * with the strings. Routes on those two fields move as well, and the new text then takes this
 * node's place in the shapes that the given paths lead through.
 */
#include <scenecore/JwCompat.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/VqTextGraph.h>
#include <scenecore/ZvFontStyle.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvText.h>

SO_NODE_SOURCE(VqTextGraph, ZvGeometry);

void VqTextGraph::initClass() { SO_NODE_INIT_CLASS(VqTextGraph, ZvGeometry, "VqTextGraph"); }

VqTextGraph::VqTextGraph() {
    SO_NODE_CONSTRUCTOR(VqTextGraph);
    isBuiltIn = TRUE;
    SO_NODE_ADD_FIELD(textType, (0));
    SO_NODE_ADD_FIELD(string, (""));
    SO_NODE_ADD_FIELD(fontName, ("defaultFont"));
    SO_NODE_ADD_FIELD(fontStyle, (nullptr));
    SO_NODE_ADD_FIELD(isBeveled, (FALSE));
    SO_NODE_ADD_FIELD(bevelCoords, (0.0f, 0.0f));
    SO_NODE_ADD_FIELD(alternateImage, (nullptr));
    SO_NODE_ADD_FIELD(renderAlternateImage, (FALSE));
    SO_NODE_ADD_FIELD(alternateRep, (nullptr));
    // Each graph has a font style of its own.
    auto* style = new ZvFontStyle;
    style->size.setValue(24.0f);
    // Notification is off while the style goes in, so building the node does not look like an
    // edit, and the earlier setting is put back afterwards.
    const SbBool notifying = fontStyle.enableNotify(FALSE);
    fontStyle.setValue(style);
    // This has to follow setValue, which clears the default flag. As a default, the style is not
    // written out with the node.
    fontStyle.setDefault(TRUE);
    fontStyle.enableNotify(notifying);
    registerSFNode(&fontStyle);
    registerSFNode(&alternateRep);
    setNumChildrenToTraverse(0);
    // Not a standard class: the upgrade looks for it.
    isBuiltIn = FALSE;
}

VqTextGraph::~VqTextGraph() = default;

ZvNode::FieldAccess VqTextGraph::getFieldAccess(const SoField* field) const {
    if (field == &string) return EXPOSED_FIELD;
    if (field == &textType || field == &fontName || field == &fontStyle || field == &isBeveled ||
        field == &bevelCoords || field == &alternateImage || field == &renderAlternateImage ||
        field == &alternateRep)
        return FIELD;
    return ZvGeometry::getFieldAccess(field);
}

void VqTextGraph::computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) {
    // An empty box adds nothing to the extent of the scene; the centre is set just to give it a
    // defined value.
    box.makeEmpty();
    center.setValue(0.0f, 0.0f, 0.0f);
}

void VqTextGraph::upgradeToVRML(SoPathList& paths) {
    auto* text = new ZvText;
    // This reference keeps the text alive through the loop. The matching unref at the end frees it
    // if no shape took it.
    text->ref();
    // The style node itself is shared with the new text, not copied.
    text->fontStyle.setValue(fontStyle.getValue());
    JwCompat::moveRoutes(&fontStyle, &text->fontStyle);
    text->string.setValues(0, string.getNum(), string.getValues(0));
    JwCompat::moveRoutes(&string, &text->string);
    for (int i = 0; i < paths.getLength(); ++i) {
        const SoPath* path = paths[i];
        const int length = path->getFullLength();
        // A path must end at this node and have a parent before it. For root, Shape, this node,
        // the length is 3, so the parent is at index 1. Shapes reached by several paths all
        // receive the same ZvText.
        if (length < 2 || path->getNode(length - 1) != this) continue;
        // Only a Shape's geometry can take the Text; anything else stays.
        SoNode* parent = path->getNode(length - 2);
        if (parent->isOfType(ZvShape::getClassTypeId()))
            static_cast<ZvShape*>(parent)->geometry.setValue(text);
    }
    text->unref();
}
