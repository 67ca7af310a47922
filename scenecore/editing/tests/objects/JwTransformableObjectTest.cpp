/*
 * Checks the object that moves a node by means of a transform above it. Giving it a bare node
 * creates the transform, while an existing transform is reused with its wrapped child put first
 * and its sensors after it as accessories. Gestures reach the object directly or through the
 * motion manager, change the placement fields, and bring an attached dragger along through
 * sensors. Changes made inside a command are recorded and taken back by the current scene's undo
 * buffer. Accessories have two numberings, one among themselves and one among the transform's
 * children, and the tests check that both stay in step through deleting, pasting and undo.
 */
#include <scenecore/JwAccessoryObjectUndo.h>
#include <scenecore/JwDragger.h>
#include <scenecore/JwMotionCBData.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwTransformableObject.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvProximitySensor.h>
#include <scenecore/ZvSFNode.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTouchSensor.h>
#include <scenecore/ZvTransform.h>

#include <functional>
#include <memory>

#include "../support/EditingTestSupport.h"

namespace {

using JwTransformableObjectTest = EditingTest;

// The smallest transformable object: it only wraps its node.
class WrappingObject : public JwTransformableObject {
public:
    // The base node type is passed as the type to wrap, so the tests can hand in a group as well
    // as a shape.
    void setNode(ZvNode* node) override { setNodeWithTransform(node, ZvNode::getClassTypeId()); }
    void syncDraggerToFields(SoDragger* dragger) override {
        // Counts the call and then lets the base class do the real sync, so tests can check the
        // number of syncs and the dragger's matrix together.
        ++syncs;
        JwTransformableObject::syncDraggerToFields(dragger);
    }
    // Grows over the object's whole life; a test that counts the syncs of one step sets it to zero
    // first.
    int syncs = 0;
};

// The object a sensor carries as an accessory.
class SensorMarkObject : public JwObject {
    SO_NODE_HEADER(SensorMarkObject);

public:
    static void initClass() {
        // Registers the type on the first call only, because sensorWithObject calls this for every
        // sensor it makes.
        if (classTypeId.isBad())
            SO_NODE_INIT_CLASS(SensorMarkObject, JwObject, "TestSensorMarkObject");
    }
    SensorMarkObject() { SO_NODE_CONSTRUCTOR(SensorMarkObject); }
};
SO_NODE_SOURCE(SensorMarkObject, JwObject);

// A sensor with its object; the sensor holds the object.
template <class Sensor>
Sensor* sensorWithObject() {
    // The type has to be registered before the first SensorMarkObject is constructed.
    SensorMarkObject::initClass();
    auto* sensor = new Sensor;
    (new SensorMarkObject)->setNode(sensor);
    // The caller gets the sensor without a reference of its own and must put it into a field or
    // hold it before anything else can release it.
    return sensor;
}

TEST_F(JwTransformableObjectTest, WrapsABareNodeInATransformWrittenOnlyWhenNeeded) {
    auto* group = new ZvGroup;
    group->ref();
    auto* object = new WrappingObject;
    object->setNode(group);
    ZvTransform* transform = object->getTransform();
    ASSERT_NE(transform, nullptr);
    // Held separately so that the transform, and through it the group, stays valid until the
    // checks are done.
    transform->ref();
    EXPECT_EQ(transform->getChild(0), group);
    EXPECT_EQ(transform->getNumChildren(), 1);
    // This transform was added only for editing, so it is written to a file only if it holds
    // something worth keeping. A transform that was there before stays WRITE_ALWAYS, as the next
    // test shows.
    EXPECT_EQ(transform->getWhenToWrite(), ZvTransform::WRITE_IF_NEEDED);
    EXPECT_TRUE(transform->isChildrenReadOnly());
    EXPECT_EQ(transform->getObject(), object);
    EXPECT_EQ(object->getNumAccessoryObjects(), 0);
    group->unref();
    transform->unref();
}

TEST_F(JwTransformableObjectTest, TransformKeepsItsWrappedChildFirst) {
    auto* transform = new ZvTransform;
    transform->ref();
    auto* sensor = new ZvTouchSensor;
    auto* shape = new ZvShape;
    // The sensor goes in first on purpose: the wrapped shape then sits at index 1, and setNode has
    // to move it to the front.
    transform->addChild(sensor);
    transform->addChild(shape);

    int index = -1;
    EXPECT_TRUE(JwTransformableObject::getNonAccessoryChild(transform, index));
    EXPECT_EQ(index, 1);
    // The question is put to the transform but answered for the node it wraps, passing over the
    // sensor.
    EXPECT_TRUE(JwTransformableObject::isNodeOfType(transform, ZvShape::getClassTypeId()));
    EXPECT_FALSE(JwTransformableObject::isNodeOfType(transform, ZvGroup::getClassTypeId()));

    auto* object = new WrappingObject;
    object->setNode(transform);
    EXPECT_EQ(object->getTransform(), transform);
    // The order is now shape, sensor. With the wrapped child fixed at 0, accessory i is found at
    // child i + 1.
    EXPECT_EQ(transform->getChild(0), shape);
    EXPECT_EQ(transform->getChild(1), sensor);
    EXPECT_EQ(transform->getWhenToWrite(), ZvTransform::WRITE_ALWAYS);
    EXPECT_EQ(object->getNumAccessoryObjects(), 1);

    // A second non-accessory child leaves no single wrapped node.
    transform->addChild(new ZvGroup);
    EXPECT_FALSE(JwTransformableObject::getNonAccessoryChild(transform, index));
    // On failure the index is set to -1, so the 1 found earlier is not left behind.
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(JwTransformableObject::isNodeOfType(transform, ZvShape::getClassTypeId()));
    // Taking the just-added child out again leaves nothing behind.
    transform->removeChild(2);
    // Back to shape and sensor. The group is then added once more, so the index checks below work
    // on three children.
    EXPECT_EQ(transform->getNumChildren(), 2);
    transform->addChild(new ZvGroup);

    // Indices that name no accessory change nothing.
    object->removeAccessoryObject(5);
    object->removeAccessoryObject(-1);
    // With three children the accessories are numbered 0 and 1. Accessory 2 would be child 3,
    // which does not exist, so the answer is null.
    EXPECT_EQ(object->getAccessoryObject(2), nullptr);
    EXPECT_EQ(transform->getNumChildren(), 3);
    // Accessory 1 is the group at child 2, one further on because the wrapped shape takes child 0.
    EXPECT_EQ(object->getRealAccessoryObjectIndex(1), 2);
    transform->unref();
}

TEST_F(JwTransformableObjectTest, ApplyTransformationActsAfterThePlacement) {
    auto* object = new WrappingObject;
    object->setNode(new ZvGroup);
    // The new wrapper is the caller's to hold, as objectify's answer is.
    ZvTransform* transform = object->getTransform();
    transform->ref();
    transform->translation.setValue(1, 0, 0);
    SbMatrix lift;
    lift.setTranslate(SbVec3f(0, 2, 0));
    // The lift acts on the node as already placed: (1, 0, 0) moved by (0, 2, 0) gives (1, 2, 0).
    object->applyTransformation(lift);
    const SbVec3f t = transform->translation.getValue();
    EXPECT_NEAR(t[0], 1.0f, 1e-6f);
    EXPECT_NEAR(t[1], 2.0f, 1e-6f);
    EXPECT_NEAR(t[2], 0.0f, 1e-6f);
    transform->unref();
}

TEST_F(JwTransformableObjectTest, DraggerFollowsTheTransformWhileSensorsAreAttached) {
    auto* object = new WrappingObject;
    object->setNode(new ZvGroup);
    // The new wrapper is the caller's to hold, as objectify's answer is.
    ZvTransform* transform = object->getTransform();
    transform->ref();
    auto* dragger = new JwDragger;
    object->setDragger(dragger);

    transform->translation.setValue(0, 0, 4);
    // Row 3 of the matrix holds the translation, so [3][2] is z. No sync is called here; setting
    // the field was enough for the attached sensors to bring the dragger along.
    EXPECT_EQ(dragger->getMotionMatrix()[3][2], 4.0f);

    object->detachDraggerSyncSensors();
    transform->translation.setValue(0, 0, 7);
    EXPECT_EQ(dragger->getMotionMatrix()[3][2], 4.0f) << "detached sensors do not sync";
    object->attachDraggerSyncSensors();
    // The change to 7 came while the sensors were detached, so the test asks for a sync to bring
    // the dragger up to date.
    object->syncDraggerToFields(dragger);
    EXPECT_EQ(dragger->getMotionMatrix()[3][2], 7.0f);
    transform->unref();
}

// A Box shape wrapped by its object; the caller releases the transform.
ZvTransform* wrappedBox(ZvShape*& shape, WrappingObject*& object) {
    // Both pointers are handed back through the reference arguments. The transform holds the shape
    // and the object, so they stay valid only as long as the caller keeps the transform.
    shape = new ZvShape;
    shape->geometry.setValue(new ZvBox);
    object = new WrappingObject;
    object->setNode(shape);
    ZvTransform* transform = object->getTransform();
    // Taken before returning, as nothing else holds the new transform.
    transform->ref();
    return transform;
}

// A gesture should leave alone the fields it has no need to change. A field that is still default
// was not set, so the table lists for each gesture which of the five remain default.
TEST_F(JwTransformableObjectTest, GesturesWriteOnlyTheFieldsTheyCanChange) {
    struct Case {
        const char* name;
        // A function and not a gesture, so each case builds its own when its turn comes; the
        // unique_ptr in the loop then owns it.
        std::function<JwMotionGesture*()> make;
        int what;
        // translation, rotation, scale, scaleOrientation, center left default
        bool untouched[5];
    };
    const SbMatrix id = SbMatrix::identity();
    const Case cases[] = {
        {"translate in plane",
         [id] {
             auto* g = new JwTranslateInPlaneGesture(id, SbPlane(SbVec3f(0, 0, 1), 0.0f));
             g->setMotionAmount(SbVec3f(1, 2, 0));
             return g;
         },
         JwMotionGesture::SELECTION,
         {false, true, true, true, true}},
        {"centre moved",
         [id] {
             // The same kind of gesture as in the first case, but aimed at CENTER: the motion then
             // goes into the center field and the translation is left alone.
             auto* g = new JwTranslateInPlaneGesture(id, SbPlane(SbVec3f(0, 0, 1), 0.0f));
             g->setMotionAmount(SbVec3f(1, 0, 0));
             return g;
         },
         JwMotionGesture::CENTER,
         {true, true, true, true, false}},
        {"uniform scale about the origin",
         [id] {
             // The fixed point of the scale is the origin, where the object already has its
             // centre, so no translation is needed to make up for it.
             auto* g = new JwScaleUniformGesture(id, SbVec3f(0, 0, 0));
             g->setMotionAmount(2.0f);
             return g;
         },
         JwMotionGesture::SELECTION,
         {true, true, false, true, true}},
        {"1D scale along a diagonal",
         [id] {
             // The direction has unit length, as 0.36 + 0.64 = 1. Doubling along it gives the
             // matrix rows (1.36, 0.48) and (0.48, 1.64) in x and y. The terms off the diagonal
             // cannot be held by scale alone, so scaleOrientation has to be set too.
             auto* g =
                 new JwScale1DGesture(id, SbLine(SbVec3f(0, 0, 0), SbVec3f(0.6f, 0.8f, 0.0f)));
             g->setMotionAmount(2.0f);
             return g;
         },
         JwMotionGesture::SELECTION,
         {true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZvShape* shape = nullptr;
        WrappingObject* object = nullptr;
        ZvTransform* transform = wrappedBox(shape, object);
        std::unique_ptr<JwMotionGesture> gesture(c.make());
        // What to move is set before the start call, so that the object knows it from the first
        // step on.
        gesture->setWhatToMove(c.what);
        // Both matrices are the identity, so the amounts of the gesture apply unchanged in the
        // space of the transform.
        object->respondToMotionStart(gesture.get(), id, id);
        object->respondToMotionMiddle(gesture.get(), id, id);
        const SoField* fields[5] = {&transform->translation, &transform->rotation,
                                    &transform->scale, &transform->scaleOrientation,
                                    &transform->center};
        // The index in the failure text tells which field is wrong, in the order of the array
        // above.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(fields[i]->isDefault(), c.untouched[i]) << i;
        // The shape below must come through untouched: the motion belongs in the transform and not
        // in the geometry.
        EXPECT_EQ(shape->geometry.getValue()->getTypeId(), ZvBox::getClassTypeId());
        transform->unref();
    }
}

TEST_F(JwTransformableObjectTest, GestureThroughTheMotionManagerIsOneUndoStep) {
    JwScene* scene = makeCurrentScene();
    ZvShape* shape = nullptr;
    WrappingObject* object = nullptr;
    ZvTransform* transform = wrappedBox(shape, object);
    // Rotation and center start away from their defaults, so undo has to restore real values and
    // cannot pass by merely resetting the fields.
    transform->rotation.setValue(SbRotation(SbVec3f(0, 0, 1), 0.3f));
    transform->center.setValue(0.5f, 0, 0);
    const SbVec3f translation = transform->translation.getValue();
    const SbRotation rotation = transform->rotation.getValue();

    auto* dragger = new JwDragger;
    object->setDragger(dragger);
    // Taken after setDragger has placed the dragger on the transform, so this is the matrix that
    // undo has to bring back.
    const SbMatrix placed = dragger->getMotionMatrix();

    JwMotionManager motion;
    // The transform is the only node of the path and therefore its tail, the node whose object
    // answers the gesture.
    JwMotionCBData data(new SoPath(transform), JwMotionGesture::SELECTION);
    motion.addGestureStartCallback(JwMotionCBData::gestureStartCB, &data);
    motion.addGestureMiddleCallback(JwMotionCBData::gestureMiddleCB, &data);
    motion.addGestureEndCallback(JwMotionCBData::gestureEndCB, &data);

    auto* command = new TestCommand;
    command->ref();
    // Start, middle and end all run inside one command, which is what makes them a single step for
    // undo.
    command->run = [&](TestCommand*) {
        JwTranslateInLineGesture gesture(SbMatrix::identity(),
                                         SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
        motion.performGestureStart(&gesture);
        gesture.setMotionAmount(2.0f);
        motion.performGestureMiddle(&gesture);
        motion.performGestureEnd(&gesture);
        return JwCommand::UNDOABLE;
    };
    ASSERT_EQ(manager()->execute(command, TRUE), JwCommand::UNDOABLE);
    const SbVec3f moved = transform->translation.getValue() - translation;
    EXPECT_NEAR(moved.length(), 2.0f, 1e-5f);
    EXPECT_TRUE(transform->rotation.getValue() == rotation) << "a move keeps the rotation";
    // Dragger sync and sensors around the five placement fields, and the
    // scene's dirty mark.
    EXPECT_EQ(command->getNumUndoItems(), 9);

    // Attaching the dragger and running the gesture have already added to the count, so it is
    // cleared to measure the undo alone.
    object->syncs = 0;
    scene->getUndoBuffer()->undo(1);
    // Several placement fields are restored, but the sensors are detached meanwhile, so the
    // dragger is not moved once per field through half-restored states.
    EXPECT_EQ(object->syncs, 1) << "undo syncs the dragger once";
    EXPECT_TRUE(dragger->getMotionMatrix().equals(placed, 1e-6f));
    EXPECT_TRUE(transform->translation.getValue() == translation);
    EXPECT_TRUE(transform->rotation.getValue() == rotation);
    EXPECT_TRUE(transform->center.getValue() == SbVec3f(0.5f, 0, 0));
    // Scale was never set before the gesture, so it must be default again and not merely hold the
    // default value.
    EXPECT_TRUE(transform->scale.isDefault());
    EXPECT_TRUE(transform->scaleOrientation.isDefault());
    command->unref();
    transform->unref();
}

TEST_F(JwTransformableObjectTest, AccessoriesAreDeletedFromAndPastedIntoTheChildrenField) {
    JwScene* scene = makeCurrentScene();
    auto* transform = new ZvTransform;
    transform->ref();
    auto* shape = new ZvShape;
    transform->addChild(shape);
    auto* touch = sensorWithObject<ZvTouchSensor>();
    transform->addChild(touch);
    // The children are now shape, touch sensor, proximity sensor and, after the next line, a
    // sensor without an object, at indices 0 to 3.
    transform->addChild(sensorWithObject<ZvProximitySensor>());
    transform->addChild(new ZvTouchSensor);  // an accessory without an object
    auto* object = new WrappingObject;
    object->setNode(transform);
    JwObject* touchObject = touch->getObject();
    // Holds a single node and is not the transform's children field, so both operations have to
    // turn it down.
    ZvSFNode single;

    // The index counts children, not accessories. Delete and paste share one answer per row, as
    // both need an accessory that has an object.
    const struct {
        const char* name;
        int index;
        int handled;
    } rows[] = {{"the wrapped node", 0, FALSE},
                {"an accessory", 1, TRUE},
                {"a sensor with no object", 3, FALSE},
                {"past the end", 4, FALSE},
                {"negative", -1, FALSE}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // JW_CHECK only asks whether the operation would be accepted; JW_APPLY, used further down,
        // carries it out.
        EXPECT_EQ(object->deleteSubselectionField(JW_CHECK, &transform->children, row.index, TRUE),
                  row.handled);
        EXPECT_EQ(object->pasteSubselectionField(JW_CHECK, &transform->children, row.index, TRUE),
                  row.handled);
    }
    EXPECT_FALSE(object->deleteSubselectionField(JW_APPLY, &single, TRUE));
    EXPECT_FALSE(object->pasteSubselectionField(JW_APPLY, &single, TRUE));
    EXPECT_EQ(transform->getNumChildren(), 4) << "asking changes nothing";

    // Deleting: the undo item alone keeps the sensor alive until undone.
    auto* command = new TestCommand;
    command->ref();
    command->run = [&](TestCommand*) {
        EXPECT_TRUE(object->deleteSubselectionField(JW_APPLY, &transform->children, 1, TRUE));
        return JwCommand::UNDOABLE;
    };
    ASSERT_EQ(manager()->execute(command, TRUE), JwCommand::UNDOABLE);
    EXPECT_EQ(transform->findChild(touch), -1);
    // Two of three accessories are left: the proximity sensor and the bare one, which counts
    // although it has no object.
    EXPECT_EQ(object->getNumAccessoryObjects(), 2);
    JwRemoveAccessoryObjectUndo* removal = nullptr;
    // Other items can be recorded along with the removal, so it is looked for by type and not by
    // position.
    for (int i = 0; i < command->getNumUndoItems(); ++i)
        if (command->getUndoItem(i)->isOfType(JwRemoveAccessoryObjectUndo::getClassTypeId()))
            removal = static_cast<JwRemoveAccessoryObjectUndo*>(command->getUndoItem(i));
    ASSERT_NE(removal, nullptr);
    // The removed sensor was accessory 0 and child 1, since the wrapped shape comes before it. The
    // item keeps both numbers, so undo can restore either order.
    EXPECT_EQ(removal->index.getValue(), 0);
    EXPECT_EQ(removal->realIndex.getValue(), 1);
    // The undo buffer still holds the command, so undo works after this release. The removal
    // pointer is not used from here on.
    command->unref();
    scene->getUndoBuffer()->undo(1);
    // The same sensor has to return to its old place with its old object; a new sensor of the same
    // kind would not pass.
    EXPECT_EQ(transform->getChild(1), touch);
    EXPECT_EQ(object->getAccessoryObjectIndex(touchObject), 0);
    EXPECT_EQ(touch->getObject(), touchObject);

    // Pasting two from the clipboard's field, undone in one step.
    ZvMFNode clipboard;
    // Nothing holds these sensors until set1Value puts them into the clipboard field below.
    ZvNode* pasted[2] = {sensorWithObject<ZvTouchSensor>(), sensorWithObject<ZvProximitySensor>()};
    clipboard.set1Value(0, pasted[0]);
    clipboard.set1Value(1, pasted[1]);
    clipboard.set1Value(2, new ZvShape);
    // Index 2 of the clipboard is a shape, which is not an accessory, so pasting it is refused.
    EXPECT_FALSE(object->pasteSubselectionField(JW_CHECK, &clipboard, 2, TRUE));
    command = new TestCommand;
    command->ref();
    command->run = [&](TestCommand*) {
        // The index now refers to the clipboard field and not to the transform. The pasted sensors
        // go in behind the accessories already there.
        EXPECT_TRUE(object->pasteSubselectionField(JW_APPLY, &clipboard, 0, TRUE));
        EXPECT_TRUE(object->pasteSubselectionField(JW_APPLY, &clipboard, 1, TRUE));
        return JwCommand::UNDOABLE;
    };
    ASSERT_EQ(manager()->execute(command, TRUE), JwCommand::UNDOABLE);
    // Three accessories were there and two came in, so the new ones are numbers 3 and 4. Their
    // objects are the very ones from the clipboard, in the order in which they were pasted.
    ASSERT_EQ(object->getNumAccessoryObjects(), 5);
    EXPECT_EQ(object->getAccessoryObject(3), pasted[0]->getObject());
    EXPECT_EQ(object->getAccessoryObject(4), pasted[1]->getObject());
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(object->getNumAccessoryObjects(), 3);
    EXPECT_EQ(transform->getChild(1), touch);
    command->unref();
    transform->unref();
}

}  // namespace
