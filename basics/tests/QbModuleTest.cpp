/*
 * Checks how QbModule picks a resource language from LANG, falls back to English, and reports a
 * failed load. The tests point the shared ResourceStore at a scratch directory, and TracingModule
 * records which languages initialize asks for.
 */
#include <basics/QbModule.h>
#include <platformui_testing/Harness.h>
#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Records the languages tried.
class TracingModule : public QbModule {
public:
    std::vector<std::string> tried;

protected:
    // Notes the language, then lets the base class do the real loading, so its result still
    // decides whether another language is tried.
    bool loadResources(const std::string& name, const std::string& language) override {
        tried.push_back(language);
        return QbModule::loadResources(name, language);
    }
};

// Sets LANG for one scope. An old value that was empty is treated like a missing one: LANG is
// unset at the end.
class LangScope {
public:
    explicit LangScope(const char* lang) {
        // The old value is copied before setenv, which may invalidate the text getenv points to.
        if (const char* old = std::getenv("LANG")) saved_ = old;
        setenv("LANG", lang, 1);
    }
    ~LangScope() {
        if (saved_.empty())
            unsetenv("LANG");
        else
            setenv("LANG", saved_.c_str(), 1);
    }

private:
    std::string saved_;
};

}  // namespace

TEST(QbModuleTest, GermanUserFallsBackToEnglish) {
    plat::ui::testing::Harness h;
    testsupport::ScratchDir root("qbmodule");
    root.write("kit/ENU.strings", "7\tseven\n");
    plat::ui::ResourceStore::instance().setRoots({root.path()});
    LangScope lang("de_DE.UTF-8");
    TracingModule m;
    ASSERT_TRUE(m.initialize("kit", true));
    EXPECT_EQ(m.tried, (std::vector<std::string>{"DEU", "ENU"}));
    EXPECT_EQ(m.getResourceLanguage(), "ENU");
    EXPECT_STREQ(m.getString(7), "seven");
    // An id without an entry gives an empty string, not null.
    EXPECT_STREQ(m.getString(8), "");

    // With German files present the German ones win, tried once.
    root.write("kit/DEU.strings", "7\tsieben\n");
    // Drops what the shared store has kept, so the second module sees the German file just
    // written.
    plat::ui::ResourceStore::instance().clearCache();
    TracingModule de;
    ASSERT_TRUE(de.initialize("kit", true));
    EXPECT_EQ(de.tried, std::vector<std::string>{"DEU"});
    EXPECT_STREQ(de.getString(7), "sieben");
}

TEST(QbModuleTest, MissingResourcesShowTheBoxAndFail) {
    plat::ui::testing::Harness h;
    testsupport::ScratchDir root("qbmodule");
    plat::ui::ResourceStore::instance().setRoots({root.path()});
    LangScope lang("en_US.UTF-8");
    TracingModule m;
    // The expectation has to be in place before initialize, which shows the box during the call.
    h.prompts().expectCaption("Can't load my resource dll!");
    EXPECT_FALSE(m.initialize("kit", true));
    // For an English user the first choice and the fallback are the same, and ENU is tried just
    // once.
    EXPECT_EQ(m.tried, std::vector<std::string>{"ENU"});
    ASSERT_EQ(h.prompts().shown().size(), 1u);
    EXPECT_EQ(h.prompts().shown()[0].request.text, root.path() + "/kit");
    EXPECT_EQ(h.prompts().shown()[0].request.style, plat::ui::mb::Ok);

    // Without loading nothing is looked at and the answer is true.
    TracingModule quiet;
    EXPECT_TRUE(quiet.initialize("kit", false));
    EXPECT_TRUE(quiet.tried.empty());
    EXPECT_STREQ(quiet.getString(1), "");
}
