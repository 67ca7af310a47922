#include "DocCommandFixture.h"
#include "ShellFakeLeaf.h"

#include <app/KxKeyFilter.h>
#include <app/KxMainFrame.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platformui/Types.h>
#include <scenecore/ZvGroup.h>

#include <utility>
#include <vector>

namespace {

using plat::ui::Key;
using plat::ui::KeyEvent;
using plat::ui::Mods;

KeyEvent keyFilterEvent(KeyEvent::Kind kind, Key key, Mods mods = {}, bool system = false) {
    KeyEvent e;
    e.kind = kind;
    e.key = key;
    e.mods = mods;
    e.system = system;
    return e;
}

class KxKeyFilterTest : public DocCommandFixture {
protected:
    KxMainFrame& frame() { return *shell->getMainFrame(); }
    // What the layer sends for a modifier: no key, the modifiers after it.
    static KeyEvent modifier(KeyEvent::Kind kind, Mods after) {
        return keyFilterEvent(kind, Key::None, after);
    }
};

TEST_F(KxKeyFilterTest, KeysReachingTheFrameOrTheViewerChooseTemporaryTools) {
    shell->command(16135);  // Rectangle is the user's tool
    const Mods ctrl{false, true, false};

    // Space and Control pressed in the main frame, as the harness sends them.
    harness.key(frame(), 0, Key::Space);
    EXPECT_EQ(current(), "Pan");
    harness.key(frame(), 0, Key::None, ctrl);
    EXPECT_EQ(current(), "Zoom");
    EXPECT_FALSE(frame().userKey(modifier(KeyEvent::Up, {})));
    EXPECT_EQ(current(), "Pan");
    frame().userKey(keyFilterEvent(KeyEvent::Up, Key::Space));
    EXPECT_EQ(current(), "Rectangle");
    EXPECT_FALSE(doc->isWatchingSelection());

    // The same keys in the viewer window.
    viewer->userKey(modifier(KeyEvent::Down, ctrl));
    EXPECT_EQ(current(), "Selection");
    // A repeat and a key with Control still held change nothing.
    viewer->userKey(modifier(KeyEvent::Down, ctrl));
    viewer->userKey(keyFilterEvent(KeyEvent::Down, Key::Left, ctrl));
    EXPECT_EQ(current(), "Selection");
    viewer->userKey(modifier(KeyEvent::Up, {}));
    EXPECT_EQ(current(), "Rectangle");
    EXPECT_EQ(KxToolMgr::getPrimaryToolName(), QbString("Rectangle"));
}

TEST_F(KxKeyFilterTest, SystemKeysEndAtTheFilterAndAltWithALetterGivesAltBack) {
    shell->command(16115);  // Pan
    const Mods alt{false, false, true};
    // Alt's system message ends at the filter; Alt toggles Pan to Look.
    EXPECT_TRUE(frame().userKey(keyFilterEvent(KeyEvent::Down, Key::None, alt, true)));
    EXPECT_EQ(current(), "Look");
    // Alt with a letter opens a menu: the temporary tool goes.
    KeyEvent letter = keyFilterEvent(KeyEvent::Down, Key::Char, alt, true);
    letter.ch = 'f';
    frame().userKey(letter);
    EXPECT_EQ(current(), "Pan");
    // Alt's own release afterwards changes nothing more.
    frame().userKey(keyFilterEvent(KeyEvent::Up, Key::None, {}, true));
    EXPECT_EQ(current(), "Pan");

    // A plain Space goes on to the windows; while typing it is text.
    doc->setTypingMode(true);
    EXPECT_FALSE(KxKeyFilter::filter(keyFilterEvent(KeyEvent::Down, Key::Space)));
    EXPECT_EQ(current(), "Pan");
    KxKeyFilter::filter(keyFilterEvent(KeyEvent::Up, Key::Space));
    doc->setTypingMode(false);

    // Without a document keys pass untouched.
    KxKeyFilter::install([] { return static_cast<KxDoc*>(nullptr); });
    EXPECT_FALSE(KxKeyFilter::filter(keyFilterEvent(KeyEvent::Down, Key::None, alt, true)));
    EXPECT_EQ(current(), "Pan");
}

// The tool library's resume, as far as the document sees it.
struct KeyFilterResumes {
    std::vector<std::pair<ZvNode*, bool>> calls;
    bool isPen = true;
};

TEST_F(KxKeyFilterTest, AnInterruptedDrawingResumesWhenTheSelectionStayed) {
    KeyFilterResumes resumes;
    KxToolCommands::setResumer([&resumes](ZvNode* tool, bool pen) {
        resumes.calls.emplace_back(tool, pen);
        return pen == resumes.isPen;
    });
    auto* drawing = new ZvGroup;
    doc->getToolGroup()->insertChild(drawing, 0);
    using namespace KxToolCommands;

    shell->command(16120);  // Pen
    doc->keyDown(kSpace);
    EXPECT_EQ(current(), "Pan");
    doc->keyUp(kSpace);
    EXPECT_EQ(current(), "Pen");
    ASSERT_EQ(resumes.calls.size(), 1u);
    EXPECT_EQ(resumes.calls[0], std::make_pair(static_cast<ZvNode*>(drawing), true));

    // A selection made with the temporary tool ends the drawing.
    ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
    auto* leaf = new ShellFakeLeaf(doc->getMetaMgr());
    leaf->genVrml();
    ASSERT_TRUE(doc->getAssetMgr()->addAsset(leaf, 0, 0));
    doc->keyDown(kControl);
    auto* selection = static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    selection->beginChangeSelection();
    selection->select(std::vector<KxElementId>{*leaf->getId()});
    selection->endChangeSelection();
    ASSERT_TRUE(doc->selectionChangedWhileWatched());
    doc->keyUp(kControl);
    EXPECT_EQ(resumes.calls.size(), 1u);

    // Typing resumes through the text tool; another tool resumes nothing.
    resumes.isPen = false;
    shell->command(16135);
    doc->setTypingMode(true);
    doc->keyDown(kControl);
    doc->keyUp(kControl);
    ASSERT_EQ(resumes.calls.size(), 2u);
    EXPECT_FALSE(resumes.calls[1].second);
    doc->setTypingMode(false);
    doc->keyDown(kControl);
    doc->keyUp(kControl);
    EXPECT_EQ(resumes.calls.size(), 2u);

    KxToolCommands::setResumer({});
    shell.reset();  // the document goes before its asset's class
    ShellFakeLeaf::unloadClass();
}

}  // namespace
