/*
 * Inline nodes are read from worlds in a scratch folder or on a local server, to check what they
 * load, share, copy and write, and where nested loading stops. readWorld puts the top nodes in a
 * list, and the tests walk down from there through the group each Inline shows. An Inline without
 * data shows a bounding box instead, so most checks ask which of the two its child is. Included
 * files must be written before the world that names them is read.
 */
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFetchedData.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvInline.h>
#include <scenecore/ZvTransform.h>

#include <testsupport/HttpServer.h>
#include <testsupport/ScratchDir.h>

#include <ToolkitTestSupport.h>
#include <VrmlTestSupport.h>

#include <string>

namespace {

class ZvInlineTest : public VrmlTest {
protected:
    // Emptying the list gives up its references to the nodes while the fixture is still whole.
    void TearDown() override { list.truncate(0); }

    // Reads a world file of the scratch folder; messages land in `errors`.
    int readWorld(const std::string& name, const std::string& text) {
        const std::string path = write(name, text);
        SoInput in;
        if (!in.openFile(path.c_str())) return 0;
        return ZvDB::readAll(&in, &context, list);
    }
    // The header line is added here, so callers pass only the nodes. A compressed file cannot go
    // through this, since its header has to be inside the compressed bytes.
    std::string write(const std::string& name, const std::string& text) {
        return dir.write(name, "#VRML V2.0 utf8\n" + text);
    }

    // Gives null when the node at the index is not an Inline.
    ZvInline* inlineAt(int index) { return dynamic_cast<ZvInline*>(list[index]); }

    // The Inline's own group, or null while it shows its box.
    static ZvGroup* shownGroup(ZvInline* node) {
        return dynamic_cast<ZvGroup*>(node->childField.getValue());
    }
    // The box hangs under a Transform, so the type of the child tells the box from loaded data.
    static bool showsBox(ZvInline* node) {
        return dynamic_cast<ZvTransform*>(node->childField.getValue()) != nullptr;
    }

    testsupport::ScratchDir dir{"vrml-inline"};
    ZvFileContext context;
    SoNodeList list;
    ErrorCapture errors;
};

TEST_F(ZvInlineTest, InlinesOfOneUrlShareTheReadAndItsDirtyFlag) {
    write("part.wrl", "DEF L TestLeaf { value 1 }\n");
    write("other.wrl", "TestLeaf { value 2 } TestLeaf { value 3 }\n");
    ASSERT_EQ(readWorld("world.wrl", "Inline { url \"part.wrl\" }\nInline { url \"part.wrl\" }\n"),
              1);
    ASSERT_EQ(list.getLength(), 2);
    ZvInline* a = inlineAt(0);
    ZvInline* b = inlineAt(1);
    ASSERT_NE(a->getGroupNode(), nullptr);
    // The fetched group is one object for both Inlines, but each shows a group of its own that
    // holds the same children. That is why shownA and shownB differ while their leaf is identical.
    EXPECT_EQ(a->getGroupNode(), b->getGroupNode());
    ZvGroup* shownA = shownGroup(a);
    ZvGroup* shownB = shownGroup(b);
    ASSERT_NE(shownA, nullptr);
    ASSERT_NE(shownB, nullptr);
    EXPECT_NE(shownA, shownB);
    ASSERT_EQ(shownA->getNumChildren(), 1);
    ASSERT_EQ(shownB->getNumChildren(), 1);
    auto* leaf = dynamic_cast<TestLeaf*>(shownA->getChild(0));
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(shownB->getChild(0), leaf) << "read once, shown by both";
    EXPECT_EQ(a->getGroupNodeIndex(), 0);

    int calls = 0;
    // The callback is set on a only and after the read, so the count starts at zero and loading
    // does not add to it.
    a->setChangeCallback([](void* data, ZvInline*) { return ++*static_cast<int*>(data); }, &calls);
    EXPECT_EQ(b->isDirty(), 0);
    // One change to the shared leaf calls a's callback once and marks both Inlines dirty, because
    // the leaf belongs to both.
    leaf->value.setValue(9);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a->isDirty(), 1);
    EXPECT_EQ(b->isDirty(), 1);

    // A new url is fetched through the database's refetch queue, against
    // the base the scene gives.
    std::string base = "file://" + dir.file("world.wrl");
    // The callback reads the local base string through its pointer, so it is taken away again
    // before the test ends.
    ZvDB::setBaseURLCallback(
        [](void* data, ZvNode*) { return SbString(static_cast<std::string*>(data)->c_str()); },
        &base);
    b->url.setValue("other.wrl");
    runQueues();
    // Only b moves to the new data, the two leaves of other.wrl; a keeps the group they shared.
    EXPECT_NE(b->getGroupNode(), a->getGroupNode());
    EXPECT_EQ(shownGroup(b)->getNumChildren(), 2);
    ZvDB::setBaseURLCallback(nullptr, nullptr);
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(ZvInlineTest, ChangesInsideANestedInlineAreNotTheOuterOnes) {
    write("part.wrl", "TestLeaf { value 1 }\n");
    write("nested.wrl", "Inline { url \"part.wrl\" }\n");
    ASSERT_EQ(readWorld("world.wrl", "Inline { url \"nested.wrl\" }\n"), 1);
    ZvInline* outer = inlineAt(0);
    auto* inner = dynamic_cast<ZvInline*>(shownGroup(outer)->getChild(0));
    ASSERT_NE(inner, nullptr);
    auto* leaf = dynamic_cast<TestLeaf*>(shownGroup(inner)->getChild(0));
    ASSERT_NE(leaf, nullptr);
    int calls = 0;
    outer->setChangeCallback([](void* data, ZvInline*) { return ++*static_cast<int*>(data); },
                             &calls);
    // The leaf lies under both Inlines, but the change stops at the inner one: the outer is
    // neither called nor marked dirty.
    leaf->value.setValue(4);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(outer->isDirty(), 0);
}

TEST_F(ZvInlineTest, WhatAnInlinedWorldMayHoldAtItsTop) {
    write("proto.wrl", "PROTO P [ ] { TestLeaf { } }\nP { }\n");
    write("nonchild.wrl", "TestNonChild { }\n");
    write("protononchild.wrl", "PROTO N [ ] { TestNonChild { } }\nN { }\n");
    write("broken.wrl", "TestLeaf { value }\n");
    struct Case {
        const char* name;
        const char* world;
        bool data;
        const char* message;
    };
    // The data column says whether the Inline gets its contents. For a PROTO instance the node its
    // body yields decides, so P is accepted and N is refused just like a bare TestNonChild.
    const Case cases[] = {
        {"PROTO instance of a child", "Inline { url \"proto.wrl\" }", true, nullptr},
        {"no url", "Inline { }", false, nullptr},
        {"no such file", "Inline { url \"gone.wrl\" }", false, nullptr},
        {"not a child", "Inline { url \"nonchild.wrl\" }", false,
         "Invalid child node for Inline in "},
        {"PROTO instance of no child", "Inline { url \"protononchild.wrl\" }", false,
         "Invalid child node for Inline in "},
        {"unreadable", "Inline { url \"broken.wrl\" }", false, "Invalid Inline children in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.messages.clear();
        list.truncate(0);
        // The outer world reads well in every case, as a bad or absent file costs only the Inline
        // that names it.
        ASSERT_EQ(readWorld("world.wrl", c.world), 1);
        ZvInline* node = inlineAt(0);
        EXPECT_EQ(node->getGroupNode() != nullptr, c.data);
        EXPECT_EQ(showsBox(node), !c.data);
        // A null message means that the messages are not checked for that case, not that there
        // must be none.
        if (c.message == nullptr) continue;
        bool found = false;
        // Other messages may come with the expected one, so all of them are searched and not just
        // the last.
        for (const std::string& message : errors.messages)
            found = found || message.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << (errors.messages.empty() ? "" : errors.messages.back());
    }
}

TEST_F(ZvInlineTest, ACopySharesTheDataAndTheBoxCanBeShownInstead) {
    // The world is compressed with its header and written directly. The Inline unpacks it and
    // remembers that it was gzipped.
    dir.write("part.wrl.gz", testsupport::HttpServer::gzip("#VRML V2.0 utf8\nTestLeaf { }\n"));
    ASSERT_EQ(readWorld("world.wrl", "Inline { url \"part.wrl.gz\" }\n"), 1);
    ZvInline* node = inlineAt(0);
    ASSERT_NE(node->getGroupNode(), nullptr);
    EXPECT_EQ(node->wasGzipped(), 1);
    EXPECT_EQ(node->wasConverted(), 0);
    EXPECT_EQ(node->getFetchedFile(), SbString(dir.file("part.wrl.gz").c_str()));

    node->displayAsBoundingBox(1);
    EXPECT_TRUE(showsBox(node));
    // While the box is shown the group is not among the Inline's children, so its index is -1; in
    // the sharing test it is 0.
    EXPECT_EQ(node->getGroupNodeIndex(), -1);
    // The copy is made while the original shows its box. It starts with a box of its own over the
    // same fetched group, so switching that box off shows the leaf at once.
    auto* copy = dynamic_cast<ZvInline*>(ZvDB::copyNode(node, ZvDB::COPY_SHALLOW, FALSE));
    ASSERT_NE(copy, nullptr);
    copy->ref();
    EXPECT_EQ(copy->getGroupNode(), node->getGroupNode());
    EXPECT_TRUE(showsBox(copy));
    EXPECT_NE(copy->childField.getValue(), node->childField.getValue()) << "a box of its own";
    copy->displayAsBoundingBox(0);
    ASSERT_NE(shownGroup(copy), nullptr);
    EXPECT_EQ(shownGroup(copy)->getNumChildren(), 1);
    copy->unref();
}

// The write file replaces the whole url list in the output, so spare.wrl disappears there as well.
// The loaded contents are left out too, and the node's own field still has both entries
// afterwards.
TEST_F(ZvInlineTest, AWriteFileStandsInForTheUrlOnlyInWhatIsWritten) {
    write("part.wrl", "TestLeaf { }\n");
    ASSERT_EQ(readWorld("world.wrl", "Inline { url [ \"part.wrl\" \"spare.wrl\" ] }\n"), 1);
    ZvInline* node = inlineAt(0);
    node->setWriteFile("/tmp/part.wrl");
    const std::string text = written(node);
    EXPECT_NE(text.find("\"file:/tmp/part.wrl\""), std::string::npos) << text;
    EXPECT_EQ(text.find("spare.wrl"), std::string::npos) << text;
    EXPECT_EQ(text.find("childField"), std::string::npos) << text;
    EXPECT_EQ(text.find("TestLeaf"), std::string::npos) << text;
    ASSERT_EQ(node->url.getNum(), 2);
    EXPECT_EQ(node->url[0], SbString("part.wrl"));
    EXPECT_EQ(node->url[1], SbString("spare.wrl"));
}

TEST_F(ZvInlineTest, AWorldThatInlinesItselfEnds) {
    write("b.wrl", "Inline { url \"a.wrl\" }\n");
    write("a.wrl", "Inline { url \"b.wrl\" }\n");
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        // The world's own read is not a fetch and does not count. For a.wrl, its Inline loads
        // b.wrl (1), the Inline in that loads a.wrl (2), and the next one wants b.wrl, which is
        // still being read, so it shows its box. self.wrl gets there after 1.
        int depth;  // Inlines with data before the one showing its box
    };
    const Case cases[] = {
        {"itself", "self.wrl", "TestLeaf { } Inline { url \"self.wrl\" }\n", 1},
        {"round a loop", "a.wrl", "Inline { url \"b.wrl\" }\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.truncate(0);
        ASSERT_EQ(readWorld(c.file, c.text), 1);
        // In both worlds the Inline is the last node, at the top and in each loaded group, so the
        // walk always takes the last child.
        ZvInline* node = dynamic_cast<ZvInline*>(list[list.getLength() - 1]);
        int depth = 0;
        while (node != nullptr && node->getGroupNode() != nullptr) {
            ++depth;
            ZvGroup* shown = shownGroup(node);
            node = dynamic_cast<ZvInline*>(shown->getChild(shown->getNumChildren() - 1));
        }
        EXPECT_EQ(depth, c.depth);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(showsBox(node));

        // Every action over the world ends.
        auto* root = new ZvGroup;
        root->ref();
        for (int i = 0; i < list.getLength(); ++i) root->addChild(static_cast<ZvNode*>(list[i]));
        // No result is compared: an endless graph would keep one of these traversals from
        // returning.
        SoGetBoundingBoxAction box(SbViewportRegion(100, 100));
        box.apply(root);
        ZvCountAction count;
        count.apply(root);
        SoSearchAction search;
        search.setType(TestLeaf::getClassTypeId());
        search.setInterest(SoSearchAction::SEARCH_ALL);
        search.apply(root);
        root->unref();
    }
}

TEST_F(ZvInlineTest, FetchedReadsStopThirtyTwoDeep) {
    // Forty files make the chain longer than the limit, so the depth limit ends it and not an
    // absent file. f1 to f32 are loaded, and the Inline for f33.wrl shows its box although that
    // file exists.
    for (int i = 1; i <= 40; ++i)
        write("f" + std::to_string(i) + ".wrl",
              "Inline { url \"f" + std::to_string(i + 1) + ".wrl\" }\n");
    ASSERT_EQ(readWorld("world.wrl", "Inline { url \"f1.wrl\" }\n"), 1);
    ZvInline* node = inlineAt(0);
    int depth = 0;
    while (node->getGroupNode() != nullptr) {
        ++depth;
        node = dynamic_cast<ZvInline*>(shownGroup(node)->getChild(0));
        // Checked before the loop condition uses node again, since a group with something other
        // than an Inline would give null.
        ASSERT_NE(node, nullptr);
    }
    EXPECT_EQ(depth, ZvFetchedData::kMaxFetchedReadDepth);
    EXPECT_TRUE(showsBox(node));
}

TEST_F(ZvInlineTest, AServedWorldReachesNoLocalFile) {
    testsupport::HttpServer server;
    const std::string secret = write("secret.wrl", "TestLeaf { value 7 }\n");
    // The served world asks for two things: a file URL to an existing local file, and a relative
    // URL that resolves against the server.
    server.route("/w.wrl", {.body = "#VRML V2.0 utf8\nInline { url \"file://" + secret +
                                    "\" }\nInline { url \"part.wrl\" }\n"});
    server.route("/part.wrl", {.body = "#VRML V2.0 utf8\nTestLeaf { value 5 }\n"});
    ASSERT_EQ(readWorld("world.wrl", "Inline { url \"" + server.url("/w.wrl") + "\" }\n"), 1);
    ZvInline* served = inlineAt(0);
    ASSERT_NE(served->getGroupNode(), nullptr);
    ZvGroup* shown = shownGroup(served);
    ASSERT_EQ(shown->getNumChildren(), 2);
    auto* local = dynamic_cast<ZvInline*>(shown->getChild(0));
    auto* relative = dynamic_cast<ZvInline*>(shown->getChild(1));
    ASSERT_NE(local, nullptr);
    ASSERT_NE(relative, nullptr);
    // The local file is there and readable, so the box shows that a world from the server is
    // refused file URLs. Its sibling loads from the server, which shows that the rest of the world
    // is unaffected.
    EXPECT_EQ(local->getGroupNode(), nullptr);
    EXPECT_TRUE(showsBox(local));
    ASSERT_NE(relative->getGroupNode(), nullptr);
    EXPECT_EQ(relative->getFetchedURLString(), SbString(server.url("/part.wrl").c_str()));
    EXPECT_EQ(server.hits("/part.wrl"), 1);
}

}  // namespace
