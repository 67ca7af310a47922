/*
 * Tests the guide line node: its switch, the replacing of lines, the extra geometry and the style
 * values. The fixture reaches through the node's children to the line set and the extra group, so
 * the tests check what would be drawn as well as what the getters say.
 */
#include <handletool/KxManipGuideLines.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoIndexedLineSet.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSphere.h>
#include <scenecore/SoVertexProperty.h>

#include <gtest/gtest.h>

namespace {

class KxManipGuideLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SoDB::init();
        lines = new KxManipGuideLines;
        lines->ref();
    }
    void TearDown() override { lines->unref(); }
    // The casts are unchecked and rely on the child order: the separator is child 0, and inside it
    // the line set is 3 and the extra geometry 4. Changing that order in the node means changing
    // these helpers too.
    SoIndexedLineSet* lineSet() const {
        auto* group = static_cast<SoSeparator*>(lines->getChild(0));
        return static_cast<SoIndexedLineSet*>(group->getChild(3));
    }
    SoSeparator* extra() const {
        return static_cast<SoSeparator*>(
            static_cast<SoSeparator*>(lines->getChild(0))->getChild(4));
    }
    KxManipGuideLines* lines = nullptr;
};

TEST_F(KxManipGuideLinesTest, DrawsNothingUntilEnabled) {
    // A switch value of -1 shows no child, so nothing is drawn.
    EXPECT_EQ(lines->whichChild.getValue(), -1);
    EXPECT_EQ(lines->getNumLines(), 0u);
    EXPECT_EQ(lines->getColor(), SbColor(0.4f, 0, 0));
    lines->enable(true);
    EXPECT_EQ(lines->whichChild.getValue(), 0);
    lines->enable(false);
    EXPECT_EQ(lines->whichChild.getValue(), -1);
}

TEST_F(KxManipGuideLinesTest, SetLinesReplacesAndDropsEarlierLines) {
    const SbVec3f two[4] = {SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(0, 1, 0), SbVec3f(0, 2, 0)};
    lines->setLines(2, two);
    const SoMFInt32& index = lineSet()->coordIndex;
    // Each line takes two vertex indices and a closing -1, so two lines give 0, 1, -1, 2, 3, -1.
    ASSERT_EQ(index.getNum(), 6);
    EXPECT_EQ(index[3], 2);
    EXPECT_EQ(index[4], 3);
    EXPECT_EQ(index[5], -1);
    const SbVec3f one[2] = {SbVec3f(5, 5, 5), SbVec3f(6, 6, 6)};
    lines->setLines(1, one);
    EXPECT_EQ(lines->getNumLines(), 1u);
    // The second line of the earlier set is gone, not left drawn.
    EXPECT_EQ(lineSet()->coordIndex.getNum(), 3);
    auto* vertices = static_cast<SoVertexProperty*>(lineSet()->vertexProperty.getValue());
    // The vertices must shrink as well, from four to two.
    ASSERT_EQ(vertices->vertex.getNum(), 2);
    EXPECT_EQ(vertices->vertex[1], SbVec3f(6, 6, 6));
}

TEST_F(KxManipGuideLinesTest, GeometryAndStyle) {
    lines->setGeometry(new SoSphere);
    EXPECT_EQ(extra()->getNumChildren(), 1);
    // A second shape takes the place of the first, so the count stays at 1.
    lines->setGeometry(new SoSphere);
    EXPECT_EQ(extra()->getNumChildren(), 1);
    lines->setGeometry(nullptr);
    EXPECT_EQ(extra()->getNumChildren(), 0);
    lines->setLinePattern(0xF0F0);
    lines->setLineWidth(3);
    lines->setColor(SbColor(0, 1, 0));
    EXPECT_EQ(lines->getLinePattern(), 0xF0F0);
    EXPECT_EQ(lines->getLineWidth(), 3.0f);
    EXPECT_EQ(lines->getColor(), SbColor(0, 1, 0));
    EXPECT_TRUE(lines->isOfType(SoType::fromName(SbName("KxManipGuideLines"))));
}

}  // namespace
