/*
 * Exercises a transform node whose matrix is built from translation, rotation, scale, scale
 * orientation and centre. Several tests set fields, obtain the matrix through a get-matrix action
 * and compare within a small tolerance; this also covers the way back, from a matrix or a new
 * centre to field values. The rest look at validity, writing and field exposure. Whether a field
 * still counts as default matters in many places, since it tells an assigned neutral value from an
 * untouched one.
 */
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvTransform.h>

#include <FieldTestSupport.h>
#include <ToolkitTestSupport.h>

#include "VrmlTestSupport.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

SbMatrix matrixOf(ZvTransform* transform) {
    SoGetMatrixAction action(SbViewportRegion(1, 1));
    action.apply(transform);
    return action.getMatrix();
}

SbVec3f mapped(const SbMatrix& m, const SbVec3f& p) {
    SbVec3f result;
    m.multVecMatrix(p, result);
    return result;
}

void expectNear(const SbVec3f& got, const SbVec3f& want, float tolerance = 1e-5f) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "component " << i;
}

void expectNear(const SbMatrix& got, const SbMatrix& want, float tolerance = 1e-5f) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(got[i][j], want[i][j], tolerance) << i << j;
}

}  // namespace

class ZvTransformTest : public VrmlTest {
protected:
    void SetUp() override {
        transform = new ZvTransform;
        transform->ref();
    }
    void TearDown() override {
        // The queues run after the release, so that work deferred by this transform isn't left for
        // the next test.
        transform->unref();
        runQueues();
    }

    // Translation 1 2 3, rotation 0 1 0 pi/2, scale 2 1 1, centre 1 0 0.
    void setExample() {
        transform->translation.setValue(1, 2, 3);
        transform->rotation.setValue(SbVec3f(0, 1, 0), static_cast<float>(M_PI / 2));
        transform->scale.setValue(2, 1, 1);
        transform->center.setValue(1, 0, 0);
    }

    ZvTransform* transform = nullptr;
};

TEST_F(ZvTransformTest, MatrixComposesTheFiveFieldsAndFollowsTheirChanges) {
    EXPECT_TRUE(matrixOf(transform) == SbMatrix::identity());
    // Assigned but neutral: still the identity.
    transform->scale.setValue(1, 1, 1);
    EXPECT_FALSE(transform->scale.isDefault());
    EXPECT_TRUE(matrixOf(transform) == SbMatrix::identity());

    setExample();
    // A point is taken relative to the centre, scaled, rotated, moved back and translated. For 2 0
    // 0 that is 1 0 0, then 2 0 0, then 0 0 -2 after the quarter turn about y, 1 0 -2 with the
    // centre added and 2 2 1 after the translation. The centre itself only feels the translation.
    const SbMatrix m = matrixOf(transform);
    expectNear(mapped(m, {1, 0, 0}), {2, 2, 3});
    expectNear(mapped(m, {2, 0, 0}), {2, 2, 1});
    expectNear(mapped(m, {1, 0, 1}), {3, 2, 3});

    // A scale orientation turns the scaling axes.
    transform->scaleOrientation.setValue(SbVec3f(0, 0, 1), static_cast<float>(M_PI / 2));
    // The factor 2 now acts along y: relative to the centre the point is 0 1 0, becomes 0 2 0, is
    // untouched by the turn about y, and ends at 2 4 3.
    expectNear(mapped(matrixOf(transform), {1, 1, 0}), {2, 4, 3});
    transform->scaleOrientation.setValue(SbRotation::identity());

    // The cached matrix is dropped when a field changes.
    transform->translation.setValue(0, 0, 0);
    // Without a translation the centre is the fixed point of scale and rotation; a stale matrix
    // would still give 2 2 3.
    expectNear(mapped(matrixOf(transform), {1, 0, 0}), {1, 0, 0});
}

TEST_F(ZvTransformTest, SetMatrixAssignsOnlyTheFieldsThatChange) {
    transform->center.setValue(5, 5, 5);
    // The sensor has no callback; it is there to show whether rotation was assigned at all, even
    // with an equal value.
    SoFieldSensor rotationSensor(nullptr, nullptr);
    rotationSensor.attach(&transform->rotation);
    SbMatrix move;
    move.setTranslate(SbVec3f(1, 2, 3));
    transform->setMatrix(move);
    expectNear(transform->translation.getValue(), {1, 2, 3});
    EXPECT_EQ(transform->center.getValue(), SbVec3f(5, 5, 5));
    EXPECT_TRUE(transform->rotation.isDefault());
    EXPECT_TRUE(transform->scale.isDefault());
    EXPECT_FALSE(rotationSensor.isScheduled());
    rotationSensor.detach();

    // Uniform scale leaves a scale orientation alone; a non-uniform one replaces it.
    const SbRotation tilted(SbVec3f(1, 0, 0), 0.3f);
    transform->scaleOrientation.setValue(tilted);
    SbMatrix turn;
    turn.setRotate(SbRotation(SbVec3f(0, 1, 0), 0.5f));
    // The centre is away from the origin, so a turn about the origin can only be matched by a
    // compensating translation.
    transform->setMatrix(turn);
    EXPECT_TRUE(transform->scaleOrientation.getValue() == tilted);
    expectNear(matrixOf(transform), turn);

    SbMatrix stretch;
    stretch.setScale(SbVec3f(1, 3, 1));
    // Stretching by 3 along y alone can't be expressed with axes tilted by 0.3 about x, so the
    // orientation has to give way.
    transform->setMatrix(stretch);
    EXPECT_FALSE(transform->scaleOrientation.getValue() == tilted);
    expectNear(matrixOf(transform), stretch);

    // A singular matrix changes nothing and says nothing.
    ErrorCapture errors;
    const SbMatrix before = matrixOf(transform);
    SbMatrix flat;
    flat.setScale(SbVec3f(1, 0, 1));
    transform->setMatrix(flat);
    expectNear(matrixOf(transform), before);
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(ZvTransformTest, RecenterKeepsTheMatrix) {
    setExample();
    // With rotation, uneven scale and turned axes all in play, moving the centre alone would shift
    // the result; the translation has to make up for it.
    transform->scaleOrientation.setValue(SbVec3f(1, 1, 0), 0.7f);
    const SbMatrix before = matrixOf(transform);
    transform->recenter(SbVec3f(-3, 4, 0.5f));
    EXPECT_EQ(transform->center.getValue(), SbVec3f(-3, 4, 0.5f));
    expectNear(matrixOf(transform), before);

    // A matrix that cannot be factored is reported and left as it is.
    transform->scale.setValue(1, 0, 1);
    ErrorCapture errors;
    transform->recenter(SbVec3f(1, 1, 1));
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("Can't factor centering matrix"), std::string::npos);
    EXPECT_EQ(transform->center.getValue(), SbVec3f(-3, 4, 0.5f));
}

TEST_F(ZvTransformTest, CopyFieldsFromTakesTheFiveFields) {
    auto* other = new ZvTransform;
    other->ref();
    setExample();
    other->copyFieldsFrom(transform);
    expectNear(matrixOf(other), matrixOf(transform));
    // Equal values are not assigned.
    EXPECT_TRUE(other->scaleOrientation.isDefault());
    other->unref();
}

TEST_F(ZvTransformTest, ZeroOrNegativeScaleIsInvalid) {
    // NaN is listed because ordered comparisons with it are false, so a check for scale <= 0 alone
    // would let it through.
    struct Case {
        SbVec3f scale;
        bool valid;
    } cases[] = {
        {{1, 0, 1}, false},
        {{1, -1, 1}, false},
        {{NAN, 1, 1}, false},
        {{0.001f, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale[1]);
        transform->scale.setValue(c.scale);
        SoNodeList bad;
        SbStringList messages;
        EXPECT_EQ(transform->isValid(bad, messages) != FALSE, c.valid);
        ASSERT_EQ(messages.getLength(), c.valid ? 0 : 1);
        if (c.valid) continue;
        EXPECT_EQ(bad[0], transform);
        EXPECT_STREQ(messages[0]->getString(), "zero or negative scale specified");
        // The strings that isValid appends are left to the caller to free.
        delete messages[0];
    }
}

TEST_F(ZvTransformTest, WriteIfNeededWritesTheChildAloneOnlyWhenTheTransformAddsNothing) {
    auto* outer = new TestVrmlNode;
    outer->ref();
    auto* source = new ZvTransform;
    // Held for the whole test, since two of the cases link a transform to its fields.
    source->ref();

    // The translated case assigns the value the field already has: being assigned is enough to
    // make the wrapper worth writing.
    struct Case {
        const char* name;
        std::function<void(ZvTransform*)> change;
        bool writesItself;
    } cases[] = {
        {"plain wrapper", [](ZvTransform*) {}, false},
        {"named", [](ZvTransform* t) { t->setName("T"); }, true},
        {"two children", [](ZvTransform* t) { t->addChildQuietly(new TestLeaf); }, true},
        {"translated", [](ZvTransform* t) { t->translation.setValue(0, 0, 0); }, true},
        {"centred", [](ZvTransform* t) { t->center.setValue(0, 1, 0); }, true},
        {"connected", [source](ZvTransform* t) { t->rotation.connectFrom(&source->rotation); },
         true},
        {"routed from",
         [source](ZvTransform* t) { ZvRoute::add(&t->center, &source->center, TRUE, TRUE, FALSE); },
         true},
        {"write all", [](ZvTransform*) { ZvTransform::setWriteAll(TRUE); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* t = new ZvTransform;
        t->addChildQuietly(new TestLeaf);
        t->setWhenToWrite(ZvTransform::WRITE_IF_NEEDED);
        // Entry 0 is overwritten on each round, so outer holds one transform at a time and the
        // word Transform in the text can only come from it.
        outer->many.set1Value(0, t);
        c.change(t);
        const std::string text = written(outer);
        // The flag is static and would carry over into later cases and tests, so it is cleared
        // before anything is checked.
        ZvTransform::setWriteAll(FALSE);
        EXPECT_EQ(text.find("Transform") != std::string::npos, c.writesItself) << text;
        EXPECT_NE(text.find("TestLeaf"), std::string::npos) << text;
    }

    // Children only: the child, or NULL without one.
    auto* t = new ZvTransform;
    t->setWhenToWrite(ZvTransform::WRITE_CHILDREN_ONLY);
    outer->many.set1Value(0, t);
    std::string text = written(outer);
    EXPECT_NE(text.find("NULL\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Transform"), std::string::npos) << text;
    t->setWhenToWrite(ZvTransform::WRITE_ALWAYS);
    EXPECT_NE(written(outer).find("Transform {"), std::string::npos);
    source->unref();
    outer->unref();
}

TEST_F(ZvTransformTest, ReadOnlyChildrenAndFieldKinds) {
    EXPECT_EQ(transform->getFieldAccess(&transform->scaleOrientation), ZvNode::EXPOSED_FIELD);
    EXPECT_EQ(transform->getFieldAccess(&transform->bboxCenter), ZvNode::FIELD);
    EXPECT_EQ(transform->getFieldExposure(&transform->children), ZvNode::NORMAL_EXPOSURE);
    transform->setChildrenReadOnly(TRUE);
    EXPECT_EQ(transform->getFieldExposure(&transform->children), ZvNode::READ_ONLY_EXPOSURE);
    EXPECT_EQ(transform->getFieldExposure(&transform->center), ZvNode::NORMAL_EXPOSURE);
}
