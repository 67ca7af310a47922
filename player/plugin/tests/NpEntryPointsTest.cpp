// The plug-in's exports: table versions, the browser check of NPP_New and
// the instance list.

#include "NpTestBrowser.h"

#include <playerplugin/NpPluginInstance.h>
#include <playerplugin/NpPluginModule.h>

#include <platformui_testing/Harness.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the plug-in's exports as a browser would. The browser's table goes in through
// NP_Initialize, the plug-in's own table comes back from NP_GetEntryPoints or through
// NP_Initialize's second argument, and instances are then made and destroyed through that table.
// The module is reached through the static NpPluginModule::current(), so every successful
// NP_Initialize here is paired with an NP_Shutdown before the next one.
TEST(NpEntryPointsTest, NullTablesAndNewerMajorVersionsAreRefused) {
    EXPECT_EQ(NP_GetEntryPoints(nullptr), NPERR_INVALID_FUNCTABLE_ERROR);
    EXPECT_EQ(NP_Initialize(nullptr), NPERR_INVALID_FUNCTABLE_ERROR);
    NpTestBrowser browser;
    ASSERT_EQ(NP_GetEntryPoints(&browser.plugin), NPERR_NO_ERROR);
    // The high byte is the major version and the low byte the minor: 0x0109 is 1.9, refused for
    // its major 1, while the next test shows 0x0009 with the same minor accepted.
    browser.table.version = 0x0109;
    EXPECT_EQ(NP_Initialize(&browser.table), NPERR_INCOMPATIBLE_VERSION_ERROR);
    // A refused NP_Initialize leaves no module behind, and NP_Shutdown must still answer without
    // an error.
    EXPECT_EQ(NpPluginModule::current(), nullptr);
    EXPECT_EQ(NP_Shutdown(), NPERR_NO_ERROR);
}

TEST(NpEntryPointsTest, UrlNotificationComesWithMinorVersionNine) {
    struct Case {
        const char* name;
        uint16_t version;
        bool notifies;
    } cases[] = {{"0.8", 0x0008, false}, {"0.9", 0x0009, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NpTestBrowser browser;
        browser.table.version = c.version;
        ASSERT_EQ(NP_GetEntryPoints(&browser.plugin), NPERR_NO_ERROR);
        // The table is filled before the browser's version is known, so it carries the plug-in's
        // own version, 9, in both cases.
        EXPECT_EQ(browser.plugin.version, 9);
        EXPECT_NE(browser.plugin.newp, nullptr);
        EXPECT_EQ(browser.plugin.event, nullptr);
        ASSERT_EQ(NP_Initialize(&browser.table), NPERR_NO_ERROR);
        // Only NP_Initialize sees the browser's version, so this entry can be checked only after
        // it: set for 0x0009, null for 0x0008.
        EXPECT_EQ(browser.plugin.urlnotify != nullptr, c.notifies);
        EXPECT_EQ(browser.plugin.javaClass, nullptr);
        NpPluginModule::HostRecord record;
        EXPECT_EQ(NpPluginModule::current()->fillHostInfo(&record), 0x21000001u);
        EXPECT_TRUE(record.name == "Netscape");
        EXPECT_EQ(record.minor, c.version & 0xFF);
        EXPECT_EQ(NP_Shutdown(), NPERR_NO_ERROR);
    }
}

TEST(NpEntryPointsTest, AUserAgentBeginningWithMicrosoftIsRefused) {
    struct Case {
        const char* agent;
        NPError result;
    } cases[] = {{"Microsoft Internet Explorer/4.0", NPERR_INVALID_PLUGIN_ERROR},
                 {"Mozilla/4.0 (compatible; MSIE 4.01; Windows 95)", NPERR_NO_ERROR}};
    NpTestBrowser browser;
    ASSERT_EQ(NP_GetEntryPoints(&browser.plugin), NPERR_NO_ERROR);
    ASSERT_EQ(NP_Initialize(&browser.table), NPERR_NO_ERROR);
    // Both cases share one initialized module and change the agent afterwards, so the agent has to
    // be read at each newp; a value kept from NP_Initialize would give both cases the same result.
    // The second agent contains MSIE but begins with Mozilla, so only the beginning may decide.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agent);
        browser.userAgent = c.agent;
        NPP_t npp{};
        EXPECT_EQ(browser.plugin.newp(nullptr, &npp, NP_FULL, 0, nullptr, nullptr, nullptr),
                  c.result);
        // A refused newp leaves pdata null and adds nothing to the instance list. Destroy accepts
        // such a handle too, which lets both cases share the lines below.
        EXPECT_EQ(npp.pdata != nullptr, c.result == NPERR_NO_ERROR);
        EXPECT_EQ(NpPluginModule::current()->instances().size(), npp.pdata ? 1u : 0u);
        EXPECT_EQ(browser.plugin.destroy(&npp, nullptr), NPERR_NO_ERROR);
        EXPECT_TRUE(NpPluginModule::current()->instances().empty());
    }
    EXPECT_EQ(NP_Shutdown(), NPERR_NO_ERROR);
}

// A browser that finds the plug-in by its exports alone: the MIME types, the
// name, and the table from a two-argument NP_Initialize. A refused browser
// sees one fatal box.
TEST(NpEntryPointsTest, ExportsForBrowsersWithoutEntryPointsAndTheFatalBox) {
    EXPECT_STREQ(NP_GetMIMEDescription(),
                 "x-world/x-vrml:wrl:Vrml Worlds;model/vrml:wrl:Vrml Worlds");
    const char* name = nullptr;
    // These queries come before any NP_Initialize and with a null instance, so the answers must
    // not need a module or the browser's table.
    EXPECT_EQ(NP_GetValue(nullptr, 1, &name), NPERR_NO_ERROR);
    EXPECT_STREQ(name, "Nimbra Player 2.1");
    const char* description = nullptr;
    EXPECT_EQ(NP_GetValue(nullptr, 2, &description), NPERR_NO_ERROR);
    ASSERT_NE(description, nullptr);
    EXPECT_NE(std::string(description).find("VRML"), std::string::npos);
    // An unknown variable and a null result pointer are both refused with the same code.
    EXPECT_EQ(NP_GetValue(nullptr, 77, &name), NPERR_INVALID_PARAM);
    EXPECT_EQ(NP_GetValue(nullptr, 1, nullptr), NPERR_INVALID_PARAM);

    NpTestBrowser browser;
    plat::ui::testing::Harness harness;
    NPPluginFuncs table{};
    ASSERT_EQ(NP_Initialize(&browser.table, &table), NPERR_NO_ERROR);
    ASSERT_NE(table.newp, nullptr);
    EXPECT_EQ(table.version, 9);
    EXPECT_NE(table.urlnotify, nullptr);
    browser.userAgent = "Microsoft Internet Explorer/4.0";
    // The caption has to be expected before newp, since the box is shown during that call.
    harness.prompts().expectCaption("Nimbra Player: Fatal Error");
    NPP_t npp{};
    EXPECT_EQ(table.newp(nullptr, &npp, NP_FULL, 0, nullptr, nullptr, nullptr),
              NPERR_INVALID_PLUGIN_ERROR);
    harness.prompts().verify();
    ASSERT_EQ(harness.prompts().shown().size(), 1u);
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test: 0 on a match, npos otherwise.
    EXPECT_EQ(harness.prompts().shown()[0].request.text.rfind("You must install", 0), 0u);
    EXPECT_EQ(NP_Shutdown(), NPERR_NO_ERROR);

    // After NP_GetEntryPoints the second table is left alone.
    NPPluginFuncs untouched{};
    ASSERT_EQ(NP_GetEntryPoints(&browser.plugin), NPERR_NO_ERROR);
    ASSERT_EQ(NP_Initialize(&browser.table, &untouched), NPERR_NO_ERROR);
    EXPECT_EQ(untouched.newp, nullptr);
    EXPECT_EQ(NP_Shutdown(), NPERR_NO_ERROR);
}

TEST(NpEntryPointsTest, NullHandlesAnswerAsTheBrowserExpects) {
    NpTestBrowser browser;
    ASSERT_EQ(NP_GetEntryPoints(&browser.plugin), NPERR_NO_ERROR);
    ASSERT_EQ(NP_Initialize(&browser.table), NPERR_NO_ERROR);
    NPStream stream{};
    EXPECT_EQ(browser.plugin.newp(nullptr, nullptr, NP_FULL, 0, nullptr, nullptr, nullptr),
              NPERR_INVALID_INSTANCE_ERROR);
    EXPECT_EQ(browser.plugin.setwindow(nullptr, nullptr), NPERR_INVALID_INSTANCE_ERROR);
    EXPECT_EQ(browser.plugin.destroystream(nullptr, &stream, 0), NPERR_INVALID_INSTANCE_ERROR);
    // Without an instance, write still reports all 17 bytes as taken, since a browser reads a
    // negative count as a stream error.
    EXPECT_EQ(browser.plugin.write(nullptr, &stream, 0, 17, nullptr), 17);
    // An instance that was never stored: nothing to do.
    NPP_t empty{};
    // A handle with null pdata is a valid handle with nothing behind it; a null handle, on the
    // next line, is an error.
    EXPECT_EQ(browser.plugin.destroy(&empty, nullptr), NPERR_NO_ERROR);
    EXPECT_EQ(browser.plugin.destroy(nullptr, nullptr), NPERR_INVALID_INSTANCE_ERROR);
    EXPECT_EQ(NP_Shutdown(), NPERR_NO_ERROR);
}

}  // namespace
