/*
 * Checks the library start made by the world document's constructor and the placeholder
 * formatting.
 */
#include <publishcore/PrLibrary.h>
#include <publishcore/PrVrmlDocument.h>

#include <gtest/gtest.h>
#include <scenecore/SoType.h>

// The animation library beside publishcore is started by the first world
// document, once.
TEST(PrLibraryTest, FirstWorldDocumentStartsTheAnimationNodes) {
    // No such file is needed, as the document is only constructed and not read.
    PrVrmlDocument first("/nowhere/a.wrl", true);
    EXPECT_TRUE(PrLibrary::animationNodesStarted());
    EXPECT_FALSE(SoType::fromName("KfaTestNode").isBad());
    PrVrmlDocument second("/nowhere/b.wrl", true);
    EXPECT_FALSE(SoType::fromName("KfaTestNode").isBad());
}

TEST(PrLibraryTest, FormatReplacesBothPlaceholders) {
    EXPECT_EQ(PrFormat("%1 to %2, %1", "a", "b"), "a to b, a");
    // A percent sign without a digit is plain text.
    EXPECT_EQ(PrFormat("100%", "a", "b"), "100%");
    EXPECT_EQ(PrLibrary::formatString(128, "Studio"), "Published with Studio.");
}
