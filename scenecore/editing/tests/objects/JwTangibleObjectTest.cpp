#include <scenecore/JwDragger.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/ZvGroup.h>

#include "../support/EditingTestSupport.h"

namespace {

using JwTangibleObjectTest = EditingTest;

// A tangible object that notes the dragger synchronisation it is asked for.
class SyncNotingTangible : public JwTangibleObject {
public:
    std::vector<std::string> calls;
    void applyTransformation(const SbMatrix&) override {}
    void saveUndoItemsForTransform() override {}
    void attachDraggerSyncSensors() override { calls.push_back("attach"); }
    void detachDraggerSyncSensors() override { calls.push_back("detach"); }
    void syncDraggerToFields(SoDragger* dragger) override {
        calls.push_back(dragger != nullptr ? "sync" : "sync none");
    }
};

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
    object->setSnapSource(source);
    EXPECT_EQ(source->getRefCount(), 2);
    object->updateSnapSource();
    EXPECT_EQ(source->sourceType.getValue(), JwSnapSource::BBOX);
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
    source->hide();
    const int32_t holders = dragger->getRefCount();

    auto* copy = new SyncNotingTangible;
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
    shear[1][0] = 0.4f;  // y leans towards x
    const SbRotation tilt(SbVec3f(1, 0, 0), 0.25f);
    const struct {
        const char* name;
        SbMatrix matrix;
        SbRotation expected;
    } rows[] = {{"scaled and turned", placed, tilt * turn},
                {"sheared", shear * placed, tilt * turn}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SbRotation out;
        JwTangibleObject::multMatrixRotation(row.matrix, tilt, out);
        for (const SbVec3f& axis : {SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 0, 1)}) {
            SbVec3f expected, actual;
            row.expected.multVec(axis, expected);
            out.multVec(axis, actual);
            EXPECT_TRUE(actual.equals(expected, 1e-5f));
        }
    }
}

}  // namespace
