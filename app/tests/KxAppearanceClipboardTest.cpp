// The appearance file and paste appearance: fields round-trip, malformed
// files are refused, the items follow what the copied look would change,
// and only a file in the run's private folder is read.

#include "ShellFakeLeaf.h"
#include "ShellFixture.h"

#include <app/KxAppearanceClipboard.h>
#include <app/KxClipboardCommands.h>
#include <app/KxDoc.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxSelectionMgr.h>
#include <platformui/Command.h>
#include <testsupport/ScratchDir.h>

#include <fstream>
#include <string>

namespace {

// Stands in for the command that applies a look: executing it only records the look, so a test can
// see what a paste would have applied without changing an asset.
class LookFakeApply : public KxCmd {
public:
    LookFakeApply(KxMetaMgr* meta, const KxAppearance& look, std::vector<KxAppearance>* into)
        : KxCmd(QbString(), meta), appearance(look), log(into) {}
    QbCmd* clone() const override { return new LookFakeApply(*this); }
    Result doExecute() override {
        log->push_back(appearance);
        return Executed;
    }
    Result doUnexecute() override { return Unexecuted; }
    KxAppearance appearance;
    // Points at the fixture's list, and clones share it. TearDown closes the documents while that
    // list still exists.
    std::vector<KxAppearance>* log;
};

// Runs the paste items against a document with one leaf asset, with the two appearance slots
// replaced by fakes. The selection's look is whatever `current` holds, and looks that are pasted
// end up in `applied`.
class KxAppearanceClipboardTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The leaf class has to be loaded before a leaf is created below.
        ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
        leaf = new ShellFakeLeaf(doc->getMetaMgr());
        leaf->genVrml();
        ASSERT_TRUE(doc->getAssetMgr()->addAsset(leaf, 0, 0));
        KxAppearanceSlots& slots = kxAppearanceSlots();
        // Reports the same look for whatever is selected and fails only for an empty selection.
        slots.readAppearance = [this](KxMetaMgr*, const KxAppearanceSlots::Elements& elements,
                                      KxAppearance& out) {
            out = current;
            return !elements.empty();
        };
        slots.makeApply = [this](KxMetaMgr* meta, const KxAppearance& look,
                                 const KxAppearanceSlots::Elements&) -> KxCmd* {
            return new LookFakeApply(meta, look, &applied);
        };
        // The selection's look: every field known and changeable.
        current.setDiffuseColor(SbColor(0, 0, 1));
        // These values differ from the red that the paste test copies, so pasting its colour is a
        // real change.
        current.setTransparency(0.5f);
        current.setUrl(SbString("file:///old.png"));
        current.setTexScale(SbVec2f(1, 1));
    }
    void TearDown() override {
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        // The slots are global and their lambdas capture this fixture, so they are emptied before
        // it goes away.
        kxAppearanceSlots() = {};
        ShellFakeLeaf::unloadClass();
        ShellFixture::TearDown();
    }
    // The clipboard carries only the path of an appearance file; the look itself stays in that
    // file.
    void putOnClipboard(const std::string& path) {
        harness.clipboard().set({{kx_clipboard::kAppearanceFormat, path}});
    }
    // Asks the document afresh on each call, so the answer follows the present selection and
    // clipboard.
    bool enabled(int id) {
        plat::ui::CommandState state(id);
        doc->commands().update(state);
        return state.enabled();
    }
    void selectLeaf() {
        static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr())
            ->select(std::vector<KxElementId>{*leaf->getId()});
    }

    testsupport::ScratchDir dir;
    KxDoc* doc = nullptr;
    ShellFakeLeaf* leaf = nullptr;
    KxAppearance current;
    std::vector<KxAppearance> applied;
};

TEST_F(KxAppearanceClipboardTest, FileKeepsKnownFieldsAndRefusesMalformedOnes) {
    KxAppearance look;
    look.setDiffuseColor(SbColor(0.25f, 0.5f, 1));
    look.setShininess(0.75f);
    look.setTexCenter(SbVec2f(0.5f, -2));
    look.setLit(1);
    // The blank inside the URL checks that the value is read back whole and not cut at the first
    // space.
    look.setUrl(SbString("file:///a b.png"));
    const std::string path = dir.file("look");
    ASSERT_TRUE(kx_appearance_file::write(path, look));
    const std::optional<KxAppearance> back = kx_appearance_file::read(path);
    ASSERT_TRUE(back.has_value());
    // Equal flags show that the fields left unset came back unset, which comparing the set values
    // alone would miss.
    EXPECT_EQ(back->getTrivalueFlags(), look.getTrivalueFlags());
    EXPECT_EQ(back->getDiffuseColor(), look.getDiffuseColor());
    EXPECT_FLOAT_EQ(back->getShininess(), 0.75f);
    EXPECT_EQ(back->getTexCenter(), look.getTexCenter());
    EXPECT_EQ(back->isLit(), 1);
    EXPECT_STREQ(back->getUrl().getString(), "file:///a b.png");

    const std::string header = std::string(kx_appearance_file::kHeader) + "\n";
    struct Bad {
        const char* text;
        bool withHeader;
    };
    // The first three fail for want of the header, the third although its field line is well
    // formed. The rest have the header and one bad line: too few or too many numbers, a colour
    // part above 1, a value that is not a number, a negative transparency, a flag other than 0 or
    // 1, or an unknown field.
    const Bad bad[] = {
        {"", false},
        {"Some Other File\n", false},
        {"diffuseColor 0 0 1\n", false},
        {"diffuseColor 0 0\n", true},
        {"diffuseColor 0 0 1.5\n", true},
        {"diffuseColor 0 nan 1\n", true},
        {"shininess 0.5 0.5\n", true},
        {"transparency -1\n", true},
        {"lit 2\n", true},
        {"sparkle 1\n", true},
        {"texScale 1\n", true},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the file is read. Truncating keeps one case from leaking into the next.
        std::ofstream(path, std::ios::trunc) << (b.withHeader ? header : "") << b.text;
        EXPECT_FALSE(kx_appearance_file::read(path).has_value());
    }
    // A correct header does not help here: the 100000 characters after it make the file too large
    // to be accepted.
    std::ofstream(path, std::ios::trunc) << header << std::string(100000, '#');
    EXPECT_FALSE(kx_appearance_file::read(path).has_value()) << "oversized";
}

TEST_F(KxAppearanceClipboardTest, PasteAppearanceOffersOnlyWhatTheCopiedLookHolds) {
    KxAppearance copied;
    copied.setDiffuseColor(SbColor(1, 0, 0));
    const std::string path = kx_clipboard::privatePath(kx_clipboard::kAppearanceFile);
    // The look must be written to the run's private path, because a path elsewhere is ignored, as
    // the second part of this test shows.
    ASSERT_TRUE(kx_appearance_file::write(path, copied));
    putOnClipboard(path);
    EXPECT_FALSE(enabled(15049)) << "nothing selected";

    selectLeaf();
    EXPECT_TRUE(enabled(15049)) << "colours";
    EXPECT_TRUE(enabled(15052)) << "everything";
    // Only the diffuse colour was set in the copied look, so the texture item has nothing to
    // offer.
    EXPECT_FALSE(enabled(15054)) << "no texture was copied";
    ASSERT_TRUE(doc->commands().run(15049));
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].getDiffuseColor(), SbColor(1, 0, 0));

    // Another program's path is never read.
    const std::string outside = dir.file("planted");
    // The same valid look as before, so the file's place is the only reason left to turn it down.
    ASSERT_TRUE(kx_appearance_file::write(outside, copied));
    putOnClipboard(outside);
    EXPECT_FALSE(enabled(15049));
    // The command still counts as handled, but nothing is applied: the list keeps its one entry
    // from the first paste.
    ASSERT_TRUE(doc->commands().run(15049));
    EXPECT_EQ(applied.size(), 1u);

    // A damaged file: the console line, the items off.
    std::ofstream(path, std::ios::trunc) << "garbage\n";
    putOnClipboard(path);
    // Captures around the query, since merely asking for the item's state reads the file and
    // prints the line.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(enabled(15052));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "File could not be opened " + path + "\n");
}

}  // namespace
