#pragma once
// Fixture of the highlight render action tests: a scene with two selection
// nodes under a camera, drawn without render caches so that every drawing
// of it sends the same calls, and the plain render action's drawing of it.

#include "NodeTestSupport.h"

#include <scenecore/SoBoxHighlightRenderAction.h>
#include <scenecore/SoInteraction.h>
#include <scenecore/SoLineHighlightRenderAction.h>
#include <scenecore/SoSelection.h>

#include <algorithm>
#include <string>
#include <vector>

class HighlightTest : public NodeTest {
protected:
    using Lines = std::vector<std::string>;

    static void SetUpTestSuite() {
        NodeTest::SetUpTestSuite();
        SoInteraction::init();
    }
    void SetUp() override {
        savedCaches = SoSeparator::getNumRenderCaches();
        SoSeparator::setNumRenderCaches(0);
        read(
            "Separator { PerspectiveCamera { position 0 0 10 } "
            "DEF SEL Selection { DEF CUBE Cube {} "
            "DEF MOVED Separator { Translation { translation 0 3 0 } Cube { width 4 } } "
            "DEF EMPTY Separator { Info {} } } "
            "DEF SECOND Selection { DEF OTHER Cube {} } }");
    }
    void TearDown() override {
        if (root != nullptr) root->unref();
        SoSeparator::setNumRenderCaches(savedCaches);
    }
    // Replaces the scene; SEL names its selection node.
    void read(const std::string& scene) {
        if (root != nullptr) root->unref();
        root = readScene("#Ostrel V2.1 ascii\n" + scene);
        ASSERT_NE(root, nullptr);
        sel = static_cast<SoSelection*>(SoNode::getByName("SEL"));
    }
    // What the action draws, in a fresh cache context.
    Lines draw(SoGLRenderAction& action) {
        Recording recording;
        action.setCacheContext(uniqueContext());
        action.apply(root);
        return recording.take();
    }
    Lines plain() {
        SoGLRenderAction action(SbViewportRegion(100, 100));
        return draw(action);
    }
    // What the action draws after the plain scene, which it must draw first.
    Lines linesAfterScene(SoGLRenderAction& action) {
        Lines all = draw(action);
        Lines scene = plain();
        EXPECT_TRUE(all.size() >= scene.size() &&
                    std::equal(scene.begin(), scene.end(), all.begin()));
        return Lines(all.begin() + static_cast<long>(std::min(scene.size(), all.size())),
                     all.end());
    }
    static long count(const Lines& lines, const std::string& line) {
        return std::count(lines.begin(), lines.end(), line);
    }

    int savedCaches = 0;
    SoSeparator* root = nullptr;
    SoSelection* sel = nullptr;
};
