/*
 * Draws three coordinate axes as line segments and recolours those on which a snap has happened.
 * The constructor declares the part tree, reads the shared default nodes once, fills in this kit's
 * own nodes and leaves the axes hidden at the origin with unit directions. Each axis is a segment
 * along its own local X, which a rotation turns to the wanted direction, so direction and extent
 * can be changed independently. Colour passes down by traversal order: the base colour comes
 * first, then an optional highlight colour inside each axis separator. State lives in the scene
 * nodes, and the setters reach it by part name.
 */
#include <scenecore/JwSnapFeedbackAxes.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/SbString.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoLineSet.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTranslation.h>
#include <scenecore/SoVertexProperty.h>

#include "JwSnapFeedbackGeometry.h"

SO_KIT_SOURCE(JwSnapFeedbackAxes, SoInteractionKit)

namespace {
const char* const kAxesLetters[3] = {"x", "y", "z"};

// Builds part names that must match the catalog entries exactly: axis 1 with "AxisLines" gives
// "yAxisLines". The axis must be 0 to 2, as it indexes the letter table.
SbName axesPartName(int axis, const char* suffix) {
    SbString name(kAxesLetters[axis]);
    name += suffix;
    return SbName(name.getString());
}
}  // namespace

void JwSnapFeedbackAxes::initClass() {
    // A second call returns here, so the class is registered just once.
    if (!classTypeId.isBad()) return;
    SO_KIT_INIT_CLASS(JwSnapFeedbackAxes, SoInteractionKit, "JwSnapFeedbackAxes");
}

JwSnapFeedbackAxes::JwSnapFeedbackAxes() {
    SO_KIT_CONSTRUCTOR(JwSnapFeedbackAxes);
    // No right sibling is given in these entries, so each part is appended to its parent and the
    // order of entries is the traversal order. The translation and base colour must therefore stay
    // ahead of the axis separators. The last argument makes this switch non-public, which is why
    // it is fetched with getAnyPart.
    SO_KIT_ADD_CATALOG_ENTRY(allSwitch, SoSwitch, TRUE, topSeparator, , FALSE);
    SO_KIT_ADD_CATALOG_ENTRY(allTranslation, SoTranslation, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(lightModel, SoLightModel, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(baseColor, SoBaseColor, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xAxisSep, SoSeparator, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xAxisRotation, SoRotation, TRUE, xAxisSep, , TRUE);
    // The highlight switch sits between the rotation and the lines, so its colour replaces the
    // base colour for this axis. The enclosing separator stops that colour and the rotation from
    // reaching the next axis.
    SO_KIT_ADD_CATALOG_ENTRY(xAxisHiliteSwitch, SoSwitch, TRUE, xAxisSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xAxisHiliteColor, SoBaseColor, TRUE, xAxisHiliteSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(xAxisLines, SoLineSet, TRUE, xAxisSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yAxisSep, SoSeparator, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yAxisRotation, SoRotation, TRUE, yAxisSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yAxisHiliteSwitch, SoSwitch, TRUE, yAxisSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yAxisHiliteColor, SoBaseColor, TRUE, yAxisHiliteSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(yAxisLines, SoLineSet, TRUE, yAxisSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zAxisSep, SoSeparator, TRUE, allSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zAxisRotation, SoRotation, TRUE, zAxisSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zAxisHiliteSwitch, SoSwitch, TRUE, zAxisSep, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zAxisHiliteColor, SoBaseColor, TRUE, zAxisHiliteSwitch, , TRUE);
    SO_KIT_ADD_CATALOG_ENTRY(zAxisLines, SoLineSet, TRUE, zAxisSep, , TRUE);
    // Only the first instance reads the geometry; later ones find the same nodes by name. The
    // scope object stays alive until the read has finished.
    if (firstInstance) {
        const snapfeedback::OstrelReadingScope toolkitNames;
        size_t size = 0;
        const char* bytes = snapFeedbackGeometry("jwSnapFeedbackAxes.ot", &size);
        readDefaultParts("jwSnapFeedbackAxes.ot", bytes, size);
    }
    // Instance set-up needs the complete catalog, and the part setters below need the instance, so
    // this order is fixed.
    SO_KIT_INIT_INSTANCE();
    setAllDefaultParts();
    setHighlightedAxes(FALSE, FALSE, FALSE);
    setUpConnections(TRUE, TRUE);
}

JwSnapFeedbackAxes::~JwSnapFeedbackAxes() = default;

void JwSnapFeedbackAxes::setAllDefaultParts() {
    setPartAsDefault("allTranslation", new SoTranslation);
    setPartAsDefault("lightModel", "jwSnapFeedbackAxesLightModel");
    // Each kit has a base colour of its own.
    SoNode* named = SoNode::getByName("jwSnapFeedbackAxesBaseColor");
    // The copy lets setColor change one kit without touching the others; a plain SoBaseColor
    // stands in when the named node is not found.
    SoNode* own = named != nullptr ? named->copy(FALSE) : new SoBaseColor;
    // Clearing the name keeps a later getByName from returning this kit's copy instead of the
    // common node.
    own->setName("");
    setPartAsDefault("baseColor", own);
    const char* hilites[3] = {"jwSnapFeedbackAxesXAxisHiliteColor",
                              "jwSnapFeedbackAxesYAxisHiliteColor",
                              "jwSnapFeedbackAxesZAxisHiliteColor"};
    for (int axis = 0; axis < 3; ++axis) {
        // Highlight colours are assigned by node name, with no copy made here, unlike the base
        // colour.
        setPartAsDefault(axesPartName(axis, "AxisHiliteColor"), hilites[axis]);
        setPartAsDefault(axesPartName(axis, "AxisRotation"), new SoRotation);
        auto* lines = new SoLineSet;
        auto* property = new SoVertexProperty;
        // Makes room for the two end points, which setAxisMinMax overwrites below.
        property->vertex.setNum(2);
        lines->vertexProperty.setValue(property);
        setPartAsDefault(axesPartName(axis, "AxisLines"), lines);
    }
    show(FALSE);
    setOrigin(SbVec3f(0, 0, 0));
    setAxisDirections(SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1));
    setAxisMinMax(SbVec3f(-1, -1, -1), SbVec3f(1, 1, 1));
}

int JwSnapFeedbackAxes::show(int on) {
    return snapfeedback::show(getAnyPart("allSwitch", TRUE), on);
}

int JwSnapFeedbackAxes::isShown() { return snapfeedback::isShown(getAnyPart("allSwitch", TRUE)); }

void JwSnapFeedbackAxes::setOrigin(const SbVec3f& origin) {
    static_cast<SoTranslation*>(getAnyPart("allTranslation", TRUE))->translation.setValue(origin);
}

// Each rotation takes local +X to the given direction on its own, so the three directions need not
// be perpendicular to each other.
void JwSnapFeedbackAxes::setAxisDirections(const SbVec3f& xDir, const SbVec3f& yDir,
                                           const SbVec3f& zDir) {
    const SbVec3f* dirs[3] = {&xDir, &yDir, &zDir};
    for (int axis = 0; axis < 3; ++axis)
        static_cast<SoRotation*>(getAnyPart(axesPartName(axis, "AxisRotation"), TRUE))
            ->rotation.setValue(SbRotation(SbVec3f(1, 0, 0), *dirs[axis]));
}

// Component k of min and max belongs to axis k. With min (-1, -2, -3) and max (4, 5, 6), the y
// segment runs from (-2, 0, 0) to (5, 0, 0) in local space, and its rotation then lays it along
// the y direction.
void JwSnapFeedbackAxes::setAxisMinMax(const SbVec3f& min, const SbVec3f& max) {
    for (int axis = 0; axis < 3; ++axis) {
        auto* lines = static_cast<SoLineSet*>(getAnyPart(axesPartName(axis, "AxisLines"), TRUE));
        auto* property = static_cast<SoVertexProperty*>(lines->vertexProperty.getValue());
        // A line set whose vertex property has been removed gets a new one before the points are
        // written.
        if (property == nullptr) {
            property = new SoVertexProperty;
            lines->vertexProperty.setValue(property);
        }
        const SbVec3f ends[2] = {SbVec3f(min[axis], 0, 0), SbVec3f(max[axis], 0, 0)};
        property->vertex.setValues(0, 2, ends);
    }
}

void JwSnapFeedbackAxes::setColor(const SbColor& color) {
    static_cast<SoBaseColor*>(getAnyPart("baseColor", TRUE))->rgb.setValue(color);
}

SbColor JwSnapFeedbackAxes::getColor() {
    return static_cast<SoBaseColor*>(getAnyPart("baseColor", TRUE))->rgb[0];
}

void JwSnapFeedbackAxes::setHighlightedAxes(int x, int y, int z) {
    const int flags[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis)
        setSwitchValue(getAnyPart(axesPartName(axis, "AxisHiliteSwitch"), TRUE),
                       flags[axis] ? snapfeedback::kAllChildren : snapfeedback::kNoChild);
}

// Reduces nine plane flags to three axis flags. Flags come in groups of three per axis, and a
// nonzero one anywhere in a group marks that axis: index 4 is 1 * 3 + 1, so it highlights y. A
// null source, or a result without exactly nine entries, clears the highlights.
void JwSnapFeedbackAxes::setHighlightedAxes(JwSnapSource* source) {
    int flags[3] = {FALSE, FALSE, FALSE};
    if (source != nullptr && source->bboxSnapResult.getNum() == 9)
        for (int axis = 0; axis < 3; ++axis)
            for (int plane = 0; plane < 3; ++plane)
                if (source->bboxSnapResult[axis * 3 + plane]) flags[axis] = TRUE;
    setHighlightedAxes(flags[0], flags[1], flags[2]);
}
