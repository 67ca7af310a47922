#pragma once
// The fixture that starts the validated-control library on the real
// resources, with the test dialog's layout.

#include "ControlsDialog.h"

#include <platformui_testing/Harness.h>
#include <uikit/uikit.h>

#include <gtest/gtest.h>
#include <testsupport/TestPaths.h>

namespace uikittest {

using Harness = plat::ui::testing::Harness;

struct UikitTest : ::testing::Test {
    UikitTest() {
        plat::ui::ResourceStore::instance().addRoot(std::string(NIMBRA_TEST_DIR) + "/resources");
        started = uikitStart();
    }
    ~UikitTest() override { uikitStop(); }
    Harness h;
    bool started = false;
};

}  // namespace uikittest
