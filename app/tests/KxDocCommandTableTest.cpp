/*
 * Registers a small area of rows called "test" in the document command table and drives them
 * through a real shell, checking routing, enabling, checking and absent plug-ins. The same shell
 * then runs built-in commands for closing, saving and exporting. The test rows' handlers append to
 * one shared list, so a case reads there which row ran and in what order. SetUp clears that list
 * and the plug-in flag, because both are globals that outlive a fixture. Dialog answers and
 * expected messages have to be queued before the command that shows them.
 */
#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <app/KxShellApp.h>
#include <platform/Registry.h>
#include <testsupport/ScratchDir.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using plat::ui::CommandState;

namespace {

// A plug-in's command: present only while the test says so.
bool kxTableTestPluginPresent = false;
// The row handlers capture nothing, so they need a global to report to. Each run adds the id it
// was given; -1 can come only from the duplicate row.
std::vector<int> kxTableTestRuns;

KxDocCommandRows kxTableTestRows() {
    using namespace KxDocCommandTable;
    KxDocCommandRows rows;
    rows.push_back(command(
        30001, [](KxDoc&, int id) { kxTableTestRuns.push_back(id); }, "test"));
    KxDocCommandRow plugin = command(
        30002, [](KxDoc&, int id) { kxTableTestRuns.push_back(id); }, "test");
    // Reads the flag at each call, so a test can make the plug-in appear while the shell is
    // running.
    plugin.available = [](KxDoc&) { return kxTableTestPluginPresent; };
    rows.push_back(plugin);
    rows.push_back(range(
        30010, 30012, [](KxDoc&, int id) { kxTableTestRuns.push_back(id); }, "test",
        [](KxDoc&, CommandState& s) {
            // One handler serves all three ids: only 30011 is disabled and only 30012 is checked,
            // so a wrong id passed to it shows up at once.
            s.enable(s.id() != 30011);
            s.check(s.id() == 30012 ? 1 : 0);
        }));
    // A later row for an id already answered never runs.
    rows.push_back(command(
        30001, [](KxDoc&, int) { kxTableTestRuns.push_back(-1); }, "test"));
    return rows;
}

class KxDocCommandTableTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        plat::Registry::setInstance(&registry);
        kxTableTestPluginPresent = false;
        kxTableTestRuns.clear();
        KxDocCommandTable::addArea("test", &kxTableTestRows);
    }
    void TearDown() override {
        // The shell goes first, while the test rows and the registry it ran with are still
        // installed.
        shell.reset();
        KxDocCommandTable::removeArea("test");
        harness.prompts().verify();
        plat::Registry::setInstance(nullptr);
        ShellFixture::TearDown();
    }
    // EXPECT is used because the ASSERT macros need a function that returns void.
    KxShellApp& start() {
        shell = std::make_unique<KxShellApp>(app, std::vector<std::string>{}, dir.file("lock"));
        EXPECT_TRUE(shell->initInstance());
        return *shell;
    }

    // Queues the answer to a coming file dialog: OK, with one file name in the scratch folder.
    void choose(const std::string& name) {
        plat::ui::FileResult r;
        r.button = plat::ui::IDOK;
        r.folder = dir.path();
        r.names = {name};
        harness.files().answer(r);
    }

    plat::Registry registry{""};
    testsupport::ScratchDir dir{"velora-table"};
    std::unique_ptr<KxShellApp> shell;
};

TEST_F(KxDocCommandTableTest, RowsRouteThroughTheShellWithTheirUpdateRules) {
    KxShellApp& s = start();
    ASSERT_NE(s.getActiveDocument(), nullptr);

    // Without an update handler: enabled because handled; the first row wins.
    EXPECT_TRUE(s.commandState(30001).enabled());
    EXPECT_TRUE(s.command(30001));
    // A range passes its id; its update decides per id.
    EXPECT_TRUE(s.command(30011));
    // 30011 ran although its update handler disables it: calling command() directly does not
    // consult that state. The missing -1 shows that the second 30001 row was passed over.
    EXPECT_EQ(kxTableTestRuns, (std::vector<int>{30001, 30011}));
    EXPECT_TRUE(s.commandState(30010).enabled());
    EXPECT_FALSE(s.commandState(30011).enabled());
    EXPECT_EQ(s.commandState(30012).checked(), 1);
    EXPECT_EQ(s.commandState(30010).checked(), 0);
    // An id nobody handles is disabled.
    EXPECT_FALSE(s.commandState(30020).enabled());
}

TEST_F(KxDocCommandTableTest, ACommandWhosePluginIsAbsentStaysDisabledAndDoesNothing) {
    KxShellApp& s = start();
    // The timer initiator's library is not here either.
    EXPECT_FALSE(s.commandState(16101).enabled());
    EXPECT_FALSE(s.commandState(30002).enabled());
    s.command(30002);
    EXPECT_TRUE(kxTableTestRuns.empty());

    kxTableTestPluginPresent = true;
    EXPECT_TRUE(s.commandState(30002).enabled());
    EXPECT_TRUE(s.command(30002));
    // The braces make a list holding the single id 30002, not a vector of 30002 elements.
    EXPECT_EQ(kxTableTestRuns, std::vector<int>{30002});
}

TEST_F(KxDocCommandTableTest, ContainerAndNoActionItemsAreAlwaysDisabled) {
    KxShellApp& s = start();
    for (int id : {57856, 57857, 15039, 57612, 57858, 57638, 57872})
        EXPECT_FALSE(s.commandState(id).enabled()) << id;
    // 57857 is the document's own row, ahead of the inherited one.
    const KxDocCommandRows rows = KxDocCommandTable::rows();
    // Gathers, in table order, the area of each row whose id range covers 57857. The order matters
    // because the first matching row answers.
    std::vector<std::string> owners;
    for (const KxDocCommandRow& row : rows)
        if (row.first <= 57857 && 57857 <= row.last) owners.push_back(row.area);
    EXPECT_EQ(owners, (std::vector<std::string>{"document", "container"}));
}

TEST_F(KxDocCommandTableTest, WithoutADocumentOnlyTheApplicationsCommandsAreEnabled) {
    KxShellApp& s = start();
    ASSERT_TRUE(s.command(57602));  // close the only document
    ASSERT_EQ(s.getActiveDocument(), nullptr);
    EXPECT_TRUE(s.commandState(57600).enabled());
    EXPECT_TRUE(s.commandState(57601).enabled());
    for (int id : {30001, 30010, 57602, 57604}) EXPECT_FALSE(s.commandState(id).enabled()) << id;
    EXPECT_FALSE(s.command(30001));
    EXPECT_TRUE(kxTableTestRuns.empty());
}

TEST_F(KxDocCommandTableTest, SavingOverAFileThatCannotBeWrittenOffersToCancel) {
    KxShellApp& s = start();
    // Gives the document a path first, so that the later 57603 writes to it without asking for a
    // name.
    choose("project");
    ASSERT_TRUE(s.command(57604));
    const std::string path = dir.file("project.vlr");
    ASSERT_EQ(s.getActiveDocument()->getPathName(), path);
    // A folder in the file's place cannot be opened for writing.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);

    expectMessage(61627).answer(plat::ui::IDCANCEL);
    s.command(57603);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"61627"});
    // The question has to name the file that cannot be written.
    EXPECT_NE(harness.prompts().shown().front().request.text.find(path), std::string::npos);

    // OK goes on with the save, which reports its own failure.
    harness.prompts().clear();
    expectMessage(61627).answer(plat::ui::IDOK);
    expectMessage(61696);
    s.command(57603);
    EXPECT_EQ(shownMessages(), (std::vector<std::string>{"61627", "61696"}));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(KxDocCommandTableTest, ExportWritesAPlainWorldAndLeavesTheDocumentAsItWas) {
    KxShellApp& s = start();
    KxDoc* doc = s.getActiveDocument();
    doc->SetModifiedFlag(true);
    EXPECT_TRUE(s.commandState(15070).enabled());

    harness.files().answer({});  // cancelled: nothing written
    s.command(15070);
    choose("world.wrl");
    s.command(15070);
    // The cancelled dialog counts as a request too, so back() is the one that was answered with a
    // name.
    ASSERT_EQ(harness.files().requests().size(), 2u);
    const plat::ui::FileRequest& asked = harness.files().requests().back();
    EXPECT_EQ(asked.mode, plat::ui::FileRequest::Save);
    EXPECT_EQ(asked.title, "Export World");
    EXPECT_EQ(asked.defaultExtension, "wrl");
    EXPECT_TRUE(asked.overwritePrompt);
    ASSERT_EQ(asked.filters.size(), 2u);
    EXPECT_EQ(asked.filters[0].pattern, "*.wrl");

    std::ifstream in(dir.file("world.wrl"));
    std::string header;
    std::getline(in, header);
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test.
    EXPECT_EQ(header.rfind("#VRML V2.0 utf8", 0), 0u);
    // A project's first line ends in its version; an exported world must not carry that mark.
    EXPECT_EQ(header.find(" v25"), std::string::npos);
    EXPECT_EQ(doc->getPathName(), "");
    EXPECT_EQ(doc->getTitle(), "Untitled");
    EXPECT_TRUE(doc->IsModified());
}

}  // namespace
