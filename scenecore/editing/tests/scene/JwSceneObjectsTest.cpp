/*
 * Exercises how a scene holds and edits its objects: tool groups, adding, removing and regrouping,
 * clones of shared shapes, bounds, url rebasing and merging. Most tests parse world text into
 * plain nodes, let the scene turn them into objects, then compare the top-level nodes before and
 * after an undo. Edits that are to be undone run inside a command, so one undo step takes back
 * everything that command did. Setup with ADD_WITHOUT_UNDO stays outside commands, which leaves
 * the edit under test as the step that is undone.
 */
#include <scenecore/JwBoxObject.h>
#include <scenecore/JwChildObjectUndo.h>
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwGroupObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvAnchor.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvImageTexture.h>
#include <scenecore/ZvProtoDict.h>
#include <scenecore/ZvTransform.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/EditingTestSupport.h"

namespace {

class JwSceneObjectsTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        scene = makeCurrentScene();
        switchOffEditorWorldGrid();
    }

    // The top nodes of a world text, not yet objectified.
    static SoNodeList read(const std::string& text) {
        const std::string world = "#VRML V2.0 utf8\n" + text;
        SoInput in;
        in.setBuffer(world.data(), world.size());
        ZvFileContext context;
        SoNodeList nodes;
        EXPECT_TRUE(ZvDB::readAll(&in, &context, nodes));
        return nodes;
    }
    // Asks the scene root afresh on each call, so the same index can give another node after an
    // edit or undo. The index isn't checked here; tests assert the object count first.
    ZvNode* top(int i) const { return scene->getSceneRoot()->getChild(i); }

    JwScene* scene = nullptr;
};

TEST_F(JwSceneObjectsTest, WorldHasToolGroupsAroundTheSceneRoot) {
    SoSeparator* viewer = scene->getViewerSceneRoot();
    // The scene root sits at index 1, between the group for tools before it at index 0 and the one
    // for tools after it at index 2.
    ASSERT_EQ(viewer->getNumChildren(), 3);
    EXPECT_EQ(viewer->getChild(1), scene->getSceneRoot());
    auto* tool = new ZvGroup;
    auto* second = new ZvGroup;
    scene->addToolBefore(tool, FALSE);
    scene->addToolBefore(second, 1);
    // Leads from the viewer root into the group at index 0 and on to its child 1. The second tool
    // was put at the front, so the first tool has moved from 0 to 1.
    auto* path = new SoPath(viewer);
    path->ref();
    path->append(0);
    path->append(1);
    EXPECT_EQ(path->getTail(), tool) << "at-front puts the second tool first";
    EXPECT_TRUE(scene->isToolBefore(path));
    EXPECT_FALSE(scene->isToolAfter(path));
    path->unref();
    scene->removeToolBefore(tool);
    // The second tool is still there, so removing one tool leaves its siblings and the enclosing
    // group in place.
    EXPECT_EQ(static_cast<SoGroup*>(viewer->getChild(0))->getNumChildren(), 1);
}

TEST_F(JwSceneObjectsTest, AddingModesRecordAndUndoAsTheirTableSays) {
    const std::string world =
        "Transform { children Shape { geometry Box {} } }\n"
        "Transform { children Shape { geometry Box {} } }\n"
        "Transform { children Shape { geometry Box {} } }\n";
    // Without undo: only the scene's dirty mark.
    EXPECT_EQ(runInCommand([&] { scene->addObjects(read(world), JwScene::ADD_WITHOUT_UNDO); }), 1);
    ASSERT_EQ(scene->getNumTopLevelObjects(), 3);
    JwObjectList objects;
    scene->getAllTopLevelObjects(objects);
    EXPECT_TRUE(objects[0]->isOfType(JwBoxObject::getClassTypeId()));

    // Inserted at 2 with undo: one add item (and the scene's dirty mark).
    const SoNodeList group = read("Group {}");
    auto* inserted = static_cast<ZvNode*>(group[0]);
    // This reference keeps the node alive through the undo that takes it out of the scene, until
    // the matching unref.
    inserted->ref();
    EXPECT_EQ(runInCommand([&] { scene->insertObject(inserted, 2, JwScene::ADD_ONLY); }), 1)
        << "the add item; the scene is dirty already";
    ASSERT_EQ(scene->getNumTopLevelObjects(), 4);
    // Read back from the scene rather than taken from the inserted pointer, so the check doesn't
    // depend on the passed node itself being the one at the top.
    ZvNode* added = top(2);
    EXPECT_TRUE(added->getObject()->isOfType(JwGroupObject::getClassTypeId()));
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(scene->getNumTopLevelObjects(), 3);
    EXPECT_EQ(scene->getSceneRoot()->findChild(added), -1);
    inserted->unref();

    SoPath* path = scene->getPathToTopLevelObject(1);
    ASSERT_NE(path, nullptr);
    path->ref();
    // The full length is used so that the last node counted is the real end of the path, even
    // where a path hides its inner nodes.
    EXPECT_EQ(path->getNode(path->getFullLength() - 1), top(1));
    path->unref();
    // With three objects the valid indices are 0 to 2. One past the end and a negative index both
    // give a null path.
    EXPECT_EQ(scene->getPathToTopLevelObject(3), nullptr);
    EXPECT_EQ(scene->getPathToTopLevelObject(-1), nullptr);
}

TEST_F(JwSceneObjectsTest, SharedShapeOfNewObjectsBecomesClones) {
    // S is defined under the first Transform and used again under the second, so one Shape has two
    // parents. Both places become clone objects, the defining one included, and both refer to the
    // same cloned object.
    scene->addObjects(read("DEF T1 Transform { translation 1 0 0 children DEF S Shape { geometry "
                           "Box {} } }\nTransform { children USE S }\n"),
                      JwScene::ADD_WITHOUT_UNDO);
    ASSERT_EQ(scene->getNumTopLevelObjects(), 2);
    JwObjectList clones;
    scene->findObjects(JwCloneObject::getClassTypeId(), clones);
    ASSERT_EQ(clones.getLength(), 2);
    EXPECT_EQ(static_cast<JwCloneObject*>(clones[0])->getClonedObject(),
              static_cast<JwCloneObject*>(clones[1])->getClonedObject());
    // Results come in scene order, so the first clone belongs to the first top-level node.
    EXPECT_EQ(clones[0], top(0)->getObject());

    SoPathList paths;
    scene->findObjectPaths(JwCloneObject::getClassTypeId(), paths);
    ASSERT_EQ(paths.getLength(), 2);
    // Each path is rooted at the scene root, not at the viewer root above it, and ends at the node
    // that carries the object.
    EXPECT_EQ(paths[1]->getHead(), scene->getSceneRoot());
    EXPECT_EQ(paths[1]->getNode(paths[1]->getFullLength() - 1), top(1));
}

TEST_F(JwSceneObjectsTest, RemovingAllObjectsUndoesBackInOrder) {
    scene->addObjects(
        read("Group {}\nTransform { children Shape { geometry Box {} } }\nGroup {}\n"),
        JwScene::ADD_WITHOUT_UNDO);
    // Plain pointers kept for an identity check: undo has to put back the very same nodes in their
    // old order, not equal copies.
    ZvNode* former[3] = {top(0), top(1), top(2)};
    // At least one item for each of the three objects; the lower bound leaves room for further
    // bookkeeping items.
    EXPECT_GE(runInCommand([&] { scene->removeAllObjects(); }), 3);
    EXPECT_EQ(scene->getNumTopLevelObjects(), 0);
    scene->getUndoBuffer()->undo(1);
    ASSERT_EQ(scene->getNumTopLevelObjects(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(top(i), former[i]);
        EXPECT_NE(top(i)->getObject(), nullptr);
    }
}

TEST_F(JwSceneObjectsTest, GroupChildEditsRecordObjectItems) {
    scene->addObjects(read("Group { children [ Group {} Group {} ] }\n"
                           "Transform { children Shape { geometry Box {} } }\n"),
                      JwScene::ADD_WITHOUT_UNDO);
    auto* group = static_cast<JwGroupingObject*>(top(0)->getObject());
    JwObject* moved = top(1)->getObject();
    JwObject* first = group->getChild(0);
    // The children go from [first, second] to [second] and then to [second, moved], so index 1 is
    // valid for the insertion because the removal came before it. One undo has to reverse both
    // edits, in the opposite order, to get back to [first, second].
    runInCommand([&] {
        scene->removeGroupChild(group, 0);
        scene->insertGroupChild(group, moved, 1, TRUE);
        scene->removeGroupChild(group, 7);  // no such child: nothing
    });
    ASSERT_EQ(group->getNumChildren(), 2);
    EXPECT_EQ(group->getChild(1), moved);
    scene->getUndoBuffer()->undo(1);
    ASSERT_EQ(group->getNumChildren(), 2);
    EXPECT_EQ(group->getChild(0), first);
    // The count is 2 both before and after the undo, so the identity of the children is what shows
    // that the edits were reversed.
    EXPECT_NE(group->getChild(1), moved);
}

TEST_F(JwSceneObjectsTest, MatrixAndBoxOfATranslatedBox) {
    scene->addObjects(read("Transform { translation 3 0 0 children Shape { geometry Box {} } }\n"),
                      JwScene::ADD_WITHOUT_UNDO);
    SoPath* path = scene->getPathToTopLevelObject(0);
    path->ref();
    SbVec3f moved;
    // Sending the origin through the matrix yields the translation, so x = 0 becomes 3.
    scene->getMatrix(path).multVecMatrix(SbVec3f(0, 0, 0), moved);
    EXPECT_FLOAT_EQ(moved[0], 3.0f);
    path->unref();
    const SbBox3f box = scene->getBoundingBox();
    // A default Box is 2 wide and centred, so it covers -1 to 1; moved by 3 it covers 2 to 4.
    EXPECT_FLOAT_EQ(box.getMin()[0], 2.0f);
    EXPECT_FLOAT_EQ(box.getMax()[0], 4.0f);
}
// The url of every ImageTexture under the node, in search order.
std::vector<std::string> textureUrls(SoNode* root) {
    // The default search would stop at the first match and skip children that aren't traversed, so
    // both settings are widened. The strings are copied out because the paths belong to the search
    // action, which ends with this function.
    SoSearchAction search;
    search.setType(ZvImageTexture::getClassTypeId());
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.setSearchingAll(TRUE);
    search.apply(root);
    std::vector<std::string> urls;
    for (int i = 0; i < search.getPaths().getLength(); ++i) {
        SoPath* path = search.getPaths()[i];
        auto* texture = static_cast<ZvImageTexture*>(path->getNode(path->getFullLength() - 1));
        // A texture without urls still adds an empty string, so positions in the result match the
        // textures. Further urls of the same texture are left out.
        urls.push_back(texture->url.getNum() > 0 ? texture->url[0].getString() : "");
    }
    return urls;
}

TEST_F(JwSceneObjectsTest, BaseURLRebasesTheWorldWithUndoAndRelativizes) {
    scene->setBaseURL("file:///h/w/", FALSE);
    EXPECT_EQ(scene->getBaseURL(), SbString("file:///h/w/"));
    scene->addObjects(
        read("Shape { appearance Appearance { texture ImageTexture { url \"tex/a.png\" } } }\n"
             "Shape { appearance Appearance { texture ImageTexture { url "
             "\"file:///h/w/tex/b.png\" } } }\n"
             "DEF A Anchor { url \"#top\" }\n"),
        JwScene::ADD_ONLY);
    const std::vector<std::string> added{"tex/a.png", "tex/b.png"};
    EXPECT_EQ(textureUrls(scene->getSceneRoot()), added) << "new objects relative to the base";

    EXPECT_GT(runInCommand([&] { scene->setBaseURL("file:///h/", TRUE); }), 0);
    EXPECT_EQ(textureUrls(scene->getSceneRoot()),
              (std::vector<std::string>{"w/tex/a.png", "w/tex/b.png"}));
    auto* anchor = static_cast<ZvAnchor*>(SoNode::getByName("A"));
    ASSERT_NE(anchor, nullptr);
    // A bare fragment points into the world itself, so a change of base leaves it alone.
    EXPECT_EQ(anchor->url[0], SbString("#top"));
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(textureUrls(scene->getSceneRoot()), added);

    SbString url("file:///h/w/x.wrl");
    EXPECT_TRUE(scene->relativizeURL(url));
    EXPECT_EQ(url, SbString("w/x.wrl"));
    EXPECT_FALSE(scene->relativizeURL(url)) << "already relative to the base";
    url = "http://x/y.png";
    // A url with another scheme can't be expressed relative to a file base. The call answers FALSE
    // and leaves its argument as it was.
    EXPECT_FALSE(scene->relativizeURL(url));
    EXPECT_EQ(url, SbString("http://x/y.png"));
}

TEST_F(JwSceneObjectsTest, ReferencesIntoTheSameWorldStayAsTheyAreUnderEveryBase) {
    struct Row {
        const char* base;
        const char* name;
        std::vector<std::string> urls;
    };
    // Objects pile up in the one scene across the rows, so each row has its own node name for the
    // lookup to find. The fragments "#top" and "#" stay the same in both. A url that names a file
    // stays relative under the file base and becomes absolute under the http base.
    for (const Row& row : {
             Row{"file:///h/w/", "OnDisk", {"#top", "#", "x.wrl#top"}},
             // Only file URLs have relative forms.
             Row{"http://h/w/", "OnTheWeb", {"#top", "#", "http://h/w/x.wrl#top"}},
         }) {
        SCOPED_TRACE(row.base);
        scene->setBaseURL(row.base, FALSE);
        scene->addObjects(read(std::string("DEF ") + row.name +
                               " Anchor { url [ \"#top\" \"#\" \"x.wrl#top\" ] }\n"),
                          JwScene::ADD_ONLY);
        auto* anchor = static_cast<ZvAnchor*>(SoNode::getByName(row.name));
        ASSERT_NE(anchor, nullptr);
        std::vector<std::string> urls;
        for (int i = 0; i < anchor->url.getNum(); ++i) urls.push_back(anchor->url[i].getString());
        EXPECT_EQ(urls, row.urls);
    }
}

TEST_F(JwSceneObjectsTest, MergingTakesObjectsRebasedAndDefinitionsWithUndo) {
    auto* other = new JwScene;
    other->ref();
    other->setBaseURL("file:///h/o/", FALSE);
    const std::string text =
        "#VRML V2.0 utf8\nPROTO Lamp [] { Group {} }\n"
        "Shape { appearance Appearance { texture ImageTexture { url \"t.png\" } } }\n";
    SoInput in;
    in.setBuffer(text.data(), text.size());
    SoNodeList nodes;
    // Parsed into the other scene's own file context, so that the PROTO lands in the dictionary
    // which merging reads.
    ASSERT_TRUE(ZvDB::readAll(&in, other->getFileContext(), nodes));
    other->addObjects(nodes, JwScene::ADD_WITHOUT_UNDO);
    ASSERT_NE(other->getFileContext()->getTopDictionary()->find("Lamp"), nullptr);

    scene->setBaseURL("file:///h/w/", FALSE);
    // Gives the target an object of its own, so the merged Shape arrives at index 1 and one object
    // must survive the undo.
    scene->addObject(new ZvTransform, JwScene::ADD_WITHOUT_UNDO);
    runInCommand([&] { scene->merge(other); });
    ASSERT_EQ(scene->getNumTopLevelObjects(), 2);
    EXPECT_EQ(textureUrls(top(1)), std::vector<std::string>{"../o/t.png"});
    EXPECT_NE(scene->getFileContext()->getTopDictionary()->find("Lamp"), nullptr);

    // A single step takes back both the merged object and the copied definition.
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(scene->getNumTopLevelObjects(), 1);
    EXPECT_EQ(scene->getFileContext()->getTopDictionary()->find("Lamp"), nullptr);
    other->unref();
}
}  // namespace
