#pragma once
// The scene manager of every VRML97 view. On top of the toolkit manager it
// keeps the bound Background, Fog, NavigationInfo and Viewpoint as binding
// paths, finds the world's global lights, draws both once per render
// traversal through a callback node in the root separator, offers two-pass
// hidden-line rendering and makes its view's viewport index current.

#include <scenecore/SbPList.h>
#include <scenecore/SoSceneManager.h>

class SoAction;
class SoCallback;
class SoFullPath;
class SoGetMatrixAction;
class SoNodeList;
class SoPath;
class SoSearchAction;
class ZvBindingPath;
class ZvRenderAction;
struct ZvDBChangeData;

class ZvBackground;
class ZvFog;
class ZvNavigationInfo;
class ZvViewpoint;

class ZvSceneManager : public SoSceneManager {
public:
    using BindCB = void(void* userData, const SoNodeList& oldNodes, const SoNodeList& newNodes);

    // Takes over the other manager's render callback and scene graph.
    explicit ZvSceneManager(const SoSceneManager* from = nullptr);
    ~ZvSceneManager() override;

    void render(SbBool clearWindow = TRUE, SbBool clearZbuffer = TRUE) override;
    SbBool processEvent(const SoEvent* event) override;
    // A root that is no separator is shown under a new separator, after the
    // callback node. In a separator root the callback node goes after the
    // root's cameras and before the rest of what the root holds.
    void setSceneGraph(SoNode* newScene) override;
    virtual void renderHiddenLineFirstPass(SbBool clearWindow = TRUE, SbBool clearZbuffer = TRUE);
    virtual void renderHiddenLineSecondPass(SbBool clearWindow = TRUE, SbBool clearZbuffer = TRUE);

    // Null unbinds.
    void setBackgroundNode(SoPath* path);
    void setFogNode(SoPath* path);
    void setNavigationInfoNode(SoPath* path);
    void setViewpointNode(SoPath* path);
    // The bound node, null when nothing is bound.
    ZvBackground* getBackgroundNode();
    ZvFog* getFogNode();
    ZvNavigationInfo* getNavigationInfoNode();
    ZvViewpoint* getViewpointNode();
    SoFullPath* getPathToBackgroundNode();
    SoFullPath* getPathToFogNode();
    SoFullPath* getPathToNavigationInfoNode();
    SoFullPath* getPathToViewpointNode();

    // Told of every change of any of the four bound nodes.
    void addBindCallback(BindCB* function, void* userData);
    void removeBindCallback(BindCB* function, void* userData);

    // TRUE keeps bound nodes and global lights out of the render traversal.
    void setIgnoreBindingNodes(int flag) { ignoringBindingNodes_ = flag; }
    int isIgnoringBindingNodes() const { return ignoringBindingNodes_; }
    void setViewportIndex(long index) { viewportIndex_ = index; }
    long getViewportIndex() const { return viewportIndex_; }
    // 0 normal rendering, 1 and 2 the hidden-line passes.
    int getHiddenLinePass() const { return hiddenLinePass_; }
    ZvRenderAction* getZvRenderAction() const { return renderAction_; }

    static void callbackCB(void* manager, SoAction* action);
    static void bindingPathCB(void* manager, const SoNodeList& oldNodes,
                              const SoNodeList& newNodes);
    static void graphChangeCB(void* manager, const ZvDBChangeData* data);

protected:
    void doCallback(SoAction* action);
    void invokeBindCallbacks(const SoNodeList& oldNodes, const SoNodeList& newNodes);
    void graphChanged(const ZvDBChangeData* data);
    void setBindingNode(ZvBindingPath* binding, SoPath* path);
    void renderBindingNode(ZvRenderAction* action, ZvBindingPath* binding);
    void findGlobalLights();
    void clearGlobalLights();

private:
    // Whether the node is one of the global lights or holds one.
    int holdsGlobalLight(SoNode* node);
    // Both passes: the same steps with another pass number.
    void renderHiddenLinePass(int pass, SbBool clearWindow, SbBool clearZbuffer);

    long viewportIndex_ = 0;
    SoCallback* callbackNode_;
    SbPList bindFunctions_;
    SbPList bindData_;
    ZvBindingPath* backgroundPath_;
    ZvBindingPath* fogPath_;
    ZvBindingPath* navigationInfoPath_;
    ZvBindingPath* viewpointPath_;
    int ignoringBindingNodes_ = 0;
    SbPList globalLightPaths_;
    int globalLightsDirty_ = 1;
    SoSearchAction* lightSearchAction_;
    SoGetMatrixAction* matrixAction_;
    int hiddenLinePass_ = 0;
    ZvRenderAction* renderAction_;
};
