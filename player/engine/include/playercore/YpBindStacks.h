#pragma once
// The per-scene stacks of bindable nodes, one per bindable kind: the node on
// top of a stack is the one in effect. The scene manager owns them, fills the
// bottom of every stack with a default node, drives the initial binding of a
// loaded world and reads the tops.

#include <memory>
#include <vector>

class YpBindableNode;
class YpExecutionContext;

class YpBindStacks {
public:
    // Bind type indices, fixed for every scene.
    enum BindType {
        kBackground,
        kFog,
        kViewpoint,
        kCameraLocus,
        kAvatarLocus,
        kNavigationInfo,
        kFrontToBackGroup,
        kNumBindTypes
    };
    // Reasons passed to onBound and onUnbound.
    enum Reason { kReasonSetBind = 1, kReasonUnbound = 2, kReasonReleased = 3, kReasonInitial = 4 };

    // The scene makes the default nodes (createBuiltinNode).
    explicit YpBindStacks(YpExecutionContext* scene);
    ~YpBindStacks();
    YpBindStacks(const YpBindStacks&) = delete;
    YpBindStacks& operator=(const YpBindStacks&) = delete;

    // Registers the seven kinds in index order (run when a scene is set up).
    void initializeTypes();
    // Makes the kind's stack when the scene has none yet, with a default node
    // of the type name bound at its bottom (no stack entry when the scene
    // cannot make one).
    void registerType(int bindType, const char* typeName);

    // Pushes a live node (the old top is told); 1 when done.
    int bind(YpBindableNode* node, int initial);
    // Takes the node out; when it was on top the node below is bound. The
    // default node alone at the bottom stays.
    void unbind(YpBindableNode* node);
    // The node's last reference is going: as unbind, also while disabled and
    // without telling the removed node.
    void remove(YpBindableNode* node);

    // Initial binding: while collecting, the first live node offered per
    // kind goes on top without notices; finishing tells the tops.
    void setCollecting(int flag) { collecting_ = flag != 0; }
    void offerInitial(YpBindableNode* node);
    void finishInitialBinding();

    // Null for a kind without stack or with an empty one.
    YpBindableNode* getTop(int bindType) const;
    YpBindableNode* getBoundCameraLocus() const { return getTop(kCameraLocus); }
    int getStackSize(int bindType) const;
    // Cleared while the scene manager is being destroyed: requests are ignored.
    void setEnabled(int flag) { enabled_ = flag != 0; }
    // Releases the default nodes and frees every stack.
    void clear();

private:
    using Stack = std::vector<YpBindableNode*>;
    Stack* stackOf(YpBindableNode* node) const;

    YpExecutionContext* scene_;
    std::vector<std::unique_ptr<Stack>> stacks_;
    bool collecting_ = false;
    bool enabled_ = true;
};
