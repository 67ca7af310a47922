/*
 * Checks how a tangible object ties a dragger, a pick style and a snap source to its node. The
 * test classes record what reaches them: one notes dragger synchronisation calls, the others note
 * the pick style in force or the number of visits during a traversal. Tests attach the object to a
 * node, change the dragger or pickability, and then compare the recorded lists or the object's
 * position around the node. Reference counts show who holds the dragger and the snap source, and
 * the last test checks the rotation taken from a matrix on its own.
 */
#include <scenecore/JwDragger.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoPickStyleElement.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvChildNode.h>
#include <scenecore/ZvGroup.h>

#include "../support/EditingTestSupport.h"

namespace {

using JwTangibleObjectTest = EditingTest;

// A tangible object that notes the dragger synchronisation it is asked for.
class SyncNotingTangible : public JwTangibleObject {
public:
    // Kept in call order, so a test can check that sensors are attached before the sync and
    // detached before the dragger is dropped.
    std::vector<std::string> calls;
    void applyTransformation(const SbMatrix&) override {}
    void saveUndoItemsForTransform() override {}
    void attachDraggerSyncSensors() override { calls.push_back("attach"); }
    void detachDraggerSyncSensors() override { calls.push_back("detach"); }
    void syncDraggerToFields(SoDragger* dragger) override {
        // A null dragger gets its own entry, which tells removal apart from an ordinary sync.
        calls.push_back(dragger != nullptr ? "sync" : "sync none");
    }
};

// A leaf that notes the pick style in force when a pick reaches it.
class PickStyleProbe : public ZvChildNode {
    SO_NODE_HEADER(PickStyleProbe);

public:
    static void initClass() {
        // The type is registered once only; later calls find it valid and do nothing, so a test
        // may call this without knowing whether another did.
        if (classTypeId.isBad())
            SO_NODE_INIT_CLASS(PickStyleProbe, ZvChildNode, "TestPickStyleProbe");
    }
    PickStyleProbe() { SO_NODE_CONSTRUCTOR(PickStyleProbe); }
    void rayPick(SoRayPickAction* action) override {
        // Only the style is read from the action's state and no intersection is reported, so the
        // list grows by one entry for each visit.
        styles.push_back(SoPickStyleElement::get(action->getState()));
    }
    std::vector<int> styles;
};
SO_NODE_SOURCE(PickStyleProbe, ZvChildNode);

// A dragger that notes the pick styles and callback visits that reach it.
class ProbeDragger : public JwDragger {
public:
    void rayPick(SoRayPickAction* action) override {
        styles.push_back(SoPickStyleElement::get(action->getState()));
    }
    void callback(SoCallbackAction*) override { ++visits; }
    std::vector<int> styles;
    int visits = 0;
};

// An object placed both before and after its node is visited twice in one traversal, yet its
// dragger must be reached once. Comparing whole vectors checks the number of visits along with the
// style.
TEST_F(JwTangibleObjectTest, DraggerIsTraversedOnceAndStaysPickableWhileTheNodeIsNot) {
    PickStyleProbe::initClass();
    constexpr int shape = SoPickStyleElement::SHAPE;
    constexpr int unpickable = SoPickStyleElement::UNPICKABLE;
    const struct {
        const char* name;
        int nodePickable;
        std::vector<int> insideStyles;
    } rows[] = {{"pickable node, object after", TRUE, {shape}},
                {"unpickable node, object before and after", FALSE, {unpickable}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets new nodes, since the probes add to their lists and would otherwise carry
        // entries over.
        auto* root = new SoSeparator;
        root->ref();
        auto* camera = new SoOrthographicCamera;
        // From z = 5 the camera looks down the negative z axis and shows y from -2 to 2. The pick
        // point (32, 32) in a 64 by 64 viewport sends the ray through the origin, inside the 2 by
        // 2 by 2 box of the node.
        camera->position.setValue(0, 0, 5);
        camera->height.setValue(4);
        root->addChild(camera);
        auto* node = new ZvGroup;
        node->bboxSize.setValue(2, 2, 2);  // the probe has no box of its own
        auto* inside = new PickStyleProbe;
        node->addChild(inside);
        auto* after = new PickStyleProbe;
        root->addChild(node);
        // This sibling comes after the node in traversal, so an UNPICKABLE style that leaked out
        // of the node would show up in its list.
        root->addChild(after);
        auto* object = new SyncNotingTangible;
        object->setNode(node);
        auto* dragger = new ProbeDragger;
        object->setDragger(dragger);
        object->setNodePickable(row.nodePickable);

        SoRayPickAction pick(SbViewportRegion(64, 64));
        pick.setPoint(SbVec2s(32, 32));
        pick.apply(root);
        EXPECT_EQ(inside->styles, row.insideStyles);
        EXPECT_EQ(dragger->styles, std::vector<int>{shape}) << "the dragger stays pickable";
        EXPECT_EQ(after->styles, std::vector<int>{shape}) << "the style is restored after";

        SoCallbackAction callback;
        callback.apply(root);
        // The callback action checks the single visit again without any picking, so the result
        // does not hang on the pick style.
        EXPECT_EQ(dragger->visits, 1);
        root->unref();
    }
}

// The position follows from two facts. A dragger alone needs a place after the node; an unpickable
// node needs one on both sides, to set the style and restore it, with or without a dragger; with
// neither, the position is NONE.
TEST_F(JwTangibleObjectTest, PositionFollowsDraggerAndPickability) {
    auto* node = new ZvGroup;
    node->ref();
    auto* object = new SyncNotingTangible;
    object->setNode(node);
    auto* dragger = new JwDragger;

    object->setDragger(dragger);
    EXPECT_EQ(object->getPosition(), JwObject::AFTER);
    EXPECT_EQ(object->getDragger(), dragger);
    object->setNodePickable(FALSE);
    EXPECT_EQ(object->getPosition(), JwObject::BEFORE_AND_AFTER);
    object->setDragger(nullptr);
    EXPECT_EQ(object->getPosition(), JwObject::BEFORE_AND_AFTER);
    object->setNodePickable(TRUE);
    EXPECT_EQ(object->getPosition(), JwObject::NONE);
    // Only the two setDragger calls leave entries. Changing the pickability of the node must not
    // touch the sensors or the dragger.
    EXPECT_EQ(object->calls, (std::vector<std::string>{"attach", "sync", "detach", "sync none"}));
    node->unref();
}

TEST_F(JwTangibleObjectTest, DraggerPickabilityAndSnapSource) {
    auto* node = new ZvGroup;
    node->ref();
    auto* object = new SyncNotingTangible;
    object->setNode(node);
    EXPECT_TRUE(object->getDraggerPickable()) << "no dragger counts as pickable";
    auto* dragger = new JwDragger;
    object->setDragger(dragger);
    object->setDraggerPickable(FALSE);
    EXPECT_FALSE(dragger->isPickable());
    EXPECT_FALSE(object->getDraggerPickable());

    auto* source = new JwSnapSource;
    source->ref();
    source->sourceType.setValue(JwSnapSource::POINTS);
    object->setSnapSource(source);
    // Setting the same source again must not add a reference: the count stays 2, one for the test
    // and one for the object.
    object->setSnapSource(source);
    EXPECT_EQ(source->getRefCount(), 2);
    object->updateSnapSource();
    // The update replaces the POINTS type set above with BBOX.
    EXPECT_EQ(source->sourceType.getValue(), JwSnapSource::BBOX);
    // The node held the object, so releasing it frees both and drops the object's reference to the
    // source.
    node->unref();
    EXPECT_EQ(source->getRefCount(), 1) << "the object let its snap source go";
    source->unref();
}

TEST_F(JwTangibleObjectTest, CopyNeverSharesTheDragger) {
    auto* node = new ZvGroup;
    node->ref();
    auto* source = new SyncNotingTangible;
    source->setNode(node);
    auto* dragger = new JwDragger;
    source->setDragger(dragger);
    // Hiding the source gives the copy a state that differs from a new object's, which shows that
    // contents really are copied while the dragger is left out.
    source->hide();
    // Counted after the dragger is attached, so any extra holder gained through the copy would
    // raise the number.
    const int32_t holders = dragger->getRefCount();

    auto* copy = new SyncNotingTangible;
    // No node holds the copy, so the test needs its own reference.
    copy->ref();
    copy->copyObjectContents(source);
    EXPECT_EQ(copy->getDragger(), nullptr);
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(source->getDragger(), dragger);
    EXPECT_EQ(dragger->getRefCount(), holders);
    copy->unref();
    node->unref();
}

TEST_F(JwTangibleObjectTest, MatrixRotationIgnoresScaleAndShear) {
    const SbRotation turn(SbVec3f(0, 0, 1), 0.5f);
    SbMatrix placed;
    placed.setTransform(SbVec3f(4, 5, 6), turn, SbVec3f(3, 1, 2));
    SbMatrix shear = SbMatrix::identity();
    // Row 1 is the image of the y axis, here (0.4, 1, 0). In shear * placed, row 0 keeps its
    // direction and row 1 gains 0.4 of row 0; dropping that part gives back the turned y axis, so
    // the expected rotation is the same in both rows of the table.
    shear[1][0] = 0.4f;  // y leans towards x
    const SbRotation tilt(SbVec3f(1, 0, 0), 0.25f);
    const struct {
        const char* name;
        SbMatrix matrix;
        // In a product the left factor acts first, so tilt comes before the turn held in the
        // matrix.
        SbRotation expected;
    } rows[] = {{"scaled and turned", placed, tilt * turn},
                {"sheared", shear * placed, tilt * turn}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SbRotation out;
        JwTangibleObject::multMatrixRotation(row.matrix, tilt, out);
        // Rotations are compared by where they send the three axes, since a quaternion and its
        // negative stand for the same rotation.
        for (const SbVec3f& axis : {SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1)}) {
            SbVec3f expected, actual;
            row.expected.multVec(axis, expected);
            out.multVec(axis, actual);
            EXPECT_TRUE(actual.equals(expected, 1e-5f));
        }
    }
}

}  // namespace
