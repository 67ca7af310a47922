#pragma once
// A PROTO instance: its own copy of the body, wired to its interface fields
// through IS routes. The first root of the body represents the instance in
// every traversal.

#include <playercore/YpNode.h>

#include <vector>

class YpNodeType;

class YpProtoNode : public YpNode {
public:
    // Copies the type's body and routes and connects the IS mappings. A type
    // without body, or one whose instancing reaches this type again, gives an
    // instance without roots (warning 0x800006BC).
    YpProtoNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpProtoNode() override;

    // The factory of every PROTO type.
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    int getNumRoots() const { return int(roots_.size()); }
    YpNode* getRoot(int i) const;

    void render(YpRenderAction* action) override;
    int isTemplate() override;
    const YpGuid& getTypeGuid() const override { return kYpProtoNodeGuid; }
    int isOfType(const YpGuid& guid) override;
    YpNode* castTo(const YpGuid& guid) override;
    // Interface events always travel on along the IS routes.
    int eventInChanged(int) override { return 1; }
    void computeBoundingBox(YpBox3f& box) override;
    const YpBox3f& getBoundingBox() override;
    void computeBoundingBox2(YpBox3f& box) override;
    const YpBox3f& getBoundingBox2() override;
    uint32_t getContentFlags() override;
    void traverseFlagged(YpRenderAction* action, uint32_t mask) override;
    void pick(YpPickAction* action) override;
    int isSensorActive() override;
    int hasActiveSensorBelow() override;
    int isSensorEnabled() override;
    int hasEnabledSensorBelow() override;
    void collectBindables(YpBindStacks* stacks) override;
    void processPointer(YpPointerAction* action) override;
    void collide(YpCollisionAction* action) override;
    void setLive(int flag) override;
    int isLive() override;
    void invalidateCache() override;
    int notifySubtree(int) override { return 0; }
    YpNode* instantiateChildren(YpExecutionContext* scene, YpSceneLoader* loader) override;
    void initializeSubtree(YpExecutionContext* scene) override;

    int isProtoInstance() override { return 1; }
    void childChanged(uint32_t mask, YpNode* child) override;
    void nodeDestroyed(YpNode* node) override;
    void letGo(YpNode* node) override;
    void replaceNode(YpNode* oldNode, YpNode* newNode) override;
    // A materialised root replaces its template in the root list.
    void replaceRoot(YpNode* oldRoot, YpNode* newRoot);

private:
    void copyBody(YpNodeType* type);
    void connectIsEntries(YpNodeType* type, class YpCopyMap& map);
    YpNode* first() const { return roots_.empty() ? nullptr : roots_[0]; }
    bool heldOnlyForScripts(YpNode* child);

    std::vector<YpNode*> roots_;
};
