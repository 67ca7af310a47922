/*
 * Checks prototypes from their definition in VRML text to working instances. A test reads a text
 * into the fixture's list, takes the instances from it and compares their interface fields with
 * the nodes of their bodies, which IS mappings tie together. Other tests cover copies, searches,
 * external definitions that arrive later, mappings turned into routes and back, limits on nesting
 * and copying, and cycles through node fields. The fixture's context lasts for a whole test, so
 * later reads know earlier definitions; texts that are expected to fail, or that reuse a name,
 * mostly get a context of their own. Cycles a test builds have to be cut by hand.
 */
#include <scenecore/SoInput.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvSearchAction.h>

#include <ToolkitTestSupport.h>
#include <VrmlTestSupport.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// A node whose only children are a list (no empty single-node field, whose
// shared placeholder would gain one parent per copy).
class TestList : public ZvChildNode {
    SO_NODE_HEADER(TestList);

public:
    static void initClass() {
        if (classTypeId.isBad()) SO_NODE_INIT_CLASS(TestList, ZvChildNode, "TestList");
    }
    TestList() {
        SO_NODE_CONSTRUCTOR(TestList);
        SO_NODE_ADD_FIELD(many, (nullptr));
        // Adding the field with a null value leaves one empty entry in it. It is dropped here, and
        // the field is then marked as default again because setNum counts as a change.
        many.setNum(0);
        many.setDefault(TRUE);
        registerMFNode(&many);
    }
    ZvMFNode many;
};

SO_NODE_SOURCE(TestList, ZvChildNode);

// A built-in node that a PROTO text describes to other programs.
class TestExtension : public ZvChildNode {
    SO_NODE_HEADER(TestExtension);

public:
    static void initClass() {
        if (classTypeId.isBad()) SO_NODE_INIT_CLASS(TestExtension, ZvChildNode, "TestExtension");
    }
    TestExtension() {
        SO_NODE_CONSTRUCTOR(TestExtension);
        SO_NODE_ADD_FIELD(size, (1));
    }
    // Makes size an exposedField, as the PROTO text registered for this node declares it; other
    // fields are left to the base class.
    FieldAccess getFieldAccess(const SoField* field) const override {
        return field == &size ? EXPOSED_FIELD : ZvChildNode::getFieldAccess(field);
    }
    SoSFInt32 size;
};

SO_NODE_SOURCE(TestExtension, ZvChildNode);

}  // namespace

class ZvProtoTest : public VrmlTest {
protected:
    static void SetUpTestSuite() {
        VrmlTest::SetUpTestSuite();
        TestList::initClass();
        TestExtension::initClass();
    }
    // Lets go of the nodes while the context they were read with still exists.
    void TearDown() override { list.truncate(0); }

    // Reads into `list` with a context of the test's own.
    int read(const std::string& text) {
        ErrorCapture errors;
        SoInput in;
        in.setBuffer(text.data(), text.size());
        const int ok = ZvDB::readAll(&in, &context, list);
        // A test using this helper expects a read without complaints, so any captured message
        // becomes a failure with its text.
        for (const std::string& message : errors.messages) ADD_FAILURE() << message;
        return ok;
    }

    // Outlives the single read, so that a test can look up a definition afterwards or use it in a
    // later text.
    ZvFileContext context;
    SoNodeList list;
};

TEST_F(ZvProtoTest, AnInstanceTraversesItsFirstBodyNodeAndMapsExposedFieldsBothWays) {
    ASSERT_EQ(read("PROTO P [ exposedField SFInt32 v 5 ] {\n"
                   "  TestLeaf { value IS v } TestLeaf { value 2 } TestLeaf { value 3 }\n"
                   "}\n"
                   "DEF I P { v 7 }\n"),
              1);
    // The definition itself adds no node to the list; the instance does.
    ASSERT_EQ(list.getLength(), 1);
    ASSERT_TRUE(list[0]->isOfType(ZvProtoUse::getClassTypeId()));
    auto* instance = static_cast<ZvProtoUse*>(list[0]);
    EXPECT_STREQ(instance->getFileFormatName(), "P");

    SoNodeList sub;
    instance->getSubNodes(sub);
    // getSubNodes gives the whole body, whereas getActualNode gives its first node, the one the
    // instance stands for.
    ASSERT_EQ(sub.getLength(), 3);
    EXPECT_EQ(static_cast<TestLeaf*>(sub[1])->value.getValue(), 2);
    EXPECT_EQ(static_cast<TestLeaf*>(sub[2])->value.getValue(), 3);
    auto* first = static_cast<TestLeaf*>(instance->getActualNode());
    ASSERT_EQ(first, sub[0]);

    ZvCountAction count;
    count.apply(instance);
    // Each body leaf would count as one triangle, so a traversal of the whole body would give 3.
    EXPECT_EQ(count.getNumTriangles(), 1) << "only the first body node is traversed";

    SoField* v = instance->getField("v");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(first->value.getValue(), 7);
    // The interface field is known here as a plain SoField, so it is set and read as text.
    v->set("9");
    EXPECT_EQ(first->value.getValue(), 9);
    // Now the other way: a value written inside the body has to show up in the interface field.
    first->value.setValue(11);
    SbString text;
    v->get(text);
    EXPECT_EQ(text, SbString("11"));
}

TEST_F(ZvProtoTest, RoutesAndNestedDefinitionsInsideTheBodyAreCopiedPerInstance) {
    ASSERT_EQ(read("PROTO Inner [ eventIn SFInt32 set ] { TestEventNode { in IS set } }\n"
                   "PROTO Outer [ eventIn SFInt32 go ] {\n"
                   "  DEF A TestEventNode { exposed IS go }\n"
                   "  DEF B Inner {}\n"
                   "  ROUTE A.exposed_changed TO B.set\n"
                   "}\n"
                   "Outer {} Outer {}\n"),
              1);
    ASSERT_EQ(list.getLength(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* outer = static_cast<ZvProtoUse*>(list[i]);
        SoNodeList sub;
        outer->getSubNodes(sub);
        ASSERT_EQ(sub.getLength(), 2);
        // The second body node is an instance too, so the node that receives the event lies one
        // level further down.
        auto* inner = static_cast<ZvProtoUse*>(sub[1]);
        auto* leaf = static_cast<TestEventNode*>(inner->getActualNode());
        ASSERT_NE(leaf, nullptr);
        // The event travels from go to exposed in A, over the copied route to set on B, and from
        // there through the inner mapping to in. A route still tied to the definition's nodes
        // would not reach this leaf.
        outer->getField("go")->set(i == 0 ? "4" : "5");
        EXPECT_EQ(leaf->in.getValue(), i == 0 ? 4 : 5);
    }
    // Each instance has its own body.
    SoNodeList a;
    SoNodeList b;
    static_cast<ZvProtoUse*>(list[0])->getSubNodes(a);
    static_cast<ZvProtoUse*>(list[1])->getSubNodes(b);
    EXPECT_NE(a[0], b[0]);
}

TEST_F(ZvProtoTest, ACopyHasItsOwnBodyAndTheSourcesValues) {
    ASSERT_EQ(read("PROTO P [ exposedField SFInt32 v 5 ] { TestLeaf { value IS v } }\n"
                   "P { v 7 }\n"),
              1);
    auto* source = static_cast<ZvProtoUse*>(list[0]);
    // With connections copied too: the IS connections are the copy's own.
    auto* copy = static_cast<ZvProtoUse*>(ZvDB::copyNode(source, ZvDB::COPY_DEEP, TRUE));
    ASSERT_NE(copy, nullptr);
    // copyNode hands the copy over unreferenced, so the test holds it until the unref at the end.
    copy->ref();
    ASSERT_NE(copy->getActualNode(), nullptr);
    EXPECT_NE(copy->getActualNode(), source->getActualNode());
    auto* leaf = static_cast<TestLeaf*>(copy->getActualNode());
    // The value is 7, as set on the source, and not the 5 the definition gives as its default.
    EXPECT_EQ(leaf->value.getValue(), 7);
    copy->getField("v")->set("8");
    EXPECT_EQ(leaf->value.getValue(), 8);
    EXPECT_EQ(static_cast<TestLeaf*>(source->getActualNode())->value.getValue(), 7);
    // Changes the source's body after the copy was made. Had a connection to it been copied along,
    // the copy's v would read 2 here.
    static_cast<TestLeaf*>(source->getActualNode())->value.setValue(2);
    SbString text;
    copy->getField("v")->get(text);
    EXPECT_EQ(text, SbString("8")) << "the source's body does not feed the copy";
    copy->unref();
}

TEST_F(ZvProtoTest, SearchingNodesInFieldsVisitsTheInterfaceNodesAndNotTheBody) {
    ASSERT_EQ(read("PROTO P [ exposedField SFNode n NULL ] { TestVrmlNode { single IS n } }\n"
                   "P { n DEF L TestLeaf {} }\n"),
              1);
    // Runs a new search on the instance and answers how many paths it found.
    auto found = [&](SoType type, bool nodesInFields) {
        ZvSearchAction search;
        search.setTraversingNodesInFields(nodesInFields);
        search.setType(type);
        search.setInterest(SoSearchAction::SEARCH_ALL);
        search.apply(list[0]);
        return search.getPaths().getLength();
    };
    EXPECT_EQ(found(TestVrmlNode::getClassTypeId(), true), 0);
    // The leaf can be reached both from the interface field n and through the body node's single
    // field, so counting both would give 2.
    EXPECT_EQ(found(TestLeaf::getClassTypeId(), true), 1) << "once, not again through the body";
    // Without the flag the search follows the body as a normal traversal does, and finds the node
    // that the first check missed.
    EXPECT_EQ(found(TestVrmlNode::getClassTypeId(), false), 1);
}

TEST_F(ZvProtoTest, ReadErrorsOfDefinitionsAndMappings) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"empty body", "PROTO P [] { }", "No nodes in prototype definition"},
        {"eventIn body field to exposedField",
         "PROTO P [ exposedField SFInt32 v 0 ] { TestEventNode { in IS v } }",
         "Field in and v in PROTO P are incompatible as an IS mapping"},
        {"no such interface field", "PROTO P [ ] { TestLeaf { value IS w } }",
         "No such event or field \"w\" inside PROTO P"},
        {"types differ", "PROTO P [ field SFFloat f 0 ] { TestLeaf { value IS f } }",
         "Fields value and f in PROTO P have different types"},
        {"IS outside a PROTO", "TestLeaf { value IS v }", "IS statement outside PROTO definition"},
        {"missing bracket", "PROTO P { TestLeaf {} }", "Expected a '['"},
        {"word in the interface", "PROTO P [ field SFInt32 a 0 bogus ] { TestLeaf {} }",
         "Expected a ']' or field definition, got \"bogus\""},
        {"missing brace", "PROTO P [] TestLeaf {}", "Expected a '{' to begin prototype definition"},
        {"no url", "EXTERNPROTO E [ ] [ ]", "EXTERNPROTO had null url for definition address"},
        {"non-child actual node", "PROTO P [] { TestNonChild {} } P {}",
         "\tTestNonChild: invalid type for root node\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorCapture errors;
        list.truncate(0);
        // Nearly every text defines a PROTO named P, so each case gets a context that has not seen
        // the others.
        ZvFileContext own;
        SoInput in;
        in.setBuffer(c.text, std::strlen(c.text));
        EXPECT_EQ(ZvDB::readAll(&in, &own, list), 0);
        EXPECT_EQ(list.getLength(), 0);
        ASSERT_FALSE(errors.messages.empty());
        EXPECT_NE(errors.messages.front().find(c.message), std::string::npos)
            << errors.messages.front();
    }
}

TEST_F(ZvProtoTest, AWaitingExternInstanceKeepsMatchingFieldsWhenSetUp) {
    // The EXTERNPROTO says b is SFInt32; the PROTO makes it SFFloat.
    ASSERT_EQ(read("EXTERNPROTO E [ exposedField SFInt32 a exposedField SFInt32 b "
                   "exposedField SFInt32 c ] \"other.wrl#E\"\n"
                   "PROTO Real [ exposedField SFInt32 a 0 exposedField SFFloat b 0 "
                   "exposedField SFInt32 c 0 ] { TestEventNode { exposed IS a } TestLeaf { value "
                   "IS c } }\n"
                   "DEF W E { a 1 b 2 c 3 }\n"
                   "DEF S TestEventNode {}\n"
                   "ROUTE S.exposed_changed TO W.set_c\n"),
              1);
    ASSERT_EQ(list.getLength(), 2);
    auto* waiting = static_cast<ZvProtoUse*>(list[0]);
    auto* source = static_cast<TestEventNode*>(list[1]);
    EXPECT_EQ(waiting->getActualNode(), nullptr);
    SoNodeList none;
    waiting->getSubNodes(none);
    EXPECT_EQ(none.getLength(), 0);

    ErrorCapture warnings;
    // Real stands in for the definition that "other.wrl#E" would supply; it was read by the same
    // text and is found in the fixture's context.
    waiting->setUpFromExternDefinition(context.findProtoDefinition("Real"));
    auto* body = static_cast<TestEventNode*>(waiting->getActualNode());
    ASSERT_NE(body, nullptr);
    SoNodeList sub;
    waiting->getSubNodes(sub);
    ASSERT_EQ(sub.getLength(), 2);
    auto* second = static_cast<TestLeaf*>(sub[1]);
    EXPECT_EQ(body->exposed.getValue(), 1) << "a kept its value";
    // The mismatch in b must not end the transfer, so the field after it is checked as well.
    EXPECT_EQ(second->value.getValue(), 3) << "c, after the mismatch, kept its value";
    SbString b;
    // b now has the type and the default of the new definition; the 2 read as SFInt32 is not
    // converted.
    waiting->getField("b")->get(b);
    EXPECT_EQ(b, SbString("0")) << "b was dropped";
    // The route was made while the instance was waiting. The 6 goes from S to the new c and on
    // through its mapping to the leaf.
    source->exposed.setValue(6);
    EXPECT_EQ(second->value.getValue(), 6) << "c kept its route";
    // One warning in all, for b; the matching fields a and c raise none.
    ASSERT_EQ(warnings.messages.size(), 1u);
    EXPECT_NE(warnings.messages[0].find("\"b\""), std::string::npos);
}

TEST_F(ZvProtoTest, MappingsBecomeRoutesAndBackWithoutChangeCallbacks) {
    ASSERT_EQ(read("PROTO P [ field SFInt32 f 1 eventIn SFInt32 i exposedField SFInt32 e 2 "
                   "eventOut SFInt32 o ] {\n"
                   "  TestEventNode { plain IS f in IS i exposed IS e out IS o }\n"
                   "  TestEventNode { exposed IS i }\n"
                   "}\n"),
              1);
    ZvProtoDef* proto = context.findProtoDefinition("P");
    ASSERT_NE(proto, nullptr);
    // These are the definition's own body nodes, not an instance's copy: the conversion works on
    // the definition.
    auto* body = static_cast<TestEventNode*>(proto->getBodyNodes()[0]);
    auto* second = static_cast<TestEventNode*>(proto->getBodyNodes()[1]);
    SoField* f = proto->getField("f");
    SoField* i = proto->getField("i");
    SoField* e = proto->getField("e");
    SoField* o = proto->getField("o");

    auto mappings = [&] {
        // A set, because the conversion back may list the mappings in another order. Each entry
        // pairs a body field with the index reported for it.
        std::set<std::pair<SoField*, int>> set;
        for (int k = 0; k < proto->getNumIsMappings(); ++k) {
            SoField* field = nullptr;
            int index = -1;
            proto->getIsMapping(k, field, index);
            set.insert({field, index});
        }
        return set;
    };
    const auto before = mappings();
    // Five mappings: f, e and o once each, and i twice, once for either body node.
    ASSERT_EQ(before.size(), 5u);

    int calls = 0;
    auto count = [](void* data, const ZvDBChangeData*) { ++*static_cast<int*>(data); };
    ZvDB::addChangeCallback(count, &calls);

    proto->moveIsMappingsToRoutes();
    EXPECT_TRUE(proto->areIsMappingsRoutes());
    // Five mappings make six routes, because the exposedField e needs one in each direction. On
    // the way back those two have to become a single mapping again.
    struct Route {
        const char* name;
        SoField* from;
        SoField* to;
    } routes[] = {
        {"field in", f, &body->plain},
        {"eventIn in", i, &body->in},
        {"eventIn to exposed", i, &second->exposed},
        {"exposed in", e, &body->exposed},
        {"exposed out", &body->exposed, e},
        {"eventOut out", &body->out, o},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(ZvRoute::isRoute(r.from, r.to));
        EXPECT_TRUE(ZvRoute::routeExists(r.from, r.to));
    }
    EXPECT_FALSE(ZvRoute::isRoute(o, &body->out)) << "an eventOut passes outwards only";
    EXPECT_FALSE(ZvRoute::isRoute(&body->plain, f)) << "a field passes inwards only";

    proto->moveRoutesToIsMappings();
    EXPECT_FALSE(proto->areIsMappingsRoutes());
    EXPECT_EQ(mappings(), before);
    EXPECT_EQ(proto->getNumIsMappings(), 5) << "the exposed field is mapped once, not twice";
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        EXPECT_FALSE(ZvRoute::isRoute(r.from, r.to));
        // No connection may stay behind at the receiving end, where it would go on feeding the
        // field.
        EXPECT_FALSE(r.to->isConnected());
    }

    ZvDB::removeChangeCallback(count, &calls);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ZvDB::areChangeCallbacksEnabled());

    // The definition still makes working instances.
    ASSERT_EQ(read("DEF I P { f 4 }\n"), 1);
    // The list still belongs to the fixture, so the instance just read is taken from its end.
    auto* instance = static_cast<ZvProtoUse*>(list[list.getLength() - 1]);
    auto* copy = static_cast<TestEventNode*>(instance->getActualNode());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->plain.getValue(), 4);
    instance->getField("e")->set("6");
    EXPECT_EQ(copy->exposed.getValue(), 6);
}

TEST_F(ZvProtoTest, ChainedPrototypesBeyondTheNestingBoundFailTheRead) {
    // Builds a text of `count` prototypes, each with an instance of the one before as its body,
    // and then one instance of the last. For 3 it defines P0, P1 holding P0 and P2 holding P1, and
    // ends with "P2 {}".
    auto chain = [](int count) {
        std::string text = "PROTO P0 [] { TestLeaf {} }\n";
        for (int i = 1; i < count; ++i)
            text += "PROTO P" + std::to_string(i) + " [] { P" + std::to_string(i - 1) + " {} }\n";
        return text + "P" + std::to_string(count - 1) + " {}\n";
    };
    const std::string fits = chain(200);
    ASSERT_EQ(read(fits), 1);
    ASSERT_EQ(list.getLength(), 1);
    EXPECT_NE(static_cast<ZvProtoUse*>(list[0])->getActualNode(), nullptr);
    // Emptied so that the length checked after the failing read speaks for that read alone.
    list.truncate(0);

    ErrorCapture errors;
    // The fixture's context already knows P0 to P199 from the first text, so the deeper chain
    // starts with an empty one.
    ZvFileContext own;
    const std::string deep = chain(300);
    SoInput in;
    in.setBuffer(deep.data(), deep.size());
    EXPECT_EQ(ZvDB::readAll(&in, &own, list), 0);
    EXPECT_EQ(list.getLength(), 0);
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_NE(errors.messages.front().find("PROTO instances nested too deeply"), std::string::npos)
        << errors.messages.front();
}

TEST_F(ZvProtoTest, DoublingPrototypesBeyondTheCopyBoundFailTheRead) {
    std::string text = "PROTO P0 [] { TestLeaf {} }\n";
    // Each level holds two instances of the level below, so P30 would unfold into 2^30 =
    // 1,073,741,824 leaves. Thirty levels are far fewer than the 200 that the chain test accepts,
    // so here the number of copies has to stop the read, not the depth.
    for (int i = 1; i <= 30; ++i) {
        // Ends with a space, so that two of them can be put one after the other.
        const std::string inner = "P" + std::to_string(i - 1) + " {} ";
        text +=
            "PROTO P" + std::to_string(i) + " [] { TestList { many [ " + inner + inner + "] } }\n";
    }
    text += "P30 {}\n";
    // The same path as the default bound, reached with fewer nodes.
    ZvProtoUse::setMaxCopiedNodes(20000);
    ErrorCapture errors;
    SoInput in;
    in.setBuffer(text.data(), text.size());
    EXPECT_EQ(ZvDB::readAll(&in, &context, list), 0);
    // The bound is shared by later tests, so it goes back right after the read, before an
    // assertion can leave the function.
    ZvProtoUse::setMaxCopiedNodes(ZvProtoUse::kMaxCopiedNodes);
    EXPECT_EQ(list.getLength(), 0);
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_NE(errors.messages.front().find("PROTO instances nested too deeply"), std::string::npos)
        << errors.messages.front();
}

TEST_F(ZvProtoTest, AnExtensionNodeKeepsItsBuiltInClassOverAPrototypeOfItsName) {
    const SoType type = TestExtension::getClassTypeId();
    // A text without a PROTO is refused, and the next check shows that the refusal leaves the type
    // unregistered.
    EXPECT_FALSE(ZvDB::registerExtensionNode(type, "TestLeaf {}")) << "no PROTO in the text";
    EXPECT_FALSE(ZvDB::isExtensionNodeType(type));
    ASSERT_TRUE(ZvDB::registerExtensionNode(
        type,
        "PROTO TestExtension [ exposedField SFInt32 size 1 ] { TestLeaf { value IS size } }"));
    EXPECT_TRUE(ZvDB::isExtensionNodeType(type));
    EXPECT_TRUE(ZvDB::isExtensionNodeName("TestExtension"));
    ZvProtoDef* definition = ZvDB::getExtensionNodeProtoDef(type);
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->getProtoName(), SbName("TestExtension"));
    EXPECT_EQ(definition->getInterface()->getNumFields(), 1);
    // The look-up works in both directions, from type to definition and back.
    EXPECT_EQ(ZvDB::getExtensionNodeTypeForProtoDef(definition), type);

    // A world that carries the PROTO text still gets the built-in node.
    ASSERT_EQ(read("PROTO TestExtension [ exposedField SFInt32 size 1 ] { TestLeaf {} }\n"
                   "TestExtension { size 4 }\n"),
              1);
    ASSERT_EQ(list.getLength(), 1);
    // Compares the exact type, so an instance of the world's PROTO would fail here even if it
    // stood for a suitable node.
    ASSERT_EQ(list[0]->getTypeId(), type);
    EXPECT_EQ(static_cast<TestExtension*>(list[0])->size.getValue(), 4);
    // The world's definition is read past but not kept in the context, which is why the name leads
    // to the built-in class.
    EXPECT_EQ(context.findProtoDefinition("TestExtension"), nullptr);
}

TEST_F(ZvProtoTest, InstancesAreTestedAsChildrenByTheNodeTheyStandFor) {
    // Children are judged by the node an instance finally stands for, through as many instances as
    // it takes: B stands for A, which stands for a Group. An instance still waiting for its
    // external definition has no such node yet and is accepted.
    struct Case {
        const char* name;
        const char* text;
    } accepted[] = {
        {"under Group", "PROTO A [] { Group {} } Group { children [ A {} ] }"},
        {"single child under Transform", "PROTO A [] { Group {} } Transform { children A {} }"},
        {"inside a PROTO body",
         "PROTO A [] { Group {} } PROTO B [] { Group { children [ A {} ] } } B {}"},
        {"instance of an instance",
         "PROTO A [] { Group {} } PROTO B [] { A {} } "
         "Group { children B {} }"},
        {"waiting EXTERNPROTO instance",
         "EXTERNPROTO E [] \"missing.wrl#E\" Group { children [ E {} ] }"},
    };
    for (const Case& c : accepted) {
        SCOPED_TRACE(c.name);
        list.truncate(0);
        ZvFileContext own;
        ErrorCapture errors;
        SoInput in;
        in.setBuffer(c.text, std::strlen(c.text));
        EXPECT_EQ(ZvDB::readAll(&in, &own, list), 1);
        EXPECT_EQ(list.getLength(), 1);
        for (const std::string& message : errors.messages) ADD_FAILURE() << message;
    }

    // The node an instance stands for must still fit the field.
    ErrorCapture errors;
    list.truncate(0);
    ZvFileContext own;
    // M is an instance like the accepted ones, but it stands for a Material. The expected message
    // names that type and not the prototype.
    const char* wrong = "PROTO M [] { Material {} } Group { children [ M {} ] }";
    SoInput in;
    in.setBuffer(wrong, std::strlen(wrong));
    EXPECT_EQ(ZvDB::readAll(&in, &own, list), 0);
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_NE(
        errors.messages.front().find("children field contains the wrong type of node: Material"),
        std::string::npos)
        << errors.messages.front();
}

// A group asset's member names the group's instance in "parent", inside the
// group's own record; only a field the member's body never maps may do so.
TEST_F(ZvProtoTest, AnUnmappedNodeFieldMayNameTheEnclosingInstance) {
    // B sits in the assets list of A while its parent field names A, so A is used before its own
    // record has ended. Neither interface field is mapped into the body, so a traversal of the
    // body cannot come back to A.
    ASSERT_EQ(read("PROTO G [ exposedField MFNode assets [] exposedField SFNode parent NULL ]\n"
                   "  { TestLeaf { } }\n"
                   "DEF A G { assets [ DEF B G { parent USE A } ] }\n"),
              1);
    ASSERT_EQ(list.getLength(), 1);
    auto* group = static_cast<ZvProtoUse*>(list[0]);
    auto* assets = static_cast<SoMFNode*>(group->getField("assets"));
    ASSERT_EQ(assets->getNum(), 1);
    auto* member = static_cast<ZvProtoUse*>((*assets)[0]);
    auto* parent = static_cast<SoSFNode*>(member->getField("parent"));
    // USE inside the open record has to give the very instance that is being read, not a copy of
    // it.
    EXPECT_EQ(parent->getValue(), group);
    parent->setValue(nullptr);  // the cycle would keep both alive

    // In the first text the mapping would put the instance below its own Shape. The second closes
    // the cycle through a node list instead of a single node field. In the third the name belongs
    // to a plain Group and not to the instance of a prototype.
    struct Case {
        const char* name;
        const char* text;
    } refused[] = {
        {"the body maps the field",
         "PROTO M [ exposedField SFNode n NULL ] { Shape { geometry IS n } }\n"
         "DEF E M { n USE E }"},
        {"a node list of the instance",
         "PROTO L [ exposedField MFNode kids [] ] { TestLeaf { } }\n"
         "DEF F L { kids [ USE F ] }"},
        {"a plain group",
         "PROTO Q [ exposedField SFNode parent NULL ] { TestLeaf { } }\n"
         "DEF H Group { children [ Q { parent USE H } ] }"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        ErrorCapture errors;
        // A list of its own, because the fixture's still holds the instances from the first part.
        SoNodeList none;
        ZvFileContext own;
        SoInput in;
        in.setBuffer(c.text, std::strlen(c.text));
        EXPECT_EQ(ZvDB::readAll(&in, &own, none), 0);
        EXPECT_FALSE(errors.messages.empty());
    }
}

// A grow sub-effect sits below its asset's scale transform and names it in a
// field its body gives only to a Script, which never traverses it.
TEST_F(ZvProtoTest, AFieldMappedOnlyIntoAScriptMayNameTheNodeItSitsIn) {
    // T contains the instance S and S names T, which closes a cycle. It is accepted because the
    // body passes t to a Script's field and nowhere else.
    ASSERT_EQ(read("PROTO S [ field SFNode t NULL ] { Script { field SFNode t IS t } }\n"
                   "DEF T Group { children [ S { t USE T } ] }\n"),
              1);
    ASSERT_EQ(list.getLength(), 1);
    auto* group = static_cast<ZvNode*>(list[0]);
    auto* children = static_cast<SoMFNode*>(group->getField("children"));
    ASSERT_EQ(children->getNum(), 1);
    auto* instance = static_cast<ZvProtoUse*>((*children)[0]);
    auto* held = static_cast<SoSFNode*>(instance->getField("t"));
    EXPECT_EQ(held->getValue(), group);
    SoNodeList body;
    // The body is the Script alone, and its field t must have received the group through the
    // mapping.
    instance->getSubNodes(body);
    ASSERT_EQ(body.getLength(), 1);
    auto* script = static_cast<SoSFNode*>(body[0]->getField("t"));
    EXPECT_EQ(script->getValue(), group);
    held->setValue(nullptr);  // the cycle would keep both alive
    // Clearing the interface field also clears the Script's field through the mapping, so neither
    // of them holds the group any longer.
    EXPECT_EQ(script->getValue(), nullptr);

    // A body that also puts the node in a traversed field would loop.
    const char* traversed =
        "PROTO M [ field SFNode n NULL ]\n"
        "  { Group { children [ Script { field SFNode n IS n } Shape { geometry IS n } ] } }\n"
        "DEF E Group { children [ M { n USE E } ] }";
    ErrorCapture errors;
    SoNodeList none;
    ZvFileContext own;
    SoInput in;
    in.setBuffer(traversed, std::strlen(traversed));
    // The Script mapping alone would be accepted, as above; it is the second mapping, into the
    // geometry of a Shape, that makes the read fail.
    EXPECT_EQ(ZvDB::readAll(&in, &own, none), 0);
    EXPECT_FALSE(errors.messages.empty());
}
