/*
 * Checks how scripts see scene nodes: reading fields by name, sending events by assignment, and
 * holding references. NodeWorld puts two nodes into a sandbox as the globals `thing` and `leaf`.
 * The scripts act on those globals, and the tests then look at the nodes from the C++ side through
 * their recorded events, field text and reference count.
 */
#include "ScriptSandbox.h"
#include "ScriptTestNodes.h"

#include <playerscript/ScriptNodes.h>

#include <playercore/YpMFields.h>
#include <playercore/YpSFields.h>

#include <gtest/gtest.h>

namespace {

// A node with one field of each kind, and an empty one to put in lists.
struct NodeWorld {
    // The members are already built when this body runs, so the nodes exist before they are
    // pushed. The start values differ from zero and false so that a read which misses the field
    // shows up.
    NodeWorld() {
        thing->as<YpSFVec3f>("translation").value[0] = 1;
        thing->as<YpSFFloat>("radius").value = 2;
        thing->as<YpSFBool>("isActive").value = 1;
        sandbox.heap.protect([this](duk_context* ctx) {
            ScriptNodes::push(ctx, thing.get());
            duk_put_global_string(ctx, "thing");
            ScriptNodes::push(ctx, leaf.get());
            duk_put_global_string(ctx, "leaf");
        });
    }
    // Declared first because both nodes are created with its address.
    TestScene scene;
    TestNodePtr thing = makeNode(&scene, "Thing",
                                 {{"translation", kYpSFVec3f, kYpKindExposedField},
                                  {"set_scale", kYpSFFloat, kYpKindEventIn},
                                  {"radius", kYpSFFloat, kYpKindField},
                                  {"isActive", kYpSFBool, kYpKindEventOut},
                                  {"children", kYpMFNode, kYpKindExposedField}});
    TestNodePtr leaf = makeNode(&scene, "Leaf", {});
    // Declared last, so it is destroyed first and the heap drops its node references while the
    // nodes and the scene still exist.
    ScriptSandbox sandbox;
};

// A plain field and an eventOut can be read, but an eventIn reads as undefined, just like a name
// the node does not have.
TEST(ScriptNodesTest, FieldsReadByName) {
    NodeWorld w;
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {
        {"thing.translation", "1 0 0"},
        {"thing.translation_changed", "1 0 0"},
        {"thing.radius", "2"},
        {"thing.isActive", "true"},
        {"typeof thing.set_scale", "undefined"},
        {"typeof thing.nothing", "undefined"},
        {"'translation' in thing && !('nothing' in thing)", "true"},
        {"thing.children.length", "0"},
        {"thing instanceof SFNode", "true"},
        {"String(leaf)", "Leaf { }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(w.sandbox.eval(c.code), c.expected);
    }
}

TEST(ScriptNodesTest, WritingAFieldSendsItToTheNode) {
    NodeWorld w;
    const int translation = w.thing->index("translation"), scale = w.thing->index("set_scale"),
              children = w.thing->index("children");
    // The events column lists the field indexes the node must receive, in order. `translation` and
    // `set_translation` share one index, and a write that throws must deliver nothing.
    const struct {
        const char* code;
        const char* result;
        std::vector<int> events;
    } cases[] = {
        {"thing.translation = new SFVec3f(4, 5, 6); thing.translation", "4 5 6", {translation}},
        {"thing.set_translation = new SFVec3f(7, 8, 9); thing.translation", "7 8 9", {translation}},
        {"thing.set_scale = '3'", "3", {scale}},
        {"thing.children = new MFNode(leaf, null); thing.children.length", "2", {children}},
        {"thing.radius = 1", "TypeError: Thing has no eventIn 'radius'", {}},
        {"thing.isActive = false", "TypeError: Thing has no eventIn 'isActive'", {}},
        {"thing.nothing = 1", "TypeError: Thing has no eventIn 'nothing'", {}},
        {"thing.translation = 5", "TypeError: SFVec3f expected", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The cases share one node, whose event list only grows, so it is emptied before each
        // case.
        w.thing->events.clear();
        EXPECT_EQ(w.sandbox.eval(c.code), c.result);
        EXPECT_EQ(w.thing->events, c.events);
    }
    // The script's own result above is the assigned string '3'. This shows that the node got it as
    // a number.
    EXPECT_EQ(w.thing->text("set_scale"), "3");
    EXPECT_EQ(w.thing->as<YpMFNode>("children").get1Value(0), w.leaf.get());
}

TEST(ScriptNodesTest, ARefusedValueIsPutBack) {
    NodeWorld w;
    // With this flag the node still records the event but returns 0 from eventInChanged(), so one
    // event is expected along with the old value 1 0 0.
    w.thing->refuse = true;
    w.sandbox.eval("thing.translation = new SFVec3f(0, 9, 0)");
    EXPECT_EQ(w.thing->events.size(), 1u);
    EXPECT_EQ(w.thing->text("translation"), "1 0 0");
}

TEST(ScriptNodesTest, ScriptObjectsHoldTheirNodes) {
    TestScene scene;
    TestNodePtr node = makeNode(&scene, "Held", {});
    {
        // The inner scope ends the heap before the last check of the count.
        ScriptSandbox sandbox;
        sandbox.heap.protect([&](duk_context* ctx) {
            ScriptNodes::push(ctx, node.get());
            duk_put_global_string(ctx, "held");
        });
        sandbox.eval("var copies = [held, new MFNode(held, held)];");
        // Only a lower bound is checked, as the number of references the script objects take
        // between them is left open.
        EXPECT_GT(node->getRefCount(), 1);
        // Both globals have to go, since the array and its list also reach the node. eval() ends
        // with releaseDroppedNodes(), so the count can be checked right after it.
        sandbox.eval("held = null; copies = null;");
        EXPECT_EQ(node->getRefCount(), 1) << "objects nothing reaches give their node back";
        sandbox.eval("var again = new MFNode(); again[0] = null;");
        // The node is handed to the heap again and left reachable, so that only the heap's
        // destruction can return this reference.
        sandbox.heap.protect([&](duk_context* ctx) {
            ScriptNodes::push(ctx, node.get());
            duk_put_global_string(ctx, "kept");
        });
    }
    EXPECT_EQ(node->getRefCount(), 1) << "the heap's end gives back what it still held";
}

}  // namespace
