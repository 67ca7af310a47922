/*
 * Worlds with EXTERNPROTOs are read from a scratch folder to see which PROTO an instance gets, and
 * when it is left waiting. Each test writes the definition files first and then calls readWorld,
 * because the instances are expected to be resolved by the time it returns. The top nodes land in
 * a list shared by the fixture, and the tests go from an instance there to its actual node.
 */
#include <scenecore/SoInput.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvProtoUse.h>

#include <testsupport/ScratchDir.h>

#include <ToolkitTestSupport.h>
#include <VrmlTestSupport.h>

#include <string>

namespace {

class ZvExternProtoFetchTest : public VrmlTest {
protected:
    // The list holds a reference to each node, so emptying it releases the world before the
    // fixture itself is destroyed.
    void TearDown() override { list.truncate(0); }

    // Reads the world as a file of the scratch folder, so that relative
    // URLs resolve there.
    int readWorld(const std::string& text) {
        const std::string path = dir.write("world.wrl", "#VRML V2.0 utf8\n" + text);
        SoInput in;
        // An unopened file gives 0, which fails the callers' check for 1.
        if (!in.openFile(path.c_str())) return 0;
        return ZvDB::readAll(&in, &context, list);
    }

    testsupport::ScratchDir dir{"vrml-externproto"};
    ZvFileContext context;
    SoNodeList list;
};

TEST_F(ZvExternProtoFetchTest, TheFetchedFileGivesTheNamedOrFirstDefinition) {
    // P and First have bodies of different node types, so the type of the actual node tells which
    // one was used. Elsewhere comes before both, to show that an EXTERNPROTO is passed over when
    // the first PROTO is wanted.
    dir.write("protos.wrl",
              "#VRML V2.0 utf8\n"
              "EXTERNPROTO Elsewhere [ ] \"nowhere.wrl\"\n"
              "PROTO First [ exposedField SFInt32 v 1 ] { TestLeaf { value IS v } }\n"
              "PROTO P [ exposedField SFInt32 v 2 ] { TestEventNode { exposed IS v } }\n");
    struct Case {
        const char* name;
        const char* url;
        SoType actual;  // bad: the instance waits
        const char* message;
    };
    const Case cases[] = {
        {"named", "protos.wrl#P", TestEventNode::getClassTypeId(), nullptr},
        {"first PROTO", "protos.wrl", TestLeaf::getClassTypeId(), nullptr},
        {"missing name", "protos.wrl#Missing", SoType::badType(),
         "Can't find EXTERNPROTO in url \"protos.wrl#Missing\""},
        {"missing file", "gone.wrl#P", SoType::badType(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorCapture errors;
        ASSERT_EQ(readWorld(std::string("EXTERNPROTO E [ exposedField SFInt32 v ] \"") + c.url +
                            "\"\nDEF I E { v 7 }\n"),
                  1);
        ASSERT_EQ(list.getLength(), 1);
        auto* instance = static_cast<ZvProtoUse*>(list[0]);
        SoNode* actual = instance->getActualNode();
        // A definition that cannot be found does not fail the read of the world: the instance
        // exists, has no actual node and is counted as waiting by its definition.
        if (c.actual.isBad()) {
            EXPECT_EQ(actual, nullptr);
            EXPECT_EQ(instance->getExternDefinition()->getNumWaitingInstances(), 1);
        } else {
            ASSERT_NE(actual, nullptr);
            EXPECT_EQ(actual->getTypeId(), c.actual);
            // The defaults are 1 and 2, so 7 can only come from the instance.
            SbString value;
            instance->getField("v")->get(value);
            EXPECT_EQ(value, SbString("7"));
        }
        // A file that lacks the name reports exactly one error, while a file that is not there
        // leaves the instance waiting without a message.
        if (c.message != nullptr) {
            ASSERT_EQ(errors.messages.size(), 1u);
            EXPECT_NE(errors.messages[0].find(c.message), std::string::npos) << errors.messages[0];
        } else {
            EXPECT_TRUE(errors.messages.empty());
        }
        // Each case expects its own instance at index 0 of a list of length 1.
        list.truncate(0);
    }
}

TEST_F(ZvExternProtoFetchTest, AFileThatInstantiatesItsOwnExternProtoIsReadOnce) {
    // Reading self.wrl for X meets X again, in P's body and at the top.
    dir.write("self.wrl",
              "#VRML V2.0 utf8\n"
              "EXTERNPROTO X [ ] \"self.wrl#P\"\n"
              "PROTO P [ ] { TestVrmlNode { many [ X {} ] } }\n"
              "X {}\n");
    ErrorCapture errors;
    // The outer X fetches self.wrl and takes P, whose body holds another X for the same URL. That
    // one finds the file still being read, so it stays without an actual node instead of starting
    // the read again.
    ASSERT_EQ(readWorld("EXTERNPROTO X [ ] \"self.wrl#P\"\nX {}\n"), 1);
    ASSERT_EQ(list.getLength(), 1);
    auto* outer = static_cast<ZvProtoUse*>(list[0]);
    auto* body = dynamic_cast<TestVrmlNode*>(outer->getActualNode());
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->many.getNum(), 1);
    auto* inner = dynamic_cast<ZvProtoUse*>(body->many[0]);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getActualNode(), nullptr) << "the inner instance waits";
    EXPECT_TRUE(errors.messages.empty());
}

}  // namespace
