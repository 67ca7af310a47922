/*
 * Sets up what a path asset needs to be tested without a document, and offers helpers to build a
 * path and read back its computed fields. SetUpTestSuite runs once per suite, while SetUp and
 * TearDown wrap each test with a fresh registry and application object. A test can call makePath,
 * which hands the asset to adopt and runs the computation, then read results through ints and
 * floats, which both rest on field. An asset made another way must go through adopt for TearDown
 * to free it.
 */
#pragma once
// Path assets over the repository's data directory, so that the Path PROTO
// loads, with a scratch registry; each test's assets are freed after it.

#include <framework/KxApp.h>
#include <framework/KxJwAssetObject.h>
#include <gtest/gtest.h>
#include <path/KxPathAsset.h>
#include <path/KxPathFeedback.h>
#include <platform/Registry.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/ZvDB.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class PathTestApp : public KxApp {
public:
    explicit PathTestApp(const std::string& program) : KxApp(program) {}
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return ""; }
};

// A point and, where given, its handles.
struct PathSpot {
    // Member order matters for brace lists: {{1, 0, 0}, true, {0.5f, 0, 0}} gives a left handle
    // only. makePath ignores a handle whose flag is false.
    SbVec3f at;
    bool hasLeft = false;
    SbVec3f left{0, 0, 0};
    bool hasRight = false;
    SbVec3f right{0, 0, 0};
};

class PathAssetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ZvDB::init();
        KxPathFeedback::initClass();
    }
    void SetUp() override {
        registry = std::make_unique<plat::Registry>(scratch.file("registry"));
        plat::Registry::setInstance(registry.get());
        setenv("TARNEL_DATA_DIR", NIMBRA_DATA_DIR, 1);
        app = std::make_unique<PathTestApp>("/nowhere/dev/build/bin/program");
        KxJwAssetObject::initClass();
    }
    void TearDown() override {
        // Assets go first, while the definition, application and registry they were made under
        // still exist.
        for (KxPathAsset* asset : assets) {
            asset->destroy();
            delete asset;
        }
        KxPathAsset::releaseProtoDef();
        app.reset();
        // Cleared by hand because the registry object itself lives on until the fixture is
        // destroyed.
        plat::Registry::setInstance(nullptr);
        unsetenv("TARNEL_DATA_DIR");
    }

    KxPathAsset* adopt(KxPathAsset* asset) {
        assets.push_back(asset);
        return asset;
    }
    // A computed path through the spots.
    KxPathAsset* makePath(std::initializer_list<PathSpot> spots, bool closed = false,
                          int facets = 10) {
        // Adopted before the other steps, so TearDown frees it even if one of them throws.
        auto* path = adopt(new KxPathAsset(nullptr));
        path->genVrml();
        path->closePath(closed);
        path->setNumFacets(facets);
        for (const PathSpot& s : spots) {
            auto* p = new KxPathPoint(s.at);
            if (s.hasLeft) p->setLeftHandle(s.left);
            if (s.hasRight) p->setRightHandle(s.right);
            path->appendPoint(p);
        }
        path->updatePath();
        path->reparamPath();
        return path;
    }
    template <class Field>
    static Field& field(KxPathAsset* path, const char* name) {
        // The cast yields null both for a missing name and for a field of another type, so either
        // one throws.
        auto* f = dynamic_cast<Field*>(path->getPropertyTable().getField(QbString(name)));
        if (f == nullptr) throw std::runtime_error(std::string("no field ") + name);
        return *f;
    }
    static std::vector<int> ints(KxPathAsset* path, const char* name) {
        const SoMFInt32& f = field<SoMFInt32>(path, name);
        std::vector<int> out;
        for (int i = 0; i < f.getNum(); ++i) out.push_back(f[i]);
        return out;
    }
    static std::vector<float> floats(KxPathAsset* path, const char* name) {
        const SoMFFloat& f = field<SoMFFloat>(path, name);
        std::vector<float> out;
        for (int i = 0; i < f.getNum(); ++i) out.push_back(f[i]);
        return out;
    }

    // Declared first and so destroyed last: the directory outlives the registry that uses a file
    // in it.
    testsupport::ScratchDir scratch{"pathasset"};
    std::unique_ptr<plat::Registry> registry;
    std::unique_ptr<PathTestApp> app;
    std::vector<KxPathAsset*> assets;
};

// Non-fatal checks, so every component that is off gets reported, not just the first.
inline void expectNear(const SbVec3f& got, const SbVec3f& want, float tolerance = 1e-5f) {
    EXPECT_NEAR(got[0], want[0], tolerance);
    EXPECT_NEAR(got[1], want[1], tolerance);
    EXPECT_NEAR(got[2], want[2], tolerance);
}
