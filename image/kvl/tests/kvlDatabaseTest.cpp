/*
 * Checks the image format database: parsing its text, reporting mistakes, and finding entries by
 * name, file suffix or leading bytes. A test normally installs its own text and then does a
 * lookup, which is what triggers reading; diagnostics gather in the fixture's message list. A
 * loaded database stays until kvlShutdown, so a test using several texts shuts down between them.
 * The order in which entries are listed is that of table slots, not of the file, so tests avoid
 * depending on file order.
 */
#include <kvl/kvlDatabase.h>
#include <kvl/kvlFormat.h>

#include "kvlTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using kvltest::DatabaseTest;

namespace {

// The cookie starts at 0 and carries the position from one call to the next until null ends the
// walk.
std::vector<std::string> entryNames() {
    std::vector<std::string> names;
    int32_t cookie = 0;
    while (kvlDatabase* e = kvlDatabase::findNext(cookie)) names.push_back(e->getName());
    return names;
}

// Builds a four-line entry with every attribute the parser would otherwise warn about, so messages
// in a test come from what it adds. Extra text goes after the fourth line and must bring its own
// newline.
std::string entry(const std::string& name, const std::string& extra = "") {
    return "format " + name + "\n description \"" + name + " images\"\n dso lib" + name +
           ".so\n subsystem test\n" + extra;
}

// Identification from 16 bytes of memory starting with `head`.
kvlDatabase* identify(const std::vector<unsigned char>& head) {
    std::vector<unsigned char> bytes(head);
    // Zero padding keeps the input above the twelve-byte minimum for memory identification.
    // Offsets past 15 stay unreadable, which the uchar(20) case relies on.
    bytes.resize(16, 0);
    return kvlDatabase::findByMagic(bytes.data(), int32_t(bytes.size()));
}

class kvlDatabaseTest : public DatabaseTest {};

}  // namespace

// A carriage return does not count as white space. "format PNG" is ten characters long, so the
// caret stands under the eleventh, the carriage return itself.
TEST_F(kvlDatabaseTest, CarriageReturnOnFirstLineIsAParseErrorAndLeavesNoEntries) {
    useDatabase("format PNG\r\n description \"PNG\"\n dso libimagepng.so\n");
    EXPECT_TRUE(entryNames().empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].severity, kvlSevError);
    EXPECT_EQ(messages[0].text,
              "parse error in format database file, line 1:\nformat PNG\r\n          ^");
}

TEST_F(kvlDatabaseTest, ErrorKeepsEarlierEntriesAndPointsAtTheToken) {
    useDatabase(entry("good") + "format\tb\n");
    EXPECT_EQ(entryNames(), std::vector<std::string>{"good"});
    ASSERT_EQ(messages.size(), 1u);
    // A tab stays a tab in the caret line, so that the caret lines up.
    EXPECT_EQ(messages[0].text,
              "parse error in format database file, line 5:\nformat\tb\n      \t^");
}

TEST_F(kvlDatabaseTest, WordsNeedTwoCharactersAndKeywordsAreCaseSensitive) {
    // The first two cases differ only in name length, one character against two. The last shows
    // that a word may begin with a dot and contain digits and underscores.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"format a dso libx.so subsystem ss description \"d\"\n", false},
        {"format ab dso libx.so subsystem ss description \"d\"\n", true},
        {"FORMAT ab\n", false},
        {"format .x_9 dso libx.so subsystem ss description \"d\"\n", true},
    };
    for (const Case& c : cases) {
        // Without the shutdown, the text of the previous case would still be loaded; without
        // clearing the list, its messages would satisfy saw().
        kvlShutdown();
        messages.clear();
        useDatabase(c.text);
        EXPECT_EQ(entryNames().size(), c.ok ? 1u : 0u) << c.text;
        EXPECT_EQ(saw("parse error"), !c.ok) << c.text;
    }
}

// An entry without a DSO name is removed, while other gaps are filled in: the description from the
// format name, the subsystem with "unknown", and the access mode with 2.
TEST_F(kvlDatabaseTest, MissingAttributesAreReportedAndFilledOrRemoved) {
    std::string path = useDatabase(
        "format nodso description \"x\" subsystem ss\n"
        "format bare dso libbare.so\n");
    EXPECT_EQ(kvlDatabase::findByFormatName("nodso"), nullptr);
    // Upper case on purpose: format names are found whatever their case.
    kvlDatabase* bare = kvlDatabase::findByFormatName("BARE");
    ASSERT_NE(bare, nullptr);
    EXPECT_STREQ(bare->getDescription(), "bare");
    EXPECT_STREQ(bare->getInstSubsystem(), "unknown");
    EXPECT_EQ(bare->getAccessMode(), 2);
    EXPECT_TRUE(saw(path + " missing required DSO name for nodso"));
    EXPECT_TRUE(saw("nodso format removed from format database"));
    EXPECT_TRUE(saw(path + " missing description for bare"));
    EXPECT_TRUE(saw(path + " missing inst sub-system name for bare"));
    // Missing attributes are warnings, unlike parse errors, which are reported with kvlSevError.
    for (const auto& m : messages) EXPECT_EQ(m.severity, kvlSevWarning) << m.text;
}

TEST_F(kvlDatabaseTest, AttributesGivenTwiceKeepTheLaterAndDuplicateNamesBothStay) {
    useDatabase(entry("twin", " access readonly\n access writeonly\n suffixes .a, \"b c\"\n") +
                entry("twin"));
    EXPECT_EQ(entryNames().size(), 2u);
    kvlDatabase* found = kvlDatabase::findByFormatName("twin");
    ASSERT_NE(found, nullptr);
    int32_t cookie = 0;
    kvlDatabase* first = kvlDatabase::findNext(cookie);
    kvlDatabase* second = kvlDatabase::findNext(cookie);
    // The two entries share a name and their slot order is not given, so the one under test is
    // recognised by its suffixes.
    kvlDatabase* withSuffixes = first->getSuffixes().empty() ? second : first;
    // Mode 1 comes from the later writeonly line, which replaces readonly. The suffix list takes
    // bare words as well as quoted ones with spaces.
    EXPECT_EQ(withSuffixes->getAccessMode(), 1);
    EXPECT_EQ(withSuffixes->getSuffixes(), (std::vector<std::string>{".a", "b c"}));
    EXPECT_TRUE(withSuffixes->accessModeIsSupported(1));
    EXPECT_FALSE(withSuffixes->accessModeIsSupported(2));
}

TEST_F(kvlDatabaseTest, SuffixMustEndALongerNameExactly) {
    useDatabase(entry("PNG", " suffixes .png, .PNG\n"));
    kvlDatabase* png = kvlDatabase::findByFormatName("png");
    ASSERT_NE(png, nullptr);
    // The first suffix listed is the default.
    EXPECT_STREQ(png->getDefaultSuffix(), ".png");
    // The name must have something before the suffix, so ".png" alone finds nothing.
    EXPECT_EQ(kvlDatabase::findByFileName(".png", 0), nullptr);
    EXPECT_EQ(kvlDatabase::findByFileName("a.png", 0), png);
    EXPECT_EQ(kvlDatabase::findByFileName("dir/A.PNG", 0), png);
    // Suffixes, unlike format names, are compared with case: ".png" and ".PNG" are both listed,
    // ".Png" is not.
    EXPECT_EQ(kvlDatabase::findByFileName("a.Png", 0), nullptr);
}

TEST_F(kvlDatabaseTest, SkippingEntriesWithMatchExpressions) {
    useDatabase(entry("magic", " suffixes .img\n match uchar(0) == 1\n"));
    EXPECT_NE(kvlDatabase::findByFileName("x.img", 0), nullptr);
    // A non-zero second argument passes over entries that have a match expression, leaving them to
    // be identified by content.
    EXPECT_EQ(kvlDatabase::findByFileName("x.img", 1), nullptr);
}

TEST_F(kvlDatabaseTest, FirstEntryInSlotOrderWinsWhateverTheFileOrder) {
    const std::string a = entry("alpha", " match uchar(0) == 7\n");
    const std::string b = entry("beta", " match uchar(0) == 7\n");
    useDatabase(a + b);
    // Both entries match a first byte of 7, so the result depends on which slot comes first.
    // Reversing the text must change neither that slot order nor the winner.
    std::string first = entryNames().front();
    ASSERT_NE(identify({7}), nullptr);
    EXPECT_EQ(identify({7})->getName(), first);
    kvlShutdown();
    useDatabase(b + a);
    EXPECT_EQ(entryNames().front(), first);
    EXPECT_EQ(identify({7})->getName(), first);
}

TEST_F(kvlDatabaseTest, MatchExpressions) {
    // Multi-byte reads take the most significant byte first: ff fe is 65534 as ushort and -2 as
    // short. Ordering is signed, so 80 00 00 00 is not above 0, yet it equals 0x80000000. && binds
    // tighter than ||: with bytes 1 and 0, the form without brackets holds through its first term,
    // and the bracketed one fails on the second byte.
    struct Case {
        const char* match;
        std::vector<unsigned char> bytes;
        bool expected;
    } cases[] = {
        {"uchar(0) > 0x7f", {0x80}, true},
        {"uint(0) > 0", {0x80, 0, 0, 0}, false},  // ordering is signed 32-bit
        {"ulong(0) == 0x80000000", {0x80, 0, 0, 0}, true},
        {"char(1) == -2", {0, 0xfe}, true},
        {"char(1) < 0", {0, 0xfe}, true},
        {"short(0) == -2", {0xff, 0xfe}, true},
        {"ushort(0) == 65534", {0xff, 0xfe}, true},
        {"int(0) == -1", {0xff, 0xff, 0xff, 0xff}, true},
        {"uchar(0) == 010", {8}, true},  // a leading 0 is octal
        {"uchar(0) >= 3 && uchar(0) <= 3", {3}, true},
        {"string(1, 3) == \"PNG\" && uchar(0) == 0x89", {0x89, 'P', 'N', 'G'}, true},
        {"string(1, 3) == \"PNG\"", {0x89, 'P', 'N', 'X'}, false},
        {"\"AB\" == string(0, 2)", {'A', 'B'}, true},
        {"uchar(0) == 1 || uchar(0) == 2 && uchar(1) == 9", {1, 0}, true},
        {"(uchar(0) == 1 || uchar(0) == 2) && uchar(1) == 9", {1, 0}, false},
        {"uchar(20) == 0", {0}, false},  // needs more than the 16 bytes given
        {"uchar(0) == 5 !=\n", {5}, false},
    };
    for (const Case& c : cases) {
        kvlShutdown();
        messages.clear();
        useDatabase(entry("fmt", std::string(" match ") + c.match + "\n"));
        if (std::string(c.match).find("!=") != std::string::npos) {
            // "!=" wins over a comment only when it ends the line; here it
            // follows a complete comparison.
            EXPECT_TRUE(entryNames().empty()) << c.match;
            EXPECT_TRUE(saw("parse error")) << c.match;
            continue;
        }
        // The streamed messages[0] is evaluated only when the check fails, that is, when the list
        // has an element.
        EXPECT_TRUE(messages.empty()) << c.match << ": " << messages[0].text;
        EXPECT_EQ(identify(c.bytes) != nullptr, c.expected) << c.match;
    }
}

TEST_F(kvlDatabaseTest, CommentsQuotedTextAndNotEqualAtLineEnd) {
    // An exclamation mark starts a comment that runs to the end of the line, but "!=" as the last
    // thing on a line is the operator, with its operand on the next line.
    useDatabase(
        "! leading comment\nformat ne ! trailing comment\n"
        " description \"two\nlines \\\" quoted\" dso libne.so subsystem ss\n"
        " match uchar(0) !=\n 4\n");
    kvlDatabase* e = kvlDatabase::findByFormatName("ne");
    ASSERT_NE(e, nullptr) << (messages.empty() ? "" : messages[0].text);
    // Quoted text keeps its line break, and an escaped quote keeps its backslash.
    EXPECT_STREQ(e->getDescription(), "two\nlines \\\" quoted");
    // The expression is "not 4", so a first byte of 5 matches and 4 does not.
    EXPECT_NE(identify({5}), nullptr);
    EXPECT_EQ(identify({4}), nullptr);
}

TEST_F(kvlDatabaseTest, DeepNestingEndsInStackOverflowNotACrash) {
    // The brackets are never closed, but the nesting exhausts the parser's stack long before the
    // end of the text, and that is the error reported.
    useDatabase(entry("deep", " match " + std::string(12000, '(') + "uchar(0) == 1\n"));
    EXPECT_TRUE(entryNames().empty());
    EXPECT_TRUE(saw("parser stack overflow in format database file")) << allMessages();
}

TEST_F(kvlDatabaseTest, MemoryIdentificationNeedsTwelveBytes) {
    useDatabase(entry("tiny", " match uchar(0) == 1\n"));
    unsigned char bytes[12] = {1};
    // The expression itself needs one byte; the minimum of twelve applies before any entry is
    // tried. The array holds twelve, so the count of 11 merely hides the last.
    EXPECT_EQ(kvlDatabase::findByMagic(bytes, 11), nullptr);
    EXPECT_TRUE(saw("YpImage::knownFormat need more data to determine type"));
    EXPECT_NE(kvlDatabase::findByMagic(bytes, 12), nullptr);
}

TEST_F(kvlDatabaseTest, DescriptorIdentificationWithAShortFile) {
    useDatabase(entry("brief", " match uchar(0) == 1\n") +
                entry("lengthy", " match uchar(30) == 1\n"));
    // The explicit length makes the file exactly two bytes long. Offset 30 cannot be read, which
    // rules out "lengthy" but must not keep "brief" from being found.
    std::string path = dir.write("two.bin", std::string("\x01\x02", 2));
    int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    kvlDatabase* e = kvlDatabase::findByMagic(fd);
    ASSERT_NE(e, nullptr) << allMessages();
    EXPECT_STREQ(e->getName(), "brief");
    // The short read is reported even though identification succeeds.
    EXPECT_TRUE(saw("Read did not return enough characters."));
    ::close(fd);
}

TEST_F(kvlDatabaseTest, MissingDatabaseIsReportedOnceUntilShutdown) {
    std::string path = dir.file("absent");
    setenv("QUIM_DATABASE", path.c_str(), 1);
    EXPECT_EQ(kvlDatabase::findByFormatName("PNG"), nullptr);
    // The failure is remembered, so a second lookup stays silent. Shutdown forgets it, and the
    // next lookup tries and reports again.
    EXPECT_EQ(kvlDatabase::findByFileName("a.png", 0), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Couldn't open file format database " + path + ":\n\t" + std::strerror(ENOENT));
    kvlShutdown();
    kvlDatabase::findByFormatName("PNG");
    EXPECT_EQ(messages.size(), 2u);
}

// No text is installed here, so the lookups need the database that belongs to the library.
TEST_F(kvlDatabaseTest, InstalledDatabaseSitsBesideTheLibrary) {
    kvlDatabase* png = kvlDatabase::findByFormatName("PNG");
    ASSERT_NE(png, nullptr);
    EXPECT_STREQ(png->getDsoName(), "libimagepng.so");
    EXPECT_STREQ(png->getDefaultSuffix(), ".png");
    EXPECT_NE(kvlDatabase::findByFormatName("GZIP"), nullptr);
    // Only the end of the name counts: ".gz" decides, not the ".wrl" before it.
    EXPECT_EQ(kvlDatabase::findByFileName("world.wrl.gz", 0),
              kvlDatabase::findByFormatName("GZIP"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(kvlDatabaseTest, IncludesResolveAgainstTheIncludingFile) {
    // "../other" is written relative to sub/, the directory of the file that includes it. "after"
    // shows that reading goes on in that file once the include ends.
    dir.write("sub/more", entry("inner") + "#include \"../other\"\n" + entry("after"));
    dir.write("other", entry("other"));
    // Covers the accepted spellings: a space after #, angle brackets, quotes and a bare word. An
    // include without a name and one of an absent file are reported, and "last" must still be
    // read.
    useDatabase(entry("outer") + "# include <sub/more>\n" + "#include\n" + "#include missing\n" +
                entry("last"));
    // Reading from elsewhere must not change where includes are found.
    std::string cwd = std::filesystem::current_path();
    // The directory has to change before entryNames, since that call is what reads the files. It
    // is restored before the checks for the sake of later tests.
    std::filesystem::current_path("/");
    std::vector<std::string> names = entryNames();
    std::filesystem::current_path(cwd);
    // Sorted because the table lists entries in slot order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"after", "inner", "last", "other", "outer"}));
    EXPECT_TRUE(saw("Malformed include statement in format database"));
    EXPECT_TRUE(saw("Couldn't open file format database include file: " + dir.file("missing") +
                    "\n\t" + std::strerror(ENOENT)));
}

TEST_F(kvlDatabaseTest, NineDeepIncludesStopAtTheEighth) {
    for (int level = 1; level <= 9; ++level) {
        std::string text = entry("level" + std::to_string(level));
        // Each tail entry follows its include line, so it is read only after the deeper file has
        // been dealt with. The ninth file has neither.
        if (level < 9)
            text += "#include inc" + std::to_string(level + 1) + "\n" +
                    entry("tail" + std::to_string(level));
        dir.write("inc" + std::to_string(level), text);
    }
    useDatabase("#include inc1\n");
    std::vector<std::string> names = entryNames();
    // Files 1 to 8 are read and give 8 * 2 = 16 entries. The include of the ninth is refused, yet
    // file 8 continues, which is why tail8 exists.
    EXPECT_EQ(names.size(), 16u);  // level1..8 and tail1..8
    EXPECT_EQ(kvlDatabase::findByFormatName("level9"), nullptr);
    EXPECT_NE(kvlDatabase::findByFormatName("tail8"), nullptr);
    int tooDeep = 0;
    for (const auto& m : messages)
        tooDeep += m.text == "Include files nested too deep in format database";
    EXPECT_EQ(tooDeep, 1);
}

TEST_F(kvlDatabaseTest, ManyEntriesGrowTheTableAndStayFindable) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += entry("fmt" + std::to_string(i));
    // These forty lack a DSO name and are removed after being parsed, so 300 of 340 remain. The
    // removals must not break lookup of the others in the grown table.
    for (int i = 0; i < 40; ++i)
        text += "format gone" + std::to_string(i) + " description \"g\" subsystem ss\n";
    useDatabase(text);
    EXPECT_EQ(entryNames().size(), 300u);
    for (int i = 0; i < 300; ++i)
        EXPECT_NE(kvlDatabase::findByFormatName(("FMT" + std::to_string(i)).c_str()), nullptr) << i;
}
