/*
 * Simulates mouse presses and releases over boxes in a small scene and checks the pick commands
 * that result; a separate test covers how bitmaps are converted, indexed and drawn. The fixture
 * hangs the scene's root below the simulator's root, so simulated events travel down to the boxes.
 * An execute callback copies what each pick command holds into a list of plain values, which the
 * tests read and clear between clicks.
 */
#include <scenecore/JwBitmap.h>
#include <scenecore/JwPicker.h>
#include <scenecore/JwSelectionCommands.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvProtoUse.h>

#include <DragSimulator.h>
#include <RenderTestSupport.h>

#include "../scene/SceneTestSupport.h"

#include <memory>

namespace {

// A group that takes every button release for itself, as a dragger does.
class ReleaseTakingGroup : public ZvGroup {
public:
    // The children get the event first, then a release is marked handled. Presses pass unmarked,
    // so a click still starts normally and is lost at its release.
    void handleEvent(SoHandleEventAction* action) override {
        ZvGroup::handleEvent(action);
        const SoEvent* event = action->getEvent();
        if (event->isOfType(SoMouseButtonEvent::getClassTypeId()) &&
            static_cast<const SoMouseButtonEvent*>(event)->getState() == SoButtonEvent::UP)
            action->setHandled();
    }
};

class JwPickerTest : public SceneTest {
protected:
    // Plain values copied out of a command. The tail serves for pointer comparison and holds no
    // reference; without a path it is null and the length is 0.
    struct Pick {
        bool hasPath;
        SoNode* tail;
        int length;
        bool shift;
    };
    // Runs for executed commands of any type, so others are filtered out before the cast. The data
    // pointer is the fixture's list of picks.
    static void recordPick(void* data, JwCommand* command, int) {
        if (!command->isOfType(JwPickCommand::getClassTypeId())) return;
        auto* pick = static_cast<JwPickCommand*>(command);
        SoPath* path = pick->pickPath.getValue();
        static_cast<std::vector<Pick>*>(data)->push_back(
            {path != nullptr, path != nullptr ? path->getNode(path->getFullLength() - 1) : nullptr,
             path != nullptr ? path->getFullLength() : 0, pick->shiftDown.getValue() != 0});
    }
    // The base class goes first because the root and the manager used here come from it.
    void SetUp() override {
        SceneTest::SetUp();
        sim = std::make_unique<DragSimulator>("Separator {}");
        sim->getRoot()->addChild(root);
        manager()->addExecuteCallback(recordPick, &picks);
    }
    // The simulator still has the scene's root as a child, so it goes before the scene is torn
    // down.
    void TearDown() override {
        sim.reset();
        SceneTest::TearDown();
    }
    // Reads VRML97 text; its top nodes go under the parent.
    void read(ZvBaseGroup* parent, const std::string& body) {
        const std::string text = "#VRML V2.0 utf8\n" + body;
        SoInput in;
        in.setBuffer(text.data(), text.size());
        SoNodeList list;
        // A failed assertion leaves this helper only; the calling test runs on with an empty
        // parent.
        ASSERT_EQ(ZvDB::readAll(&in, &context, list), 1);
        for (int i = 0; i < list.getLength(); ++i) parent->addChild(static_cast<ZvNode*>(list[i]));
    }
    // A transform at x carrying an object, with a box in it.
    ChainObject* boxAt(float x) {
        // The holder is a temporary parent that lets read() deliver the transform.
        auto* holder = new ZvGroup;
        read(holder, "Transform { translation " + std::to_string(x) +
                         " 0 0 children Shape { geometry Box {} } }");
        auto* transform = holder->getChild(0);
        auto* object = new ChainObject;
        object->setNode(transform);
        root->addChild(transform);
        // The holder starts with no references, so ref and unref together delete it. The transform
        // survives because the root already holds it.
        holder->ref();
        holder->unref();
        return object;
    }
    void click(SbVec2s pixel) {
        sim->press(pixel);
        sim->release(pixel);
    }

    std::unique_ptr<DragSimulator> sim;
    ZvFileContext context;
    std::vector<Pick> picks;
};

TEST_F(JwPickerTest, ClicksBecomePickCommands) {
    ChainObject* a = boxAt(0.0f);
    boxAt(3.0f);
    // A default box reaches from -1 to 1, so z = 1 is the middle of its front face. The box at 3
    // covers x from 2 to 4 and leaves a gap between the two.
    const SbVec2s onA = sim->pixelOf(SbVec3f(0, 0, 1));
    const SbVec2s onB = sim->pixelOf(SbVec3f(3, 0, 1));
    const SbVec2s empty{2, 2};

    click(onA);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_TRUE(picks[0].hasPath);
    EXPECT_EQ(picks[0].tail, a->getNode());
    EXPECT_EQ(scene->getNumSelections(), 1);

    // Press and release on different things: nothing.
    picks.clear();
    // Three mismatched pairs: one box to the other, box to background, background to box.
    sim->press(onA);
    sim->release(onB);
    sim->press(onA);
    sim->release(empty);
    sim->press(empty);
    sim->release(onA);
    EXPECT_TRUE(picks.empty());

    // A click on nothing: one pick without a path, which deselects.
    sim->press(empty);
    sim->release(empty);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_FALSE(picks[0].hasPath);
    EXPECT_EQ(scene->getNumSelections(), 0);

    picks.clear();
    // The first flag is the one that arrives as the command's shiftDown.
    sim->setModifiers(true, false);
    click(onB);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_TRUE(picks[0].shift);
}

TEST_F(JwPickerTest, PathsEndAboveProtoInstancesAndHandledReleasesPickNothing) {
    auto* holder = new ZvGroup;
    holder->ref();
    read(holder,
         "PROTO Thing [] { Shape { geometry Box {} } }\n"
         "Transform { children Thing {} }");
    ZvNode* transform = holder->getChild(0);
    auto* outer = new ChainObject;
    outer->setNode(transform);
    auto* instance = static_cast<ZvBaseGroup*>(transform)->getChild(0);
    ASSERT_TRUE(instance->isOfType(ZvProtoUse::getClassTypeId()));
    auto* inner = new ChainObject;
    // The instance gets an object of its own, so a pick that simply took the deepest object would
    // end here and not at the transform.
    inner->setNode(instance);
    root->addChild(transform);
    holder->unref();

    const SbVec2s center = sim->pixelOf(SbVec3f(0, 0, 1));
    click(center);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].tail, transform);
    // The view's root, the picker, the transform: nothing of the instance.
    EXPECT_EQ(picks[0].length, 3);

    // A child that handles the release (a dragger) keeps the click.
    auto* taking = new ReleaseTakingGroup;
    root->insertChild(taking, 0);
    picks.clear();
    click(center);
    EXPECT_TRUE(picks.empty());
}

TEST_F(JwPickerTest, BitmapConversionIndexAndDrawing) {
    // The input has its leftmost pixel in the lowest bit, GL in the highest: 0x3E sets pixels 1 to
    // 5 and becomes 0x7C. The shape is the same upside down, so the row order shows only in the
    // next case.
    const unsigned char dot[] = {0x08, 0x3E, 0x3E, 0x7F, 0x3E, 0x3E, 0x08};
    std::unique_ptr<unsigned char[]> gl(JwBitmap::xpmToGLBitmap(dot, 7, 7));
    const std::vector<unsigned char> rows(gl.get(), gl.get() + 7);
    EXPECT_EQ(rows, (std::vector<unsigned char>{0x10, 0x7C, 0x7C, 0xFE, 0x7C, 0x7C, 0x10}));
    // Rows of 9 pixels take two bytes, the first row comes last.
    const unsigned char wide[] = {0x01, 0x01, 0x00, 0x00};
    std::unique_ptr<unsigned char[]> two(JwBitmap::xpmToGLBitmap(wide, 9, 2));
    EXPECT_EQ(two[2], 0x80);
    EXPECT_EQ(two[3], 0x80);

    auto* bitmap = new JwBitmap;
    bitmap->ref();
    EXPECT_EQ(bitmap->coordIndex.getNum(), 0);
    struct Row {
        int add;
        std::vector<int> after;
    };
    // The index carries over from row to row: -1 replaces the 3, 3 replaces the -1, and 4 is
    // appended.
    bitmap->addToIndex(3);
    for (const Row& row : {Row{-1, {-1}}, Row{3, {3}}, Row{4, {3, 4}}}) {
        bitmap->addToIndex(row.add);
        std::vector<int> now(bitmap->coordIndex.getValues(0),
                             bitmap->coordIndex.getValues(0) + bitmap->coordIndex.getNum());
        EXPECT_EQ(now, row.after);
    }

    bitmap->setXBitmap(dot, 7, 7);
    auto* coords = new SoCoordinate3;
    for (int i = 0; i < 5; ++i) coords->point.set1Value(i, SbVec3f(float(i), 0, 0));
    auto* graph = new SoSeparator;
    graph->ref();
    graph->addChild(coords);
    graph->addChild(bitmap);
    auto bitmapsDrawn = [&](std::vector<int> index) {
        bitmap->coordIndex.setValues(0, static_cast<int>(index.size()), index.data());
        // setValues can lengthen the field but does not shorten it, so setNum cuts off what an
        // earlier, longer index left.
        bitmap->coordIndex.setNum(static_cast<int>(index.size()));
        Recording rec;
        SoGLRenderAction action(SbViewportRegion(100, 100));
        action.apply(graph);
        std::vector<std::string> drawn;
        for (const std::string& line : rec.take())
            if (line.rfind("glBitmap(", 0) == 0 || line.rfind("glRasterPos3f(", 0) == 0)
                drawn.push_back(line);
        return drawn;
    };
    // A lone -1 stands for all five coordinates, with a raster position and a bitmap for each,
    // hence ten lines.
    const std::vector<std::string> all = bitmapsDrawn({-1});
    EXPECT_EQ(all.size(), 10u);
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[1].rfind("glBitmap(7, 7, 2.5, 2.5, 0, 0", 0), 0u) << all[1];
    // Entries outside the coordinates are skipped.
    const std::vector<std::string> checked = bitmapsDrawn({0, 7, -4});
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_EQ(checked[0], "glRasterPos3f(0, 0, 0)");
    // Unlike -1, an empty index draws nothing.
    EXPECT_TRUE(bitmapsDrawn({}).empty());
    graph->unref();
    bitmap->unref();
}

}  // namespace
