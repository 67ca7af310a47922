/*
 * Reads script nodes from VRML text and checks that the fields they declare keep their order,
 * access and values when written, copied or used in a prototype body. The built-in fields url,
 * mustEvaluate and directOutput have indexes 0 to 2, and declared fields follow from 3 in the
 * order of the text. The node lists filled by a read hold the references, so truncating a list and
 * running the queues lets its nodes go. The last test covers scripts whose node fields point to
 * themselves or to a node above them.
 */
#include <scenecore/SoInput.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvHeldAncestors.h>
#include <scenecore/ZvScript.h>

#include <FieldTestSupport.h>
#include <ToolkitTestSupport.h>

#include "VrmlTestSupport.h"

#include <string>

// `leaf` and `script` are borrowed from `nodes` and must not be used once TearDown has emptied
// that list.
class ZvScriptTest : public VrmlTest {
protected:
    void SetUp() override {
        // Declarations and built-in fields interleaved, url before and after them.
        const std::string text =
            "DEF X TestLeaf {}\n"
            "DEF S Script {\n"
            "  url \"javascript: function go(v) { out = 1; }\"\n"
            "  eventIn SFBool go\n"
            "  eventOut SFInt32 out\n"
            "  mustEvaluate TRUE\n"
            "  field SFNode n USE X\n"
            "  field SFInt32 k 3\n"
            "  directOutput TRUE\n"
            "}\n";
        ZvFileContext context;
        SoInput in;
        in.setBuffer(text.data(), text.size());
        // A failed assertion in SetUp keeps the test body from running, so the tests can use
        // `leaf` and `script` without checking them.
        ASSERT_EQ(ZvDB::readAll(&in, &context, nodes), 1);
        // The two nodes at the top level, X and S. The USE of X inside the Script adds no third
        // entry.
        ASSERT_EQ(nodes.getLength(), 2);
        leaf = static_cast<TestLeaf*>(nodes[0]);
        script = static_cast<ZvScript*>(nodes[1]);
        runQueues();
    }
    void TearDown() override {
        nodes.truncate(0);
        runQueues();
    }

    // Finds a field by name among the built-in and the declared ones. The result is -1 for an
    // unknown name, which must not be passed on to getField.
    int indexOf(const char* name) const {
        const SoFieldData* data = script->getFieldData();
        for (int i = 0; i < data->getNumFields(); ++i)
            if (data->getFieldName(i) == name) return i;
        return -1;
    }

    SoNodeList nodes;
    TestLeaf* leaf = nullptr;
    ZvScript* script = nullptr;
};

TEST_F(ZvScriptTest, DeclarationsAndFieldsReadInAnyOrder) {
    const SoFieldData* data = script->getFieldData();
    ASSERT_EQ(data->getNumFields(), 7);
    // The order differs from that of the text: the built-in fields come first although `go` and
    // `out` were declared before mustEvaluate was set. The access of a declared field follows the
    // keyword of its declaration.
    struct Case {
        const char* name;
        ZvNode::FieldAccess access;
    } cases[] = {
        {"url", ZvNode::EXPOSED_FIELD},
        {"mustEvaluate", ZvNode::FIELD},
        {"directOutput", ZvNode::FIELD},
        {"go", ZvNode::EVENT_IN},
        {"out", ZvNode::EVENT_OUT},
        {"n", ZvNode::FIELD},
        {"k", ZvNode::FIELD},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(data->getFieldName(i), SbName(cases[i].name));
        EXPECT_EQ(script->getFieldAccess(data->getField(script, i)), cases[i].access);
    }
    EXPECT_EQ(script->url.getNum(), 1);
    EXPECT_TRUE(script->mustEvaluate.getValue());
    EXPECT_TRUE(script->directOutput.getValue());
    EXPECT_EQ(static_cast<SoSFInt32*>(data->getField(script, indexOf("k")))->getValue(), 3);
    // A field of another node is not this script's to grant access to, whatever its kind.
    EXPECT_EQ(script->getFieldAccess(&leaf->value), ZvNode::NO_ACCESS);

    // The node field's value is a child that no traversal enters.
    EXPECT_EQ(childrenOf(script), (std::vector<SoNode*>{leaf}));
    ZvCountAction counter;
    counter.apply(script);
    // The leaf would count as one triangle if the action entered it.
    EXPECT_EQ(counter.getNumTriangles(), 0);
}

TEST_F(ZvScriptTest, WritesDeclarationsBeforeTheBuiltInFields) {
    const std::string text = written(script);
    const size_t go = text.find("eventIn");
    const size_t out = text.find("eventOut");
    // The type and the tab are part of the search text because the letter n alone would match much
    // earlier.
    const size_t node = text.find("SFNode\tn");
    const size_t url = text.find("url");
    ASSERT_NE(go, std::string::npos) << text;
    EXPECT_LT(go, out) << text;
    EXPECT_LT(out, node) << text;
    EXPECT_LT(node, url) << text;
    EXPECT_NE(text.find("mustEvaluate\tTRUE"), std::string::npos) << text;

    // Without a url no url line is written.
    auto* bare = new ZvScript;
    bare->ref();
    const std::string plain = written(bare);
    EXPECT_EQ(plain.find("url"), std::string::npos) << plain;
    // A built-in field left at its default is not written either.
    EXPECT_EQ(plain.find("mustEvaluate"), std::string::npos) << plain;
    bare->unref();
}

TEST_F(ZvScriptTest, CopyCarriesTheDeclarationsAndValues) {
    auto* copy = static_cast<ZvScript*>(script->copy());
    copy->ref();
    // Field data is asked of the copy itself: the set of fields differs from one script to
    // another, so it cannot be taken from the class.
    const SoFieldData* data = copy->getFieldData();
    ASSERT_EQ(data->getNumFields(), 7);
    EXPECT_EQ(data->getFieldName(6), SbName("k"));
    EXPECT_EQ(static_cast<SoSFInt32*>(data->getField(copy, 6))->getValue(), 3);
    // Index 3 is `go`, the first field after the three built-in ones.
    EXPECT_EQ(copy->getFieldAccess(data->getField(copy, 3)), ZvNode::EVENT_IN);
    EXPECT_EQ(copy->url[0], script->url[0]);
    EXPECT_TRUE(copy->mustEvaluate.getValue());
    copy->unref();
}

TEST_F(ZvScriptTest, DeclarationsInAPrototypeBodyMayBeMappedByIs) {
    const std::string text =
        "PROTO P [ eventIn SFBool set_on field SFInt32 start 5 ] {\n"
        "  Script { eventIn SFBool on IS set_on field SFInt32 k IS start }\n"
        "}\n"
        "P { start 7 }\n";
    ZvFileContext context;
    SoInput in;
    in.setBuffer(text.data(), text.size());
    SoNodeList read;
    ASSERT_EQ(ZvDB::readAll(&in, &context, read), 1);
    // The prototype's definition yields no node, only its use does.
    ASSERT_EQ(read.getLength(), 1);
    auto* use = static_cast<ZvNode*>(read[0]);
    SoNodeList body;
    // The sub-nodes of the use are the nodes of its body, here the one Script.
    use->getSubNodes(body);
    ASSERT_EQ(body.getLength(), 1);
    ASSERT_TRUE(body[0]->isOfType(ZvScript::getClassTypeId()));
    auto* copy = static_cast<ZvScript*>(body[0]);
    const SoFieldData* data = copy->getFieldData();
    // Three built-in fields and two declared ones, with `on` at 3 and `k` at 4.
    ASSERT_EQ(data->getNumFields(), 5);
    EXPECT_EQ(copy->getFieldAccess(data->getField(copy, 3)), ZvNode::EVENT_IN);
    // The value travels from the use through `start` to `k`, so the 7 given there replaces the
    // default of 5.
    EXPECT_EQ(static_cast<SoSFInt32*>(data->getField(copy, 4))->getValue(), 7);
}

TEST_F(ZvScriptTest, AScriptMayHoldItselfInItsOwnFields) {
    // Each read gets a file context of its own, and the nodes go into the caller's list, which
    // keeps them after the context is gone.
    auto readText = [](const std::string& text, SoNodeList& into) {
        ZvFileContext context;
        SoInput in;
        in.setBuffer(text.data(), text.size());
        return ZvDB::readAll(&in, &context, into);
    };
    SoNodeList read;
    {
        ErrorCapture errors;
        ASSERT_EQ(
            readText("DEF S Script { field SFNode self USE S field MFNode all [ USE S ] }", read),
            1);
        // The read has to be silent as well as successful, so any captured message becomes a
        // failure.
        for (const std::string& message : errors.messages) ADD_FAILURE() << message;
    }
    ASSERT_EQ(read.getLength(), 1);
    auto* self = static_cast<ZvScript*>(read[0]);
    runQueues();
    auto* single = static_cast<SoSFNode*>(self->getField("self"));
    auto* all = static_cast<SoMFNode*>(self->getField("all"));
    ASSERT_NE(single, nullptr);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(single->getValue(), self);
    ASSERT_EQ(all->getNum(), 1);
    EXPECT_EQ((*all)[0], self);
    // It holds itself without owning itself, and is never its own child.
    EXPECT_EQ(self->getRefCount(), 1);
    for (SoNode* child : childrenOf(self)) EXPECT_NE(child, self);

    // Written and read back, and copied, it still holds itself.
    const std::string text = written(self);
    EXPECT_NE(text.find("self\tUSE S"), std::string::npos) << text;
    SoNodeList again;
    ASSERT_EQ(readText(text, again), 1) << text;
    ASSERT_EQ(again.getLength(), 1);
    auto* reread = static_cast<ZvScript*>(again[0]);
    // The USE leads to the node just read, not to the one that was written.
    EXPECT_EQ(static_cast<SoSFNode*>(reread->getField("self"))->getValue(), reread);
    auto* copy = static_cast<ZvScript*>(ZvDB::copyNode(self, ZvDB::COPY_DEEP, FALSE));
    copy->ref();
    // The copy's field was redirected to the copy. Pointing at the source would tie the two scenes
    // together.
    EXPECT_EQ(static_cast<SoSFNode*>(copy->getField("self"))->getValue(), copy);
    EXPECT_EQ(copy->getRefCount(), 1);
    copy->unref();
    again.truncate(0);
    read.truncate(0);
    runQueues();

    // A Script may hold the group it sits in (it never traverses its node
    // fields); the group holding itself in its children stays refused.
    {
        ErrorCapture errors;
        SoNodeList below;
        ASSERT_EQ(readText("DEF G Group { children [ DEF O Group {} "
                           "Script { field SFNode g USE G field SFNode o USE O } ] }",
                           below),
                  1);
        for (const std::string& message : errors.messages) ADD_FAILURE() << message;
        ASSERT_EQ(below.getLength(), 1);
        auto* group = static_cast<ZvNode*>(below[0]);
        // The children are O and the Script. The USEs in the Script's fields add none to the
        // group.
        ASSERT_EQ(childrenOf(group).size(), 2u);
        SoNode* other = childrenOf(group)[0];
        auto* inner = static_cast<ZvScript*>(childrenOf(group)[1]);
        auto* held = static_cast<SoSFNode*>(inner->getField("g"));
        EXPECT_EQ(held->getValue(), group);
        // Held as any value: the owner of the scene lets go of what is held
        // of the nodes above, and only that, so releasing it frees both.
        ZvReleaseHeldAncestors(group);
        EXPECT_EQ(held->getValue(), nullptr);
        EXPECT_EQ(static_cast<SoSFNode*>(inner->getField("o"))->getValue(), other);
        EXPECT_EQ(childrenOf(group), (std::vector<SoNode*>{other, inner}));
        below.truncate(0);
        runQueues();
    }
    ErrorCapture errors;
    SoNodeList none;
    // Here the group would become its own child, which a traversal would follow without end, so
    // the read fails and returns no node.
    EXPECT_EQ(readText("DEF G Group { children USE G }", none), 0);
    EXPECT_EQ(none.getLength(), 0);
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_NE(errors.messages.front().find("Reference to \"G\" inside its own definition"),
              std::string::npos)
        << errors.messages.front();
}
