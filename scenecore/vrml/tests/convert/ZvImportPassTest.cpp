/*
 * Checks the four import passes on small toolkit scenes. Scenes are written to a file and read
 * under a wrapper separator, then a pass is applied and the reshaped graph is compared as an
 * outline of type names, with field values or messages where the outline says too little. Reading
 * and passes share one reporter, so its messages add up over a test. A test that reads twice has
 * to release the wrapper in between.
 */
#include <scenecore/SoChildList.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoLabel.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoTransformSeparator.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvImportPass.h>
#include <scenecore/ZvImportReporter.h>

#include <VrmlTestSupport.h>
#include <testsupport/ScratchDir.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The graph as nested type names: "Separator[Transform Cube]".
std::string outlineOf(SoNode* node) {
    std::string text = node->getTypeId().getName().getString();
    // A group without children still gets its brackets, "Separator[]", which sets it apart from a
    // leaf. Nodes that are not an SoGroup show their name only, so nothing inside them is visible.
    if (node->isOfType(SoGroup::getClassTypeId())) {
        auto* group = static_cast<SoGroup*>(node);
        text += "[";
        for (int i = 0; i < group->getNumChildren(); ++i)
            text += (i > 0 ? " " : "") + outlineOf(group->getChild(i));
        text += "]";
    }
    return text;
}

enum PassKind { EXPAND, CLEANUP, TRANSFORMS, PRUNE };

std::unique_ptr<ZvImportPass> makePass(PassKind kind, ZvImportReporter* reporter) {
    switch (kind) {
        case EXPAND: return std::make_unique<ZvExpandPass>(reporter);
        case CLEANUP: return std::make_unique<ZvCleanupPass>(reporter);
        case TRANSFORMS: return std::make_unique<ZvTransformPass>(reporter);
        case PRUNE: return std::make_unique<ZvPrunePass>(reporter);
    }
    return nullptr;
}

}  // namespace

class ZvImportPassTest : public VrmlTest {
protected:
    void SetUp() override { ZvDB::saveNodeLocations(); }
    void TearDown() override {
        if (wrapper != nullptr) wrapper->unref();
        ZvDB::freeNodeLocations();
    }

    // Reads toolkit text from a file into the import's wrapper separator.
    SoTransformSeparator* read(const std::string& body, const std::string& name = "scene.ot") {
        const std::string path = dir.write(name, "#Ostrel V2.1 ascii\n" + body);
        ZvDB::beginOstrelReading();
        SoSeparator* root = ZvImportPass::readToolkitScene(path.c_str(), nullptr, &reporter);
        // Ends the reading mode before the null check, so a failed read does not leave it on.
        ZvDB::endOstrelReading();
        if (root == nullptr) return nullptr;
        // The file's top nodes straight under the wrapper.
        wrapper = new SoTransformSeparator;
        wrapper->ref();
        for (int i = 0; i < root->getNumChildren(); ++i) wrapper->addChild(root->getChild(i));
        // The read hands over a reference, given back only after the children hang under the
        // wrapper.
        root->unref();
        return wrapper;
    }

    // Outlines the wrapper's first child alone, so nodes a pass puts beside it stay out of the
    // text; a test that needs them outlines the wrapper itself. A scene that fails to read gives
    // "(unread)", which matches no expected outline and fails the case without a crash.
    std::string run(PassKind kind, const std::string& body) {
        SoTransformSeparator* root = read(body);
        if (root == nullptr) return "(unread)";
        makePass(kind, &reporter)->apply(root);
        return outlineOf(root->getChild(0));
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> lines;
        for (int i = 0; i < reporter.getNumMessages(); ++i)
            lines.push_back(reporter.getMessage(i).getString());
        return lines;
    }

    int countMessages(const std::string& start) const {
        int n = 0;
        for (const std::string& line : messages()) n += line.rfind(start, 0) == 0 ? 1 : 0;
        return n;
    }

    ZvImportReporter reporter;
    // Holds one reference. read overwrites the pointer without releasing the old one, so a second
    // read needs an unref first, and null tells TearDown that there is nothing to release.
    SoTransformSeparator* wrapper = nullptr;
    testsupport::ScratchDir dir{"zvimportpass"};
};

TEST_F(ZvImportPassTest, PassesReshapeTheGraph) {
    struct Case {
        const char* name;
        PassKind pass;
        const char* body;
        const char* outline;
    };
    // In the indexed switch the Group turns into a TransformSeparator; inlining its two children
    // would move Sphere from index 1 to 2, and whichChild 1 would show Cone. A Translation with
    // only properties before it can move to the front, while one after a shape must not touch that
    // shape and so opens a scope around what follows.
    const Case cases[] = {
        {"plain groups are inlined", EXPAND,
         "Separator { Group { Material {} Cube {} } Sphere {} }",
         "Separator[Material Cube Sphere]"},
        {"an all-children switch is inlined", EXPAND,
         "Separator { Switch { whichChild -3 Cube {} Sphere {} } }", "Separator[Cube Sphere]"},
        {"a group inlined into a switch keeps the index", EXPAND,
         "Separator { Switch { whichChild 1 Group { Cube {} Cone {} } Sphere {} } }",
         "Separator[Switch[TransformSeparator[Cube Cone] Sphere]]"},
        {"a kit becomes a separator of its parts", EXPAND, "Separator { ShapeKit {} }",
         "Separator[Separator[Separator[Separator[Cube]]]]"},
        {"a translation after properties moves first", TRANSFORMS,
         "Separator { Material {} Translation { translation 1 2 3 } Cube {} }",
         "Separator[Transform Material Cube]"},
        {"a translation after a shape scopes what follows", TRANSFORMS,
         "Separator { Cube {} Translation { translation 1 2 3 } Sphere {} }",
         "Separator[Cube TransformSeparator[Transform Sphere]]"},
        {"a transformation under a switch becomes a void label", TRANSFORMS,
         "Separator { Switch { Translation {} Cube {} } }", "Separator[Switch[Label Cube]]"},
        {"a one-entry face set disappears", CLEANUP,
         "Separator { IndexedFaceSet { coordIndex 0 } Cube {} }", "Separator[Cube]"},
        {"an empty separator disappears, one child replaces its separator", PRUNE,
         "Separator { Separator {} Separator { Cube {} } Sphere {} Material {} Translation {} }",
         "Separator[Cube Sphere]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (wrapper != nullptr) wrapper->unref();
        wrapper = nullptr;
        // In the prune case the trailing Material and Translation go too, since no shape comes
        // after them.
        EXPECT_EQ(run(c.pass, c.body), c.outline);
    }
}

TEST_F(ZvImportPassTest, UnitsScaleTheSiblingsThatFollow) {
    SoTransformSeparator* root = read(
        "Separator { Units { units CENTIMETERS } Cube {} Units { units CENTIMETERS } Sphere {} }");
    ASSERT_NE(root, nullptr);
    ZvTransformPass(&reporter).apply(root);
    // The second Units is the first child of its own scope, which the
    // separator's loop reaches after the first Units moved to the front.
    auto* top = static_cast<SoGroup*>(root->getChild(0));
    ASSERT_EQ(outlineOf(top), "Separator[Transform Cube TransformSeparator[Transform Sphere]]");
    // The first scale is 0.01 for centimetres. The second is the new unit over the one in force,
    // 0.01 / 0.01 = 1, as its scope already lies under the first Transform; another 0.01 would
    // shrink Sphere to 0.0001.
    EXPECT_FLOAT_EQ(static_cast<SoTransform*>(top->getChild(0))->scaleFactor.getValue()[0], 0.01f);
    auto* scope = static_cast<SoGroup*>(top->getChild(2));
    EXPECT_FLOAT_EQ(static_cast<SoTransform*>(scope->getChild(0))->scaleFactor.getValue()[0], 1.0f);
    EXPECT_DOUBLE_EQ(ZvTransformPass::unitLength(12), 1609.0);
    EXPECT_DOUBLE_EQ(ZvTransformPass::unitLength(99), 1.0);
}

TEST_F(ZvImportPassTest, AResetTransformUndoesWhatIsAboveIt) {
    SoTransformSeparator* root = read(
        "Separator { Translation { translation 1 2 3 } Separator { ResetTransform {} Cube {} }"
        " ResetTransform { whatToReset BBOX } ResetTransform { whatToReset BBOX } "
        "}");
    ASSERT_NE(root, nullptr);
    ZvCleanupPass(&reporter).apply(root);
    EXPECT_EQ(outlineOf(root->getChild(0)),
              "Separator[Translation Separator[MatrixTransform Cube]]");
    auto* inner = static_cast<SoGroup*>(static_cast<SoGroup*>(root->getChild(0))->getChild(1));
    SbVec3f moved;
    // The matrix is the inverse of the translation above, so the origin goes to -1 -2 -3 and the
    // two cancel.
    static_cast<SoMatrixTransform*>(inner->getChild(0))
        ->matrix.getValue()
        .multVecMatrix(SbVec3f(0, 0, 0), moved);
    EXPECT_EQ(moved, SbVec3f(-1, -2, -3));
    EXPECT_EQ(countMessages("Warning: A ResetTransform"), 1);
}

TEST_F(ZvImportPassTest, CamerasOfAnUnselectedCameraSwitchGoFirstInReverse) {
    SoTransformSeparator* root = read(
        "Separator { Cube {} DEF CAMERAS Switch { whichChild -1 DEF one PerspectiveCamera {}"
        " DEF two OrthographicCamera {} } }");
    ASSERT_NE(root, nullptr);
    ZvCleanupPass(&reporter).apply(root);
    // Outlined from the wrapper, because the cameras leave the Separator and become its siblings.
    // Camera two ends up before one, as if each were inserted at index 0 in turn.
    EXPECT_EQ(outlineOf(root),
              "TransformSeparator[OrthographicCamera PerspectiveCamera Separator[Cube]]");
    EXPECT_EQ(countMessages("Warning: The name \"CAMERAS\""), 1);
}

TEST_F(ZvImportPassTest, ANamedPlainGroupLosesItsNameWhenInlined) {
    EXPECT_EQ(run(EXPAND, "Separator { DEF parts Group { Cube {} } }"), "Separator[Cube]");
    EXPECT_EQ(countMessages("Warning: The name \"parts\" of a Group was dropped."), 1);
}

TEST_F(ZvImportPassTest, SwitchValuesAreHandedDown) {
    SoTransformSeparator* root =
        read("Switch { whichChild 1 Cube {} Switch { whichChild -2 Cube {} Sphere {} } }");
    ASSERT_NE(root, nullptr);
    ZvExpandPass(&reporter).apply(root);
    auto* outer = static_cast<SoSwitch*>(root->getChild(0));
    // The inner -2 takes over the value of the switch above it, here 1, so Sphere is selected.
    EXPECT_EQ(static_cast<SoSwitch*>(outer->getChild(1))->whichChild.getValue(), 1);
}

TEST_F(ZvImportPassTest, IncludedFilesAreInlinedAndACycleFailsCleanly) {
    dir.write("leaf.ot", "#Ostrel V2.1 ascii\nSeparator { Cone {} }\n");
    SoTransformSeparator* root =
        read("Separator { File { name \"" + dir.file("leaf.ot") + "\" } Cube {} }");
    ASSERT_NE(root, nullptr);
    ZvExpandPass(&reporter).apply(root);
    EXPECT_EQ(outlineOf(root->getChild(0)), "Separator[Separator[Cone] Cube]");

    // A file including itself ends in read errors, then message 40.
    wrapper->unref();
    wrapper = nullptr;
    const std::string self = dir.file("self.ot");
    dir.write("self.ot", "#Ostrel V2.1 ascii\nSeparator { File { name \"" + self + "\" } }\n");
    EXPECT_EQ(ZvImportPass::readToolkitScene(self.c_str(), nullptr, &reporter), nullptr);
    const std::vector<std::string> lines = messages();
    ASSERT_GE(lines.size(), 2u);
    // The reporter still holds what the first half produced, so finding the cycle error at the
    // front also shows that including leaf.ot reported nothing.
    EXPECT_NE(lines.front().find("already being read"), std::string::npos) << lines.front();
    EXPECT_EQ(lines.back().rfind("Warning: A file was opened but nothing could be read", 0), 0u);
}

TEST_F(ZvImportPassTest, IncludedFilesNestAtMostSixteenDeep) {
    // A chain of distinct files, each including the next.
    const int files = ZvExpandPass::kMaxFileDepth + 3;
    for (int i = 0; i < files; ++i) {
        const std::string next =
            i + 1 < files
                ? "File { name \"" + dir.file("f" + std::to_string(i + 1) + ".ot") + "\" }"
                : "Cube {}";
        dir.write("f" + std::to_string(i) + ".ot",
                  "#Ostrel V2.1 ascii\nSeparator { " + next + " }\n");
    }
    SoTransformSeparator* root = read("Separator { File { name \"" + dir.file("f0.ot") + "\" } }");
    ASSERT_NE(root, nullptr);
    ZvExpandPass(&reporter).apply(root);
    const std::string outline = outlineOf(root->getChild(0));
    size_t depth = 0;
    for (size_t at = outline.find("Separator["); at != std::string::npos;
         at = outline.find("Separator[", at + 1))
        ++depth;
    // One Separator comes from the scene itself and one from each file taken in, so a limit of 16
    // gives 17. The File node in the last of them stays in the outline and brings one warning.
    EXPECT_EQ(depth, size_t(ZvExpandPass::kMaxFileDepth) + 1)
        << outline << ::testing::PrintToString(messages());
    EXPECT_NE(outline.find("File"), std::string::npos) << outline;
    EXPECT_EQ(countMessages("Warning: Unsupported node of type File"), 1);
}
