/*
 * Checks what the media report produces: the file name cut from a URL, the text for an error code,
 * and the capability list. The report is given its state first, by setFileName or setMediaManager,
 * and its output is read back through getFileName or a log capture. Without a media manager it
 * logs a failure in place of the capabilities.
 */
#include <playercore/YpMediaReport.h>

#include <playerbase_testing/LogCapture.h>

#include <mediacore/MvManager.h>

#include <gtest/gtest.h>

#include <memory>

TEST(YpMediaReportTest, TheFileNameIsWhatFollowsTheLastSlash) {
    const struct {
        const char* name;
        const char* url;
        const char* fileName;
    } cases[] = {
        {"path", "sounds/door/clip.wav", "clip.wav"},
        {"full URL", "http://example.org/a/b.gif", "b.gif"},
        {"no slash", "clip.wav", "clip.wav"},
        {"folder", "sounds/door/", ""},
    };
    YpMediaReport report;
    EXPECT_EQ(report.getFileName(), "<no fileName>");
    // One report serves all cases, so each name must replace the one before; the folder case
    // leaves an empty name, not the placeholder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        report.setFileName(c.url);
        EXPECT_EQ(report.getFileName(), c.fileName);
    }
}

TEST(YpMediaReportTest, ErrorCodesBecomeTheirLines) {
    // Two codes share the COM line, and the last case stands for a code without a line of its own.
    const struct {
        int code;
        const char* line;
    } cases[] = {
        {516, "  Failed to open file.  Probable cause is file not found."},
        {676, "  Failed to render media.  Probable cause is unsupported format."},
        {678, "  Failed to initialize COM"},
        {1088, "  Failed to initialize COM"},
        {1077,
         "  Failed to read the header.  Probable cause is unsupported format or corrupted "
         "file."},
        {4242, "  Unknown error."},
    };
    LogCapture log;
    YpMediaReport report;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        report.reportError(c.code);
        EXPECT_NE(log.last().find(c.line), std::string::npos) << log.last();
    }
}

TEST(YpMediaReportTest, TheCapabilitiesAreTheMediaManagersOrTheirAbsence) {
    LogCapture log;
    YpMediaReport report;
    report.reportCapabilities();
    EXPECT_NE(log.last().find("Failed to get audio/video information"), std::string::npos);

    MvManager::useManualClocks(1);
    std::unique_ptr<MvManager> media(MvManager::createManager(nullptr));
    MvManager::useManualClocks(0);
    report.setMediaManager(media.get());
    const size_t before = log.count();
    report.reportCapabilities();
    ASSERT_EQ(log.count(), before + 7);
    std::string text;
    // The text joins everything captured, the failure line of the first report included, so the
    // searches below look for parts of the capability lines.
    for (const auto& line : log.lines()) text += line.second + "\n";
    EXPECT_NE(text.find("Decoder Library:\tnone version 0"), std::string::npos) << text;
    EXPECT_NE(text.find("Sound Library:\tlibsndfile version"), std::string::npos) << text;
    EXPECT_NE(text.find("MIDI capable:\tNo"), std::string::npos) << text;
}
