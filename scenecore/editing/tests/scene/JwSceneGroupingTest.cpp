/*
 * Tests how the scene rearranges its object tree: grouping, ungrouping, moving objects into and
 * out of groups, removing a group level, wrapping objects in parent groups, turning a selection
 * into an inline file, and hiding and showing. Objects are addressed by child indices from the
 * scene root, and these shift as soon as an operation moves something, so world matrices and nodes
 * are noted beforehand and looked up at their new indices afterwards. Changes run inside commands
 * so that they can be undone. The order of selection matters, because the last selected object is
 * the master that several operations work from.
 */
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwGroupingObject.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwSelection.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvImageTexture.h>
#include <scenecore/ZvInline.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvWriteAction.h>

#include <testsupport/ScratchDir.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "../support/EditingTestSupport.h"

namespace {

// Holds one scene per test and a scratch directory for the world files that some tests write and
// read back.
class JwSceneGroupingTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        scene = makeCurrentScene();
    }

    // Opens the world file as the scene's top-level objects.
    void openWorld(const std::string& path) {
        SoInput in;
        ASSERT_TRUE(in.openFile(path.c_str()));
        SoNodeList nodes;
        // The nodes are read with the scene's own file context, the same one that writeWorld later
        // writes with.
        ASSERT_TRUE(ZvDB::readAll(&in, scene->getFileContext(), nodes));
        scene->addObjects(nodes, JwScene::ADD_WITHOUT_UNDO);
    }
    // Writes the world and answers the file's text.
    std::string writeWorld(const std::string& name) {
        const std::string path = dir.path() + "/" + name;
        SoOutput out;
        // The method returns a value, which rules out ASSERT; EXPECT records the failure and goes
        // on.
        EXPECT_TRUE(out.openFile(path.c_str()));
        auto* root = static_cast<ZvGroup*>(scene->getSceneRoot());
        // The root is the scene's own container and not part of the world, so just its children
        // are written. Reading the file back then gives the top-level objects directly.
        root->setWritingChildrenOnly(TRUE);
        {
            // The inner block ends the write action before the output it writes to is closed.
            ZvWriteAction action(scene->getFileContext(), &out);
            action.apply(root);
        }
        // Closed before the file is read again, so that no text is still waiting in a buffer.
        out.closeFile();
        // Binary mode keeps the bytes as written, since callers compare whole files for equality.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Uses its own TestCommand because the outcome decides what the command reports: a refused
    // grouping has nothing to undo. The lambda refers to locals of this method, so the command has
    // to be executed before the return.
    int groupInCommand(const std::vector<int>& indices) {
        int answer = FALSE;
        auto* command = new TestCommand;
        command->ref();
        command->run = [&](TestCommand*) {
            answer = scene->groupTopLevelObjects(JW_APPLY, indices);
            return answer ? JwCommand::UNDOABLE : JwCommand::NOTHING_TO_UNDO;
        };
        manager()->execute(command, TRUE);
        command->unref();
        return answer;
    }
    void addWorld(const std::string& text) {
        const std::string world = "#VRML V2.0 utf8\n" + text;
        SoInput in;
        in.setBuffer(world.data(), world.size());
        SoNodeList nodes;
        ASSERT_TRUE(ZvDB::readAll(&in, scene->getFileContext(), nodes));
        // Loading leaves no undo step, so the steps a test counts start with its own commands.
        scene->addObjects(nodes, JwScene::ADD_WITHOUT_UNDO);
    }
    // The path from the scene root down the child indices.
    SoPath* pathAt(const std::vector<int>& indices) {
        // The indices {0, 2} give the root, its first child and that child's third child; an empty
        // list gives the root alone. The new path has no reference yet, so a caller refs it or
        // hands it to a selection.
        auto* path = new SoPath(scene->getSceneRoot());
        for (int index : indices) path->append(index);
        return path;
    }
    // Reads the last node of the path. The path is released before the return, but the node stays
    // alive as part of the scene.
    ZvNode* nodeAt(const std::vector<int>& indices) {
        SoPath* path = pathAt(indices);
        path->ref();
        auto* node = static_cast<ZvNode*>(path->getNode(path->getFullLength() - 1));
        path->unref();
        return node;
    }
    // The matrix of the full path includes the groups above the object, so it can be compared
    // before and after the object changes its parent.
    SbMatrix worldAt(const std::vector<int>& indices) {
        SoPath* path = pathAt(indices);
        path->ref();
        const SbMatrix matrix = scene->getMatrix(path);
        path->unref();
        return matrix;
    }
    // Selects the objects at the paths in order; the last is the master.
    void selectAt(const std::vector<std::vector<int>>& paths) {
        // The whole selection is one command and therefore one undo step, which a test has to
        // count when it undoes past it. Deselecting first makes the result independent of what was
        // selected before.
        runInCommand([&] {
            scene->deselectAll();
            for (const auto& indices : paths)
                scene->selectAlso(new JwSelection(pathAt(indices)), -1);
        });
    }
    // Passes the operation's answer out of the command; it stays FALSE if the operation is not
    // reached.
    int applyInCommand(const std::function<int()>& operation) {
        int answer = FALSE;
        runInCommand([&] { answer = operation(); });
        return answer;
    }
    // Allows 1e-4 per element for the rounding that comes from folding matrices into transform
    // fields.
    static bool nearlyEqual(const SbMatrix& a, const SbMatrix& b) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (std::abs(a[r][c] - b[r][c]) > 1e-4f) return false;
        return true;
    }
    // The cast is unchecked, so the node has to be a Transform, as the worlds and the groups made
    // here provide.
    static SbVec3f translationOf(SoNode* node) {
        return static_cast<ZvTransform*>(node)->translation.getValue();
    }

    testsupport::ScratchDir dir{"scene-grouping"};
    JwScene* scene = nullptr;
};

TEST_F(JwSceneGroupingTest, GroupingObjectsOneAndThreeOfAWorldFileAndUndoingIt) {
    // Both ways of naming the objects, by index and by selection, must give the same file, so the
    // checks after the branch are shared.
    for (const bool bySelection : {false, true}) {
        SCOPED_TRACE(bySelection ? "selections" : "indices");
        // A new scene for each pass, so that the count of four objects and the undo steps start
        // afresh.
        scene = makeCurrentScene();
        const std::string world = dir.path() + "/four.wrl";
        {
            // The stream closes at the end of the block, so the file is complete before it is
            // opened as a world.
            std::ofstream out(world);
            out << "#VRML V2.0 utf8\n";
            for (int i = 0; i < 4; ++i)
                out << "Transform { translation " << i
                    << " 0 0 children Shape { geometry Box {} } }\n";
        }
        openWorld(world);
        ASSERT_EQ(scene->getNumTopLevelObjects(), 4);
        const std::string original = writeWorld("original.wrl");

        // Selected 1, then 3 (the master).
        if (bySelection) {
            selectAt({{1}, {3}});
            EXPECT_TRUE(scene->groupSelections(JW_CHECK));
            ASSERT_EQ(scene->getNumTopLevelObjects(), 4) << "asking changes nothing";
            ASSERT_TRUE(applyInCommand([&] { return scene->groupSelections(JW_APPLY); }));
            ASSERT_EQ(scene->getNumSelections(), 1);
            // Objects 0 and 2 stay and move up to places 0 and 1, which puts the new group at
            // index 2.
            EXPECT_EQ(scene->getMasterSelection()->getObject()->getNode(),
                      scene->getSceneRoot()->getChild(2));
        } else {
            EXPECT_TRUE(scene->groupTopLevelObjects(JW_CHECK, {1, 3}));
            ASSERT_EQ(scene->getNumTopLevelObjects(), 4) << "asking changes nothing";
            ASSERT_TRUE(groupInCommand({1, 3}));
        }
        writeWorld("grouped.wrl");

        SoInput in;
        ASSERT_TRUE(in.openFile((dir.path() + "/grouped.wrl").c_str()));
        // A separate context reads the file on its own terms, independent of the scene that wrote
        // it.
        ZvFileContext context;
        SoNodeList nodes;
        ASSERT_TRUE(ZvDB::readAll(&in, &context, nodes));
        // Four objects less the two grouped ones plus the group make three. The translations tell
        // them apart: 0 and 2 stay outside, 1 and 3 are inside in that order.
        ASSERT_EQ(nodes.getLength(), 3);
        EXPECT_TRUE(translationOf(nodes[0]) == SbVec3f(0, 0, 0));
        EXPECT_TRUE(translationOf(nodes[1]) == SbVec3f(2, 0, 0));
        auto* group = static_cast<ZvTransform*>(nodes[2]);
        ASSERT_EQ(group->getNumChildren(), 2);
        EXPECT_TRUE(translationOf(group->getChild(0)) == SbVec3f(1, 0, 0));
        EXPECT_TRUE(translationOf(group->getChild(1)) == SbVec3f(3, 0, 0));

        scene->getUndoBuffer()->undo(1);
        // Comparing the whole text catches leftovers that a count of objects would miss, such as a
        // changed order or an extra field.
        EXPECT_EQ(writeWorld("undone.wrl"), original);
    }
}

TEST_F(JwSceneGroupingTest, RefusedGroupingsChangeNothing) {
    scene->addObjects(
        [] {
            SoNodeList nodes;
            for (int i = 0; i < 3; ++i) nodes.append(new ZvTransform);
            return nodes;
        }(),
        JwScene::ADD_WITHOUT_UNDO);
    // With three objects the valid indices are 0 to 2, and a grouping needs at least two different
    // ones. Each row breaks exactly one of these rules, so {0, 3} fails on its second index alone.
    const struct {
        const char* name;
        std::vector<int> indices;
    } rows[] = {{"one object", {1}},
                {"past the end", {0, 3}},
                {"negative", {-1, 0}},
                {"twice the same", {2, 2}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(scene->groupTopLevelObjects(JW_CHECK, row.indices));
        // Applying must refuse by itself and not rely on the caller having asked with JW_CHECK
        // first.
        EXPECT_FALSE(scene->groupTopLevelObjects(JW_APPLY, row.indices));
        EXPECT_EQ(scene->getNumTopLevelObjects(), 3);
    }
}
TEST_F(JwSceneGroupingTest, GroupingInsideOneGroupOrAcrossGroups) {
    addWorld(
        "Transform { translation 10 0 0 children [\n"
        "  Transform { translation 1 0 0 children Shape { geometry Box {} } }\n"
        "  Transform { translation 2 0 0 children Shape { geometry Box {} } }\n"
        "  Transform { translation 3 0 0 children Shape { geometry Box {} } } ] }\n"
        "Transform { scale 2 2 2 children Transform { translation 0 1 0 children\n"
        "  Shape { geometry Sphere {} } } }\n");
    selectAt({{0, 0}});
    EXPECT_FALSE(scene->groupSelections(JW_CHECK)) << "one selection";

    // Within one group the new group takes the master's place there.
    selectAt({{0, 0}, {0, 2}});
    ASSERT_TRUE(applyInCommand([&] { return scene->groupSelections(JW_APPLY); }));
    auto* outer = static_cast<ZvTransform*>(nodeAt({0}));
    // Three children less two plus the new group make two. The master stood at index 2, and with
    // the object at index 0 gone its place is now index 1.
    ASSERT_EQ(outer->getNumChildren(), 2);
    EXPECT_TRUE(translationOf(outer->getChild(0)) == SbVec3f(2, 0, 0));
    auto* made = static_cast<ZvTransform*>(outer->getChild(1));
    ASSERT_EQ(made->getNumChildren(), 2);
    // Both children keep the parent's coordinate system, so their translations need no adjustment.
    EXPECT_TRUE(translationOf(made->getChild(0)) == SbVec3f(1, 0, 0)) << "own transformation kept";
    EXPECT_TRUE(translationOf(made->getChild(1)) == SbVec3f(3, 0, 0));
    ASSERT_EQ(scene->getNumSelections(), 1);
    EXPECT_EQ(scene->getMasterSelection()->getObject()->getNode(), made);
    scene->getUndoBuffer()->undo(1);
    ASSERT_EQ(outer->getNumChildren(), 3);
    EXPECT_TRUE(translationOf(outer->getChild(2)) == SbVec3f(3, 0, 0));

    // Across groups the new group is appended and the objects keep their
    // places in the world.
    const SbMatrix first = worldAt({0, 1});
    const SbMatrix second = worldAt({1, 0});
    selectAt({{0, 1}, {1, 0}});
    ASSERT_TRUE(applyInCommand([&] { return scene->groupSelections(JW_APPLY); }));
    ASSERT_EQ(scene->getNumTopLevelObjects(), 3);
    EXPECT_EQ(outer->getNumChildren(), 2);
    // The children of the new group follow the order of selection, so index 0 is the first object
    // selected.
    EXPECT_TRUE(nearlyEqual(worldAt({2, 0}), first));
    EXPECT_TRUE(nearlyEqual(worldAt({2, 1}), second));
}

TEST_F(JwSceneGroupingTest, UngroupingANestedGroupKeepsItsChildrenWhereTheyWere) {
    addWorld(
        "Transform { scale 2 2 2 children Transform { translation 1 0 0 children [\n"
        "  Transform { translation 1 0 0 children Shape { geometry Box {} } }\n"
        "  Transform { translation 0 1 0 children Shape { geometry Sphere {} } } ] } }\n");
    selectAt({{0}});
    EXPECT_FALSE(scene->ungroupSelections(JW_CHECK)) << "a group of one child";
    // The box stands at (1 + 1) * 2 = 4 on x and the sphere at (2, 2, 0), both at scale 2. The
    // second factor comes from the outer group, which the children also leave.
    const SbMatrix first = worldAt({0, 0, 0});
    const SbMatrix second = worldAt({0, 0, 1});
    selectAt({{0, 0}});
    ASSERT_TRUE(applyInCommand([&] { return scene->ungroupSelections(JW_APPLY); }));
    // The children move to the top level and not into the outer group: the outer group stays, now
    // empty, and the two children follow it.
    ASSERT_EQ(scene->getNumTopLevelObjects(), 3);
    EXPECT_EQ(static_cast<ZvTransform*>(nodeAt({0}))->getNumChildren(), 0);
    EXPECT_TRUE(nearlyEqual(worldAt({1}), first)) << "the scaled group above still counts";
    EXPECT_TRUE(nearlyEqual(worldAt({2}), second));
    EXPECT_EQ(scene->getNumSelections(), 2);
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(scene->getNumTopLevelObjects(), 1);
    EXPECT_TRUE(nearlyEqual(worldAt({0, 0, 0}), first));
    EXPECT_TRUE(nearlyEqual(worldAt({0, 0, 1}), second));
}

TEST_F(JwSceneGroupingTest, AddingToARotatedGroupAndDetachingKeepTheWorldPlace) {
    addWorld(
        "Transform { rotation 0 0 1 1.5708 translation 5 0 0 scale 2 2 2 children [\n"
        "  Shape { geometry Box {} } Shape { geometry Cone {} } ] }\n"
        "Transform { translation 1 2 3 children Shape { geometry Sphere {} } }\n");
    // For the sphere to stay at (1, 2, 3), its transform inside the group must undo the group's:
    // less 5 on x gives (-4, 2, 3), a quarter turn back gives (2, 4, 3), and half of that is about
    // (1, 2, 1.5), with scale 0.5.
    const SbMatrix placed = worldAt({1});
    selectAt({{0}, {1}});
    EXPECT_FALSE(scene->addToGroup(JW_CHECK)) << "the master is no group";
    // The same two objects in the other order: now the group is selected last and so is the master
    // that receives the other.
    selectAt({{1}, {0}});
    ASSERT_TRUE(scene->addToGroup(JW_CHECK));
    ASSERT_TRUE(applyInCommand([&] { return scene->addToGroup(JW_APPLY); }));
    ASSERT_EQ(scene->getNumTopLevelObjects(), 1);
    auto* group = static_cast<ZvTransform*>(nodeAt({0}));
    // The newcomer is expected behind the existing children, so its index is one less than the
    // count.
    const int added = group->getNumChildren() - 1;
    EXPECT_TRUE(nearlyEqual(worldAt({0, added}), placed));
    ASSERT_EQ(scene->getNumSelections(), 1);
    EXPECT_EQ(scene->getMasterSelection()->getObject()->getNode(), group);

    selectAt({{0, added}});
    ASSERT_TRUE(applyInCommand([&] { return scene->detachFromGroup(JW_APPLY); }));
    ASSERT_EQ(scene->getNumTopLevelObjects(), 2);
    // Detaching reverses the calculation, so the object must stand at its first place again after
    // both conversions.
    EXPECT_TRUE(nearlyEqual(worldAt({1}), placed));
    EXPECT_EQ(scene->getMasterSelection()->getObject()->getNode(), nodeAt({1}));
    selectAt({{1}});
    EXPECT_FALSE(scene->detachFromGroup(JW_CHECK)) << "already at the top";
}

TEST_F(JwSceneGroupingTest, RemovingAGroupLevelAtTheTopAndInsideAGroup) {
    addWorld(
        "Transform { translation 1 0 0 children [\n"
        "  Transform { translation 1 0 0 children Shape { geometry Box {} } }\n"
        "  Transform { translation 0 1 0 children [\n"
        "    Transform { translation 0 0 1 children Shape { geometry Box {} } }\n"
        "    Transform { translation 0 0 2 children Shape { geometry Box {} } } ] } ] }\n");
    // The removed group's offset has to go into its children: (0, 0, 1) under (0, 1, 0) becomes
    // (0, 1, 1) in the parent, and the world place stays (1, 1, 1).
    const SbMatrix inner0 = worldAt({0, 1, 0});
    const SbMatrix inner1 = worldAt({0, 1, 1});
    selectAt({{0, 1}});
    ASSERT_TRUE(applyInCommand([&] { return scene->removeGroupLevel(JW_APPLY); }));
    auto* outer = static_cast<ZvTransform*>(nodeAt({0}));
    ASSERT_EQ(outer->getNumChildren(), 3) << "the children go to the end of the parent";
    // The box keeps index 0 and the former grandchildren follow at 1 and 2.
    EXPECT_TRUE(nearlyEqual(worldAt({0, 1}), inner0));
    EXPECT_TRUE(nearlyEqual(worldAt({0, 2}), inner1));
    EXPECT_EQ(scene->getNumSelections(), 2);

    const SbMatrix top0 = worldAt({0, 0});
    selectAt({{0}});
    ASSERT_TRUE(applyInCommand([&] { return scene->removeGroupLevel(JW_APPLY); }));
    // The group itself disappears and its three children take over the top level, in contrast to
    // ungrouping, which leaves the emptied parent standing.
    ASSERT_EQ(scene->getNumTopLevelObjects(), 3);
    EXPECT_TRUE(nearlyEqual(worldAt({0}), top0));
    EXPECT_TRUE(nearlyEqual(worldAt({1}), inner0));
    EXPECT_EQ(scene->getNumSelections(), 3);
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(scene->getNumTopLevelObjects(), 1);
    // The pointer from before the removal is used again, so undo has to put back the same node and
    // not a rebuilt one.
    EXPECT_EQ(outer->getNumChildren(), 3);
    EXPECT_TRUE(nearlyEqual(worldAt({0, 2}), inner1));
    // The selection between the two is a command of its own.
    scene->getUndoBuffer()->undo(2);
    EXPECT_EQ(outer->getNumChildren(), 2);
    EXPECT_TRUE(nearlyEqual(worldAt({0, 1, 1}), inner1));
}

TEST_F(JwSceneGroupingTest, ConvertingToAnInlineWritesTheFileFirst) {
    // The base URL is the scratch directory, against which both the texture's URL and the URL of
    // the new inline are relative.
    const std::string base = "file://" + dir.path() + "/";
    scene->setBaseURL(base.c_str(), FALSE);
    addWorld(
        "Transform { translation 1 0 0 children Shape { appearance Appearance {\n"
        "  texture ImageTexture { url \"tex/a.png\" } } geometry Box {} } }\n"
        "Transform { translation 2 0 0 children Shape { geometry Sphere {} } }\n");
    // Searches anew on each call, so the test sees the texture that is in the scene at that
    // moment.
    auto texture = [&]() -> ZvImageTexture* {
        SoSearchAction search;
        search.setType(ZvImageTexture::getClassTypeId());
        search.setSearchingAll(TRUE);
        search.apply(scene->getSceneRoot());
        SoPath* path = search.getPath();
        return path ? static_cast<ZvImageTexture*>(path->getNode(path->getFullLength() - 1))
                    : nullptr;
    };
    ASSERT_NE(texture(), nullptr);
    selectAt({{0}, {1}});
    // Even asking needs a file name; with one given, the check agrees without touching the disk
    // location.
    EXPECT_FALSE(scene->convertSelectionsToInline(JW_CHECK, "", nullptr));
    EXPECT_TRUE(scene->convertSelectionsToInline(JW_CHECK, "x.wrl", nullptr));

    // An unwritable file changes nothing at all.
    const std::string missing = dir.path() + "/no/such/dir/x.wrl";
    EXPECT_EQ(
        runInCommand([&] {
            EXPECT_FALSE(scene->convertSelectionsToInline(JW_APPLY, missing.c_str(), nullptr));
        }),
        0);
    // URLs are adjusted for the new file's directory, so a failed write must leave the original
    // text in place, together with the objects and the selection.
    EXPECT_EQ(texture()->url[0], SbString("tex/a.png"));
    EXPECT_EQ(scene->getNumTopLevelObjects(), 2);
    EXPECT_EQ(scene->getNumSelections(), 2);

    const std::string target = dir.path() + "/parts/both.wrl";
    // Writing a file there makes sure the parts directory exists before the conversion needs it.
    dir.write("parts/keep", "");
    int sameParent = FALSE;
    ASSERT_TRUE(applyInCommand(
        [&] { return scene->convertSelectionsToInline(JW_APPLY, target.c_str(), &sameParent); }));
    // Both selected objects are children of the scene root, so the out parameter has to report a
    // common parent.
    EXPECT_TRUE(sameParent);
    ASSERT_EQ(scene->getNumTopLevelObjects(), 1);
    ASSERT_EQ(scene->getNumSelections(), 1);
    SoSearchAction search;
    search.setType(ZvInline::getClassTypeId());
    search.apply(scene->getSceneRoot());
    ASSERT_NE(search.getPath(), nullptr);
    auto* inlineNode =
        static_cast<ZvInline*>(search.getPath()->getNode(search.getPath()->getFullLength() - 1));
    EXPECT_EQ(inlineNode->url.getNum(), 1);
    // The target lies below the base, so the base is cut off: DIR/parts/both.wrl becomes
    // parts/both.wrl.
    EXPECT_EQ(inlineNode->url[0], SbString("parts/both.wrl"));

    SoInput in;
    ASSERT_TRUE(in.openFile(target.c_str()));
    ZvFileContext context;
    SoNodeList nodes;
    ASSERT_TRUE(ZvDB::readAll(&in, &context, nodes));
    ASSERT_EQ(nodes.getLength(), 2);
    EXPECT_TRUE(translationOf(nodes[0]) == SbVec3f(1, 0, 0));
    // From the parts directory the texture is one level up, so tex/a.png has to be written as
    // ../tex/a.png.
    EXPECT_NE(dir.read("parts/both.wrl").find("\"../tex/a.png\""), std::string::npos)
        << "URLs resolve from the new file";
}

TEST_F(JwSceneGroupingTest, HidingAndShowingWithUndo) {
    addWorld(
        "Transform { children [ Transform { children Shape { geometry Box {} } }\n"
        "  Transform { children Shape { geometry Sphere {} } } ] }\n"
        "Transform { children Shape { geometry Cone {} } }\n");
    auto visible = [&](const std::vector<int>& at) { return nodeAt(at)->getObject()->isVisible(); };
    EXPECT_FALSE(scene->hideSelectedObjects(JW_CHECK)) << "nothing selected";
    selectAt({{0, 0}});
    // Hiding a group hides what is in it, so the parent of the selected object must be spared
    // although it is not selected itself.
    ASSERT_TRUE(applyInCommand([&] { return scene->hideUnselectedObjects(JW_APPLY); }));
    EXPECT_TRUE(visible({0})) << "it encloses the selection";
    EXPECT_TRUE(visible({0, 0}));
    EXPECT_FALSE(visible({0, 1}));
    EXPECT_FALSE(visible({1}));

    ASSERT_TRUE(applyInCommand([&] { return scene->hideSelectedObjects(JW_APPLY); }));
    EXPECT_FALSE(visible({0, 0}));
    // A hidden object does not stay selected.
    EXPECT_EQ(scene->getNumSelections(), 0);

    ASSERT_TRUE(applyInCommand([&] { return scene->showAllObjects(JW_APPLY); }));
    for (const auto& at : std::vector<std::vector<int>>{{0}, {0, 0}, {0, 1}, {1}})
        EXPECT_TRUE(visible(at));
    // Undo must bring back the mixed state from before, in which {0} was visible throughout, and
    // not simply hide everything.
    scene->getUndoBuffer()->undo(1);
    EXPECT_FALSE(visible({0, 0}));
    EXPECT_FALSE(visible({1}));
    EXPECT_TRUE(visible({0}));

    selectAt({{0, 0}});
    ASSERT_TRUE(applyInCommand([&] { return scene->showSelectedObjects(JW_APPLY); }));
    EXPECT_TRUE(visible({0, 0}));
    // Showing the selection leaves the other hidden objects hidden.
    EXPECT_FALSE(visible({1}));
}
TEST_F(JwSceneGroupingTest, AGroupOverEachSelectedObject) {
    addWorld(
        "Transform { translation 1 0 0 children Shape { geometry Box {} } }\n"
        "Transform { translation 2 0 0 children Shape { geometry Box {} } }\n"
        "Transform { translation 3 0 0 children Shape { geometry Box {} } }\n");
    ZvNode* first = nodeAt({0});
    ZvNode* third = nodeAt({2});
    // Selected against the order in the scene, so that the checks can tell selection order from
    // child order; object 0 is the master.
    selectAt({{2}, {0}});
    ASSERT_TRUE(applyInCommand([&] { return scene->createParentGroupOverEach(JW_APPLY); }));
    // Each new group takes the place of the object it wraps, so the count and the indices stay the
    // same.
    ASSERT_EQ(scene->getNumTopLevelObjects(), 3);
    EXPECT_EQ(static_cast<ZvTransform*>(nodeAt({0}))->getChild(0), first);
    EXPECT_EQ(static_cast<ZvTransform*>(nodeAt({2}))->getChild(0), third);
    ASSERT_EQ(scene->getNumSelections(), 2);
    EXPECT_EQ(scene->getSelection(0)->getObject()->getNode(), nodeAt({2}));
    EXPECT_EQ(scene->getMasterSelection()->getObject()->getNode(), nodeAt({0}))
        << "the former master's group is the master";
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(nodeAt({0}), first);
    EXPECT_EQ(nodeAt({2}), third);
}

TEST_F(JwSceneGroupingTest, RemovingAGroupLevelInsideAClone) {
    addWorld(
        "DEF G Group { children Transform { translation 1 0 0 children [\n"
        "  Shape { geometry Box {} } Shape { geometry Cone {} } ] } }\n"
        "Transform { translation 0 5 0 children USE G }\n");
    JwObjectList clones;
    scene->findObjects(JwCloneObject::getClassTypeId(), clones);
    ASSERT_GE(clones.getLength(), 2);
    // Asks the clone object each time, since what it shows is expected to change while the clone
    // objects stay the same.
    auto shown = [&](int i) { return static_cast<JwCloneObject*>(clones[i])->getClonedObject(); };
    JwObject* group = shown(0);
    ASSERT_TRUE(group->isOfType(JwGroupingObject::getClassTypeId()));
    // The group has a single child, so a clone can show that child in the group's place once the
    // level is removed.
    JwObject* child = static_cast<JwGroupingObject*>(group)->getChild(0);
    SoPathList paths;
    scene->findObjectPaths(JwCloneObject::getClassTypeId(), paths);
    SoPath* inside = paths[0]->copy();
    inside->ref();
    // Steps from the clone down to the object it shows, so the group is selected and not the
    // clone.
    inside->append(0);
    runInCommand([&] { scene->selectOnly(new JwSelection(inside)); });
    ASSERT_EQ(scene->getMasterSelection()->getObject(), group);

    ASSERT_TRUE(applyInCommand([&] { return scene->removeGroupLevel(JW_APPLY); }));
    // The selection went through one clone, but the shown group is shared, so each of the clones
    // has to change over.
    for (int i = 0; i < clones.getLength(); ++i) EXPECT_EQ(shown(i), child) << i;
    ASSERT_EQ(scene->getNumSelections(), 1);
    EXPECT_EQ(scene->getMasterSelection()->getObject(), child);
    scene->getUndoBuffer()->undo(1);
    for (int i = 0; i < clones.getLength(); ++i) EXPECT_EQ(shown(i), group) << i;
    inside->unref();
}
}  // namespace
