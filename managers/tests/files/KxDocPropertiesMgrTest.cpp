/*
 * Checks how KxDocPropertiesMgr writes, reads and skips its block of document properties, and how
 * it fills HTML embed templates. The fixture joins the manager to a recording frame, a recording
 * meter and a colour of its own, so a test can set what the manager reads and see what it writes
 * back. The block is plain text of "Key: value" lines closed by a line of #####, with the meter
 * adding its own line before the end. The embed tests either write small templates into a scratch
 * directory or use the ones in the real data directory.
 */
#include "FileMessages.h"

#include <framework/KxChildFrameServices.h>
#include <framework/KxDownloadMeterServices.h>
#include <framework/KxMetaMgr.h>
#include <gtest/gtest.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <platformui_testing/Harness.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/StreamCapture.h>
#include <testsupport/TestPaths.h>

#include <string>
#include <vector>

namespace {

// Records what the properties tell the child frame.
struct RecordingFrame : KxChildFrameServices {
    // Each number differs from the others, so a key saved from the wrong getter changes the text
    // that BlockRoundTripsEveryValue compares.
    int views = 2, iv = 30, ov = 40, ih = 50, oh = 60;
    bool preview = true, wiring = false;
    int getViews() const override { return views; }
    void setViews(int v) override { views = v; }
    int getInnerVerticalSplit() const override { return iv; }
    void setInnerVerticalSplit(int v) override { iv = v; }
    int getOuterVerticalSplit() const override { return ov; }
    void setOuterVerticalSplit(int v) override { ov = v; }
    int getInnerHorizontalSplit() const override { return ih; }
    void setInnerHorizontalSplit(int v) override { ih = v; }
    int getOuterHorizontalSplit() const override { return oh; }
    void setOuterHorizontalSplit(int v) override { oh = v; }
    bool isPreviewBelow() const override { return preview; }
    void setPreviewBelow(bool b) override { preview = b; }
    bool isWiringBelow() const override { return wiring; }
    void setWiringBelow(bool b) override { wiring = b; }
};

struct RecordingMeter : KxDownloadMeterServices {
    std::string speed = "28800";
    std::vector<std::string> calls;
    void setUnpublishedSize(unsigned long size, bool) override {
        calls.push_back("unpublished " + std::to_string(size));
    }
    void setOptimizationRatio(float, bool) override { calls.push_back("optimization"); }
    void setCompressionRatio(float, bool) override { calls.push_back("compression"); }
    void recompute() override { calls.push_back("recompute"); }
    bool saveDocProperties(std::string& text) override {
        // The newline comes first and none follows, because the text so far stops right after the
        // ##### that closes FallbackHtml. The manager's own "\n#####\n" then ends this line and
        // the block.
        text += "\nSpeedValue: " + speed;
        return true;
    }
    bool loadDocProperty(const std::string& key, std::string& text, int& handled) override {
        // The key arrives with its colon. A key that is not ours leaves handled at 0 and still
        // returns true, so false is kept for a SpeedValue whose token cannot be read.
        handled = key == "SpeedValue:";
        return !handled || KxDocPropertiesMgr::getToken(text, speed, 0);
    }
    bool resetDocProperties() override {
        speed = "0";
        return true;
    }
    unsigned getSpeed() const override { return 0; }
    void setSpeed(unsigned) override {}
    std::string estimateFile(const std::string&) override { return ""; }
};

class KxDocPropertiesMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        files->init();
        props->setChildFrame(&frame);
        props->setDownloadMeter(&meter);
        // The manager reaches the background colour only through these two callbacks, so sky shows
        // whatever a load stores there.
        props->setBackgroundColorAccess([this] { return sky; },
                                        [this](const SbColor& c) { sky = c; });
        props->setDataDir(NIMBRA_DATA_DIR);
        // The sniffers are static and outlive the fixture's manager. They are cleared before and
        // after each test so that templates from one data directory do not reach a test that uses
        // another.
        KxDocPropertiesMgr::clearSniffers();
    }
    void TearDown() override { KxDocPropertiesMgr::clearSniffers(); }

    // Members are initialised in this order, so meta exists before its address goes to the two
    // managers.
    KxMetaMgr meta;
    KxFileMgr* files = new KxFileMgr(&meta);
    KxDocPropertiesMgr* props = new KxDocPropertiesMgr(&meta);
    RecordingFrame frame;
    RecordingMeter meter;
    SbColor sky{0.2f, 0.4f, 0.6f};
};

TEST_F(KxDocPropertiesMgrTest, BlockRoundTripsEveryValue) {
    ASSERT_TRUE(props->newDocProperties());
    // Set after newDocProperties, since a reset of the meter would put "0" here.
    meter.speed = "28800";
    EXPECT_EQ(props->getWidth(), 200u);
    EXPECT_EQ(props->getHeight(), 150u);
    ASSERT_TRUE(files->setPublishFile("/srv/www/world.wrl"));
    files->setCompressed(false);
    // The space in the file name needs the backquotes of the saved form. The green part 0.5
    // becomes 0.5 * 255 = 127.5, rounded to 128, which is the 80 in #ff8000.
    props->setFallback(3, "/srv/img/fall back.gif", "<b>no player</b>", SbColor(1, 0.5f, 0));
    std::string text;
    ASSERT_TRUE(props->saveDocProperties(text));
    EXPECT_EQ(text,
              "\nViews: 2\nInnerVerticalSplit: 30\nOuterVerticalSplit: 40\n"
              "InnerHorizontalSplit: 50\nOuterHorizontalSplit: 60\nPreviewBelow: 1\n"
              "WiringBelow: 0\nPublishFile: `/srv/www/world.wrl`\nCompressed: 0\nWidth: 200\n"
              "Height: 150\nFallbackOption: 3\nFallbackFile: `/srv/img/fall back.gif`\n"
              "FallbackColor: #ff8000\nFallbackHtml: #####\n<b>no player</b>\n#####\n"
              "SpeedValue: 28800\n#####\n");

    KxMetaMgr otherMeta;
    auto* otherFiles = new KxFileMgr(&otherMeta);
    auto* other = new KxDocPropertiesMgr(&otherMeta);
    otherFiles->init();
    RecordingFrame otherFrame{};
    // Zeroed so that the 2 and 30 expected below can only have come from the block.
    otherFrame.views = otherFrame.iv = 0;
    RecordingMeter otherMeter;
    other->setChildFrame(&otherFrame);
    other->setDownloadMeter(&otherMeter);
    // Loading takes the block off the front of the string, up to and including its closing line,
    // and must leave what follows for the next reader.
    std::string rest = text + "next section";
    ASSERT_TRUE(other->loadDocProperties(rest, 25));
    EXPECT_EQ(rest, "next section");
    EXPECT_EQ(otherFrame.views, 2);
    EXPECT_EQ(otherFrame.iv, 30);
    EXPECT_EQ(otherFiles->getPublishFile(), "/srv/www/world.wrl");
    // Only the publish file is in the block; the directory is derived from it and ends in a slash.
    EXPECT_EQ(otherFiles->getPubDir(), "/srv/www/");
    EXPECT_FALSE(otherFiles->isCompressed());
    EXPECT_EQ(other->getFallbackOption(), 3);
    EXPECT_EQ(other->getFallbackFile(), "/srv/img/fall back.gif");
    // The HTML comes back with a newline it did not have when set, because the line break before
    // the closing ##### counts as part of the HTML.
    EXPECT_EQ(other->getFallbackHtml(), "<b>no player</b>\n");
    // The colour passes through eight bits per part, so 0.5 returns as 128/255.
    EXPECT_EQ(other->getClearColor(), SbColor(1, 128.0f / 255.0f, 0));
    EXPECT_EQ(otherMeter.speed, "28800");
}

TEST_F(KxDocPropertiesMgrTest, LoadingOddBlocks) {
    // The html and compressed columns are compared only in rows whose ok is true; a failed load
    // promises nothing about the values.
    struct Case {
        const char* name;
        std::string text;
        long version;
        bool ok;
        std::string html;
        bool compressed;
    };
    // In the first row the first ##### opens the HTML, the second closes it and the third closes
    // the block. An unknown key is skipped with its line, or with its whole ##### section, and
    // reading goes on: the Compressed: 0 after Notes still counts. The rows share one manager, so
    // each load must also start from the defaults; the second row expects empty HTML although the
    // first one left "\n".
    const Case cases[] = {
        {"empty fallback HTML", "FallbackHtml: #####\n\n#####\n#####\n", 25, true, "\n", true},
        {"unknown one-line key", "Shiny: 3 4\nCompressed: 2\n#####\n", 25, true, "", true},
        {"unknown block key", "Notes: #####\nline\n#####\nCompressed: 0\n#####\n", 25, true, "",
         false},
        {"key without colon", "Width 3\n#####\n", 25, false, "", true},
        {"HTML without its marker", "FallbackHtml: x\n", 25, false, "", true},
        {"HTML not closed", "FallbackHtml: #####\nabc", 25, false, "abc", true},
        {"missing value", "Width:", 25, false, "", true},
        {"empty text", "", 25, true, "", true},
        {"numbers out of range", "Width: 99999999999999999999\nHeight: -5\n#####\n", 25, true, "",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        EXPECT_EQ(props->loadDocProperties(text, c.version), c.ok);
        if (c.ok) {
            // The limit is the largest 32-bit int. The test for the upper end also catches the
            // negative height: -5 stored unchanged as unsigned would be 4294967291.
            EXPECT_LE(props->getWidth(), 2147483647u);
            EXPECT_LE(props->getHeight(), 2147483647u);
            EXPECT_EQ(props->getFallbackHtml(), c.html);
            EXPECT_EQ(files->isCompressed(), c.compressed);
        }
    }
}

TEST_F(KxDocPropertiesMgrTest, OldFilesTakeTheBackgroundColour) {
    std::string old = "FallbackColor: #000000\n#####\n";
    // Below version 19 the stored colour is ignored and the current background is used, so the
    // #000000 in the block has no effect.
    ASSERT_TRUE(props->loadDocProperties(old, 18));
    EXPECT_EQ(props->getClearColor(), SbColor(0.2f, 0.4f, 0.6f));
    std::string current = "FallbackColor: #000000\n#####\n";
    // From version 19 on the stored colour counts, and it is also written through to the
    // background, as sky shows.
    ASSERT_TRUE(props->loadDocProperties(current, 19));
    EXPECT_EQ(props->getClearColor(), SbColor(0, 0, 0));
    EXPECT_EQ(sky, SbColor(0, 0, 0));
}

TEST_F(KxDocPropertiesMgrTest, SkipRemovesTheWholeBlock) {
    std::string text;
    // The HTML has a line that begins with # and a ##### in the middle of a line. Neither may be
    // taken for the end of a section, or part of the block would be left behind.
    props->setFallback(3, "", "a\n#b ##### c\n", SbColor(0, 0, 0));
    ASSERT_TRUE(props->saveDocProperties(text));
    text += "rest #####\n";
    ASSERT_TRUE(props->skipDocProperties(text));
    EXPECT_EQ(text, "rest #####\n");
    // Without a closing ##### the end of the block is unknown, so skipping reports failure.
    std::string cut = "Width: 3\n";
    EXPECT_FALSE(props->skipDocProperties(cut));
}

TEST_F(KxDocPropertiesMgrTest, EmbedTextFillsTheTemplate) {
    testsupport::ScratchDir data("kxdocprops-sniffers");
    // $$ gives a single $, while $Z and the lower-case $w give nothing, so letter case matters. $V
    // is the world's name without its directory. The 3000 letters must come through uncut, and the
    // last line, written here without a newline, gets one in the output.
    data.write("sniffers/NoType.stl",
               "$W x $H\n[$$][$Z][$w][$V][$C]\n" + std::string(3000, 'L') + "\n$F|$B");
    data.write("sniffers/Type.stl", "fonts $W\n");
    props->setDataDir(data.path());
    props->newDocProperties();
    props->setFallback(0, "/srv/img/f.gif", "", SbColor(1, 1, 1));

    // Capturing starts before the page is generated, because the message about each added value
    // goes to stderr.
    testsupport::StreamCapture err(stderr);
    std::string text = props->generateHtmlEmbed("/srv/www/world.wrl");
    // Option 0 stands for a plain table in the fallback colour. It holds no quotes, so $F and $B
    // give the same text here.
    const std::string table =
        "&nbsp;<CENTER><TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=200 HEIGHT=150 "
        "BGCOLOR=#ffffff><TR><TD>&nbsp;</TD></TR></TABLE></CENTER>&nbsp;";
    EXPECT_EQ(text, "200 x 150\n[$][][][world.wrl][#ffffff]\n" + std::string(3000, 'L') + "\n" +
                        table + "|" + table + "\n");
    EXPECT_NE(err.text().find("Adding \"200\" to sniffer"), std::string::npos);

    struct Case {
        const char* name;
        int option;
        std::string html;
        std::string world;
        std::string f, b;
    };
    // $F and $B differ in quoting: both put a backslash before an apostrophe and turn a newline
    // into a space, but $B also doubles each double quote. So a'b" and a newline become a\'b" and
    // a space in $F, and a\'b"" and a space in $B. The image is written as a full file URL when
    // the world has a directory, and as a bare name when it has none.
    const Case cases[] = {
        {"image, world with directory", 2, "", "/srv/www/world.wrl",
         "<IMG SRC=\"file:///srv/img/f.gif\" WIDTH=200 HEIGHT=150>",
         "<IMG SRC=\"\"file:///srv/img/f.gif\"\" WIDTH=200 HEIGHT=150>"},
        {"image, bare world name", 2, "", "world.wrl", "<IMG SRC=\"f.gif\" WIDTH=200 HEIGHT=150>",
         "<IMG SRC=\"\"f.gif\"\" WIDTH=200 HEIGHT=150>"},
        {"HTML", 3, "a'b\"\n", "w.wrl", "a\\'b\" ", "a\\'b\"\" "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        props->setFallback(c.option, "/srv/img/f.gif", c.html, SbColor(1, 1, 1));
        const std::string out = props->generateHtmlEmbed(c.world);
        // The template's last line is "$F|$B", so $F lies between the last newline before the bar
        // and the bar itself.
        const std::size_t bar = out.rfind('|');
        const std::size_t start = out.rfind('\n', bar) + 1;
        EXPECT_EQ(out.substr(start, bar - start), c.f);
        // The 2 takes off the bar and the final newline: in "x\nab|cd\n" the size is 8 and the bar
        // is at 4, which leaves 8 - 4 - 2 = 2 characters, "cd".
        EXPECT_EQ(out.substr(bar + 1, out.size() - bar - 2), c.b);
    }

    // A document using client-side fonts takes the other template.
    props->setClientSideFontsQuery([] { return true; });
    EXPECT_EQ(props->generateHtmlEmbed("w.wrl"), "fonts 200\n");
}

TEST_F(KxDocPropertiesMgrTest, SamplePagesUseEveryEscape) {
    props->newDocProperties();
    for (bool fonts : {false, true}) {
        SCOPED_TRACE(fonts ? "Type" : "NoType");
        props->setClientSideFontsQuery([fonts] { return fonts; });
        const std::string page = props->generateHtmlEmbed("/srv/www/world.wrl");
        // A literal $W must reach the page, which needs the $$ escape, as a bare $W would have
        // become 200. The fallback has to appear inside a single-quoted string, inside a
        // double-quoted one and as plain HTML.
        for (const char* piece :
             {"$W x $H", "WIDTH=200 HEIGHT=150", "SRC=\"world.wrl\"", "BGCOLOR=\"#000000\"",
              "write('&nbsp;<CENTER>", "write(\"&nbsp;<CENTER>", "<NOSCRIPT>&nbsp;<CENTER>"})
            EXPECT_NE(page.find(piece), std::string::npos) << piece;
        EXPECT_EQ(page.find("FONTS=") != std::string::npos, fonts);
    }
}

TEST_F(KxDocPropertiesMgrTest, MissingTemplateIsReportedAndGivesNothing) {
    FileMessages messages;
    plat::ui::testing::Harness harness;
    // The answer is queued before generateHtmlEmbed runs, because the message is shown during that
    // call.
    harness.prompts().expect({"file", 29}).answer(plat::ui::IDOK);
    testsupport::ScratchDir empty("kxdocprops-none");
    props->setDataDir(empty.path());
    EXPECT_EQ(props->generateHtmlEmbed("w.wrl"), "");
    // One prompt and no more: the missing template is reported a single time.
    EXPECT_EQ(harness.prompts().shown().size(), 1u);
}

}  // namespace
