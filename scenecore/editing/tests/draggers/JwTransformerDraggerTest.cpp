#include <DragSimulator.h>
#include <testsupport/TestPaths.h>

#include <scenecore/JwMotionCommands.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwTovraBoxAssemblies.h>
#include <scenecore/JwTransformerDragger.h>
#include <scenecore/JwUndoBuffer.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/ZvDB.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../support/EditingTestSupport.h"
#include "ToolkitTestSupport.h"

namespace {

using State = JwTransformerDragger::State;

// The box dragger with its private parts open to tests and a record of the
// commands its drags start, each held.
class OpenBoxDragger : public JwTransformerDragger {
public:
    using SoInteractionKit::getAnyPart;
    void startAnyCommandFinalSteps(const SbMatrix& M, int whatMoves) override {
        JwTransformerDragger::startAnyCommandFinalSteps(M, whatMoves);
        JwMotionCommand* current = getCurrentCommand();
        if (current != nullptr && (commands.empty() || commands.back() != current)) {
            current->ref();
            commands.push_back(current);
        }
    }
    std::vector<JwMotionCommand*> commands;

protected:
    ~OpenBoxDragger() override {
        for (JwMotionCommand* c : commands) c->unref();
    }
};

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* envName) : name(envName) { setenv(name, "1", 1); }
    ~ScopedEnv() { unsetenv(name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name;
};

SoNode* partOf(SoFieldContainer* kit, const std::string& name) {
    return static_cast<SoSFNode*>(kit->getField(name.c_str()))->getValue();
}
int whichOf(SoNode* node) { return static_cast<SoSwitch*>(node)->whichChild.getValue(); }

JwTovraBoxRotateAssembly* rotateAssembly(JwTransformerDragger* d, int vp) {
    return static_cast<JwTovraBoxRotateAssembly*>(
        static_cast<SoGroup*>(d->rotatorGeomViewportSwitch.getValue())->getChild(vp));
}
JwTovraBoxScaleAssembly* scaleAssembly(JwTransformerDragger* d, int vp) {
    return static_cast<JwTovraBoxScaleAssembly*>(
        static_cast<SoGroup*>(d->scaleGeomViewportSwitch.getValue())->getChild(vp));
}

class JwTransformerDraggerTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        ZvDB::setCurrentViewportIndex(0);
        scene = makeCurrentScene();
        sim = std::make_unique<DragSimulator>("Separator {}", 400, 400);
        turn = new SoRotation;
        sim->getRoot()->addChild(turn);
        dragger = new OpenBoxDragger;
        sim->getRoot()->addChild(dragger);
    }
    void TearDown() override {
        sim.reset();
        ZvDB::setCurrentViewportIndex(0);
        EditingTest::TearDown();
    }
    // Turns the box so that the corner `toward` faces the camera.
    void face(const SbVec3f& toward) { turn->rotation = SbRotation(toward, SbVec3f(0, 0, 1)); }
    SbVec2s at(const SbVec3f& boxPoint) const {
        SbVec3f world;
        turn->rotation.getValue().multVec(boxPoint, world);
        return sim->pixelOf(world);
    }
    static SbVec2s offset(SbVec2s p, int dx, int dy) {
        return SbVec2s(static_cast<short>(p[0] + dx), static_cast<short>(p[1] + dy));
    }

    JwScene* scene = nullptr;
    std::unique_ptr<DragSimulator> sim;
    SoRotation* turn = nullptr;
    OpenBoxDragger* dragger = nullptr;
};

// --- assemblies ---------------------------------------------------------------

TEST_F(JwTransformerDraggerTest, AssembliesMapTheirOwnKnobSwitchesToStates) {
    auto* d = dragger;
    auto* rotate = rotateAssembly(d, 0);
    auto* scale = scaleAssembly(d, 0);
    const State rotStates[6] = {State::ROTATE_POS_Y, State::ROTATE_NEG_Y, State::ROTATE_NEG_X,
                                State::ROTATE_POS_X, State::ROTATE_POS_Z, State::ROTATE_NEG_Z};
    for (int n = 1; n <= 6; ++n) {
        auto* sw = static_cast<SoSwitch*>(
            partOf(rotate, "rotator" + std::to_string(n) + "Switch"));
        EXPECT_EQ(rotate->getStateFromSwitch(sw), rotStates[n - 1]) << n;
        EXPECT_EQ(scale->getStateFromSwitch(sw), State::INACTIVE) << n;
        EXPECT_EQ(rotateAssembly(d, 1)->getStateFromSwitch(sw), State::INACTIVE) << n;
    }
    for (int n = 1; n <= 8; ++n) {
        auto* sw = static_cast<SoSwitch*>(
            partOf(scale, "scale" + std::to_string(n) + "Switch"));
        EXPECT_EQ(scale->getStateFromSwitch(sw), State::SCALE_PPP + n - 1) << n;
    }
    EXPECT_EQ(rotate->getStateFromSwitch(nullptr), State::INACTIVE);
    EXPECT_EQ(scale->getStateFromSwitch(nullptr), State::INACTIVE);
}

TEST_F(JwTransformerDraggerTest, AssemblySwitchesChangeOnlyForTheirOwnStates) {
    auto* rotate = rotateAssembly(dragger, 0);
    auto* scale = scaleAssembly(dragger, 0);
    auto rotValues = [&] {
        std::vector<int> v;
        for (SoSFNode* f : {&rotate->rotator1Switch, &rotate->rotator2Switch,
                            &rotate->rotator3Switch, &rotate->rotator4Switch,
                            &rotate->rotator5Switch, &rotate->rotator6Switch})
            v.push_back(whichOf(f->getValue()));
        return v;
    };
    auto scaleValues = [&] {
        std::vector<int> v;
        for (SoSFNode* f : {&scale->scale1Switch, &scale->scale2Switch, &scale->scale3Switch,
                            &scale->scale4Switch, &scale->scale5Switch, &scale->scale6Switch,
                            &scale->scale7Switch, &scale->scale8Switch})
            v.push_back(whichOf(f->getValue()));
        return v;
    };
    const std::vector<int> idleRot(6, 0), idleScale(8, 0);
    for (State s : {State::INACTIVE, State::SCALE_PPP, State::TRANSLATE_POS_X}) {
        rotate->setSwitches(s, 0, 0, -1);
        EXPECT_EQ(rotValues(), idleRot) << s;
    }
    for (State s : {State::ROTATE_POS_X, State::TRANSLATE_NEG_Z}) {
        scale->setSwitches(s);
        EXPECT_EQ(scaleValues(), idleScale) << s;
    }
    rotate->setSwitches(State::ROTATE_NEG_X, 0, 0, -1);
    EXPECT_EQ(rotValues(), (std::vector<int>{0, 0, 1, 1, 0, 0}));
    scale->setSwitches(State::SCALE_PNN);
    EXPECT_EQ(scaleValues(), (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0}));
    // Scale knobs have two children: a dim value is refused.
    scale->setAllKnobSwitches(0);
    scale->setAllKnobSwitches(2);
    EXPECT_EQ(scaleValues(), idleScale);
    rotate->setAllKnobSwitches(2);
    EXPECT_EQ(rotValues(), std::vector<int>(6, 2));
    const int flags[8] = {1, 0, 1, 1, 1, 1, 1, 0};
    scale->turnOffScaleKnobsTooCloseToCenter(flags);
    EXPECT_EQ(scaleValues(), (std::vector<int>{0, -1, 0, 0, 0, 0, 0, -1}));
}

// --- construction ---------------------------------------------------------------

TEST_F(JwTransformerDraggerTest, ConstructionBuildsTheCatalogOrderAndDistinctKnobs) {
    auto* d = dragger;
    EXPECT_TRUE(d->center.isDefault());
    d->getAnyPart("constructionAidStuntGeomSwitch", TRUE, FALSE, FALSE);
    d->getAnyPart("constructionAidUnpickableSwitch", TRUE, FALSE, FALSE);
    d->getAnyPart("constructionAidStyleOverrideSwitch", TRUE, FALSE, FALSE);
    d->setSurroundScaleBehavior(TRUE);
    auto* top = static_cast<SoGroup*>(d->topSeparator.getValue());
    const std::vector<SoSFNode*> expected = {
        &d->motionMatrix,      &d->pickStyle,
        &d->constructionAidStuntGeomSwitch, &d->constructionAidUnpickableSwitch,
        &d->constructionAidStyleOverrideSwitch, &d->overallStyle,
        &d->rotatorAllSwitch,  &d->surroundScale,
        &d->geomSeparator,     &d->scaleAllSwitch};
    ASSERT_EQ(top->getNumChildren(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(top->getChild(static_cast<int>(i)), expected[i]->getValue()) << i;

    ASSERT_EQ(static_cast<SoGroup*>(d->rotatorGeomViewportSwitch.getValue())->getNumChildren(), 4);
    ASSERT_EQ(static_cast<SoGroup*>(d->scaleGeomViewportSwitch.getValue())->getNumChildren(), 4);
    EXPECT_NE(rotateAssembly(d, 0)->rotator1.getValue(), nullptr);
    EXPECT_NE(rotateAssembly(d, 0)->rotator1.getValue(), rotateAssembly(d, 1)->rotator1.getValue());
    JwTovraBoxRotateAssembly::setSwitchValue(rotateAssembly(d, 1)->rotator1Switch.getValue(), 1);
    EXPECT_EQ(whichOf(rotateAssembly(d, 1)->rotator1Switch.getValue()), 1);
    EXPECT_EQ(whichOf(rotateAssembly(d, 0)->rotator1Switch.getValue()), 0);

    // The axis feedback hangs in box space and in rotation space alike.
    auto* rotateAxes = static_cast<SoGroup*>(d->axesInRotateSpaceSwitch.getValue());
    EXPECT_GE(rotateAxes->findChild(d->axisFeedbackSep.getValue()), 0);

    // A second dragger shares the catalog and the scene read by the first.
    auto* second = new JwTransformerDragger;
    second->ref();
    EXPECT_EQ(second->getNodekitCatalog(), d->getNodekitCatalog());
    EXPECT_NE(rotateAssembly(second, 0)->rotator1.getValue(), nullptr);
    second->unref();
}

TEST_F(JwTransformerDraggerTest, TheBuiltInSceneNamesEveryNodeTheDraggerLooksUp) {
    {
        ErrorCapture errors;
        SoInput in;
        const std::string file = std::string(NIMBRA_DATA_DIR) + "/draggers/jwTransformerDragger.ot";
        ASSERT_TRUE(in.openFile(file.c_str()));
        ZvDB::beginOstrelReading();
        SoSeparator* read = SoDB::readAll(&in);
        ZvDB::endOstrelReading();
        ASSERT_NE(read, nullptr) << (errors.messages.empty() ? "" : errors.messages.front());
        read->ref();
        read->unref();
        EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
    }
    std::vector<std::string> names = {"jwTovraBoxOverallStyle", "jwTovraBoxRadialFeedbackStyle",
                                      "jwTovraBoxRadialFeedbackKnob",
                                      "jwTovraBoxTranslateBoxFeedback",
                                      "jwTovraBoxScaleBoxFeedback", "jwTovraBoxLocateMaterial"};
    for (int n = 1; n <= 6; ++n) {
        const std::string i = std::to_string(n);
        for (const char* kind : {"jwTovraBoxTranslator", "jwTovraBoxRotator"})
            names.push_back(kind + i);
        names.push_back("jwTovraBoxRotator" + i + "Active");
        names.push_back("jwTovraBoxRotator" + i + "Dim");
    }
    for (int n = 1; n <= 8; ++n) {
        names.push_back("jwTovraBoxScale" + std::to_string(n));
        names.push_back("jwTovraBoxScale" + std::to_string(n) + "Active");
    }
    for (const char* a : {"X", "Y", "Z"}) {
        names.push_back(std::string("jwTovraBox") + a + "AxisFeedbackActive");
        names.push_back(std::string("jwTovraBox") + a + "AxisFeedbackSelect");
        names.push_back(std::string("jwTovraBox") + a + "CrosshairFeedback");
        names.push_back(std::string("jwTovraBox") + a + "CircleFeedback");
    }
    for (const char* w : {"PosX", "PosY", "PosZ", "NegX", "NegY", "NegZ"})
        names.push_back(std::string("jwTovraBox") + w + "WallFeedback");
    for (const std::string& name : names)
        EXPECT_NE(SoNode::getByName(name.c_str()), nullptr) << name;
    // The radial star: the centre first, then the eight corners pushed out.
    SoCoordinate3* star = dragger->getRadialCoords();
    ASSERT_NE(star, nullptr);
    ASSERT_EQ(star->point.getNum(), 9);
    EXPECT_TRUE(star->point[0].equals(SbVec3f(0, 0, 0), 1e-6f));
    const float out = 1.0f + 0.3f / std::sqrt(3.0f);
    EXPECT_TRUE(star->point[1].equals(SbVec3f(out, out, out), 1e-5f));
}

TEST_F(JwTransformerDraggerTest, PerViewportColoursHighlightEachViewportsKnobs) {
    ScopedEnv env("TOVRABOX_COLORS_HANDLES_PER_VIEWPORT");
    auto* d = new JwTransformerDragger;
    d->ref();
    const SbColor colours[4] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}};
    for (int vp = 0; vp < 4; ++vp) {
        auto* r = static_cast<SoLocateHighlight*>(rotateAssembly(d, vp)->rotator3LocateGroup.getValue());
        auto* s = static_cast<SoLocateHighlight*>(scaleAssembly(d, vp)->scale8LocateGroup.getValue());
        ASSERT_NE(r, nullptr);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(r->color.getValue(), colours[vp]) << vp;
        EXPECT_EQ(s->color.getValue(), colours[vp]) << vp;
        EXPECT_EQ(r->style.getValue(), SoLocateHighlight::EMISSIVE_DIFFUSE);
    }
    d->unref();
}

}  // namespace
