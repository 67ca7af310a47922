/*
 * Gives each test a fresh registry and application object and takes them away afterwards. The
 * registry instance, the data directory variable and the face source are process-wide, so
 * TearDown() has to clear them or they would reach the next test.
 */
#pragma once
// A test application over the repository's data directory, so that the
// library's PROTO files load, with a scratch registry for the defaults.

#include <LetterAsset/KxOutlineInfo.h>
#include <framework/KxApp.h>
#include <gtest/gtest.h>
#include <platform/Registry.h>
#include <scenecore/ZvDB.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <cstdlib>
#include <memory>
#include <string>

class LetterTestApp : public KxApp {
public:
    explicit LetterTestApp(const std::string& program) : KxApp(program) {}
    // Tests on this fixture run without a document, so both getters return null.
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return ""; }
};

class LetterAssetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZvDB::init(); }
    void SetUp() override {
        // The registry and the data directory are set before the application is made, and the
        // application goes before they do.
        registry = std::make_unique<plat::Registry>(scratch.file("registry"));
        plat::Registry::setInstance(registry.get());
        setenv("TARNEL_DATA_DIR", NIMBRA_DATA_DIR, 1);
        app = std::make_unique<LetterTestApp>("/nowhere/dev/build/bin/program");
    }
    void TearDown() override {
        KxOutlineInfo::setFaceSource(nullptr);
        app.reset();
        plat::Registry::setInstance(nullptr);
        unsetenv("TARNEL_DATA_DIR");
    }

    testsupport::ScratchDir scratch{"letterasset"};
    std::unique_ptr<plat::Registry> registry;
    std::unique_ptr<LetterTestApp> app;
};
