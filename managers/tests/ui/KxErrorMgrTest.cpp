/*
 * Drives the error manager through scripted prompts and modal runs and checks what is shown and
 * returned. Three paths are covered: message boxes with text from a module, one-shot warnings the
 * user can switch off, and numeric errors whose reaction is registered beforehand. The fixture
 * registers "file" and "tarnel" before it starts the error manager and shuts down in the opposite
 * order. It clears the stored do-not-show marks on both sides of a test, since they would
 * otherwise change the next one.
 */
#include <managers/KxErrorMgr.h>
#include <managers/KxOneShotWarningDialog.h>
#include <managers/KxResourceMgr.h>
#include <platformui_testing/Harness.h>

#include <gtest/gtest.h>

#include <cstring>

using plat::ui::testing::Harness;

namespace {

class KxErrorMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        ASSERT_TRUE(KxResourceMgr::Register(QbString("file")));
        ASSERT_TRUE(KxResourceMgr::Register(QbString("tarnel")));
        KxErrorMgr::startup();
        KxErrorMgr::clearDoNotShow();
    }
    void TearDown() override {
        KxErrorMgr::shutdown();
        KxErrorMgr::clearDoNotShow();
        KxResourceMgr::reset();
    }
    Harness harness;
};

TEST_F(KxErrorMgrTest, MessageReplacesTheInsertOnlyWithAnArgument) {
    // An expected prompt is named by module and string id; the scripted answer comes back as the
    // result of postErrorMessage.
    harness.prompts().expect({"file", 21}).answer(plat::ui::IDOK);
    EXPECT_EQ(KxErrorMgr::postErrorMessage(QbString("file"), 21, "a.gif", 0x10), plat::ui::IDOK);
    harness.prompts().expect({"file", 21});
    // A null argument means no replacement, so the user sees the %1 of the string itself.
    KxErrorMgr::postErrorMessage(QbString("file"), 21, nullptr, 0x10);
    const auto& shown = harness.prompts().shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].request.text, "The file a.gif could not be published.");
    EXPECT_EQ(shown[0].request.style, 0x10u);
    EXPECT_EQ(shown[1].request.text, "The file %1 could not be published.");

    // Only the first insert is filled; others stay as written.
    EXPECT_EQ(KxErrorMgr::formatMessage("%1 and %2, 100%", "x"), "x and %2, 100%");
}

TEST_F(KxErrorMgrTest, MissingModuleOrStringStillShowsAnEmptyBox) {
    // Two different failures, an unregistered module and an id absent from a registered one, end
    // the same way: the box still appears, with empty text, even when an argument was given.
    harness.prompts().expect({"nosuchmodule", 5});
    harness.prompts().expect({"file", 9999});
    KxErrorMgr::postErrorMessage(QbString("nosuchmodule"), 5, "x", 0);
    KxErrorMgr::postErrorMessage(QbString("file"), 9999, nullptr, 0);
    for (const auto& s : harness.prompts().shown()) EXPECT_EQ(s.request.text, "");
}

TEST_F(KxErrorMgrTest, ProgramFormUsesTheCurrentModule) {
    // This form takes no module, so the text comes from the default set here.
    KxResourceMgr::SetDefault(QbString("file"));
    harness.prompts().expect({"file", 21});
    KxErrorMgr::postErrorMessage(21, "b.png", 0);
    ASSERT_EQ(harness.prompts().shown().size(), 1u);
    EXPECT_EQ(harness.prompts().shown()[0].request.text, "The file b.png could not be published.");
}

TEST_F(KxErrorMgrTest, OneShotCheckedThenCancelIsNotShownAgain) {
    std::string message;
    harness.onModal([&](plat::ui::Window& top, Harness& h) {
        // The text has to be read before Cancel is clicked, as the click ends the dialog. The
        // callback returns 0 but the caller gets 2, so the click decides the result.
        message = top.child(KxOneShotWarningDialog::kMessage)->text();
        h.click(top, KxOneShotWarningDialog::kCheck);
        h.click(top, plat::ui::IDCANCEL);
        return 0;
    });
    EXPECT_EQ(KxErrorMgr::postOneShotErrorMessage(QbString("file"), 65023, nullptr, 1), 2);
    EXPECT_NE(message.find("incomplete"), std::string::npos);
    // Switched off: no dialog (an unexpected modal run would fail the test).
    EXPECT_EQ(KxErrorMgr::postOneShotErrorMessage(QbString("file"), 65023, nullptr, 1), 1);
    // The mark is kept for the module and id, not for the last argument: switched off with 1, the
    // warning is silent with 0 too. The answer is then 1, although the user had cancelled.
    EXPECT_EQ(KxErrorMgr::postOneShotErrorMessage(QbString("file"), 65023, nullptr, 0), 1);

    // The same id of another module is another key.
    harness.onModal([](plat::ui::Window&, Harness&) { return plat::ui::IDOK; });
    EXPECT_EQ(KxErrorMgr::postOneShotErrorMessage(QbString("tarnel"), 65023, nullptr, 0), 1);
}

TEST_F(KxErrorMgrTest, OneShotUncheckedAsksAgainAndOtherFlagsShowNothing) {
    harness.onModal([](plat::ui::Window& top, Harness& h) {
        h.click(top, plat::ui::IDCANCEL);
        return 0;
    });
    // Cancel without the check box leaves no mark, so the next call opens the dialog again and
    // needs the second callback.
    EXPECT_EQ(KxErrorMgr::postOneShotErrorMessage(QbString("file"), 65023, nullptr, 1), 2);
    harness.onModal([](plat::ui::Window& top, Harness& h) {
        h.click(top, KxOneShotWarningDialog::kCheck);
        h.click(top, plat::ui::IDOK);
        return 0;
    });
    EXPECT_EQ(KxErrorMgr::postOneShotErrorMessage(QbString("file"), 65023, nullptr, 1), 1);
    // No callback is set for this call: the box was checked before OK, so 1 comes back without a
    // dialog.
    EXPECT_EQ(KxErrorMgr::postOneShotErrorMessage(QbString("file"), 65023, nullptr, 1), 1);
    // This id has no mark, so the silence comes from the last argument 2, which is also the value
    // returned.
    EXPECT_EQ(KxErrorMgr::postOneShotErrorMessage(QbString("file"), 65013, nullptr, 2), 2);
}

TEST_F(KxErrorMgrTest, UnknownErrorShowsNameCodeAndDescription) {
    harness.prompts().expectCaption("Error").answer(plat::ui::IDIGNORE);
    KxErrorMgr::respondToError(2, QbString("Opening failed"));
    ASSERT_EQ(harness.prompts().shown().size(), 1u);
    const auto& box = harness.prompts().shown()[0].request;
    // Three lines: the caller's text, the name with the code as eight hex digits, and the system's
    // description. strerror is called here too, so the test does not depend on a platform's
    // wording.
    EXPECT_EQ(box.text,
              std::string("Opening failed\nUNKNOWN_ERROR_NAME (0x00000002)\n") + std::strerror(2));
    EXPECT_EQ(box.style, plat::ui::mb::AbortRetryIgnore | plat::ui::mb::IconError);

    // A registered name replaces the unknown one; ignored codes show nothing.
    KxErrorMgr::registerResponse(2, QbString("NO_FILE"), 0);
    // The last argument picks the reaction: 0 shows the box, 1 shows nothing, and 3 in the next
    // test ends the process.
    KxErrorMgr::registerResponse(7, QbString("QUIET"), 1);
    harness.prompts().expectCaption("Error").answer(plat::ui::IDRETRY);
    KxErrorMgr::respondToError(2, QbString("Again"));
    KxErrorMgr::respondToError(7, QbString("Never shown"));
    ASSERT_EQ(harness.prompts().shown().size(), 2u);
    // rfind from position 0 compares the beginning alone and so leaves out the system's
    // description.
    EXPECT_EQ(harness.prompts().shown()[1].request.text.rfind("Again\nNO_FILE (0x00000002)", 0),
              0u);
}

TEST_F(KxErrorMgrTest, EndingResponsesExitWithTheCode) {
    // In this style the child process runs the test again from its start, so the fixture and the
    // registration below take effect there as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    KxErrorMgr::registerResponse(5, QbString("FATAL"), 3);
    // The error code itself becomes the exit status, and no prompt is expected on this path.
    EXPECT_EXIT(KxErrorMgr::respondToError(5, QbString("x")), ::testing::ExitedWithCode(5), "");
    // Code 9 has no registered response, so a box appears and Abort ends the process. The prompt
    // is scripted inside the block because it must exist in the child; the parent never shows it.
    EXPECT_EXIT(
        {
            harness.prompts().expectCaption("Error").answer(plat::ui::IDABORT);
            KxErrorMgr::respondToError(9, QbString("x"));
        },
        ::testing::ExitedWithCode(9), "");
}

TEST_F(KxErrorMgrTest, ResponsesBeforeStartupAreReportedNotCrashing) {
    // The fixture has already started the manager, so it is stopped to get the state before
    // startup. TearDown then calls shutdown a second time, which has to be tolerated.
    KxErrorMgr::shutdown();
    KxErrorMgr::registerResponse(2, QbString("X"), 0);
    KxErrorMgr::respondToError(2, QbString("x"));
    EXPECT_TRUE(harness.prompts().shown().empty());
}

}  // namespace
