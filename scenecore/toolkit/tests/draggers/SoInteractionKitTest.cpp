// The interaction kit's default parts (built-in scenes and SO_DRAGGER_DIR
// files), switch values, surrogate parts under switches and writing. This
// program runs apart: the dragger directory is read once per class.

#include "DragSimulator.h"
#include "SoSimpleDragger.h"

#include <scenecore/SbPList.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoRotateDiscDragger.h>
#include <scenecore/SoScale1Dragger.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTranslate1Dragger.h>
#include <scenecore/SoWriteAction.h>

#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks where draggers get their default parts from, and how interaction kits treat switch
// values, surrogate paths and writing. The small helpers turn scene bytes into a node tree and a
// tree into a set of node names, so that scenes can be compared before and after writing. The
// directory test must run before anything else in the process constructs a SoTranslate1Dragger: it
// sets the environment variable first and then expects that class to pick it up. The built-in
// scene test constructs the same class later, so swapping the two would break the first one.
class SoInteractionKitTest : public ::testing::Test {
protected:
    // The simulator is a local and is destroyed when SetUp returns. The tests rely on what its
    // construction leaves behind, such as the type names that SoType::fromName looks up.
    void SetUp() override { DragSimulator registers("Separator {}"); }
};

// Copies the strings out of the global list, so that a snapshot stays as it was when the list
// changes later.
std::vector<std::string> searchDirectories() {
    std::vector<std::string> dirs;
    const SbStringList& list = SoInput::getDirectories();
    for (int i = 0; i < list.getLength(); ++i)
        dirs.emplace_back(static_cast<const SbString*>(list.get(i))->getString());
    return dirs;
}

// The scratch file defines one of the dragger's default names. That part must come from the file,
// while a name the file leaves out must still come from the built-in scene.
TEST_F(SoInteractionKitTest, DraggerDirectoryFileReplacesOnlyTheNamesItDefines) {
    testsupport::ScratchDir dir;
    // The single Info child is a marker: finding it under the part shows that the part was read
    // from here.
    dir.write("translate1Dragger.ot",
              "#Ostrel V2.1 ascii\nDEF translate1Translator Separator { Info { } }\n");
    ASSERT_EQ(setenv("SO_DRAGGER_DIR", dir.path().c_str(), 1), 0);
    // Taken before construction, so a directory that the constructor adds to the search list and
    // leaves there shows up as a difference afterwards.
    const std::vector<std::string> before = searchDirectories();

    auto* dragger = new SoTranslate1Dragger;
    dragger->ref();
    // Cleared right after construction, so draggers of other classes built later in this process
    // do not look in the scratch directory.
    unsetenv("SO_DRAGGER_DIR");
    EXPECT_EQ(searchDirectories(), before);

    auto* fromFile = static_cast<SoSeparator*>(dragger->getPart("translator", FALSE));
    ASSERT_NE(fromFile, nullptr);
    ASSERT_EQ(fromFile->getNumChildren(), 1);
    EXPECT_EQ(fromFile->getChild(0)->getTypeId(), SoType::fromName("Info"));
    // translatorActive maps to translate1TranslatorActive, which the scratch file does not define.
    // Having more than one child tells it apart from the file's one-child separator.
    auto* builtIn = static_cast<SoSeparator*>(dragger->getPart("translatorActive", FALSE));
    ASSERT_NE(builtIn, nullptr);
    EXPECT_GT(builtIn->getNumChildren(), 1);
    dragger->unref();
}

// A row ties a registered type name, written without the So prefix, to its geometry file name and
// to the node names that geometry must define.
struct BuiltInScene {
    const char* type;
    const char* file;
    std::vector<const char*> names;
};

// Collects names by searching for SoNode with derived types included, which matches each node
// whatever its class. A name that occurs twice counts once, because the result is a set.
std::set<std::string> namesIn(SoNode* root) {
    std::set<std::string> names;
    SoSearchAction search;
    search.setType(SoNode::getClassTypeId(), TRUE);
    search.setInterest(SoSearchAction::SEARCH_ALL);
    // Without this the search would skip children that a switch does not currently show, and their
    // names would be missing.
    search.setSearchingAll(TRUE);
    search.apply(root);
    for (int i = 0; i < search.getPaths().getLength(); ++i) {
        const SoPath* path = search.getPaths()[i];
        // The match is the last node of the path: for root, group and named node the full length
        // is 3 and the index is 2.
        SbName name = path->getNode(path->getFullLength() - 1)->getName();
        // SbName offers operator! for the empty name, so the double negation means "has a name"
        // and unnamed nodes are left out.
        if (!!name) names.insert(name.getString());
    }
    return names;
}

// Reads a text or binary scene from memory. The bytes must stay valid until readAll returns, and
// the caller has to ref the result. A failed read gives null.
SoSeparator* readBytes(const void* bytes, size_t size) {
    SoInput in;
    in.setBuffer(bytes, size);
    return SoDB::readAll(&in);
}

TEST_F(SoInteractionKitTest, BuiltInScenesHoldEveryDefaultNameAndSurviveBinaryWriting) {
    const BuiltInScene scenes[] = {
        {"Translate1Dragger",
         "translate1Dragger.ot",
         {"translate1Translator", "translate1TranslatorActive", "translate1Feedback",
          "translate1FeedbackActive"}},
        {"Translate2Dragger",
         "translate2Dragger.ot",
         {"translate2Translator", "translate2TranslatorActive", "translate2Feedback",
          "translate2FeedbackActive", "translate2XAxisFeedback", "translate2YAxisFeedback"}},
        {"Scale1Dragger",
         "scale1Dragger.ot",
         {"scale1Scaler", "scale1ScalerActive", "scale1Feedback", "scale1FeedbackActive"}},
        {"Scale2Dragger",
         "scale2Dragger.ot",
         {"scale2Scaler", "scale2ScalerActive", "scale2Feedback", "scale2FeedbackActive"}},
        {"Scale2UniformDragger",
         "scale2UniformDragger.ot",
         {"scale2UniformScaler", "scale2UniformScalerActive", "scale2UniformFeedback",
          "scale2UniformFeedbackActive"}},
        {"ScaleUniformDragger",
         "scaleUniformDragger.ot",
         {"scaleUniformScaler", "scaleUniformScalerActive", "scaleUniformFeedback",
          "scaleUniformFeedbackActive"}},
        {"RotateCylindricalDragger",
         "rotateCylindricalDragger.ot",
         {"rotateCylindricalRotator", "rotateCylindricalRotatorActive", "rotateCylindricalFeedback",
          "rotateCylindricalFeedbackActive"}},
        {"RotateDiscDragger",
         "rotateDiscDragger.ot",
         {"rotateDiscRotator", "rotateDiscRotatorActive", "rotateDiscFeedback",
          "rotateDiscFeedbackActive"}},
        {"RotateSphericalDragger",
         "rotateSphericalDragger.ot",
         {"rotateSphericalRotator", "rotateSphericalRotatorActive", "rotateSphericalFeedback",
          "rotateSphericalFeedbackActive"}},
    };
    for (const BuiltInScene& c : scenes) {
        SCOPED_TRACE(c.type);
        size_t size = 0;
        const char* bytes = draggerGeometry(c.file, &size);
        ASSERT_NE(bytes, nullptr);
        SoSeparator* scene = readBytes(bytes, size);
        ASSERT_NE(scene, nullptr);
        // The search's paths refer to the root and let go of it when the action is destroyed, so
        // the scene needs a reference of its own first.
        scene->ref();
        const std::set<std::string> names = namesIn(scene);
        // Names beyond the listed ones are allowed; a missing one is reported without stopping the
        // loop.
        for (const char* name : c.names) EXPECT_TRUE(names.count(name)) << name;

        SoOutput out;
        out.setBinary(TRUE);
        // Starting from a null buffer of size zero, the output allocates and grows its memory
        // through realloc.
        out.setBuffer(nullptr, 0, std::realloc);
        SoWriteAction write(&out);
        write.apply(scene);
        void* written = nullptr;
        size_t writtenSize = 0;
        ASSERT_TRUE(out.getBuffer(written, writtenSize));
        SoSeparator* again = readBytes(written, writtenSize);
        std::free(written);  // the output's growing buffer is the caller's
        ASSERT_NE(again, nullptr);
        again->ref();
        // Comparing whole sets catches names lost in the binary round trip as well as names that
        // appear from nowhere.
        EXPECT_EQ(namesIn(again), names);
        again->unref();
        scene->unref();

        // The dragger takes its parts from the scene.
        SoNode* dragger = static_cast<SoNode*>(SoType::fromName(c.type).createInstance());
        ASSERT_NE(dragger, nullptr);
        dragger->ref();
        // The cast is unchecked, so a row added to the table must name a type derived from
        // SoInteractionKit.
        auto* kit = static_cast<SoInteractionKit*>(dragger);
        for (const char* part : {"feedback", "feedbackActive"})
            EXPECT_NE(kit->getPart(part, FALSE), nullptr) << part;
        dragger->unref();
    }
}

TEST_F(SoInteractionKitTest, SwitchValueIsSetOnlyForAnExactSwitchAndAChildItHas) {
    auto* sw = new SoSwitch;
    sw->ref();
    sw->addChild(new SoSeparator);
    sw->addChild(new SoSeparator);
    // The cases share one switch with children 0 and 1 and depend on their order. Value 2 is past
    // the end and is ignored, so the switch still holds the -3 set by the case before it.
    struct Case {
        const char* name;
        int value;
        int expected;
    } cases[] = {{"a child", 1, 1}, {"none", -1, -1}, {"all", -3, -3}, {"past the end", 2, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoInteractionKit::setSwitchValue(sw, c.value);
        EXPECT_EQ(sw->whichChild.getValue(), c.expected);
    }
    // There is no expectation for this node: the check is that the call returns for a node that
    // has no whichChild field.
    auto* notSwitch = new SoSeparator;
    notSwitch->ref();
    SoInteractionKit::setSwitchValue(notSwitch, 0);  // nothing happens
    notSwitch->unref();
    sw->unref();
}

TEST_F(SoInteractionKitTest, SurrogateForAPartUnderASwitchKeepsTheSwitchsChildren) {
    auto* dragger = new SoRotateDiscDragger;
    dragger->ref();
    auto* other = new SoSeparator;
    // The path holds a reference to its head, which keeps the separator alive until the surrogate
    // is released at the end.
    SoPath* surrogate = new SoPath(other);
    surrogate->ref();
    ASSERT_TRUE(dragger->setPartAsPath("rotator", surrogate));
    // The separator part became an empty separator in the same place.
    auto* replaced = static_cast<SoSeparator*>(dragger->getPart("rotator", FALSE));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->getNumChildren(), 0);
    // getPart gave the node: the surrogate is gone.
    EXPECT_FALSE(dragger->isPathSurrogateInMySubgraph(surrogate));

    // A part the user set is not at its default: a default does not replace it.
    auto* mine = new SoSeparator;
    ASSERT_TRUE(dragger->setPart("feedback", mine));
    EXPECT_FALSE(dragger->setPartAsDefault("feedback", "rotateDiscFeedback", TRUE));
    EXPECT_EQ(dragger->getPart("feedback", FALSE), mine);
    surrogate->unref();
    dragger->unref();
}

TEST_F(SoInteractionKitTest, ANewDraggerWritesNoneOfItsDefaults) {
    auto* dragger = new SoScale1Dragger;
    dragger->ref();
    SoOutput out;
    out.setBuffer(nullptr, 0, std::realloc);
    SoWriteAction write(&out);
    write.apply(dragger);
    void* text = nullptr;
    size_t size = 0;
    ASSERT_TRUE(out.getBuffer(text, size));
    // The size is passed explicitly, so the string does not depend on a terminating zero in the
    // buffer.
    const std::string written(static_cast<const char*>(text), size);
    std::free(text);
    // Proves that something was written; otherwise the absence checks below would pass on empty
    // output.
    EXPECT_NE(written.find("Scale1Dragger"), std::string::npos);
    // The trailing space in the last entry matches the scaler field followed by its value, and
    // keeps it apart from scalerSwitch, which has its own entry.
    for (const char* field : {"renderCaching", "topSeparator", "geomSeparator", "scalerSwitch",
                              "motionMatrix", "isActive", "scaleFactor", "scaler "})
        EXPECT_EQ(written.find(field), std::string::npos) << field << " in\n" << written;
    dragger->unref();
}

}  // namespace
