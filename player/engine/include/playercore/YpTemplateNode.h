#pragma once
// The node the parser builds for every node of a world: a field block in
// declaration order and nothing else. Materialising it asks its type for the
// real node, which takes over the block, the name and the holders; until the
// type is resolved (an EXTERNPROTO still loading) the template stays.

#include <playercore/YpNode.h>
#include <playercore/YpSceneLoader.h>

#include <memory>
#include <unordered_map>

// Template node → its copy, for one instancing: a node reached twice through
// DEF/USE is copied once.
class YpCopyMap {
public:
    YpNode* find(YpNode* templ) const;
    void add(YpNode* templ, YpNode* copy) { map_[templ] = copy; }

private:
    std::unordered_map<YpNode*, YpNode*> map_;
};

class YpTemplateNode : public YpNode {
public:
    // A template with a block in declaration order (null type: none).
    explicit YpTemplateNode(YpNodeType* type);
    // A Script's template, whose block is built at the end of its body.
    YpTemplateNode(YpNodeType* type, std::nullptr_t noBlock);
    ~YpTemplateNode() override;

    // Builds the block now (Scripts: after their declarations).
    void buildFieldBlock();
    // A use of a PROTO inside its own body: the body must not keep its own
    // type alive, so this template does not hold it.
    void releaseType();

    void render(YpRenderAction*) override {}
    void setLive(int flag) override { liveCount_ += flag ? 1 : -1; }
    int isLive() override { return liveCount_ > 0; }
    // Materialises: the real node, or this template while the type waits.
    YpNode* instantiateChildren(YpExecutionContext* scene, YpSceneLoader* loader) override;
    void initializeSubtree(YpExecutionContext*) override {}
    void childChanged(uint32_t, YpNode*) override {}

    YpNode* getReplacement() const { return replacement_; }
    // The scene loader this template counts in while its type loads.
    void setWaitingLoader(YpSceneLoader* loader);

    // A copy of a template graph (each PROTO instance gets its own body).
    static YpNode* copy(YpNode* templ, YpCopyMap& map);

    // Deepest nesting of nodes that instancing follows; deeper graphs are
    // refused by the parser.
    static constexpr int kMaxDepth = 1000;

private:
    YpNode* replacement_ = nullptr;
    int liveCount_ = 0;
    std::shared_ptr<YpSceneLoader::Link> waitingLoader_;
};
