#include <app/KxShellText.h>
#include <gtest/gtest.h>
#include <testsupport/ScratchDir.h>

#include <dirent.h>

#include <string>

namespace {

TEST(KxShellTextTest, AssetCountTakesOnlyTheFirstPercentD) {
    struct Case {
        const char* name;
        std::string format;
        long count;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", "Assets: %d", 7, "Assets: 7"},
        {"count longer than five digits", "%d", 12345678901L, "12345678901"},
        {"other conversions stay text", "%s %n %d %x", 3, "%s %n 3 %x"},
        {"second %d stays text", "%d of %d", 2, "2 of %d"},
        {"trailing percent", "Assets %", 1, "Assets %"},
        {"no conversion", "Assets", 4, "Assets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kxFormatAssetCount(c.format, c.count), c.expected);
    }
}

TEST(KxShellTextTest, FeedbackPageEscapesNameAndReport) {
    EXPECT_EQ(kxEncodeFeedbackReport("Nimbra Velora 1.0\r\n\"x\"/é"),
              "Nimbra%20Velora%201.0%0d%0a\"x\"%2f%c3%a9");
    const std::string page =
        kxFeedbackPage("https://feedback.example/form", "Ann \"Q\" <b>", "say \"hi\"");
    EXPECT_EQ(page,
              "<HTML><HEAD>\n<meta http-equiv=\"refresh\" content=\"0; "
              "url=https://feedback.example/form?name=Ann+&quot;Q&quot;+&lt;b&gt;"
              "&sysinfo=say%20&quot;hi&quot;&os=Linux\">\n</HEAD></HTML>\n");
}

TEST(KxShellTextTest, FeedbackPageReplacesEarlierOnesInItsOwnFile) {
    testsupport::ScratchDir dir{"velora-feedback"};
    dir.write("vlrfeedback_old.htm", "old");
    dir.write("other.htm", "keep");
    const std::string path = kxWriteFeedbackPage(dir.path(), "<HTML></HTML>\n");
    ASSERT_FALSE(path.empty());
    const std::string name = path.substr(path.find_last_of('/') + 1);
    EXPECT_EQ(name.compare(0, 12, "vlrfeedback_"), 0) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".htm");
    EXPECT_EQ(dir.read(name), "<HTML></HTML>\n");
    int pages = 0;
    if (DIR* d = opendir(dir.path().c_str())) {
        while (dirent* e = readdir(d))
            pages += std::string(e->d_name).rfind("vlrfeedback_", 0) == 0;
        closedir(d);
    }
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(dir.read("other.htm"), "keep");
    EXPECT_EQ(kxWriteFeedbackPage(dir.file("missing"), "x"), "");
}

}  // namespace
