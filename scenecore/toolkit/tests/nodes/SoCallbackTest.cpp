// Callback nodes: the function sees every action that reaches the node,
// both stages of a write, and asks separators to cache.

#include "NodeTestSupport.h"

#include <scenecore/SoCallback.h>
#include <scenecore/SoGLCacheContextElement.h>

#include <string>

namespace {

// Applies several actions to callback nodes and records the type name of each action the function
// is given. The function reaches its log through the data pointer set on the node, so that vector
// has to outlive the applies. A second test brackets a callback node with two helper nodes to see
// what it adds to the automatic cache bits.
class SoCallbackTest : public NodeTest {};

void logAction(void* data, SoAction* action) {
    static_cast<std::vector<std::string>*>(data)->push_back(
        action->getTypeId().getName().getString());
}

}  // namespace

TEST_F(SoCallbackTest, TheFunctionSeesEveryActionAndBothStagesOfAWrite) {
    auto* node = new SoCallback;
    node->ref();
    std::vector<std::string> seen;
    node->setCallback(logAction, &seen);
    SoCallbackAction callback;
    callback.apply(node);
    SoGetBoundingBoxAction box(SbViewportRegion(10, 10));
    box.apply(node);
    SoSearchAction search;
    search.setNode(node);
    search.apply(node);
    EXPECT_NE(search.getPath(), nullptr);
    // One write adds two entries to the log, because the action passes over the node once to count
    // references and once to write.
    writeScene(node);
    EXPECT_EQ(seen, (std::vector<std::string>{"SoCallbackAction", "SoGetBoundingBoxAction",
                                              "SoSearchAction", "SoWriteAction", "SoWriteAction"}));

    // A copy calls the same function.
    seen.clear();
    auto* copy = static_cast<SoCallback*>(node->copy());
    copy->ref();
    callback.apply(copy);
    EXPECT_EQ(seen, std::vector<std::string>{"SoCallbackAction"});
    copy->unref();
    node->unref();
}

TEST_F(SoCallbackTest, RenderingItAsksForACache) {
    SoSeparator* root = readScene("#Ostrel V2.1 ascii\nSeparator { Callback {} }");
    ASSERT_NE(root, nullptr);
    int bits = -1;
    // Clears the bits just before the callback node, so that the value read after it holds nothing
    // left by earlier nodes.
    root->insertChild(new FnNode([](SoGLRenderAction* a) {
                          SoGLCacheContextElement::resetAutoCacheBits(a->getState());
                      }),
                      0);
    root->addChild(new FnNode([&](SoGLRenderAction* a) {
        bits = SoGLCacheContextElement::resetAutoCacheBits(a->getState());
    }));
    renderRecorded(root);
    EXPECT_EQ(bits, SoGLCacheContextElement::DO_AUTO_CACHE);
    root->unref();
}
