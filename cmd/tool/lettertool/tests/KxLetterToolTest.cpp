// The text tool in a document window: clicks, Shift+clicks, drags and
// double-clicks through the editing viewer make a 3D text and move its
// caret and selection.

#include "ToolDocFixture.h"

#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxOutlineInfo.h>
#include <LetterAsset/KxTypeCharAsset.h>
#include <app/KxToolCommands.h>
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxTypingServices.h>
#include <lettertool/KxLetterTool.h>
#include <lettertool/KxSetLetterToolCommand.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <scenecore/JwEditorEvents.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvTransform.h>
#include <toolcommand/KxSetToolCommand.h>
#include <toolcommand/KxToolEvents.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using plat::ui::MouseAction;

// Width and height of the square view in pixels. The fixed click positions and the conversions
// between screen and pixel coordinates rest on it.
constexpr int kxViewSize = 400;

// Starts each test with the Type tool current and its node in the tool member. A test that
// switches tools must look the node up again, since the switch replaces it.
class KxLetterToolTest : public ToolDocFixture {
protected:
    void SetUp() override {
        ToolDocFixture::SetUp();
        KxToolEvents::reset();
        viewer->resize(kxViewSize, kxViewSize);
        KxSetToolCommand::setTool(QbString("Type"));
        ASSERT_EQ(current(), "Type");
        tool = findTool();
        ASSERT_NE(tool, nullptr);
    }
    void TearDown() override {
        shell.reset();
        // The font catalogue the texts read.
        KxOutlineInfo::setFaceSource(nullptr);
        ToolDocFixture::TearDown();
    }
    // Gives the first letter tool in the group, or null. After a switch to another tool, null is
    // the sign that the node was taken out.
    KxLetterTool* findTool() {
        ZvGroup* tools = doc->getToolGroup();
        for (int i = 0; i < tools->getNumChildren(); ++i)
            if (auto* t = dynamic_cast<KxLetterTool*>(tools->getChild(i))) return t;
        return nullptr;
    }
    KxSelectionMgr* selection() {
        return static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    }
    KxSubSelectionMgr* subSelection() {
        return static_cast<KxSubSelectionMgr*>(doc->getMetaMgr()->getSubSelectionMgr());
    }
    // Sends one event through the viewer and returns the viewer's answer, so a test can tell
    // whether it was taken. The position is in pixels with y counted down from the top.
    bool mouse(MouseAction action, plat::ui::Point at, bool shift = false) {
        plat::ui::MouseEvent e;
        e.action = action;
        e.at = at;
        e.mods.shift = shift;
        return viewer->userMouse(e);
    }
    // The press and the release fall on the same pixel, so no drag comes between them. The checks
    // do not stop the test, so a press that was not taken still gets its release.
    void click(plat::ui::Point at, bool shift = false) {
        EXPECT_TRUE(mouse(MouseAction::LeftDown, at, shift));
        EXPECT_TRUE(mouse(MouseAction::LeftUp, at, shift));
    }
    plat::ui::Point pixelOf(const SbVec3f& world) {
        // The projection runs from 0 to 1 with y going up, while pixels go down, hence 1 - y.
        // Adding 0.5 rounds to the nearest pixel: (0.25, 0.75) becomes (100, 100).
        const SbVec2f at = viewer->projectToScreen(world);
        return {int(at[0] * kxViewSize + 0.5f), int((1 - at[1]) * kxViewSize + 0.5f)};
    }
    // The text the first click made, with `letters` typed into it.
    KxLetterAsset* makeText(const std::string& letters) {
        click({40, 200});
        EXPECT_EQ(selection()->numSelectedElems(), 1u);
        auto* text = selection()->numSelectedElems() == 1
                         ? dynamic_cast<KxLetterAsset*>(selection()->getSelectedElement(0))
                         : nullptr;
        // Null unless the click left exactly one selected element and that element is a text.
        // Callers assert on the result before they use it.
        if (text == nullptr) return nullptr;
        std::unique_ptr<KxTypingServices> typing = KxTypingServices::Slot::make(doc->getMetaMgr());
        // When typing cannot begin, the text comes back still empty. Tests that need letters
        // therefore check the number of characters or words first.
        if (typing == nullptr || !typing->begin(40, 200)) return text;
        for (char c : letters) EXPECT_TRUE(typing->type(static_cast<unsigned char>(c)));
        typing->end();
        return text;
    }
    // A point inside character k's left half, on its line's middle: the
    // caret goes before the character.
    plat::ui::Point pixelOfChar(KxLetterAsset* text, long k) {
        const KxTypeCharAsset* glyph = text->getChar(k);
        const float x = glyph != nullptr ? glyph->getTransform()->translation.getValue()[0] +
                                               glyph->getCharacterWidth() * 0.15f
                                         : 0;
        const SbVec3f local(x, text->getLineBoundingBox(0).getCenter()[1], 0);
        SbVec3f world;
        text->getLclToWorldMatrix(0).multVecMatrix(local, world);
        return pixelOf(world);
    }
    size_t assetCount() {
        // Gives 0 when the manager is of another type. Tests compare the count before and after an
        // action instead of expecting a fixed number.
        auto* assets = dynamic_cast<KxAssetMgr*>(doc->getMetaMgr()->getAssetMgr());
        return assets != nullptr ? assets->getAssetList()->size() : 0;
    }

    KxLetterTool* tool = nullptr;
};

TEST_F(KxLetterToolTest, StartUpRegistersTheModuleAndTheSwitch) {
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterKxLetterToolDll")));
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterSetLetterToolCommand")));
    // The registry knows the command as SetTypeToolCommand, which differs from its type name
    // KxSetLetterToolCommand. The values read back below are the ones its constructor hands to the
    // base class.
    std::unique_ptr<QbCmd> made(QbCmdRegistryHandle().create(QbString("SetTypeToolCommand")));
    auto* command = dynamic_cast<KxSetLetterToolCommand*>(made.get());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getResourceModule(), QbString("lettertool"));
    EXPECT_EQ(command->getCursorId(), 0x6B8u);
    EXPECT_EQ(command->getAltCursorId(), 0u);
    EXPECT_EQ(command->getViewerMode(), 0);
    EXPECT_TRUE(command->isOfType(QbString("KxSetLetterToolCommand")));
    EXPECT_TRUE(command->isOfType(KxSetToolCommand::doGetType()));
    // Activation inserts the tool at index 0, ahead of whatever else the group holds.
    EXPECT_EQ(doc->getToolGroup()->getChild(0), tool);
    EXPECT_EQ(tool->getTypeId().getName(), SbName("KxLetterTool"));
    EXPECT_EQ(tool->getTypeId().getParent().getName(), SbName("KxAssetTool"));
}

TEST_F(KxLetterToolTest, FirstClickMakesATextThereAndTypingFillsIt) {
    const size_t before = assetCount();
    // Taken before the click, so the commands the click runs are the entries from this number on.
    const uint32_t steps = doc->getCmdMgr()->getNumExecuted();
    click({40, 200});
    ASSERT_EQ(selection()->numSelectedElems(), 1u);
    auto* text = dynamic_cast<KxLetterAsset*>(selection()->getSelectedElement(0));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(subSelection()->elementIsSubSelected(text));
    // A range whose start equals its end is a plain caret, here before the first character of an
    // empty text.
    EXPECT_EQ(text->getSelection(), KxTypeSelection(0, 0));
    EXPECT_EQ(tool->getAnchor(), 0);
    EXPECT_EQ(tool->getAssetId()->getIdNum(), text->getId()->getIdNum());
    EXPECT_EQ(assetCount(), before + 1);
    // Made where the click was, on the view plane.
    SbVec3f origin;
    // The text's own origin is carried to the world and back to pixels. One pixel of tolerance
    // allows for the rounding in pixelOf.
    text->getLclToWorldMatrix(0).multVecMatrix(SbVec3f(0, 0, 0), origin);
    const plat::ui::Point at = pixelOf(origin);
    EXPECT_NEAR(at.x, 40, 1);
    EXPECT_NEAR(at.y, 200, 1);
    // The selection, sub-selection and placement are chained to the
    // creation, which heads the chain.
    ASSERT_EQ(doc->getCmdMgr()->getNumExecuted(), steps + 4);
    std::vector<std::string> chain;
    for (uint32_t i = steps; i < steps + 4; ++i) {
        QbCmd* cmd = doc->getCmdMgr()->getExecuted(i);
        if (cmd->isOfType(QbString("KxCreateLetterAssetCommand")))
            chain.push_back(cmd->isChained() ? "create chained" : "create");
        else
            chain.push_back(cmd->isChained() ? "chained" : "loose");
    }
    // Sorting leaves the order of the entries open. What must hold is one unchained creation and
    // three chained commands; an entry of loose or create chained fails the comparison.
    std::sort(chain.begin(), chain.end());
    EXPECT_EQ(chain, (std::vector<std::string>{"chained", "chained", "chained", "create"}));

    // Keys pass through the tool; the document's typing fills the text.
    SoKeyboardEvent key;
    key.setKey(SoKeyboardEvent::A);
    key.setState(SoButtonEvent::DOWN);
    // False means the tool did not claim the key, which leaves it to the typing service used next.
    EXPECT_FALSE(KxToolEvents::sendEvent(*viewer, key));
    std::unique_ptr<KxTypingServices> typing = KxTypingServices::Slot::make(doc->getMetaMgr());
    ASSERT_NE(typing, nullptr);
    ASSERT_TRUE(typing->begin(40, 200));
    for (char c : std::string("abc")) EXPECT_TRUE(typing->type(static_cast<unsigned char>(c)));
    typing->end();
    EXPECT_EQ(std::string(static_cast<const char*>(QbCharString(text->getString()))), "abc");

    // A further click outside moves the caret within the same text.
    click({380, 200});
    // The count shows that no second text was made. Right of the three letters the caret goes to
    // 3, behind the last one, and left of them to 0.
    EXPECT_EQ(assetCount(), before + 1);
    EXPECT_EQ(text->getSelection(), KxTypeSelection(3, 3));
    click({2, 200});
    EXPECT_EQ(text->getSelection(), KxTypeSelection(0, 0));
}

TEST_F(KxLetterToolTest, ShiftClickAndDragSelectFromTheAnchor) {
    KxLetterAsset* text = makeText("abcdefghij");
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->getNumChars(), 10);
    // The clicks below need characters that lie on different pixels, so the test stops here if the
    // whole line spans 10 pixels or less.
    ASSERT_LT(pixelOfChar(text, 0).x + 10, pixelOfChar(text, 9).x) << "letters too small to click";

    click(pixelOfChar(text, 3));
    EXPECT_EQ(text->getSelection(), KxTypeSelection(3, 3));
    // The plain click on 3 set the anchor, and the Shift+click on 7 moves the other end, which
    // selects 3 to 7.
    click(pixelOfChar(text, 7), true);
    EXPECT_EQ(text->getSelection(), KxTypeSelection(3, 7));
    EXPECT_EQ(text->getSelection().getAnchor(), AnchorStart);
    EXPECT_EQ(tool->getAnchor(), 3);

    // Extending back past the anchor keeps the anchor where it was.
    click(pixelOfChar(text, 1), true);
    // The range is stored with the smaller index first: anchor 3 and a click at 1 give (1, 3). The
    // tool's own anchor is what still tells that 3 is the fixed end.
    EXPECT_EQ(text->getSelection(), KxTypeSelection(1, 3));
    EXPECT_EQ(tool->getAnchor(), 3);

    // A drag from 5 to 2; small moves near the press do nothing.
    const plat::ui::Point from = pixelOfChar(text, 5), to = pixelOfChar(text, 2);
    EXPECT_TRUE(mouse(MouseAction::LeftDown, from));
    EXPECT_TRUE(mouse(MouseAction::Move, {from.x + 2, from.y + 2}));
    // Two pixels each way stay below the drag threshold, so the caret set by the press at 5
    // remains.
    EXPECT_EQ(text->getSelection(), KxTypeSelection(5, 5));
    EXPECT_TRUE(mouse(MouseAction::Move, to));
    EXPECT_EQ(text->getSelection(), KxTypeSelection(2, 5));
    // The flag reads AnchorStart although this drag ran backwards, so the selection alone does not
    // tell which way it was made.
    EXPECT_EQ(text->getSelection().getAnchor(), AnchorStart);
    EXPECT_TRUE(mouse(MouseAction::LeftUp, to));
    // The release must end the press, or later moves would go on selecting.
    EXPECT_FALSE(tool->isPressed());
}

TEST_F(KxLetterToolTest, DoubleClickSelectsTheWordUnderTheMouse) {
    KxLetterAsset* text = makeText("HH HHH HH");
    ASSERT_NE(text, nullptr);
    ASSERT_GE(text->getNumWords(), 3u);
    struct Case {
        long at;
        long start, end;
    };
    // On the first character of the text nothing is selected.
    for (const Case& c : {Case{4, 3, 6}, Case{8, 7, 9}, Case{0, 0, 0}}) {
        const plat::ui::Point at = pixelOfChar(text, c.at);
        JwDoubleClickEvent dbl;
        dbl.setButton(SoMouseButtonEvent::BUTTON1);
        // Scene events count y up from the bottom row, so the pixel row is flipped: row 100 of 400
        // becomes 299.
        dbl.setPosition(SbVec2s(short(at.x), short(kxViewSize - 1 - at.y)));
        EXPECT_TRUE(KxToolEvents::sendEvent(*viewer, dbl)) << c.at;
        EXPECT_EQ(text->getSelection(), KxTypeSelection(c.start, c.end)) << c.at;
        EXPECT_EQ(tool->getAnchor(), c.start) << c.at;
        // The double-click counts as a press, so a release follows before the next case.
        EXPECT_TRUE(mouse(MouseAction::LeftUp, at));
    }
}

TEST_F(KxLetterToolTest, AHandedOverTextTakesTheCaretWhereItWasClicked) {
    KxLetterAsset* text = makeText("HHHHHH");
    ASSERT_NE(text, nullptr);
    // Switching away removes the node that the tool member points at. From here on the test uses
    // the one it finds after switching back.
    KxSetToolCommand::setTool(QbString("Selection"));
    ASSERT_EQ(findTool(), nullptr);
    KxSetToolCommand::setTool(QbString("Type"));
    KxLetterTool* handed = findTool();
    ASSERT_NE(handed, nullptr);
    // A new tool starts without a text even though the earlier one is still in the document, so
    // the handover alone must supply it.
    ASSERT_FALSE(handed->getAssetId()->isValid());
    const KxTypeCharAsset* glyph = text->getChar(4);
    ASSERT_NE(glyph, nullptr);
    // The insertion point is passed in world space, not in pixels. It is the position of character
    // 4 itself, so the caret is expected before that character.
    const SbVec3f local(glyph->getTransform()->translation.getValue()[0],
                        text->getLineBoundingBox(0).getCenter()[1], 0);
    SbVec3f world;
    text->getLclToWorldMatrix(0).multVecMatrix(local, world);
    handed->initializeWithInsertionPoint(text->getId(), world);
    EXPECT_EQ(handed->getAssetId()->getIdNum(), text->getId()->getIdNum());
    EXPECT_EQ(text->getSelection(), KxTypeSelection(4, 4));
    EXPECT_EQ(handed->getAnchor(), 4);
    EXPECT_NE(handed->getPlane(), nullptr);
    // Something that is no text is taken but left alone.
    const size_t before = assetCount();
    // The invalid id stands for no element at all. The check is that the call does not make a new
    // text in its place.
    handed->initializeWithInsertionPoint(&KxElementId::mygInvalidID, world);
    EXPECT_EQ(assetCount(), before);
}

TEST_F(KxLetterToolTest, AFailedCreationReportsFalseAndKeepsNoText) {
    // Without a document the creation command cannot run.
    auto* loose = new KxLetterTool;
    // This node belongs to no group, so the test holds a reference of its own and gives it up at
    // the end.
    loose->ref();
    EXPECT_FALSE(loose->setInsertionPoint(SbVec3f(1, 2, 0), false));
    EXPECT_FALSE(loose->getAssetId()->isValid());
    loose->unref();
}

TEST_F(KxLetterToolTest, SwitchingAwayTakesOutEveryTextTool) {
    // A second tool right behind the first catches a removal that stops after one node or skips
    // the neighbour that moves into the freed place.
    doc->getToolGroup()->insertChild(new KxLetterTool, 1);
    KxSetToolCommand::setTool(QbString("Selection"));
    EXPECT_EQ(findTool(), nullptr);
}

TEST_F(KxLetterToolTest, TheSubSelectionMovingAwayForgetsAFilledText) {
    KxLetterAsset* text = makeText("");
    ASSERT_NE(text, nullptr);
    KxSubSelectionChange elsewhere;
    // An empty text stays: typing into it is what comes next.
    tool->subSelectionChanged(elsewhere);
    // The change names another element, but the text has no characters yet, so the tool keeps it.
    EXPECT_TRUE(tool->getAssetId()->isValid());
    KxSubSelectionChange same;
    same.newId = *text->getId();
    tool->subSelectionChanged(same);
    EXPECT_TRUE(tool->getAssetId()->isValid());

    std::unique_ptr<KxTypingServices> typing = KxTypingServices::Slot::make(doc->getMetaMgr());
    ASSERT_TRUE(typing != nullptr && typing->begin(40, 200));
    EXPECT_TRUE(typing->type('H'));
    typing->end();
    // Being filled is not enough to be forgotten: a change that names this same text keeps it.
    // Both conditions meet in the next change, which names something else.
    tool->subSelectionChanged(same);
    EXPECT_TRUE(tool->getAssetId()->isValid());
    tool->subSelectionChanged(elsewhere);
    EXPECT_FALSE(tool->getAssetId()->isValid());
    // The draw plane goes together with the text.
    EXPECT_EQ(tool->getPlane(), nullptr);

    // Back after a temporary tool, the tool works on the selected text again;
    // the program's key filter reaches it through the installed resumer,
    // which leaves a pen request to the pen.
    EXPECT_FALSE(KxToolCommands::resume(tool, true));
    // The refused request must leave the tool as it was, still without a text.
    EXPECT_FALSE(tool->getAssetId()->isValid());
    EXPECT_TRUE(KxToolCommands::resume(tool, false));
    EXPECT_EQ(tool->getAssetId()->getIdNum(), text->getId()->getIdNum());
    ASSERT_NE(tool->getPlane(), nullptr);
}

}  // namespace
