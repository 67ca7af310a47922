// The layout check of the wx backend under Xvfb: every dialog and page of
// every layout file in the tree, shown with GTK's widgets, has no overlapping
// controls, no control below its natural size and none outside its dialog.

#include <platformui/Command.h>
#include <platformui/Dialog.h>
#include <platformui/Frame.h>
#include <platformui/PageSheet.h>
#include <platformui/Resources.h>
#include <platformuiwx/WxBackend.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

namespace fs = std::filesystem;
using namespace plat::ui;

namespace {

WxBackend* backendForLayouts = nullptr;

struct LayoutFile {
    fs::path root;  // the resources folder
    std::string module, language;
};

// Every <resources>/<module>/<LANG>.ui of the checkout, build trees aside.
std::vector<LayoutFile> layoutFiles() {
    std::vector<LayoutFile> files;
    fs::path top(NIMBRA_SOURCE_DIR);
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator();
         ++it) {
        std::string name = it->path().filename().string();
        if (it->is_directory() && it.depth() == 0 && (name == "build" || name[0] == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->path().extension() != ".ui") continue;
        fs::path folder = it->path().parent_path();
        if (folder.parent_path().filename() != "resources") continue;
        files.push_back(
            {folder.parent_path(), folder.filename().string(), it->path().stem().string()});
    }
    return files;
}

// The LANG that makes the store read a language's files first.
const char* localeOf(const std::string& language) {
    return language == "DEU" ? "de_DE.UTF-8" : language == "ENG" ? "en_GB.UTF-8" : "en_US.UTF-8";
}

void settle() {
    for (int i = 0; i < 20; ++i) backendForLayouts->pumpOne(0.02);
}

std::string joined(const std::vector<std::string>& faults) {
    std::string s;
    for (const std::string& f : faults) s += "\n  " + f;
    return s;
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(backendForLayouts, nullptr) << "no display for the wx backend";
        saved_ = ResourceStore::instance().roots();
    }
    void TearDown() override {
        ResourceStore::instance().setRoots(saved_);
        ResourceStore::instance().clearCache();
    }
    void useRoot(const fs::path& root) {
        std::vector<std::string> roots = saved_;
        roots.insert(roots.begin(), root.string());
        ResourceStore::instance().setRoots(roots);
        ResourceStore::instance().clearCache();
    }
    std::vector<std::string> saved_;
};

}  // namespace

TEST_F(LayoutTest, EveryShippedDialogFitsGtksWidgets) {
    std::vector<LayoutFile> files = layoutFiles();
    // The tree ships at least the console, glpanel and the validated controls.
    std::set<std::string> modules;
    for (const LayoutFile& f : files) modules.insert(f.module);
    for (const char* m : {"playercore", "glpanel", "uikittest", "wxlayouttest"})
        EXPECT_TRUE(modules.count(m)) << m;
    int dialogs = 0;
    for (const LayoutFile& f : files) {
        SCOPED_TRACE((f.root / f.module / (f.language + ".ui")).string());
        useRoot(f.root);
        setenv("LANG", localeOf(f.language), 1);
        auto module = ResourceStore::instance().load(f.module, f.language);
        ASSERT_NE(module, nullptr);
        for (const std::string& name : module->dialogNames()) {
            SCOPED_TRACE(name);
            Dialog d({f.module, name}, nullptr);
            ASSERT_TRUE(d.createModeless(nullptr));
            d.show(true);
            settle();
            std::vector<std::string> faults = backendForLayouts->layoutFaults(d);
            EXPECT_TRUE(faults.empty()) << joined(faults);
            ++dialogs;
            auto t = module->dialog(name);
            if (!t || t->style != "page" || t->controls.empty()) continue;
            // A page as its sheet shows it: below GTK's tab row, on the screen.
            d.destroy();
            Page page({f.module, name}, nullptr);
            PageSheet sheet(t->caption);
            sheet.addPage(&page);
            ASSERT_TRUE(sheet.createModeless(nullptr));
            settle();
            // Some pages live in bars, not sheets: a sheet's size is checked
            // where a program builds it, the tab row for every page.
            faults = backendForLayouts->layoutFaults(sheet);
            std::erase_if(faults, [](const std::string& fault) {
                return fault.find("larger than") != std::string::npos;
            });
            EXPECT_TRUE(faults.empty()) << "in a sheet:" << joined(faults);
            sheet.pressCancel();
            settle();
        }
    }
    unsetenv("LANG");
    EXPECT_GE(dialogs, 4);
}

// The document's properties: three pages in one sheet.
TEST_F(LayoutTest, TheDocumentSheetFitsTheSmallestScreen) {
    Page document({"tarnel", 133}, nullptr), fallback({"tarnel", 126}, nullptr),
        clear({"tarnel", 122}, nullptr);
    PageSheet sheet("Document Properties");
    for (Page* p : {&document, &fallback, &clear}) sheet.addPage(p);
    ASSERT_TRUE(sheet.createModeless(nullptr));
    sheet.show(true);
    settle();
    std::vector<std::string> faults = backendForLayouts->layoutFaults(sheet);
    EXPECT_TRUE(faults.empty()) << joined(faults);
    sheet.pressCancel();
    settle();
}

TEST_F(LayoutTest, SmallCellsGrowTheDialog) {
    useRoot(fs::path(NIMBRA_TEST_DIR) / "resources");
    Dialog d({"wxlayouttest", 700}, nullptr);
    ASSERT_TRUE(d.createModeless(nullptr));
    settle();
    auto* peer = static_cast<wxWindow*>(d.peer());
    Rect table = d.dialogUnits(Rect::xywh(0, 0, 70, 40));
    // The spin button and the check box pass the table's right edge, the
    // check box its bottom edge: the dialog holds them.
    EXPECT_GT(peer->GetClientSize().x, table.width());
    EXPECT_GT(peer->GetClientSize().y, table.height());
    // The spin button took its room from the edit on its left, which kept
    // room for a number.
    wxRect edit = static_cast<wxWindow*>(d.child(701)->peer())->GetRect();
    wxRect spin = static_cast<wxWindow*>(d.child(702)->peer())->GetRect();
    EXPECT_LT(edit.GetRight(), spin.GetLeft());
    EXPECT_LT(edit.width, d.child(701)->rect().width());
    EXPECT_GT(edit.width, 30);
    // The model keeps the layout's cells.
    EXPECT_EQ(d.child(702)->rect(), d.dialogUnits(Rect::xywh(66, 4, 4, 12)));
    EXPECT_TRUE(backendForLayouts->layoutFaults(d).empty())
        << joined(backendForLayouts->layoutFaults(d));
}

TEST_F(LayoutTest, AGrownPageGrowsItsSheet) {
    useRoot(fs::path(NIMBRA_TEST_DIR) / "resources");
    Page page({"wxlayouttest", 710}, nullptr);
    PageSheet sheet("Sheet");
    sheet.addPage(&page);
    ASSERT_TRUE(sheet.createModeless(nullptr));
    settle();
    // The check box's label runs past the page: the page grows, and the
    // sheet holds it and the buttons GTK draws taller than their cells.
    EXPECT_GT(static_cast<wxWindow*>(page.peer())->GetSize().x, page.rect().width());
    EXPECT_GT(static_cast<wxWindow*>(sheet.peer())->GetClientSize().y, sheet.rect().height());
    EXPECT_TRUE(backendForLayouts->layoutFaults(sheet).empty())
        << joined(backendForLayouts->layoutFaults(sheet));
    sheet.pressCancel();
}

TEST_F(LayoutTest, CheckNamesOverlapsSmallControlsAndStrays) {
    useRoot(fs::path(NIMBRA_TEST_DIR) / "resources");
    Dialog d({"wxlayouttest", 700}, nullptr);
    ASSERT_TRUE(d.createModeless(nullptr));
    settle();
    auto peerOf = [&](ControlId id) { return static_cast<wxWindow*>(d.child(id)->peer()); };
    wxSize area = static_cast<wxWindow*>(d.peer())->GetClientSize();
    // Moved behind the backend's back: the label onto the edit, the combo
    // box squeezed, the check box past the right edge.
    wxRect edit = peerOf(701)->GetRect();
    peerOf(-1)->SetSize(edit.x + 2, edit.y, 30, 20);
    peerOf(703)->SetSize(peerOf(703)->GetPosition().x, peerOf(703)->GetPosition().y, 10, 10);
    peerOf(704)->Move(area.x - 5, peerOf(704)->GetPosition().y);
    std::vector<std::string> faults = backendForLayouts->layoutFaults(d);
    auto has = [&](const std::string& a, const std::string& b) {
        for (const std::string& f : faults)
            if (f.find(a) != std::string::npos && f.find(b) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("control -1 \"Level\"", "overlaps control 701")) << joined(faults);
    EXPECT_TRUE(has("control 703", "below its best size")) << joined(faults);
    EXPECT_TRUE(has("control 704", "outside its dialog")) << joined(faults);
    EXPECT_EQ(faults.size(), 3u) << joined(faults);
}

// A top level's peer lives on until wx's idle time: the configure events a
// window manager sends it then find no model and are dropped.
TEST_F(LayoutTest, EventsForAGoneModelAreDropped) {
    useRoot(fs::path(NIMBRA_TEST_DIR) / "resources");
    auto d = std::make_unique<Dialog>(ResourceRef{"wxlayouttest", 700}, nullptr);
    ASSERT_TRUE(d->createModeless(nullptr));
    d->show(true);
    settle();
    auto* peer = static_cast<wxWindow*>(d->peer());
    d.reset();
    wxSizeEvent size(wxSize(300, 200), peer->GetId());
    size.SetEventObject(peer);
    peer->GetEventHandler()->ProcessEvent(size);
    wxMoveEvent move(wxPoint(40, 40), peer->GetId());
    move.SetEventObject(peer);
    peer->GetEventHandler()->ProcessEvent(move);
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, peer->GetId());
    close.SetCanVeto(true);
    peer->GetEventHandler()->ProcessEvent(close);
    settle();
}

// Check marks only beside items whose update sets one; an update that starts
// setting one turns its item into a check item when the menu opens.
TEST_F(LayoutTest, OnlyItemsThatCanBeCheckedAreCheckItems) {
    CommandMap map;
    bool canCheck = false;
    map.on(10, [] {});
    map.onUpdate(10, [](CommandState& s) { s.enable(true); });
    map.on(11, [] {});
    map.onUpdate(11, [](CommandState& s) { s.check(0); });
    map.on(12, [] {});
    map.onUpdate(12, [&](CommandState& s) {
        if (canCheck) s.setRadio(true);
    });
    CommandRouter router([&] { return std::vector<const CommandMap*>{&map}; });
    MainWindow main;
    MenuItem file{MenuItem::Popup, 0, "&File", {}};
    for (ControlId id : {10, 11, 12}) file.items.push_back({MenuItem::Item, id, "Item", {}});
    main.setMenuBar({MenuItem::Popup, 0, "", {file}});
    main.setRouter(&router);
    main.setRect(Rect::xywh(0, 0, 400, 300));
    main.create();
    settle();
    auto* frame = static_cast<wxFrame*>(main.peer());
    ASSERT_NE(frame, nullptr);
    wxMenu* menu = frame->GetMenuBar()->GetMenu(0);
    auto kinds = [&] {
        std::vector<bool> out;
        for (wxMenuItem* item : menu->GetMenuItems()) out.push_back(item->IsCheckable());
        return out;
    };
    EXPECT_EQ(kinds(), (std::vector<bool>{false, true, false}));
    canCheck = true;
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, menu);
    frame->GetEventHandler()->ProcessEvent(open);
    EXPECT_EQ(kinds(), (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(menu->GetMenuItems()[2]->IsChecked());
}

// The shell's open runs the desktop's opener found on the path, with the
// address as its one argument and no shell between: spaces and quotes in a
// page's name reach it as they are.
TEST(WxShellTest, OpenRunsTheDesktopOpenerWithTheAddress) {
    testsupport::ScratchDir dir("wxshell");
    const std::string got = dir.file("got");
    const std::string opener =
        dir.write("bin/xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + got +
                                      ".part'\n"
                                      "mv '" +
                                      got + ".part' '" + got + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath != nullptr ? oldPath : "";
    setenv("PATH", (dir.path() + "/bin:" + saved).c_str(), 1);
    const std::string url = "file:///tmp/a page's \"preview\" $HOME.html";
    const bool opened = Backend::current().shell().open(url);
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return fs::exists(got); }, std::chrono::milliseconds(10000)));
    std::ifstream in(got);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "1|" + url);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    WxBackend backend(argc, argv);
    if (!backend.ok()) {
        std::fprintf(stderr, "LayoutTest: the wx backend cannot open a display\n");
        return 1;
    }
    Backend::setCurrent(&backend);
    backendForLayouts = &backend;
    int result = RUN_ALL_TESTS();
    backendForLayouts = nullptr;
    Backend::setCurrent(nullptr);
    return result;
}
