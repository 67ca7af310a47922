/*
 * Checks the resource manager's registry of modules, its text lookups, the language switch and the
 * choice of the current module. The fixture restarts the manager and adds a scratch root with the
 * modules "lang" and "big", while "tarnel" and "file" come from the real resources. A module must
 * be registered before its handle or texts can be reached. The default module set here is what the
 * resource store reports as current, and a scoped switch replaces it for the length of a block.
 */
#include <managers/KxResourceMgr.h>
#include <platformui_testing/Harness.h>
#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The real resources plus a scratch root with a module "lang" in ENU and
// DEU and a module "big" holding a 300-character string.
class KxResourceMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        scratch.write("lang/ENU.strings", "1\tHello\n");
        scratch.write("lang/DEU.strings", "1\tHallo\n");
        // 300 characters is longer than the 255 that a lookup returns, so the cut can be seen.
        scratch.write("big/ENU.strings", "7\t" + std::string(300, 'x') + "\n");
        plat::ui::ResourceStore::instance().addRoot(scratch.path());
    }
    void TearDown() override { KxResourceMgr::reset(); }

    plat::ui::testing::Harness harness;
    testsupport::ScratchDir scratch{"kxresource"};
};

TEST_F(KxResourceMgrTest, RegisteringTwiceLoadsOnce) {
    EXPECT_EQ(KxResourceMgr::GetLanguage(), QbString("ENU"));
    ASSERT_TRUE(KxResourceMgr::Register(QbString("tarnel")));
    KxResourceMgr::Handle first = KxResourceMgr::GetHandle(QbString("tarnel"));
    ASSERT_TRUE(first);
    // A second load would give a new module once the store forgot the first.
    plat::ui::ResourceStore::instance().clearCache();
    EXPECT_TRUE(KxResourceMgr::Register(QbString("tarnel")));
    // An equal handle shows that the second Register answered from the manager's own list and did
    // not load again.
    EXPECT_EQ(KxResourceMgr::GetHandle(QbString("tarnel")), first);
}

TEST_F(KxResourceMgrTest, UnknownModulesAndNamesDifferingInCase) {
    EXPECT_FALSE(KxResourceMgr::Register(QbString("nosuchmodule")));
    EXPECT_FALSE(KxResourceMgr::GetHandle(QbString("nosuchmodule")));
    ASSERT_TRUE(KxResourceMgr::Register(QbString("tarnel")));
    // Names are compared with their case, so "Tarnel" is unknown although "tarnel" is registered.
    EXPECT_FALSE(KxResourceMgr::GetHandle(QbString("Tarnel")));

    // Text and buffer are filled beforehand, so that any write on the failing path would show.
    QbString text("unchanged");
    EXPECT_FALSE(KxResourceMgr::loadString(QbString("nosuchmodule"), 1, text));
    EXPECT_EQ(text, QbString("unchanged"));
    char buffer[8] = "keep";
    EXPECT_EQ(KxResourceMgr::LoadStringA(QbString("nosuchmodule"), 1, buffer, 8), 0);
    EXPECT_STREQ(buffer, "keep");
    EXPECT_FALSE(KxResourceMgr::LoadMenuA(QbString("nosuchmodule"), 1));
    EXPECT_FALSE(KxResourceMgr::LoadBitmapA(QbString("nosuchmodule"), 1));
}

TEST_F(KxResourceMgrTest, StringsAreCutAndAbsentOnesEmpty) {
    ASSERT_TRUE(KxResourceMgr::Register(QbString("big")));
    QbString text("unchanged");
    // In a registered module an absent id counts as success with empty text; an unknown module
    // answers false and leaves the text alone.
    EXPECT_TRUE(KxResourceMgr::loadString(QbString("big"), 99, text));
    EXPECT_EQ(text, QbString(""));
    EXPECT_TRUE(KxResourceMgr::loadString(QbString("big"), 7, text));
    EXPECT_EQ(text, QbString(std::string(255, 'x').c_str()));

    // A document reaches the same texts through the framework's interface.
    KxResourceMgr instance;
    // The call goes through the base class reference, and the text comes back with the same cut to
    // 255 characters.
    KxResourceMgrServices& services = instance;
    QbString viaDocument;
    EXPECT_TRUE(services.LoadStringA(QbString("big"), 7, viaDocument));
    EXPECT_EQ(viaDocument, text);
    EXPECT_STREQ(instance.getName(), "KxResourceMgr");

    // The buffer form copies what fits and terminates it.
    char buffer[5];
    // Five bytes hold four characters and the terminator; the result counts the characters without
    // it.
    EXPECT_EQ(KxResourceMgr::LoadStringA(QbString("big"), 7, buffer, 5), 4);
    EXPECT_STREQ(buffer, "xxxx");
    // Size 0 has no room even for a terminator, so the answer is 0 although the string exists.
    EXPECT_EQ(KxResourceMgr::LoadStringA(QbString("big"), 7, buffer, 0), 0);
    EXPECT_EQ(KxResourceMgr::LoadStringA(QbString("big"), 99, buffer, 5), 0);
    // An absent id empties the buffer, whereas an unknown module left "keep" in place above.
    EXPECT_STREQ(buffer, "");
}

TEST_F(KxResourceMgrTest, LanguageSwitchesAllModulesOrNone) {
    ASSERT_TRUE(KxResourceMgr::Register(QbString("lang")));
    ASSERT_TRUE(KxResourceMgr::Register(QbString("tarnel")));
    KxResourceMgr::SetDefault(QbString("lang"));
    KxResourceMgr::Handle english = KxResourceMgr::GetHandle(QbString("lang"));

    // "tarnel" has no DEU: nothing changes.
    EXPECT_FALSE(KxResourceMgr::SetLanguage(QbString("DEU")));
    EXPECT_EQ(KxResourceMgr::GetLanguage(), QbString("ENU"));
    // "lang" does have DEU, so an unchanged handle proves that it was not switched on its own when
    // "tarnel" failed.
    EXPECT_EQ(KxResourceMgr::GetHandle(QbString("lang")), english);
    EXPECT_EQ(plat::ui::ResourceStore::current(), english);

    // Without it the switch succeeds and the default follows.
    KxResourceMgr::reset();
    KxResourceMgr::startup();
    // The scratch root is not added again: it belongs to the resource store and outlasts the
    // manager's reset, otherwise this would fail.
    ASSERT_TRUE(KxResourceMgr::Register(QbString("lang")));
    KxResourceMgr::SetDefault(QbString("lang"));
    EXPECT_TRUE(KxResourceMgr::SetLanguage(QbString("DEU")));
    EXPECT_EQ(KxResourceMgr::GetLanguage(), QbString("DEU"));
    QbString text;
    EXPECT_TRUE(KxResourceMgr::loadString(QbString("lang"), 1, text));
    EXPECT_EQ(text, QbString("Hallo"));
    ASSERT_TRUE(plat::ui::ResourceStore::current());
    // The default was set before the switch, so the store must now hold the DEU module and not the
    // handle from before.
    EXPECT_EQ(plat::ui::ResourceStore::current()->language(), "DEU");
}

TEST_F(KxResourceMgrTest, DefaultOfAnUnknownModuleIsNullAndTrue) {
    EXPECT_TRUE(KxResourceMgr::SetDefault(QbString("nosuchmodule")));
    EXPECT_FALSE(plat::ui::ResourceStore::current());
    // The name is kept even though no module stands behind it, so the default's name and the
    // store's current module can disagree.
    EXPECT_EQ(KxResourceMgr::GetDefault(), QbString("nosuchmodule"));
}

TEST_F(KxResourceMgrTest, SwitchRestoresThePreviousModule) {
    ASSERT_TRUE(KxResourceMgr::Register(QbString("tarnel")));
    ASSERT_TRUE(KxResourceMgr::Register(QbString("file")));
    KxResourceMgr::SetDefault(QbString("tarnel"));
    {
        KxResourceSwitch file(QbString("file"));
        EXPECT_EQ(plat::ui::ResourceStore::current()->name(), "file");
        // A switch to an unknown module leaves the current one in place instead of making it null,
        // unlike SetDefault.
        KxResourceSwitch unknown(QbString("nosuchmodule"));
        EXPECT_EQ(plat::ui::ResourceStore::current()->name(), "file");
    }
    // The end of the block destroys `unknown` first and `file` second, so the module from before
    // the block is the last one put back.
    EXPECT_EQ(plat::ui::ResourceStore::current()->name(), "tarnel");
}

}  // namespace
