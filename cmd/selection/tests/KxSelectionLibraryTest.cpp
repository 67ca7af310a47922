/*
 * Checks what the selection library offers before a command is ever run: its start-up
 * registration, the type names its commands answer to, their display texts and dirty flags, and
 * its plain property pages. Texts are looked up through KxResourceMgr's static functions, so what
 * one test registers would still be there in the next. Tests that need texts therefore call
 * startSelectionModule() first and end with KxResourceMgr::reset(). The type test reads no texts
 * and does without both.
 */
#include <basics/QbTaskRegistrar.h>
#include <cmdtestsupport/KxCmdTestFakes.h>
#include <managers/KxResourceMgr.h>
#include <platformui_testing/Harness.h>
#include <selection/KxAddWireCmd.h>
#include <selection/KxAssetSetUrlCmd.h>
#include <selection/KxDeSubSelectCmd.h>
#include <selection/KxHideAssetCommand.h>
#include <selection/KxHideUnselectedAssetsCmd.h>
#include <selection/KxMultiSelectionPropPage.h>
#include <selection/KxNoPropertiesPropPage.h>
#include <selection/KxNoSelectionPropPage.h>
#include <selection/KxSelectAllCmd.h>
#include <selection/KxSelectionDll.h>
#include <selection/KxSetAssetCommand.h>
#include <selection/KxSetEffectDurationCmd.h>
#include <selection/KxSetElementNameCmd.h>
#include <selection/KxSetSelectionCmd.h>
#include <selection/KxShowAllCmd.h>
#include <selection/KxShowAssetCommand.h>
#include <selection/KxSubSelectCmd.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {
// Copies into a std::string because the QbCharString is a temporary that dies at the end of the
// return statement; handing out its pointer would leave it dangling.
std::string selText(const QbString& text) { return static_cast<const char*>(QbCharString(text)); }

// The module registered afresh, as the start-up task does.
void startSelectionModule() {
    // The order matters: old registrations go first, then the manager starts, and only then can
    // the module register with it.
    KxResourceMgr::reset();
    KxResourceMgr::startup();
    RegisterSelectionDll();
}

TEST(KxSelectionLibraryTest, LoadingRegistersTheStartUpTaskThatRegistersTheModule) {
    plat::ui::testing::Harness harness;
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterSelectionDll")));
    // Emptying the manager first makes the failed lookup below meaningful: text 5 can then come
    // only from the registration that follows, not from an earlier test.
    KxResourceMgr::reset();
    QbString text;
    EXPECT_FALSE(KxResourceMgr::loadString(QbString("selection"), 5, text));
    startSelectionModule();
    ASSERT_TRUE(KxResourceMgr::loadString(QbString("selection"), 5, text));
    EXPECT_EQ(selText(text), "Select All");
    KxResourceMgr::reset();
}

TEST(KxSelectionLibraryTest, TypeTestsAnswerTheClassAndItsBases) {
    struct Case {
        const char* name;
        std::function<QbCmd*()> make;
    };
    // The factories capture this name by reference, so it has to outlive the loop that calls them.
    const QbString n("cmd");
    const Case cases[] = {
        {"KxSetSelectionCmd", [&] { return new KxSetSelectionCmd(n, nullptr); }},
        {"KxSelectAllCmd", [&] { return new KxSelectAllCmd(n, nullptr); }},
        {"KxSubSelectCmd", [&] { return new KxSubSelectCmd(n, nullptr); }},
        {"KxDeSubSelectCmd", [&] { return new KxDeSubSelectCmd(n, nullptr); }},
        {"KxHideAssetCommand", [&] { return new KxHideAssetCommand(n, nullptr); }},
        {"KxHideUnselectedAssetsCmd", [&] { return new KxHideUnselectedAssetsCmd(n, nullptr); }},
        {"KxShowAllCmd", [&] { return new KxShowAllCmd(n, nullptr); }},
        {"KxShowAssetCommand", [&] { return new KxShowAssetCommand(n, nullptr); }},
        {"KxAddWireCmd", [&] { return new KxAddWireCmd(n, nullptr); }},
        {"KxSetAssetCommand", [&] { return new KxSetAssetCommand(n, nullptr); }},
        {"KxSetEffectDurationCmd", [&] { return new KxSetEffectDurationCmd(n); }},
        {"KxSetElementNameCmd", [&] { return new KxSetElementNameCmd(n, nullptr); }},
        {"KxAssetSetUrlCmd", [&] { return new KxAssetSetUrlCmd(n, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These commands never reach a command manager, which would otherwise own them, so the
        // test deletes each one itself.
        std::unique_ptr<QbCmd> cmd(c.make());
        kxExpectCmdTypes(*cmd, c.name, {"KxDeleteWireCmd"});
        // Two of the thirteen rows expect true: KxSetSelectionCmd itself and KxSelectAllCmd, which
        // also answers to its base's name. For KxHideAssetCommand, for example, both comparisons
        // are false, so the query must be false too.
        EXPECT_EQ(
            cmd->isOfType(QbString("KxSetSelectionCmd")),
            std::string(c.name) == "KxSetSelectionCmd" || std::string(c.name) == "KxSelectAllCmd");
    }
}

TEST(KxSelectionLibraryTest, SelectionNamesFallBackToTheLibrarysTexts) {
    plat::ui::testing::Harness harness;
    startSelectionModule();
    // Without a selection the command stands for clearing, and its texts say so. Once
    // setSelection() has been given an id, the same object answers with the selecting texts, so
    // they are chosen at each call and not in the constructor.
    KxSetSelectionCmd none(QbString("Select"), nullptr);
    EXPECT_EQ(selText(none.getLocalName()), "Select None");
    EXPECT_EQ(selText(none.getToolTip()), "Clear the selection");
    KxElementId id;
    none.setSelection(&id);
    EXPECT_EQ(selText(none.getLocalName()), "Select");
    EXPECT_EQ(selText(none.getToolTip()), "Select the element");
    EXPECT_FALSE(none.isDirty());
    // The contrast to the check above: showing assets counts as a change of the document,
    // selecting does not.
    EXPECT_TRUE(KxShowAllCmd(QbString(), nullptr).isDirty());
    KxResourceMgr::reset();
}

TEST(KxSelectionLibraryTest, PlainPagesShowTheirTemplatesAndTitles) {
    plat::ui::testing::Harness harness;
    startSelectionModule();
    KxNoPropertiesPropPage none;
    KxMultiSelectionPropPage several;
    KxNoSelectionPropPage nothing;
    EXPECT_EQ(selText(none.getTitleString(nullptr)), "No Properties");
    EXPECT_EQ(selText(several.getTitleString(nullptr)), "Multiple Selection");
    EXPECT_EQ(selText(nothing.getTitleString(nullptr)), "No Selection");
    EXPECT_TRUE(none.Create(KxNoPropertiesPropPage::templateId, nullptr));
    EXPECT_TRUE(several.Create(KxMultiSelectionPropPage::templateId, nullptr));
    EXPECT_TRUE(nothing.Create(KxNoSelectionPropPage::templateId, nullptr));

    // Without the module's texts the titles are empty.
    KxResourceMgr::reset();
    // This same page answered "Multiple Selection" before the reset, so the title is looked up at
    // each call and not kept in the page.
    EXPECT_EQ(several.getTitleString(nullptr).getLength(), 0);
}
}  // namespace
