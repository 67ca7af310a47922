#pragma once
// A scene for the node classes: a running Transaction Manager whose clock
// moves on with every outside transaction, the bind stacks, a camera, a
// navigation listener and a journal of what the nodes did. Worlds load into
// a live root Group with the initial binding, as the scene manager does.

#include "../graph/GraphTestSupport.h"
#include "../runtime/EngineTestSupport.h"
#include "RecordingCollision.h"

#include <playercore/YpBindStacks.h>
#include <playercore/YpBuiltinTypes.h>
#include <playercore/YpCollisionAction.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpGroup.h>
#include <playercore/YpNavigationListener.h>
#include <playercore/YpPickAction.h>
#include <playercore/YpPointerAction.h>
#include <playercore/YpRenderAction.h>

#include <portmath/KqrMatrix.h>

#include <array>
#include <map>

class NodeScene : public YpExecutionContext, public YpNavigationListener {
public:
    NodeScene();
    ~NodeScene() override;
    NodeScene(const NodeScene&) = delete;
    NodeScene& operator=(const NodeScene&) = delete;

    // ---- the execution context
    YpTime getCurrentTime() override { return getEventTime(); }
    YpTime getEventTime() override;
    void setEventTime(const YpTime& t) override;
    void setEventTimeToClock() override { setEventTime(getClockTime()); }
    // Every outside transaction gets a time of its own.
    YpTime getClockTime() override;
    YpTransactionManager* getTransactionManager() override { return &manager; }
    bool isFrameRequested() override { return redraws > 0; }
    YpNode* getWorldRoot() override { return root; }
    void requestRedraw(int) override { ++redraws; }
    void recordDispatch(YpField* field) override;
    YpNode* createBuiltinNode(const char* typeName) override;
    YpBindStacks* getBindStacks() override { return &stacks; }
    YpCamera* getCamera() override { return renderAction.getCamera(); }
    YpNavigationListener* getNavigationListener() override { return this; }
    YpRenderAction* getRenderAction() override { return nodeRenderAction; }

    // ---- the navigation listener: journal lines
    void updateCurrentViewpoint(YpViewpoint* viewpoint, int reason) override;
    void updateViewpointBinding(YpViewpoint* viewpoint, int reason) override;
    void updateCurrentViewpointTransform(YpViewpoint* viewpoint, const KqrMatrix& m) override;
    void updateViewpointActiveStatus(YpViewpoint* viewpoint) override;
    void navigationInfoBound(YpNavigationInfo* info) override;

    // Runs fn as one event cascade on the manager thread and waits for it;
    // journal lines written meanwhile carry no " after" mark.
    void cascade(const std::function<void()>& fn);
    // Waits until everything queued has run (post-cascade calls, the tick
    // and the deferred levels it promotes).
    void drain();
    // Parses the world into the live root Group, binds the first bindable
    // nodes and drains; false on a parse error.
    bool load(const std::string& body);
    // A DEF node of the loaded world.
    YpNode* node(const char* name);
    // Journals every event the field sends, as "<name>.<field>=<value>".
    void watch(YpNode* node, const char* field);

    std::vector<std::string> journalLines();
    void clearJournal();
    void note(const std::string& line);

    TestHost host;
    YpTransactionManager manager;
    YpBindStacks stacks;
    YpRenderAction renderAction;
    // What nodes make render objects through (none unless a test sets it).
    YpRenderAction* nodeRenderAction = nullptr;
    YpGroup* root = nullptr;
    std::atomic<int> redraws{0};
    float detailFigure = 0;

private:
    std::mutex mutex_;
    YpTime eventTime_;
    int64_t clock_ = 0;
    bool inCascade_ = false;
    std::vector<std::string> journal_;
    std::map<YpField*, std::string> watched_;
    std::unique_ptr<Parse> parse_;
};

// A leaf that journals what traversals do to it and keeps a live count.
class MarkNode : public YpNode {
public:
    MarkNode(NodeScene* scene, const char* name, uint32_t flags = 0);
    void render(YpRenderAction*) override { scene_->note(std::string("render ") + name_); }
    void traverseFlagged(YpRenderAction*, uint32_t) override {
        scene_->note(std::string("flagged ") + name_);
    }
    void pick(YpPickAction*) override { scene_->note(std::string("pick ") + name_); }
    void processPointer(YpPointerAction*) override {
        scene_->note(std::string("pointer ") + name_);
    }
    void collide(YpCollisionAction*) override { scene_->note(std::string("collide ") + name_); }
    void computeBoundingBox(YpBox3f& b) override { b.extendBy(box); }
    uint32_t getContentFlags() override { return flags_; }
    void setLive(int flag) override { live += flag ? 1 : -1; }
    int isLive() override { return live > 0; }

    YpBox3f box;
    int live = 0;

private:
    NodeScene* scene_;
    const char* name_;
    uint32_t flags_;
};

// Render action that journals the calls nodes make.
class RecordingRenderAction : public YpRenderAction {
public:
    explicit RecordingRenderAction(NodeScene* scene) : scene_(scene) {}
    YpRenderLight* addDirectionalLight(YpDirectionalLight* light) override;
    YpRenderLight* addPointLight(YpPointLight* light) override;
    void removeLight(YpRenderLight* light) override;
    void pushMatrix(const KqrMatrix& m) override;
    void setFog(int kind, const float colour[3], float range) override;
    void disableFog() override;

private:
    NodeScene* scene_;
};

// Pick, pointer and collision traversals that let everything through and
// journal what nodes ask of them.
class RecordingPick : public YpPickAction {
public:
    explicit RecordingPick(NodeScene* scene) : scene_(scene) {}
    int getMode() const override { return mode; }
    int pickBoundingBox(const YpBox3f&) override { return 1; }
    void pushMatrix(const KqrMatrix& m) override { matrices.push_back(m * matrices.back()); }
    void popMatrixFast() override { matrices.pop_back(); }
    void pushPath(YpNode*, int) override {}
    void popPath() override {}
    YpCamera* getCamera() override { return scene_->getCamera(); }
    const KqrMatrix& getMatrix() override { return matrices.back(); }
    int mode = kPickRender;
    std::vector<KqrMatrix> matrices{KqrMatrix()};

private:
    NodeScene* scene_;
};

class RecordingPointer : public YpPointerAction {
public:
    explicit RecordingPointer(NodeScene* scene) : scene_(scene) {}
    void pushMatrix(const KqrMatrix& m) override { matrices.push_back(m * matrices.back()); }
    void popMatrix() override { matrices.pop_back(); }
    void pushPath(YpNode*, int) override {}
    void popPath() override {}
    YpCamera* getCamera() override { return scene_->getCamera(); }
    const KqrMatrix& getMatrix() override { return matrices.back(); }
    std::vector<KqrMatrix> matrices{KqrMatrix()};

private:
    NodeScene* scene_;
};

// Field helpers by name.
void sendBool(YpNode* node, const char* field, bool value);
void sendFloat(YpNode* node, const char* field, float value);
void sendInt(YpNode* node, const char* field, int32_t value);
void sendString(YpNode* node, const char* field, const char* value);
void sendVec3(YpNode* node, const char* field, float x, float y, float z);
void sendNodes(YpNode* node, const char* field, std::vector<YpNode*> nodes);
void sendNode(YpNode* node, const char* field, YpNode* value);
// An MF eventIn of plain elements: the values laid out as the field keeps
// them (MFInt32 as ints, MFVec3f as three floats an element, ...).
template <class T>
void sendList(YpNode* node, const char* field, const std::vector<T>& values, int perElement = 1);
bool boolOf(YpNode* node, const char* field);
std::vector<YpNode*> nodesOf(YpNode* node, const char* field);

template <class T>
void sendList(YpNode* node, const char* field, const std::vector<T>& values, int perElement) {
    ypMFSetValueAsEventIn(fieldOf(node, field), node->getFieldBlock(), fieldIndex(node, field),
                          int(values.size()) / perElement, values.data());
}
