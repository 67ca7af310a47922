// Whole scene files: the write action's two passes, groups and their
// children, shared objects written once and then used, unknown nodes, paths
// and connections, ASCII and binary round trips, graph copies, and every
// prefix of a valid file read without harm.

#include "FieldTestSupport.h"

#include <scenecore/SoChildList.h>
#include <scenecore/SoGate.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoUnknownNode.h>
#include <scenecore/SoVRMLHooks.h>
#include <scenecore/SoWriteAction.h>

#include <testsupport/TestPaths.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class SoSceneFileTest : public FieldTest {};

// What a write action writes for `root`.
std::string writeScene(SoNode* root, bool binary) {
    BufferOutput buffer(binary);
    SoWriteAction action(&buffer.out);
    action.apply(root);
    return buffer.bytes();
}

// Reads bytes with the database; the caller owns the result (count 1).
SoSeparator* readScene(const std::string& bytes) {
    SoInput in;
    in.setBuffer(bytes.data(), bytes.size());
    SoSeparator* root = SoDB::readAll(&in);
    if (root != nullptr) root->ref();
    return root;
}

// Reading `bytes` is refused, and the first read error begins with `start`.
void expectRefused(const std::string& bytes, const std::string& start) {
    ErrorCapture errors;
    EXPECT_EQ(readScene(bytes), nullptr);
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_EQ(errors.messages[0].rfind("Ostrel read error: " + start, 0), 0u) << errors.messages[0];
}

// A scene with groups, separators, a shared unnamed node, an engine
// connection, a global field, paths, and an unknown node with a field of
// every type and children of its own.
const char* const kScene = R"(#Ostrel V2.1 ascii

Separator {
  DEF +0 FieldNode { f 2 i 3 mf [ 1, 2, 3 ] style B }
  Group {
    FieldNode {
      f = DEF eng DoubleEngine { a 1.5 } . out
      child USE +0
      path Path { Group { TestNode { } Group { TestNode { } TestNode { } } } 2 1 0 }
    }
    USE +0
    FieldNode { f = GlobalField { type SFFloat sceneSpeed 3 } . sceneSpeed }
  }
  Thing {
    fields [ SFBool b, SFColor c, SFEngine e, SFEnum en, SFBitMask bm, SFFloat f, SFImage img,
             SFInt32 i, SFMatrix m, SFName nm, SFNode n, SFPath p, SFPlane pl, SFRotation r,
             SFShort s, SFString str, SFTime t, SFUInt32 u, SFUShort us, SFVec2f v2, SFVec3f v3,
             SFVec4f v4, MFBool mb, MFColor mc, MFEngine me, MFEnum men, MFBitMask mbm, MFFloat mf,
             MFInt32 mi, MFMatrix mm, MFName mnm, MFNode mn, MFPath mp, MFPlane mpl, MFRotation mr,
             MFShort ms, MFString mstr, MFTime mt, MFUInt32 mu, MFUShort mus, MFVec2f mv2,
             MFVec3f mv3, MFVec4f mv4, SFTrigger tr, SFFloat untouched ]
    b TRUE c 1 0.5 0 e USE eng en FOO bm ( X | Y ) f 1.5 ~ img 2 1 3 0xff0000 0xff00 i -7
    m 2 0 0 0 0 2 0 0 0 0 2 0 1 2 3 1 nm "a b" n Separator { USE +0 } p Path { USE +0 0 }
    pl 0 1 0 2 r 0 1 0 1.5 s -3 str "x\"y" t 12.5 u 0x10 us 0x2 v2 1 2 v3 1 2 3 v4 1 2 3 4
    mb [ TRUE, FALSE ] mc [ 1 0 0, 0 1 0 ] me [ USE eng, NULL ] men [ A, B ] mbm [ (A | B), A ]
    mf [ 1, 2.5 ] ~ mi [ 1, -2 ] mm [ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ] mnm [ a, "b c" ]
    mn [ TestNode { }, USE +0 ] mp [ NULL ] mpl [ 0 1 0 3 ] mr [ 1 0 0 1 ] ms [ 7, 8 ]
    mstr [ "a", "b" ] mt [ 1.5, 2 ] mu [ 1, 2 ] mus [ 7 ] mv2 [ 1 2 ] mv3 [ 1 2 3, 4 5 6 ]
    mv4 [ 1 2 3 4 ]
    Group { TestNode { } }
    Mystery { fields [ SFFloat z ] z 4 }
  }
}
)";

TEST_F(SoSceneFileTest, ScenesRoundTripThroughAsciiAndBinary) {
    ErrorCapture errors;
    SoSeparator* scene = readScene(kScene);
    ASSERT_NE(scene, nullptr) << (errors.messages.empty() ? "" : errors.messages[0]);
    ASSERT_EQ(scene->getNumChildren(), 3);

    std::string ascii = writeScene(scene, false);
    EXPECT_EQ(ascii.rfind("#Ostrel V2.1 ascii\n\nSeparator {\n  DEF +0 FieldNode {\n", 0), 0u)
        << ascii;
    EXPECT_NE(ascii.find("    USE +0\n"), std::string::npos);
    EXPECT_NE(ascii.find("DEF eng+1 DoubleEngine {"), std::string::npos) << ascii;
    EXPECT_NE(ascii.find("Mystery {\n      fields [ SFFloat z ]\n      z\t4\n    }\n"),
              std::string::npos)
        << ascii;

    SoSeparator* again = readScene(ascii);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(writeScene(again, false), ascii);

    std::string binary = writeScene(scene, true);
    EXPECT_EQ(binary.substr(0, 20), "#Ostrel V2.1 binary\n");
    SoSeparator* fromBinary = readScene(binary);
    ASSERT_NE(fromBinary, nullptr);
    EXPECT_EQ(writeScene(fromBinary, true), binary);
    EXPECT_EQ(writeScene(fromBinary, false), ascii);
    EXPECT_TRUE(errors.messages.empty()) << errors.messages[0];

    // The shared node is one node again after reading, and stays unnamed.
    auto* group = static_cast<SoGroup*>(fromBinary->getChild(1));
    EXPECT_EQ(group->getChild(1), fromBinary->getChild(0));
    EXPECT_EQ(group->getChild(1)->getName(), SbName());
    auto* user = static_cast<FieldNode*>(group->getChild(0));
    EXPECT_EQ(user->child.getValue(), fromBinary->getChild(0));
    EXPECT_FLOAT_EQ(user->f.getValue(), 3.0f);
    EXPECT_EQ(user->getName(), SbName());

    for (SoSeparator* root : {scene, again, fromBinary}) root->unref();
}

TEST_F(SoSceneFileTest, BinaryUseIsTheNameAfterUse) {
    // A node whose name no other bears keeps its plain name when shared.
    SoVRMLHooks& hooks = SoVRMLHooks::get();
    auto saved = hooks.isVRMLNode;
    hooks.isVRMLNode = [](const SoBase* object) { return object->getName() == SbName("x"); };
    SoGroup* root = held(new SoGroup);
    TestNode* shared = new TestNode;
    shared->setName("x");
    root->addChild(shared);
    root->addChild(shared);
    std::string bytes = writeScene(root, true);
    hooks.isVRMLNode = saved;

    const std::string use("\0\0\0\3USE\0\0\0\0\1x\0\0\0", 16);
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(bytes.size() - 16), use);
    EXPECT_NE(bytes.find(std::string("\0\0\0\3DEF\0\0\0\0\1x\0\0\0", 16)), std::string::npos);

    SoSeparator* back = readScene(bytes);
    ASSERT_NE(back, nullptr);
    auto* group = static_cast<SoGroup*>(back->getChild(0));
    ASSERT_EQ(group->getNumChildren(), 2);
    EXPECT_EQ(group->getChild(0), group->getChild(1));
    back->unref();
    root->unref();
}

TEST_F(SoSceneFileTest, BinaryGroupsGiveTheirFieldCountThenTheirChildren) {
    // Two nested empty groups: "Group", flags 2 (a group), field count 0,
    // child count, children.
    const std::string nested = BinaryBytes("#Ostrel V2.1 binary")
                                   .string("Group")
                                   .words({2, 0, 1})
                                   .string("Group")
                                   .words({2, 0, 0})
                                   .bytes;
    SoSeparator* scene = readScene(nested);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getNumChildren(), 1);
    auto* outer = static_cast<SoGroup*>(scene->getChild(0));
    ASSERT_EQ(outer->getTypeId(), SoGroup::getClassTypeId());
    ASSERT_EQ(outer->getNumChildren(), 1);
    EXPECT_EQ(writeScene(outer, true), nested);
    scene->unref();

    // A node without a field table writes no count.
    SoGroup* root = held(new SoGroup);
    root->addChild(new TestNode);
    root->addChild(new SoSeparator);
    EXPECT_EQ(writeScene(root, true), BinaryBytes("#Ostrel V2.1 binary")
                                          .string("Group")
                                          .words({2, 0, 2})
                                          .string("TestNode")
                                          .word(0)
                                          .string("Separator")
                                          .words({2, 0, 0})
                                          .bytes);
    root->unref();

    // Older versions have no flags and no count; 1.0 ends the children with -1.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"2.0",
         BinaryBytes("#Ostrel V2.0 binary").string("Group").word(1).string("TestNode").bytes},
        {"1.0", BinaryBytes("#Ostrel V1.0 binary")
                    .string("Group")
                    .word(1)
                    .string("TestNode")
                    .word(0xffffffff)
                    .bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* back = readScene(c.bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(static_cast<SoGroup*>(back->getChild(0))->getNumChildren(), 1);
        back->unref();
        ErrorCapture errors;
        EXPECT_EQ(readScene(c.bytes.substr(0, c.bytes.size() - 4)), nullptr);
        EXPECT_FALSE(errors.messages.empty());
    }
}

TEST_F(SoSceneFileTest, FieldDescriptionsFillOnlyAnUnknownNodesOwnTable) {
    // Descriptions in a built-in node's record are read and dropped: the
    // table of the class is shared by all its nodes.
    const std::string binaryGroup = BinaryBytes("#Ostrel V2.1 binary")
                                        .string("Group")
                                        .words({2, 0x4001})
                                        .string("SFFloat")
                                        .string("x")
                                        .word(0)
                                        .bytes;
    for (const std::string& bytes : {std::string("Group { fields [ SFFloat x ] }"), binaryGroup}) {
        ErrorCapture errors;
        SoSeparator* scene = readScene(bytes);
        if (scene != nullptr) scene->unref();
        SoGroup* fresh = held(new SoGroup);
        EXPECT_EQ(fresh->getFieldData()->getNumFields(), 0);
        fresh->unref();
    }

    // Each described field has a name of its own.
    const std::string twice = BinaryBytes("#Ostrel V2.1 binary")
                                  .string("Thing")
                                  .words({0, 0x4002})
                                  .string("SFFloat")
                                  .string("a")
                                  .string("SFInt32")
                                  .string("a")
                                  .word(0)
                                  .bytes;
    for (const std::string& bytes :
         {std::string("Thing { fields [ SFFloat a, SFInt32 a ] }"), twice})
        expectRefused(bytes, "Field \"a\" described twice\n");

    // An unknown node's described fields are its own, also when the rest
    // of its record is damaged.
    const std::string thing = BinaryBytes("#Ostrel V2.1 binary")
                                  .string("Thing")
                                  .words({0, 0x4002})
                                  .string("SFFloat")
                                  .string("a")
                                  .string("MFNode")
                                  .string("n")
                                  .string("a")
                                  .bytes;
    ErrorCapture errors;
    EXPECT_EQ(readScene(thing), nullptr);
    EXPECT_FALSE(errors.messages.empty());
}

TEST_F(SoSceneFileTest, PathRecordsWriteTheGraphUpToThePath) {
    SoSeparator* scene =
        readScene("Group { TestNode { } Group { TestNode { } TestNode { } } TestNode { } }");
    ASSERT_NE(scene, nullptr);
    SoPath* path = held(new SoPath(scene->getChild(0)));
    path->append(1);
    path->append(0);
    BufferOutput buffer;
    SoWriteAction action(&buffer.out);
    action.apply(path);
    std::string text = buffer.bytes();
    EXPECT_EQ(text,
              "#Ostrel V2.1 ascii\n\nPath {\n  Group {\n    TestNode {\n    }\n    Group {\n      "
              "TestNode {\n"
              "      }\n    }\n  }\n  2\n  1\n  0\n}\n");

    SoInput in;
    in.setBuffer(text.data(), text.size());
    SoPath* back = nullptr;
    ASSERT_TRUE(SoDB::read(&in, back));
    ASSERT_NE(back, nullptr);
    back->ref();
    EXPECT_EQ(back->getFullLength(), 3);
    EXPECT_EQ(back->getTail()->getTypeId(), TestNode::getClassTypeId());
    back->unref();
    path->unref();
    scene->unref();
}

TEST_F(SoSceneFileTest, PathsWithoutAHeadReadBackInBothEncodings) {
    // In binary nothing closes a record, so the missing head is written:
    // the field after the path still reads.
    FieldNode* node = held(new FieldNode);
    node->path.setValue(new SoPath);
    node->i.setValue(5);
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "ascii");
        ErrorCapture errors;
        SoSeparator* scene = readScene(writeScene(node, binary));
        ASSERT_NE(scene, nullptr) << errors.messages[0];
        auto* back = static_cast<FieldNode*>(scene->getChild(0));
        ASSERT_NE(back->path.getValue(), nullptr);
        EXPECT_EQ(back->path.getValue()->getHead(), nullptr);
        EXPECT_EQ(back->i.getValue(), 5);
        scene->unref();
    }
    node->unref();
}

TEST_F(SoSceneFileTest, PathListsAreOneWrite) {
    SoSeparator* scene = readScene("Group { TestNode { } TestNode { } }");
    ASSERT_NE(scene, nullptr);
    SoPathList paths;
    for (int i = 0; i < 2; ++i) {
        auto* path = new SoPath(scene->getChild(0));
        path->append(i);
        paths.append(path);
    }
    BufferOutput buffer;
    SoWriteAction action(&buffer.out);
    action.apply(paths);
    std::string text = buffer.bytes();
    // The head is written in full by the first path and used by the second.
    EXPECT_EQ(text.find("DEF +0 Group"), text.rfind("Group") - 7);
    EXPECT_NE(text.find("  USE +0\n  1\n  1\n"), std::string::npos) << text;
    // Both read back, the second through the first one's head.
    SoInput in;
    in.setBuffer(text.data(), text.size());
    SoPathList back;
    for (int i = 0; i < 2; ++i) {
        SoPath* path = nullptr;
        ASSERT_TRUE(SoDB::read(&in, path));
        ASSERT_NE(path, nullptr);
        back.append(path);
        EXPECT_EQ(path->getIndex(1), i);
    }
    EXPECT_EQ(back[0]->getHead(), back[1]->getHead());
    scene->unref();
}

TEST_F(SoSceneFileTest, UnknownNodesShowTheirAlternate) {
    SoSeparator* scene = readScene(
        "Wrapper { fields [ MFString isA, SFFloat f ] isA [ \"NoSuchClass\", \"Group\" ] TestNode "
        "{ } }\n"
        "Alt { fields [ SFNode alternateRep ] alternateRep TestNode { } }\n"
        "Bare { fields [ SFFloat f ] }");
    ASSERT_NE(scene, nullptr);
    auto* wrapper = static_cast<SoUnknownNode*>(scene->getChild(0));
    ASSERT_TRUE(wrapper->isOfType(SoUnknownNode::getClassTypeId()));
    ASSERT_EQ(wrapper->getChildren()->getLength(), 1);
    SoNode* visible = (*wrapper->getChildren())[0];
    ASSERT_EQ(visible->getTypeId(), SoGroup::getClassTypeId());
    EXPECT_EQ(static_cast<SoGroup*>(visible)->getNumChildren(), 1);

    auto* alt = static_cast<SoUnknownNode*>(scene->getChild(1));
    ASSERT_EQ(alt->getChildren()->getLength(), 1);
    EXPECT_EQ((*alt->getChildren())[0]->getTypeId(), TestNode::getClassTypeId());

    // Written back under their own names, with fields and hidden children.
    std::string text = writeScene(scene, false);
    EXPECT_NE(
        text.find(
            "  Wrapper {\n    fields [ MFString isA, SFFloat f ]\n    isA\t[ \"NoSuchClass\","),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("\"Group\" ]\n    TestNode {\n    }\n  }\n  Alt {"), std::string::npos)
        << text;
    EXPECT_NE(text.find("  Bare {\n    fields [ SFFloat f ]\n  }\n"), std::string::npos) << text;
    SoSeparator* again = readScene(text);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(writeScene(again, true), writeScene(scene, true));
    again->unref();
    scene->unref();
}

TEST_F(SoSceneFileTest, NodesNamedLikeTheDescriptionKeywords) {
    // "fields" and "inputs" start descriptions only before a "[": as the
    // first child of a group they are nodes of those classes.
    SoSeparator* scene =
        readScene("Group { inputs { fields [ SFFloat x ] } fields { fields [ ] } }");
    ASSERT_NE(scene, nullptr);
    auto* group = static_cast<SoGroup*>(scene->getChild(0));
    ASSERT_EQ(group->getNumChildren(), 2);
    EXPECT_STREQ(group->getChild(0)->getFileFormatName(), "inputs");
    EXPECT_STREQ(group->getChild(1)->getFileFormatName(), "fields");
    SoSeparator* again = readScene(writeScene(scene, false));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(static_cast<SoGroup*>(again->getChild(0))->getNumChildren(), 2);
    again->unref();
    scene->unref();
}

TEST_F(SoSceneFileTest, CopiesKeepFieldsChildrenAndSharing) {
    // (Nodes held only by node fields are shared with the copy, not copied.)
    SoSeparator* scene = readScene(R"(Separator {
        DEF +0 FieldNode { f 2 }
        Group { FieldNode { f = DoubleEngine { a 1.5 } . out } USE +0 }
        Thing { fields [ SFFloat f, MFString s ] f 3 s [ "a", "b" ] Group { TestNode { } } }
    })");
    ASSERT_NE(scene, nullptr);
    SoNode* copy = scene->copy(TRUE);
    ASSERT_NE(copy, nullptr);
    copy->ref();
    EXPECT_NE(copy, scene);
    std::string text = writeScene(scene, false);
    EXPECT_NE(text.find("Thing {\n    fields [ SFFloat f, MFString s ]\n"), std::string::npos)
        << text;
    EXPECT_EQ(writeScene(copy, false), text);
    auto* group = static_cast<SoGroup*>(static_cast<SoGroup*>(copy)->getChild(1));
    EXPECT_EQ(group->getChild(1), static_cast<SoGroup*>(copy)->getChild(0));
    EXPECT_NE(group->getChild(1), scene->getChild(0));
    auto* user = static_cast<FieldNode*>(group->getChild(0));
    SoEngineOutput* output = nullptr;
    ASSERT_TRUE(user->f.getConnectedEngine(output));
    copy->unref();
    scene->unref();
}

TEST_F(SoSceneFileTest, ClassModulesOnlyThroughTheLoadPath) {
    unsetenv("SO_LOAD_PATH");
    SoSeparator* unknown = readScene("FileModuleNode { fields [ SFFloat a ] a 1 }");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->getChild(0)->getTypeId(), SoUnknownNode::getClassTypeId());
    EXPECT_STREQ(unknown->getChild(0)->getFileFormatName(), "FileModuleNode");
    unknown->unref();

    setenv("SO_LOAD_PATH", CLASS_MODULE_DIR, 1);
    SoSeparator* known = readScene("FileModuleNode { }");
    unsetenv("SO_LOAD_PATH");
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->getChild(0)->getTypeId().getName(), SbName("FileModuleNode"));
    EXPECT_EQ(known->getChild(0)->getTypeId(), SoType::fromName("FileModuleNode"));
    known->unref();
}

// Reads a copy of the bytes, so that reading past them is caught: the
// scene is read, or refused with a read error.
void readOrRefuse(const std::string& bytes, size_t length, const char* what, size_t at) {
    ErrorCapture errors;
    std::vector<char> copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    SoInput in;
    in.setBuffer(copy.data(), length);
    SoSeparator* root = SoDB::readAll(&in);
    if (root != nullptr) {
        root->ref();
        root->unref();
    } else {
        EXPECT_FALSE(errors.messages.empty()) << what << " " << at;
    }
}

void readEveryPrefix(const std::string& bytes) {
    for (size_t n = 0; n < bytes.size(); ++n) readOrRefuse(bytes, n, "prefix of", n);
}

TEST_F(SoSceneFileTest, ReferenceNamesSurviveTheTextForm) {
    // The byte 0xFF is text, not the end of the input.
    SoSeparator* scene = readScene("DEF n\xff Group { } Group { USE n\xff }");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChild(0)->getName(), SbName("n\xff"));
    EXPECT_EQ(static_cast<SoGroup*>(scene->getChild(1))->getChild(0), scene->getChild(0));
    scene->unref();

    // Names may hold characters that end an unquoted name; they are quoted.
    for (const char* name : {"n\xff", "a#b", "a,b", "a[0]", "x\"y", "-x", "\\"}) {
        SCOPED_TRACE(name);
        SoGroup* root = held(new SoGroup);
        auto* shared = new SoGroup;
        shared->setName(name);
        root->addChild(shared);
        root->addChild(shared);
        SoSeparator* back = readScene(writeScene(root, false));
        ASSERT_NE(back, nullptr);
        auto* group = static_cast<SoGroup*>(back->getChild(0));
        ASSERT_EQ(group->getNumChildren(), 2);
        EXPECT_EQ(group->getChild(0), group->getChild(1));
        EXPECT_EQ(group->getChild(0)->getName(), shared->getName());
        back->unref();
        root->unref();
    }
}

TEST_F(SoSceneFileTest, BinaryNamesFollowTheTextRules) {
    // What reads in binary must be writable as text: class and field names
    // are identifiers there, and only their first 255 characters count.
    struct Case {
        const char* name;
        std::string bytes;
    } refused[] = {
        {"class name",
         BinaryBytes("#Ostrel V2.1 binary").string("Gr\xefup").words({2, 0, 0}).bytes},
        {"described field name", BinaryBytes("#Ostrel V2.1 binary")
                                     .string("Thing")
                                     .words({0, 0x4001})
                                     .string("SFFloat")
                                     .string("a b")
                                     .bytes},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        expectRefused(c.bytes, "Bad name \"");
    }

    const std::string longName(300, 'N');
    SoSeparator* scene = readScene(
        BinaryBytes("#Ostrel V2.1 binary").string(longName.c_str()).words({0, 0x4000}).bytes);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(std::string(scene->getChild(0)->getFileFormatName()), longName.substr(0, 255));
    scene->unref();

    // Reference names are not class names: they are kept whole.
    scene = readScene(BinaryBytes("#Ostrel V2.1 binary")
                          .string("DEF")
                          .string(longName.c_str())
                          .string("Group")
                          .words({2, 0, 0})
                          .bytes);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(std::string(scene->getChild(0)->getName().getString()), longName);
    scene->unref();
}

// `levels` records, each inside the one before.
std::string nestedGroups(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "Group {";
    return text + std::string(static_cast<size_t>(levels), '}');
}

TEST_F(SoSceneFileTest, NestingStopsAtTheLimit) {
    SoSeparator* below = readScene(nestedGroups(999));
    ASSERT_NE(below, nullptr);
    below->unref();

    for (int levels : {1000, 100000}) {
        SCOPED_TRACE(levels);
        expectRefused(nestedGroups(levels), "Objects nested 1000 deep or more\n");
    }
}

TEST_F(SoSceneFileTest, ValuesThatReadNothingAreErrors) {
    // Each would leave a list reading the same character for ever.
    struct Case {
        const char* name;
        const char* text;
        char found;
    } cases[] = {
        {"plus", "mn [ + ]", '+'},
        {"at", "mn [ @ ]", '@'},
        {"dollar", "mn [ $ ]", '$'},
        {"tilde", "mn [ ~ ]", '~'},
        {"high byte", "mn [ \x80 ]", '\x80'},
        {"after a node", "mn [ TestNode { } + ]", '+'},
        {"single value", "n +", '+'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(std::string("#Ostrel V2.1 ascii\nThing { fields [ MFNode mn, SFNode n ] ") +
                          c.text + " }",
                      std::string("Expected a Node or NULL; got '") + c.found + "'\n");
    }

    // NULL still stands for no node; the end of a binary file is no value.
    SoSeparator* scene = readScene("Thing { fields [ MFNode mn ] mn [ NULL, TestNode { } ] }");
    ASSERT_NE(scene, nullptr);
    scene->unref();
    expectRefused(
        BinaryBytes("#Ostrel V2.1 binary").string("FieldNode").words({0, 1}).string("child").bytes,
        "Expected a Node or NULL; got EOF or bad data\n");
}

TEST_F(SoSceneFileTest, AnObjectCannotUseItselfInsideItsDefinition) {
    struct Case {
        const char* name;
        const char* text;
        const char* used;
    } refused[] = {
        {"own child", "DEF A Group { USE A }", "A"},
        {"deeper child", "DEF A Group { Group { TestNode { } USE A } }", "A"},
        {"node field", "DEF A FieldNode { child USE A }", "A"},
        {"node list", "DEF A Thing { fields [ MFNode mn ] mn [ USE A ] }", "A"},
        {"path head", "DEF A FieldNode { path Path { USE A 0 } }", "A"},
        {"engine's own output", "FieldNode { f = DEF E DoubleEngine { a = USE E.out } . out }",
         "E"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        expectRefused(c.text,
                      "Reference to \"" + std::string(c.used) + "\" inside its own definition\n");
    }

    // A field may take its value from another field of its own node; and
    // after its record, a name is free to use.
    ErrorCapture errors;
    SoSeparator* scene = readScene(
        "DEF A Thing { fields [ SFFloat a, SFFloat b ] a = USE A.b b 4 } Group { USE A }");
    ASSERT_NE(scene, nullptr) << errors.messages[0];
    SoNode* node = scene->getChild(0);
    SbString value;
    node->getField("a")->get(value);
    EXPECT_STREQ(value.getString(), "4");
    EXPECT_EQ(static_cast<SoGroup*>(scene->getChild(1))->getChild(0), node);
    scene->unref();
}

TEST_F(SoSceneFileTest, ANameDiesWithItsObject) {
    // A field read twice lets go of what it held first; a later USE of that
    // object's name must find nothing rather than freed memory.
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"node field", "Thing { fields [ SFNode n ] n DEF x Group { } n NULL } Group { USE x }"},
        {"connection",
         "Thing { fields [ MFFloat a, MFFloat b ] a = DEF x Gate { type \"MFFloat\" } . output "
         "a = Gate { type \"MFFloat\" } . output b = USE x . output }"},
    };
    SoGate::initClass();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(c.text, "Unknown reference \"x\"\n");
    }
}

TEST_F(SoSceneFileTest, AKeywordAfterADefinitionIsNoClassName) {
    // Read as classes, they would be written back as text that cannot be read.
    for (const char* keyword : {"DEF", "USE", "NULL"}) {
        SCOPED_TRACE(keyword);
        expectRefused(std::string("DEF a ") + keyword + " { fields [ ] }",
                      "Invalid definition of a\n");
    }
}

TEST_F(SoSceneFileTest, ANodeOnlyConnectedFromLivesAsLongAsTheInput) {
    // Connections do not hold the node they come from. One that nothing
    // else took goes when the input closes; the field keeps its value.
    SoSeparator* scene =
        readScene("T { fields [ SFFloat a ] a = DEF n S { fields [ SFFloat b ] b 3 } . b }");
    ASSERT_NE(scene, nullptr);
    SoField* a = scene->getChild(0)->getField("a");
    EXPECT_FALSE(a->isConnected());
    EXPECT_EQ(textOf(*a), "3");
    EXPECT_EQ(SoNode::getByName("n"), nullptr);
    scene->unref();

    // Taken into the graph later, it stays, and so does the connection.
    scene = readScene(
        "T { fields [ SFFloat a ] a = DEF n S { fields [ SFFloat b ] b 3 } . b } Group { USE n }");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getChild(0)->getField("a")->isConnected());
    scene->unref();
}

TEST_F(SoSceneFileTest, DamagedFilesAreReadOrRefused) {
    SoSeparator* scene = readScene(kScene);
    ASSERT_NE(scene, nullptr);
    std::string ascii = writeScene(scene, false);
    std::string binary = writeScene(scene, true);
    scene->unref();
    readEveryPrefix(binary);
    readEveryPrefix(ascii);

    // Hostile counts and lengths: each word of the binary body in turn
    // made huge or negative.
    for (size_t at = 20; at + 4 <= binary.size(); at += 4) {
        for (const char* word : {"\x7f\xff\xff\xf0", "\xff\xff\xff\xfe"}) {
            std::string changed = binary;
            changed.replace(at, 4, word, 4);
            readOrRefuse(changed, changed.size(), "word changed at", at);
        }
    }
}

}  // namespace
