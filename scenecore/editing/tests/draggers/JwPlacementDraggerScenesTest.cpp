/*
 * Checks that the geometry scenes behind five placement draggers contain the names listed in a
 * table, and that those names survive a binary write and read. Each row takes the same path: fetch
 * the scene's bytes, read them, collect the node names, write to memory, read again and compare
 * the two name sets. The row then creates its dragger by type name and looks for one part that
 * already holds children. The classes are initialised before the loop because creation by name
 * needs a registered type.
 */
#include <scenecore/JwBlueBoxDragger.h>
#include <scenecore/JwImmigrantDragger.h>
#include <scenecore/JwJackDragger.h>
#include <scenecore/JwTovraHookDragger.h>
#include <scenecore/JwTovraplaneDragger.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoWriteAction.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "../support/EditingTestSupport.h"

// Returns the scene's bytes and stores their count through size; the test treats null as a
// failure. The declaration stays outside the unnamed namespace so that it keeps external linkage.
const char* jwPlacementDraggerGeometry(const char* name, size_t* size);

namespace {

// The search covers derived node types and inactive switch children, so it reaches named nodes
// that ordinary traversal would skip. The set folds repeated names: it tells whether a name
// occurs, not how often.
std::set<std::string> placementSceneNames(SoNode* root) {
    std::set<std::string> names;
    SoSearchAction search;
    search.setType(SoNode::getClassTypeId(), TRUE);
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.setSearchingAll(TRUE);
    search.apply(root);
    for (int i = 0; i < search.getPaths().getLength(); ++i) {
        const SoPath* path = search.getPaths()[i];
        // The full length counts hidden children too, so the index lands on the matched node
        // itself even when that node sits inside a kit.
        const SbName name = path->getNode(path->getFullLength() - 1)->getName();
        if (!!name) names.insert(name.getString());
    }
    return names;
}

// Returns an unreferenced scene, or null when reading fails, so a caller checks the result and
// takes a reference before applying an action to it.
SoSeparator* readPlacementScene(const void* bytes, size_t size) {
    SoInput in;
    in.setBuffer(bytes, size);
    ZvDB::beginOstrelReading();
    SoSeparator* scene = SoDB::readAll(&in);
    ZvDB::endOstrelReading();
    return scene;
}

// The names each constructor asks for (the scenes' own numbered names are
// instance names, which reading keeps apart from these).
struct PlacementScene {
    const char* type;
    const char* file;
    std::vector<const char*> names;
    // Part name as the dragger knows it, without the prefix used in names: regularBox goes with
    // jwBlueBoxRegularBox.
    const char* filledPart;
};

using JwPlacementDraggerScenesTest = EditingTest;

TEST_F(JwPlacementDraggerScenesTest, EveryNameAConstructorAsksForSurvivesBinary) {
    const PlacementScene scenes[] = {
        {"JwBlueBoxDragger",
         "jwBlueBoxDragger.ot",
         {"jwBlueBoxOverallStyle", "jwBlueBoxMaterial", "jwBlueBoxDrawStyle",
          "jwBlueBoxRegularBox"},
         "regularBox"},
        {"JwTovraplaneDragger",
         "jwTovraplaneDragger.ot",
         {"jwTovraplaneXAxisFeedbackActive", "jwTovraplaneXAxisFeedbackSelect",
          "jwTovraplaneYAxisFeedbackActive", "jwTovraplaneYAxisFeedbackSelect",
          "jwTovraplaneZAxisFeedbackActive", "jwTovraplaneXCrosshairFeedback",
          "jwTovraplaneYCrosshairFeedback", "jwTovraplaneCursorTrackingFeedback",
          "jwTovraplaneCursorTrackingFeedbackShift", "jwTovraplaneCursorTrackingFeedbackControl"},
         "cursorTrackingFeedbackControl"},
        {"JwImmigrantDragger",
         "jwImmigrantDragger.ot",
         {"jwImmigrantRegularStyle", "jwImmigrantBrightStyle", "jwImmigrantGeom",
          "jwImmigrantBboxGeom", "jwImmigrantScaleKnob", "jwImmigrantXAxisFeedbackActive",
          "jwImmigrantYAxisFeedbackActive", "jwImmigrantZAxisFeedbackActive",
          "jwImmigrantXAxisFeedbackSelect", "jwImmigrantYAxisFeedbackSelect",
          "jwImmigrantZAxisFeedbackSelect"},
         "scaleKnob"},
        {"JwTovraHookDragger",
         "jwTovraHookDragger.ot",
         {"jwHookOverallStyle", "jwHookInitialPlacementGeom", "jwHookPlacer", "jwHookPlacerActive",
          "jwHookRotator", "jwHookRotatorActiveKnobs", "jwHookRotatorActiveCircle", "jwHookCarrier",
          "jwHookCarrierActive", "jwHookXCircleFeedback", "jwHookYCircleFeedback",
          "jwHookZCircleFeedback"},
         "carrier"},
        {"JwJackDragger",
         "jwJackDragger.ot",
         {"jwJackOverallStyle",
          "jwJackInitialPlacementGeom",
          "jwJackTranslator",
          "jwJackTranslatorActive",
          "jwJackRotator",
          "jwJackRotatorActiveKnobs",
          "jwJackRotatorActiveCircle",
          "jwJackTopScale",
          "jwJackTopScaleActive",
          "jwJackBotScale",
          "jwJackBotScaleActive",
          "jwJackScale1DFeedback",
          "jwJackScale2DFeedback",
          "jwJackXAxisFeedbackActive",
          "jwJackYAxisFeedbackActive",
          "jwJackYAxisFeedbackGuiding",
          "jwJackZAxisFeedbackActive",
          "jwJackXCrosshairFeedback",
          "jwJackZCrosshairFeedback",
          "jwJackRadialFeedback",
          "jwJackXCircleFeedback",
          "jwJackYCircleFeedback",
          "jwJackZCircleFeedback",
          "jwJackYCircleFeedbackActive"},
         "topScale"},
    };
    JwBlueBoxDragger::initClass();
    JwTovraplaneDragger::initClass();
    JwImmigrantDragger::initClass();
    JwTovraHookDragger::initClass();
    JwJackDragger::initClass();
    for (const PlacementScene& c : scenes) {
        SCOPED_TRACE(c.type);
        size_t size = 0;
        const char* bytes = jwPlacementDraggerGeometry(c.file, &size);
        ASSERT_NE(bytes, nullptr);
        SoSeparator* scene = readPlacementScene(bytes, size);
        ASSERT_NE(scene, nullptr);
        scene->ref();
        const std::set<std::string> names = placementSceneNames(scene);
        for (const char* name : c.names) EXPECT_TRUE(names.count(name)) << name;

        SoOutput out;
        out.setBinary(TRUE);
        // Starting from no buffer at all, the output grows one through realloc, which makes
        // std::free the matching release.
        out.setBuffer(nullptr, 0, std::realloc);
        SoWriteAction write(&out);
        write.apply(scene);
        void* written = nullptr;
        size_t writtenSize = 0;
        ASSERT_TRUE(out.getBuffer(written, writtenSize));
        SoSeparator* again = readPlacementScene(written, writtenSize);
        std::free(written);  // the output's growing buffer is the caller's
        ASSERT_NE(again, nullptr);
        again->ref();
        // Set equality works in both directions: the binary round trip may neither drop a name nor
        // add one.
        EXPECT_EQ(placementSceneNames(again), names);
        again->unref();
        scene->unref();

        // The dragger takes its parts from the scene.
        auto* dragger = static_cast<SoInteractionKit*>(SoType::fromName(c.type).createInstance());
        ASSERT_NE(dragger, nullptr);
        dragger->ref();
        // FALSE forbids making the part on request, so a non-null result shows that construction
        // had already put it there.
        auto* part = static_cast<SoGroup*>(dragger->getPart(c.filledPart, FALSE));
        ASSERT_NE(part, nullptr) << c.filledPart;
        EXPECT_GT(part->getNumChildren(), 0);
        dragger->unref();
    }
}

}  // namespace
