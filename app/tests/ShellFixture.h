#pragma once
// For the shell tests: the application object on this checkout's data, its
// start-up tasks run, and the harness answering message boxes.

#include <app/KxAppImplementation.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <platformui_testing/Harness.h>
#include <scenecore/ZvDB.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        KxErrorMgr::startup();
        ZvDB::init();
    }
    void TearDown() override {
        KxErrorMgr::shutdown();
        KxResourceMgr::reset();
    }
    // The next message box is expected to show message `number`.
    plat::ui::testing::Prompts::Expectation& expectMessage(int number) {
        return harness.prompts().expect({"tarnel", number});
    }
    // The numbers of the messages shown so far.
    std::vector<std::string> shownMessages() {
        std::vector<std::string> numbers;
        for (const auto& shown : harness.prompts().shown())
            numbers.push_back(shown.request.source.name);
        return numbers;
    }

    plat::ui::testing::Harness harness;
    KxAppImplementation app{std::string(NIMBRA_BIN_DIR) + "/velora"};
};
