/*
 * Loads the scene text of a selection frame and handles the nodes its parts are made of: copies of
 * named defaults, the surround scale and the draw style.
 */
#include "KxFrameDraggerParts.h"

#include <scenecore/JwSurroundScale.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoNode.h>
#include <scenecore/ZvDB.h>

void kxReadFrameDraggerParts(void (*read)(const char*, const char*, size_t), const char* fileName) {
    size_t size = 0;
    const char* bytes = kxStageFramerScene(fileName, &size);
    // The scope object lives until the function returns, so it is still in force while `read`
    // runs.
    const ZvDB::OstrelReadingScope toolkitNames;
    read(fileName, bytes, size);
}

SoNode* kxFrameOwnCopy(const char* name, SoType type) {
    SoNode* named = SoNode::getByName(name);
    // A node found under the name but of another type counts as missing, so the result has the
    // asked type either way.
    SoNode* node = named != nullptr && named->isOfType(type)
                       ? named->copy()
                       : static_cast<SoNode*>(type.createInstance());
    // With its name cleared, the result cannot be what a later getByName finds in place of the
    // default node.
    node->setName("");
    return node;
}

void kxSetFrameSurroundScale(const SoSFNode& part, int on,
                             const std::function<void(SoNode*)>& setPart) {
    if (!on) {
        if (part.getValue() != nullptr) setPart(nullptr);
        return;
    }
    if (part.getValue() != nullptr) return;
    auto* scale = new JwSurroundScale;
    scale->numNodesUpToContainer = 4;
    scale->numNodesUpToReset = -1;
    scale->minSizeInPixels = 0;
    scale->invalidateAlways = FALSE;
    setPart(scale);
}

void kxRefitFrame(const SoSFNode& surroundScale, const SoSFNode& topSeparator) {
    // The cast is unchecked, so the part must hold a JwSurroundScale or nothing.
    if (auto* scale = static_cast<JwSurroundScale*>(surroundScale.getValue())) scale->invalidate();
    if (SoNode* top = topSeparator.getValue()) top->touch();
}

void kxSetFrameLinePattern(SoNode* drawStyle, unsigned short pattern) {
    static_cast<SoDrawStyle*>(drawStyle)->linePattern = pattern;
}

unsigned short kxGetFrameLinePattern(SoNode* drawStyle) {
    return static_cast<SoDrawStyle*>(drawStyle)->linePattern.getValue();
}
