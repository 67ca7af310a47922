/*
 * Checks how selections are made from paths, walked, recorded for undo and kept in step with a
 * changing scene. One fixture links ChainObjects by hand to test JwSelection and JwSelector
 * closely; the other reads world text, so that real groups, shapes, LODs and clones take part.
 * Selection changes run inside inCommand, and those made directly on the selector also stand
 * between beginChanges and endChanges, which editors and the undo record see as a begin and an
 * end. The last selection in the list is the master, which most checks look at. The closing test
 * covers undo of merged proto definitions.
 */
#include <scenecore/JwEditor.h>
#include <scenecore/JwEditorManager.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSelector.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/SbString.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSensorManager.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvMFNode.h>

#include <scenecore/JwBoxObject.h>
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwFileContextAddProtoUndo.h>
#include <scenecore/JwGroupingObject.h>
#include <scenecore/JwLODObject.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwPropertyManager.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSphereObject.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvLOD.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoDict.h>
#include <scenecore/ZvSFNode.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvSphere.h>

#include "SceneTestSupport.h"

#include <string>
#include <vector>

namespace {

using JwSelectionTest = SceneTest;

// A scene whose top-level objects come from world text.
class JwSelectionWorldTest : public SceneTest {
protected:
    // Adds the header line, so callers pass only the nodes. Each top-level node is given its
    // object by objectify, and the node that call returns is the one added to root, in text order;
    // topObject(0) is therefore the first node of the text.
    void readIntoScene(const std::string& text) {
        const std::string world = "#VRML V2.0 utf8\n" + text;
        SoInput in;
        in.setBuffer(world.data(), world.size());
        ZvFileContext context;
        SoNodeList nodes;
        ASSERT_TRUE(ZvDB::readAll(&in, &context, nodes));
        for (int i = 0; i < nodes.getLength(); ++i) {
            ZvNode* node = JwObject::objectify(static_cast<ZvNode*>(nodes[i]));
            ASSERT_NE(node, nullptr);
            root->addChild(node);
        }
    }
    // The path a click on the first node of the type gives.
    SoPath* clickOn(SoType type) {
        SoSearchAction search;
        search.setType(type);
        search.setInterest(SoSearchAction::SEARCH_FIRST);
        // Without this the search would follow only what is normally traversed and could miss a
        // shape in an LOD level that is not shown.
        search.setSearchingAll(TRUE);
        search.apply(root);
        EXPECT_NE(search.getPath(), nullptr);
        // The found path belongs to the search action, which ends with this function, so a copy is
        // referenced and kept in paths until TearDown.
        SoPath* path = search.getPath()->copy();
        path->ref();
        paths.push_back(path);
        return path;
    }
    void setPolicy(JwSceneManager::SelectionPolicy policy) {
        // Changing the policy can move the current selection, so it runs as a command like any
        // other selection change.
        inCommand([policy] { JwManagerManager::getSceneManager()->setSelectionPolicy(policy); });
    }
    JwObject* masterObject() const {
        JwSelection* master = scene->getMasterSelection();
        return master != nullptr ? master->getObject() : nullptr;
    }
    JwObject* topObject(int index) const {
        return static_cast<ZvNode*>(root->getChild(index))->getObject();
    }
    // The click paths are given up first, while the scene they lead through still exists.
    void TearDown() override {
        for (SoPath* path : paths) path->unref();
        SceneTest::TearDown();
    }
    std::vector<SoPath*> paths;
};

constexpr const char* kGroupOfTwoShapes =
    "Group { children Transform { children [ Shape { geometry Box {} }\n"
    "  Shape { geometry Sphere {} } ] } }\n";

TEST_F(JwSelectionWorldTest, ClickSelectsTheHighestOrTheLowestObjectByPolicy) {
    readIntoScene(kGroupOfTwoShapes);
    SoPath* onBox = clickOn(ZvBox::getClassTypeId());

    inCommand([&] { EXPECT_TRUE(scene->pick(onBox, FALSE)); });
    EXPECT_EQ(masterObject(), topObject(0)) << "highest: the group";

    // Switching the policy moves the master down the pick path, and back.
    setPolicy(JwSceneManager::SELECT_LOWEST);
    ASSERT_NE(masterObject(), nullptr);
    EXPECT_TRUE(masterObject()->isOfType(JwBoxObject::getClassTypeId()));
    setPolicy(JwSceneManager::SELECT_HIGHEST);
    EXPECT_EQ(masterObject(), topObject(0));

    setPolicy(JwSceneManager::SELECT_LOWEST);
    // The policy switch has already made the box the master, and a plain pick on it would change
    // nothing and answer FALSE. Clearing the selection makes the next pick a real one.
    inCommand([&] { scene->deselectAll(JW_APPLY); });
    inCommand([&] { EXPECT_TRUE(scene->pick(onBox, FALSE)); });
    ASSERT_NE(masterObject(), nullptr);
    EXPECT_TRUE(masterObject()->isOfType(JwBoxObject::getClassTypeId())) << "lowest: the box";
    // The selection stops at the box object, but the pick path still reaches down to the clicked
    // geometry node. That longer path is what allows a policy change to move the master down
    // again.
    EXPECT_EQ(scene->getMasterSelection()->getPickPath()->getFullLength(), onBox->getFullLength());

    inCommand([&] { EXPECT_TRUE(scene->pick(onBox, TRUE)); });
    EXPECT_EQ(scene->getNumSelections(), 0) << "an additive pick on a selection deselects it";
}

TEST_F(JwSelectionWorldTest, WalkingInsideGroupsAndTheirFlags) {
    readIntoScene(kGroupOfTwoShapes);
    setPolicy(JwSceneManager::SELECT_LOWEST);
    SoPath* onBox = clickOn(ZvBox::getClassTypeId());
    inCommand([&] { scene->pick(onBox, FALSE); });
    JwSelector* selector = scene->getSelector();
    JwObject* box = masterObject();
    ASSERT_NE(box, nullptr);
    // Flags can be joined in one question; the box is neither a grouping object nor inside a
    // clone.
    EXPECT_FALSE(selector->isMaster(JwSelector::IS_GROUPING | JwSelector::IN_CLONE));
    EXPECT_TRUE(selector->isMaster(JwSelector::HAS_PARENT_OBJECT));

    // Siblings inside the transform wrap around its two shapes.
    inCommand([&] { EXPECT_TRUE(scene->selectNextSibling(JW_APPLY)); });
    EXPECT_TRUE(masterObject()->isOfType(JwSphereObject::getClassTypeId()));
    inCommand([&] { EXPECT_TRUE(scene->selectNextSibling(JW_APPLY)); });
    EXPECT_EQ(masterObject(), box);
    inCommand([&] { EXPECT_TRUE(scene->selectPreviousSibling(JW_APPLY)); });
    EXPECT_TRUE(masterObject()->isOfType(JwSphereObject::getClassTypeId()));

    // Up to the transform: a grouping object with two children.
    inCommand([&] { EXPECT_TRUE(scene->selectParent(JW_APPLY)); });
    ASSERT_TRUE(masterObject()->isOfType(JwGroupingObject::getClassTypeId()));
    EXPECT_TRUE(selector->isMaster(JwSelector::IS_GROUPING));
    EXPECT_TRUE(selector->isMaster(JwSelector::HAS_SEVERAL_CHILDREN));
    // Down again follows the pick path: the box was clicked.
    inCommand([&] { EXPECT_TRUE(scene->selectChild(JW_APPLY)); });
    EXPECT_EQ(masterObject(), box);
    // JW_CHECK only asks whether the step is possible and changes no selection, so it needs no
    // command around it.
    EXPECT_FALSE(scene->selectChild(JW_CHECK)) << "a shape has no child objects";

    // The group holds one child: no siblings there, one child below it.
    inCommand([&] { scene->selectParent(JW_APPLY); });
    inCommand([&] { scene->selectParent(JW_APPLY); });
    EXPECT_EQ(masterObject(), topObject(0));
    EXPECT_TRUE(selector->isMaster(JwSelector::IS_GROUPING));
    EXPECT_FALSE(selector->isMaster(JwSelector::HAS_SEVERAL_CHILDREN));
    EXPECT_FALSE(scene->selectNextSibling(JW_CHECK));
    EXPECT_TRUE(scene->selectChild(JW_CHECK));
}

TEST_F(JwSelectionWorldTest, SelectAllTakesTheLowestObjectsUnderTheLowestPolicy) {
    // Three top-level nodes: two groups with two shapes each and one empty group. The highest
    // policy selects the 3 top-level objects; the lowest gives 2 + 2 + 1 = 5, the last being the
    // empty group, since it has nothing below it to select.
    readIntoScene(std::string(kGroupOfTwoShapes) + kGroupOfTwoShapes + "Group {}\n");
    struct Case {
        JwSceneManager::SelectionPolicy policy;
        int count;
    };
    // An empty group is selected itself.
    for (const Case& c :
         {Case{JwSceneManager::SELECT_HIGHEST, 3}, Case{JwSceneManager::SELECT_LOWEST, 5}}) {
        setPolicy(c.policy);
        inCommand([&] { EXPECT_TRUE(scene->selectAll(JW_APPLY)); });
        EXPECT_EQ(scene->getNumSelections(), c.count);
    }
    // Selecting all goes in scene order and leaves the last one as master, here the empty group at
    // index 2.
    EXPECT_EQ(masterObject(), topObject(2));
}

TEST_F(JwSelectionWorldTest, SelectionInsideALevelFreezesTheLOD) {
    readIntoScene(
        "LOD { range [10 20] level [ Shape { geometry Box {} } Shape { geometry Box {} }\n"
        "  Shape { geometry Sphere {} } ] }\n");
    auto* lodObject = dynamic_cast<JwLODObject*>(topObject(0));
    ASSERT_NE(lodObject, nullptr);
    ZvLOD* lod = lodObject->getLOD();
    ASSERT_NE(lod, nullptr);
    // The LOD has to start out active, or the freezing checked below would prove nothing.
    ASSERT_TRUE(lod->isActive());
    setPolicy(JwSceneManager::SELECT_LOWEST);
    SoPath* onSphere = clickOn(ZvSphere::getClassTypeId());

    inCommand([&] { scene->pick(onSphere, FALSE); });
    ASSERT_TRUE(masterObject()->isOfType(JwSphereObject::getClassTypeId()));
    EXPECT_FALSE(lod->isActive());
    // Levels count from 0, so the sphere's shape, the third, is level 2. Freezing there keeps the
    // selected shape on show whatever the distance.
    EXPECT_EQ(lod->getLevel(), 2);
    // Selecting the LOD itself neither freezes nor frees it.
    inCommand([&] { scene->selectParent(JW_APPLY); });
    EXPECT_EQ(masterObject(), lodObject);
    EXPECT_TRUE(lod->isActive()) << "the last inner selection is gone";
    inCommand([&] { scene->deselectAll(JW_APPLY); });
    EXPECT_TRUE(lod->isActive());

    // An explicit choice outlives the deselection.
    inCommand([&] { scene->pick(onSphere, FALSE); });
    // The selection has already frozen the LOD, so this call changes its reason rather than its
    // state: deselecting may undo only a freeze that the selection itself caused. Compare the
    // deselection above, after which the LOD is active.
    lodObject->setActive(FALSE);
    inCommand([&] { scene->deselectAll(JW_APPLY); });
    EXPECT_FALSE(lod->isActive());
    EXPECT_EQ(lod->getLevel(), 2);
}

// Listeners of the property nodes of the shape under the master selection.
TEST_F(JwSelectionWorldTest, PropertyListenersFollowTheSelectedShape) {
    readIntoScene(
        "Group { children [ Shape { geometry Box {} }\n"
        "  Shape { geometry IndexedFaceSet { coord DEF C Coordinate {} } } ] }\n");
    std::vector<SoNode*> materials;
    std::vector<SoNode*> coords;
    // The lambda captures nothing, so it can serve as a plain callback function; the list to fill
    // arrives through the data pointer. The same function and pointer must be given again to
    // remove the listener.
    auto hear = [](void* list, SoNode* node) {
        static_cast<std::vector<SoNode*>*>(list)->push_back(node);
    };
    JwPropertyManager* properties = JwManagerManager::getPropertyManager();
    properties->addChangeCallback(JwPropertyManager::MATERIAL, hear, &materials);
    properties->addChangeCallback(JwPropertyManager::COORDINATE, hear, &coords);
    // Registering calls the listener at once with the current state, so the list already holds one
    // null entry before anything is selected.
    EXPECT_EQ(materials, std::vector<SoNode*>{nullptr}) << "nothing selected";

    inCommand([&] { scene->pick(clickOn(ZvBox::getClassTypeId()), FALSE); });
    // The master is the group, not the box shape, so the property nodes have to be looked for
    // among the shapes below it.
    ASSERT_EQ(masterObject(), topObject(0));
    // The coordinates come from the first shape whose geometry has them.
    EXPECT_EQ(coords.back(), SoNode::getByName("C"));
    EXPECT_EQ(materials.back(), nullptr) << "the box shape has no appearance";

    // A new appearance on the shape re-attaches; its material then changes.
    SoSearchAction search;
    search.setType(ZvShape::getClassTypeId());
    search.setSearchingAll(TRUE);
    search.apply(root);
    ASSERT_NE(search.getPath(), nullptr);
    SoNode* shape = search.getPath()->getNode(search.getPath()->getFullLength() - 1);
    auto* appearance = new ZvAppearance;
    auto* first = new ZvMaterial;
    // The test needs its own reference: when second takes the place of first in the field, the
    // field lets go of first, which is used again near the end.
    first->ref();
    // The material goes in before the appearance is attached, so attaching it is the one change
    // that brings first to the listener.
    static_cast<ZvSFNode*>(appearance->getField("material"))->setValue(first);
    static_cast<ZvSFNode*>(shape->getField("appearance"))->setValue(appearance);
    EXPECT_EQ(materials.back(), first);
    auto* second = new ZvMaterial;
    // Here only a field of the appearance changes, neither the shape nor the selection, so the
    // listener must be attached below the shape as well.
    static_cast<ZvSFNode*>(appearance->getField("material"))->setValue(second);
    EXPECT_EQ(materials.back(), second);

    // Deselecting must bring exactly one more call, the null one, not one for each node that is
    // let go.
    const size_t heard = materials.size();
    inCommand([&] { scene->deselectAll(JW_APPLY); });
    EXPECT_EQ(materials.size(), heard + 1);
    EXPECT_EQ(materials.back(), nullptr);
    properties->removeChangeCallback(JwPropertyManager::MATERIAL, hear, &materials);
    static_cast<ZvSFNode*>(appearance->getField("material"))->setValue(first);
    EXPECT_EQ(materials.size(), heard + 1) << "a removed listener hears nothing";
    first->unref();
    // Both lists are local to this test, so both listeners have to be gone before it returns.
    properties->removeChangeCallback(JwPropertyManager::COORDINATE, hear, &coords);
}

TEST_F(JwSelectionWorldTest, ChildOfACloneIsTheClonedObjectInsideTheClone) {
    // DEF and USE put one and the same shape node into the group twice, which gives the clone call
    // a repeated child to work on.
    readIntoScene("Group { children [ DEF S Shape { geometry Box {} } USE S ] }\n");
    auto* group = static_cast<JwGroupingObject*>(topObject(0));
    group->replaceChildWithClone(group->getChild(0), FALSE, FALSE);
    // The place of the clone is not assumed: the children are searched by type. Starting at -1
    // lets the assertion below catch the case that none was made.
    int cloneIndex = -1;
    for (int i = 0; i < group->getNumChildren(); ++i)
        if (group->getChild(i)->isOfType(JwCloneObject::getClassTypeId())) cloneIndex = i;
    ASSERT_GE(cloneIndex, 0);
    auto* path = new SoPath(root);
    path->ref();
    // Steps from root to its first child, the group, because appendChildPath expects a path that
    // already ends at the object whose child is wanted.
    path->append(0);
    ASSERT_TRUE(JwSelector::appendChildPath(path, group, cloneIndex));
    // Valid indices end at getNumChildren() - 1, so the count itself is the first index to be
    // refused.
    EXPECT_FALSE(JwSelector::appendChildPath(path, group, group->getNumChildren()));
    inCommand([&] { scene->selectOnly(new JwSelection(path)); });
    path->unref();
    JwSelector* selector = scene->getSelector();
    // The clone is the master here, and being a clone does not count as being inside one; the flag
    // turns on only one step further down.
    EXPECT_FALSE(selector->isMaster(JwSelector::IN_CLONE));

    inCommand([&] { EXPECT_TRUE(scene->selectChild(JW_APPLY)); });
    auto* clone = static_cast<JwCloneObject*>(group->getChild(cloneIndex));
    EXPECT_EQ(masterObject(), clone->getClonedObject());
    EXPECT_TRUE(selector->isMaster(JwSelector::HAS_PARENT_OBJECT));
    EXPECT_TRUE(selector->isMaster(JwSelector::IN_CLONE));
}

// The nodes are nested alike in both passes; only the object links differ. A selection path may go
// on only as long as each object lists the next as its child. With the first link missing, the
// four-node path is cut to root and group, while the pick path keeps all four nodes.
TEST_F(JwSelectionTest, SelectionPathIsCutWhereTheChainOfObjectsBreaks) {
    for (bool chained : {true, false}) {
        SCOPED_TRACE(chained);
        ChainObject* group = addObject(root);
        ChainObject* transform = addObject(static_cast<ZvBaseGroup*>(group->getNode()));
        ChainObject* shape = addObject(static_cast<ZvBaseGroup*>(transform->getNode()));
        // This lower link exists in both passes, so the second pass shows that a break higher up
        // also cuts off objects that are linked correctly among themselves.
        transform->children.push_back(shape);
        if (chained) group->children.push_back(transform);
        SoPath* path = pathOf({root, group->getNode(), transform->getNode(), shape->getNode()});
        path->ref();
        auto* selection = new JwSelection(path);
        selection->ref();
        EXPECT_EQ(selection->getObject(), chained ? static_cast<JwObject*>(shape) : group);
        EXPECT_EQ(selection->getSelectionPath()->getFullLength(), chained ? 4 : 2);
        EXPECT_EQ(selection->getPickPath()->getFullLength(), 4);
        // The parent index is a position in the path: root 0, group 1, transform 2, so the shape's
        // parent is at 2. It is -1 when no parent object remains.
        EXPECT_EQ(selection->getParentIndex(), chained ? 2 : -1);
        EXPECT_EQ(selection->getParentObject(), chained ? transform : nullptr);
        JwObjectList objects;
        EXPECT_EQ(selection->getObjectsInSelectionPath(objects), chained ? 3 : 1);
        selection->unref();
        path->unref();
    }
}

TEST_F(JwSelectionTest, SubselectionFieldsHoldTheNodeAtTheIndex) {
    ChainObject* object = addObject(root);
    auto* group = static_cast<ZvBaseGroup*>(object->getNode());
    for (int i = 0; i < 3; ++i) group->addChild(new ZvGroup);
    ZvNode* third = group->getChild(2);
    // Taken before the selection knows the node, so that the reference it holds, and later gives
    // back, shows up as a difference of one.
    const int before = third->getRefCount();
    JwSelection* selection = select(object);
    selection->ref();
    selection->setSubselectionField(group->getChildrenField(), 2);
    int index = -1;
    EXPECT_EQ(selection->getSubselectionMFNodeField(index), group->getChildrenField());
    EXPECT_EQ(index, 2);
    EXPECT_EQ(selection->getSubselectionMFNodePtr(), third);
    EXPECT_EQ(third->getRefCount(), before + 1);
    // A field that holds a single node is still a subselection, so hasSubselectionField stays
    // true, but the questions about a list of nodes answer null and -1.
    ZvSFNode single;
    selection->setSubselectionField(&single);
    EXPECT_EQ(selection->getSubselectionMFNodeField(index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(selection->getSubselectionMFNodePtr(), nullptr);
    EXPECT_EQ(third->getRefCount(), before);
    EXPECT_TRUE(selection->hasSubselectionField());
    // The selection is given up while single still exists, since it refers to that local field.
    selection->unref();
}

TEST_F(JwSelectionTest, RestoringPathIndicesRebuildsMovedPaths) {
    addObject(root);
    ChainObject* second = addObject(root);
    JwSelection* selection = select(second);
    selection->ref();
    SoMFInt32 selectionIndices, pickIndices;
    selection->savePathIndices(selectionIndices, pickIndices);
    // One entry per node of the path: first the head's, then the index of the object under root.
    // As the second object added, it has index 1.
    ASSERT_EQ(selectionIndices.getNum(), 2);
    EXPECT_EQ(selectionIndices[1], 1);
    // Three nodes put in front move the object to index 4.
    for (int i = 0; i < 3; ++i) root->insertChild(new ZvGroup, 0);
    EXPECT_EQ(selection->getSelectionPath()->getIndex(1), 4);
    // Restoring goes by index and not by node: the path now leads to whatever stands at index 1,
    // here one of the inserted groups.
    selection->restorePathIndices(selectionIndices, pickIndices);
    EXPECT_EQ(selection->getSelectionPath()->getIndex(1), 1);
    EXPECT_EQ(selection->getPickPath()->getIndex(1), 1);
    // Equal indices leave the path; an index past the children stops there.
    selection->restorePathIndices(selectionIndices, pickIndices);
    EXPECT_EQ(selection->getSelectionPath()->getFullLength(), 2);
    // Root has five children by now, so 99 matches none and only the head of the path is left.
    selectionIndices.set1Value(1, 99);
    selection->restorePathIndices(selectionIndices, pickIndices);
    EXPECT_EQ(selection->getSelectionPath()->getFullLength(), 1);
    selection->unref();
}

TEST_F(JwSelectionTest, RemoveAllRecordsEachRemovalAndUndoRestoresTheOrder) {
    JwSelector* selector = scene->getSelector();
    std::vector<ChainObject*> objects;
    for (int i = 0; i < 3; ++i) objects.push_back(addObject(root));
    inCommand([&] {
        selector->beginChanges(FALSE);
        for (ChainObject* object : objects) selector->add(select(object), FALSE);
        selector->endChanges(FALSE);
    });
    // The pointers are kept to show that undo puts back the very same selection objects, not equal
    // new ones.
    std::vector<JwSelection*> before;
    for (int i = 0; i < 3; ++i) before.push_back(selector->get(i));
    EXPECT_EQ(objects[0]->selected, 1);
    JwCommand* removal = inCommand([&] {
        selector->beginChanges(FALSE);
        // Removal runs from the last index to the first. Undo takes the items in reverse, adding
        // at 0, then 1, then 2, so each index is valid when its turn comes and the old order
        // returns.
        selector->removeAll();
        selector->endChanges(FALSE);
    });
    EXPECT_EQ(selector->getNum(), 0);
    EXPECT_EQ(objects[0]->selected, 0);
    std::vector<std::string> recorded;
    for (int i = 0; i < removal->getNumUndoItems(); ++i) {
        auto* item = static_cast<JwSelectorUndo*>(removal->getUndoItem(i));
        // Other kinds of undo items may be in the same command, so the type is checked before any
        // field of the item is read.
        if (!item->isOfType(JwSelectorUndo::getClassTypeId())) continue;
        // The operation's number picks the text, so this table has to keep the order of the enum
        // in JwSelectorUndo.
        static const char* names[] = {"BEGIN", "END", "ADD", "REMOVE"};
        recorded.push_back(std::string(names[item->operation.getValue()]) + " " +
                           std::to_string(item->index.getValue()));
    }
    EXPECT_EQ(recorded,
              (std::vector<std::string>{"BEGIN -1", "REMOVE 2", "REMOVE 1", "REMOVE 0", "END -1"}));
    scene->getUndoBuffer()->undo(1);
    ASSERT_EQ(selector->getNum(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(selector->get(i), before[static_cast<size_t>(i)]);
    // Undo replays the begin and end records as well; they must balance, or the selector would be
    // left waiting for the end of a change.
    EXPECT_FALSE(selector->isInMiddleOfChange());
}

TEST_F(JwSelectionTest, SelectingAnEnclosingOrInnerObjectRemovesTheOther) {
    JwSelector* selector = scene->getSelector();
    ChainObject* group = addObject(root);
    ChainObject* child = addObject(static_cast<ZvBaseGroup*>(group->getNode()));
    // Without this link the child's path would be cut back to the group, and both selections would
    // be of the same object.
    group->children.push_back(child);
    SoPath* childPath = pathOf({root, group->getNode(), child->getNode()});
    childPath->ref();
    // An object and one inside it are never selected together: the later addition wins. Here the
    // child is added first and the group drives it out; the second command does it the other way
    // round.
    inCommand([&] {
        selector->beginChanges(FALSE);
        selector->add(new JwSelection(childPath), FALSE);
        selector->add(select(group), FALSE);
        selector->endChanges(FALSE);
    });
    ASSERT_EQ(selector->getNum(), 1);
    EXPECT_EQ(selector->getMaster()->getObject(), group);
    inCommand([&] {
        selector->beginChanges(FALSE);
        selector->add(new JwSelection(childPath), FALSE);
        selector->endChanges(FALSE);
    });
    ASSERT_EQ(selector->getNum(), 1);
    EXPECT_EQ(selector->getMaster()->getObject(), child);
    EXPECT_TRUE(selector->isMaster(JwSelector::HAS_PARENT_OBJECT));
    childPath->unref();
}

TEST_F(JwSelectionTest, SubselectionFollowsItsNodeInTheField) {
    struct Row {
        std::vector<int> at;  // where the node stands in the field afterwards
        int oldIndex;
        int expected;
    };
    // Insertions before it, removal, and the nearer of two copies (the
    // earlier at equal distance).
    for (const Row& row : {Row{{5}, 3, 5}, Row{{}, 3, -1}, Row{{1, 7}, 5, 7}, Row{{1, 7}, 4, 1}}) {
        SCOPED_TRACE(row.oldIndex);
        ChainObject* object = addObject(root);
        auto* group = static_cast<ZvBaseGroup*>(object->getNode());
        ZvMFNode* field = group->getChildrenField();
        auto* wanted = new ZvGroup;
        // The node is overwritten in the field below and in one row never put back, so the test
        // has to keep it alive itself.
        wanted->ref();
        for (int i = 0; i <= row.oldIndex; ++i)
            field->set1Value(i, i == row.oldIndex ? wanted : new ZvGroup);
        JwSelector* selector = scene->getSelector();
        inCommand([&] {
            selector->beginChanges(FALSE);
            selector->removeAll();
            JwSelection* selection = select(object);
            selection->setSubselectionField(field, row.oldIndex);
            selector->add(selection, FALSE);
            selector->endChanges(FALSE);
        });
        EXPECT_TRUE(selector->isMaster(JwSelector::HAS_SUBSELECTION_FIELD));
        // Long enough for the last place wanted: 8 entries for {1, 7}. In the removal row the old
        // length stays, 4 entries, all of them new nodes.
        const int length = row.at.empty() ? row.oldIndex + 1 : row.at.back() + 1;
        // While the field is being refilled, the node is missing from it for a time. Holding back
        // notification and touching once at the end lets listeners see only the finished list, not
        // a passing removal.
        field->enableNotify(FALSE);
        for (int i = 0; i < length; ++i) field->set1Value(i, new ZvGroup);
        for (int i : row.at) field->set1Value(i, wanted);
        field->enableNotify(TRUE);
        field->touch();
        runQueues();
        // Starts at a value that is neither a valid index nor the -1 for none, so the check proves
        // the call wrote it.
        int index = -2;
        ASSERT_NE(selector->getMaster(), nullptr);
        // Losing the subselected node ends only the subselection; the object itself stays
        // selected.
        EXPECT_EQ(selector->getMaster()->getObject(), object);
        ZvMFNode* now = selector->getMaster()->getSubselectionMFNodeField(index);
        EXPECT_EQ(now, row.expected < 0 ? nullptr : field);
        EXPECT_EQ(index, row.expected);
        wanted->unref();
    }
}

TEST_F(JwSelectionTest, EditorsHearChangesAndActivationReplaysSelections) {
    JwSelector* selector = scene->getSelector();
    std::vector<std::string> calls;
    // The editor writes into calls through a pointer, so calls has to live until the editor is
    // gone, which the release at the end sees to.
    auto* editor = new RecordingEditor(&calls);
    editor->activate(TRUE);
    // With nothing selected activation is an empty bracket.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "end"}));
    calls.clear();
    ChainObject* first = addObject(root);
    ChainObject* second = addObject(root);
    inCommand([&] {
        selector->beginChanges(FALSE);
        selector->add(select(first), FALSE);
        selector->endChanges(FALSE);
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "add master", "end"}));
    inCommand([&] {
        selector->beginChanges(FALSE);
        selector->add(select(second), FALSE);
        selector->endChanges(FALSE);
    });
    editor->activate(FALSE);
    // Cleared after deactivation, so that only what activation replays is compared.
    calls.clear();
    editor->activate(TRUE);
    // An editor that was switched off misses nothing: on activation it is told of the existing
    // selections in order, the last as master, inside one begin and end.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "add", "add master", "end"}));
    EXPECT_EQ(JwManagerManager::getEditorManager()->getNumEditors(), 1);
    // The manager deletes the editors that are left.
    JwManagerManager::getEditorManager()->release();
    EXPECT_EQ(JwManagerManager::getEditorManager()->getNumEditors(), 0);
}

TEST_F(JwSelectionTest, PickSelectsAddsMovesAndDeselects) {
    ChainObject* first = addObject(root);
    ChainObject* second = addObject(root);
    // The leaf has no object of its own, so a click on it has to select the object above it.
    auto* leaf = new ZvGroup;
    static_cast<ZvBaseGroup*>(first->getNode())->addChild(leaf);
    SoPath* onFirst = pathOf({root, first->getNode(), leaf});
    SoPath* onSecond = pathOf({root, second->getNode()});
    onFirst->ref();
    onSecond->ref();
    // Lists the selected objects in selection order, so the master is the last entry and the steps
    // below can check order as well as content.
    auto objects = [&] {
        std::vector<JwObject*> list;
        for (int i = 0; i < scene->getNumSelections(); ++i)
            list.push_back(scene->getSelection(i)->getObject());
        return list;
    };
    using List = std::vector<JwObject*>;
    struct Step {
        SoPath* path;
        int additive;
        int answer;
        List after;
    };
    // Empty clicks with nothing selected, selecting, adding, making a
    // secondary the master, keeping only the master, deselecting.
    for (const Step& step :
         {Step{nullptr, FALSE, FALSE, {}}, Step{onFirst, FALSE, TRUE, {first}},
          Step{onFirst, FALSE, FALSE, {first}}, Step{onSecond, TRUE, TRUE, {first, second}},
          Step{onFirst, FALSE, TRUE, {second, first}}, Step{onFirst, FALSE, TRUE, {first}},
          Step{onSecond, TRUE, TRUE, {first, second}}, Step{onSecond, TRUE, TRUE, {first}},
          Step{nullptr, TRUE, FALSE, {first}}, Step{nullptr, FALSE, TRUE, {}}}) {
        // Neither TRUE nor FALSE, so a pick that never ran would show.
        int answer = -1;
        inCommand([&] { answer = scene->pick(step.path, step.additive); });
        EXPECT_EQ(answer, step.answer);
        EXPECT_EQ(objects(), step.after);
    }
    // The pick path is kept down to what was clicked.
    inCommand([&] { scene->pick(onFirst, FALSE); });
    // The clicked path is root, first and leaf, 3 nodes; the selection path ends at the object,
    // after 2.
    EXPECT_EQ(scene->getMasterSelection()->getPickPath()->getFullLength(), 3);
    EXPECT_EQ(scene->getMasterSelection()->getSelectionPath()->getFullLength(), 2);
    EXPECT_TRUE(log.contains("Selected Group."));
    onFirst->unref();
    onSecond->unref();
}

TEST_F(JwSelectionTest, RefusedAdditionsAndPathsWithoutObjectsChangeNothing) {
    ChainObject* first = addObject(root);
    ChainObject* second = addObject(root);
    auto* bare = new ZvGroup;
    root->addChild(bare);
    SoPath* onBare = pathOf({root, bare});
    onBare->ref();
    // These picks find no object and so change nothing, which is why they need no command around
    // them.
    EXPECT_FALSE(scene->pick(onBare, FALSE));
    // A path that does not pass the scene root finds nothing.
    auto* elsewhere = new ZvGroup;
    elsewhere->ref();
    SoPath* outside = pathOf({elsewhere});
    outside->ref();
    EXPECT_FALSE(scene->pick(outside, FALSE));

    scene->setAddSelectionCallback([](void*, JwScene*, JwSelection*) { return FALSE; }, nullptr);
    JwCommand* refused = inCommand([&] {
        // The callback refuses every addition, yet selectOnly goes through: it is asked only when
        // a selection is to join others.
        scene->selectOnly(select(first));
        EXPECT_FALSE(scene->selectAlso(select(second), -1));
    });
    EXPECT_EQ(scene->getNumSelections(), 1);
    // Counts the begin records in the command. The one from selectOnly is expected; a second would
    // mean that the refused addition had opened a change before it was turned down.
    int brackets = 0;
    for (int i = 0; i < refused->getNumUndoItems(); ++i)
        if (refused->getUndoItem(i)->isOfType(JwSelectorUndo::getClassTypeId()) &&
            static_cast<JwSelectorUndo*>(refused->getUndoItem(i))->operation.getValue() ==
                JwSelectorUndo::BEGIN)
            ++brackets;
    EXPECT_EQ(brackets, 1);
    outside->unref();
    elsewhere->unref();
    onBare->unref();
}

TEST_F(JwSelectionTest, SelectAllAndWalkingAmongTopLevelSiblings) {
    // With no objects in the scene there is nothing to select, and the check says so; likewise the
    // deselection check below, before anything is selected.
    EXPECT_FALSE(scene->selectAll(JW_CHECK));
    std::vector<ChainObject*> objects;
    for (int i = 0; i < 3; ++i) objects.push_back(addObject(root));
    EXPECT_FALSE(scene->deselectAll(JW_CHECK));
    inCommand([&] { EXPECT_TRUE(scene->selectAll(JW_APPLY)); });
    EXPECT_EQ(scene->getNumSelections(), 3);
    EXPECT_TRUE(log.contains("Selected everything."));
    // The master is the last; the next sibling wraps to the first.
    inCommand([&] { EXPECT_TRUE(scene->selectNextSibling(JW_APPLY)); });
    EXPECT_EQ(scene->getMasterSelection()->getObject(), objects[0]);
    inCommand([&] { EXPECT_TRUE(scene->selectPreviousSibling(JW_APPLY)); });
    EXPECT_EQ(scene->getMasterSelection()->getObject(), objects[2]);
    // An object directly under root has no parent object, as root itself cannot be selected.
    EXPECT_FALSE(scene->selectParent(JW_CHECK));
    inCommand([&] { EXPECT_TRUE(scene->deselectAll(JW_APPLY)); });
    EXPECT_EQ(scene->getNumSelections(), 0);
}

TEST_F(JwSelectionTest, UndoingAMergedProtoRestoresTheOneItDisplaced) {
    ZvFileContext context;
    const std::string text = "#VRML V2.0 utf8\nPROTO A [] { Group {} } A {}";
    SoInput in;
    in.setBuffer(text.data(), text.size());
    SoNodeList nodes;
    ASSERT_EQ(ZvDB::readAll(&in, &context, nodes), 1);
    ZvProtoDict* dictionary = context.getTopDictionary();
    // Fetched before the merge, because once another definition of the same name is added, find no
    // longer returns this one.
    ZvProtoDef* original = dictionary->find("A");
    ASSERT_NE(original, nullptr);
    auto* replacing = new ZvProtoDef;
    replacing->setProtoName("A");
    auto* fresh = new ZvProtoDef;
    fresh->setProtoName("B");
    // As a merge does: each added definition with the one it displaced.
    inCommand([&] {
        // Each definition is added first and its undo item saved after it, with the definition it
        // displaced, or null where the name was new. Undo then goes backwards: B is taken out, and
        // A is given back to the original.
        dictionary->add(replacing);
        manager()->saveUndoItem(new JwFileContextAddProtoUndo(&context, replacing, original));
        dictionary->add(fresh);
        manager()->saveUndoItem(new JwFileContextAddProtoUndo(&context, fresh, nullptr));
    });
    EXPECT_EQ(dictionary->find("A"), replacing);
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(dictionary->find("A"), original);
    EXPECT_EQ(dictionary->find("B"), nullptr);
    SoNodeList all;
    dictionary->getAllDefinitions(all);
    // Looking up names alone could miss a leftover, so the whole dictionary is counted: only the
    // original may remain.
    EXPECT_EQ(all.getLength(), 1);
}

}  // namespace
