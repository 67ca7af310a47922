/*
 * Checks how a Group applies child events, passes on liveness, registers itself as a holder and
 * derives its box. Child events are gathered during a cascade and take effect together afterwards,
 * so a test sends them in scene.cascade and calls scene.drain before it reads the new list. Until
 * then traversals see the old children. Liveness and holder registration follow the applied list,
 * and routes from children_changed receive the resulting lists.
 */
#include "NodeTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> names(const std::vector<YpNode*>& nodes) {
    std::vector<std::string> out;
    // A null node or one without a DEF name shows as "?", so a wrong list still prints instead of
    // crashing.
    for (YpNode* n : nodes) out.push_back(n && n->getDefName() ? n->getDefName() : "?");
    return out;
}

}  // namespace

TEST(YpGroupTest, ChildEventsOfOneCascadeApplyTogetherAfterIt) {
    struct Event {
        const char* field;
        std::vector<const char*> nodes;
    };
    struct Case {
        const char* name;
        std::vector<const char*> before;
        std::vector<Event> events;
        std::vector<std::string> after;
        // What routes from children_changed receive, in order.
        std::vector<std::string> sent;
    } cases[] = {
        {"addChildren twice the same node", {}, {{"addChildren", {"A", "A"}}}, {"A"}, {"[ A ]"}},
        {"removeChildren takes the first equal entry",
         {"A", "B", "C", "B"},
         {{"removeChildren", {"B"}}},
         {"A", "C", "B"},
         {"[ A C B ]"}},
        {"children then addChildren",
         {},
         {{"children", {"A"}}, {"addChildren", {"B"}}},
         {"A", "B"},
         {"[ A ]", "[ A B ]"}},
        {"children alone", {"B"}, {{"children", {"A"}}}, {"A"}, {"[ A ]"}},
        {"addChildren then children",
         {},
         {{"addChildren", {"B"}}, {"children", {"A"}}},
         {"A"},
         {"[ A ]"}},
    };
    // Order within a cascade matters. A children event replaces the list, so an addChildren sent
    // before it is lost and only [ A ] goes out. Sent after it, addChildren extends the new list,
    // and the route sees [ A ] and then [ A B ]. Adding a node twice leaves one entry, and
    // removing B from A B C B takes only the first B.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeScene scene;
        ASSERT_TRUE(
            scene.load("DEF G Group {} DEF R Group {} "
                       "DEF A WorldInfo {} DEF B WorldInfo {} DEF C WorldInfo {}"));
        YpNode* group = scene.node("G");
        auto* probe = scene.node("R");
        std::vector<std::string> traversed;
        scene.cascade([&] {
            std::vector<YpNode*> before;
            for (const char* n : c.before) before.push_back(scene.node(n));
            sendNodes(group, "children", before);
        });
        // The starting list has to be in place before the route and the watch exist; otherwise it
        // would be received as an event too.
        scene.drain();
        // Routes (not only observers) must see the final list.
        ASSERT_EQ(YpNodeFields::addRoute(group->getFieldBlock(), fieldIndex(group, "children"),
                                         probe->getFieldBlock(), fieldIndex(probe, "children"), -1,
                                         false, false),
                  1);
        scene.watch(probe, "children");
        scene.cascade([&] {
            for (const Event& e : c.events) {
                std::vector<YpNode*> nodes;
                for (const char* n : e.nodes) nodes.push_back(scene.node(n));
                sendNodes(group, e.field, nodes);
            }
            int n = 0;
            // Read inside the cascade, after the events were sent, to catch a group that applies
            // them too early.
            YpNode* const* seen = static_cast<YpGroup*>(group)->getChildren(n);
            traversed = names(std::vector<YpNode*>(seen, seen + n));
        });
        scene.drain();
        std::vector<std::string> before(c.before.begin(), c.before.end());
        EXPECT_EQ(traversed, before) << "traversals see the old children during the cascade";
        EXPECT_EQ(names(nodesOf(group, "children")), c.after);
        std::vector<std::string> received;
        // Only journal lines with an "=" carry a value. The value is what stands between the "="
        // and the " after" that may follow it.
        for (const std::string& line : scene.journalLines())
            if (line.find('=') != std::string::npos)
                received.push_back(line.substr(line.find('=') + 1,
                                               line.find(" after") == std::string::npos
                                                   ? std::string::npos
                                                   : line.find(" after") - line.find('=') - 1));
        EXPECT_EQ(received, c.sent);
        // The last value the route delivered is the final list.
        EXPECT_EQ(names(nodesOf(probe, "children")), c.after);
    }
}

TEST(YpGroupTest, LivenessMovesAfterTheCascadeAndSharedChildrenStayLive) {
    NodeScene scene;
    ASSERT_TRUE(
        scene.load("DEF G Group { children [ DEF A Group {} DEF B Group {} ] } "
                   "DEF C Group {}"));
    auto* a = static_cast<YpGroup*>(scene.node("A"));
    auto* b = static_cast<YpGroup*>(scene.node("B"));
    auto* c = static_cast<YpGroup*>(scene.node("C"));
    scene.cascade([&] { c->setLive(0); });  // C only ever counted as a root
    EXPECT_TRUE(a->isLive());
    // Starts as true so that the check below fails if the cascade body never sets it.
    bool liveInCascade = true;
    scene.cascade([&] {
        // A leaves, C joins and B is in both the old and the new list. B must not end up dead when
        // the old children are released.
        sendNodes(scene.node("G"), "children", {b, c});
        liveInCascade = c->isLive();
    });
    scene.drain();
    EXPECT_FALSE(liveInCascade);
    EXPECT_FALSE(a->isLive());
    EXPECT_TRUE(b->isLive());
    EXPECT_TRUE(c->isLive());
}

TEST(YpGroupTest, ARoutedChildListRegistersTheGroupAsHolder) {
    NodeScene scene;
    ASSERT_TRUE(
        scene.load("DEF S Group { children DEF A WorldInfo {} } DEF G Group {} "
                   "ROUTE S.children_changed TO G.set_children"));
    YpNode* g = scene.node("G");
    YpNode* a = scene.node("A");
    // The list is sent to S alone; G receives it through the route, which must lead to the same
    // holder registration as a direct event.
    scene.cascade([&] { sendNodes(scene.node("S"), "children", {a}); });
    scene.drain();
    ASSERT_EQ(nodesOf(g, "children"), std::vector<YpNode*>{a});
    bool held = false;
    // The holder list is searched in full because S holds the same node, so G may stand at any
    // position.
    for (int i = 0; i < a->getNumHolders(); ++i) held |= a->getHolder(i) == g;
    EXPECT_TRUE(held);
    // Dropping it again must not leave the group behind as a holder.
    scene.cascade([&] { sendNodes(scene.node("S"), "children", {}); });
    scene.drain();
    for (int i = 0; i < a->getNumHolders(); ++i) EXPECT_NE(a->getHolder(i), g);
}

TEST(YpGroupTest, BoxesComeFromTheChildrenAndFollowTheirChanges) {
    NodeScene scene;
    ASSERT_TRUE(scene.load("DEF G Group { bboxSize 2 2 2 children DEF T Transform {} }"));
    auto* g = static_cast<YpGroup*>(scene.node("G"));
    YpNode* t = scene.node("T");
    MarkNode* mark = nullptr;
    scene.cascade([&] {
        mark = new MarkNode(&scene, "M");
        mark->box.extendBy(std::array<float, 3>{-1, -1, -1}.data());
        mark->box.extendBy(std::array<float, 3>{1, 1, 1}.data());
        static_cast<YpGroup*>(t)->appendChild(mark);
    });
    // The box comes from the mark inside the Transform, -1 to 1. The declared bboxSize of 2 would
    // give the same numbers here, so only the move below tells the two apart.
    const YpBox3f& box = g->getBoundingBox();
    EXPECT_FLOAT_EQ(box.min[0], -1);
    EXPECT_FLOAT_EQ(box.max[2], 1);
    scene.cascade([&] { sendVec3(t, "translation", 10, 0, 0); });
    // Moving the child by 10 shifts the box to 9..11. The change has to travel from T up to G and
    // drop G's cached box, or the old -1 would come back.
    EXPECT_FLOAT_EQ(g->getBoundingBox().min[0], 9);
    EXPECT_FLOAT_EQ(g->getBoundingBox2().max[0], 11);
}
