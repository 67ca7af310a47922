/*
 * Checks that the dialog accepts an appearance only while an environment variable is set and the
 * appearance has a valid field, and that setting one never calls the change callback.
 */
#include <assetkit/KxAITestDialog.h>
#include <assetkit/KxAppearance.h>
#include <gtest/gtest.h>
#include <platformui_testing/Harness.h>

#include <cstdlib>

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
    ~ScopedEnv() { unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
};

TEST(KxAITestDialogTest, TakesAppearancesOnlyWhenSwitchedOn) {
    plat::ui::testing::Harness harness;
    KxAITestDialog dialog;
    bool called = false;
    dialog.setChangedCallback([](void* d, const KxAppearance&) { *static_cast<bool*>(d) = true; },
                              &called);
    KxAppearance none;
    KxAppearance diffuse;
    diffuse.setDiffuseColor(SbColor(1, 0, 0));
    ASSERT_EQ(diffuse.getValidFlags(), KxAppearance::DiffuseColorSet);

    // Removes a value inherited from the shell, which would make the next check fail.
    unsetenv("TARNEL_AI_CUSTOM2");
    EXPECT_EQ(dialog.setAppearance(nullptr, diffuse), 0u);
    {
        const ScopedEnv on("TARNEL_AI_CUSTOM2", "");  // empty counts as set
        EXPECT_EQ(dialog.setAppearance(nullptr, none), 0u);
        EXPECT_EQ(dialog.setAppearance(nullptr, diffuse), 1u);
    }
    EXPECT_EQ(dialog.setAppearance(nullptr, diffuse), 0u);
    EXPECT_FALSE(called);
}

}  // namespace
