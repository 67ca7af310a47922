/*
 * Checks how KxApp tells a developer run from an installed one, and which directories follow from
 * the program path, the registered install root and TARNEL_DATA_DIR. Each test gets its own
 * registry in a scratch directory and starts with the variable unset, so a test sets its inputs
 * before it asks the TestApp for a directory.
 */
#include <framework/KxApp.h>
#include <gtest/gtest.h>
#include <platform/Registry.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <cstdlib>
#include <memory>

namespace {
class TestApp : public KxApp {
public:
    explicit TestApp(const std::string& program) : KxApp(program) {}
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return ""; }
};

class KxAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry = std::make_unique<plat::Registry>(scratch.file("registry"));
        plat::Registry::setInstance(registry.get());
        unsetenv("TARNEL_DATA_DIR");
    }
    void TearDown() override {
        // The registry object is freed after this with the fixture, so the global pointer has to
        // be cleared first.
        plat::Registry::setInstance(nullptr);
        unsetenv("TARNEL_DATA_DIR");
    }
    void registerRoot(const std::string& root) {
        ASSERT_TRUE(registry->setString(KxApp::installKey, "InstallRoot", root));
    }

    testsupport::ScratchDir scratch{"kxapp"};
    std::unique_ptr<plat::Registry> registry;
};
}  // namespace

TEST_F(KxAppTest, DeveloperRunTakesTheVariableWithoutTrailingSlash) {
    setenv("TARNEL_DATA_DIR", "/tmp/x/Data/", 1);
    // No root is registered, so this path counts as a developer run.
    TestApp app("/home/dev/Velora/build/bin/velora");
    EXPECT_EQ(KxApp::getApp(), &app);
    EXPECT_TRUE(app.isDeveloperBuild());
    EXPECT_EQ(app.getProtoDir(), "/tmp/x/Data/protos");
    EXPECT_EQ(app.getDataDir(), "/tmp/x/Data");
    EXPECT_EQ(app.getMaterialDir(), "/tmp/x/Data/palettes");
    EXPECT_EQ(app.getMediaDir(), "/tmp/x/Data/clipmedia");
    EXPECT_EQ(app.getClipartDir(), "/tmp/x/Data/clipart");
    // Fixed at first use.
    setenv("TARNEL_DATA_DIR", "/elsewhere", 1);
    EXPECT_EQ(app.getDataDir(), "/tmp/x/Data");
}

TEST_F(KxAppTest, DeveloperRunWithoutVariableUsesTheProjectData) {
    registerRoot("/opt/Other");
    TestApp app("/home/dev/Velora/build/bin/velora");
    EXPECT_TRUE(app.isDeveloperBuild());
    // The program is not below the registered root, so its own path counts: taking off
    // build/bin/velora leaves /home/dev/Velora.
    EXPECT_EQ(app.getInstallDir(), "/home/dev/Velora");
    EXPECT_EQ(app.getDataDir(), NIMBRA_DATA_DIR);
}

TEST_F(KxAppTest, InstalledRunIgnoresTheVariable) {
    registerRoot("/opt/Nimbra/Velora/");
    setenv("TARNEL_DATA_DIR", "/tmp/x/Data/", 1);
    TestApp app("/opt/Nimbra/Velora/bin/velora");
    EXPECT_FALSE(app.isDeveloperBuild());
    // The program lies below the registered root, whose trailing slash does not show up as a
    // double one.
    EXPECT_EQ(app.getDataDir(), "/opt/Nimbra/Velora/data");
    EXPECT_EQ(app.getProtoDir(), "/opt/Nimbra/Velora/data/protos");
}

TEST_F(KxAppTest, RootDifferingInCaseIsAnotherFolder) {
    registerRoot("/opt/nimbra/velora");
    TestApp app("/opt/Nimbra/Velora/bin/velora");
    EXPECT_TRUE(app.isDeveloperBuild());
}

TEST_F(KxAppTest, TheAppIsClearedWithItsObject) {
    { TestApp app("/a/b/c"); }
    // The inner braces end the application's life before this check.
    EXPECT_EQ(KxApp::getApp(), nullptr);
}
