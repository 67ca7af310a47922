/*
 * Draws a VRML world through the toolkit's scene manager by keeping one callback node in the
 * graph, placed ahead of the shapes. render() brings the list of global lights up to date and
 * starts the toolkit's traversal; when that reaches the callback node, doCallback() sends the
 * bound background and fog, the default shape hints and the lights to GL, so they are in force for
 * the shapes that follow. Bound nodes are held as paths, whose changes are passed on to the
 * registered bind callbacks. Child changes reported by the database merely mark the light list
 * stale, and the search waits for the next frame.
 */
#include <scenecore/SoCallback.h>
#include <scenecore/SoCamera.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvBindingNode.h>
#include <scenecore/ZvBindingPath.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFog.h>
#include <scenecore/ZvGLLazyMaterialElement.h>
#include <scenecore/ZvGlobalLight.h>
#include <scenecore/ZvHiddenLinePassElement.h>
#include <scenecore/ZvNavigationInfo.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvRenderAction.h>
#include <scenecore/ZvSceneManager.h>
#include <scenecore/ZvViewpoint.h>

#include <platformgl/Gl.h>

namespace {
// Sets the process-wide viewport index and puts the old one back.
class ViewportIndexScope {
public:
    // Scopes nest: render() opens one and renderBindingNode() another inside it, and each puts
    // back the index it found.
    explicit ViewportIndexScope(long index) : saved_(ZvDB::getCurrentViewportIndex()) {
        ZvDB::setCurrentViewportIndex(index);
    }
    ~ViewportIndexScope() { ZvDB::setCurrentViewportIndex(saved_); }
    // A copy would restore the index a second time, at the end of its own life.
    ViewportIndexScope(const ViewportIndexScope&) = delete;
    ViewportIndexScope& operator=(const ViewportIndexScope&) = delete;

private:
    long saved_;
};

// Gives null both when nothing is bound and when the bound node is of another type, so the cast is
// reached only for a matching node.
template <class Bound>
Bound* boundNodeOf(ZvBindingPath* binding) {
    SoNode* node = binding->getNode();
    if (node == nullptr || !node->isOfType(Bound::getClassTypeId())) return nullptr;
    return static_cast<Bound*>(node);
}

// Where the callback node goes in a separator root that already holds a
// world: after the cameras (a Background needs the view), before the
// shapes (they need the lights, fog and shape hints it sets).
int callbackIndexIn(SoSeparator* root) {
    // For the children camera, light, camera, cube the loop ends with 3, and the callback node
    // lands between the second camera and the cube. Without a camera among the direct children it
    // stays 0 and the node goes first.
    int index = 0;
    for (int i = 0; i < root->getNumChildren(); ++i)
        if (root->getChild(i)->isOfType(SoCamera::getClassTypeId())) index = i + 1;
    return index;
}
}  // namespace

ZvSceneManager::ZvSceneManager(const SoSceneManager* from)
    : callbackNode_(new SoCallback),
      backgroundPath_(new ZvBindingPath(bindingPathCB, this)),
      fogPath_(new ZvBindingPath(bindingPathCB, this)),
      navigationInfoPath_(new ZvBindingPath(bindingPathCB, this)),
      viewpointPath_(new ZvBindingPath(bindingPathCB, this)),
      lightSearchAction_(new SoSearchAction),
      matrixAction_(new SoGetMatrixAction(SbViewportRegion())),
      renderAction_(new ZvRenderAction(getViewportRegion())) {
    // The manager's own reference keeps the node alive when a separator that held it is dropped
    // for another scene.
    callbackNode_->ref();
    callbackNode_->setCallback(callbackCB, this);
    // doCallback() ignores every action that is not a ZvRenderAction, so the toolkit must draw
    // with this one for bindings and lights to show.
    setGLRenderAction(renderAction_);
    ZvDB::addChangeCallback(graphChangeCB, this);
    // Only the render callback and the scene are taken over. This comes last because
    // setSceneGraph() uses the callback node and the binding paths.
    if (from != nullptr) {
        setRenderCallback(from->getRenderCallback(), from->getRenderCallbackData());
        if (from->getSceneGraph() != nullptr) setSceneGraph(from->getSceneGraph());
    }
}

ZvSceneManager::~ZvSceneManager() {
    // Comes first, because graphChanged() searches with lightSearchAction_, which is deleted
    // below.
    ZvDB::removeChangeCallback(graphChangeCB, this);
    clearGlobalLights();
    // The bindings go quietly: nobody is told of a manager going away.
    for (ZvBindingPath* binding : {backgroundPath_, fogPath_, navigationInfoPath_, viewpointPath_})
        delete binding;
    // The toolkit manager lets go of the graph (and its separator) first.
    SoSceneManager::setSceneGraph(nullptr);
    // The base class must drop its pointer to renderAction_ before the action is deleted.
    SoSceneManager::setGLRenderAction(nullptr);
    callbackNode_->unref();
    delete lightSearchAction_;
    delete matrixAction_;
    delete renderAction_;
}

// ---- the graph ------------------------------------------------------------------

namespace {
// The separator this manager put around a root that was no separator.
bool isWrapperOf(SoNode* wrapper, SoNode* callbackNode, SoNode* root) {
    // The match is exact: two children, the callback node first and the root second. If another
    // child was added to the wrapper it no longer counts, and setSceneGraph() builds a new one.
    if (wrapper == nullptr || !wrapper->isOfType(SoSeparator::getClassTypeId())) return false;
    auto* group = static_cast<SoSeparator*>(wrapper);
    return group->getNumChildren() == 2 && group->getChild(0) == callbackNode &&
           group->getChild(1) == root;
}
}  // namespace

// A separator takes the callback node among its own children, any other root is wrapped in a new
// separator, and null goes straight to the base class. After wrapping, getSceneGraph() returns the
// separator and not the node passed in here.
void ZvSceneManager::setSceneGraph(SoNode* newScene) {
    SoNode* old = getSceneGraph();
    SoNode* graph = newScene;
    if (graph != nullptr && graph->isOfType(SoSeparator::getClassTypeId())) {
        auto* root = static_cast<SoSeparator*>(graph);
        // Setting the same separator again must not insert the node twice, which would clear and
        // light the frame twice.
        if (root->findChild(callbackNode_) < 0)
            root->insertChild(callbackNode_, callbackIndexIn(root));
    } else if (graph != nullptr && isWrapperOf(old, callbackNode_, graph)) {
        // The same root again keeps its separator, so bound paths stay whole.
        graph = old;
    } else if (graph != nullptr) {
        // The callback node comes before the world: a Background clears the
        // window, and the lights and shape hints must reach every shape.
        auto* root = new SoSeparator;
        // A render cache would replay recorded GL calls without visiting the callback node, whose
        // effect depends on bindings and a hidden line pass kept in this manager and not in the
        // graph.
        root->renderCaching = SoSeparator::OFF;
        root->boundingBoxCaching = SoSeparator::OFF;
        root->pickCulling = SoSeparator::OFF;
        root->addChild(callbackNode_);
        root->addChild(newScene);
        graph = root;
    }
    // Decided before the base class lets go of the old graph; old is not used after that. With no
    // earlier graph this is false, so nodes bound before the first scene is set stay bound.
    const bool different = old != nullptr && old != graph;
    SoSceneManager::setSceneGraph(graph);
    // Paths into the old graph lead to nothing that is drawn any more, so all four bindings are
    // emptied.
    if (different) {
        for (ZvBindingPath* binding :
             {backgroundPath_, fogPath_, navigationInfoPath_, viewpointPath_})
            binding->setPath(nullptr);
    }
    // Set even when the graph is the same one, since it may hold other lights by now.
    globalLightsDirty_ = TRUE;
}

// ---- binding --------------------------------------------------------------------

void ZvSceneManager::setBindingNode(ZvBindingPath* binding, SoPath* path) {
    // Clearing an empty binding changes nothing and should cause no redraw.
    if (binding->getPath() == nullptr && path == nullptr) return;
    binding->setPath(path);
    // The views redraw.
    if (SoNode* root = getSceneGraph()) root->startNotify();
}

void ZvSceneManager::setBackgroundNode(SoPath* path) { setBindingNode(backgroundPath_, path); }
void ZvSceneManager::setFogNode(SoPath* path) { setBindingNode(fogPath_, path); }
void ZvSceneManager::setNavigationInfoNode(SoPath* path) {
    setBindingNode(navigationInfoPath_, path);
}
void ZvSceneManager::setViewpointNode(SoPath* path) { setBindingNode(viewpointPath_, path); }

ZvBackground* ZvSceneManager::getBackgroundNode() {
    return boundNodeOf<ZvBackground>(backgroundPath_);
}
ZvFog* ZvSceneManager::getFogNode() { return boundNodeOf<ZvFog>(fogPath_); }
ZvNavigationInfo* ZvSceneManager::getNavigationInfoNode() {
    return boundNodeOf<ZvNavigationInfo>(navigationInfoPath_);
}
ZvViewpoint* ZvSceneManager::getViewpointNode() { return boundNodeOf<ZvViewpoint>(viewpointPath_); }

// The path is null while nothing is bound, which is also what setBindingNode() tests for.
SoFullPath* ZvSceneManager::getPathToBackgroundNode() { return backgroundPath_->getPath(); }
SoFullPath* ZvSceneManager::getPathToFogNode() { return fogPath_->getPath(); }
SoFullPath* ZvSceneManager::getPathToNavigationInfoNode() { return navigationInfoPath_->getPath(); }
SoFullPath* ZvSceneManager::getPathToViewpointNode() { return viewpointPath_->getPath(); }

// Functions and their data sit in two parallel lists, where entry i of one belongs to entry i of
// the other, so both must change together. A pair added twice is called twice.
void ZvSceneManager::addBindCallback(BindCB* function, void* userData) {
    bindFunctions_.append(reinterpret_cast<void*>(function));
    bindData_.append(userData);
}

// Takes away the first matching pair only; function and data must both match.
void ZvSceneManager::removeBindCallback(BindCB* function, void* userData) {
    for (int i = 0; i < bindFunctions_.getLength(); ++i) {
        if (bindFunctions_[i] == reinterpret_cast<void*>(function) && bindData_[i] == userData) {
            bindFunctions_.remove(i);
            bindData_.remove(i);
            return;
        }
    }
}

void ZvSceneManager::invokeBindCallbacks(const SoNodeList& oldNodes, const SoNodeList& newNodes) {
    // A copy: a callback may add or remove callbacks.
    SbPList functions(bindFunctions_);
    // A callback removed during the round is still called in it, with the data it was registered
    // with, so that data has to outlive the round.
    SbPList data(bindData_);
    for (int i = 0; i < functions.getLength(); ++i)
        reinterpret_cast<BindCB*>(functions[i])(data[i], oldNodes, newNodes);
}

void ZvSceneManager::bindingPathCB(void* manager, const SoNodeList& oldNodes,
                                   const SoNodeList& newNodes) {
    static_cast<ZvSceneManager*>(manager)->invokeBindCallbacks(oldNodes, newNodes);
}

// ---- rendering ------------------------------------------------------------------

void ZvSceneManager::render(SbBool clearWindow, SbBool clearZbuffer) {
    // Stays in force for the whole traversal, so nodes that ask the database for the viewport get
    // this manager's.
    ViewportIndexScope scope(viewportIndex_);
    if (globalLightsDirty_) {
        findGlobalLights();
        globalLightsDirty_ = FALSE;
    }
    // A bound Background clears the window itself.
    if (!ignoringBindingNodes_ && getBackgroundNode() != nullptr)
        SoSceneManager::render(FALSE, FALSE);
    else
        SoSceneManager::render(clearWindow, clearZbuffer);
}

// Handles events under the same viewport index as drawing.
SbBool ZvSceneManager::processEvent(const SoEvent* event) {
    ViewportIndexScope scope(viewportIndex_);
    return SoSceneManager::processEvent(event);
}

// The pass number reaches the traversal through doCallback(). Bindings are ignored meanwhile, so a
// bound Background does not take over the clearing and the caller's two flags count.
void ZvSceneManager::renderHiddenLinePass(int pass, SbBool clearWindow, SbBool clearZbuffer) {
    hiddenLinePass_ = pass;
    // Saved and put back, because the bindings may already have been ignored before this call.
    const int ignoring = ignoringBindingNodes_;
    ignoringBindingNodes_ = TRUE;
    render(clearWindow, clearZbuffer);
    ignoringBindingNodes_ = ignoring;
}

void ZvSceneManager::renderHiddenLineFirstPass(SbBool clearWindow, SbBool clearZbuffer) {
    renderHiddenLinePass(1, clearWindow, clearZbuffer);
}

void ZvSceneManager::renderHiddenLineSecondPass(SbBool clearWindow, SbBool clearZbuffer) {
    renderHiddenLinePass(2, clearWindow, clearZbuffer);
    // The first pass leaves 1 behind, so the second must follow it before an ordinary render(),
    // which expects 0.
    hiddenLinePass_ = 0;
}

void ZvSceneManager::callbackCB(void* manager, SoAction* action) {
    static_cast<ZvSceneManager*>(manager)->doCallback(action);
}

// Runs for every action that passes the callback node. Searches, picks and matrix actions return
// at once, so they change no GL state.
void ZvSceneManager::doCallback(SoAction* action) {
    if (!action->isOfType(ZvRenderAction::getClassTypeId())) return;
    auto* zvAction = static_cast<ZvRenderAction*>(action);
    SoState* state = action->getState();
    ZvHiddenLinePassElement::set(state, hiddenLinePass_);
    // The action's own delayed and transparent paths belong to the frame:
    // they are fogged like the rest, but the Background must not clear again.
    const bool laterInFrame =
        zvAction->isRenderingTranspObjs() || zvAction->isRenderingDelayedPaths();
    // An action applied to a node draws a whole scene, while one applied to a path draws only part
    // of it.
    const bool onNode = action->getWhatAppliedTo() == SoAction::APPLIED_NODE;
    // A whole scene gets background and fog, and the action's own later paths get fog alone. Other
    // paths, and passes that ignore bindings, get neither; fog must be disabled explicitly there,
    // because GL keeps it on from earlier drawing.
    if (ignoringBindingNodes_ || (!onNode && !laterInFrame)) {
        gl::Disable(GL_FOG);
    } else {
        if (getBackgroundNode() != nullptr && !laterInFrame)
            renderBindingNode(zvAction, backgroundPath_);
        if (getFogNode() != nullptr)
            renderBindingNode(zvAction, fogPath_);
        else
            gl::Disable(GL_FOG);
    }
    // Gives shapes that set no hints of their own a known start, unless an override is in force,
    // which must win.
    if (!SoOverrideElement::getShapeHintsOverride(state))
        SoShapeHintsElement::set(state, SoShapeHintsElement::COUNTERCLOCKWISE,
                                 SoShapeHintsElement::SOLID, SoShapeHintsElement::CONVEX);
    // GL's own default is a dim 0.2 per channel; zero leaves ambient light to the lights alone.
    const GLfloat ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    gl::LightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    ZvGLLazyMaterialElement::setScreenDoor(
        state, zvAction->getTransparencyType() == SoGLRenderAction::STIPPLED);
    // The next shape sends its whole material.
    ZvGLLazyMaterialElement::clearSent(state);
    // Passes that ignore bindings stop here and get no global lights, though the hints and
    // material state above still apply to them.
    if (ignoringBindingNodes_) return;
    // The manager's action may be applied by another renderer (an offscreen
    // one) without going through render().
    if (globalLightsDirty_) {
        findGlobalLights();
        globalLightsDirty_ = FALSE;
    }
    // A path that no longer leads to a node makes the whole list stale. The search replaces the
    // list being walked, hence the break.
    for (int i = 0; i < globalLightPaths_.getLength(); ++i) {
        if (static_cast<ZvBindingPath*>(globalLightPaths_[i])->getNode() == nullptr) {
            findGlobalLights();
            break;
        }
    }
    for (int i = 0; i < globalLightPaths_.getLength(); ++i) {
        auto* light = static_cast<ZvBindingPath*>(globalLightPaths_[i]);
        // A light that is switched off stays in the list, so no new search is needed once it is on
        // again.
        if (!light->isSwitchedOff()) renderBindingNode(zvAction, light);
    }
}

// The callback node sits near the root, outside the transforms above the bound node, so the matrix
// gathered along the node's path is handed over to place it in the world.
void ZvSceneManager::renderBindingNode(ZvRenderAction* action, ZvBindingPath* binding) {
    ViewportIndexScope scope(viewportIndex_);
    SoNode* node = binding->getNode();
    SoFullPath* path = binding->getPath();
    if (node == nullptr || path == nullptr || !node->isOfType(ZvBindingNode::getClassTypeId()))
        return;
    // The action is shared by all bindings, so its matrix is used at once, before the next apply()
    // replaces it.
    matrixAction_->apply(path);
    static_cast<ZvBindingNode*>(node)->globalRender(action, matrixAction_->getMatrix());
}

// ---- global lights --------------------------------------------------------------

void ZvSceneManager::clearGlobalLights() {
    // The list holds untyped pointers and owns what they point to; truncating alone would leak the
    // paths.
    for (int i = 0; i < globalLightPaths_.getLength(); ++i)
        delete static_cast<ZvBindingPath*>(globalLightPaths_[i]);
    globalLightPaths_.truncate(0);
}

// Leaves globalLightsDirty_ as it is; the callers that act on the flag clear it.
void ZvSceneManager::findGlobalLights() {
    clearGlobalLights();
    SoNode* root = getSceneGraph();
    if (root == nullptr) return;
    lightSearchAction_->reset();
    // TRUE also matches types derived from ZvGlobalLight. Together with SEARCH_ALL, a light shared
    // by two groups gives two paths, each with its own matrix.
    lightSearchAction_->setType(ZvGlobalLight::getClassTypeId(), TRUE);
    lightSearchAction_->setInterest(SoSearchAction::SEARCH_ALL);
    lightSearchAction_->apply(root);
    const SoPathList& found = lightSearchAction_->getPaths();
    for (int i = 0; i < found.getLength(); ++i) {
        // Made without a callback, unlike the four bindings, so bind callbacks hear nothing of
        // lights.
        auto* light = new ZvBindingPath;
        light->setPath(found[i]);
        globalLightPaths_.append(light);
    }
    // The found paths belong to the action, so it is reset only after the loop has used them.
    lightSearchAction_->reset();
}

int ZvSceneManager::holdsGlobalLight(SoNode* node) {
    if (node == nullptr) return FALSE;
    lightSearchAction_->reset();
    lightSearchAction_->setType(ZvGlobalLight::getClassTypeId(), TRUE);
    lightSearchAction_->setInterest(SoSearchAction::SEARCH_FIRST);
    lightSearchAction_->apply(node);
    // Turned into a plain flag before reset() drops the path.
    const int found = lightSearchAction_->getPath() != nullptr;
    lightSearchAction_->reset();
    return found;
}

void ZvSceneManager::graphChangeCB(void* manager, const ZvDBChangeData* data) {
    // Relies on the child change types being consecutive values, from CHILD_ADDED to
    // ALL_CHILDREN_REMOVED.
    if (data->type < ZvDBChangeData::CHILD_ADDED ||
        data->type > ZvDBChangeData::ALL_CHILDREN_REMOVED)
        return;
    static_cast<ZvSceneManager*>(manager)->graphChanged(data);
}

void ZvSceneManager::graphChanged(const ZvDBChangeData* data) {
    SoNode* root = getSceneGraph();
    // Once the list is stale another change adds nothing, which spares the searches below until
    // the next frame.
    if (globalLightsDirty_ || root == nullptr || data->node == nullptr) return;
    auto* group = const_cast<ZvNode*>(data->node);
    // The database reports changes to groups anywhere, so the group must first be found under this
    // manager's root.
    SoSearchAction inGraph;
    inGraph.setNode(group);
    inGraph.setInterest(SoSearchAction::SEARCH_FIRST);
    inGraph.apply(root);
    if (inGraph.getPath() == nullptr) return;
    auto* child = static_cast<SoNode*>(data->secondNode);
    int found = FALSE;
    switch (data->type) {
        case ZvDBChangeData::CHILD_ADDED:
        case ZvDBChangeData::CHILD_REMOVED: found = holdsGlobalLight(child); break;
        case ZvDBChangeData::CHILD_REPLACED: {
            found = holdsGlobalLight(child);
            // Callbacks run before the change: the child at the index is the old one.
            if (!found && group->isOfType(ZvBaseGroup::getClassTypeId()))
                found = holdsGlobalLight(static_cast<ZvBaseGroup*>(group)->getChild(data->index));
            break;
        }
        // No single child is named here, so the whole group is searched while its children are
        // still in place.
        default: found = holdsGlobalLight(group); break;
    }
    if (found) globalLightsDirty_ = TRUE;
}
