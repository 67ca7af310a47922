#include <playerbase/YpArray.h>
#include <playerbase/YpImageData.h>
#include <playerbase/YpRefCount.h>
#include <playerbase_testing/LogCapture.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Counted : YpRefCount {
    explicit Counted(int* deathCount) : deaths(deathCount) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};

TEST(YpRefCount, LastUnrefDeletes) {
    int deaths = 0;
    auto* object = new Counted(&deaths);
    EXPECT_EQ(object->getRefCount(), 0);
    object->ref();
    object->ref();
    EXPECT_EQ(object->unref(), object);
    object->ref();
    object->unrefNoDelete();
    EXPECT_EQ(object->getRefCount(), 1);
    EXPECT_EQ(object->unref(), nullptr);
    EXPECT_EQ(deaths, 1);

    auto* keep = new Counted(&deaths);
    keep->unrefNoDelete();  // never deletes, even below one
    EXPECT_EQ(deaths, 1);
    delete keep;
}

TEST(YpRefCount, RefPtrAssignMovesTheReference) {
    int deaths = 0;
    YpRefCount* holder = nullptr;
    auto* a = new Counted(&deaths);
    ypRefPtrAssign(&holder, a);
    EXPECT_EQ(a->getRefCount(), 1);
    ypRefPtrAssign(&holder, a);
    EXPECT_EQ(a->getRefCount(), 1);
    auto* b = new Counted(&deaths);
    ypRefPtrAssign(&holder, b);
    EXPECT_EQ(deaths, 1);
    ypRefPtrAssign(&holder, nullptr);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(holder, nullptr);
}

TEST(YpArray, GrowsByTheStepAndZeroFills) {
    YpArray a(4);
    a.setLength(3);
    EXPECT_EQ(a.getLength(), 3);
    EXPECT_EQ(a.getCapacity(), 8);
    for (int i = 0; i < 3; ++i) *static_cast<int32_t*>(a.at(i)) = i + 1;
    a.insertSpace(10, 2);
    EXPECT_EQ(a.getLength(), 12);
    EXPECT_EQ(*static_cast<int32_t*>(a.at(11)), 0);
    a.insertSpace(1, 2);  // 1 0 0 2 3 0 ...
    EXPECT_EQ(a.getLength(), 14);
    const int32_t two = 2;
    EXPECT_EQ(a.find(&two), 3);
    EXPECT_EQ(a.remove(1, 2), 12);
    EXPECT_EQ(a.find(&two), 1);
    EXPECT_EQ(a.remove(10, 50), 10) << "a range past the end is cut";
    EXPECT_EQ(a.remove(-1, 1), 10);
    a.truncate(2);
    EXPECT_EQ(a.getLength(), 2);
    EXPECT_EQ(a.getCapacity(), 2);
    a.setLength(1);
    EXPECT_EQ(a.getLength(), 2) << "never shrinks";

    YpArray copy(a);
    EXPECT_EQ(copy.getLength(), 2);
    EXPECT_EQ(std::memcmp(copy.getData(), a.getData(), 8), 0);
    YpArray other(8);
    other = a;
    EXPECT_EQ(other.getElementSize(), 4);
    EXPECT_EQ(other.find(&two), 1);
}

TEST(YpArray, ImpossibleSizesEndTheOperation) {
    LogCapture capture;
    YpArray a(1 << 20);
    EXPECT_THROW(a.setLength(1 << 12), uint32_t);
    EXPECT_EQ(capture.last(), "Out of memory.");
    a.setLength(-5);
    EXPECT_EQ(a.getLength(), 0);
}

TEST(YpPtrArray, OwningArraysReferenceWhatTheyHold) {
    int deaths = 0;
    auto* a = new Counted(&deaths);
    auto* b = new Counted(&deaths);
    a->ref();
    b->ref();
    {
        YpPtrArray list;
        list.append(a);
        list.append(b);
        list.insert(a, 0);
        EXPECT_EQ(a->getRefCount(), 3);
        EXPECT_EQ(list.get(0), a);
        EXPECT_EQ(list.get(3), nullptr);
        EXPECT_EQ(list.get(-1), nullptr);
        list[1] = b;  // refs b before dropping a
        EXPECT_EQ(a->getRefCount(), 2);
        EXPECT_EQ(b->getRefCount(), 3);
        YpPtrArray copy;
        copy = list;
        EXPECT_EQ(b->getRefCount(), 5);
        copy.remove(0, 2);
        EXPECT_EQ(copy.getLength(), 1);
        copy.remove(-1, 1);
        copy.remove(0, 0);
        EXPECT_EQ(copy.getLength(), 1);
        list.truncate(1);
        EXPECT_EQ(list.find(b), -1);
        EXPECT_EQ(list.find(a), 0);
    }
    EXPECT_EQ(a->getRefCount(), 1);
    EXPECT_EQ(b->getRefCount(), 1);
    a->unref();
    b->unref();
    EXPECT_EQ(deaths, 2);

    YpPtrArray loose;
    loose.setOwning(false);
    int untouched = 0;
    Counted c(&untouched);
    loose.append(&c);
    EXPECT_EQ(c.getRefCount(), 0);
    loose.truncate(0);
}

TEST(YpSFImageValue, PixelsAreStoredMostSignificantByteFirst) {
    YpSFImageValue image;
    image.setSize(2, 2, 3);
    image.setPixel(1, 0x00123456);
    const uint8_t* pixels = image.getData()->getPixels();
    EXPECT_EQ(pixels[3], 0x12);
    EXPECT_EQ(pixels[4], 0x34);
    EXPECT_EQ(pixels[5], 0x56);
    EXPECT_EQ(image.getPixel(1), 0x00123456u);
    image.setPixel(4, 1);  // outside: ignored
    EXPECT_EQ(image.getPixel(4), 0u);
    image.setComponents(4);
    image.setPixel(1, 0x12345678);
    EXPECT_EQ(image.getData()->getPixels()[4], 0x12);
    EXPECT_EQ(image.getData()->getPixels()[7], 0x78);
    EXPECT_EQ(image.getPixel(1), 0x12345678u);

    YpSFImageValue shared(image);
    EXPECT_EQ(shared.getData(), image.getData());
    EXPECT_EQ(image.getData()->getRefCount(), 2);
    image.setWidth(1);
    EXPECT_EQ(shared.getData()->getRefCount(), 1);
    EXPECT_EQ(image.getData()->getWidth(), 1);
    EXPECT_EQ(image.getPixel(0), 0u) << "pixels are lost on resize";
}

TEST(YpSFImageValue, BadOrOversizedDimensionsGiveAnEmptyImage) {
    LogCapture capture;
    struct Case {
        int32_t w, h, c;
        const char* message;
    } cases[] = {
        {-2, 4, 3, "* Bad S dimension (-2) for SFImage"},
        {2, -4, -3, "* Bad T dimension (-4) for SFImage"},
        {2, 4, -3, "* Bad component dimension (-3) for SFImage"},
        {2, 4, 5, "* Bad component dimension (5) for SFImage"},
        {70000, 1, 1, "* Bad S dimension (70000) for SFImage"},
        {1, 0x7fffffff, 1, "* Bad T dimension (2147483647) for SFImage"},
        {16384, 16384, 4, "* SFImage of 16384 x 16384 x 4 is too large"},
    };
    for (const Case& c : cases) {
        YpSFImageValue image;
        image.setSize(c.w, c.h, c.c);
        ASSERT_NE(image.getData(), nullptr);
        EXPECT_EQ(image.getData()->getWidth(), 0);
        EXPECT_EQ(image.getData()->getHeight(), 0);
        EXPECT_EQ(image.getData()->getComponents(), 0);
        EXPECT_EQ(image.getData()->getPixels(), nullptr);
        EXPECT_EQ(capture.last(), c.message);
        image.setPixel(0, 0xff);
        EXPECT_EQ(image.getPixel(0), 0u);
    }
    EXPECT_EQ(capture.count(), std::size(cases)) << "one warning per bad size";
    YpSFImageValue empty;
    empty.setSize(0, 0, 0);
    EXPECT_EQ(capture.count(), std::size(cases));
    EXPECT_EQ(empty.getPixel(0), 0u);
    YpSFImageValue none;
    none.setPixel(0, 1);
    EXPECT_EQ(none.getPixel(0), 0u);
}

}  // namespace
