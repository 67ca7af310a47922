/*
 * Checks the keyed containers: inserting under an equal key replaces the value or, in a set,
 * leaves one entry; operator[] gives a writable slot; and removing an absent key does nothing. The
 * owning dictionary is checked for deleting its values.
 */
#include <basics/QbDictionaryOf.h>
#include <basics/QbHashOnString.h>

#include <gtest/gtest.h>

#include "TestHelpers.h"

#include <memory>

namespace {

TEST(QbDictionaryOfTest, InsertReplacesAndRemoveFreesKeys) {
    QbDictionaryOf<QbString, int*> d{QbHashOnString()};
    int a = 1, b = 2;
    d.insert(QbString("x"), &a);
    d.insert(QbString("x"), &b);
    EXPECT_EQ(d.getSize(), 1u);
    EXPECT_EQ(d.get(QbString("x")), &b);
    d[QbString("x")] = &a;
    EXPECT_EQ(d.get(QbString("x")), &a);
    d.remove(QbString("missing"));
    d.remove(QbString("x"));
    EXPECT_EQ(d.getSize(), 0u);

    QbSetOf<QbString> set{QbHashOnString()};
    set.insert(QbString("k"));
    set.insert(QbString("k"));
    EXPECT_EQ(set.getSize(), 1u);
    std::unique_ptr<QbIteratorOn<QbString>> it(set.createIterator());
    EXPECT_EQ(it->get(), QbString("k"));
}

TEST(QbOwningDictionaryOfTest, DeletesValues) {
    int deleted = 0;
    {
        QbOwningDictionaryOf<int, Counted*> d{IntHash()};
        d.insert(1, new Counted(&deleted));
        d.insert(2, new Counted(&deleted));
        QbDictionaryOf<int, Counted*> copy = d;  // copies keys, shares values
        EXPECT_EQ(copy.getSize(), 2u);
    }
    // copy is destroyed first and, as a plain dictionary, deletes nothing. d then deletes both
    // objects, so the count is 2 and not 4.
    EXPECT_EQ(deleted, 2);
}

}  // namespace
