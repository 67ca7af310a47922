// A transformer scene in SO_DRAGGER_DIR replaces only the resources it
// names. It runs in the dragger-directory program: the directory is read
// once per class, by the first transformer made.

#include "DragSimulator.h"

#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTransformerDragger.h>

#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int childCount(const SoSFNode& part) {
    auto* group = static_cast<SoGroup*>(part.getValue());
    return group != nullptr ? group->getNumChildren() : -1;
}

TEST(SoTransformerDraggerDirTest, AFileDefiningOneKnobChangesThatKnobOfEveryInstanceOnly) {
    DragSimulator registers("Separator {}");
    testsupport::ScratchDir dir;
    dir.write("transformerDragger.ot",
              "#Ostrel V2.1 ascii\nDEF transformerScale1 Separator { Info { } }\n");
    ASSERT_EQ(setenv("SO_DRAGGER_DIR", dir.path().c_str(), 1), 0);
    auto* first = new SoTransformerDragger;
    first->ref();
    unsetenv("SO_DRAGGER_DIR");
    auto* second = new SoTransformerDragger;
    second->ref();

    for (SoTransformerDragger* dragger : {first, second}) {
        SCOPED_TRACE(dragger == first ? "first" : "second");
        // Its own copy of the file's node.
        auto* knob = static_cast<SoSeparator*>(dragger->scale1.getValue());
        ASSERT_NE(knob, nullptr);
        EXPECT_NE(knob, SoNode::getByName("transformerScale1"));
        ASSERT_EQ(knob->getNumChildren(), 1);
        EXPECT_EQ(knob->getChild(0)->getTypeId(), SoType::fromName("Info"));

        // Everything else is built in: a style and a knob group for the
        // other scale parts, the shared translators, the locate colour.
        EXPECT_EQ(childCount(dragger->scale1Active), 2);
        EXPECT_EQ(childCount(dragger->scale2), 2);
        EXPECT_EQ(childCount(dragger->rotator1), 2);
        EXPECT_EQ(dragger->translator1.getValue(), SoNode::getByName("transformerTranslator1"));
        EXPECT_EQ(childCount(dragger->translator1), 5);
        auto* group = static_cast<SoLocateHighlight*>(dragger->scale1LocateGroup.getValue());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->color.getValue(), SbColor(0.8f, 0.3f, 0.1f));
    }
    EXPECT_NE(first->scale1.getValue(), second->scale1.getValue());
    first->unref();
    second->unref();
}

}  // namespace
