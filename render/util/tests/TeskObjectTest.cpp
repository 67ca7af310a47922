/*
 * Checks the numeric rules of the factory, the reference counting behind release and teskAssign,
 * and how boxes are transformed and compared. The tests build their own objects and share only the
 * destruction counter, which has to be zeroed before it is read.
 */
#include <renderutil/TeskBox.h>
#include <renderutil/TeskDataArray.h>
#include <renderutil/TeskFactory.h>
#include <renderutil/TeskPickRay.h>

#include <portmath/KqrMatrix.h>
#include <portmath/KqrRotation.h>

#include <gtest/gtest.h>

namespace {

// Answers the factory's overrides with fixed values so the inherited supports and isCompatible can
// run; create adds no types beyond those of the static createShared.
class TestFactory : public TeskFactory {
public:
    TeskObject* create(int32_t type) override { return createShared(type); }
    bool isAvailable() const override { return true; }
    const char* shortName() const override { return "test"; }
    const char* description() const override { return "test"; }
};

int destroyed = 0;
class Counted : public TeskObject {
public:
    Counted() : TeskObject(TESK_FOG) {}
    ~Counted() override { ++destroyed; }
};

}  // namespace

TEST(TeskFactoryTest, SupportsAndVersionRule) {
    TestFactory f;
    EXPECT_EQ(f.version(), 0x160001u);
    // Runs past both ends of 1 to 19, so the outer limits are checked as well as the gaps at 4, 8,
    // 10 and 17.
    for (int32_t code = -1; code <= 21; ++code) {
        bool expected =
            code >= 1 && code <= 19 && code != 4 && code != 8 && code != 10 && code != 17;
        EXPECT_EQ(f.supports(code), expected) << code;
    }
    // The upper 16 bits must match and the lower ones may not exceed the factory's own: against
    // 0x160001, 0x160000 passes, 0x160002 is too high and 0x170000 differs in the upper half.
    struct {
        uint32_t version;
        bool compatible;
    } cases[] = {{0x160001, true},  {0x160000, true},  {0x160002, false},
                 {0x15FFFF, false}, {0x170000, false}, {0x16FFFF, false}};
    for (auto c : cases)
        EXPECT_EQ(f.isCompatible(c.version), c.compatible) << std::hex << c.version;
}

TEST(TeskFactoryTest, SharedObjectsByTypeCode) {
    for (int32_t code : {TESK_COORD_ARRAY, TESK_NORMAL_ARRAY, TESK_TEXCOORD_ARRAY, TESK_COLOR_ARRAY,
                         TESK_PICK_RAY}) {
        TeskObject* o = TeskFactory::createShared(code);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->getType(), code);
        EXPECT_EQ(o->getRefCount(), 1);
        o->release();
    }
    // Codes 1 and 9 pass supports above yet give null here, so a supported code is no promise that
    // createShared can build it; callers must check for null.
    for (int32_t code : {0, 1, 9, 17, 20}) EXPECT_EQ(TeskFactory::createShared(code), nullptr);
    auto* a = static_cast<TeskCoordArray*>(TeskFactory::createShared(TESK_COORD_ARRAY));
    EXPECT_EQ(a->getData(), nullptr);
    EXPECT_EQ(a->getCount(), 0);
    float data[6] = {};
    a->setData(data, 2);
    EXPECT_EQ(a->getCount(), 2);
    // A negative count is stored as 0 and replaces the earlier 2.
    a->setData(data, -5);
    EXPECT_EQ(a->getCount(), 0);
    a->release();
}

TEST(TeskObjectTest, ReleaseAndAssign) {
    destroyed = 0;
    Counted* c = new Counted;
    Counted* slot = nullptr;
    teskAssign(slot, c);
    EXPECT_EQ(c->getRefCount(), 2);
    teskAssign(slot, c);  // the same object stays alive
    EXPECT_EQ(c->getRefCount(), 2);
    // Gives up the creator's reference; the slot's own keeps the object alive until null is
    // assigned.
    c->release();
    EXPECT_EQ(destroyed, 0);
    teskAssign(slot, static_cast<Counted*>(nullptr));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(slot, nullptr);
}

TEST(TeskBoxTest, TransformAndIntersect) {
    TeskBox empty;
    EXPECT_TRUE(empty.isEmpty());
    KqrMatrix m;
    m.setTransform({1, 2, 3}, KqrRotation(KqrVec3f(0, 0, 1), 0.5f), {2, 2, 2}, KqrRotation(),
                   {0, 0, 0});
    empty.transform(m);
    EXPECT_TRUE(empty.isEmpty());
    // The exact 1e10 shows that the matrix did not touch an empty box's corners.
    EXPECT_EQ(empty.min[0], 1e10f);

    TeskBox point;
    float p[3] = {1, 0, 0};
    point.extendBy(p);
    point.transform(m);
    KqrVec3f expected;
    m.multVecMatrix({1, 0, 0}, expected);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(point.min[i], expected[i], 1e-5f);
        EXPECT_NEAR(point.max[i], expected[i], 1e-5f);
    }

    TeskBox a, b;
    float a0[3] = {0, 0, 0}, a1[3] = {1, 1, 1}, b0[3] = {1, 1, 1}, b1[3] = {2, 2, 2};
    a.extendBy(a0);
    a.extendBy(a1);
    b.extendBy(b0);
    b.extendBy(b1);
    EXPECT_TRUE(a.intersects(b));  // touching counts
    // The boxes overlap in y and z, but x starts at 1.01, past a's maximum of 1; a gap on one axis
    // is enough to separate them.
    float b2[3] = {1.01f, 0, 0};
    TeskBox c;
    c.extendBy(b2);
    c.extendBy(b1);
    EXPECT_FALSE(a.intersects(c));
}
