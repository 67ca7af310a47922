/*
 * Drives the palette page through a headless user interface: palettes come from the shipped folder
 * or from files a test writes to a scratch folder. Most tests open a page window, hand it an
 * appearance to inspect, send it mouse or control events, and then read back the page state, the
 * drawn picture or the changes it reported. Reported changes arrive through a callback that
 * appends to a list in the fixture. The scratch files have to be written before the page is
 * constructed, because the tests read the palette list straight afterwards.
 */
#include "AppearanceDocFixture.h"

#include <assetkit/KxAIAppearanceBar.h>
#include <assetkit/KxAIPaletteDialog.h>
#include <gtest/gtest.h>
#include <platformui/Controls.h>
#include <platformui/HeadlessBackend.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoSFColor.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvImageTexture.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvShape.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace plui = plat::ui;
using A = KxAppearance;

const std::string kShippedPalettes = shippedPalettes();

// Returns the display names in list order, so one comparison checks both the sorting and the name
// clean-up.
std::vector<std::string> paletteNames(const KxAIPaletteDialog& page) {
    std::vector<std::string> names;
    for (const auto& e : page.getEntries()) names.push_back(kxUtf8(e.name));
    return names;
}

// Walks from shape to appearance to material and gives null as soon as a link is missing or of
// another type. No reference is taken, so use the result only while the page still shows that
// palette.
ZvMaterial* sampleMaterial(const KxAIPaletteDialog& page, int item) {
    auto* shape = dynamic_cast<ZvShape*>(page.getSample(item));
    auto* look = shape ? dynamic_cast<ZvAppearance*>(shape->appearance.getValue()) : nullptr;
    return look ? dynamic_cast<ZvMaterial*>(look->material.getValue()) : nullptr;
}

// A VRML97 palette of rows x cells samples; cell (r, c) has diffuse red r/10
// and green c/10, and the first sample `texture` when one is given.
std::string vrmlPalette(int rows, int cells, const std::string& texture = "") {
    // The nesting carries the layout: one outer Transform per row, one inner Transform per cell.
    // For r = 1, c = 2 the colour is written as 0.100000 0.200000 0.
    std::string text = "#VRML V2.0 utf8\nGroup { children [\n";
    for (int r = 0; r < rows; ++r) {
        text += "Transform { children [\n";
        for (int c = 0; c < cells; ++c) {
            text +=
                "Transform { children [ Shape { appearance Appearance { material Material { "
                "diffuseColor " +
                std::to_string(r / 10.0) + " " + std::to_string(c / 10.0) + " 0 }";
            if (r == 0 && c == 0 && !texture.empty())
                text += " texture ImageTexture { url \"" + texture + "\" }";
            text += " } } ] }\n";
        }
        text += "] }\n";
    }
    return text + "] }\n";
}

class KxAIPaletteDialogTest : public AppearanceDocFixture {
protected:
    // Static because the page takes a plain function and a data pointer; the pointer passed along
    // is the fixture itself.
    static void recordPick(void* self, const A& change) {
        static_cast<KxAIPaletteDialogTest*>(self)->picks.push_back(change);
    }
    // A page window of its own on palette folder `folder`.
    std::unique_ptr<KxAIPaletteDialog> openPage(const std::string& folder) {
        auto page = std::make_unique<KxAIPaletteDialog>(folder);
        // EXPECT rather than ASSERT, since a fatal gtest assertion needs a function that returns
        // void. The white look set below gives the page a diffuse colour to edit, without which it
        // reports itself unavailable.
        EXPECT_TRUE(page->Create(KxAIPaletteDialog::kTemplate, nullptr));
        page->setChangedCallback(&recordPick, this);
        A look;
        look.setDiffuseColor(SbColor(1, 1, 1));
        page->setAppearance(&meta, look);
        page->updateData(false);
        return page;
    }
    // Sends only the button press, at a point inside the sample area with y counted down from the
    // top.
    void click(KxAIPaletteDialog& page, int x, int y) {
        plui::MouseEvent e;
        e.action = plui::MouseAction::LeftDown;
        e.at = {x, y};
        page.area()->userMouse(e);
    }

    // Pages are locals of the test bodies, so they are gone before this folder and the list of
    // picks are destroyed.
    testsupport::ScratchDir palettes{"palettes"};
    std::vector<A> picks;
};

TEST_F(KxAIPaletteDialogTest, ShippedPalettesFollowTheOrderFile) {
    KxAIPaletteDialog page(kShippedPalettes);
    const std::vector<std::string> expected = {"Blue metal", "Tinted glass", "Earth tones",
                                               "Primaries"};
    EXPECT_EQ(paletteNames(page), expected);
    // The display name is derived from the file name: blue_metal.wrl becomes "Blue metal".
    EXPECT_EQ(std::filesystem::path(page.getEntries()[0].path).filename(), "blue_metal.wrl");
    EXPECT_EQ(page.getEntries()[0].format, KxAIPaletteDialog::VrmlFormat);
    EXPECT_EQ(page.getEntries()[3].format, KxAIPaletteDialog::OstrelFormat);
    EXPECT_EQ(page.getCurrentPalette(), 0);

    // The checks above need no window; the combo box exists only once the page has been created.
    auto shown = openPage(kShippedPalettes);
    auto& list = shown->control<plui::ComboBox>(KxAIPaletteDialog::kPaletteList);
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.itemText(0), "Blue metal");
    EXPECT_EQ(shown->getSampleCount(), KxAIPaletteDialog::kSamples);
    EXPECT_NE(shown->getSampleShape(), nullptr);
}

TEST_F(KxAIPaletteDialogTest, FolderScanOrderAndCleanUp) {
    palettes.write("c.wrl", vrmlPalette(1, 1));
    palettes.write("two_words.wrl", vrmlPalette(1, 1));
    palettes.write("a.ot", "#Ostrel V2.1 ascii\nGroup { }\n");
    palettes.write("notes.txt", "not a palette");
    // A directory with a palette extension must not be listed, nor must notes.txt, which leaves
    // three entries.
    std::filesystem::create_directory(palettes.file("folder.wrl"));
    // Without an order file VRML97 palettes come before toolkit ones.
    {
        KxAIPaletteDialog page(palettes.path());
        const auto names = paletteNames(page);
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(names.back(), "A");
        // Only presence is checked here: the order of the two VRML97 palettes between themselves
        // is not fixed by this test.
        EXPECT_NE(std::find(names.begin(), names.end(), "Two words"), names.end());
    }
    // Lines name the file names in lower case, underscore included; the
    // cleaned-up name or an unknown line places nothing.
    palettes.write("order.txt", "Two words\nc\nmissing\ntwo_words\r\n");
    // Of the four lines, "c" places c.wrl first and "two_words" places the other second, in spite
    // of its carriage return. The toolkit palette is not named and follows at the end.
    KxAIPaletteDialog page(palettes.path());
    const std::vector<std::string> expected = {"C", "Two words", "A"};
    EXPECT_EQ(paletteNames(page), expected);
    // The lookup goes by display name and gives the list index; a file name or an empty name gives
    // -1.
    EXPECT_EQ(page.findPalette(QbString("Two words")), 1);
    EXPECT_EQ(page.findPalette(QbString("")), -1);
    EXPECT_EQ(page.findPalette(QbString("two_words")), -1);
}

TEST_F(KxAIPaletteDialogTest, EmptyFolderOffersOnePlainPalette) {
    auto page = openPage(palettes.path());
    EXPECT_EQ(paletteNames(*page), std::vector<std::string>{"Basic"});
    ASSERT_EQ(page->getSampleCount(), KxAIPaletteDialog::kSamples);
    // 35 is the last index of the six by six grid, so this shows that the plain samples fill it
    // completely.
    ASSERT_NE(sampleMaterial(*page, 35), nullptr);
    EXPECT_TRUE(sampleMaterial(*page, 35)->diffuseColor.getValue() == SbColor(0.8f, 0.8f, 0.8f));
    // Without the sample-shape file the samples have no geometry.
    EXPECT_EQ(page->getSampleShape(), nullptr);
}

TEST_F(KxAIPaletteDialogTest, VrmlPaletteShowsTheFirstSixBySix) {
    // One row and one cell too many, so that both directions have something to cut off.
    palettes.write("big.wrl", vrmlPalette(7, 7, "tex/Grain.png"));
    auto page = openPage(palettes.path());
    ASSERT_EQ(page->getSampleCount(), 36);
    // Item 6 is the telling one: it must be row 1, cell 0. If the seventh cell of row 0 were not
    // skipped, it would show green 0.6 instead of red 0.1.
    for (int item : {0, 5, 6, 35}) {
        ZvMaterial* m = sampleMaterial(*page, item);
        ASSERT_NE(m, nullptr) << item;
        // Integer division gives the row and the remainder the cell: item 35 is row 5, cell 5,
        // hence red 0.5 and green 0.5.
        const SbColor expected((item / 6) / 10.0f, (item % 6) / 10.0f, 0);
        EXPECT_TRUE(m->diffuseColor.getValue() == expected) << item;
    }
    // The relative url is taken from the palette's folder, its case kept.
    auto* shape = dynamic_cast<ZvShape*>(page->getSample(0));
    auto* image = dynamic_cast<ZvImageTexture*>(
        dynamic_cast<ZvAppearance*>(shape->appearance.getValue())->texture.getValue());
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->url.getNum(), 1);
    EXPECT_EQ(std::string(image->url[0].getString()), palettes.path() + "/tex/Grain.png");
}

TEST_F(KxAIPaletteDialogTest, BuildFullPath) {
    struct Case {
        const char* palette;
        const char* url;
        bool ok;
        const char* full;
    } cases[] = {
        {"/p/metal.wrl", "tex/a.png", true, "/p/tex/a.png"},
        {"/p/metal.wrl", "tex\\b.png", true, "/p/tex/b.png"},
        {"/p/sub/metal.wrl", "../c.png", true, "/p/c.png"},
        {"metal.wrl", "a.png", false, ""},
        {"/p/metal.wrl", "http://host/a.png", false, ""},
        {"/p/metal.wrl", "/etc/a.png", false, ""},
        {"/p/metal.wrl", "", false, ""},
    };
    // Backslashes become slashes, and "../" removes one folder, so /p/sub with ../c.png gives
    // /p/c.png. A palette path without a folder, a url with a scheme, an absolute path and an
    // empty url are all refused.
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(KxAIPaletteDialog::buildFullPath(c.palette, c.url, out), c.ok) << c.url;
        // The output string is compared only on success; its content after a refusal is not part
        // of the contract tested here.
        if (c.ok) {
            EXPECT_EQ(out, c.full) << c.url;
        }
    }
}

TEST_F(KxAIPaletteDialogTest, ToolkitPaletteMaterialsThenPlainSamples) {
    // The cube between the two materials must not take up a sample: red is item 0, blue is item 1,
    // and from item 2 on the grey filler begins.
    palettes.write("two.ot",
                   "#Ostrel V2.1 ascii\nGroup {\n Material { diffuseColor 1 0 0 }\n"
                   " Cube { }\n Material { diffuseColor 0 0 1 }\n}\n");
    auto page = openPage(palettes.path());
    ASSERT_EQ(page->getSampleCount(), 36);
    EXPECT_TRUE(sampleMaterial(*page, 0)->diffuseColor.getValue() == SbColor(1, 0, 0));
    EXPECT_TRUE(sampleMaterial(*page, 1)->diffuseColor.getValue() == SbColor(0, 0, 1));
    EXPECT_TRUE(sampleMaterial(*page, 2)->diffuseColor.getValue() == SbColor(0.8f, 0.8f, 0.8f));
}

TEST_F(KxAIPaletteDialogTest, UnreadablePaletteShowsPlainSamples) {
    // The first file breaks off inside an open Transform; the second is complete but has no rows
    // of samples. Both must end in a full grid of grey.
    palettes.write("broken.wrl", "#VRML V2.0 utf8\nGroup { children [ Transform {\n");
    palettes.write("shape.wrl", "#VRML V2.0 utf8\nShape { }\n");
    auto page = openPage(palettes.path());
    for (int i = 0; i < 2; ++i) {
        // A zero return is accepted as long as palette i is the current one, as it may be for the
        // palette the page opened with.
        ASSERT_TRUE(page->setCurrentPalette(i) || page->getCurrentPalette() == i);
        ASSERT_EQ(page->getSampleCount(), 36);
        EXPECT_TRUE(sampleMaterial(*page, 0)->diffuseColor.getValue() == SbColor(0.8f, 0.8f, 0.8f));
    }
}

TEST_F(KxAIPaletteDialogTest, CellsUnderThePointer) {
    // With 120 pixels and six cells a side, a cell is 20 pixels wide, and y counts up from the
    // bottom. For (20, 99) the column is 20 / 20 = 1 and the row from the top is (119 - 99) / 20 =
    // 1, so the item is 1 * 6 + 1 = 7. Points outside are pulled to the nearest cell: (-5, 200)
    // gives 0 and (500, -3) gives 35.
    struct Case {
        int x, y, item;
    } cases[] = {
        {0, 119, 0},  {119, 119, 5}, {0, 0, 30},   {119, 0, 35},  {19, 110, 0},
        {20, 110, 1}, {20, 99, 7},   {-5, 200, 0}, {500, -3, 35},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxAIPaletteDialog::itemAt(c.x, c.y, 120, 120), c.item) << c.x << "," << c.y;
    // An area without width has no cells, so the answer is -1 instead of a clamped item.
    EXPECT_EQ(KxAIPaletteDialog::itemAt(3, 3, 0, 120), -1);
}

TEST_F(KxAIPaletteDialogTest, SelectionAndHoverFrames) {
    auto page = openPage(kShippedPalettes);
    plui::Window* area = page->area();
    ASSERT_NE(area, nullptr);
    const plui::Rect r = area->rect();
    ASSERT_EQ(r.width(), r.height());
    // The frame checks below look up to three pixels into a cell, so the six cells must not be
    // tiny.
    ASSERT_GT(r.width(), 12);
    KxAppearance look;
    look.setDiffuseColor(SbColor(1, 1, 1));
    page->setAppearance(&meta, look);

    // The bottom-right cell, clicked: item 35, framed.
    click(*page, r.width() - 2, r.height() - 2);
    // Mouse positions count y down from the top, unlike itemAt, so a point near the full height is
    // in the last row.
    EXPECT_EQ(page->getSelectedItem(), 35);
    const plui::Image picture = page->picture();
    ASSERT_EQ(picture.width(), r.width());
    const plui::Colour red = plui::rgb(255, 51, 51);
    // The selection frame is two pixels thick: the outermost two pixels on the diagonal are red
    // and the third is not.
    EXPECT_EQ(picture.pixel(r.width() - 1, r.height() - 1), red);
    EXPECT_EQ(picture.pixel(r.width() - 2, r.height() - 2), red);
    EXPECT_NE(picture.pixel(r.width() - 3, r.height() - 3), red);
    EXPECT_NE(picture.pixel(0, 0), red);

    // Moving over the top-left cell frames it one pixel wide; leaving the
    // area takes that frame away and keeps the selection.
    plui::MouseEvent move;
    // Only the position is set, so the event's default action has to count as a move.
    move.at = {1, 1};
    area->userMouse(move);
    EXPECT_EQ(page->getHoverItem(), 0);
    EXPECT_EQ(page->picture().pixel(0, 0), red);
    EXPECT_NE(page->picture().pixel(1, 1), red);
    plui::MouseEvent leave;
    leave.action = plui::MouseAction::Leave;
    area->userMouse(leave);
    EXPECT_EQ(page->getHoverItem(), -1);
    EXPECT_EQ(page->getSelectedItem(), 35);
    EXPECT_NE(page->picture().pixel(0, 0), red);
    // The selection frame must survive the redraw that removed the hover frame.
    EXPECT_EQ(page->picture().pixel(r.width() - 1, r.height() - 1), red);
}

TEST_F(KxAIPaletteDialogTest, PickHandsTheSampleToTheOwner) {
    auto page = openPage(kShippedPalettes);
    A look;
    look.setDiffuseColor(SbColor(1, 1, 1));
    look.setSpecularColor(SbColor(0, 0, 0));
    // The look has a diffuse and a specular colour and nothing else, which is what limits the
    // flags of the pick further down.
    ASSERT_EQ(page->setAppearance(&meta, look), 1);
    click(*page, 1, 1);
    ASSERT_EQ(picks.size(), 1u);
    const A& pick = picks[0];
    EXPECT_EQ(pick.getPage(), A::PALETTE_PAGE);
    EXPECT_EQ(kxUtf8(pick.getPaletteName()), "Blue metal");
    EXPECT_EQ(pick.getPaletteItem(), 0);
    EXPECT_EQ(pick.getGradientType(), A::NoGradient);
    // Only the fields the inspected elements have are handed on.
    EXPECT_NE(pick.getChangeableFlags() & A::DiffuseColorSet, 0u);
    EXPECT_EQ(pick.getChangeableFlags() & A::UrlSet, 0u);
    EXPECT_EQ(pick.getChangeableFlags() & A::EmissiveColorSet, 0u);
    // The pick carries the colour of the sample, not the white that was handed in.
    EXPECT_FALSE(pick.getDiffuseColor() == SbColor(1, 1, 1));
}

TEST_F(KxAIPaletteDialogTest, TexturedSampleForElementsWithoutTexture) {
    auto page = openPage(kShippedPalettes);
    ASSERT_EQ(page->setCurrentPalette(page->findPalette(QbString("Earth tones"))), 1);
    A look;
    look.setDiffuseColor(SbColor(1, 1, 1));
    page->setAppearance(&meta, look);
    // The expected message has to be registered before the click that raises it.
    harness.prompts().expect({"assetkit", int(KxAIPaletteDialog::kNoTextureMessage)});
    click(*page, 1, 1);
    EXPECT_EQ(harness.prompts().shown().size(), 1u);
    EXPECT_TRUE(picks.empty());
    // The same sample goes through for elements that take a texture.
    look.setUrl(SbString(""));
    page->setAppearance(&meta, look);
    // Drops any selection left by the first click, so the second click on the same cell starts
    // from none.
    page->selectItem(-1);
    click(*page, 1, 1);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_NE(picks[0].getChangeableFlags() & A::UrlSet, 0u);
    harness.prompts().verify();
}

TEST_F(KxAIPaletteDialogTest, ListAndSpinChooseThePalette) {
    auto page = openPage(kShippedPalettes);
    harness.select(*page, KxAIPaletteDialog::kPaletteList, 2);
    EXPECT_EQ(page->getCurrentPalette(), 2);
    // The up arrow goes to the palette above in the list.
    harness.spin(*page, KxAIPaletteDialog::kPaletteSpin, +1);
    EXPECT_EQ(page->getCurrentPalette(), 1);
    harness.spin(*page, KxAIPaletteDialog::kPaletteSpin, -1);
    EXPECT_EQ(page->getCurrentPalette(), 2);
    // Past the ends nothing changes and the repaint flag is cleared.
    page->setCurrentPalette(0);
    // Set beforehand, so that the zero read after the spin shows that the page cleared the flag.
    KxAIInspector::setDirty(1);
    harness.spin(*page, KxAIPaletteDialog::kPaletteSpin, +1);
    EXPECT_EQ(page->getCurrentPalette(), 0);
    EXPECT_EQ(KxAIInspector::isDirty(), 0);
    // The shipped folder has four palettes, indices 0 to 3; an index past the end is refused with
    // 0.
    EXPECT_EQ(page->setCurrentPalette(4), 0);
    // A palette change clears the selection.
    page->selectItem(7);
    page->setCurrentPalette(3);
    EXPECT_EQ(page->getSelectedItem(), -1);
}

// A backend that records the busy cursor.
class BusyLog : public plui::HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    // Logs each call in order, so a test can check that every switch-on is followed by a
    // switch-off.
    void setBusy(bool on) override { calls.push_back(on); }
    std::vector<bool> calls;
};

TEST_F(KxAIPaletteDialogTest, ReadingAVrmlPaletteShowsTheBusyCursor) {
    auto page = openPage(kShippedPalettes);
    BusyLog busy(harness.clock());
    // Swapped in only after the page is open, so that the reading done while opening is not
    // logged.
    plui::Backend::setCurrent(&busy);
    page->setCurrentPalette(page->findPalette(QbString("Tinted glass")));
    const std::vector<bool> vrml = busy.calls;
    busy.calls.clear();
    page->setCurrentPalette(page->findPalette(QbString("Primaries")));
    // The harness backend must be current again before the function ends: locals die in reverse
    // order, so the log goes before the page does.
    plui::Backend::setCurrent(&harness.backend());
    EXPECT_EQ(vrml, (std::vector<bool>{true, false}));
    // Primaries is a toolkit palette, and reading it must leave the cursor alone.
    EXPECT_TRUE(busy.calls.empty());
}

TEST_F(KxAIPaletteDialogTest, AvailabilityFollowsTheInspectedLook) {
    auto page = openPage(kShippedPalettes);
    A none;
    EXPECT_EQ(page->setAppearance(&meta, none), 0);
    A look;
    look.setDiffuseColor(SbColor(1, 0, 0));
    look.setPaletteName(QbString("Earth tones"));
    look.setPaletteItem(4);
    EXPECT_EQ(page->setAppearance(&meta, look), 1);
    // The palette name and item stored in the look are shown by this call: "Earth tones" is index
    // 2, and item 4 becomes the selection.
    page->updateData(false);
    EXPECT_EQ(page->getCurrentPalette(), 2);
    EXPECT_EQ(page->getSelectedItem(), 4);
    EXPECT_TRUE(page->enabled());
    EXPECT_FALSE(page->control<plui::PushButton>(KxAIPaletteDialog::kButton1).enabled());
    // The look still has a diffuse colour, but preferring a custom appearance is enough to make
    // the page unavailable.
    look.setPrefersCustomAppearance(1);
    EXPECT_EQ(page->setAppearance(&meta, look), 0);
    page->updateData(false);
    EXPECT_FALSE(page->enabled());
    EXPECT_FALSE(page->control<plui::ComboBox>(KxAIPaletteDialog::kPaletteList).enabled());
}

TEST_F(KxAIPaletteDialogTest, BasePageKeepsTheAssetOnly) {
    KxAIBasePaletteDialog base;
    KxTestLeaf* asset = leaf();
    // The return value 0 does not mean the call was ignored: the asset and the manager are kept
    // all the same.
    EXPECT_EQ(base.setAsset(&meta, asset, A::AllSet), 0);
    EXPECT_EQ(base.getAsset(), asset);
    EXPECT_EQ(base.getMetaMgr(), &meta);
}

}  // namespace
