// Path switches: children visited only when reached along a given path.

#include "NodeTestSupport.h"

#include <scenecore/SoPathSwitch.h>

namespace {

class SoPathSwitchTest : public NodeTest {};

}  // namespace

TEST_F(SoPathSwitchTest, OnlyTheMatchingRouteShowsTheChildren) {
    // One path switch shared under two groups; the path names the second.
    SoSeparator* root = readScene(
        "#Ostrel V2.1 ascii\n"
        "Separator { DEF G0 Group { DEF P PathSwitch { DEF C Callback {} } } "
        "DEF G1 Group { USE P } }");
    ASSERT_NE(root, nullptr);
    auto* node = findNode<SoPathSwitch>(root);
    VisitLog log(root, nullptr, SoGLRenderAction::getClassTypeId());

    // Null path: nothing.
    renderRecorded(root);
    EXPECT_EQ(log.text(), "");

    // Empty path: everywhere, like a group.
    auto* empty = new SoPath;
    node->path.setValue(empty);
    renderRecorded(root);
    EXPECT_EQ(log.text(), "C C");

    // Root → G1: only under the second group.
    auto* path = new SoPath(root);
    path->append(1);
    node->path.setValue(path);
    log.visits.clear();
    renderRecorded(root);
    EXPECT_EQ(log.text(), "C");
    // The path holds the scene that holds the node.
    node->path.setValue(nullptr);
    root->unref();
}
