/*
 * Checks how PROTO and EXTERNPROTO declarations turn into instances. Parse reads the declarations
 * and leaves templates, and Instanced makes usable nodes from them, each PROTO instance with its
 * own copy of the body. Fields tied by IS then pass values and events between an instance and its
 * body. For an EXTERNPROTO the tests play the part of the download: they install HeldLoader, parse
 * the defining file themselves, give it to the loader and call completeExternProto(), which
 * instances the templates that were waiting.
 */
#include "GraphTestSupport.h"

#include <playercore/YpNodeFactory.h>
#include <playercore/YpProtoLoader.h>
#include <playercore/YpProtoNode.h>

#include <gtest/gtest.h>

namespace {

// Gives null for a node that is not a PROTO instance, which the tests use to tell the two apart.
YpProtoNode* instance(YpNode* node) { return dynamic_cast<YpProtoNode*>(node); }

int outgoing(YpNode* node, int field) {
    YpRouteTable* t = node->getFieldBlock()->getRouteTable();
    int n = 0;
    // A node without a route table has no routes, so the count stays 0.
    if (t)
        for (YpRouteEntry* e = t->first(t->entry(field).outBucket); e; e = e->next) ++n;
    return n;
}

// Needs a node that has a route table. A field with no outgoing route gives null.
YpNode* firstDestination(YpNode* node, int field) {
    YpRouteTable* t = node->getFieldBlock()->getRouteTable();
    auto* link = static_cast<YpRouteLink*>(t->first(t->entry(field).outBucket));
    return link ? link->destination->getNode() : nullptr;
}

// A loader that fetches nothing: the test hands it the parsed file.
class HeldLoader : public YpProtoLoader {
public:
    using YpProtoLoader::YpProtoLoader;
    int load(int) override { return 0; }
    // Matches what ypSetProtoLoaderFactory() takes. The test does not keep the loader made here
    // but gets it later from the node type's getLoader().
    static YpProtoLoader* make(YpNodeType* declaration, YpExecutionContext* scene) {
        return new HeldLoader(declaration, scene);
    }
};

}  // namespace

TEST(YpProtoNodeTest, EachInstanceGetsItsOwnBodyWithSharingKept) {
    Parse p(
        world("PROTO P [] { Transform { children [ DEF S Shape {} USE S ] } }\n"
              "P {} P {}"));
    ASSERT_EQ(p.result, 0);
    Instanced w(p);
    YpProtoNode* a = instance(w.nodes[0]);
    YpProtoNode* b = instance(w.nodes[1]);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->getNumRoots(), 1);
    auto* ca = fieldAs<YpMFNode>(a->getRoot(0), "children");
    auto* cb = fieldAs<YpMFNode>(b->getRoot(0), "children");
    ASSERT_EQ(ca->getCount(), 2);
    // DEF S and USE S are one node in the body, so they must be one node in each copy as well, but
    // a different one in a and b.
    EXPECT_EQ(ca->get1Value(0), ca->get1Value(1));
    EXPECT_NE(ca->get1Value(0), cb->get1Value(0));
    EXPECT_FALSE(ca->get1Value(0)->isTemplate());
    EXPECT_FALSE(a->isTemplate());
}

TEST(YpProtoNodeTest, BodyRoutesJoinTheCopiesOfOneInstanceOnly) {
    Parse p(
        world("PROTO P [] { DEF T TimeSensor {} DEF I ScalarInterpolator {}\n"
              "  ROUTE T.fraction_changed TO I.set_fraction }\n"
              "P {} P {}"));
    ASSERT_EQ(p.result, 0);
    Instanced w(p);
    for (YpNode* n : w.nodes) {
        YpProtoNode* inst = instance(n);
        ASSERT_EQ(inst->getNumRoots(), 2);
        const int fraction = fieldIndex(inst->getRoot(0), "fraction_changed");
        EXPECT_EQ(outgoing(inst->getRoot(0), fraction), 1);
        EXPECT_EQ(firstDestination(inst->getRoot(0), fraction), inst->getRoot(1));
    }
}

TEST(YpProtoNodeTest, AnExposedFieldMappedBothWaysCarriesEventsInAndOut) {
    GraphScene scene;
    Parse p(world("PROTO P [ exposedField SFFloat t 0.25 ] { Material { transparency IS t } }\n"
                  "DEF A P {}"),
            &scene);
    ASSERT_EQ(p.result, 0);
    Instanced w(p, &scene);
    YpProtoNode* a = instance(w.nodes[0]);
    ASSERT_EQ(a->getNumRoots(), 1);
    YpNode* material = a->getRoot(0);
    auto* probe = new ProbeNode(&scene);
    const int t = fieldIndex(a, "t");
    const int tr = fieldIndex(material, "transparency");
    ASSERT_EQ(YpNodeFields::addRoute(a->getFieldBlock(), t, probe->block(), 0, 1, false, false), 1);

    // The body reads the interface's value.
    YpField::update(material->getField(tr), material->getFieldBlock(), tr);
    EXPECT_EQ(fieldAs<YpSFFloat>(material, "transparency")->value, 0.25f);

    // A set_ event at the instance reaches the body and leaves the instance.
    fieldAs<YpSFFloat>(a, "t")->value = 0.5f;
    EXPECT_EQ(YpNodeFields::sendEventIn(a->getFieldBlock(), t), 1);
    // A field fed through IS or a route is brought up to date by update(), so it is called before
    // the value is read.
    YpField::update(material->getField(tr), material->getFieldBlock(), tr);
    EXPECT_EQ(fieldAs<YpSFFloat>(material, "transparency")->value, 0.5f);
    EXPECT_EQ(probe->changed.size(), 1u);

    // The body's own change goes out through the instance.
    scene.eventTime = YpTime(5, 0);
    fieldAs<YpSFFloat>(material, "transparency")->value = 0.75f;
    YpNodeFields::sendEventOut(material->getFieldBlock(), tr);
    // The count runs on from the first event, so 2 means that the body's change arrived once.
    EXPECT_EQ(probe->changed.size(), 2u);
    YpField::update(probe->block()->getField(0), probe->block(), 0);
    EXPECT_EQ(probe->value(0), 0.75f);
    // The probe is reference counted, so the test gives up its reference instead of deleting it.
    probe->unref();
}

TEST(YpProtoNodeTest, APrototypeUsedInsideItselfInstancesOnce) {
    // In each text a PROTO is used before its own body is complete. Instancing must stop at that
    // inner use and leave an instance without roots, or it would copy bodies without end.
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"directly", "PROTO P [] { Group { children P {} } }\nP {}"},
        {"through another", "PROTO A [] { PROTO B [] { Group { children A {} } } B {} }\nA {}"},
        // Its declarations outlive the body that reads them as it goes.
        {"as its body, with fields", "PROTO P [ field SFFloat a 1 ] { P { } }\nP {}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        Parse p(world(c.text));
        ASSERT_EQ(p.result, 0);
        Instanced w(p);
        EXPECT_TRUE(logged(capture, "PROTO node has no implementation nodes"));
        // Walk down the first roots to the instance that got none.
        YpNode* n = w.nodes[0];
        int instances = 0;
        // Each turn steps from an instance to its first root, and if that is a Group, on to the
        // Group's first child. In the direct case this goes from P through its Group to the inner
        // P, which has no roots and ends the walk with a count of 2.
        while (YpProtoNode* inst = instance(n)) {
            ++instances;
            if (inst->getNumRoots() == 0) break;
            n = inst->getRoot(0);
            if (!instance(n)) n = fieldAs<YpMFNode>(n, "children")->get1Value(0);
        }
        EXPECT_GE(instances, 2);
        EXPECT_EQ(instance(n)->getNumRoots(), 0);
    }
}

TEST(YpProtoNodeTest, ACompletedExternProtoConnectsItsFieldsAndInstancesItsTemplates) {
    LogCapture capture;
    GraphScene scene;
    // The factory is a global setting, so it is installed before the parse and set back to null
    // once the instances exist, to keep it out of other tests.
    ypSetProtoLoaderFactory(HeldLoader::make);
    // The interface disagrees with the definition below on purpose: t is an exposedField here but
    // a plain field there, and extra does not exist there. Both are logged, and the instance is
    // still made.
    Parse p(world("EXTERNPROTO E [ exposedField SFFloat t field SFBool extra ]\n"
                  "  [ \"http://example.org/e.wrl#E\" ]\n"
                  "DEF X E { t 0.25 }"),
            &scene);
    ASSERT_EQ(p.result, 0);
    Instanced w(p, &scene);
    ypSetProtoLoaderFactory(nullptr);
    EXPECT_TRUE(w.nodes[0]->isTemplate()) << "the definition is still loading";
    YpNodeType* e = p.parser->findProto("E");
    YpProtoLoader* loader = e->getLoader();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->getPending().size(), 1u);

    // Allocated with new because it is handed to the loader below; the test does not delete it.
    auto* file = new YpParser(&scene);
    const std::string text =
        world("PROTO E [ field SFFloat t 0.5 ] { Material { transparency IS t } }");
    ASSERT_EQ(file->consume(text.data(), int(text.size())), YpParser::kNeedMore);
    ASSERT_EQ(file->consume(nullptr, -1), 0);
    loader->setParser(file);
    // Names the PROTO to take from the file, like the #E at the end of the URL.
    loader->setFragmentName("E");
    e->completeExternProto();

    EXPECT_TRUE(logged(capture, "EXTERNPROTO field 't' improperly type matched"));
    EXPECT_TRUE(logged(capture, "EXTERNPROTO field 'extra' not found in definition"));
    // The type has dropped its loader, so the pointer fetched above must not be used from here on.
    EXPECT_EQ(e->getLoader(), nullptr);
    EXPECT_FALSE(e->getFlags() & YpNodeType::kExtern);
    YpProtoNode* x = instance(p.root(0));
    ASSERT_NE(x, nullptr) << "the waiting template became an instance";
    ASSERT_EQ(x->getNumRoots(), 1);
    YpNode* material = x->getRoot(0);
    const int tr = fieldIndex(material, "transparency");
    YpField::update(material->getField(tr), material->getFieldBlock(), tr);
    // The value written in the instance wins over the definition's default of 0.5, in spite of the
    // logged mismatch.
    EXPECT_EQ(fieldAs<YpSFFloat>(material, "transparency")->value, 0.25f);
    EXPECT_GT(scene.redraws, 0);
}

// A field the EXTERNPROTO leaves out of its interface keeps the PROTO's
// default in every instance, not the body node's own.
TEST(YpProtoNodeTest, AFieldLeftOutOfTheExternInterfaceKeepsTheProtoDefault) {
    GraphScene scene;
    ypSetProtoLoaderFactory(HeldLoader::make);
    Parse p(world("EXTERNPROTO E [ field SFBool go ] \"http://example.org/e.wrl#E\"\n"
                  "DEF X E { go TRUE }"),
            &scene);
    ASSERT_EQ(p.result, 0);
    Instanced w(p, &scene);
    ypSetProtoLoaderFactory(nullptr);
    YpNodeType* e = p.parser->findProto("E");
    YpProtoLoader* loader = e->getLoader();
    ASSERT_NE(loader, nullptr);
    auto* file = new YpParser(&scene);
    // The interface above lists only go, so d can get its value from nowhere but the default of 2
    // given here.
    const std::string text = world(
        "PROTO E [ field SFTime d 2 field SFBool go FALSE ]\n"
        "{ TimeSensor { cycleInterval IS d enabled IS go } }");
    ASSERT_EQ(file->consume(text.data(), int(text.size())), YpParser::kNeedMore);
    ASSERT_EQ(file->consume(nullptr, -1), 0);
    loader->setParser(file);
    loader->setFragmentName("E");
    e->completeExternProto();

    YpProtoNode* x = instance(p.root(0));
    ASSERT_NE(x, nullptr);
    ASSERT_EQ(x->getNumRoots(), 1);
    // VRML gives cycleInterval a default of 1, so 2 shows that the value came from the PROTO.
    EXPECT_EQ(fieldAs<YpSFTime>(x->getRoot(0), "cycleInterval")->value.getSeconds(), 2.0);
}

TEST(YpProtoNodeTest, ADefinitionThatNeverArrivesGivesInstancesWithoutRoots) {
    LogCapture capture;
    ypSetProtoLoaderFactory(HeldLoader::make);
    Parse p(world("EXTERNPROTO E [ field SFFloat t ] \"http://example.org/e.wrl#Missing\"\nE {}"));
    Instanced w(p);
    ypSetProtoLoaderFactory(nullptr);
    YpNodeType* e = p.parser->findProto("E");
    e->completeExternProto();  // the loader gave up: no file
    YpProtoNode* x = instance(p.root(0));
    ASSERT_NE(x, nullptr);
    // Completing without a file still turns the template into an instance, but one with an empty
    // body.
    EXPECT_EQ(x->getNumRoots(), 0);
    EXPECT_TRUE(logged(
        capture, "PROTO node has no implementation nodes or EXTERNPROTO could not be loaded"));
}

TEST(YpProtoNodeTest, EngineUrnsResolveToTheEnginesClasses) {
    // The part after # names the class. The first URN points at a class of the engine, so Plane is
    // a real node at once and no loader is needed; the second has a library name in its path and
    // stays a template.
    Parse p(
        world("EXTERNPROTO Plane [ field SFVec3f vector field SFFloat distance ]\n"
              "  \"urn:vrml:nimbra-software.com:kelvane#YpDividingPlane\"\n"
              "EXTERNPROTO Gear [ field SFFloat size ]\n"
              "  [ \"urn:vrml:nimbra-software.com:kelvane/mylib#Gear\" ]\n"
              "Plane { distance 2 } Gear {} Box {}"));
    ASSERT_EQ(p.result, 0);
    Instanced w(p);
    EXPECT_FALSE(w.nodes[0]->isTemplate());
    EXPECT_EQ(fieldAs<YpSFFloat>(w.nodes[0], "distance")->value, 2.0f);
    EXPECT_TRUE(w.nodes[1]->isTemplate()) << "native libraries are not loaded here";
    EXPECT_FALSE(w.nodes[2]->isTemplate());
    EXPECT_TRUE(w.nodes[2]->isOfType(kYpNodeBaseGuid));
    EXPECT_EQ(ypResolveNativeUrn("urn:vrml:nimbra-software.com:kelvane#YpNoSuchClass", "X"),
              nullptr);
    // Without a # part the second argument serves as the class name. An address that is not a URN
    // gives null even if its fragment names a class.
    EXPECT_NE(ypResolveNativeUrn("urn:vrml:nimbra-software.com:kelvane", "Box"), nullptr);
    EXPECT_EQ(ypResolveNativeUrn("http://example.org/#YpBox", "Box"), nullptr);
}
