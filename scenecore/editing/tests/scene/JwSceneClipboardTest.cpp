/*
 * Tests the clipboard side of scene editing: extracting, copying, cloning, cutting, pasting and
 * deleting objects, and replacing what clones show. A test reads a small VRML world into the
 * scene, runs the operation, mostly on a selection and inside a command, and compares world
 * matrices, clone targets, routes or counts with what it noted before. The fixture's scene and
 * clipboard are shared state: the clipboard has to be attached to the scene before anything is
 * copied or pasted. The world itself is added without undo, so the undo steps counted in a test
 * are those of its own commands.
 */
#include <scenecore/JwBoxObject.h>
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwCopyBuffer.h>
#include <scenecore/JwInterpolatorObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSelector.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvTransform.h>

#include <cmath>
#include <functional>
#include <string>

#include "../support/EditingTestSupport.h"

namespace {

// GoogleTest builds a new fixture object for each test, so neither the scene pointer nor a
// clipboard entry carries over from one test to the next.
class JwSceneClipboardTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        scene = makeCurrentScene();
        // The operations reach the clipboard through the scene, while the tests look into the same
        // buffer directly to see what was stored.
        scene->setCopyBuffer(&clipboard);
    }
    // The clipboard is a member and outlives TearDown, so it is emptied first: its entries are
    // dropped while what the base fixture set up is still there.
    void TearDown() override {
        clipboard.clear();
        EditingTest::TearDown();
    }
    // The first object of the type, selected alone in a command.
    SoPath* selectFirst(SoType type) {
        SoPathList paths;
        scene->findObjectPaths(type, paths);
        // Null tells the caller that the world holds no such object; paths[0] needs at least one
        // entry.
        if (paths.getLength() == 0) return nullptr;
        SoPath* path = paths[0];
        runInCommand([&] { scene->selectOnly(new JwSelection(path)); });
        // A copy stays as it is when the selection changes later. It starts without a reference,
        // so a caller that keeps it across further operations refs it first and unrefs it at the
        // end.
        return scene->getMasterSelection()->getSelectionPath()->copy();
    }
    // Runs one scene operation for real inside a command and hands back its own answer. The
    // parameter type also picks the overload of paste that takes nothing but the mode. The answer
    // starts as FALSE, so an operation that was never reached reads as a refusal.
    int apply(int (JwScene::*operation)(JwApplyMode)) {
        int answer = FALSE;
        // A member cannot be captured by name, so the lambda takes this local copy of the pointer.
        JwScene* target = scene;
        runInCommand([&answer, target, operation] { answer = (target->*operation)(JW_APPLY); });
        return answer;
    }
    ZvNode* findNamed(const char* name) {
        SoSearchAction search;
        search.setName(name);
        // Also reaches nodes that a normal traversal would skip, such as the children a switch
        // does not show.
        search.setSearchingAll(TRUE);
        search.apply(scene->getSceneRoot());
        SoPath* path = search.getPath();
        // The named node is the last one on the found path. The path belongs to the search action
        // and goes with it, but the scene holds the node, so the pointer stays good after the
        // return.
        return path != nullptr ? static_cast<ZvNode*>(path->getNode(path->getFullLength() - 1))
                               : nullptr;
    }
    void addWorld(const std::string& text) {
        // The reader recognises the language by this header line, so the tests can pass bare nodes
        // and routes. The text is a named local because its bytes have to last until reading is
        // done.
        const std::string world = "#VRML V2.0 utf8\n" + text;
        SoInput in;
        in.setBuffer(world.data(), world.size());
        SoNodeList nodes;
        // A failed ASSERT leaves just this method, before anything is added; the test body that
        // called it carries on.
        ASSERT_TRUE(ZvDB::readAll(&in, scene->getFileContext(), nodes));
        // Without an undo step for the world, undo(1) in a test takes back the operation under
        // test and not the loading.
        scene->addObjects(nodes, JwScene::ADD_WITHOUT_UNDO);
    }
    // Compares element by element with an absolute tolerance, since taking a matrix apart into
    // transform fields and multiplying it up again rounds. An element of 8.00005 matches 8, while
    // 8.001 does not.
    static bool nearlyEqual(const SbMatrix& a, const SbMatrix& b) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (std::abs(a[r][c] - b[r][c]) > 1e-4f) return false;
        return true;
    }

    JwScene* scene = nullptr;
    JwCopyBuffer clipboard;
};

// The box's origin lies at 1 in its own group, at 1 * 3 + 1 = 4 in the next and at 4 * 2 = 8 in
// the world, with a total scale of 6. Extraction has to fold all of that into the object's own
// transform.
TEST_F(JwSceneClipboardTest, ExtractedObjectUnderTwoScaledGroupsKeepsItsWorldMatrix) {
    addWorld(
        "Transform { scale 2 2 2 children Transform { translation 1 0 0 scale 3 3 3 children\n"
        "  Transform { translation 1 0 0 children Shape { geometry Box {} } } } }\n");
    SoPathList paths;
    scene->findObjectPaths(JwBoxObject::getClassTypeId(), paths);
    ASSERT_EQ(paths.getLength(), 1);
    SoPath* path = paths[0];
    const SbMatrix world = scene->getMatrix(path);
    ZvNode* node = static_cast<ZvNode*>(path->getNode(path->getFullLength() - 1));
    // The matrix of the node alone, without the groups above it. It differs from the world matrix
    // here, which is what makes the check after the extraction meaningful.
    const SbMatrix own = scene->getMatrix(node);

    JwObject* extracted = nullptr;
    runInCommand([&] { extracted = scene->extractObjectFromPath(path); });
    ASSERT_NE(extracted, nullptr);
    // The object is taken out itself, not as a copy, so node can still be used to look at it.
    EXPECT_EQ(extracted, node->getObject());
    EXPECT_TRUE(nearlyEqual(scene->getMatrix(node), world)) << "alone it stands where it stood";

    scene->getUndoBuffer()->undo(1);
    // Undo has to restore both views: the node's own transform and the place the full path gives
    // it.
    EXPECT_TRUE(nearlyEqual(scene->getMatrix(node), own));
    EXPECT_TRUE(nearlyEqual(scene->getMatrix(path), world));

    // A top-level object has nothing above it to bake in.
    SoPath* top = scene->getPathToTopLevelObject(0);
    top->ref();
    const SbMatrix topOwn = scene->getMatrix(top);
    scene->extractObjectFromPath(top);
    // Compared exactly and not with a tolerance, because no matrix should have been recalculated
    // at all.
    EXPECT_TRUE(scene->getMatrix(top) == topOwn);
    top->unref();
}

// A node used twice is represented by clone objects at both places, the DEF as well as the USE,
// hence two clones. The third Transform stands apart from them and serves as the replacement.
TEST_F(JwSceneClipboardTest, ClonesShowTheReplacementUntilUndone) {
    addWorld(
        "DEF T1 Transform { translation 1 0 0 children DEF S Shape { geometry Box {} } }\n"
        "Transform { children USE S }\n"
        "Transform { translation 5 0 0 children Shape { geometry Box {} } }\n");
    JwObjectList clones;
    scene->findObjects(JwCloneObject::getClassTypeId(), clones);
    ASSERT_EQ(clones.getLength(), 2);
    JwTangibleObject* former = static_cast<JwCloneObject*>(clones[0])->getClonedObject();
    auto* replacement =
        static_cast<JwTangibleObject*>(scene->getSceneRoot()->getChild(2)->getObject());
    ASSERT_NE(former, nullptr);

    runInCommand([&] { scene->replaceAllClones(former, replacement); });
    // The clone objects noted before the command are asked again, so they have to survive the
    // replacement and merely point at something else.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<JwCloneObject*>(clones[i])->getClonedObject(), replacement) << i;
    scene->getUndoBuffer()->undo(1);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<JwCloneObject*>(clones[i])->getClonedObject(), former) << i;
}
TEST_F(JwSceneClipboardTest, CopyUnderTwoScaledGroupsPastesWhereItWasSeenEachTimeAnew) {
    addWorld(
        "Transform { scale 2 2 2 children Transform { translation 1 0 0 scale 3 3 3 children\n"
        "  Transform { translation 1 0 0 children Shape { geometry Box {} } } } }\n");
    // JW_CHECK asks whether the operation is possible, so it needs no command around it.
    EXPECT_FALSE(scene->paste(JW_CHECK)) << "nothing copied yet";
    SoPath* original = selectFirst(JwBoxObject::getClassTypeId());
    ASSERT_NE(original, nullptr);
    original->ref();
    const SbMatrix world = scene->getMatrix(original);

    ASSERT_TRUE(apply(&JwScene::copySelections));
    ASSERT_EQ(clipboard.getNumSelections(), 1);
    EXPECT_EQ(clipboard.getContentType(), JwCopyBuffer::COPY);
    EXPECT_TRUE(nearlyEqual(scene->getMatrix(original), world)) << "copying moves nothing";

    ASSERT_TRUE(apply(&JwScene::paste));
    ASSERT_EQ(scene->getNumTopLevelObjects(), 2);
    ASSERT_EQ(scene->getNumSelections(), 1);
    SoPath* pasted = scene->getMasterSelection()->getSelectionPath()->copy();
    pasted->ref();
    // Two nodes on the path are the scene root and the pasted object. The two scaled groups are
    // gone from it, so the copy must carry their effect itself to match the world matrix below.
    EXPECT_EQ(pasted->getFullLength(), 2) << "pasted at the top level";
    EXPECT_TRUE(nearlyEqual(scene->getMatrix(pasted), world));

    ASSERT_TRUE(apply(&JwScene::paste));
    ASSERT_EQ(scene->getNumTopLevelObjects(), 3);
    EXPECT_NE(scene->getSceneRoot()->getChild(1), scene->getSceneRoot()->getChild(2))
        << "every paste makes a new copy";

    // A paste at a place: the matrix comes on top of where it was seen.
    SbMatrix shift;
    // With Inventor's row vectors the right-hand matrix is applied last, so world * shift moves
    // the origin from (8, 0, 0) to (8, 0, 7). The other order would scale the shift by 6 and end
    // at z = 42.
    shift.setTranslate(SbVec3f(0, 0, 7));
    runInCommand([&] { EXPECT_TRUE(scene->paste(JW_APPLY, shift)); });
    SoPath* shifted = scene->getMasterSelection()->getSelectionPath()->copy();
    shifted->ref();
    EXPECT_TRUE(nearlyEqual(scene->getMatrix(shifted), world * shift));
    shifted->unref();

    // Each paste ran in a command of its own, so three steps bring the scene back to the original
    // object.
    scene->getUndoBuffer()->undo(3);
    EXPECT_EQ(scene->getNumTopLevelObjects(), 1);
    pasted->unref();
    original->unref();
}

TEST_F(JwSceneClipboardTest, ClonedBoxAndItsPasteShowOneNode) {
    addWorld("Shape { geometry Box {} }\n");
    ASSERT_NE(selectFirst(JwBoxObject::getClassTypeId()), nullptr);
    // The node is noted before cloning, because the object that stands for it in the scene changes
    // its type later while the node stays the same.
    ZvNode* box = scene->getMasterSelection()->getObject()->getNode();
    ASSERT_TRUE(apply(&JwScene::cloneSelections));
    ASSERT_EQ(clipboard.getNumSelections(), 1);
    EXPECT_EQ(clipboard.getContentType(), JwCopyBuffer::CLONE);
    EXPECT_TRUE(clipboard.getSelection(0)->getObject()->isOfType(JwCloneObject::getClassTypeId()));

    ASSERT_TRUE(apply(&JwScene::paste));
    JwObjectList clones;
    scene->findObjects(JwCloneObject::getClassTypeId(), clones);
    ASSERT_EQ(clones.getLength(), 2) << "the box itself became a clone object too";
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<JwCloneObject*>(clones[i])->getClonedObject()->getNode(), box) << i;

    // One step takes back the paste and also turns the remaining clone object into a plain box
    // object again, so that change has to be part of the paste's undo.
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(scene->getNumTopLevelObjects(), 1);
    EXPECT_EQ(scene->getSceneRoot()->getChild(0)->getObject()->getTypeId(),
              JwBoxObject::getClassTypeId());
}

TEST_F(JwSceneClipboardTest, CloningASelectedCloneLeavesTheWorldAsItIs) {
    addWorld(
        "Transform { scale 2 2 2 translation 0 1 0 children\n"
        "  DEF S Transform { translation 1 0 0 children Shape { geometry Box {} } } }\n"
        "Transform { translation 0 5 0 children USE S }\n");
    SoPath* selected = selectFirst(JwCloneObject::getClassTypeId());
    ASSERT_NE(selected, nullptr);
    selected->ref();
    auto* clone = static_cast<JwCloneObject*>(scene->getMasterSelection()->getObject());
    const SbMatrix world = scene->getMatrix(selected);
    // Translation and scale are noted apart from the world matrix and later compared exactly:
    // cloning must not rewrite the fields of the selected clone, even with values that give the
    // same place.
    const SbVec3f translation = clone->getTransform()->translation.getValue();
    const SbVec3f scale = clone->getTransform()->scale.getValue();

    ASSERT_TRUE(apply(&JwScene::cloneSelections));
    JwObject* entry = clipboard.getSelection(0)->getObject();
    EXPECT_NE(entry, clone) << "the clipboard holds a new clone";
    EXPECT_EQ(clone->getTransform()->translation.getValue(), translation);
    EXPECT_EQ(clone->getTransform()->scale.getValue(), scale);
    EXPECT_TRUE(nearlyEqual(scene->getMatrix(selected), world));

    ASSERT_TRUE(apply(&JwScene::paste));
    // The paste leaves its result as the master selection. It is another clone of the same shown
    // object, not a clone of the clone.
    auto* pasted = static_cast<JwCloneObject*>(scene->getMasterSelection()->getObject());
    EXPECT_EQ(pasted->getClonedObject(), clone->getClonedObject());
    SoPath* pastedPath = scene->getMasterSelection()->getSelectionPath()->copy();
    pastedPath->ref();
    EXPECT_TRUE(nearlyEqual(scene->getMatrix(pastedPath), world)) << "pasted where it was seen";
    pastedPath->unref();
    selected->unref();
}

TEST_F(JwSceneClipboardTest, DeletingAnInterpolatorUsedTwiceTakesBothAndItsRoutesUntilUndone) {
    addWorld(
        "DEF A Transform { children [ DEF PI PositionInterpolator { key [0 1] "
        "keyValue [0 0 0, 1 1 1] } Shape { geometry Box {} } ] }\n"
        "DEF B Transform { children [ USE PI Shape { geometry Sphere {} } ] }\n"
        "DEF TS TimeSensor {}\n"
        "ROUTE TS.fraction_changed TO PI.set_fraction\n"
        "ROUTE PI.value_changed TO A.set_translation\n");
    ZvNode* interpolator = findNamed("PI");
    ZvNode* sensor = findNamed("TS");
    ZvNode* moved = findNamed("A");
    ASSERT_TRUE(interpolator && sensor && moved);
    // Deleting takes the node out of the scene, yet uses() and the fields below still need it, so
    // the test holds its own reference.
    interpolator->ref();
    SoField* fraction = sensor->getField("fraction_changed");
    SoField* setFraction = interpolator->getField("set_fraction");
    SoField* value = interpolator->getField("value_changed");
    // The route in the world names set_translation, but an exposed field is a single field, so the
    // route ends at translation.
    SoField* setTranslation = moved->getField("translation");
    auto routed = [&] {
        return ZvRoute::routeExists(fraction, setFraction) &&
               ZvRoute::routeExists(value, setTranslation);
    };
    // Counts the paths that lead to the interpolator, one for each place it is used. SEARCH_ALL is
    // needed because the search otherwise stops at the first hit and leaves the path list empty.
    auto uses = [&] {
        SoSearchAction search;
        search.setNode(interpolator);
        search.setInterest(SoSearchAction::SEARCH_ALL);
        search.setSearchingAll(TRUE);
        search.apply(scene->getSceneRoot());
        return search.getPaths().getLength();
    };
    ASSERT_TRUE(routed());
    ASSERT_EQ(uses(), 2);

    ASSERT_NE(selectFirst(JwInterpolatorObject::getClassTypeId()), nullptr);
    ASSERT_TRUE(apply(&JwScene::deleteSelections));
    EXPECT_EQ(uses(), 0);
    // The two routes are checked one by one, since routed() is already false when just one of them
    // is gone.
    EXPECT_FALSE(ZvRoute::routeExists(fraction, setFraction));
    EXPECT_FALSE(ZvRoute::routeExists(value, setTranslation));
    EXPECT_EQ(scene->getNumSelections(), 0);

    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(uses(), 2);
    EXPECT_TRUE(routed());
    // Undo brings back the selection along with the nodes and routes.
    EXPECT_EQ(scene->getNumSelections(), 1);
    interpolator->unref();
}

TEST_F(JwSceneClipboardTest, EmptySelectionsAndClipboardsRefuseAndKeepTheContent) {
    addWorld("Shape { geometry Box {} }\nShape { geometry Box {} }\n");
    EXPECT_FALSE(scene->paste(JW_CHECK));
    ASSERT_NE(selectFirst(JwBoxObject::getClassTypeId()), nullptr);
    ASSERT_TRUE(apply(&JwScene::copySelections));
    // The clipboard now holds one copied box and the selection is empty, so an operation that
    // cleared the buffer before noticing the empty selection would show up below.
    runInCommand([&] { scene->deselectAll(); });
    for (auto operation : {&JwScene::copySelections, &JwScene::cutSelections,
                           &JwScene::cloneSelections, &JwScene::deleteSelections})
        EXPECT_FALSE(apply(operation));
    EXPECT_EQ(clipboard.getNumSelections(), 1);
    EXPECT_EQ(clipboard.getContentType(), JwCopyBuffer::COPY);
    EXPECT_EQ(scene->getNumTopLevelObjects(), 2);
}

TEST_F(JwSceneClipboardTest, CutTakesTheObjectAndItsRouteOutOfTheWorld) {
    addWorld(
        "DEF T Transform { children Shape { geometry Box {} } }\n"
        "DEF P PositionInterpolator { key [0 1] keyValue [0 0 0, 1 1 1] }\n"
        "ROUTE P.value_changed TO T.set_translation\n");
    // Nodes and fields are looked up before the cut, because afterwards a search from the scene
    // root no longer finds T.
    ZvNode* moved = findNamed("T");
    ZvNode* interpolator = findNamed("P");
    SoField* value = interpolator->getField("value_changed");
    SoField* setTranslation = moved->getField("translation");
    runInCommand([&] {
        SoPath* path = scene->getPathToTopLevelObject(0);
        scene->selectOnly(new JwSelection(path));
    });
    ASSERT_TRUE(apply(&JwScene::cutSelections));
    // The interpolator counts as a top-level object too, so two become one and not none.
    EXPECT_EQ(scene->getNumTopLevelObjects(), 1);
    EXPECT_FALSE(ZvRoute::routeExists(value, setTranslation));
    ASSERT_EQ(clipboard.getNumSelections(), 1);
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(scene->getNumTopLevelObjects(), 2);
    EXPECT_TRUE(ZvRoute::routeExists(value, setTranslation));
}
TEST_F(JwSceneClipboardTest, DeletingACloneOrWhatItShows) {
    addWorld(
        "DEF S Transform { translation 1 0 0 children Shape { geometry Box {} } }\n"
        "Transform { translation 0 5 0 children USE S }\n"
        "Transform { translation 0 -5 0 children USE S }\n");
    auto countClones = [&] {
        JwObjectList clones;
        scene->findObjects(JwCloneObject::getClassTypeId(), clones);
        return clones.getLength();
    };
    const int clones = countClones();
    // The DEF and the two USE places each count as a clone.
    ASSERT_EQ(clones, 3);

    ASSERT_NE(selectFirst(JwCloneObject::getClassTypeId()), nullptr);
    ASSERT_TRUE(apply(&JwScene::deleteSelections));
    EXPECT_EQ(countClones(), clones - 1) << "only the selected clone";
    scene->getUndoBuffer()->undo(1);
    ASSERT_EQ(countClones(), clones);

    // Seen through the clone, the shown object goes with every clone of it.
    SoPathList paths;
    scene->findObjectPaths(JwCloneObject::getClassTypeId(), paths);
    // Copied because append would otherwise lengthen the path held in the list.
    SoPath* inside = paths[0]->copy();
    inside->ref();
    // One step below the clone lies the object it shows, so the selection's parent object is the
    // clone itself. This is what sets this delete apart from the one above.
    inside->append(0);
    runInCommand([&] { scene->selectOnly(new JwSelection(inside)); });
    ASSERT_TRUE(
        scene->getMasterSelection()->getParentObject()->isOfType(JwCloneObject::getClassTypeId()));
    ASSERT_TRUE(apply(&JwScene::deleteSelections));
    EXPECT_EQ(countClones(), 0);
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(countClones(), clones);
    inside->unref();
}
}  // namespace
