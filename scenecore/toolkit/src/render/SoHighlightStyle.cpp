/*
 * Builds the small subgraph that imposes a highlight look and supplies the path helpers for
 * drawing selected objects with it. Light model, colour, draw style and an empty texture sit under
 * localRoot as override nodes, so whatever is traversed after them takes their values.
 * findSelection() yields a path down to a selection node, and extendBySelected() lengthens it to
 * one selected object.
 */
#include <scenecore/SoHighlightStyle.h>

#include <scenecore/SoBaseColor.h>
#include <scenecore/SoBaseKit.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSelection.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTexture2.h>

SoHighlightStyle::SoHighlightStyle()
    : localRoot(new SoSeparator), baseColor(new SoBaseColor), drawStyle(new SoDrawStyle) {
    // This reference keeps the subgraph, and so the baseColor and drawStyle pointers used by the
    // accessors, alive until the destructor.
    localRoot->ref();
    auto* lightModel = new SoLightModel;
    lightModel->model.setValue(SoLightModel::BASE_COLOR);
    baseColor->rgb.setValue(SbColor(1.0f, 0.0f, 0.0f));
    drawStyle->style.setValue(SoDrawStyle::LINES);
    drawStyle->lineWidth.setValue(3.0f);
    drawStyle->linePattern.setValue(0xFFFF);
    // A texture without an image turns texturing off.
    auto* texture = new SoTexture2;
    for (SoNode* node : {static_cast<SoNode*>(lightModel), static_cast<SoNode*>(baseColor),
                         static_cast<SoNode*>(drawStyle), static_cast<SoNode*>(texture)}) {
        // Override makes these values win over nodes of the same kind further down in the scene.
        node->setOverride(TRUE);
        localRoot->addChild(node);
    }
}

SoHighlightStyle::~SoHighlightStyle() { localRoot->unref(); }

void SoHighlightStyle::setColor(const SbColor& color) { baseColor->rgb.setValue(color); }

const SbColor& SoHighlightStyle::getColor() const { return baseColor->rgb[0]; }

void SoHighlightStyle::setLinePattern(unsigned short pattern) {
    drawStyle->linePattern.setValue(pattern);
}

unsigned short SoHighlightStyle::getLinePattern() const {
    return drawStyle->linePattern.getValue();
}

void SoHighlightStyle::setLineWidth(float width) { drawStyle->lineWidth.setValue(width); }

float SoHighlightStyle::getLineWidth() const { return drawStyle->lineWidth.getValue(); }

// Returns a referenced path that the caller must unref, or null if the graph holds no selection
// node. The search action is created on first use and left in the caller's pointer for later
// calls.
SoPath* SoHighlightStyle::findSelection(SoSearchAction*& search, SoNode* root) {
    if (search == nullptr) search = new SoSearchAction;
    search->reset();
    search->setType(SoSelection::getClassTypeId(), TRUE);
    search->setInterest(SoSearchAction::SEARCH_FIRST);
    search->apply(root);
    SoPath* path = nullptr;
    if (search->getPath() != nullptr) {
        // Copied because the reset below clears the action's own result.
        path = search->getPath()->copy();
        path->ref();
    }
    // The class-wide search keeps nothing of the scene alive.
    search->reset();
    return path;
}

// Index 0 is skipped, since the selected path begins at the node where path already ends. When the
// tail is a node kit, the end is moved back to the last kit: for selection, kit, part, part, last
// goes from 3 to 1 and only the kit is appended.
void SoHighlightStyle::extendBySelected(SoPath* path, const SoPath* selected) {
    int last = selected->getFullLength() - 1;
    if (selected->getTail() != nullptr &&
        selected->getTail()->isOfType(SoBaseKit::getClassTypeId())) {
        while (last > 0 && !selected->getNode(last)->isOfType(SoBaseKit::getClassTypeId())) --last;
    }
    for (int i = 1; i <= last; ++i) path->append(selected->getIndex(i));
}
