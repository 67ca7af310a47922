/*
 * Checks the work that walks a graph of nodes: writing it as text, notifying and initialising a
 * subtree, replacing the parser's templates by real nodes, and searching for ancestors. The graphs
 * are either parsed from short worlds or built by hand from Counted nodes. Many of them share
 * nodes or contain cycles, since each walk has to end and treat shared nodes properly. Cycles of
 * references are cut again before the test ends, because such nodes would keep each other alive.
 */
#include "GraphTestSupport.h"

#include <playercore/YpTemplateNode.h>

#include <gtest/gtest.h>

namespace {

// Goes through the static function, so node may be null and is then written as NULL.
std::string writeNode(YpNode* node) {
    return written([&](std::FILE* f) { YpNode::writeNodeOrNull(f, node, 0, 2); });
}

// A node of two SFNode fields that counts what reaches it.
class Counted : public YpNode {
public:
    static YpNodeType* pairType() {
        // One type serves all Counted nodes. The reference taken here is never given back, so the
        // type outlives each node that uses it.
        static YpNodeType* type = [] {
            auto* t = new YpNodeType("Pair", false);
            t->ref();
            t->addField("a", kYpSFNode, kYpKindExposedField);
            t->addField("b", kYpSFNode, kYpKindExposedField);
            return t;
        }();
        return type;
    }
    // Takes the first reference itself, so whoever creates a node must call unref once. The
    // journal and the name are kept as plain pointers and must outlive the node.
    explicit Counted(std::vector<std::string>* journal = nullptr, const char* name = "")
        : YpNode(YpNodeFields::create(pairType()), pairType(), nullptr),
          journal_(journal),
          name_(name) {
        ref();
    }
    void hold(int field, YpNode* child) {
        static_cast<YpSFNode*>(getField(field))->setValue(child, this);
        // The writer leaves out fields still marked as default, so without this the child would
        // not appear in the text. It also applies to a null child: the field then counts as
        // changed and is empty.
        getFieldBlock()->setDefault(field, false);
    }
    int notifySubtree(int value) override {
        ++notified;
        // The base class carries the walk on to the children. Without this call only the first
        // node would be counted.
        return YpNode::notifySubtree(value);
    }
    void initialize(YpExecutionContext*) override {
        if (journal_) journal_->push_back(name_);
    }
    int notified = 0;

private:
    std::vector<std::string>* journal_;
    const char* name_;
};

}  // namespace

TEST(YpNodeTest, TheWriterWritesChangedFieldsAndSharedNodesOnce) {
    Parse p(
        world("Group {}\n"
              "Transform { translation 1 2 3 children [ DEF S Shape {} USE S Shape {} ] }"));
    ASSERT_EQ(p.result, 0);
    EXPECT_EQ(writeNode(p.root(0)), "Group { }");
    EXPECT_EQ(writeNode(nullptr), "NULL");
    const std::string text = writeNode(p.root(1));
    // The first S is written with DEF and the second as USE, while the unnamed Shape is written in
    // full. Fields follow the order of the type, not of the source, so children come before
    // translation.
    EXPECT_EQ(text,
              "Transform {\n"
              "  children [\n"
              "    DEF S Shape { },\n"
              "    USE S,\n"
              "    Shape { },\n"
              "  ]\n"
              "  translation 1 2 3\n"
              "}");
    // Only the Transform was written, so it is root 0 of the second world. Writing it again must
    // give the same text.
    Parse again(world(text));
    EXPECT_EQ(again.result, 0);
    EXPECT_EQ(writeNode(again.root(0)), text);
}

TEST(YpNodeTest, TheWriterEndsOnCycles) {
    Parse p(world("DEF S Script { field SFNode me USE S }"));
    ASSERT_EQ(p.result, 0);
    EXPECT_EQ(writeNode(p.root(0)), "DEF S Script {\n  field SFNode me USE S\n}");
    fieldAs<YpSFNode>(p.root(0), "me")->setValue(nullptr, p.root(0));  // the collector's work

    auto* a = new Counted;
    auto* b = new Counted;
    a->hold(0, b);
    b->hold(0, a);
    b->hold(1, b);
    // Inside b both fields lead to nodes that are still being written, a and b itself. Neither has
    // a name for USE, so NULL ends the recursion.
    EXPECT_EQ(writeNode(a), "Pair {\n  a Pair {\n    a NULL\n    b NULL\n  }\n}");
    // An unnamed node met again outside itself is written in full.
    auto* c = new Counted;
    auto* leaf = new Counted;
    c->hold(0, leaf);
    c->hold(1, leaf);
    EXPECT_EQ(writeNode(c), "Pair {\n  a Pair { }\n  b Pair { }\n}");
    // Cutting b's links to a and to itself leaves a chain that the unref calls can release.
    b->hold(0, nullptr);
    b->hold(1, nullptr);
    for (Counted* n : {a, b, c, leaf}) n->unref();
}

TEST(YpNodeTest, NotifySubtreeReachesEachNodeOncePerWalk) {
    auto* root = new Counted;
    auto* left = new Counted;
    auto* right = new Counted;
    auto* leaf = new Counted;
    root->hold(0, left);
    root->hold(1, right);
    left->hold(0, leaf);
    right->hold(0, leaf);
    leaf->hold(0, root);  // a cycle back to the top
    EXPECT_EQ(root->notifySubtree(1), 2);
    // The leaf is reachable through left and right, yet it is told once, and its link back to root
    // does not start a second round.
    EXPECT_EQ(leaf->notified, 1);
    EXPECT_EQ(root->notified, 1);
    root->notifySubtree(1);
    // The mark of a visit lasts for one walk only. If it stayed set, the second walk would not
    // reach the leaf.
    EXPECT_EQ(leaf->notified, 2);
    leaf->hold(0, nullptr);
    for (Counted* n : {root, left, right, leaf}) n->unref();
}

TEST(YpNodeTest, InitializeSubtreeRunsChildrenFirstAndOnlyOnce) {
    std::vector<std::string> journal;
    auto* root = new Counted(&journal, "root");
    auto* child = new Counted(&journal, "child");
    root->hold(0, child);
    root->hold(1, child);
    root->initializeSubtree(nullptr);
    root->initializeSubtree(nullptr);
    // The child sits in both fields and the walk is run twice, but each node is entered once. A
    // child comes before its parent, which may rely on it when its own turn comes.
    EXPECT_EQ(journal, (std::vector<std::string>{"child", "root"}));
    root->unref();
    child->unref();
}

TEST(YpNodeTest, MaterialisingKeepsDefUseSharingAndHolders) {
    Parse p(
        world("Group { children [ DEF S Shape {} USE S ] }\n"
              "DEF C Script { field SFNode me USE C }"));
    ASSERT_EQ(p.result, 0);
    YpNode* templ = p.root(0);
    // The root list drops the template when the real node takes its place. This reference keeps it
    // alive, so that its replacement pointer and count can be checked.
    templ->ref();
    Instanced w(p);
    YpNode* group = w.nodes[0];
    EXPECT_NE(group, templ);
    EXPECT_EQ(static_cast<YpTemplateNode*>(templ)->getReplacement(), group);
    EXPECT_EQ(templ->getRefCount(), 1) << "nothing holds the template any more";
    templ->unref();
    EXPECT_FALSE(group->isTemplate());
    EXPECT_EQ(p.parser->getRoots().get1Value(0), group) << "the root list holds the new node";
    auto* children = fieldAs<YpMFNode>(group, "children");
    YpNode* shape = children->get1Value(0);
    EXPECT_EQ(children->get1Value(1), shape);
    EXPECT_FALSE(shape->isTemplate());
    EXPECT_STREQ(shape->getDefName(), "S");
    EXPECT_EQ(shape->getNumHolders(), 3) << "twice by the group, once by the DEF table";
    int byGroup = 0;
    for (int i = 0; i < shape->getNumHolders(); ++i) byGroup += shape->getHolder(i) == group;
    EXPECT_EQ(byGroup, 2);

    YpNode* script = w.nodes[1];
    EXPECT_FALSE(script->isTemplate());
    EXPECT_FALSE(script->isProtoInstance()) << "a Script is no PROTO instance";
    // The self-reference has to lead to the new script, not to the template it was parsed as.
    EXPECT_EQ(fieldAs<YpSFNode>(script, "me")->getValue(), script);
    // The script holds a reference to itself, so its count could not reach zero while this link
    // stands.
    fieldAs<YpSFNode>(script, "me")->setValue(nullptr, script);
}

TEST(YpNodeTest, AncestorsThroughHoldersSurviveCycles) {
    YpNode top, middle, bottom;
    top.ref();
    middle.ref();
    bottom.ref();
    middle.addHolder(&top);
    bottom.addHolder(&middle);
    top.addHolder(&bottom);  // a DEF/USE cycle
    EXPECT_EQ(bottom.hasAncestor(&top), 1);
    YpNode stranger;
    // A search that finds nothing has to go round the whole ring, from bottom to middle to top and
    // back, and still end.
    EXPECT_EQ(bottom.hasAncestor(&stranger), 0);
    // The guard bit marks nodes on the current search path. Left set, it would make the next
    // search turn back too early.
    EXPECT_EQ(bottom.getFlags() & YpNode::kAncestorGuard, 0);
    // Holders are plain pointers to nodes on the stack. They are removed before the nodes go out
    // of scope, so that none is left pointing to a destroyed one.
    middle.removeHolder(&top);
    bottom.removeHolder(&middle);
    top.removeHolder(&bottom);
}
