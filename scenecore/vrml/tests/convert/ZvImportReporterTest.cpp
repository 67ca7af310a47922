/*
 * Checks how import messages are collected: which reports are kept, how type, name and location
 * get into the text, and that the listed ids have a text to look up. Reports are made directly on
 * nodes created or read in the test, and the stored lines are compared. Texts come through one
 * global lookup callback; one test swaps it for its own table, and the scope object puts the
 * library's back for the tests that follow.
 */
#include <scenecore/JwI18N.h>
#include <scenecore/SoCone.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNode.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvImportReporter.h>
#include <scenecore/ZvModule.h>

#include <VrmlTestSupport.h>
#include <testsupport/ScratchDir.h>

#include <map>
#include <string>

namespace {

// Points at the table of the running scope and is null outside one; the lookup below reads it
// unchecked.
const std::map<unsigned int, std::string>* reporterTexts = nullptr;

const char* reporterTextLookup(void*, unsigned int id) {
    auto found = reporterTexts->find(id);
    return found != reporterTexts->end() ? found->second.c_str() : nullptr;
}

const char* reporterLibraryLookup(void*, unsigned int id) {
    return ZvModule::getModule().getString(id);
}

// Puts a table of texts in place of the library's for one test.
class ReporterTextScope {
public:
    // Keeps the address, not a copy, so the table must outlive the scope. The pointer is set
    // before the callback goes in and cleared after it is replaced, so no lookup meets a null
    // table.
    explicit ReporterTextScope(const std::map<unsigned int, std::string>& texts) {
        reporterTexts = &texts;
        JwI18N::setStringLookupCallback(reporterTextLookup, nullptr);
    }
    ~ReporterTextScope() {
        JwI18N::setStringLookupCallback(reporterLibraryLookup, nullptr);
        reporterTexts = nullptr;
    }
};

}  // namespace

class ZvImportReporterTest : public VrmlTest {
protected:
    void TearDown() override { ZvDB::freeNodeLocations(); }

    // Reads the file's one node, recording where the reader stood after it.
    SoNode* readWithLocation(const std::string& path) {
        SoInput in;
        EXPECT_TRUE(in.openFile(path.c_str()));
        SoNode* node = nullptr;
        EXPECT_TRUE(SoDB::read(&in, node));
        if (node == nullptr) return nullptr;
        node->ref();
        // Works from where the reader stands, so it has to follow the read directly. The caller
        // owns the reference taken above.
        ZvDB::addNodeLocationString(&in, node);
        return node;
    }

    testsupport::ScratchDir dir{"zvimportreporter"};
};

TEST_F(ZvImportReporterTest, AnUnsupportedNodeUsedTwiceIsReportedOnceWithItsLocation) {
    ZvDB::saveNodeLocations();
    const std::string path = dir.write("pick.ot", "#Ostrel V2.1 ascii\n\n\nDEF a PickStyle {}\n");
    SoNode* pick = readWithLocation(path);
    ASSERT_NE(pick, nullptr);

    ZvImportReporter reporter;
    reporter.report(13, pick);
    reporter.report(13, pick);
    ASSERT_EQ(reporter.getNumMessages(), 1);
    EXPECT_EQ(std::string(reporter.getMessage(0).getString()),
              "Warning: Unsupported node of type PickStyle \"a\" was dropped.\n"
              "\tOccurred at line   4 in " +
                  path);
    pick->unref();
}

TEST_F(ZvImportReporterTest, MessagesWithoutANodeAppearOnceAndCarryNoLocation) {
    ZvImportReporter reporter;
    reporter.report(6, nullptr);
    reporter.report(6, nullptr);
    auto* cone = new SoCone;
    cone->ref();
    reporter.report(6, cone);  // another node is another report
    ASSERT_EQ(reporter.getNumMessages(), 2);
    const std::string first = reporter.getMessage(0).getString();
    EXPECT_EQ(first.rfind("Warning: ", 0), 0u);
    EXPECT_EQ(first.find('\n'), std::string::npos);
    // Without a recorded location the line break is followed by nothing.
    const std::string second = reporter.getMessage(1).getString();
    EXPECT_EQ(second.back(), '\n');
    cone->unref();
}

TEST_F(ZvImportReporterTest, TokensAreFilledLeftToRightAndShortTextsSwitchMessagesOff) {
    // Entries 3 and 4 define the tokens that the other texts use. Texts 14 and 15 are empty or one
    // character and 17 is absent, so of five reports two leave a message.
    const std::map<unsigned int, std::string> texts = {
        {3, "%T"}, {4, "%N"}, {13, "%T named %N is a %T"}, {14, ""}, {15, "x"}, {16, "%N!"}};
    ReporterTextScope scope(texts);
    ZvImportReporter reporter;
    auto* cone = new SoCone;
    cone->ref();
    cone->setName("a");
    reporter.report(13, cone);
    reporter.report(14, cone);
    reporter.report(15, cone);
    reporter.report(17, cone);  // no text at all
    auto* tricky = new SoCone;
    tricky->ref();
    tricky->setName("x%Ny");  // an inserted name is not searched again
    reporter.report(16, tricky);
    ASSERT_EQ(reporter.getNumMessages(), 2);
    EXPECT_EQ(std::string(reporter.getMessage(0).getString()), "Warning: Cone named a is a Cone\n");
    // A second search would find the %N inside the inserted name and give "xx%Nyy!".
    EXPECT_EQ(std::string(reporter.getMessage(1).getString()), "Warning: x%Ny!\n");
    cone->unref();
    tricky->unref();
}

TEST_F(ZvImportReporterTest, ReadErrorsKeepTheirPlaceBeforeLaterMessages) {
    ZvImportReporter reporter;
    // Stored as given, without the "Warning: " that report puts in front.
    reporter.addText("Syntax error on line 2");
    reporter.report(40, nullptr);
    std::vector<SbString> lines;
    reporter.copyMessages(lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_STREQ(lines[0].getString(), "Syntax error on line 2");
    EXPECT_EQ(std::string(lines[1].getString()).rfind("Warning: A file was opened", 0), 0u);
}

TEST_F(ZvImportReporterTest, EveryImportMessageHasAText) {
    for (unsigned int id : {5u,  6u,  7u,  8u,  10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u,
                            19u, 20u, 21u, 22u, 23u, 24u, 25u, 26u, 27u, 28u, 29u, 30u, 31u,
                            32u, 33u, 34u, 35u, 36u, 37u, 38u, 39u, 40u, 41u, 42u, 43u, 44u}) {
        SCOPED_TRACE(id);
        const char* text = JwI18N::findString(id);
        ASSERT_NE(text, nullptr);
        // More than one character, because a shorter text would switch the message off.
        EXPECT_GT(std::string(text).size(), 1u);
    }
    EXPECT_STREQ(JwI18N::findString(3), "{type}");
    EXPECT_STREQ(JwI18N::findString(4), "{name}");
    EXPECT_EQ(JwI18N::findString(9), nullptr);
}
