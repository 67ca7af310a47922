/*
 * Tests which object kind JwObject::objectify picks for a scene node and how those objects then
 * edit the nodes behind them. The helpers build small shapes, transforms and LODs or read a world
 * from text; a test passes the node to objectify, takes the object from the answer with
 * getObject() and checks node fields after its edits. For some kinds the answer is a new transform
 * around the node, so tests reference and use the answer. Tests that undo a command make a current
 * scene first, because they undo through that scene's buffer.
 */
#include <scenecore/JwBBoxSensorObject.h>
#include <scenecore/JwBackgroundObject.h>
#include <scenecore/JwBoxObject.h>
#include <scenecore/JwCloneObject.h>
#include <scenecore/JwCollisionObject.h>
#include <scenecore/JwConeObject.h>
#include <scenecore/JwElevationGridObject.h>
#include <scenecore/JwGroupObject.h>
#include <scenecore/JwLODObject.h>
#include <scenecore/JwPEPObject.h>
#include <scenecore/JwProtoObject.h>
#include <scenecore/JwSensorObject.h>
#include <scenecore/JwShapeObject.h>
#include <scenecore/JwSphereObject.h>
#include <scenecore/JwSwitchObject.h>
#include <scenecore/JwTextObject.h>
#include <scenecore/JwTimeSensorObject.h>
#include <scenecore/JwTransformObject.h>
#include <scenecore/JwVertexShapeObject.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvCollision.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCone.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvElevationGrid.h>
#include <scenecore/ZvExtrusion.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvFontStyle.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvImageTexture.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvLOD.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvPickedPoint.h>
#include <scenecore/ZvPlaneSensor.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvProximitySensor.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvSphere.h>
#include <scenecore/ZvSwitch.h>
#include <scenecore/ZvText.h>
#include <scenecore/ZvTextureCoordinate.h>
#include <scenecore/ZvTimeSensor.h>
#include <scenecore/ZvTouchSensor.h>
#include <scenecore/ZvTransform.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/EditingTestSupport.h"

namespace {

using JwObjectKindsTest = EditingTest;

// The shape comes back with no reference taken, so the caller must put it under a parent or
// reference it.
ZvShape* kindsShapeOf(ZvNode* geometry) {
    auto* shape = new ZvShape;
    shape->geometry.setValue(geometry);
    return shape;
}

ZvTransform* kindsTransformOf(std::initializer_list<ZvNode*> children) {
    auto* transform = new ZvTransform;
    for (ZvNode* child : children) transform->addChild(child);
    return transform;
}

// The top nodes of a world read from text; the list holds them.
void kindsReadWorld(const std::string& text, SoNodeList& list) {
    const std::string world = "#VRML V2.0 utf8\n" + text;
    SoInput in;
    in.setBuffer(world.data(), world.size());
    ZvFileContext context;
    // A failed assertion in a void helper returns from the helper alone and the calling test runs
    // on, so the caller has to check the list itself.
    ASSERT_TRUE(ZvDB::readAll(&in, &context, list));
}

// One row per node: make() builds it, objectify answers, and the object's type, its link back and
// the node it sits on are compared with the row. A bad type means null is expected and no object
// on the node.
TEST_F(JwObjectKindsTest, ObjectifyGivesEachNodeTheKindThatTakesIt) {
    struct Case {
        const char* name;
        std::function<ZvNode*()> make;
        SoType type;  // badType: no object
        // Where the object sits: the node itself, or a new wrapper.
        bool onItself;
        // Compared only when the answer is a transform, so the rows for sensors, background and
        // appearance carry a value that is not looked at.
        ZvTransform::WhenToWrite mode;  // of the object's transform, if any
    };
    const SoType none = SoType::badType();
    const auto always = ZvTransform::WRITE_ALWAYS;
    const auto ifNeeded = ZvTransform::WRITE_IF_NEEDED;
    // Accessories do not count when a transform's kind is chosen. A group beside a touch sensor
    // makes the transform a group object, and a switch beside one makes it a switch object, while
    // a group and a shape are two real children and give the plain transform object. Shapes go by
    // their geometry: a cone has its own kind, an extrusion falls back to the general shape kind.
    const Case cases[] = {
        {"transform with a group and a touch sensor",
         [] {
             return kindsTransformOf({new ZvGroup, new ZvTouchSensor});
         },
         JwGroupObject::getClassTypeId(), true, always},
        {"transform with a switch and a touch sensor",
         [] {
             return kindsTransformOf({new ZvSwitch, new ZvTouchSensor});
         },
         JwSwitchObject::getClassTypeId(), true, always},
        {"transform with two non-accessories",
         [] {
             return kindsTransformOf({new ZvGroup, kindsShapeOf(new ZvBox)});
         },
         JwTransformObject::getClassTypeId(), true, always},
        {"bare cone shape", [] { return kindsShapeOf(new ZvCone); }, JwConeObject::getClassTypeId(),
         false, ifNeeded},
        {"extrusion shape", [] { return kindsShapeOf(new ZvExtrusion); },
         JwShapeObject::getClassTypeId(), false, ifNeeded},
        {"face set shape", [] { return kindsShapeOf(new ZvIndexedFaceSet); },
         JwPEPObject::getClassTypeId(), false, ifNeeded},
        {"time sensor", [] { return new ZvTimeSensor; }, JwTimeSensorObject::getClassTypeId(), true,
         always},
        {"background", [] { return new ZvBackground; }, JwBackgroundObject::getClassTypeId(), true,
         always},
        {"plane sensor", [] { return new ZvPlaneSensor; }, JwSensorObject::getClassTypeId(), true,
         always},
        {"proximity sensor", [] { return new ZvProximitySensor; },
         JwProximitySensorObject::getClassTypeId(), true, always},
        {"appearance", [] { return new ZvAppearance; }, none, true, always},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZvNode* node = c.make();
        node->ref();
        ZvNode* answer = JwObject::objectify(node);
        if (c.type.isBad()) {
            EXPECT_EQ(answer, nullptr);
            EXPECT_EQ(node->getObject(), nullptr);
            node->unref();
            continue;
        }
        ASSERT_NE(answer, nullptr);
        // The answer can be a new wrapper that nobody holds yet. Where it is the node itself, this
        // is a second reference, and the two unref calls below balance both.
        answer->ref();
        JwObject* object = answer->getObject();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->getTypeId(), c.type) << object->getTypeId().getName().getString();
        EXPECT_EQ(object->getNode(), answer);
        if (c.onItself) {
            EXPECT_EQ(answer, node);
        } else {
            ASSERT_TRUE(answer->isOfType(ZvTransform::getClassTypeId()));
            EXPECT_EQ(static_cast<ZvTransform*>(answer)->getChild(0), node);
        }
        if (answer->isOfType(ZvTransform::getClassTypeId())) {
            EXPECT_EQ(static_cast<ZvTransform*>(answer)->getWhenToWrite(), c.mode);
        }
        answer->unref();
        node->unref();
    }
    EXPECT_EQ(JwObject::objectify(nullptr), nullptr);
}

// The typed setter reaches the scene: setCone changes the shape's geometry field, so getGeometry
// sees the new cone too. The test holds no reference to the old cone and does not touch it after
// that.
TEST_F(JwObjectKindsTest, TypedAccessorsAnswerTheWrappedNodes) {
    auto* cone = new ZvCone;
    ZvNode* wrapper = JwObject::objectify(kindsShapeOf(cone));
    ASSERT_NE(wrapper, nullptr);
    wrapper->ref();
    auto* object = static_cast<JwConeObject*>(wrapper->getObject());
    EXPECT_EQ(object->getCone(), cone);
    auto* other = new ZvCone;
    object->setCone(other);
    EXPECT_EQ(object->getGeometry(), other);
    wrapper->unref();

    auto* sensor = new ZvTimeSensor;
    sensor->ref();
    ASSERT_EQ(JwObject::objectify(sensor), sensor);
    EXPECT_EQ(static_cast<JwTimeSensorObject*>(sensor->getObject())->getTimeSensor(), sensor);
    sensor->unref();
}

// Reads a prototype and one instance, then checks the write mode of the transform that objectify
// puts around the instance. With just a time sensor inside, only the wrapper's children are
// written; with a shape inside, the mode is the same as for a bare shape.
TEST_F(JwObjectKindsTest, ProtoInstanceWrapperIsWrittenAsItsChildWhenNotTangible) {
    struct Case {
        const char* name;
        const char* body;
        ZvTransform::WhenToWrite mode;
    };
    const Case cases[] = {
        {"time sensor inside", "TimeSensor {}", ZvTransform::WRITE_CHILDREN_ONLY},
        {"shape inside", "Shape { geometry Box {} }", ZvTransform::WRITE_IF_NEEDED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoNodeList list;
        kindsReadWorld(std::string("PROTO P [] { ") + c.body + " }\nP {}\n", list);
        // The PROTO declaration yields no top node, so the instance is the single entry. This also
        // stops the test after a failed read, before list[0] is used.
        ASSERT_EQ(list.getLength(), 1);
        ZvNode* answer = JwObject::objectify(static_cast<ZvNode*>(list[0]));
        ASSERT_NE(answer, nullptr);
        answer->ref();
        ASSERT_TRUE(answer->getObject()->isOfType(JwProtoObject::getClassTypeId()));
        EXPECT_EQ(static_cast<JwProtoObject*>(answer->getObject())->getProtoUse(),
                  static_cast<SoNode*>(list[0]));
        EXPECT_EQ(static_cast<ZvTransform*>(answer)->getWhenToWrite(), c.mode);
        answer->unref();
    }
}

// Two numberings meet here: child indices count every child, accessory indices just the
// accessories. The children are shape 0, touch sensor 1, group 2 and proximity sensor 3, so
// accessories 0 and 1 stand at children 1 and 3, and accessory 2 does not exist and gives -1.
TEST_F(JwObjectKindsTest, TransformObjectCountsAccessoriesAmongAllChildren) {
    auto* extra = new ZvTouchSensor;
    extra->ref();
    ZvTransform* transform = kindsTransformOf(
        {kindsShapeOf(new ZvBox), new ZvTouchSensor, new ZvGroup, new ZvProximitySensor});
    transform->ref();
    ASSERT_EQ(JwObject::objectify(transform), transform);
    auto* object = static_cast<JwTransformObject*>(transform->getObject());
    ASSERT_TRUE(object->isOfType(JwTransformObject::getClassTypeId()));
    EXPECT_FALSE(transform->isChildrenReadOnly());

    EXPECT_EQ(object->getNumAccessoryObjects(), 2);
    EXPECT_EQ(object->getRealAccessoryObjectIndex(0), 1);
    EXPECT_EQ(object->getRealAccessoryObjectIndex(1), 3);
    EXPECT_EQ(object->getRealAccessoryObjectIndex(2), -1);
    JwObject* proximity = object->getAccessoryObject(1);
    ASSERT_NE(proximity, nullptr);
    EXPECT_EQ(proximity->getNode(), transform->getChild(3));
    EXPECT_EQ(object->getAccessoryObjectIndex(proximity), 1);

    // An accessory index past the last appends.
    ASSERT_EQ(JwObject::objectify(extra), extra);
    // The call takes an object, so the sensor had to be objectified first. With accessories 0 and
    // 1 present, index 2 is past the last, and the sensor lands behind the four children, at child
    // 4.
    object->insertAccessoryObject(extra->getObject(), 2);
    EXPECT_EQ(transform->findChild(extra), 4);
    EXPECT_EQ(object->getNumAccessoryObjects(), 3);

    // An index that names no accessory removes nothing.
    object->removeAccessoryObject(7);
    object->removeAccessoryObject(-1);
    EXPECT_EQ(transform->getNumChildren(), 5);
    // Accessory 0 is child 1, the touch sensor. Once it is gone the group moves down to child 1,
    // which is therefore no accessory.
    object->removeAccessoryObject(0);
    EXPECT_EQ(transform->getNumChildren(), 4);
    EXPECT_FALSE(transform->getChild(1)->isAccessory()) << "the touch sensor went";
    transform->unref();
    extra->unref();
}

// An LOD object whose levels are shapes, with the given ranges.
JwLODObject* kindsLOD(int levels, std::vector<float> ranges, ZvNode*& wrapper) {
    auto* lod = new ZvLOD;
    for (int i = 0; i < levels; ++i) lod->addChild(kindsShapeOf(new ZvBox));
    lod->range.setValues(0, static_cast<int>(ranges.size()), ranges.data());
    wrapper = JwObject::objectify(lod);
    // This reference passes to the caller, who must unref wrapper when done with the returned
    // object.
    wrapper->ref();
    return static_cast<JwLODObject*>(wrapper->getObject());
}

std::vector<float> kindsRanges(JwLODObject* object) {
    const SoMFFloat& range = object->getLOD()->range;
    return std::vector<float>(range.getValues(0), range.getValues(0) + range.getNum());
}

// No reference is taken on the new node, so the result has to go straight into addChild or
// insertChild, which puts the node under the LOD.
JwObject* kindsNewLevel() {
    ZvNode* node = JwObject::objectify(kindsShapeOf(new ZvBox));
    return node->getObject();
}

// A range is the distance at which one level gives way to the next, so n levels want n - 1 ranges
// and a change of levels must adjust them. Each row makes one edit on a fresh LOD.
TEST_F(JwObjectKindsTest, LODKeepsOneRangeBetweenNeighbouringLevels) {
    enum Op { APPEND, INSERT, REMOVE };
    struct Case {
        const char* name;
        int levels;
        std::vector<float> before;
        Op op;
        int index;
        std::vector<float> after;
    };
    // Appending repeats the last step: 20 - 10 = 10 gives 30 after {10, 20}, and a lone 8 takes
    // its step from 0 and gives 16. Inserting puts the new range midway between its neighbours: (0
    // + 10) / 2 = 5 at level 1, (10 + 20) / 2 = 15 at level 2. Removing level 1 drops the 20,
    // removing the last level drops the 30. Where the ranges are too few to reach the edited
    // level, they stay as they are.
    const Case cases[] = {
        {"second level gets 10", 1, {}, APPEND, 0, {10}},
        {"third level without ranges gets none", 2, {}, APPEND, 0, {}},
        {"append extends the last step", 3, {10, 20}, APPEND, 0, {10, 20, 30}},
        {"append after one value doubles it", 2, {8}, APPEND, 0, {8, 16}},
        {"insert at 1 halves the first", 3, {10, 20}, INSERT, 1, {5, 10, 20}},
        {"insert at 2 takes the middle", 3, {10, 20}, INSERT, 2, {10, 15, 20}},
        {"remove the last level", 4, {10, 20, 30}, REMOVE, 3, {10, 20}},
        {"remove level 1", 4, {10, 20, 30}, REMOVE, 1, {10, 30}},
        {"remove beyond the ranges", 4, {10}, REMOVE, 3, {10}},
        {"remove a level that is not there", 2, {10, 20, 30}, REMOVE, 2, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZvNode* wrapper = nullptr;
        JwLODObject* object = kindsLOD(c.levels, c.before, wrapper);
        ASSERT_TRUE(object->isOfType(JwLODObject::getClassTypeId()));
        EXPECT_TRUE(object->isOrdered());
        if (c.op == APPEND) object->addChild(kindsNewLevel());
        if (c.op == INSERT) object->insertChild(kindsNewLevel(), c.index);
        if (c.op == REMOVE) object->removeChild(c.index);
        // A removal counts only if the level exists: index 3 of 4 levels gives -1, index 2 of 2
        // levels gives 0.
        const int added = c.op != REMOVE ? 1 : (c.index < c.levels ? -1 : 0);
        EXPECT_EQ(object->getNumChildren(), c.levels + added);
        EXPECT_EQ(kindsRanges(object), c.after);
        wrapper->unref();
    }
}

// The insertion turns {10, 20} into {5, 10, 20}. One undo step must bring the ranges back, so
// their change has to be recorded with the command.
TEST_F(JwObjectKindsTest, LODRangeChangeIsUndoneWithTheCommand) {
    makeCurrentScene();
    ZvNode* wrapper = nullptr;
    JwLODObject* object = kindsLOD(3, {10, 20}, wrapper);
    auto* command = new TestCommand;
    command->ref();
    command->run = [&](TestCommand*) {
        object->insertChild(kindsNewLevel(), 1);
        return JwCommand::UNDOABLE;
    };
    ASSERT_EQ(manager()->execute(command, TRUE), JwCommand::UNDOABLE);
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(kindsRanges(object), (std::vector<float>{5, 10, 20}));
    JwManagerManager::getSceneManager()->getCurrentScene()->getUndoBuffer()->undo(1);
    EXPECT_EQ(kindsRanges(object), (std::vector<float>{10, 20}));
    command->unref();
    wrapper->unref();
}

// Uses the undo items directly, with no command or buffer. Each records the object's state when it
// is constructed, here inactive and level 2, and undo() puts its part back.
TEST_F(JwObjectKindsTest, LODActiveChoiceAndLevelUndoItems) {
    ZvNode* wrapper = nullptr;
    JwLODObject* object = kindsLOD(3, {10, 20}, wrapper);
    object->setActive(FALSE);
    object->setLevel(2);
    auto* active = new JwLODObjectActiveUndo(object, 10);
    auto* level = new JwLODObjectLevelUndo(object, 10);
    active->ref();
    level->ref();
    object->setActive(TRUE);
    object->setActive(FALSE);
    object->setLevel(0);
    EXPECT_EQ(object->getLevel(), 0);
    level->undo();
    EXPECT_EQ(object->getLevel(), 2);
    object->setActive(TRUE);
    active->undo();
    EXPECT_FALSE(object->isActive());
    level->unref();
    active->unref();
    wrapper->unref();
}

// Material and texture live in the shape's appearance, which a new shape lacks. The first setter
// has to create it and the second must reuse it; a second new appearance would lose the material.
TEST_F(JwObjectKindsTest, ShapePartsShareOneNewAppearance) {
    ZvNode* wrapper = JwObject::objectify(kindsShapeOf(new ZvBox));
    wrapper->ref();
    auto* object = static_cast<JwShapeObject*>(wrapper->getObject());
    EXPECT_EQ(object->getAppearance(), nullptr);
    EXPECT_EQ(object->getMaterial(), nullptr);
    EXPECT_EQ(object->getTexture(), nullptr);

    auto* material = new ZvMaterial;
    object->setMaterial(material);
    ZvNode* appearance = object->getAppearance();
    ASSERT_NE(appearance, nullptr);
    EXPECT_TRUE(appearance->isOfType(ZvAppearance::getClassTypeId()));
    EXPECT_EQ(object->getMaterial(), material);

    auto* texture = new ZvImageTexture;
    object->setTexture(texture);
    EXPECT_EQ(object->getAppearance(), appearance) << "the second part reuses the appearance";
    EXPECT_EQ(object->getTexture(), texture);
    EXPECT_EQ(object->getMaterial(), material);

    SoNodeList internal;
    object->addInternalNodes(internal);
    ASSERT_EQ(internal.getLength(), 2);
    EXPECT_EQ(internal[1], object->getShapeNode());
    wrapper->unref();
}

// The group holds the sensor at 0 and the same box node at 1 and 2. Calls that go by object find
// the first use of the box, while a path or an index can tell the two uses apart.
TEST_F(JwObjectKindsTest, GroupChildrenAreTheirNodesObjects) {
    auto* group = new ZvGroup;
    auto* sensor = new ZvTimeSensor;
    ZvNode* box = JwObject::objectify(kindsShapeOf(new ZvBox));
    group->addChild(sensor);
    group->addChild(box);
    group->addChild(box);
    ZvNode* wrapper = JwObject::objectify(group);
    ASSERT_NE(wrapper, nullptr);
    wrapper->ref();
    auto* object = static_cast<JwGroupObject*>(wrapper->getObject());
    ASSERT_EQ(object->getNumChildren(), 3);
    JwObject* boxObject = box->getObject();
    EXPECT_TRUE(object->getChild(0)->isOfType(JwTimeSensorObject::getClassTypeId()))
        << "children get objects when the group does";
    EXPECT_EQ(object->getChildIndex(boxObject), 1) << "the lower of two uses";
    EXPECT_EQ(object->getChild(3), nullptr);
    EXPECT_EQ(object->getChild(-1), nullptr);

    // A path through child 2, and one that misses the group.
    auto* root = new ZvGroup;
    root->ref();
    root->addChild(wrapper);
    auto* through = new SoPath(root);
    through->ref();
    // The steps lead from root to wrapper, wrapper to group, and group to child 2.
    through->append(0);
    through->append(0);
    through->append(2);
    EXPECT_EQ(object->getSelectedChild(through), 2);
    // This path ends at the root and so names no child of the group. The fallback skips the sensor
    // at 0, which is not tangible, and gives 1.
    auto* elsewhere = new SoPath(root);
    elsewhere->ref();
    EXPECT_EQ(object->getSelectedChild(elsewhere), 1) << "the first tangible child";

    SoPathList paths;
    // The search gives one path per use, so the single box object is found twice, and the last
    // index tells the paths apart.
    object->findSubObjectPaths(JwBoxObject::getClassTypeId(), paths);
    ASSERT_EQ(paths.getLength(), 2);
    EXPECT_EQ(paths[0]->getNode(paths[0]->getFullLength() - 1), box);
    EXPECT_EQ(paths[1]->getIndex(paths[1]->getFullLength() - 1), 2);

    // Only tangible children are replaced by clones.
    object->replaceChildWithClone(object->getChild(0), FALSE, FALSE);
    EXPECT_EQ(group->getChild(0), sensor);
    // Looked up by object, the box is found at its first use: child 1 becomes the clone, while
    // child 2 keeps the original node that the clone refers to.
    object->replaceChildWithClone(boxObject, FALSE, FALSE);
    ASSERT_TRUE(object->getChild(1)->isOfType(JwCloneObject::getClassTypeId()));
    EXPECT_EQ(static_cast<JwCloneObject*>(object->getChild(1))->getClonedObject(), boxObject);
    EXPECT_EQ(group->getChild(2), box);
    elsewhere->unref();
    through->unref();
    root->unref();
    wrapper->unref();
}

// An object without geometry refuses to highlight, yet it can still work out a tangent plane,
// because the plane is taken from the picked point and not from the object's own shape.
TEST_F(JwObjectKindsTest, ShapeWithoutGeometryShowsNoHighlight) {
    ZvNode* wrapper = JwObject::objectify(new ZvShape);
    ASSERT_NE(wrapper, nullptr);
    wrapper->ref();
    auto* object = static_cast<JwShapeObject*>(wrapper->getObject());
    EXPECT_EQ(object->getGeometry(), nullptr);
    EXPECT_FALSE(object->locateHighlight(nullptr));

    // The frame comes from the picked normal; for a face looking up the
    // auxiliary axis is x (y would leave no direction).
    auto* root = new ZvGroup;
    root->ref();
    root->addChild(kindsShapeOf(new ZvBox));
    SoRayPickAction pick(SbViewportRegion(100, 100));
    // The ray starts at y = 5 and runs straight down, so it meets the default box, which is 2
    // units high, on its top face at (0, 1, 0).
    pick.setRay(SbVec3f(0, 5, 0), SbVec3f(0, -1, 0));
    pick.apply(root);
    ASSERT_NE(pick.getPickedPoint(0), nullptr);
    SbViewVolume volume;
    volume.ortho(-1, 1, -1, 1, 1, 10);
    const ZvPickedPoint picked(pick.getPickedPoint(0), SbViewportRegion(100, 100), volume);
    int snap = FALSE, pointOnly = FALSE, turnOnEdge = FALSE;
    SbVec3f point, normal, xAxis, zAxis;
    EXPECT_EQ(
        object->getTangentPlane(picked, snap, pointOnly, turnOnEdge, point, normal, xAxis, zAxis),
        0);
    // The z axis is the normal crossed with the x axis: (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
    const SbVec3f want[] = {{0, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}};
    const SbVec3f got[] = {point, normal, xAxis, zAxis};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-5f) << i << "," << k;
    root->unref();
    wrapper->unref();
}

}  // namespace

namespace {

// The object of a new shape of the geometry; the caller releases the node.
template <class Kind>
Kind* kindsShapeObject(ZvNode* geometry, ZvNode*& wrapper) {
    // The wrapper is referenced before the cast, so it must be released even when the kind does
    // not match and null comes back. Callers that reuse one wrapper variable have to unref the old
    // node first, as it is overwritten here.
    wrapper = JwObject::objectify(kindsShapeOf(geometry));
    wrapper->ref();
    return dynamic_cast<Kind*>(wrapper->getObject());
}

TEST_F(JwObjectKindsTest, VertexShapeKeepsItsCoordinates) {
    auto* faces = new ZvIndexedFaceSet;
    auto* coord = new ZvCoordinate;
    faces->coord.setValue(coord);
    faces->color.setValue(new ZvColor);
    ZvNode* wrapper = nullptr;
    auto* object = kindsShapeObject<JwVertexShapeObject>(faces, wrapper);
    ASSERT_NE(object, nullptr);
    for (JwApplyMode mode : {JW_CHECK, JW_APPLY}) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(object->deleteSubselectionField(mode, &faces->coord, TRUE));
        EXPECT_EQ(faces->coord.getValue(), coord);
    }
    // JW_CHECK answers whether the deletion would work and leaves the color in place; JW_APPLY
    // gives the same answer and carries it out.
    EXPECT_TRUE(object->deleteSubselectionField(JW_CHECK, &faces->color, FALSE));
    EXPECT_NE(faces->color.getValue(), nullptr);
    EXPECT_TRUE(object->deleteSubselectionField(JW_APPLY, &faces->color, FALSE));
    EXPECT_EQ(faces->color.getValue(), nullptr);

    // The clipboard is a loose field that belongs to no node. The type of the node in it decides
    // where a paste goes, here to coord.
    ZvSFNode clipboard;
    auto* other = new ZvCoordinate;
    clipboard.setValue(other);
    EXPECT_TRUE(object->pasteSubselectionField(JW_APPLY, &clipboard, FALSE));
    EXPECT_EQ(faces->coord.getValue(), other);
    wrapper->unref();
}

// The shape starts without an appearance, so pasting a material makes two changes: a new
// appearance and the material in it. Both must fall in one command, or undo(1) would leave an
// empty appearance behind.
TEST_F(JwObjectKindsTest, PastedMaterialBringsItsAppearanceInOneUndoStep) {
    JwScene* scene = makeCurrentScene();
    ZvNode* wrapper = nullptr;
    auto* object = kindsShapeObject<JwShapeObject>(new ZvBox, wrapper);
    ZvSFNode clipboard;
    auto* material = new ZvMaterial;
    clipboard.setValue(material);

    EXPECT_TRUE(object->pasteSubselectionField(JW_CHECK, &clipboard, TRUE));
    EXPECT_EQ(object->getAppearance(), nullptr) << "a check changes nothing";

    auto* command = new TestCommand;
    command->ref();
    command->run = [&](TestCommand*) {
        object->pasteSubselectionField(JW_APPLY, &clipboard, TRUE);
        return JwCommand::UNDOABLE;
    };
    ASSERT_EQ(manager()->execute(command, TRUE), JwCommand::UNDOABLE);
    ASSERT_NE(object->getAppearance(), nullptr);
    EXPECT_EQ(object->getMaterial(), material);
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(object->getAppearance(), nullptr) << "the new appearance goes with the undo";
    // Undo must restore the default flag as well as the null value, since a field explicitly set
    // to null would not count as default.
    EXPECT_TRUE(object->getShapeNode()->appearance.isDefault());
    command->unref();
    wrapper->unref();
}

TEST_F(JwObjectKindsTest, KindsTakeTheirOwnPastedParts) {
    ZvSFNode clipboard;
    ZvNode* wrapper = nullptr;

    // Elevation grid: the normal into the grid, a material to the shape.
    auto* grid = new ZvElevationGrid;
    grid->texCoord.setValue(new ZvTextureCoordinate);
    auto* gridObject = kindsShapeObject<JwElevationGridObject>(grid, wrapper);
    ASSERT_NE(gridObject, nullptr);
    auto* normal = new ZvNormal;
    clipboard.setValue(normal);
    EXPECT_TRUE(gridObject->pasteSubselectionField(JW_APPLY, &clipboard, FALSE));
    EXPECT_EQ(grid->normal.getValue(), normal);
    auto* material = new ZvMaterial;
    clipboard.setValue(material);
    // The grid has no field for a material, so the paste goes to the shape, where getMaterial
    // finds it.
    EXPECT_TRUE(gridObject->pasteSubselectionField(JW_APPLY, &clipboard, FALSE));
    EXPECT_EQ(gridObject->getMaterial(), material);
    EXPECT_TRUE(gridObject->deleteSubselectionField(JW_APPLY, &grid->texCoord, FALSE));
    EXPECT_EQ(grid->texCoord.getValue(), nullptr);
    wrapper->unref();

    // A font style suits a text and not a sphere.
    auto* style = new ZvFontStyle;
    // The same style stays in the clipboard for both attempts: the sphere refuses it even with
    // JW_APPLY, the text takes it.
    clipboard.setValue(style);
    auto* sphere = kindsShapeObject<JwSphereObject>(new ZvSphere, wrapper);
    ASSERT_NE(sphere, nullptr);
    EXPECT_FALSE(sphere->pasteSubselectionField(JW_APPLY, &clipboard, FALSE));
    wrapper->unref();
    auto* text = new ZvText;
    auto* textObject = kindsShapeObject<JwTextObject>(text, wrapper);
    ASSERT_NE(textObject, nullptr);
    EXPECT_TRUE(textObject->pasteSubselectionField(JW_APPLY, &clipboard, FALSE));
    EXPECT_EQ(text->fontStyle.getValue(), style);
    EXPECT_TRUE(textObject->deleteSubselectionField(JW_APPLY, &text->fontStyle, FALSE));
    EXPECT_EQ(text->fontStyle.getValue(), nullptr);
    wrapper->unref();

    // A collision takes a proxy.
    auto* collision = new ZvCollision;
    ZvNode* collisionWrapper = JwObject::objectify(collision);
    collisionWrapper->ref();
    auto* collisionObject = dynamic_cast<JwCollisionObject*>(collisionWrapper->getObject());
    ASSERT_NE(collisionObject, nullptr);
    auto* proxy = kindsShapeOf(new ZvBox);
    clipboard.setValue(proxy);
    EXPECT_TRUE(collisionObject->pasteSubselectionField(JW_APPLY, &clipboard, FALSE));
    EXPECT_EQ(collision->proxy.getValue(), proxy);
    EXPECT_TRUE(collisionObject->deleteSubselectionField(JW_APPLY, &collision->proxy, FALSE));
    EXPECT_EQ(collision->proxy.getValue(), nullptr);
    collisionWrapper->unref();
    // The proxy has already left the collision, so this drops the clipboard's hold on it before
    // the test ends.
    clipboard.setValue(nullptr);
}

}  // namespace
