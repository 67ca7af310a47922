#include <scenecore/JwObject.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvWriteAction.h>

#include <testsupport/ScratchDir.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../support/EditingTestSupport.h"

namespace {

class JwSceneGroupingTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        scene = makeCurrentScene();
    }

    // Opens the world file as the scene's top-level objects.
    void openWorld(const std::string& path) {
        SoInput in;
        ASSERT_TRUE(in.openFile(path.c_str()));
        SoNodeList nodes;
        ASSERT_TRUE(ZvDB::readAll(&in, scene->getFileContext(), nodes));
        scene->addObjects(nodes, JwScene::ADD_WITHOUT_UNDO);
    }
    // Writes the world and answers the file's text.
    std::string writeWorld(const std::string& name) {
        const std::string path = dir.path() + "/" + name;
        SoOutput out;
        EXPECT_TRUE(out.openFile(path.c_str()));
        auto* root = static_cast<ZvGroup*>(scene->getSceneRoot());
        root->setWritingChildrenOnly(TRUE);
        {
            ZvWriteAction action(scene->getFileContext(), &out);
            action.apply(root);
        }
        out.closeFile();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int groupInCommand(const std::vector<int>& indices) {
        int answer = FALSE;
        auto* command = new TestCommand;
        command->ref();
        command->run = [&](TestCommand*) {
            answer = scene->groupTopLevelObjects(JW_APPLY, indices);
            return answer ? JwCommand::UNDOABLE : JwCommand::NOTHING_TO_UNDO;
        };
        manager()->execute(command, TRUE);
        command->unref();
        return answer;
    }
    static SbVec3f translationOf(SoNode* node) {
        return static_cast<ZvTransform*>(node)->translation.getValue();
    }

    testsupport::ScratchDir dir{"scene-grouping"};
    JwScene* scene = nullptr;
};

TEST_F(JwSceneGroupingTest, GroupingObjectsOneAndThreeOfAWorldFileAndUndoingIt) {
    const std::string world = dir.path() + "/four.wrl";
    {
        std::ofstream out(world);
        out << "#VRML V2.0 utf8\n";
        for (int i = 0; i < 4; ++i)
            out << "Transform { translation " << i << " 0 0 children Shape { geometry Box {} } }\n";
    }
    openWorld(world);
    ASSERT_EQ(scene->getNumTopLevelObjects(), 4);
    const std::string original = writeWorld("original.wrl");

    // Selected 1, then 3 (the master).
    EXPECT_TRUE(scene->groupTopLevelObjects(JW_CHECK, {1, 3}));
    ASSERT_EQ(scene->getNumTopLevelObjects(), 4) << "asking changes nothing";
    ASSERT_TRUE(groupInCommand({1, 3}));
    writeWorld("grouped.wrl");

    SoInput in;
    ASSERT_TRUE(in.openFile((dir.path() + "/grouped.wrl").c_str()));
    ZvFileContext context;
    SoNodeList nodes;
    ASSERT_TRUE(ZvDB::readAll(&in, &context, nodes));
    ASSERT_EQ(nodes.getLength(), 3);
    EXPECT_TRUE(translationOf(nodes[0]) == SbVec3f(0, 0, 0));
    EXPECT_TRUE(translationOf(nodes[1]) == SbVec3f(2, 0, 0));
    auto* group = static_cast<ZvTransform*>(nodes[2]);
    ASSERT_EQ(group->getNumChildren(), 2);
    EXPECT_TRUE(translationOf(group->getChild(0)) == SbVec3f(1, 0, 0));
    EXPECT_TRUE(translationOf(group->getChild(1)) == SbVec3f(3, 0, 0));

    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(writeWorld("undone.wrl"), original);
}

TEST_F(JwSceneGroupingTest, RefusedGroupingsChangeNothing) {
    scene->addObjects(
        [] {
            SoNodeList nodes;
            for (int i = 0; i < 3; ++i) nodes.append(new ZvTransform);
            return nodes;
        }(),
        JwScene::ADD_WITHOUT_UNDO);
    const struct {
        const char* name;
        std::vector<int> indices;
    } rows[] = {{"one object", {1}},
                {"past the end", {0, 3}},
                {"negative", {-1, 0}},
                {"twice the same", {2, 2}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(scene->groupTopLevelObjects(JW_CHECK, row.indices));
        EXPECT_FALSE(scene->groupTopLevelObjects(JW_APPLY, row.indices));
        EXPECT_EQ(scene->getNumTopLevelObjects(), 3);
    }
}
}  // namespace
