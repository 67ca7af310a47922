/*
 * Saves a package to a state file, reads it back, and feeds the reader files that are wrong as a
 * whole or in part. writePackage reports success as a bool, readPackage returns a new package or
 * null, and GetDirectoryOfPkg fetches just the staging directory. A wrong header, node or staging
 * directory makes the reader refuse the file, while a bad entry in a list is dropped and the
 * others are kept.
 */
#include "PublishTestSupport.h"

#include <publishcore/PrDocument.h>
#include <publishcore/PrPackageManager.h>

#include <string>

class PrPackageStateTest : public PublishTest {};

TEST_F(PrPackageStateTest, WrittenStateReadsBack) {
    PrPackageManager package("/stage/out");
    package.SetStagingStructure(PrPackageManager::Mirrored);
    package.SetGzip(false);
    package.SetOptimizeTextures(false);
    package.SetFloatPrecision(4);
    package.AddDoc("/site/main.wrl", true);
    package.AddDoc("/site/found.gif", false);  // found by discovery: not kept
    package.AddDoc("/site/second.wrl", true);
    package.AddTrustedRef("/lib");
    package.AddTrustedRef("/shared/x.gif");
    package.addMapping("/site/img/", "pics/");
    package.addMapping("/site/a.gif", "b.gif");
    const std::string path = dir.file("state.pkg");
    ASSERT_TRUE(PrPackageManager::writePackage(package, path));

    const std::string text = dir.read("state.pkg");
    // Matches at position 0 alone, so the header has to open the file.
    EXPECT_EQ(text.rfind("#PrPackagerState 1.0", 0), 0u) << text;
    EXPECT_NE(text.find("PrPackageState"), std::string::npos);

    auto read = PrPackageManager::readPackage(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetStagingDir(), "/stage/out");
    EXPECT_EQ(read->GetStagingStructure(), PrPackageManager::Mirrored);
    EXPECT_FALSE(read->GetGzip());
    EXPECT_FALSE(read->GetOptimizeTextures());
    EXPECT_EQ(read->GetFloatPrecision(), 4);
    // Three documents went in and two come back, in their old order, because found.gif was not
    // added as a root.
    ASSERT_EQ(read->GetDocCount(), 2);
    EXPECT_EQ(read->GetFirstDoc()->GetInputName(), "/site/main.wrl");
    // GetCurrDoc is the document that GetFirstDoc has just moved to. Its root flag is set again on
    // reading.
    EXPECT_TRUE(read->GetCurrDoc()->IsRoot());
    EXPECT_EQ(read->GetNextDoc()->GetInputName(), "/site/second.wrl");
    ASSERT_EQ(read->GetTrustedRefCount(), 2);
    EXPECT_EQ(*read->GetFirstTrustedRef(), "/lib");
    EXPECT_EQ(*read->GetNextTrustedRef(), "/shared/x.gif");
    ASSERT_EQ(read->getNumMappings(), 2);
    EXPECT_EQ(read->getIthFrom(1), "/site/a.gif");
    EXPECT_EQ(read->getIthTo(1), "b.gif");

    std::string stage;
    EXPECT_TRUE(PrPackageManager::GetDirectoryOfPkg(path, stage));
    EXPECT_EQ(stage, "/stage/out");
}

TEST_F(PrPackageStateTest, OtherFilesAreNoPackage) {
    struct Case {
        const char* name;
        const char* text;
    };
    // An empty staging directory counts the same as none at all.
    const Case cases[] = {
        {"wrong header", "#PrPackagerState 2.0\nPrPackageState { stageDir \"/s\" }\n"},
        {"toolkit file", "#Ostrel V2.0 ascii\nPrPackageState { stageDir \"/s\" }\n"},
        {"empty staging directory", "#PrPackagerState 1.0\nPrPackageState { stageDir \"\" }\n"},
        {"no staging directory", "#PrPackagerState 1.0\nPrPackageState { doGzip FALSE }\n"},
        {"another node", "#PrPackagerState 1.0\nInfo { string \"x\" }\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("bad.pkg", c.text);
        EXPECT_EQ(PrPackageManager::readPackage(path), nullptr);
        // Starts with old text to show that a failed call empties the caller's string.
        std::string stage = "left over";
        EXPECT_FALSE(PrPackageManager::GetDirectoryOfPkg(path, stage));
        EXPECT_EQ(stage, "");
    }
    EXPECT_EQ(PrPackageManager::readPackage(dir.file("missing.pkg")), nullptr);
    // Writing does not create missing folders; it returns false.
    EXPECT_FALSE(PrPackageManager::writePackage(PrPackageManager("/s"), dir.file("no/dir/x.pkg")));
}

TEST_F(PrPackageStateTest, InvalidMappingsAndEmptyValuesAreDropped) {
    const std::string path = dir.write(
        "state.pkg",
        "#PrPackagerState 1.0\n"
        "PrPackageState { stageDir \"/s\" floatPrecision 30 rootDocuments [ \"\", \"/a.wrl\" ]\n"
        "  mapFroms [ \"/x/\", \"/y/\", \"/z/\" ] mapTos [ \"../up/\", \"ok/\" ] }\n");
    auto read = PrPackageManager::readPackage(path);
    ASSERT_NE(read, nullptr);
    // The limit of 8 holds for values from a file as well. Of the lists, /a.wrl and /y/ remain:
    // the empty root is skipped, ../up/ fails the mapping check and /z/ has no target to pair
    // with.
    EXPECT_EQ(read->GetFloatPrecision(), 8);
    EXPECT_EQ(read->GetDocCount(), 1);
    EXPECT_EQ(read->GetTrustedRefCount(), 0);
    ASSERT_EQ(read->getNumMappings(), 1);
    EXPECT_EQ(read->getIthFrom(0), "/y/");
}
