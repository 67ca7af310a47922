#pragma once
// Path assets in a command-test document, with the node and element
// classes they need; the document frees them after each test.

#include <framework/KxJwAssetObject.h>
#include <path/KxPathAsset.h>
#include <path/KxPathFeedback.h>

#include <initializer_list>

#include <cmdtestsupport/KxCmdTestDoc.h>

class PathDocTest : public KxCmdTestDoc {
protected:
    static void SetUpTestSuite() {
        KxCmdTestDoc::SetUpTestSuite();
        KxPathFeedback::initClass();
    }
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxJwAssetObject::initClass();
    }
    void TearDown() override {
        KxCmdTestDoc::TearDown();
        KxPathAsset::releaseProtoDef();
    }
    // A path in the document through the positions.
    KxPathAsset* makePath(std::initializer_list<SbVec3f> at, bool closed = false) {
        auto* path = new KxPathAsset(&meta);
        path->genVrml();
        path->closePath(closed);
        for (const SbVec3f& p : at) path->appendPoint(p);
        path->updatePath();
        path->reparamPath();
        EXPECT_EQ(assets.addAsset(path, 0, 0), 1);
        return path;
    }
    // n points one apart on the x axis.
    KxPathAsset* straight(int n) {
        auto* path = makePath({});
        for (int i = 0; i < n; ++i) path->appendPoint(SbVec3f(static_cast<float>(i), 0, 0));
        path->updatePath();
        path->reparamPath();
        return path;
    }
};
