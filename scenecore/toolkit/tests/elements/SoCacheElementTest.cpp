#include "ToolkitTestSupport.h"

#include <scenecore/SoCache.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoComplexityElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoSwitchElement.h>

#include <memory>

namespace {

class SoCacheElementTest : public ToolkitTest {
protected:
    void SetUp() override {
        SoTypeList types;
        types.append(SoCacheElement::getClassTypeId());
        types.append(SoComplexityElement::getClassTypeId());
        types.append(SoSwitchElement::getClassTypeId());
        state = std::make_unique<SoState>(nullptr, types);
    }
    void TearDown() override { state.reset(); }
    // Opens a new cache at the current depth; the element holds it.
    SoCache* open() {
        auto* cache = new SoCache(state.get());
        SoCacheElement::set(state.get(), cache);
        return cache;
    }

    std::unique_ptr<SoState> state;
};

}  // namespace

TEST_F(SoCacheElementTest, ReadsAreRecordedInTheCachesOpenedAboveWhereTheElementWasSet) {
    SoState* s = state.get();
    SoComplexityElement::set(s, 0.1f);  // depth 1
    s->push();
    SoCache* outer = open();  // depth 2
    outer->ref();
    s->push();
    SoSwitchElement::set(s, 7);  // depth 3
    s->push();
    SoCache* inner = open();  // depth 4
    inner->ref();
    SoComplexityElement::get(s);
    SoSwitchElement::get(s);
    s->pop();
    EXPECT_TRUE(s->isCacheOpen());  // the outer one still
    EXPECT_EQ(SoCacheElement::getCurrentCache(s), outer);
    s->pop();
    s->pop();
    EXPECT_FALSE(s->isCacheOpen());
    EXPECT_FALSE(SoCacheElement::anyOpen(s));
    EXPECT_EQ(outer->getRefCount(), 1);  // the element let go of both
    EXPECT_EQ(inner->getRefCount(), 1);

    // Back where the outer cache was opened, the switch is -1 again: only
    // the inner cache recorded the value set at depth 3.
    EXPECT_TRUE(outer->isValid(s));
    EXPECT_FALSE(inner->isValid(s));
    EXPECT_EQ(inner->getInvalidElement(s),
              s->getConstElement(SoSwitchElement::getClassStackIndex()));
    // Both recorded the one set at depth 1.
    SoComplexityElement::set(s, 0.9f);
    EXPECT_FALSE(outer->isValid(s));
    inner->unref();
    outer->unref();
}

TEST_F(SoCacheElementTest, InvalidateMarksEveryOpenCacheAndTheClassFlag) {
    SoState* s = state.get();
    SoCacheElement::setInvalid(FALSE);
    SoCacheElement::invalidate(s);  // nothing open: the flag only
    EXPECT_TRUE(SoCacheElement::setInvalid(FALSE));

    s->push();
    SoCache* outer = open();
    outer->ref();
    s->push();
    SoCache* inner = open();
    inner->ref();
    SoCacheElement::invalidate(s);
    EXPECT_FALSE(outer->isValid(s));
    EXPECT_FALSE(inner->isValid(s));
    EXPECT_TRUE(SoCacheElement::setInvalid(FALSE));
    s->pop();
    s->pop();
    inner->unref();
    outer->unref();
}

TEST_F(SoCacheElementTest, AUsedCachePassesItsDependenciesOn) {
    SoState* s = state.get();
    SoComplexityElement::set(s, 0.1f);
    // A cache built earlier, depending on the complexity.
    s->push();
    SoCache* used = open();
    used->ref();
    SoComplexityElement::get(s);
    s->pop();

    s->push();
    SoCache* building = open();
    building->ref();
    s->push();
    SoCacheElement::addCacheDependency(s, used);
    s->pop();
    s->pop();
    EXPECT_TRUE(building->isValid(s));
    SoComplexityElement::set(s, 0.7f);
    EXPECT_FALSE(building->isValid(s));
    building->unref();
    used->unref();
}
