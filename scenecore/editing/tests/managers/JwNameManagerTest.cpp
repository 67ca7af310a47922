/*
 * Checks how nodes are given path names and found again by them, how they get short display names,
 * and how URLs in a scene are visited and rewritten. Each scene case parses a small world into the
 * current scene, picks nodes by search and compares the name made from a path with the path found
 * from that name. The base change runs inside a command, so that the undo buffer can bring the old
 * URLs back. The URL string conversions at the end need no scene.
 */
#include <scenecore/JwNameManager.h>
#include <scenecore/JwSFPath.h>
#include <scenecore/JwURLFinder.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>

#include "../support/EditingTestSupport.h"

#include <string>

namespace {

class JwNameManagerTest : public EditingTest {
protected:
    // Reads a world into the current scene's root; the file context stays
    // for the URL tests.
    ZvBaseGroup* world(const std::string& body) {
        // Every call makes a fresh current scene and remembers it, and pathTo searches that one,
        // so world has to be called first.
        scene = makeCurrentScene();
        const std::string text = "#VRML V2.0 utf8\n" + body;
        SoInput in;
        in.setBuffer(text.data(), text.size());
        SoNodeList list;
        // EXPECT is used because ASSERT needs a function returning void. After a parse failure the
        // test goes on with whatever nodes were read.
        EXPECT_EQ(ZvDB::readAll(&in, &context, list), 1);
        ZvBaseGroup* root = scene->getSceneRoot();
        for (int i = 0; i < list.getLength(); ++i) root->addChild(static_cast<ZvNode*>(list[i]));
        return root;
    }
    // Path from the scene root to the nth node of the type (or name).
    SoPath* pathTo(const char* typeOrName, int nth = 0) {
        SoSearchAction search;
        // A type name wins over a node name: a node whose DEF name equals a known type cannot be
        // looked up by that name here.
        SoType type = SoType::fromName(typeOrName);
        if (!type.isBad())
            search.setType(type);
        else
            search.setName(typeOrName);
        // The search must collect all matches and not stop at the first, or nth could never go
        // beyond 0.
        search.setInterest(SoSearchAction::SEARCH_ALL);
        search.apply(scene->getSceneRoot());
        const SoPathList& paths = search.getPaths();
        // Too few matches give null, so callers check the result before relying on it.
        if (nth >= paths.getLength()) return nullptr;
        // The search action owns its list of paths and ends with this function. The copy, held by
        // a reference until TearDown, is what outlives it.
        SoPath* path = paths[nth]->copy();
        path->ref();
        held.push_back(path);
        return path;
    }
    void TearDown() override {
        // The paths are let go before the base class takes the scene and the managers down.
        for (SoPath* path : held) path->unref();
        EditingTest::TearDown();
    }
    static std::string nameOf(const SoPath* path) {
        return JwNameManager::getNameFromPath(path).getString();
    }
    static bool resolvesTo(const std::string& name, const SoPath* path) {
        SoPath* found = JwNameManager::getPathFromName(name.c_str());
        if (found == nullptr) return false;
        // The returned path is referenced and released here, so the comparison leaves nothing
        // behind.
        found->ref();
        const bool same = *found == *path;
        found->unref();
        return same;
    }

    JwScene* scene = nullptr;
    ZvFileContext context;
    std::vector<SoPath*> held;
};

TEST_F(JwNameManagerTest, UnnamedSiblingsGetIndexesAndResolveBack) {
    world(
        "Group { children Transform { children [ Shape { geometry Box {} } "
        "Shape { geometry Sphere {} } ] } }");
    SoPath* first = pathTo("Shape", 0);
    SoPath* second = pathTo("Shape", 1);
    ASSERT_NE(second, nullptr);
    // The enclosing Group and Transform do not appear in the name, since the type and an index are
    // enough to single out the node.
    EXPECT_EQ(nameOf(first), "Shape[0]");
    EXPECT_EQ(nameOf(second), "Shape[1]");
    EXPECT_TRUE(resolvesTo("Shape[0]", first));
    EXPECT_TRUE(resolvesTo("Shape[1]", second));
    // Without an index the first match is the answer.
    EXPECT_TRUE(resolvesTo("Shape", first));
}

TEST_F(JwNameManagerTest, DeepUniqueTailAndNamesWithSlashes) {
    world(
        "Transform { children Transform { children Transform { children "
        "DEF a/b Shape { geometry Cone {} } } } }\n"
        "Transform { children DEF plain Group {} }");
    SoPath* slashed = pathTo("a/b");
    ASSERT_NE(slashed, nullptr);
    // The C++ literal holds a single backslash: the slash in the node's name is escaped so that it
    // is not read as a separator between components.
    EXPECT_EQ(nameOf(slashed), "a\\/b");
    EXPECT_TRUE(resolvesTo("a\\/b", slashed));
    SoPath* plain = pathTo("plain");
    EXPECT_EQ(nameOf(plain), "plain");
    // Components that do not narrow the search are left out; sparse
    // names with leading separators resolve as well.
    EXPECT_TRUE(resolvesTo("/Transform/plain", plain));
    // A name that matches nothing gives null, not a partial path.
    EXPECT_EQ(JwNameManager::getPathFromName("nothing"), nullptr);
}

TEST_F(JwNameManagerTest, BadIndexesAreReported) {
    world("Group { children [ Shape {} Shape {} ] }");
    SoPath* first = pathTo("Shape", 0);
    // Malformed: reported, then used without an index.
    for (const char* bad : {"Shape[x", "Shape[", "Shape[1", "Shape[-1]"}) {
        SCOPED_TRACE(bad);
        // Cleared for each spelling, so a message from the previous one cannot satisfy the check.
        log.messages.clear();
        EXPECT_TRUE(resolvesTo(bad, first));
        EXPECT_TRUE(log.contains("badly formed index"));
    }
    log.messages.clear();
    // This index is well formed but too large, as the two shapes are 0 and 1. Unlike a malformed
    // one it is not dropped: the result is null and the message quotes the name.
    EXPECT_EQ(JwNameManager::getPathFromName("Shape[2]"), nullptr);
    EXPECT_TRUE(log.contains("beyond the nodes it names: Shape[2]"));
}

TEST_F(JwNameManagerTest, PathOutsideTheSceneHasTheEmptyNameAndWritesEmpty) {
    world("Group {}");
    // The group is not part of the scene, so there is no route from the scene root by which to
    // name it.
    auto* outside = new ZvGroup;
    outside->ref();
    auto* path = new SoPath(outside);
    path->ref();
    EXPECT_EQ(nameOf(path), "");
    JwSFPath field;
    field.setValue(path);
    SbString text;
    field.get(text);
    // The quotes belong to the written text, so the expected value contains them.
    EXPECT_EQ(text, "\"EMPTY\"");
    path->unref();
    outside->unref();
}

TEST_F(JwNameManagerTest, SimpleNodeNames) {
    world(
        "DEF lone Transform { children Shape { geometry Box {} } }\n"
        "Anchor {}\n"
        "PROTO Lamp [] { Group {} } Lamp {}\n"
        "Transform { children [ Group {} Group {} ] }");
    ZvBaseGroup* root = scene->getSceneRoot();
    struct Row {
        int child;
        int useNodeName;
        const char* expected;
    };
    // Child 0 is called "Box" after the geometry inside it, or "lone" when its node name is
    // wanted. The Anchor shows as "Link". The PROTO declaration takes up no child position, so the
    // Lamp instance is child 2. Child 3 has two children and falls back to its own type.
    for (const Row& row : {Row{0, FALSE, "Box"}, Row{0, TRUE, "lone"}, Row{1, TRUE, "Link"},
                           Row{2, FALSE, "Lamp"}, Row{3, FALSE, "Transform"}}) {
        SCOPED_TRACE(row.expected);
        SbString name;
        JwNameManager::getSimpleNodeName(root->getChild(row.child), name, row.useNodeName);
        EXPECT_STREQ(name.getString(), row.expected);
    }
}

// Returning FALSE says that the URL was left as it is; with only such answers, find itself returns
// FALSE.
int countUrlsCB(void* data, SbString&) {
    ++*static_cast<int*>(data);
    return FALSE;
}

TEST_F(JwNameManagerTest, UrlFinderVisitsSharedNodesOnceAndFindsProtoFields) {
    // Of the PROTO's two string fields only backURL counts as a URL; label has the same type and
    // must not be visited.
    world(
        "PROTO Panel [ exposedField MFString backURL \"http://h/w/b.png\" "
        "exposedField MFString label \"x\" ] { Group {} }\n"
        "Shape { appearance Appearance { texture DEF T ImageTexture { url \"a.png\" } } }\n"
        "Shape { appearance Appearance { texture USE T } }\n"
        "Panel {}");
    int calls = 0;
    JwURLFinder finder;
    EXPECT_FALSE(finder.find(scene->getSceneRoot(), &context, countUrlsCB, &calls, FALSE));
    // The texture once, the PROTO's default and the instance's value.
    EXPECT_EQ(calls, 3);
}

TEST_F(JwNameManagerTest, ChangeBaseRebasesWithUndoAndNeverFetches) {
    world("Anchor { url [ \"file:///h/w/tex/a.png\" \"#top\" \"http://other/x.wrl\" ] }");
    // The field pointer reaches into a node below the root, so the root is held until the last
    // comparison.
    scene->getSceneRoot()->ref();
    auto* url = static_cast<SoMFString*>(scene->getSceneRoot()->getChild(0)->getField("url"));
    ASSERT_NE(url, nullptr);
    // Copies are needed because the command rewrites these strings in place.
    const SbString before[3] = {(*url)[0], (*url)[1], (*url)[2]};

    auto* command = new TestCommand;
    command->ref();
    // Starts at -1, a value that tells a command that never ran apart from one that found fetching
    // off.
    int fetchingDuring = -1;
    command->run = [&](TestCommand*) {
        ZvDB::enableFetching(TRUE);
        JwURLFinder finder;
        const int changed =
            finder.changeBase(scene->getSceneRoot(), &context, "", "file:///h/w/", TRUE);
        // Read after the change to show that the fetching switch was put back to the value it had
        // before the call.
        fetchingDuring = ZvDB::isFetchingEnabled();
        // The result depends on whether something changed, so the UNDOABLE expected below also
        // confirms that changeBase reported a change.
        return changed ? JwCommand::UNDOABLE : JwCommand::NOTHING_TO_UNDO;
    };
    EXPECT_EQ(manager()->execute(command, TRUE), JwCommand::UNDOABLE);
    EXPECT_TRUE(fetchingDuring);
    EXPECT_STREQ((*url)[0].getString(), "tex/a.png");
    EXPECT_STREQ((*url)[1].getString(), "#top");
    EXPECT_STREQ((*url)[2].getString(), "http://other/x.wrl");

    scene->getUndoBuffer()->undo(1);
    for (int i = 0; i < 3; ++i) EXPECT_STREQ((*url)[i].getString(), before[i].getString());
    command->unref();
    scene->getSceneRoot()->unref();
}

TEST_F(JwNameManagerTest, AbsolutizeAndRelativize) {
    struct Row {
        const char* url;
        const char* base;
        bool absolutize;
        bool changed;
        const char* result;
    };
    // In the fourth row the base is one directory aside: from /h/x/ the way leads up to /h and
    // down into w, giving "../w/a.png". Rows that expect no change also expect the text untouched.
    for (const Row& row : {
             Row{"tex/a.png", "http://h/w/", true, true, "http://h/w/tex/a.png"},
             Row{"tex/a.png", "", true, false, "tex/a.png"},
             Row{"file:///h/w/tex/a.png", "file:///h/w/", false, true, "tex/a.png"},
             Row{"file:///h/w/a.png", "file:///h/x/", false, true, "../w/a.png"},
             // Only file URLs have relative forms.
             Row{"http://h/w/a.png", "http://h/w/", false, false, "http://h/w/a.png"},
             Row{"http://h/w/a.png", "", false, false, "http://h/w/a.png"},
         }) {
        SCOPED_TRACE(row.url);
        // Both functions rewrite their argument, so each row works on its own copy.
        SbString url(row.url);
        const int changed = row.absolutize ? JwURLFinder::absolutize(url, row.base)
                                           : JwURLFinder::relativize(url, row.base);
        EXPECT_EQ(changed != 0, row.changed);
        EXPECT_STREQ(url.getString(), row.result);
    }
}

}  // namespace
