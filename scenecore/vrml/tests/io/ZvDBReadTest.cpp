/*
 * Checks how VRML text becomes nodes: which errors stop a read, how routes are connected, what
 * happens to change callbacks and the base URL during a read, and where an identifier ends. Many
 * of the tests go through readText, which pairs a new input with a new file context and hands the
 * text to readAll; those that need the input or the file itself call the reader directly. A result
 * of 1 means success and 0 failure, and a failed read is expected to leave the node list empty.
 */
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvRoute.h>

#include <testsupport/ScratchDir.h>

#include <ToolkitTestSupport.h>
#include <VrmlTestSupport.h>

#include <cstring>
#include <string>

class ZvDBReadTest : public VrmlTest {
protected:
    // Reads the text into `list`; answers readAll's result.
    static int readText(const std::string& text, SoNodeList& list) {
        // The context lasts for this one call, so a name defined in one text is unknown in the
        // next. The nodes outlive it through the caller's list.
        ZvFileContext context;
        SoInput in;
        in.setBuffer(text.data(), text.size());
        return ZvDB::readAll(&in, &context, list);
    }
};

TEST_F(ZvDBReadTest, ReadErrorsFailTheWholeReadWithTheirMessage) {
    // The message is a part of the first error reported. Cases such as the stray brace have a good
    // node before the mistake, which must not be handed out either.
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"non-child top node", "TestLeaf {} DEF N TestNonChild {}",
         "Problems found in nodes in input:\n\tTestNonChild (N): invalid type for root node\n"},
        {"unnamed non-child", "TestNonChild {}",
         "Problems found in nodes in input:\n\tTestNonChild: invalid type for root node\n"},
        {"toolkit node", "Cube {}", "Non-VRML node (Cube) found in input\n"},
        {"route to unknown node", "DEF A TestEventNode {} ROUTE A.out TO X.in",
         "Unknown node \"X\""},
        {"unknown eventOut", "DEF A TestEventNode {} ROUTE A.foo TO A.in",
         "Unknown eventOut \"A.foo\""},
        {"route from a field", "DEF A TestEventNode {} ROUTE A.plain TO A.in",
         "Field A.plain is not an eventOut or exposedField"},
        {"route into an eventOut", "DEF A TestEventNode {} ROUTE A.out TO A.out",
         "Field A.out is not an eventIn or exposedField"},
        {"bad route end", "DEF A TestEventNode {} ROUTE A TO A.in", "Bad ROUTE specification"},
        {"route without TO", "DEF A TestEventNode {} ROUTE A.out A.in", "Bad ROUTE specification"},
        {"route between types",
         "DEF A TestEventNode {} DEF B Transform {} ROUTE A.out TO B.set_scale",
         "Cannot route A.out (SFInt32) to B.scale (SFVec3f): the types differ"},
        {"stray brace", "TestLeaf {} }", "Syntax error"},
        {"route from a group's box",
         "DEF A Group {} DEF B Group {} ROUTE A.bboxSize TO B.addChildren",
         "Field A.bboxSize is not an eventOut or exposedField"},
        {"exposedField in a Script", "Script { url \"a.js\" exposedField SFInt32 x 1 }",
         "Exposed fields are not allowed in Scripts"},
        {"bad scale", "Group { children Transform { scale 1 0 1 } }",
         "Problems found in nodes in input:\n\tTransform: zero or negative scale specified\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorCapture errors;
        SoNodeList list;
        EXPECT_EQ(readText(c.text, list), 0);
        EXPECT_EQ(list.getLength(), 0);
        // Stops the test here when nothing was reported, because front() needs at least one entry.
        ASSERT_FALSE(errors.messages.empty());
        EXPECT_NE(errors.messages.front().find(c.message), std::string::npos)
            << errors.messages.front();
    }
}

// Input without nodes is a success for readAll, while read answers null for it. A null from read
// therefore does not by itself mean that there was an error.
TEST_F(ZvDBReadTest, EmptyInputReadsCleanlyWithoutNodes) {
    for (const char* text : {"", "   \n# only a comment\n"}) {
        SCOPED_TRACE(text);
        ErrorCapture errors;
        SoNodeList list;
        EXPECT_EQ(readText(text, list), 1);
        EXPECT_EQ(list.getLength(), 0);
        EXPECT_TRUE(errors.messages.empty());
        // The input inside readText is gone by now, so read gets a new one over the same text.
        SoInput in;
        in.setBuffer(text, std::strlen(text));
        EXPECT_EQ(ZvDB::read(&in, nullptr), nullptr);
    }
}

TEST_F(ZvDBReadTest, TopLevelRoutesConnectAndYieldNoNode) {
    ErrorCapture errors;
    SoNodeList list;
    // B is defined nowhere in this text, so the route fails the read although A is good.
    ASSERT_EQ(readText("DEF A TestEventNode {} ROUTE A.out TO B.in\n", list), 0);
    list.truncate(0);
    // A route is resolved at the point where it is read, so a node defined further down does not
    // count yet.
    ASSERT_EQ(readText("DEF A TestEventNode {}\nROUTE A.exposed_changed TO B.set_exposed\n"
                       "DEF B TestEventNode {}\n",
                       list),
              0)
        << "B is defined after the route";
    list.truncate(0);
    ASSERT_EQ(readText("DEF A TestEventNode {} DEF B TestEventNode {}\n"
                       "ROUTE A.exposed_changed TO B.set_exposed\nROUTE A.out TO B.in\n",
                       list),
              1);
    // Four statements yield two entries: the routes add nothing to the list.
    ASSERT_EQ(list.getLength(), 2);
    auto* a = static_cast<TestEventNode*>(list[0]);
    auto* b = static_cast<TestEventNode*>(list[1]);
    // The names exposed_changed and set_exposed both lead to the exposed field itself, so the
    // route joins the two fields directly.
    EXPECT_TRUE(ZvRoute::isRoute(&a->exposed, &b->exposed));
    EXPECT_TRUE(ZvRoute::isRoute(&a->out, &b->in));
    a->exposed.setValue(4);
    a->out.setValue(6);
    EXPECT_EQ(b->exposed.getValue(), 4);
    EXPECT_EQ(b->in.getValue(), 6);
}

TEST_F(ZvDBReadTest, RoutesInsideNodeBodiesAreRead) {
    ErrorCapture errors;
    SoNodeList list;
    // The route stands between two fields of the outer node, and both of its ends are nodes
    // defined inside that node's list.
    ASSERT_EQ(
        readText("DEF G TestVrmlNode { many [ DEF A TestEventNode {} DEF B TestEventNode {} ] "
                 "ROUTE A.out TO B.in value 1 }",
                 list),
        1)
        << (errors.messages.empty() ? "" : errors.messages.front());
    auto* group = static_cast<TestVrmlNode*>(list[0]);
    auto* a = static_cast<TestEventNode*>(group->many[0]);
    auto* b = static_cast<TestEventNode*>(group->many[1]);
    a->out.setValue(9);
    EXPECT_EQ(b->in.getValue(), 9);
    EXPECT_EQ(group->value.getValue(), 1) << "fields go on after the route";
}

TEST_F(ZvDBReadTest, OneTopNodeIsTheResultOfRead) {
    const char* text = "DEF Only TestLeaf { value 2 }";
    SoInput in;
    in.setBuffer(text, std::strlen(text));
    ZvNode* node = ZvDB::read(&in, nullptr);
    ASSERT_NE(node, nullptr);
    node->ref();
    // The count is 1 after the ref above, so read handed the node over without a reference of its
    // own. The caller has to take one.
    EXPECT_EQ(node->getRefCount(), 1);
    EXPECT_EQ(node->getName(), SbName("Only"));
    node->unref();
}

TEST_F(ZvDBReadTest, ChangeCallbacksAreOffDuringTheReadAndRestoredAfter) {
    int calls = 0;
    // Captures nothing, so that it can serve as a plain function pointer; the counter comes in
    // through the data pointer.
    auto count = [](void* data, const ZvDBChangeData*) { ++*static_cast<int*>(data); };
    ZvDB::addChangeCallback(count, &calls);
    SoNodeList list;
    ASSERT_EQ(readText("DEF A TestEventNode {} DEF B TestEventNode {} ROUTE A.out TO B.in", list),
              1);
    EXPECT_EQ(calls, 0) << "the route read sends no callback";
    EXPECT_TRUE(ZvDB::areChangeCallbacksEnabled());
    // Removed with the same function and data it was added with. The counter is a local variable,
    // so the callback must not outlive the test.
    ZvDB::removeChangeCallback(count, &calls);
}

TEST_F(ZvDBReadTest, BaseURLFollowsTheFileAndIsRestoredAfterTheRead) {
    testsupport::ScratchDir dir;
    const std::string path = dir.write("world.wrl", "#VRML V2.0 utf8\nTestLeaf {}\n");
    {
        SoInput in;
        ASSERT_TRUE(in.openFile(path.c_str()));
        // Taken after the file is opened but before the read, so the comparison below covers what
        // readAll itself changes.
        const SbString before = ZvDB::getReadBaseURL();
        SoNodeList list;
        EXPECT_EQ(ZvDB::readAll(&in, nullptr, list), 1);
        EXPECT_EQ(list.getLength(), 1);
        EXPECT_EQ(ZvDB::getReadBaseURL(), before);
    }
    char resolved[4096];
    // getDirectory answers with symbolic links resolved, so the expected folder has to go through
    // realpath too.
    ASSERT_NE(realpath(dir.path().c_str(), resolved), nullptr);
    EXPECT_EQ(ZvDB::getDirectory(path.c_str()), SbString(resolved));
    EXPECT_EQ(ZvDB::getDirectory("/world.wrl"), SbString("/"));
    // A bare file name belongs to the current folder, just like "./x", and neither file has to
    // exist for the answer.
    EXPECT_EQ(ZvDB::getDirectory("world.wrl"), ZvDB::getDirectory("./x"));
}

TEST_F(ZvDBReadTest, IdentifiersAreReadUpToTheirEndAndCut) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        std::string identifier;
        // The first character still in the input after the call. A refused identifier is left
        // unread, so "3D" still starts with '3'; a long one is read to its end, so 1500 letters
        // give a name of 1023 and the next character is '}', not another 'n'.
        char next;
    } cases[] = {
        {"plain", "  D3.x", true, "D3", '.'},
        {"dash inside", "a-b c", true, "a-b", ' '},
        {"leading digit", "3D", false, "", '3'},
        {"leading plus", "+a", false, "", '+'},
        {"high characters", "\xe4\xf6 x", true, "\xe4\xf6", ' '},
        {"cut at 1023", std::string(1500, 'n') + "}", true, std::string(1023, 'n'), '}'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoInput in;
        in.setBuffer(c.text.data(), c.text.size());
        SbName name;
        EXPECT_EQ(ZvDB::readIdentifier(&in, name) != 0, c.ok);
        // The name is checked after a success only, since a failed call promises nothing about it
        // here.
        if (c.ok) {
            EXPECT_EQ(std::string(name.getString()), c.identifier);
        }
        char next = 0;
        ASSERT_TRUE(in.get(next));
        EXPECT_EQ(next, c.next);
    }
}
