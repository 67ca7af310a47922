/*
 * Checks the library's message texts from the table a module loads to the string the global
 * look-up returns. A module answers null for a text it lacks, and the look-up turns that into a
 * message naming the number. Two scope helpers change LANG and the look-up callback for one test
 * and put them back when it ends.
 */
#include <scenecore/JwI18N.h>
#include <scenecore/ZvModule.h>

#include <gtest/gtest.h>
#include <platformui/Resources.h>
#include <testsupport/StreamCapture.h>

#include <cstdlib>
#include <string>

namespace {

// Sets LANG for one test and restores it.
class LangScope {
public:
    explicit LangScope(const char* value) {
        // Copied, because the setenv below may invalidate what getenv returned.
        if (const char* old = std::getenv("LANG")) saved = old, had = true;
        setenv("LANG", value, 1);
    }
    ~LangScope() {
        if (had)
            setenv("LANG", saved.c_str(), 1);
        else
            unsetenv("LANG");
    }

private:
    std::string saved;
    bool had = false;
};

const char* forward(void* module, unsigned int id) {
    return static_cast<ZvModule*>(module)->getString(id);
}

// Points the look-up at a module for one test, then back at the library's.
class LookupScope {
public:
    // Keeps the module's address, so the module has to outlive this scope.
    explicit LookupScope(ZvModule& module) { JwI18N::setStringLookupCallback(forward, &module); }
    ~LookupScope() { JwI18N::setStringLookupCallback(forward, &ZvModule::getModule()); }
};

}  // namespace

TEST(ZvModuleTest, LibraryTextsHaveOneStringPlaceholder) {
    ASSERT_NE(ZvModule::getModule().getResourceInstance(), nullptr);
    for (unsigned id : {60u, 61u, 62u, 63u, 65u, 66u, 67u}) {
        SCOPED_TRACE(id);
        const std::string text = JwI18N::getString(id);
        EXPECT_EQ(text.find("undefined resource"), std::string::npos);
        const size_t first = text.find('%');
        // A text without any placeholder passes too; text 67 must have one and is checked
        // separately below.
        if (first != std::string::npos) {
            EXPECT_EQ(text.compare(first, 2, "%s"), 0);
            EXPECT_EQ(text.find('%', first + 1), std::string::npos);
        }
    }
    EXPECT_NE(std::string(JwI18N::getString(67)).find("%s"), std::string::npos);
}

TEST(ZvModuleTest, MissingTextsAreNamedByNumber) {
    EXPECT_STREQ(JwI18N::getString(99999), "undefined resource 99999!");
    SbString text;
    JwI18N::getString(text, 99999);
    EXPECT_STREQ(text.getString(), "undefined resource 99999!");

    // One buffer: the second look-up overwrites the first.
    const char* first = JwI18N::getString(60);
    // The copy has to be made before the next look-up, which writes into the memory `first` points
    // to.
    const std::string firstText = first;
    const char* second = JwI18N::getString(99998);
    EXPECT_EQ(first, second);
    EXPECT_NE(firstText, second);
}

TEST(ZvModuleTest, OtherLanguagesFallBackToEnglish) {
    // Set before the module is initialized, which is when the language table is chosen.
    LangScope lang("de_DE.UTF-8");
    ZvModule module;
    EXPECT_TRUE(module.initialize("scenecore", true));
    ASSERT_NE(module.getResourceInstance(), nullptr);
    EXPECT_EQ(module.getResourceInstance()->language(), "ENU");
    EXPECT_NE(module.getString(67), nullptr);
}

TEST(ZvModuleTest, WithoutATableTheLibraryStillAnswers) {
    ZvModule module;
    // Starts before initialize, so that its warning is caught.
    testsupport::StreamCapture capture(stderr);
    EXPECT_FALSE(module.initialize("nosuchmodule", true));
    const std::string warning = capture.text();
    EXPECT_NE(warning.find("nosuchmodule"), std::string::npos);
    EXPECT_EQ(module.getResourceInstance(), nullptr);
    EXPECT_EQ(module.getString(60), nullptr);

    // Declared after the module and so destroyed before it: the look-up is back on the library's
    // module before this one goes.
    LookupScope scope(module);
    EXPECT_STREQ(JwI18N::getString(60), "undefined resource 60!");
}
