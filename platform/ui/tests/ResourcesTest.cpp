/*
 * Loads dialogs, strings and icons from resource modules, and checks error reports, language
 * choice and the current module. The store finds a module by name and language and answers null
 * when there is none. The test for malformed input reads a module straight from a scratch folder
 * instead, so the store takes no part in it. The language test changes the process environment and
 * puts it back at the end.
 */
#include <platformui/Resources.h>
#include <platformui_testing/Harness.h>
#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace plat::ui;
using Harness = plat::ui::testing::Harness;

TEST(ResourcesTest, RealLayoutsAndStringsLoad) {
    Harness h;
    auto& store = ResourceStore::instance();
    auto glpanel = store.load("glpanel", "ENU");
    ASSERT_TRUE(glpanel);
    // Names match without regard to case.
    auto panel = glpanel->dialog("glPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->caption, "QWN Override Dispatch");
    // The rectangle is still in dialog units here, as written in the layout; turning it into
    // pixels is a separate step.
    EXPECT_EQ(panel->dlu, Rect::xywh(0, 0, 107, 50));
    ASSERT_EQ(panel->controls.size(), 3u);
    EXPECT_EQ(panel->controls[1].text, "1) QWN Software Renderer");
    EXPECT_TRUE(panel->controls[0].has("group"));

    auto console = store.load("playercore", "ENU")->dialog(284);
    ASSERT_TRUE(console);
    EXPECT_EQ(console->fontFace, "MS Sans Serif");
    EXPECT_EQ(console->control(1002)->dlu, Rect::xywh(163, 109, 50, 14));
    ASSERT_TRUE(store.load("playercore", "ENU")->icon("276"));

    EXPECT_EQ(store.load("ui", "ENU")->string(61714), "Enter an integer between %1 and %2.");
    // The filter string has 7 + 1 + 3 + 2 = 13 characters, counting its NULs. The expected value
    // must give that length, since a plain literal would end at the first NUL.
    auto uikit = store.load("uikit", "ENU");
    for (unsigned id = 301; id <= 306; ++id) EXPECT_TRUE(uikit->string(id)) << id;
    // The filter list keeps its NUL separators.
    EXPECT_EQ(*uikit->string(301), std::string("Folders\0*.*\0\0", 13));
    EXPECT_FALSE(store.load("nosuchmodule", "ENU"));
}

TEST(ResourcesTest, MalformedFilesAreRefusedWithTheirLine) {
    Harness h;
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* where;
    } cases[] = {
        {"string without tab", "ENU.strings", "1\tok\n2 missing tab\n", "ENU.strings:2"},
        {"control without rect", "ENU.ui",
         "dialog 1 dialog \"x\" 0 0 10 10 font \"S\" 8\n edit 3 1 2\nend\n", "ENU.ui:2"},
        {"unended dialog", "ENU.ui", "dialog 1 dialog \"x\" 0 0 10 10 font \"S\" 8\n", "ENU.ui:1"},
        {"unknown entry", "ENU.ui", "widget 3\n", "ENU.ui:1"},
        {"negative size", "ENU.ui", "dialog 1 dialog \"x\" 0 0 -1 10 font \"S\" 8\nend\n",
         "ENU.ui:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a file from the case before cannot affect the result.
        testsupport::ScratchDir root("uires");
        root.write(std::string("m/") + c.file, c.text);
        ResourceModule m("m", "ENU", root.path() + "/m");
        std::string error;
        EXPECT_FALSE(m.read(&error));
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

TEST(ResourcesTest, UserLanguageFromLang) {
    const char* saved = std::getenv("LANG");
    // Copied at once, because setenv may invalidate the pointer that getenv returned. After that,
    // saved serves just to tell an unset variable from an empty one.
    std::string keep = saved ? saved : "";
    struct Case {
        const char* lang;
        const char* code;
    } cases[] = {{"de_DE.UTF-8", "DEU"},
                 {"en_GB.UTF-8", "ENG"},
                 {"en_US.UTF-8", "ENU"},
                 {"fr_FR", "ENU"},
                 {"", "ENU"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(ResourceStore::userLanguage(), c.code);
    }
    if (saved)
        setenv("LANG", keep.c_str(), 1);
    else
        unsetenv("LANG");
}

TEST(ResourcesTest, ScopeRestoresTheCurrentModule) {
    Harness h;
    auto ui = ResourceStore::instance().load("ui", "ENU");
    auto kit = ResourceStore::instance().load("uikit", "ENU");
    ResourceStore::setCurrent(ui);
    {
        // Makes kit current for the length of this block; its destructor brings back the module
        // that was current before.
        ResourceScope scope(kit);
        EXPECT_EQ(ResourceStore::current(), kit);
    }
    EXPECT_EQ(ResourceStore::current(), ui);
    // The input holds the escapes as typed characters: \t becomes a tab, \x41 the letter A, and
    // the doubled backslash a single one.
    EXPECT_EQ(unescape("a\\tb\\x41\\\\"), "a\tbA\\");
}
