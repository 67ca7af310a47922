/*
 * Checks that tokens of equal text in one namespace share identity and hash, while another
 * namespace keeps its own entries.
 */
#include <basics/QbHashOnString.h>
#include <basics/QbToken.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(QbTokenTest, EqualTextsShareOneInternedString) {
    QbToken a(QbString("name")), b(QbString("name")), c(QbString("Name"));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a.getIdentity(), b.getIdentity());
    QbHashOnToken h;
    EXPECT_EQ(h(a), h(b));

    QbString text = a.getString();
    // Editing the fetched string must leave the interned text, which b shares, unchanged.
    text.set(0, 'N');
    EXPECT_EQ(a.getString(), QbString("name"));
}

TEST(QbTokenNamespaceTest, NamespacesAreSeparate) {
    QbTokenNamespace own;
    QbToken mine(QbString("shared"), &own);
    QbToken deflt(QbString("shared"));
    EXPECT_NE(mine, deflt);
    EXPECT_TRUE(own.isMember(QbString("shared")));
    EXPECT_TRUE(own.isMember(mine));
    EXPECT_FALSE(own.isMember(deflt));
    EXPECT_FALSE(QbToken::getDefaultNamespace()->isMember(mine));

    // The iterator is the caller's to delete, hence the unique_ptr.
    std::unique_ptr<QbIteratorOn<QbString*>> it(own.createIterator());
    EXPECT_EQ(*it->get(), QbString("shared"));

    own.removeAll();
    EXPECT_FALSE(own.isMember(QbString("shared")));
    // A cleared namespace must still accept the same text again.
    QbToken again(QbString("shared"), &own);
    EXPECT_TRUE(own.isMember(again));
}

}  // namespace
