/*
 * Renders a scene normally and then draws its selected objects again in the highlight style. The
 * second pass hangs the scene temporarily under localRoot, behind the override nodes, and applies
 * the action to one path per selected object. Applying to a path or path list renders without
 * highlights.
 */
#include <scenecore/SoLineHighlightRenderAction.h>

#include <scenecore/SoMaterialBinding.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSelection.h>
#include <scenecore/SoSeparator.h>

void SoLineHighlightRenderAction::initClass() {
    SO_ACTION_INIT_CLASS(SoLineHighlightRenderAction, SoGLRenderAction);
}

SoLineHighlightRenderAction::SoLineHighlightRenderAction()
    : SoGLRenderAction(SbViewportRegion(SbVec2s(1, 1))) {
    constructorCommon();
}

SoLineHighlightRenderAction::SoLineHighlightRenderAction(const SbViewportRegion& region)
    : SoGLRenderAction(region) {
    constructorCommon();
}

void SoLineHighlightRenderAction::constructorCommon() {
    SO_ACTION_CONSTRUCTOR(SoLineHighlightRenderAction);
    // One colour for the whole object.
    auto* binding = new SoMaterialBinding;
    // Added beside the style's own override nodes, so bindings inside the scene cannot bring back
    // several colours.
    binding->setOverride(TRUE);
    localRoot->addChild(binding);
}

SoLineHighlightRenderAction::~SoLineHighlightRenderAction() = default;

void SoLineHighlightRenderAction::apply(SoNode* node) {
    SoAction::apply(node);
    if (!isVisible() || node == nullptr) return;

    // Below the override nodes, the selected objects draw in the highlight style.
    node->ref();
    localRoot->addChild(node);
    if (SoPath* path = findSelection(selectionSearch, localRoot)) {
        auto* selection = static_cast<SoSelection*>(path->getTail());
        // The length up to the selection node is remembered, so that truncate() can strip one
        // selected object's tail before the next is appended.
        const int length = path->getLength();
        for (int i = 0; i < selection->getNumSelected(); ++i) {
            extendBySelected(path, selection->getPath(i));
            SoAction::apply(path);
            path->truncate(length);
        }
        path->unref();
    }
    localRoot->removeChild(localRoot->findChild(node));
    // The ref() above protects the node while it leaves localRoot. Releasing without deletion
    // hands a node that arrived with no references back to the caller alive.
    node->unrefNoDelete();
}

void SoLineHighlightRenderAction::apply(SoPath* path) { SoAction::apply(path); }

void SoLineHighlightRenderAction::apply(const SoPathList& pathList, SbBool obeysRules) {
    SoAction::apply(pathList, obeysRules);
}
