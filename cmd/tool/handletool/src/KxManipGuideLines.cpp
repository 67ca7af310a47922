/*
 * A switchable scene node that draws a set of separate line segments and, along with them, any
 * geometry a tool hands in. Transform, draw style and colour come before both in one separator, so
 * they apply to both but don't leak into the rest of the scene. Nothing is drawn until
 * enable(true).
 */
#include <handletool/KxManipGuideLines.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoVertexProperty.h>

SO_NODE_SOURCE(KxManipGuideLines, SoSwitch)

void KxManipGuideLines::initClass() {
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxManipGuideLines, SoSwitch, "KxManipGuideLines");
}

KxManipGuideLines::KxManipGuideLines()
    : transform(new SoTransform),
      drawStyle(new SoDrawStyle),
      color(new SoBaseColor),
      vertexProperty(new SoVertexProperty),
      lineSet(new SoIndexedLineSet),
      geometry(new SoSeparator) {
    initClass();
    SO_NODE_CONSTRUCTOR(KxManipGuideLines);
    // Child order matters: each state node affects only what follows it. The handed-in geometry
    // has its own separator, so it can be replaced without touching the lines.
    auto* lines = new SoSeparator;
    lines->addChild(transform);
    lines->addChild(drawStyle);
    color->rgb.setValue(SbColor(0.4f, 0, 0));
    lines->addChild(color);
    lineSet->vertexProperty.setValue(vertexProperty);
    lineSet->coordIndex.setNum(0);
    vertexProperty->vertex.setNum(0);
    lines->addChild(lineSet);
    lines->addChild(geometry);
    addChild(lines);
    // -1 selects no child, so a new node is invisible; enable switches to child 0, the separator
    // added above.
    whichChild.setValue(-1);
}

KxManipGuideLines::~KxManipGuideLines() { removeAllChildren(); }

// Takes two points for each line, so points must hold 2 * count entries. Two lines give the
// vertices 0 to 3 and the indices 0, 1, -1, 2, 3, -1, where -1 ends a line. A null pointer clears
// the set.
void KxManipGuideLines::setLines(uint32_t count, const SbVec3f* points) {
    if (points == nullptr) count = 0;
    // Entries of earlier, longer sets would stay drawn: the set is exact.
    lineSet->coordIndex.setNum(int(count * 3));
    vertexProperty->vertex.setNum(int(count * 2));
    for (uint32_t i = 0; i < count; ++i) {
        lineSet->coordIndex.set1Value(int(3 * i), int32_t(2 * i));
        lineSet->coordIndex.set1Value(int(3 * i + 1), int32_t(2 * i + 1));
        lineSet->coordIndex.set1Value(int(3 * i + 2), -1);
        vertexProperty->vertex.set1Value(int(2 * i), points[2 * i]);
        vertexProperty->vertex.set1Value(int(2 * i + 1), points[2 * i + 1]);
    }
    numLines = count;
}

// Replaces the earlier geometry rather than adding to it; null just removes it. The separator
// references the node, so the caller may drop its own reference afterwards.
void KxManipGuideLines::setGeometry(SoNode* node) {
    geometry->removeAllChildren();
    if (node != nullptr) geometry->addChild(node);
}

void KxManipGuideLines::enable(bool on) { whichChild.setValue(on ? 0 : -1); }

SbColor KxManipGuideLines::getColor() const { return color->rgb[0]; }
void KxManipGuideLines::setColor(const SbColor& value) { color->rgb.setValue(value); }
uint16_t KxManipGuideLines::getLinePattern() const { return drawStyle->linePattern.getValue(); }
void KxManipGuideLines::setLinePattern(uint16_t pattern) {
    drawStyle->linePattern.setValue(pattern);
}
float KxManipGuideLines::getLineWidth() const { return drawStyle->lineWidth.getValue(); }
void KxManipGuideLines::setLineWidth(float width) { drawStyle->lineWidth.setValue(width); }
