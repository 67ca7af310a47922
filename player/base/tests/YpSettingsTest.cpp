/*
 * Checks the answers to numbered kinds of settings, each with its own source: registry values for
 * the help folder, URN folders and home page, and a registered resource module for the node table.
 * An unanswerable question yields an empty string. The media check is tested with overridden
 * system versions and counted warnings. Module registration and version override outlast a single
 * call, so the tests undo both.
 */
#include <playerbase/YpLog.h>
#include <playerbase/YpSettings.h>
#include <playerbase_testing/LogCapture.h>
#include <playerbase_testing/MemoryRegistry.h>

#include <mediacore/MvVersion.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct SettingCase {
    int kind;
    const char* key;
    const char* expected;
};

// Copies the characters before releasing the string, which belongs to the caller.
std::string setting(int kind, const char* key) {
    YpString* s = ypGetSetting(kind, key);
    std::string result = s->getString();
    ypDeleteString(s);
    return result;
}

// Each test gets a memory-only registry store.
class YpSettingsTest : public ::testing::Test {
protected:
    MemoryRegistry registry;
};

TEST_F(YpSettingsTest, InstallationQuestions) {
    const char* player = "HKEY_LOCAL_MACHINE\\SOFTWARE\\NimbraSoftware\\NimbraPlayer\\2.1";
    const char* urn = "HKEY_LOCAL_MACHINE\\SOFTWARE\\vrml-urn";
    registry.store.setString(player, "DOC_DIR", "/opt/nimbra/doc");
    registry.store.setString(player, "HomePageURL", "https://nimbra.example/");
    registry.store.setString(urn, "web3d", "/srv/urn/");
    registry.store.setString(urn, "tex", "/a;/b");
    registry.store.setString(urn, "blank", "");
    registry.store.setDWord(urn, "number", 5);
    registry.store.setString(urn, "long", std::string(300, 'p'));
    // Kind 5 joins the folder with one of the known help pages. Kind 6 uses the registry value if
    // it is a non-empty string of acceptable length, else the key under /usr/share/vrml; keys that
    // hold path parts or are empty give nothing. Kind 7 answers for HomePageURL but not for
    // DOC_DIR, although that value exists under the same registry key.
    const SettingCase cases[] = {
        {5, "\\frames-help.html", "/opt/nimbra/doc\\frames-help.html"},
        {5, "\\mediahelp.html", "/opt/nimbra/doc\\mediahelp.html"},
        {5, "\\other.html", ""},
        {6, "web3d", "/srv/urn/"},
        {6, "ns", "/usr/share/vrml/ns"},
        {6, "tex", "/a;/b"},
        {6, "blank", "/usr/share/vrml/blank"},
        {6, "number", "/usr/share/vrml/number"},
        {6, "long", "/usr/share/vrml/long"},
        {6, "../etc", ""},
        {6, "..", ""},
        {6, "a\\b", ""},
        {6, "", ""},
        {7, "HomePageURL", "https://nimbra.example/"},
        {7, "DOC_DIR", ""},
        {0, "PROTOS_FILE", ""},
        {0, "OTHER", ""},
        {3, "anything", ""},
        {6, nullptr, ""},
    };
    for (const SettingCase& c : cases) {
        EXPECT_EQ(setting(c.kind, c.key), c.expected)
            << c.kind << " " << (c.key ? c.key : "(null)");
    }
    registry.store.deleteValue(player, "DOC_DIR");
    EXPECT_EQ(setting(5, "\\mediahelp.html"), "\\mediahelp.html") << "no folder: just the page";
}

// Answers for a single pair of type and id, so the node table test passes only if the lookup asks
// for exactly that resource.
const char* resources(const char* type, unsigned id) {
    return std::strcmp(type, "PROTOS_FILE") == 0 && id == 290 ? "#VRML V2.0 utf8\n" : nullptr;
}

TEST_F(YpSettingsTest, NodeTableComesFromTheRegisteredModule) {
    ypRegisterResourceModule("playercore", resources);
    EXPECT_EQ(setting(0, "PROTOS_FILE"), "#VRML V2.0 utf8\n");
    // Registering null takes the module away again; InstallationQuestions relies on there being
    // none.
    ypRegisterResourceModule("playercore", nullptr);
    EXPECT_EQ(setting(0, "PROTOS_FILE"), "");
}

TEST_F(YpSettingsTest, MediaSupportCheckWarnsForEachMissingLayer) {
    LogCapture capture;
    struct Case {
        uint32_t directX, activeMovie;
        int result;
        size_t warnings;
    } cases[] = {{0x500, 0, 0, 1}, {0x500, 1, 1, 0}, {0x200, 1, 0, 1}, {0, 0, 0, 2}};
    for (const Case& c : cases) {
        // The capture keeps the lines of earlier cases, so each case counts only what it adds.
        const size_t before = capture.count();
        MvOverrideSystemVersions(1, c.directX, 0x400, c.activeMovie);
        EXPECT_EQ(ypCheckMediaSupport(), c.result) << std::hex << c.directX << " " << c.activeMovie;
        EXPECT_EQ(capture.count() - before, c.warnings);
    }
    // A first argument of 0 ends the override, so later code does not see the made-up versions.
    MvOverrideSystemVersions(0, 0, 0, 0);
    auto lines = capture.lines();
    // The first case lacks only ActiveMovie. In the last case both are missing and the DirectX
    // warning comes second, hence the check on the final line.
    EXPECT_EQ(lines[0].second.compare(0, 27, "* ActiveMovie not available"), 0);
    EXPECT_EQ(lines.back().second.compare(0, 36, "* DirectX 3.0 or later not detected."), 0);
}

}  // namespace
