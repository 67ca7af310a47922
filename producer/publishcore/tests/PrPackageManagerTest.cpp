/*
 * Drives the package manager without an engine: counted documents, trusted references, folder
 * mappings, and the output names and relative URLs worked out from them. Many paths are made up,
 * since a document can be added without a file behind it; files on disk matter where the kind of
 * document or the making of folders is tested. Mappings and documents go in first,
 * setAllOutputNames then fixes the output names, and GetRelativeUrl is asked after that. The
 * GetFirst and GetNext calls move a position kept in the package, so their order matters.
 */
#include "PublishTestSupport.h"

#include <publishcore/PrBlackboxDocument.h>
#include <publishcore/PrPackageManager.h>
#include <publishcore/PrVrmlDocument.h>

#include <publishutil/PrException.h>

#include <filesystem>
#include <string>

class PrPackageManagerTest : public PublishTest {};

TEST_F(PrPackageManagerTest, DocumentsAreCountedByName) {
    PrPackageManager package("/stage");
    // Adding the same name again succeeds and raises the count of the existing document instead of
    // making a second one. Three adds therefore give two documents, and a.wrl has a count of 2.
    EXPECT_TRUE(package.AddDoc("/site/a.wrl", true));
    EXPECT_TRUE(package.AddDoc("/site/a.wrl", true));
    EXPECT_TRUE(package.AddDoc("/site/A.wrl", false));  // names compare exactly
    ASSERT_EQ(package.GetDocCount(), 2);
    PrDocument* first = package.GetFirstDoc();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_EQ(package.GetCurrDoc(), first);

    // Each removal takes back one add: the document survives the first call, goes with the second,
    // and the third finds nothing and returns false.
    EXPECT_TRUE(package.RemoveDoc("/site/a.wrl"));
    EXPECT_TRUE(package.hasDocument("/site/a.wrl"));
    EXPECT_TRUE(package.RemoveDoc("/site/a.wrl"));
    EXPECT_FALSE(package.hasDocument("/site/a.wrl"));
    EXPECT_FALSE(package.RemoveDoc("/site/a.wrl"));
    EXPECT_EQ(package.GetDocCount(), 1);
    EXPECT_EQ(package.GetFirstDoc()->GetInputName(), "/site/A.wrl");
    EXPECT_EQ(package.GetNextDoc(), nullptr);
    package.RemoveAllDocs();
    EXPECT_EQ(package.GetFirstDoc(), nullptr);
}

TEST_F(PrPackageManagerTest, DocumentKindFollowsTheFile) {
    const std::string worldPath = world("w.wrl", "Group {}\n");
    const std::string imagePath = dir.write("a.gif", gifBytes());
    PrPackageManager package;
    package.AddDoc(worldPath, true);
    package.AddDoc(imagePath, false);
    package.AddDoc(dir.file("missing.wrl"), false);
    // The missing path ends in .wrl and still becomes a black box, so the extension alone does not
    // make a VRML document.
    EXPECT_EQ(package.GetFirstDoc()->IsA(), PrDocumentType::Vrml);
    EXPECT_EQ(package.GetNextDoc()->IsA(), PrDocumentType::Blackbox);
    EXPECT_EQ(package.GetNextDoc()->IsA(), PrDocumentType::Blackbox);
}

TEST_F(PrPackageManagerTest, TrustedReferenceCoversItsFolder) {
    PrPackageManager package;
    // The result tells whether the reference was already listed, not whether the call worked:
    // false for the new entry, true for the repeat, which adds nothing.
    EXPECT_FALSE(package.AddTrustedRef("/lib"));
    EXPECT_TRUE(package.AddTrustedRef("/lib"));
    EXPECT_EQ(package.GetTrustedRefCount(), 1);
    EXPECT_TRUE(package.IsTrustedRef("/lib/x.gif"));
    EXPECT_TRUE(package.IsTrustedRef("/lib"));
    // A reference matches by whole path parts. /library begins with the letters of /lib but is
    // another folder, and /li is shorter than the reference.
    EXPECT_FALSE(package.IsTrustedRef("/library/x.gif"));
    EXPECT_FALSE(package.IsTrustedRef("/li"));
    // A path under a trusted reference is refused as a document, so the count stays 0.
    EXPECT_FALSE(package.AddDoc("/lib/x.gif", false));
    EXPECT_EQ(package.GetDocCount(), 0);

    package.AddTrustedRef("/other/");
    // A reference may end in a slash. It covers its folder just the same and is handed back as it
    // was given.
    EXPECT_TRUE(package.IsTrustedRef("/other/y.gif"));
    ASSERT_NE(package.GetFirstTrustedRef(), nullptr);
    EXPECT_EQ(*package.GetFirstTrustedRef(), "/lib");
    EXPECT_EQ(*package.GetNextTrustedRef(), "/other/");
    EXPECT_EQ(package.GetNextTrustedRef(), nullptr);
    EXPECT_TRUE(package.RemoveTrustedRef("/lib"));
    EXPECT_FALSE(package.RemoveTrustedRef("/lib"));
    EXPECT_FALSE(package.IsTrustedRef("/lib/x.gif"));
}

TEST_F(PrPackageManagerTest, LongestMappingWinsAndFlatNamesStayUnique) {
    PrPackageManager package("/stage/");
    // Both sources match /site/img/x.gif. The longer one wins and gives pics/x.gif, while
    // /site/y.gif matches the shorter one and goes to a/.
    ASSERT_TRUE(package.addMapping("/site/", "a/"));
    ASSERT_TRUE(package.addMapping("/site/img/", "pics/"));
    package.AddDoc("/site/img/x.gif", false);
    package.AddDoc("/site/y.gif", false);
    package.AddDoc("/a/scene.wrl", true);
    package.AddDoc("/b/scene.wrl", true);
    package.AddDoc("/c/scene.wrl", true);
    package.setAllOutputNames();
    // Unmapped files land flat in the stage, so three scene.wrl from different folders would
    // collide. The first keeps its name and the later ones get 2 and 3 before the extension, in
    // the order they were added.
    const char* expected[] = {"/stage/pics/x.gif", "/stage/a/y.gif", "/stage/scene.wrl",
                              "/stage/scene2.wrl", "/stage/scene3.wrl"};
    int i = 0;
    for (PrDocument* d = package.GetFirstDoc(); d; d = package.GetNextDoc(), ++i)
        EXPECT_EQ(d->GetOutputName(), expected[i]);

    // A mapping of the same source gets the new target.
    EXPECT_TRUE(package.addMapping("/site/", "b/"));
    // The new target replaces the old one in place, so the count stays 2 and /site/img/ keeps
    // index 1. Lookup by source gives that index, or -1 when there is no such mapping.
    EXPECT_EQ(package.getNumMappings(), 2);
    EXPECT_EQ(package.getIthTo(0), "b/");
    EXPECT_EQ(package.findMappingUsingFrom("/site/img/"), 1);
    EXPECT_TRUE(package.removeMapping("/site/img/"));
    EXPECT_EQ(package.findMappingUsingFrom("/site/img/"), -1);
}

TEST_F(PrPackageManagerTest, MirroredStructureKeepsFoldersInsideTheStage) {
    PrPackageManager package("/stage");
    package.SetStagingStructure(PrPackageManager::Mirrored);
    package.AddDoc("/site/img/x.gif", false);
    package.AddDoc("/site/../../etc/y.gif", false);
    package.AddDoc("../../up/z.gif", false);
    package.setAllOutputNames();
    // A mirrored name repeats the input's folders below the stage. Dot-dot parts are resolved
    // first and stop at the top: /site/../../etc becomes /etc, and the leading ../../ of a
    // relative path falls away, which leaves up/z.gif.
    EXPECT_EQ(package.GetFirstDoc()->GetOutputName(), "/stage/site/img/x.gif");
    EXPECT_EQ(package.GetNextDoc()->GetOutputName(), "/stage/etc/y.gif");
    EXPECT_EQ(package.GetNextDoc()->GetOutputName(), "/stage/up/z.gif");
}

TEST_F(PrPackageManagerTest, MappingChecks) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        unsigned error;  // 0: valid
    };
    // The last column is the number of the expected message text. A trailing slash marks a folder,
    // and source and target must be of the same kind. Dot parts inside a target are refused, yet
    // "./" by itself is valid.
    const Case cases[] = {
        {"no source", "", "a/", 113},
        {"no target", "/site/", "", 114},
        {"absolute target", "/site/", "/abs/", 115},
        {"folder to file", "/site/", "a", 116},
        {"file to folder", "/site/a.gif", "a/", 117},
        {"climbing target", "/site/", "../x/", 118},
        {"dot part", "/site/", "a/./b/", 118},
        {"dot target", "/site/", "./", 0},
        {"colon in target", "/site/a.gif", "a:b", 119},
        {"backslash in target", "/site/a.gif", "a\\b", 119},
        {"star in source", "/si*te/a.gif", "b.gif", 120},
        {"valid file mapping", "/site/a.gif", "pics/b.gif", 0},
    };
    PrPackageManager package;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(package.isValidMapping(c.from, c.to, error), c.error == 0);
        EXPECT_EQ(error, c.error ? PrLibrary::loadString(c.error) : std::string());
        // addMapping has to reach the same verdict as isValidMapping, so a caller may add a pair
        // without checking it first.
        EXPECT_EQ(package.addMapping(c.from, c.to), c.error == 0);
    }
}

TEST_F(PrPackageManagerTest, GeneratedNamesAvoidUsedOutputs) {
    PrPackageManager package("/stage");
    // Asking for a name does not reserve it. It counts as used once a document has it as its
    // output name, which is why the test sets it before asking again.
    const std::string first = package.GenerateOutputName("/site/scene.wrl");
    EXPECT_EQ(first, "/stage/scene.wrl");
    package.AddDoc("/site/scene.wrl", true);
    package.GetFirstDoc()->SetOutputName(first);
    const std::string second = package.GenerateOutputName("/other/scene.wrl");
    EXPECT_NE(second, first);
    // The test leaves open what makes the second name unique and pins down its start and its
    // extension. Searching backwards from position 0 can match at the start alone.
    EXPECT_EQ(second.rfind("/stage/scene", 0), 0u);
    EXPECT_EQ(second.substr(second.size() - 4), ".wrl");
    EXPECT_TRUE(package.NameExists(first, PrPackageManager::Out));
    EXPECT_TRUE(package.NameExists("/site/scene.wrl", PrPackageManager::In));
    EXPECT_FALSE(package.NameExists(second, PrPackageManager::Out));
}

TEST_F(PrPackageManagerTest, FloatPrecisionIsClamped) {
    PrPackageManager package;
    // The starting value -1 is also the lower bound, and 8 is the upper one: 12 becomes 8, -5
    // becomes -1 and 3 passes through.
    EXPECT_EQ(package.GetFloatPrecision(), -1);
    package.SetFloatPrecision(12);
    EXPECT_EQ(package.GetFloatPrecision(), 8);
    package.SetFloatPrecision(-5);
    EXPECT_EQ(package.GetFloatPrecision(), -1);
    package.SetFloatPrecision(3);
    EXPECT_EQ(package.GetFloatPrecision(), 3);
}

TEST_F(PrPackageManagerTest, RelativeUrlsPointAtTheOutputs) {
    PrPackageManager package("/stage");
    package.addMapping("/p/img/", "pics/");
    package.AddDoc("/p/w.wrl", true);
    package.AddDoc("/p/img/a.gif", false);
    package.AddTrustedRef("/p/lib");
    package.setAllOutputNames();
    const PrDocument* w = package.GetFirstDoc();
    // The URL is resolved against the input folder /p, then written from output to output:
    // /p/img/a.gif goes to /stage/pics/a.gif and the world to /stage/w.wrl, which leaves
    // pics/a.gif. A fragment is carried over.
    EXPECT_EQ(package.GetRelativeUrl(w, "img/a.gif"), "pics/a.gif");
    EXPECT_EQ(package.GetRelativeUrl(w, "img/a.gif#frag"), "pics/a.gif#frag");
    EXPECT_EQ(package.GetRelativeUrl(w, "./img/../img/a.gif"), "pics/a.gif");
    // A remote URL, a path below a trusted reference, a file the package does not hold and an
    // empty URL come back as they were.
    EXPECT_EQ(package.GetRelativeUrl(w, "http://host/b.gif"), "http://host/b.gif");
    EXPECT_EQ(package.GetRelativeUrl(w, "lib/c.gif"), "lib/c.gif");
    EXPECT_EQ(package.GetRelativeUrl(w, "unknown.gif"), "unknown.gif");
    EXPECT_EQ(package.GetRelativeUrl(w, ""), "");
}

TEST_F(PrPackageManagerTest, FoldersAreMadeOrTheFailureThrown) {
    PrPackageManager::MkDirForDoc(dir.file("a/b/c/out.wrl"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("a/b/c")));
    // Folders that are already there are no failure. A plain file in the middle of the path is
    // one, and it throws.
    PrPackageManager::MkDirForDoc(dir.file("a/b/c/again.wrl"));
    dir.write("file", "x");
    EXPECT_THROW(PrPackageManager::MkDirForDoc(dir.file("file/sub/out.wrl")), PrException);
}
